// The Bricks window: loading and settings, the paddle and the pointer, the menu commands and
// keys, and the window's life while its game loop runs.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include "games/bricks/bricks.h"
#include "games/bricks/pictures.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/shapes.h"
#include "support/fixture.h"

namespace {

const QString kApp = QStringLiteral("quor");
const QString kSection = QStringLiteral("brick");

class BricksTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        bricks::setPacing(false);
        Forms::registerForm(QStringLiteral("bricks"), [] { return new bricks; });
    }
    void TearDown() override {
        bricks::setPacing(true);
        AppFixture::TearDown();
    }

    bricks* open() {
        auto* w = Forms::get<bricks>(QStringLiteral("bricks"));
        if (w) w->show();
        return w;
    }
    static QString setting(const QString& key) { return vb::GetSetting(kApp, kSection, key, QStringLiteral("<none>")); }
    static void store(const QString& key, const QString& v) { vb::SaveSetting(kApp, kSection, key, v); }

    static QStringList panels(bricks* w) {
        QStringList out;
        for (QLabel* l : w->sbPanels) out << l->text();
        return out;
    }
    // A pointer event on a widget of the window, at a point in the field's units.
    static void pointer(bricks* w, QWidget* target, QEvent::Type type, float x, float y,
                        Qt::MouseButton button = Qt::NoButton) {
        const QPointF local = target->mapFrom(w->field, w->toPixels(x, y));
        QMouseEvent e(type, local, target->mapToGlobal(local), button, button, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    static bool sameImage(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }
};

}  // namespace

TEST_F(BricksTest, FirstLoadWithoutSettings) {
    bricks* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Bricks"));
    EXPECT_FLOAT_EQ(w->engine.vmax, 150);
    EXPECT_EQ(w->hs->Value(), 150);
    EXPECT_FALSE(w->politic->isChecked());
    EXPECT_EQ(panels(w), (QStringList{"Balls 3", "Level 1", "Score 0", "Score Max 0"}));
    // "score" is written by the first refresh, "maxdx" and "politic" not at all.
    EXPECT_EQ(setting("score"), QStringLiteral("0"));
    EXPECT_EQ(setting("maxdx"), QStringLiteral("<none>"));
    EXPECT_EQ(setting("politic"), QStringLiteral("<none>"));
    // The bricks shown are level 1's, with the plain set of pictures.
    int shown = 0;
    for (int k = 0; k < bricks_game::kCells; ++k) {
        if (w->b[k]->isHidden()) continue;
        ++shown;
        const int type = w->b[k]->Tag.toInt();
        EXPECT_TRUE(type >= 1 && type <= 4);
        EXPECT_TRUE(sameImage(w->b[k]->Picture(), bricks_pictures::brick(type)));
    }
    EXPECT_EQ(shown, w->engine.nb_briques);
    EXPECT_GT(shown, 0);
    // The bar saves at every change.
    w->hs->setValue(400);
    EXPECT_EQ(setting("maxdx"), QStringLiteral("400"));
    EXPECT_FLOAT_EQ(w->engine.vmax, 400);
}

TEST_F(BricksTest, StoredSpeedsAndScores) {
    // A speed out of the bar's range reads as the nearest speed in it, which the bar shows and
    // stores; a missing or unreadable one gives the design's 150.
    struct Case {
        const char* maxdx;
        float vmax;
        const char* stored;
    } cases[] = {{"5000", 1000, "1000"}, {"300", 300, "300"},      {"0", 150, "0"},         {"fast", 150, "fast"},
                 {"99", 100, "100"},     {"999999", 1000, "1000"}, {"1E30", 1000, "1000"}, {"-1E30", 100, "100"},
                 {"-300", 100, "100"}};
    for (const Case& c : cases) {
        store(QStringLiteral("maxdx"), QString::fromLatin1(c.maxdx));
        store(QStringLiteral("score"), QStringLiteral("777"));
        bricks* w = open();
        ASSERT_TRUE(w);
        EXPECT_FLOAT_EQ(w->engine.vmax, c.vmax) << c.maxdx;
        EXPECT_EQ(w->hs->Value(), static_cast<int>(c.vmax)) << c.maxdx;
        EXPECT_EQ(setting("maxdx"), QLatin1String(c.stored)) << c.maxdx;
        EXPECT_EQ(w->sbPanels[3]->text(), QStringLiteral("Score Max 777"));
        Forms::unload(QStringLiteral("bricks"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BricksTest, PoliticTogglesStoresAndStartsANewGame) {
    bricks* w = open();
    ASSERT_TRUE(w);
    w->engine.points = 50;
    w->engine.balles = 1;
    QTest::mouseClick(w->politic, Qt::LeftButton, {}, QPoint(6, w->politic->height() / 2));
    EXPECT_TRUE(w->politic->isChecked());
    EXPECT_EQ(setting("politic"), QStringLiteral("1"));
    EXPECT_EQ(w->engine.balles, 3);
    EXPECT_EQ(w->engine.points, 0);
    EXPECT_EQ(Forms::find(QStringLiteral("bricks")), w);  // the same window, started afresh
    for (int k = 0; k < bricks_game::kCells; ++k) {
        if (!w->b[k]->isHidden()) {
            EXPECT_TRUE(sameImage(w->b[k]->Picture(), bricks_pictures::portrait(w->b[k]->Tag.toInt())));
        }
    }
    QTest::mouseClick(w->politic, Qt::LeftButton, {}, QPoint(6, w->politic->height() / 2));
    EXPECT_FALSE(w->politic->isChecked());
    EXPECT_EQ(setting("politic"), QStringLiteral("0"));
    // The ticked setting is read at the next load.
    store(QStringLiteral("politic"), QStringLiteral("1"));
    w->mnuNew->trigger();
    EXPECT_TRUE(w->politic->isChecked());
}

TEST_F(BricksTest, ThePaddleFollowsThePointerOverTheFieldOnly) {
    bricks* w = open();
    ASSERT_TRUE(w);
    auto& s = w->engine.s;
    const float half = s.width / 2;
    pointer(w, w->field, QEvent::MouseMove, 300000, 500000);
    EXPECT_FLOAT_EQ(s.left, 300000 - half);
    // The idle ball rides on it.
    EXPECT_FLOAT_EQ(w->engine.t[0].left + w->engine.t[0].width / 2, 300000);
    // Too close to a side: the paddle stays short of the wall.
    pointer(w, w->field, QEvent::MouseMove, half / 2, 500000);
    EXPECT_FLOAT_EQ(s.left, 300000 - half);
    // Over a brick cell the move still reaches the field; over the paddle or the status bar it does not.
    int brick = 0;
    while (w->b[brick]->isHidden()) ++brick;
    const auto& cell = w->engine.b[brick];
    pointer(w, w->field, QEvent::MouseMove, cell.left + 100, cell.top + 100);
    EXPECT_FLOAT_EQ(s.left, cell.left + 100 - half);
    const float before = s.left;
    pointer(w, w->s, QEvent::MouseMove, s.left + 10, s.top + 100);
    pointer(w, w->sb, QEvent::MouseMove, 100000, w->engine.y_sol + 1000);
    EXPECT_FLOAT_EQ(s.left, before);
    // Paused: the paddle freezes until "Continue".
    w->mnuGameStop->trigger();
    EXPECT_EQ(w->mnuGameStop->text(), QStringLiteral("Continue"));
    pointer(w, w->field, QEvent::MouseMove, 600000, 500000);
    EXPECT_FLOAT_EQ(s.left, before);
}

TEST_F(BricksTest, KeysWithShiftAlone) {
    bricks* w = open();
    ASSERT_TRUE(w);
    w->engine.balles = 0;
    w->a_sb();
    EXPECT_FALSE(w->t[0]->Visible());
    QTest::keyClick(w, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->engine.balles, 0);
    QTest::keyClick(w, Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_EQ(w->engine.balles, 1);
    EXPECT_TRUE(w->t[0]->Visible());
    EXPECT_EQ(w->sbPanels[0]->text(), QStringLiteral("Balls 1"));
    QTest::keyClick(w, Qt::Key_F10);
    EXPECT_EQ(w->engine.niveau, 1);
    QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(w->engine.niveau, 2);
    EXPECT_EQ(w->sbPanels[1]->text(), QStringLiteral("Level 2"));
    // Any key refreshes the status bar and writes the best score.
    w->engine.points_max = 4321;
    QTest::keyClick(w, Qt::Key_A);
    EXPECT_EQ(setting("score"), QStringLiteral("4321"));
    EXPECT_EQ(w->sbPanels[3]->text(), QStringLiteral("Score Max 4321"));
}

TEST_F(BricksTest, CommandsDuringPlay) {
    struct Case {
        const char* what;
        std::function<void(bricks*)> act;  // done at the 20th yield of the loop
        bool closes;
    } cases[] = {
        {"OFF", [](bricks* w) { w->mnuGameQuit->trigger(); }, true},
        {"close box", [](bricks* w) { w->close(); }, true},
        // The deletion that the close posts comes due under the loop: it waits for the loop's end.
        {"close box, deletion due",
         [](bricks* w) {
             w->close();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         true},
        {"Go !", [](bricks* w) { w->mnuNew->trigger(); }, false},
        {"Pause", [](bricks* w) { w->mnuGameStop->trigger(); }, false},
    };
    for (const Case& c : cases) {
        QPointer<bricks> w = open();
        ASSERT_TRUE(w);
        int yields = 0, after = 0;
        bool acted = false;
        w->onYield = [&] {
            if (acted) ++after;
            if (++yields == 20) {
                w->engine.points = 99;
                acted = true;
                c.act(w);
            }
        };
        const int balls = w->engine.balles;
        w->Form_MouseDown(1, 0, 500000, 500000);
        ASSERT_TRUE(acted) << c.what;
        EXPECT_LE(after, 4) << c.what;  // at most the rest of one step
        if (c.closes) {
            EXPECT_EQ(Forms::find(QStringLiteral("bricks")), nullptr) << c.what;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            EXPECT_TRUE(w.isNull()) << c.what;
            continue;
        }
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(w->engine.etat, 0) << c.what;
        EXPECT_EQ(w->engine.balles, balls) << c.what;
        if (QLatin1String(c.what) == QLatin1String("Go !")) EXPECT_EQ(w->engine.points, 0);
        else EXPECT_EQ(w->engine.points, 99);
        w->onYield = nullptr;
        Forms::unload(QStringLiteral("bricks"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BricksTest, ContinueAfterAClickLaunchDuringAPauseRunsASecondLoop) {
    bricks* w = open();
    ASSERT_TRUE(w);
    w->mnuGameStop->trigger();  // paused while idle
    int yields = 0;
    w->onYield = [&] {
        const int n = ++yields;  // the count goes on inside the nested loop
        if (n == 5) {
            EXPECT_EQ(w->mnuGameStop->text(), QStringLiteral("Continue"));  // the click did not change it
            w->mnuGameStop->trigger();  // "Continue": a loop inside the first
        }
        if (n == 40) w->mnuGameStop->trigger();  // "Pause": both loops stop
    };
    w->Form_MouseDown(1, 0, 500000, 500000);
    EXPECT_GE(yields, 40);
    EXPECT_EQ(w->engine.etat, 0);
    // The inner loop ends its step, then the outer one ends the step it was in.
    EXPECT_LE(yields, 40 + 5 + 5);
    EXPECT_EQ(w->mnuGameStop->text(), QStringLiteral("Continue"));
}

// "Continue" goes on with a ball in flight only: a ball waiting on the paddle for its launch goes
// on waiting, and a click launches it.
TEST_F(BricksTest, ContinueBeforeTheLaunchLeavesItToTheClick) {
    bricks* w = open();
    ASSERT_TRUE(w);
    int yields = 0;
    w->onYield = [&] {
        if (++yields % 30 == 0) w->mnuGameStop->trigger();  // "Pause" in flight
    };
    const float top = w->engine.t[0].top;
    w->mnuGameStop->trigger();  // "Pause"
    w->mnuGameStop->trigger();  // "Continue"
    EXPECT_EQ(yields, 0) << "play ran with a ball that was never launched";
    EXPECT_EQ(w->engine.etat, 0);
    EXPECT_EQ(w->mnuGameStop->text(), QStringLiteral("Pause"));
    // The paddle follows the pointer again, the ball on it.
    pointer(w, w->field, QEvent::MouseMove, 300000, 500000);
    EXPECT_FLOAT_EQ(w->engine.s.left + w->engine.s.width / 2, 300000);
    EXPECT_FLOAT_EQ(w->engine.t[0].left + w->engine.t[0].width / 2, 300000);

    w->Form_MouseDown(1, 0, 300000, 500000);
    EXPECT_EQ(yields, 30);
    EXPECT_EQ(w->mnuGameStop->text(), QStringLiteral("Continue"));
    EXPECT_LT(w->engine.t[0].top, top);
    EXPECT_FLOAT_EQ(w->engine.bdy[0], -150);
    // Paused in flight: "Continue" goes on from there.
    const float paused = w->engine.t[0].top;
    w->mnuGameStop->trigger();
    EXPECT_EQ(yields, 60);
    EXPECT_LT(w->engine.t[0].top, paused);
    // A new level lays the ball on the paddle: "Continue" waits for the click again.
    QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier);
    w->mnuGameStop->trigger();
    EXPECT_EQ(yields, 60);
    EXPECT_EQ(w->engine.etat, 0);
}

// Bricks and Balls! are laid out for one size: the window manager is told that it is the least
// and the greatest size, so the frame neither resizes nor maximises the window.
TEST_F(BricksTest, TheWindowKeepsItsSize) {
    bricks* w = open();
    ASSERT_TRUE(w);
    const QSize size = w->size();
    EXPECT_EQ(w->minimumSize(), size);
    EXPECT_EQ(w->maximumSize(), size);
}

// Paced play draws the field at frames only: when the loop stops, what it shows is where the
// engine left the ball and the paddle.
TEST_F(BricksTest, PacedPlayShowsWhereTheLoopStopped) {
    bricks::setPacing(true);
    bricks* w = open();
    ASSERT_TRUE(w);
    const long long before = w->engine.steps;
    w->onYield = [&] {
        if (w->engine.steps - before == 300 && w->engine.etat == 1) w->mnuGameStop->trigger();  // "Pause"
    };
    w->Form_MouseDown(1, 0, 500000, 500000);
    EXPECT_EQ(w->engine.steps - before, 300);
    EXPECT_FLOAT_EQ(static_cast<float>(w->t[0]->Left()), w->engine.t[0].left);
    EXPECT_FLOAT_EQ(static_cast<float>(w->t[0]->Top()), w->engine.t[0].top);
    EXPECT_LT(w->engine.t[0].top, w->engine.s.top - 300 * 100);  // it did rise
    EXPECT_EQ(w->s->geometry(), QRectF(w->toPixels(w->engine.s.left, w->engine.s.top),
                                       w->toPixels(w->engine.s.left + w->engine.s.width, w->engine.s.top + w->engine.s.height))
                                    .toRect());
}
