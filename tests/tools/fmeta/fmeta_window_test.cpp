/*
 * Drives the fmeta window through the form registry and checks four behaviours: what the calculate
 * button writes into the result boxes, how the drawing scales with the sliders, which boxes stay
 * untouched when a value cannot be computed, and how a run reacts to a second click or to the form
 * being unloaded. Each test opens the form by name so the window under test is the instance the
 * form system shows. The tests then reach its r boxes and sl sliders directly through public
 * members.
 */
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "app/platform.h"
#include "app/shapes.h"
#include "support/fixture.h"
#include "tools/fmeta/fmeta.h"

class FmetaWindowTest : public AppFixture {
protected:
    // Registers the factory before any test calls open, so Forms::show can build the window from
    // its name; the fixture's own setup runs first.
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm("fmeta", [] { return new fmeta; });
    }
    void TearDown() override {
        // Turns event pumping back off, since the run-interruption test turns it on, and does so
        // before the fixture's own teardown.
        vb::setDoEventsEnabled(false);
        AppFixture::TearDown();
    }
    // Shows the form, then fetches the instance the registry holds, so the returned pointer is the
    // window on screen.
    fmeta* open() {
        Forms::show("fmeta");
        return Forms::get<fmeta>("fmeta");
    }
    // Leaves r[4] out because the first test expects that box hidden and the run test watches it
    // on its own.
    static QStringList results(fmeta* w) {
        return {w->r[0]->text(), w->r[1]->text(), w->r[2]->text(), w->r[3]->text(), w->r[5]->text()};
    }
};

TEST_F(FmetaWindowTest, CalculShowsTheResultsInTheUsersFormat) {
    fmeta* w = open();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(results(w), (QStringList{"0.65788", "-0.0085", "0", "0.64938", "-1"}));
    EXPECT_TRUE(w->r[4]->isHidden());

    // After the locale switch, the next calculation must write commas as the decimal separator, so
    // the results follow the user's format and not a fixed one.
    setLocale("fr_FR");
    w->sl[0]->setValue(50);
    w->sl[1]->setValue(50);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(results(w), (QStringList{"0,30951", "-0,45231", "0", "-0,1428", "-1"}));
}

TEST_F(FmetaWindowTest, ModelIsDrawnToScale) {
    fmeta* w = open();
    EXPECT_EQ(w->Shape1[0]->Width(), 6000);
    EXPECT_EQ(w->Shape1[1]->Width(), 4800);
    EXPECT_NEAR(w->Shape1[2]->Width(), 1740, 1);
    // All three circles share the centre; the masses touch the hollow's and the sphere's right edges.
    const double cx = w->Shape1[0]->Left() + 3000, cy = w->Shape1[0]->Top() + 3000;
    EXPECT_DOUBLE_EQ(w->Shape1[2]->Left() + w->Shape1[2]->Width() / 2, cx);
    EXPECT_DOUBLE_EQ(w->Shape1[1]->Top() + 2400, cy);
    EXPECT_DOUBLE_EQ(w->Shape1[3]->Left() + w->Shape1[3]->Width(), cx + 2400);
    EXPECT_DOUBLE_EQ(w->Shape1[5]->Left(), cx + 3000);
    w->sl[0]->setValue(0);
    EXPECT_EQ(w->Shape1[2]->Width(), 0);
    w->sl[0]->setValue(100);  // m = 1: the core's size cannot be computed
    EXPECT_EQ(w->Shape1[2]->Width(), 0);
    // Each pair is a value set on sl[4] and the value the slider must snap to.
    for (const auto& snap : {std::pair{2500, 2000}, std::pair{3500, 4000}, std::pair{6400, 6000}}) {
        w->sl[4]->setValue(snap.first);
        EXPECT_EQ(w->sl[4]->value(), snap.second) << snap.first;
    }
}

TEST_F(FmetaWindowTest, ValuesThatCannotBeComputedKeepTheirBoxes) {
    fmeta* w = open();
    struct Case {
        int m, q;
        QStringList shown;
    };
    const Case cases[] = {
        {100, 80, {"<", "<", "0", "<", "<"}},            // m = 1: no unit
        {20, 0, {"0", "<", "0", "<", "-1"}},             // q = 0: no pull of the core at the centre
    };
    for (const auto& c : cases) {
        // Every box, r[4] included, gets a marker first, so a box the calculation leaves alone
        // still shows it.
        for (int k = 0; k < 6; ++k) w->r[k]->setText("<");
        w->sl[0]->setValue(c.m);
        w->sl[1]->setValue(c.q);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        EXPECT_EQ(results(w), c.shown) << c.m << " " << c.q;
    }
    w->sl[0]->setValue(20);
    w->sl[1]->setValue(100);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    // With m = 20 and q = 100, every shown value must be a number, never a NaN or infinity text.
    for (const QString& t : results(w)) {
        EXPECT_FALSE(t.contains("nan", Qt::CaseInsensitive) || t.contains("inf", Qt::CaseInsensitive)) << t.toStdString();
    }
}

TEST_F(FmetaWindowTest, SecondCalculDuringARunIsIgnoredAndClosingStopsIt) {
    fmeta* w = open();
    vb::setDoEventsEnabled(true);
    int starts = 0;
    // Counts each time r[4] is set to "0", which the test takes as one start of a run.
    QObject::connect(w->r[4], &QLineEdit::textChanged, [&](const QString& t) { starts += t == "0"; });
    // The queued click fires only once the event loop runs inside the first click's run, which
    // enabling doEvents allows; a count of one shows the second click was ignored.
    QTimer::singleShot(0, w, [w] { QTest::mouseClick(w->Command2, Qt::LeftButton); });
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(w->r[0]->text(), "0.65788");
    EXPECT_FALSE(w->running());

    QPointer<fmeta> guard = w;
    w->r[0]->setText("before");
    // Unloads the form from inside the run. The QPointer shows the object still exists after the
    // click returns, closed() reports the unload, and r[0] keeping "before" shows no result was
    // written.
    QTimer::singleShot(0, w, [] { Forms::unload("fmeta"); });
    w->Command2_Click();
    ASSERT_TRUE(guard);
    EXPECT_TRUE(w->closed());
    EXPECT_EQ(w->r[0]->text(), "before");
}
