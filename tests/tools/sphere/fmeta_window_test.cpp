/*
 * Drives the fmeta window through the form registry and checks what the user sees: results in the
 * current locale, the drawing's scale, values that cannot be computed, a Calcul clicked again
 * mid-run or cut short by closing, the dictionary's stored terms and definitions, their English
 * translation, the popup's height and the Tab ring. Each test opens the window with open() and
 * reads its members r, sl, Shape1, dict, ld, dd directly, so renaming them breaks these tests. One
 * test turns DoEvents on; TearDown turns it off again before the base fixture tears down.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

#include "core/translation.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "support/fixture.h"
#include "support/tab_walk.h"
#include "tools/sphere/fmeta.h"

class FmetaWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Forms::show in open() builds the window from this factory, so it must be registered
        // before any test opens the form.
        Forms::registerForm("fmeta", [] { return new fmeta; });
    }
    void TearDown() override {
        // Switched off before the base teardown so the re-entry test, which turns it on, leaves no
        // event processing enabled for later tests.
        vb::setDoEventsEnabled(false);
        AppFixture::TearDown();
    }
    fmeta* open() {
        Forms::show("fmeta");
        return Forms::get<fmeta>("fmeta");
    }
    // Five of the six boxes, leaving out r[4], which the tests check on its own: hidden after a
    // run, and set to "0" as each run starts.
    static QStringList results(fmeta* w) {
        return {w->r[0]->text(), w->r[1]->text(), w->r[2]->text(), w->r[3]->text(), w->r[5]->text()};
    }
};

TEST_F(FmetaWindowTest, CalculShowsTheResultsInTheUsersFormat) {
    fmeta* w = open();
    // Clicked with the bars as the window opens, so these are the default results, written with a
    // point.
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(results(w), (QStringList{"0.65788", "-0.0085", "0", "0.64938", "-1"}));
    EXPECT_TRUE(w->r[4]->isHidden());

    // The same boxes then show a comma, so the format follows the locale at the moment of the
    // click, not at opening.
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
    // With sl[0] at 0 the core is drawn with no width.
    EXPECT_EQ(w->Shape1[2]->Width(), 0);
    w->sl[0]->setValue(100);  // m = 1: the core's size cannot be computed
    EXPECT_EQ(w->Shape1[2]->Width(), 0);
    // Each value set on sl[4] ends on the nearest multiple of 2000: 2500 gives 2000, 3500 gives
    // 4000, 6400 gives 6000.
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
        // All six boxes are reset to "<" first, so a box that still shows "<" after the click is
        // one the calculation left alone.
        for (int k = 0; k < 6; ++k) w->r[k]->setText("<");
        w->sl[0]->setValue(c.m);
        w->sl[1]->setValue(c.q);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        EXPECT_EQ(results(w), c.shown) << c.m << " " << c.q;
    }
    // With q at 100 every shown box must hold a number: no "nan" or "inf" in any case.
    w->sl[0]->setValue(20);
    w->sl[1]->setValue(100);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    for (const QString& t : results(w)) {
        EXPECT_FALSE(t.contains("nan", Qt::CaseInsensitive) || t.contains("inf", Qt::CaseInsensitive)) << t.toStdString();
    }
}

// A second "Calcul" during a run ends that run, which shows nothing, and runs afresh on the bars
// as they stand once the first has returned; closing the window stops a run.
TEST_F(FmetaWindowTest, SecondCalculDuringARunEndsItAndClosingStopsIt) {
    fmeta* w = open();
    // Lets the first run handle events, so the zero-delay timer fires inside it.
    vb::setDoEventsEnabled(true);
    int starts = 0;
    QStringList shell;
    // Counts each time r[4] turns to "0", which the test reads as a run beginning.
    QObject::connect(w->r[4], &QLineEdit::textChanged, [&](const QString& t) { starts += t == "0"; });
    // Records every text r[0] takes; only the second run's "0" may appear, showing the first run
    // wrote nothing.
    QObject::connect(w->r[0], &QLineEdit::textChanged, [&](const QString& t) { shell << t; });
    // Runs inside the first run: sets new bars and clicks again, which must end the first run
    // rather than nest a second inside it.
    QTimer::singleShot(0, w, [w] {
        w->sl[0]->setValue(20);
        w->sl[1]->setValue(0);  // q = 0: no pull of the core at the centre
        QTest::mouseClick(w->Command2, Qt::LeftButton);
    });
    // Returns only once the first run has ended; the second has not yet begun, so one start is
    // counted.
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(starts, 1) << "the second run went on inside the first";
    EXPECT_FALSE(w->running());
    QCoreApplication::processEvents();  // the second run goes now
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(shell, QStringList{"0"});
    EXPECT_FALSE(w->running());

    // Guards against the window being deleted by the unload; the run must leave it alive but
    // closed.
    QPointer<fmeta> guard = w;
    w->r[0]->setText("before");
    QTimer::singleShot(0, w, [] { Forms::unload("fmeta"); });
    // Called directly, so the run starts at once and the timer unloads the form from inside it;
    // r[0] keeping "before" shows the stopped run displayed nothing.
    w->Command2_Click();
    ASSERT_TRUE(guard);
    EXPECT_TRUE(w->closed());
    EXPECT_EQ(w->r[0]->text(), "before");
}

TEST_F(FmetaWindowTest, DictionaryTableHoldsTheTermsInOrderAndInPieces) {
    fmeta* w = open();
    // dict counts entries from 1 while ld counts items from 0, so entry e is item e - 1.
    ASSERT_EQ(w->ld->count(), 109);
    struct Case {
        int entry;
        const char* term;
    };
    for (const auto& c : {Case{1, "ALIMENTATION"}, Case{2, "ÂME ERRANTE"}, Case{46, "INCARNATION"},
                          Case{75, "PLANÈTE"}, Case{86, "RÉINCARNATION"},
                          Case{89, "RETOUR (Boomerang -- *Boumerangue*)"}, Case{109, "VIE ÉTERNELLE"}}) {
        EXPECT_EQ(w->dict[1][c.entry], QString::fromUtf8(c.term)) << c.entry;
        EXPECT_EQ(w->ld->itemText(c.entry - 1), QString::fromUtf8(c.term)) << c.entry;
    }
    const QStringList three = {"INCARNATION", QString::fromUtf8("PLANÈTE"), QString::fromUtf8("RÉINCARNATION")};
    bool cutInsideAWord = false;
    // Runs on to 200 to check that every row past entry 109 stays empty.
    for (int e = 1; e <= 200; ++e) {
        if (e > 109) {
            for (int row = 1; row <= 4; ++row) EXPECT_TRUE(w->dict[row][e].isEmpty()) << e;
            continue;
        }
        EXPECT_EQ(w->ld->itemText(e - 1), w->dict[1][e]);
        // Definitions fill rows 2 to 4: the three named terms take three pieces, every other term
        // two, none longer than 970 characters.
        const int pieces = three.contains(w->dict[1][e]) ? 3 : 2;
        for (int row = 2; row <= 4; ++row) {
            EXPECT_LE(w->dict[row][e].size(), 970) << e;
            EXPECT_EQ(!w->dict[row][e].isEmpty(), row <= pieces + 1) << e << " row " << row;
            // Notes a letter on both sides of a cut between pieces; at least one must exist, so
            // pieces are joined with nothing in between.
            if (row > 2 && !w->dict[row][e].isEmpty() && w->dict[row - 1][e].back().isLetter() &&
                w->dict[row][e].front().isLetter())
                cutInsideAWord = true;
        }
    }
    EXPECT_TRUE(cutInsideAWord);
}

TEST_F(FmetaWindowTest, ChoosingATermShowsItsStoredDefinition) {
    fmeta* w = open();
    // Command4 hides mc and shows dico.
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_TRUE(w->mc->isHidden());
    EXPECT_TRUE(w->dico->isVisible());
    // Emits activated by hand because setCurrentIndex alone does not emit it, as a user's choice
    // would.
    auto choose = [w](int p) {
        w->ld->setCurrentIndex(p);
        emit w->ld->activated(p);
    };
    // Item 45 is entry 46, INCARNATION, one of the three-piece terms.
    choose(45);
    const QString joined = (w->dict[2][46] + w->dict[3][46] + w->dict[4][46]).trimmed();
    EXPECT_FALSE(w->dict[4][46].isEmpty());
    EXPECT_EQ(w->dd->toPlainText(), joined);
    EXPECT_TRUE(joined.startsWith("Entrée de l'âme")) << joined.left(30).toStdString();
    // The edit is not kept: choosing entry 46 again brings back its stored text.
    w->dd->setPlainText("edited");
    choose(0);
    EXPECT_EQ(w->dd->toPlainText(), (w->dict[2][1] + w->dict[3][1]).trimmed());
    choose(45);
    EXPECT_EQ(w->dd->toPlainText(), joined);
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_TRUE(w->dico->isHidden());
    EXPECT_TRUE(w->mc->isVisible());
}

TEST_F(FmetaWindowTest, EnglishTranslatesTheTermsButNotTheDefinitions) {
    // The shipped translation file is copied next to the test before charge_trad loads it;
    // des_trad is then set to 1, which these checks treat as English.
    ASSERT_TRUE(QFile::copy(shippedFile("trad_quor.dat"), path("trad_quor.dat")));
    Module1::charge_trad();
    Module1::des_trad = 1;
    fmeta* w = open();
    Forms::activated(w);
    EXPECT_EQ(w->windowTitle(), "Metaphysics!");
    EXPECT_EQ(w->Command2->text(), "Compute!");
    EXPECT_EQ(w->ld->itemText(45), "Incarnation");
    EXPECT_EQ(w->ld->itemText(108), "Eternal life");
    // Sentence case throughout: no term's first word in capitals.
    for (int i = 0; i < w->ld->count(); ++i) {
        const QString first = w->ld->itemText(i).section(QLatin1Char(' '), 0, 0);
        // A term may start with a capital, but nothing after the first letter of its first word
        // may be upper case.
        EXPECT_EQ(first.mid(1), first.mid(1).toLower()) << w->ld->itemText(i).toStdString();
    }
    w->ld->setCurrentIndex(45);
    emit w->ld->activated(45);
    // The definitions stay in French after the translation.
    EXPECT_TRUE(w->dd->toPlainText().startsWith("Entrée de l'âme"));
}

// The 109 terms drop down as a list of about 20 rows, not a column as tall as the screen.
TEST_F(FmetaWindowTest, DictionaryDropsDownAboutTwentyRows) {
    fmeta* w = open();
    // Shows the dictionary first; ld must be visible before its popup can open.
    w->Command4_Click();
    ASSERT_TRUE(w->ld->isVisible());
    w->ld->showPopup();
    QWidget* popup = w->ld->view()->window();
    ASSERT_TRUE(popup->isVisible());
    // Bounds the popup between 18 and 22 times the first row's height.
    const int row = w->ld->view()->sizeHintForRow(0);
    ASSERT_GT(row, 0);
    EXPECT_GE(popup->height(), 18 * row);
    EXPECT_LE(popup->height(), 22 * row);
    w->ld->hidePopup();
}

// Tab goes round what the user sees: the dictionary's list and definition only while its panel
// is shown, the definition passing Tab on; Shift+Tab is the exact reverse. What is typed while the
// sphere is shown never lands, unseen, in the definition.
TEST_F(FmetaWindowTest, TabReachesTheDictionaryOnlyWhileItIsShown) {
    fmeta* w = open();
    // The window must be active for keys and focus to reach its widgets.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto check = [w](bool dictionary) {
        // Walks forward from Command3; the ring ends when it comes back to Command3.
        const QList<QWidget*> ring = tabStops(w->Command3, true);
        ASSERT_FALSE(ring.isEmpty());
        ASSERT_EQ(ring.last(), w->Command3) << names(ring).toStdString();
        for (QWidget* stop : ring) EXPECT_TRUE(userSees(stop)) << names({stop}).toStdString();
        EXPECT_EQ(ring.contains(static_cast<QWidget*>(w->ld)), dictionary) << names(ring).toStdString();
        EXPECT_EQ(ring.contains(static_cast<QWidget*>(w->dd)), dictionary) << names(ring).toStdString();
        EXPECT_EQ(ring.contains(static_cast<QWidget*>(w->Command2)), !dictionary) << names(ring).toStdString();
        QList<QWidget*> back = tabStops(w->Command3, false);
        // Reverses all but the final Command3, so the backward walk must list the same stops as
        // the forward one.
        std::reverse(back.begin(), back.end() - 1);
        EXPECT_EQ(names(back), names(ring));
    };
    w->dd->setPlainText(QStringLiteral("Définition"));
    {
        SCOPED_TRACE("the sphere, as the window opens");
        check(false);
    }
    // Typed with the focus left in the definition under the sphere.
    w->dd->setFocus();
    QTest::keyClicks(w->dd, QStringLiteral("abc"));
    EXPECT_EQ(w->dd->toPlainText(), QStringLiteral("Définition"));

    w->Command4_Click();
    {
        SCOPED_TRACE("the dictionary");
        check(true);
    }
    EXPECT_EQ(w->dd->toPlainText(), QStringLiteral("Définition"));
    w->dd->setFocus();
    w->dd->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->dd, QStringLiteral("abc"));
    EXPECT_EQ(w->dd->toPlainText(), QStringLiteral("Définitionabc"));

    w->Command3_Click();
    // Hiding the dictionary must take the focus from dd, so keys sent to it are lost.
    EXPECT_FALSE(w->dd->hasFocus());
    QTest::keyClicks(w->dd, QStringLiteral("d"));
    EXPECT_EQ(w->dd->toPlainText(), QStringLiteral("Définitionabc"));
    SCOPED_TRACE("the sphere again");
    check(false);
}
