// The aliens window: load, "Go !", keys on the text box and the button, the pointer and the
// clicks, the ticks, the best score and closing during a hit.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "core/translation.h"
#include "games/aliens/alien.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "support/fixture.h"

namespace {

// This is the application name under which the settings keep the best score, in section init under
// key alien.
const QString kApp = QStringLiteral("quor");

class AlienTest : public AppFixture {
protected:
    // Registers a factory for the alien window and writes the sound files before any test opens
    // it.
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("alien"), [] { return new alien; });
        soundOnMainWindow();
        // Each sound the game plays gets a small file beginning with RIFF.
        for (const char* wav : {"LAZER.WAV", "HITFLOOR.WAV", "WHOP.WAV"}) writeFile(QString::fromLatin1(wav), "RIFF");
    }
    alien* open() {
        // Fixing the seed before the window is built makes the bomb draws, and so each test's
        // outcome, repeat from run to run.
        vb::setRandomSeed(5);
        return Forms::get<alien>(QStringLiteral("alien"));
    }
    // Starts a game with no bomb in the air.
    alien* playing() {
        alien* w = open();
        w->show();
        // Clicking Go starts the formation timer and gives the keys to the text box, and the bombs
        // from the first step are then switched off so none can cost a life while a test measures
        // the ship.
        QTest::mouseClick(w->cmdStart, Qt::LeftButton);
        for (auto& b : w->engine.bomb) b.on = false;
        return w;
    }
    static void moveOver(QWidget* target, QPoint at) {
        // This is a move with no button pressed, and the global position is derived from the
        // target so the event stays consistent.
        QMouseEvent e(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    static void key(QWidget* target, Qt::Key k, bool repeat = false) {
        // The repeat flag lets tests check that auto-repeated presses are counted too.
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(target, &e);
    }
    static QString setting() {
        return vb::GetSetting(kApp, QStringLiteral("init"), QStringLiteral("alien"), QStringLiteral("<none>"));
    }
};

}  // namespace

TEST_F(AlienTest, LoadsWithTheFormationStillAndMissilesRunning) {
    vb::SaveSetting(kApp, QStringLiteral("init"), QStringLiteral("alien"), QStringLiteral("345"));
    Forms::show(QStringLiteral("alien"));
    auto* w = qobject_cast<alien*>(Forms::find(QStringLiteral("alien")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Aliens"));
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_EQ(w->size(), QSize(753, 553));  // 11 300 x 8 300 twips
    // The ship starts centred: half the 11300 twip width is 5650, less half the 465 twip ship,
    // which is 232.5.
    EXPECT_DOUBLE_EQ(w->engine.ship.top, 7340);
    EXPECT_DOUBLE_EQ(w->engine.ship.left, 5650 - 232.5);
    EXPECT_DOUBLE_EQ(w->engine.right_limit, 10700);
    EXPECT_FALSE(w->tmrMonster->Enabled());
    EXPECT_TRUE(w->tmrBulletsMove->Enabled());
    EXPECT_EQ(w->tmrBulletsMove->Interval(), 30);
    // 148 ms is the level 1 interval with all 48 aliens alive.
    EXPECT_EQ(w->tmrMonster->Interval(), 148);
    // The first step is made: every alien 30 twips right of its place.
    EXPECT_DOUBLE_EQ(w->engine.alien[0][0].left, 765);
    EXPECT_EQ(w->rows[0][0]->geometry().topLeft(), QPoint(vb::tw(765), vb::tw(1445)));
    EXPECT_FALSE(w->rows[3][11]->Picture().isNull());
    // The stored best is shown at load, while the current score starts at 0.
    EXPECT_EQ(w->lhsc->text(), QStringLiteral("345"));
    EXPECT_EQ(w->lblPoints->text(), QStringLiteral("0"));
    // Neither keys nor the pointer act before "Go !".
    const double left = w->engine.ship.left;
    key(w->Text1, Qt::Key_Left);
    moveOver(w->surface, QPoint(100, 300));
    EXPECT_DOUBLE_EQ(w->engine.ship.left, left);
}

TEST_F(AlienTest, StoredBestAndEnglishCaptions) {
    const struct { const char* stored; const char* shown; } cases[] = {
        {nullptr, "0"}, {"junk", "0"}, {"70000", "0"}, {"32767", "32767"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own settings folder, so a value saved by one case cannot be read by
        // the next.
        vb::setSettingsFolder(path(QStringLiteral("settings%1").arg(n++)));
        if (c.stored) vb::SaveSetting(kApp, QStringLiteral("init"), QStringLiteral("alien"), QString::fromLatin1(c.stored));
        alien* w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->lhsc->text(), QString::fromLatin1(c.shown)) << (c.stored ? c.stored : "missing");
        // Restarting drops the window, so the next case builds a new one that reads its own
        // folder.
        Forms::restart();
    }
    // Loads the shipped translation table and selects index 1, which gives English captions here,
    // and the index is put back to 0 so no later test inherits it.
    QFile::copy(shippedFile(QStringLiteral("trad_quor.dat")), path(QStringLiteral("trad_quor.dat")));
    Module1::charge_trad();
    Module1::des_trad = 1;
    alien* w = open();
    Forms::activated(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Aliens"));
    EXPECT_EQ(w->cmdStart->text(), QStringLiteral("Go!"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Score"));
    Module1::des_trad = 0;
}

TEST_F(AlienTest, KeysReachTheGameFromTheTextBoxAndTheButton) {
    alien* w = playing();
    EXPECT_TRUE(w->tmrMonster->Enabled());
    EXPECT_EQ(w->focusWidget(), w->Text1);  // "Go !" hands the keys to the text box
    const double left = w->engine.ship.left;
    key(w->Text1, Qt::Key_Left);
    EXPECT_DOUBLE_EQ(w->engine.ship.left, left - 60);  // once, not again by the window
    key(w->Text1, Qt::Key_Right, true);                // auto-repeat counts
    key(w->Text1, Qt::Key_Right, true);
    EXPECT_DOUBLE_EQ(w->engine.ship.left, left + 60);
    key(w->Text1, Qt::Key_Space);
    key(w->cmdStart, Qt::Key_Up);
    // Space on the text box and Up on the button each fire and each shot costs one point, so the
    // score becomes -2.
    EXPECT_EQ(w->engine.points, -2);
    EXPECT_TRUE(w->R[0]->isVisibleTo(w));
    EXPECT_TRUE(w->R[1]->isVisibleTo(w));
    // Arrow keys on the Go button also reach the ship, and this left press undoes the net right
    // move of 60.
    key(w->cmdStart, Qt::Key_Left);
    EXPECT_DOUBLE_EQ(w->engine.ship.left, left);
    key(w->Text1, Qt::Key_A);
    EXPECT_DOUBLE_EQ(w->engine.ship.left, left);
    // Keys on "OFF" do nothing.
    key(w->Command1, Qt::Key_Left);
    EXPECT_DOUBLE_EQ(w->engine.ship.left, left);
}

TEST_F(AlienTest, PointerMovesTheShipOnlyOverTheBackground) {
    alien* w = playing();
    moveOver(w->surface, QPoint(300, 400));
    // 300 pixels at 15 twips per pixel is 4500 twips, and the ship's centre, not its left edge,
    // goes to the pointer.
    EXPECT_DOUBLE_EQ(w->engine.ship.left, 4500 - 232.5);
    EXPECT_EQ(w->SH->x(), vb::tw(4500 - 232.5));
    // Moves over a label, an alien picture and the button are not passed on to the game.
    moveOver(w->lblPoints, QPoint(5, 5));
    moveOver(w->rows[0][3], QPoint(5, 5));
    moveOver(w->cmdStart, QPoint(5, 5));
    EXPECT_DOUBLE_EQ(w->engine.ship.left, 4500 - 232.5);
    // A press on the window or a click on the ship fires; a press on a label does not.
    QTest::mouseClick(w->surface, Qt::LeftButton, {}, QPoint(100, 300));
    // Each shot costs one point, giving -1 after the first and -2 after the second.
    EXPECT_EQ(w->engine.points, -1);
    QTest::mouseClick(w->SH, Qt::LeftButton);
    EXPECT_EQ(w->engine.points, -2);
    QTest::mouseClick(w->lblLevel, Qt::LeftButton);
    EXPECT_EQ(w->engine.points, -2);
}

TEST_F(AlienTest, TicksShowTheScoreAndKeepTheBest) {
    alien* w = playing();
    // The ticks are called directly instead of waiting on the timers, so each step runs exactly
    // once.
    w->engine.points = 120;
    w->tmrMonster_Timer();
    EXPECT_EQ(w->lblPoints->text(), QStringLiteral("120"));
    EXPECT_EQ(w->lblLevel->text(), QStringLiteral("1"));
    EXPECT_EQ(w->lhsc->text(), QStringLiteral("120"));
    EXPECT_EQ(setting(), QStringLiteral("120"));
    EXPECT_TRUE(w->tmrMonster->Enabled());
    // A bomb over the ship: a life goes, the explosion shows on the ship.
    w->engine.bomb[3].on = true;
    // 100 twips in from the ship's left edge, level with its top, lies inside the 465 twip ship.
    w->engine.bomb[3].left = w->engine.ship.left + 100;
    w->engine.bomb[3].top = w->engine.ship.top;
    w->tmrBulletsMove_Timer();
    // Lives go from the highest index down, so the third marker hides first.
    EXPECT_FALSE(w->Lives[2]->isVisibleTo(w));
    EXPECT_TRUE(w->Lives[1]->isVisibleTo(w));
    EXPECT_TRUE(w->SE->isVisibleTo(w));
    EXPECT_EQ(w->SE->pos(), w->SH->pos());
    EXPECT_TRUE(w->tmrBulletsMove->Enabled());
}

TEST_F(AlienTest, ClosingDuringAHitTouchesNothingGone) {
    alien* w = playing();
    // With yielding on, the pause after a hit processes events, and that lets the zero-delay timer
    // below close the window in the middle of the tick.
    vb::setDoEventsEnabled(true);
    auto& a = w->engine.alien[0][5];
    w->engine.missile[0].on = true;
    w->engine.missile[0].left = a.left;
    // 200 below the alien's top becomes 80 after the missile's 120 twip move, which is inside the
    // alien, so this tick hits.
    w->engine.missile[0].top = a.top + 200;
    QPointer<alien> alive(w);
    bool tickTimerOff = false;
    QTimer::singleShot(0, w, [w, &tickTimerOff] {
        tickTimerOff = !w->tmrBulletsMove->Enabled();  // the tick's own timer is off while it yields
        w->close();
    });
    w->tmrBulletsMove_Timer();
    EXPECT_TRUE(tickTimerOff);
    EXPECT_TRUE(w->closed());
    // The first-row hit still scores 60 even though the window closed during it.
    EXPECT_EQ(w->engine.points, 60);
    // Running the deferred deletes shows that the closed window is destroyed once the tick has
    // returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    vb::setDoEventsEnabled(false);
}

TEST_F(AlienTest, HundredSeededTicksWriteOnlyTheirKey) {
    // A fresh folder means the file listing below sees only what these ticks write.
    vb::setSettingsFolder(path(QStringLiteral("store")));
    alien* w = playing();
    // Space fires every third tick, and an arrow is pressed every fifth tick from i = 1, left on
    // odd i and right on even i: i = 1 is left, 6 is right, 11 is left.
    for (int i = 0; i < 100; ++i) {
        if (i % 3 == 0) key(w->Text1, Qt::Key_Space);
        if (i % 5 == 1) key(w->Text1, i % 2 ? Qt::Key_Left : Qt::Key_Right);
        w->tmrBulletsMove_Timer();
        if (i % 4 == 0) {
            // Raising low scores by 60 keeps producing new bests, so the best is saved several
            // times during the run.
            if (w->engine.points < 50) w->engine.points += 60;
            w->tmrMonster_Timer();
        }
    }
    ASSERT_TRUE(vb::flushSettings());  // written behind
    const QDir store(path(QStringLiteral("store")));
    // However many saves happened, a single file holds a single key.
    EXPECT_EQ(store.entryList(QDir::Files), QStringList{QStringLiteral("quor.ini")});
    QSettings ini(store.filePath(QStringLiteral("quor.ini")), QSettings::IniFormat);
    EXPECT_EQ(ini.allKeys(), QStringList{QStringLiteral("init/alien")});
}
