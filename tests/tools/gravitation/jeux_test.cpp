// The gravitation window: loading, counters, the projectile game and the mouse aiming.
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/translation.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/shapes.h"
#include "platform/sound.h"
#include "platform/sprites.h"
#include "support/fixture.h"
#include "tools/gravitation/gravity.h"
#include "tools/gravitation/jeux.h"

namespace {

// Application name under which every setting in these tests is written and read back, so
// `setting()` and the `SaveSetting` calls reach the same store.
const QString kApp = QStringLiteral("QUOR_KV");

// Fixture shared by the window tests: each test opens the window through the form registry and
// advances the game by calling the timer handler itself.
class JeuxTest : public AppFixture {
protected:
    // Registers the factory that `Forms::get`, `show` and `find` use to build the window, routes
    // played sounds so `soundsNamed` can count them, and creates the three sound files whose plays
    // the tests count.
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("jeux"), [] { return new jeux; });
        soundOnMainWindow();
        for (const char* wav : {"TON.WAV", "HITFLOOR.WAV", "BOING.WAV"}) writeFile(QString::fromLatin1(wav), "RIFF");
    }

    // The window, loaded, with its timer stopped (tests tick it) and a repeatable random source.
    jeux* open() {
        // `Forms::get` builds and loads the window; a null result is handed back so the caller's
        // `ASSERT_TRUE` ends the test.
        auto* w = Forms::get<jeux>(QStringLiteral("jeux"));
        if (!w) return nullptr;
        // The seed is set after loading, so it fixes the random draws made from here on (such as a
        // new tank position after a hit), not those already made during load.
        w->Timer1->setEnabled(false);
        vb::setRandomSeed(7);
        return w;
    }

    static QString setting(const QString& section, const QString& key) {
        return vb::GetSetting(kApp, section, key, QStringLiteral("<none>"));
    }

    // Ticks until nothing flies; the number of ticks, or -1 when the flight never ends.
    static int flyOut(jeux* w, int limit = 5000) {
        // Ticks are counted from 1, and `flight` turns negative once no shell is in the air, so a
        // shell that stops on its first tick gives 1.
        for (int i = 1; i <= limit; ++i) {
            w->Timer1_Timer();
            if (w->flight < 0) return i;
        }
        return -1;
    }

    // A still tank whose top-left corner is exactly (x, y).
    static void parkTank(jeux* w, double x, double y) {
        // With `drift` at 0 the tank stays put during the flight; `pl[1]` is kept at the middle of
        // the tank's bottom edge, as after loading. For example, a 495-twip-wide tank at x = 1000
        // gives a reference point at 1247.5.
        w->drift = 0;
        w->tank->Move(x, y);
        w->pl[1]->Move(x + w->tank->Width() / 2, y + w->tank->Height());
    }

    int soundsNamed(const QString& name) const {
        int n = 0;
        // The match includes the `"/"`, so a file such as `"XTON.WAV"` is not counted as
        // `"TON.WAV"`.
        for (const QString& s : sounds) n += s.endsWith(QLatin1Char('/') + name) ? 1 : 0;
        return n;
    }

    // QTest mouse events take widget pixels, so twip coordinates go through `vb::tw` first.
    static QPoint px(double x, double y) { return {vb::tw(x), vb::tw(y)}; }
};

}  // namespace

// Uses `Forms::show` instead of `open()`, so the window keeps its timer and state exactly as
// loading leaves them; game 0 is the projectile game with no shell in flight.
TEST_F(JeuxTest, OpensOnTheProjectileGame) {
    Forms::show(QStringLiteral("jeux"));
    auto* w = qobject_cast<jeux*>(Forms::find(QStringLiteral("jeux")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Jeux sur la Gravitation"));
    EXPECT_EQ(w->cur_game, 0);
    EXPECT_EQ(w->flight, -1);
    EXPECT_FALSE(w->j1->isHidden());
    EXPECT_FALSE(w->tank->isHidden());
    EXPECT_FALSE(w->surface->Picture().isNull());
    EXPECT_EQ(w->ifj->geometry(), QRect(0, 0, w->ifj->width(), 112));  // 1680 twips
    for (LineControl* l : w->dl) EXPECT_FALSE(l->Visible());
    // Launch point on the left wall, tank standing on the floor around its hidden reference point.
    EXPECT_DOUBLE_EQ(w->pl[0]->Left(), 70);
    // The launch height is drawn at random, so only its range is checked.
    EXPECT_GE(w->pl[0]->Top(), 2680);
    EXPECT_LE(w->pl[0]->Top(), 6320);
    EXPECT_TRUE(w->pl[0]->Visible());
    EXPECT_FALSE(w->pl[1]->Visible());
    // The floor is at 7270 twips: the hidden reference point sits on it and the tank's bottom edge
    // touches it.
    EXPECT_DOUBLE_EQ(w->pl[1]->Top(), 7270);
    EXPECT_DOUBLE_EQ(w->tank->Top() + w->tank->Height(), 7270);
    EXPECT_DOUBLE_EQ(w->tank->Left() + w->tank->Width() / 2, w->pl[1]->Left());
    EXPECT_EQ(w->hs[0]->Value(), 15);
    // Min 89 and Max 1 make the angle bar run in reverse.
    EXPECT_EQ(w->hs[1]->Min(), 89);
    EXPECT_EQ(w->hs[1]->Max(), 1);
    EXPECT_EQ(w->hs[1]->Value(), 45);
    EXPECT_EQ(w->va[0]->text(), QStringLiteral("15"));
    EXPECT_EQ(w->va[1]->text(), QStringLiteral("45"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Ajustez la vitesse et la direction du tir pour atteindre le point P !"));
    EXPECT_EQ(w->Timer1->Interval(), 1);
}

TEST_F(JeuxTest, EnglishTextsComeFromTheShippedTable) {
    // The shipped table is copied into the test folder and loaded; setting `des_trad` to 1 selects
    // the English texts that activation applies.
    QFile::copy(shippedFile(QStringLiteral("trad_quor.dat")), path(QStringLiteral("trad_quor.dat")));
    Module1::charge_trad();
    Module1::des_trad = 1;
    jeux* w = open();
    ASSERT_TRUE(w);
    Forms::activated(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Gravitation Games"));
    EXPECT_EQ(w->Command1->text(), QStringLiteral("Fire!"));
    EXPECT_EQ(w->cj[1]->text(), QStringLiteral("Submarines"));
    EXPECT_EQ(w->la[0]->text(), QStringLiteral("Speed"));
    EXPECT_EQ(w->la[4]->text(), QStringLiteral("Adjust the speed to your PC"));
    EXPECT_EQ(w->raz->text(), QStringLiteral("Reset"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Adjust the speed and the direction of fire to hit the point P!"));
}

TEST_F(JeuxTest, StoredSubStepsAtLoad) {
    // A missing, zero or non-numeric value leaves the bar at 3 and stores `"3"`; 4 is kept. 7 and
    // -2 show the bar at 1 while the stored text stays unchanged.
    const struct { const char* stored; int bar; const char* after; } cases[] = {
        {nullptr, 3, "3"}, {"0", 3, "3"}, {"abc", 3, "3"}, {"4", 4, "4"}, {"7", 1, "7"}, {"-2", 1, "-2"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own settings folder, so a value stored by one case cannot reach the
        // next.
        vb::setSettingsFolder(path(QStringLiteral("settings%1").arg(n++)));
        if (c.stored) vb::SaveSetting(kApp, QStringLiteral("init"), QStringLiteral("vp"), QString::fromLatin1(c.stored));
        jeux* w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->vp->Value(), c.bar) << (c.stored ? c.stored : "missing");
        EXPECT_EQ(setting(QStringLiteral("init"), QStringLiteral("vp")), QString::fromLatin1(c.after));
        // Drops the window, so the next `open()` loads a fresh one that reads the new folder.
        Forms::restart();
    }
    // The last folder (holding `"-2"`) stays in force; moving the bar writes its new value at
    // once.
    jeux* w = open();
    w->vp->setValue(5);
    EXPECT_EQ(setting(QStringLiteral("init"), QStringLiteral("vp")), QStringLiteral("5"));
}

TEST_F(JeuxTest, AverageShowsOnlyAfterAHit) {
    jeux* w = open();
    EXPECT_TRUE(w->la[6]->text().isEmpty());
    EXPECT_TRUE(w->raz->isHidden());
    Forms::restart();

    // The average is shots per hit: 5 / 2 = 2.5, shown with three decimals and the locale's
    // separator, `"2,500"` in French and `"2.500"` in US English.
    setLocale("fr_FR");
    vb::SaveSetting(kApp, QStringLiteral("tir"), QStringLiteral("tirt"), QStringLiteral("5"));
    vb::SaveSetting(kApp, QStringLiteral("tir"), QStringLiteral("tirg"), QStringLiteral("2"));
    w = open();
    EXPECT_EQ(w->shots, 5);
    EXPECT_EQ(w->hits, 2);
    EXPECT_EQ(w->la[5]->text(), QStringLiteral("Moyenne "));
    EXPECT_EQ(w->la[6]->text(), QStringLiteral("2,500"));
    EXPECT_FALSE(w->raz->isHidden());
    Forms::restart();

    setLocale("en_US");
    Module1::des_trad = 1;
    w = open();
    EXPECT_EQ(w->la[5]->text(), QStringLiteral("Average "));
    EXPECT_EQ(w->la[6]->text(), QStringLiteral("2.500"));

    // The reset writes 0 to both stored counters and to the fields, clears the average and hides
    // the button again.
    QTest::mouseClick(w->raz, Qt::LeftButton);
    EXPECT_EQ(setting(QStringLiteral("tir"), QStringLiteral("tirt")), QStringLiteral("0"));
    EXPECT_EQ(setting(QStringLiteral("tir"), QStringLiteral("tirg")), QStringLiteral("0"));
    EXPECT_EQ(w->shots, 0);
    EXPECT_EQ(w->hits, 0);
    EXPECT_TRUE(w->la[6]->text().isEmpty());
    EXPECT_TRUE(w->raz->isHidden());
}

TEST_F(JeuxTest, CountersBeyondSixteenBits) {
    // 40000 is above 32767, so the shot counter must be read and incremented beyond 16 bits; a
    // non-numeric hit count reads as 0.
    vb::SaveSetting(kApp, QStringLiteral("tir"), QStringLiteral("tirt"), QStringLiteral("40000"));
    vb::SaveSetting(kApp, QStringLiteral("tir"), QStringLiteral("tirg"), QStringLiteral("junk"));
    jeux* w = open();
    EXPECT_EQ(w->shots, 40000);
    EXPECT_EQ(w->hits, 0);
    w->Command1_Click();
    EXPECT_EQ(setting(QStringLiteral("tir"), QStringLiteral("tirt")), QStringLiteral("40001"));
}

TEST_F(JeuxTest, OtherGamesShowTheFrameAndTheirCounters) {
    vb::SaveSetting(kApp, QStringLiteral("tir"), QStringLiteral("sm"), QStringLiteral("-3"));
    jeux* w = open();
    // Each of games 1 to 3 keeps frame `j1`, hides the tank and stops any flight; only game 1
    // shows a score, read from `"sm"`, and its own reset button `raz1`.
    for (int game : {1, 2, 3}) {
        QTest::mouseClick(w->cj[static_cast<size_t>(game)], Qt::LeftButton);
        EXPECT_EQ(w->cur_game, game);
        EXPECT_FALSE(w->j1->isHidden());
        EXPECT_TRUE(w->tank->isHidden());
        EXPECT_EQ(w->flight, -1);
        EXPECT_TRUE(w->raz->isHidden());
        EXPECT_EQ(w->raz1->isHidden(), game != 1);
        EXPECT_EQ(w->la[5]->text(), game == 1 ? QStringLiteral("Score") : QString());
        EXPECT_EQ(w->la[6]->text(), game == 1 ? QStringLiteral("-3") : QString());
    }
    // The loop ends on game 3, where `raz1` is hidden, so game 1 is selected again before the
    // click.
    w->cj_Click(1);
    QTest::mouseClick(w->raz1, Qt::LeftButton);
    EXPECT_EQ(setting(QStringLiteral("tir"), QStringLiteral("sm")), QStringLiteral("0"));
    EXPECT_EQ(w->la[6]->text(), QStringLiteral("0"));
}

TEST_F(JeuxTest, FiringCountsAndRestartsAFlight) {
    jeux* w = open();
    // With `vp` at 3, each tick moves the shell 3 sub-steps of 10 twips; after two ticks `flight`
    // is 60.
    w->vp->setValue(3);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(w->shots, 1);
    EXPECT_EQ(setting(QStringLiteral("tir"), QStringLiteral("tirt")), QStringLiteral("1"));
    EXPECT_EQ(soundsNamed(QStringLiteral("TON.WAV")), 1);
    EXPECT_TRUE(w->pl[2]->Visible());
    EXPECT_EQ(w->pl[2]->FillColor(), 0x00FFFFu);
    EXPECT_EQ(w->flight, 0);

    w->Timer1_Timer();
    w->Timer1_Timer();
    EXPECT_EQ(w->flight, 60);  // 3 sub-steps of 10 twips per tick
    // Firing while a shell is in the air restarts the flight at 0 and counts one more shot.
    w->Command1_Click();
    EXPECT_EQ(w->flight, 0);
    EXPECT_EQ(w->shots, 2);
    EXPECT_EQ(setting(QStringLiteral("tir"), QStringLiteral("tirt")), QStringLiteral("2"));
    w->Timer1_Timer();
    EXPECT_EQ(w->flight, 30);
    // The expected height comes from the same formula the game uses, at 30 twips with the bars'
    // speed 15 and angle 45.
    const auto p = gravity::shell_position(30, 15, 45, w->pl[0]->Top());
    EXPECT_DOUBLE_EQ(w->pl[2]->Left(), 150);
    EXPECT_DOUBLE_EQ(w->pl[2]->Top(), p->y);
}

TEST_F(JeuxTest, AShellOnTheTanksCornerHits) {
    jeux* w = open();
    w->vp->setValue(3);
    const double top = w->pl[0]->Top();
    // At 3 sub-steps per tick, sub-steps 19 to 21 fall in the 7th tick, which is why the flight
    // ends after 7 ticks.
    const auto corner = gravity::shell_position(200, 15, 45, top);  // the 20th sub-step
    parkTank(w, corner->x, corner->y);
    w->Command1_Click();
    EXPECT_EQ(flyOut(w), 7);
    EXPECT_EQ(w->hits, 1);
    EXPECT_EQ(setting(QStringLiteral("tir"), QStringLiteral("tirg")), QStringLiteral("1"));
    EXPECT_EQ(soundsNamed(QStringLiteral("HITFLOOR.WAV")), 1);
    EXPECT_EQ(soundsNamed(QStringLiteral("BOING.WAV")), 0);
    // A new scene: bars back, shell and blast gone, tank and launch point drawn again.
    EXPECT_FALSE(w->pl[2]->Visible());
    EXPECT_TRUE(w->expl1->isHidden());
    EXPECT_EQ(w->hs[0]->Value(), 15);
    EXPECT_EQ(w->hs[1]->Value(), 45);
    EXPECT_EQ(w->va[1]->text(), QStringLiteral("45"));
    // 195 is the tank's height, so the new tank stands on the floor at 7270 again.
    EXPECT_DOUBLE_EQ(w->tank->Top(), 7270 - 195);
    EXPECT_GE(w->pl[1]->Left(), 1120);
    EXPECT_LE(w->pl[1]->Left(), 9740);
    // 247.5 is half the tank's 495-twip width, keeping `pl[1]` centred under it.
    EXPECT_DOUBLE_EQ(w->tank->Left(), w->pl[1]->Left() - 247.5);
    EXPECT_EQ(w->drift, 1);
    // One shot and one hit give an average of 1.000.
    EXPECT_EQ(w->la[6]->text(), QStringLiteral("1.000"));
    EXPECT_FALSE(w->raz->isHidden());
}

TEST_F(JeuxTest, AShellHalfATwipBesideTheTankFliesOn) {
    jeux* w = open();
    // With `vp` at 1, each tick is one sub-step, so 25 ticks cover sub-steps 1 to 25 and pass the
    // 20th, where the shell is closest to the corner.
    w->vp->setValue(1);
    const auto corner = gravity::shell_position(200, 15, 45, w->pl[0]->Top());
    // Half a twip left of the tank at this step, above it at the next ones (still climbing).
    parkTank(w, corner->x + 0.5, corner->y);
    w->Command1_Click();
    for (int i = 0; i < 25; ++i) w->Timer1_Timer();
    EXPECT_EQ(w->hits, 0);
    EXPECT_GT(w->flight, 0);
}

TEST_F(JeuxTest, AMissLeavesTheSceneAsItIs) {
    jeux* w = open();
    // Speed 30 at 1 degree keeps the shell nearly flat, and a tank parked at (0, 0) is off its
    // path.
    w->hs[0]->setValue(30);
    w->hs[1]->setValue(1);
    parkTank(w, 0, 0);
    const double launch = w->pl[0]->Top();
    w->Command1_Click();
    ASSERT_GT(flyOut(w), 0);
    EXPECT_EQ(soundsNamed(QStringLiteral("BOING.WAV")), 1);
    EXPECT_EQ(w->hits, 0);
    EXPECT_TRUE(w->pl[2]->Visible());  // stays where it stopped
    // The flight stopped because the shell went past the right edge (10740) or below 7320.
    EXPECT_TRUE(w->pl[2]->Left() > 10740 || w->pl[2]->Top() > 7320);
    EXPECT_EQ(w->hs[0]->Value(), 30);
    EXPECT_EQ(w->hs[1]->Value(), 1);
    // A miss keeps the launch height, the bars and the tank, whereas a hit redraws the scene.
    EXPECT_DOUBLE_EQ(w->pl[0]->Top(), launch);
    EXPECT_DOUBLE_EQ(w->tank->Left(), 0);
}

TEST_F(JeuxTest, ClsStopsTheFlightAndClearsTheDrawingsButNotTheBackground) {
    jeux* w = open();
    // Copied before the extra drawing, so the comparison is against the picture the window loaded
    // with.
    const QImage background = w->surface->image().copy();
    w->surface->Line(3000, 3000, 4000, 4000, 0xFF00FF, Canvas::FilledBox);
    w->Command1_Click();
    w->Timer1_Timer();
    const double left = w->pl[2]->Left();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(w->flight, -1);
    // `Command2` clears the magenta box but restores the loaded picture, and it ends the flight.
    EXPECT_EQ(w->surface->image(), background);
    // With `flight` at -1, a tick no longer moves the shell, and the shot count is unchanged.
    w->Timer1_Timer();
    EXPECT_DOUBLE_EQ(w->pl[2]->Left(), left);
    EXPECT_EQ(w->shots, 1);
}

TEST_F(JeuxTest, TankDriftsTurnsAndWaitsForABusyTick) {
    jeux* w = open();
    // Starting at 1120 with `drift` 1, one tick moves the reference point to 1119 and flips
    // `drift` to -1; the next tick brings it back to 1120.
    w->tank->Move(1120 - 247.5, 7075);
    w->pl[1]->setLeft(1120);
    w->drift = 1;
    w->Timer1_Timer();
    EXPECT_DOUBLE_EQ(w->pl[1]->Left(), 1119);
    EXPECT_DOUBLE_EQ(w->tank->Left(), 1119 - 247.5);
    EXPECT_EQ(w->drift, -1);
    w->Timer1_Timer();
    EXPECT_DOUBLE_EQ(w->pl[1]->Left(), 1120);
    // While `busy` is set, a tick leaves the tank where it is.
    w->busy = 1;
    w->Timer1_Timer();
    EXPECT_DOUBLE_EQ(w->pl[1]->Left(), 1120);
}

TEST_F(JeuxTest, DragBeyondTheSpeedRangeKeepsTheLastAcceptedSpeed) {
    jeux* w = open();
    // Pressing starts the aiming line `lb` at the launch point (70, 6000), not at the mouse.
    w->pl[0]->Move(70, 6000);
    QTest::mousePress(w->surface, Qt::LeftButton, {}, px(1000, 5000));
    ASSERT_TRUE(w->lb->Visible());
    EXPECT_DOUBLE_EQ(w->lb->X1(), 70);
    EXPECT_DOUBLE_EQ(w->lb->Y1(), 6000);

    const QPoint near = px(2470, 3600);  // up and to the right, about 3400 twips away
    QTest::mouseMove(w->surface, near);
    const double width = vb::toTwips(w->frameGeometry().width());
    // The width passed to `aim` is the window's frame width in twips, matching what the window
    // itself uses.
    const auto a = gravity::aim(0, 70, 6000, vb::toTwips(near.x()), vb::toTwips(near.y()), width);
    ASSERT_LE(*a.speed, 30);
    EXPECT_EQ(w->hs[0]->Value(), *a.speed);
    EXPECT_EQ(w->hs[1]->Value(), *a.angle);
    EXPECT_DOUBLE_EQ(w->lb->X2(), vb::toTwips(near.x()));

    const QPoint far = px(9000, 2000);  // far enough for a speed above 30, at a lower angle
    QTest::mouseMove(w->surface, far);
    const auto b = gravity::aim(0, 70, 6000, vb::toTwips(far.x()), vb::toTwips(far.y()), width);
    ASSERT_GT(*b.speed, 30);
    // The speed bar refuses values above 30, so it keeps the last accepted speed while the angle
    // still follows the mouse.
    EXPECT_EQ(w->hs[0]->Value(), *a.speed);
    EXPECT_EQ(w->hs[1]->Value(), *b.angle);
    EXPECT_NE(*b.angle, *a.angle);

    const QPoint below = px(3000, 7000);  // under the horizontal: the angle bar refuses it
    QTest::mouseMove(w->surface, below);
    EXPECT_EQ(w->hs[1]->Value(), *b.angle);

    // Releasing hides the line and fires with whatever the bars hold at that moment.
    QTest::mouseRelease(w->surface, Qt::LeftButton, {}, below);
    EXPECT_FALSE(w->lb->Visible());
    EXPECT_EQ(w->flight, 0);
    EXPECT_EQ(w->shots, 1);
}

TEST_F(JeuxTest, ClickWithoutMoveFiresWithTheBarsAsTheyWere) {
    jeux* w = open();
    w->hs[0]->setValue(22);
    w->hs[1]->setValue(33);
    // A click with the right button and no move fires as well, and leaves both bars as they were.
    QTest::mouseClick(w->surface, Qt::RightButton, {}, px(6000, 3000));
    EXPECT_EQ(w->shots, 1);
    EXPECT_EQ(w->flight, 0);
    EXPECT_EQ(w->hs[0]->Value(), 22);
    EXPECT_EQ(w->hs[1]->Value(), 33);
    EXPECT_FALSE(w->lb->Visible());
}

TEST_F(JeuxTest, MouseIsIgnoredRightAfterALaunchAndAimsAgainInFlight) {
    jeux* w = open();
    w->Command1_Click();
    ASSERT_EQ(w->flight, 0);
    // Right after a launch (`flight` at 0) the press draws no line, and the release fires nothing.
    QTest::mousePress(w->surface, Qt::LeftButton, {}, px(3000, 3000));
    EXPECT_FALSE(w->lb->Visible());
    QTest::mouseRelease(w->surface, Qt::LeftButton, {}, px(3000, 3000));
    EXPECT_EQ(w->shots, 1);

    // Once a tick has moved the shell, pressing aims again and releasing restarts the flight at 0.
    w->Timer1_Timer();
    ASSERT_GT(w->flight, 0);
    QTest::mousePress(w->surface, Qt::LeftButton, {}, px(3000, 3000));
    EXPECT_TRUE(w->lb->Visible());
    QTest::mouseRelease(w->surface, Qt::LeftButton, {}, px(3000, 3000));
    EXPECT_EQ(w->shots, 2);
    EXPECT_EQ(w->flight, 0);
}

TEST_F(JeuxTest, ScriptedDragFiresAShellThatLandsOnTheTank) {
    jeux* w = open();
    w->pl[0]->Move(70, 5000);
    const QPoint to = px(1570, 3500);
    QTest::mousePress(w->surface, Qt::LeftButton, {}, px(400, 4800));
    QTest::mouseMove(w->surface, to);
    const int speed = w->hs[0]->Value(), angle = w->hs[1]->Value();
    const auto aimed = gravity::aim(0, 70, 5000, vb::toTwips(to.x()), vb::toTwips(to.y()),
                                    vb::toTwips(w->frameGeometry().width()));
    EXPECT_EQ(speed, *aimed.speed);
    EXPECT_EQ(angle, *aimed.angle);
    // Where the path the bars give comes down to the tank's top.
    double landing = -1;
    // Scans the path in 10-twip steps until it reaches y = 7075, the top of a tank standing on the
    // floor (7270 - 195).
    for (double x = 10; x < 20000; x += 10) {
        const auto p = gravity::shell_position(x, speed, angle, 5000);
        if (p->y >= 7075) {
            landing = p->x;
            break;
        }
    }
    ASSERT_GT(landing, 1000);
    ASSERT_LT(landing, 10000);
    // The tank is placed 200 twips left of the landing point, so the shell comes down inside its
    // 495-twip width.
    parkTank(w, landing - 200, 7075);
    QTest::mouseRelease(w->surface, Qt::LeftButton, {}, to);
    EXPECT_EQ(w->shots, 1);
    EXPECT_GT(flyOut(w), 0);
    EXPECT_EQ(w->hits, 1);
}

TEST_F(JeuxTest, ClosingDuringTheBlastEndsTheTickBeforeTheWindowGoes) {
    jeux* w = open();
    QPointer<jeux> guard = w;
    // Event processing is enabled so the timer queued by the sound hook can run inside the tick.
    vb::setDoEventsEnabled(true);
    const auto corner = gravity::shell_position(10, 15, 45, w->pl[0]->Top());
    parkTank(w, corner->x, corner->y);
    w->Command1_Click();
    // The blast's sound asks for the window to close: the first flash lets that run, and the
    // event loop offers the window's deletion while the tick is still under way.
    vb::setSoundHook([](const QString& file) {
        if (file.endsWith(QLatin1String("HITFLOOR.WAV")))
            QTimer::singleShot(0, [] {
                Forms::unload(QStringLiteral("jeux"));
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            });
    });
    w->Timer1_Timer();
    ASSERT_TRUE(guard);  // still there when its tick returns
    // The window is already closed but not yet deleted; the stored hit count is already 1 while
    // the `hits` field reads 0.
    EXPECT_TRUE(w->closed());
    EXPECT_EQ(w->hits, 0);
    EXPECT_EQ(setting(QStringLiteral("tir"), QStringLiteral("tirg")), QStringLiteral("1"));
    // The deferred deletion happens only once control is back in the event loop, so up to 2000 ms
    // are allowed for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 2000)) << "the window never went";
    vb::setDoEventsEnabled(false);
}
