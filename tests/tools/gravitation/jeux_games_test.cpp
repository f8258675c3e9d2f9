// The gravitation window's submarine, satellite and pendulum games, ticked by hand.
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <climits>
#include <cmath>

#include "core/translation.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/shapes.h"
#include "platform/sprites.h"
#include "support/fixture.h"
#include "tools/gravitation/jeux.h"
#include "tools/gravitation/orbit.h"
#include "tools/gravitation/pendulum.h"

namespace {

// The application name under which vb's settings store and read back the submarine score.
const QString kApp = QStringLiteral("QUOR_KV");

class GamesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Besides registering the factory, it records sounds on the main window and writes the two
        // WAV files, so soundsNamed can count plays in the fixture's sounds list.
        Forms::registerForm(QStringLiteral("jeux"), [] { return new jeux; });
        soundOnMainWindow();
        for (const char* wav : {"BGDIE.WAV", "HITFLOOR.WAV"}) writeFile(QString::fromLatin1(wav), "RIFF");
    }

    // The window on one game, its timer stopped (tests tick it).
    jeux* open(int game) {
        auto* w = Forms::get<jeux>(QStringLiteral("jeux"));
        if (!w) return nullptr;
        // The timer is stopped and the seed fixed at 7 before the game button is clicked, so only
        // explicit Timer1_Timer calls move anything and the seeded scene is the same each run.
        w->Timer1->setEnabled(false);
        vb::setRandomSeed(7);
        QTest::mouseClick(w->cj[static_cast<size_t>(game)], Qt::LeftButton);
        return w;
    }

    // A quiet sea: the ship at `shipLeft`, the submarine still and far to its right and deep,
    // the fish on the floor at the left and kept from drifting.
    static void calmSea(jeux* w, double shipLeft = 5000) {
        w->pl[0]->setLeft(shipLeft);
        w->pl[1]->Move(shipLeft + 3000, 7000);
        w->drift = 0;
        for (size_t i = 0; i < w->sm3.size(); ++i) w->sm3[i]->Move(200 + 400.0 * static_cast<double>(i), 7100);
        // Starting tick_count at INT16_MIN keeps the few ticks a test runs away from the tick
        // counts at which blasts are seen to clear.
        w->tick_count = INT16_MIN;
        w->mine->hide();
        w->busy = 0;
        w->Timer1_Timer();  // places the ship and the submarine
    }

    // Ticks until flight turns negative, which the tests treat as the end of a shot. It returns
    // how many ticks that took, or −1 after limit ticks.
    static int flyOut(jeux* w, int limit = 5000) {
        for (int i = 1; i <= limit; ++i) {
            w->Timer1_Timer();
            if (w->flight < 0) return i;
        }
        return -1;
    }

    // Window width in twips, converted from the frame geometry in pixels.
    static double width(jeux* w) { return vb::toTwips(w->frameGeometry().width()); }

    // Matches on the ending /name, so a file of that name counts whatever folder it was played
    // from.
    int soundsNamed(const QString& name) const {
        int n = 0;
        for (const QString& s : sounds) n += s.endsWith(QLatin1Char('/') + name) ? 1 : 0;
        return n;
    }

    static QString setting(const QString& key) {
        return vb::GetSetting(kApp, QStringLiteral("tir"), key, QStringLiteral("<none>"));
    }

    // Converts twips to the pixel point QTest mouse events need.
    static QPoint px(double x, double y) { return {vb::tw(x), vb::tw(y)}; }
};

}  // namespace

TEST_F(GamesTest, EachButtonSetsItsScene) {
    jeux* w = open(1);
    ASSERT_TRUE(w);
    // Game 1 sets the frame to 1980 twips high and shows the sea scene.
    EXPECT_EQ(w->ifj->height(), vb::tw(1980));
    EXPECT_TRUE(w->dl[4]->Visible());
    EXPECT_FALSE(w->pl[0]->Visible());
    EXPECT_FALSE(w->pl[1]->Visible());
    EXPECT_FALSE(w->sm1->isHidden());
    EXPECT_FALSE(w->sm2->isHidden());
    EXPECT_DOUBLE_EQ(w->pl[0]->Top(), 1630);
    EXPECT_DOUBLE_EQ(w->sm1->Top(), 1630);
    EXPECT_DOUBLE_EQ(w->sm1->Left(), w->pl[0]->Left() - w->sm1->Width() / 2);
    EXPECT_DOUBLE_EQ(w->sm2->Top(), w->pl[1]->Top() - w->sm2->Height());
    EXPECT_GE(w->pl[1]->Top(), 4650);
    EXPECT_LE(w->pl[1]->Top(), 7320);
    for (subm* fish : w->sm3) {
        EXPECT_FALSE(fish->isHidden());
        EXPECT_GE(fish->Top(), 1980);
        EXPECT_LE(fish->Top(), 4650);
        EXPECT_GE(fish->Left(), 1120);
        EXPECT_LE(fish->Left(), 9740);
    }
    EXPECT_EQ(w->drift, 10);
    // hs[1] runs from 90 down to 0 in this game.
    EXPECT_EQ(w->hs[1]->Min(), 90);
    EXPECT_EQ(w->hs[1]->Max(), 0);
    EXPECT_EQ(w->va[1]->text(), QStringLiteral("20"));
    EXPECT_EQ(w->va[0]->text(), QStringLiteral("15"));
    EXPECT_EQ(w->ll[0]->Caption(), QStringLiteral("S"));
    EXPECT_FALSE(w->ll[0]->Visible());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Ajustez la vitesse et la direction du tir pour atteindre le sous marin S !"));

    // Game 2 shrinks the frame to 1680 and swaps the sea for the two bodies and the satellite.
    QTest::mouseClick(w->cj[2], Qt::LeftButton);
    EXPECT_EQ(w->ifj->height(), vb::tw(1680));
    EXPECT_FALSE(w->dl[4]->Visible());
    EXPECT_TRUE(w->sm1->isHidden());
    for (subm* fish : w->sm3) EXPECT_TRUE(fish->isHidden());
    EXPECT_TRUE(w->pl[0]->Visible());
    EXPECT_TRUE(w->pl[1]->Visible());
    EXPECT_EQ(w->pl[0]->FillColor(), 0x00FFFFu);
    EXPECT_EQ(w->ll[0]->BackColor(), 0x00FFFFu);
    EXPECT_EQ(w->ll[0]->Caption(), QStringLiteral("P"));
    EXPECT_TRUE(w->ll[0]->Visible());
    EXPECT_DOUBLE_EQ(w->ll[0]->Top(), w->pl[1]->Top() + 300);
    EXPECT_GE(w->pl[0]->Left(), 120);
    EXPECT_LE(w->pl[0]->Left(), 2775);
    EXPECT_GE(w->pl[1]->Left(), 5430);
    EXPECT_LE(w->pl[1]->Left(), 8970);
    for (ShapeControl* body : {w->pl[0], w->pl[1]}) {
        EXPECT_GE(body->Top(), 4500);
        EXPECT_LE(body->Top(), 5910);
    }
    EXPECT_FALSE(w->sat1->isHidden());
    // The satellite's centre sits 50 right of and 1050 below pl[0]'s corner, the start the
    // satellite tests use.
    EXPECT_DOUBLE_EQ(w->sat1->Left() + std::floor(w->sat1->Width() / 2), w->pl[0]->Left() + 50);
    EXPECT_DOUBLE_EQ(w->sat1->Top() + std::floor(w->sat1->Height() / 2), w->pl[0]->Top() + 1050);
    EXPECT_EQ(w->hs[1]->Min(), 89);
    EXPECT_EQ(w->hs[1]->Max(), -89);
    EXPECT_EQ(w->va[1]->text(), QStringLiteral("-50"));
    EXPECT_EQ(w->va[0]->text(), QStringLiteral("20"));

    QTest::mouseClick(w->cj[3], Qt::LeftButton);
    EXPECT_TRUE(w->sat1->isHidden());
    EXPECT_FALSE(w->pl[0]->Visible());
    EXPECT_FALSE(w->pl[1]->Visible());
    EXPECT_FALSE(w->ll[0]->Visible());
    EXPECT_TRUE(w->da->Visible());
    EXPECT_TRUE(w->db->Visible());
    EXPECT_EQ(w->hs[1]->Min(), -180);
    EXPECT_EQ(w->hs[1]->Max(), 180);
    EXPECT_EQ(w->va[1]->text(), QStringLiteral("45"));
    EXPECT_EQ(w->va[0]->text(), QStringLiteral("15"));
    // The drawn arms must match pendulum_bars for the default angle 45 and speed 15.
    const auto bars = gravity::pendulum_bars(45, 15);
    EXPECT_DOUBLE_EQ(w->da->X1(), 5430);
    EXPECT_DOUBLE_EQ(w->da->Y1(), 3090);
    EXPECT_DOUBLE_EQ(w->da->X2(), bars.upper.x);
    EXPECT_DOUBLE_EQ(w->db->X2(), bars.lower.x);
    EXPECT_DOUBLE_EQ(w->db->Y2(), bars.lower.y);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Ajustez la vitesse (hauteur) et la direction pour lancer votre pendule chaotique !"));

    QTest::mouseClick(w->cj[0], Qt::LeftButton);
    EXPECT_FALSE(w->da->Visible());
    EXPECT_FALSE(w->db->Visible());
    EXPECT_FALSE(w->tank->isHidden());
}

TEST_F(GamesTest, ScoreFollowsEachEventAndIsSavedAsItsText) {
    vb::SaveSetting(kApp, QStringLiteral("tir"), QStringLiteral("sm"), QStringLiteral("-3"));
    jeux* w = open(1);
    // A score stored before the window opens is what la[6] shows.
    EXPECT_EQ(w->la[6]->text(), QStringLiteral("-3"));
    calmSea(w);
    w->hs[1]->setValue(90);
    w->vp->setValue(5);
    auto score = [&](const char* expected) {
        EXPECT_EQ(w->la[6]->text(), QString::fromLatin1(expected));
        EXPECT_EQ(setting(QStringLiteral("sm")), QString::fromLatin1(expected));
    };

    // A launch costs one, a fish one more.
    w->sm3[0]->Move(w->pl[0]->Left(), 2600);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    score("-4");
    EXPECT_EQ(soundsNamed(QStringLiteral("BGDIE.WAV")), 1);
    // The launch point is 50 right of pl[0]'s left edge, at the bottom of sm1.
    EXPECT_DOUBLE_EQ(w->launch_x, w->pl[0]->Left() + 50);
    EXPECT_DOUBLE_EQ(w->launch_y, 1630 + w->sm1->Height());
    EXPECT_EQ(w->pl[2]->FillColor(), 0x80u);
    EXPECT_GT(flyOut(w), 0);
    score("-5");
    EXPECT_FALSE(w->pl[2]->Visible());
    EXPECT_EQ(soundsNamed(QStringLiteral("HITFLOOR.WAV")), 0);

    // The submarine: five, and a new one comes in at the right.
    w->sm3[0]->Move(200, 7100);
    // pl[1] 60 right of the ship at depth 4000 lies on the straight-down path. The hit is worth
    // +5, taking the score from −6 to −1.
    w->pl[1]->Move(w->pl[0]->Left() + 60, 4000);
    w->Command1_Click();
    score("-6");
    EXPECT_GT(flyOut(w), 0);
    score("-1");
    EXPECT_EQ(soundsNamed(QStringLiteral("HITFLOOR.WAV")), 1);
    EXPECT_FALSE(w->expl->isHidden());
    EXPECT_DOUBLE_EQ(w->pl[1]->Left(), 10240);
    EXPECT_GE(w->pl[1]->Top(), 4650);
    EXPECT_LE(w->pl[1]->Top(), 7320);
    EXPECT_GE(w->drift, 5);
    EXPECT_LE(w->drift, 24);
    // The hit resets tick_count to 0, and the blast is timed from there.
    EXPECT_EQ(w->tick_count, 0);
    // The blast goes at the next eleventh tick.
    for (int i = 0; i < 10; ++i) w->Timer1_Timer();
    EXPECT_FALSE(w->expl->isHidden());
    w->Timer1_Timer();
    EXPECT_TRUE(w->expl->isHidden());
    w->drift = 0;
    w->tick_count = INT16_MIN;

    // A mine on the ship costs two.
    w->mine->Move(w->sm1->Left() + 100, 2090);
    w->mine->show();
    w->mine_phase = 0;
    w->Timer1_Timer();
    score("-3");
    EXPECT_TRUE(w->mine->isHidden());
    EXPECT_FALSE(w->expl1->isHidden());
    EXPECT_EQ(soundsNamed(QStringLiteral("HITFLOOR.WAV")), 2);
    w->tick_count = INT16_MIN;

    // A torpedo on a mine costs nothing but the launch.
    w->Command1_Click();
    score("-4");
    // With the mine under the torpedo's x at 3500, the torpedo ends on the mine and the score
    // keeps only the launch cost.
    w->mine->Move(w->launch_x - 50, 3500);
    w->mine->show();
    w->mine_phase = 0;
    EXPECT_GT(flyOut(w), 0);
    score("-4");
    EXPECT_TRUE(w->mine->isHidden());
    EXPECT_FALSE(w->pl[2]->Visible());
    EXPECT_EQ(soundsNamed(QStringLiteral("HITFLOOR.WAV")), 3);

    // Shown again at the next choice of the game.
    w->cj_Click(0);
    w->cj_Click(1);
    EXPECT_EQ(w->la[6]->text(), QStringLiteral("-4"));
}

TEST_F(GamesTest, AStoredScoreThatIsNoNumberIsShownAndLeftAlone) {
    vb::SaveSetting(kApp, QStringLiteral("tir"), QStringLiteral("sm"), QStringLiteral("beaucoup"));
    jeux* w = open(1);
    EXPECT_EQ(w->la[6]->text(), QStringLiteral("beaucoup"));
    // A score that is no number is neither changed nor saved, yet the launch happens: flight
    // becomes 0.
    w->Command1_Click();
    EXPECT_EQ(w->la[6]->text(), QStringLiteral("beaucoup"));
    EXPECT_EQ(setting(QStringLiteral("sm")), QStringLiteral("beaucoup"));
    EXPECT_EQ(w->flight, 0);  // the torpedo goes all the same
}

TEST_F(GamesTest, TorpedoPastTheRightEdgeComesBackAtTheLeft) {
    jeux* w = open(1);
    calmSea(w);
    w->hs[1]->setValue(0);
    w->vp->setValue(5);
    w->Command1_Click();
    const double edge = width(w);
    // The torpedo moves 7 per sub-step, so starting 10 before the edge, flight 14 is past it. The
    // position wraps to launch_x = −14, and the left edge ends at edge − 10 + 14 = edge + 4.
    w->launch_x = edge - 10;
    w->Timer1_Timer();
    // The second sub-step crossed the edge; the three others waited for the next tick.
    EXPECT_FLOAT_EQ(w->flight, 14);
    EXPECT_DOUBLE_EQ(w->pl[2]->Left(), edge + 4);
    EXPECT_DOUBLE_EQ(w->launch_x, -14);
    w->Timer1_Timer();
    // The next tick runs all five sub-steps: 14 + 35 = 49, and the left is −14 + 49 = 35.
    EXPECT_FLOAT_EQ(w->flight, 49);
    EXPECT_DOUBLE_EQ(w->pl[2]->Left(), 35);
    EXPECT_TRUE(w->pl[2]->Visible());
}

TEST_F(GamesTest, MineHitsTheShipWithinFiftyTwipsAndOnTheTickItSurfaces) {
    jeux* w = open(1);
    calmSea(w);
    const struct { double dx, top; bool hit; } cases[] = {
        {100, 2090, true},    // top rises to 2085: 50 below the ship's bottom
        {100, 2091, false},
        {100, 1984, true},    // surfaces (1979) and hits in the same tick
        {-300, 1984, false},  // surfaces beside the ship
    };
    int hits = 0;
    for (const auto& c : cases) {
        // The score is the stored count: each case starts from 0 there too.
        vb::SaveSetting(kApp, QStringLiteral("tir"), QStringLiteral("sm"), QStringLiteral("0"));
        w->la[6]->setText(QStringLiteral("0"));
        w->mine->Move(w->sm1->Left() + c.dx, c.top);
        w->mine->show();
        w->mine_phase = 0;
        w->Timer1_Timer();
        hits += c.hit ? 1 : 0;
        EXPECT_EQ(w->la[6]->text(), c.hit ? QStringLiteral("-2") : QStringLiteral("0")) << c.top;
        EXPECT_EQ(soundsNamed(QStringLiteral("HITFLOOR.WAV")), hits) << c.top;
        // A mine hides after a hit, or once its top after the 5-twip rise is at or above 1980:
        // 1984 rises to 1979 and surfaces.
        EXPECT_EQ(w->mine->isHidden(), c.hit || c.top < 2000) << c.top;
        w->mine->hide();
    }

    // Released under the ship's path: the ship 2000 to the left of a submarine 1000 deep.
    w->pl[0]->setLeft(2990);
    w->pl[1]->Move(5000, 2980);
    w->Timer1_Timer();
    ASSERT_FALSE(w->mine->isHidden());
    // The new mine starts at the submarine's top and has already risen 5 and swayed for phase 1 in
    // that same tick.
    EXPECT_DOUBLE_EQ(w->mine->Top(), w->sm2->Top() - 5);
    EXPECT_NEAR(w->mine->Left(), w->sm2->Left() - 7 * std::sin(2 * M_PI / 360), 1e-9);
    EXPECT_FLOAT_EQ(w->mine_phase, 1);
}

TEST_F(GamesTest, SatelliteCrashesOnlyWhereATickEnds) {
    jeux* w = open(2);
    w->pl[0]->Move(1950, 3950);  // home centre (2000, 4000): start (2000, 5000)
    w->Command2_Click();
    const gravity::Point start{2000, 5000};
    EXPECT_DOUBLE_EQ(w->launch_x, start.x);
    EXPECT_DOUBLE_EQ(w->launch_y, start.y);
    w->pl[1]->Move(start.x - 20, start.y - 100);  // P just above the path, to the right
    w->hs[0]->setValue(30);
    w->hs[1]->setValue(0);
    // P's box is a 105-twip square at pl[1]'s corner.
    const gravity::Box p{w->pl[1]->Left(), w->pl[1]->Top(), 105, 105};

    // Five sub-steps: in P on the way, out of it where the tick ends.
    w->vp->setValue(5);
    gravity::Satellite s = gravity::satellite_launch(start, 30, 0);
    bool inside = false;
    for (int i = 0; i < 5; ++i) {
        gravity::satellite_step(s, {2000, 4000}, {p.left + 50, p.top + 50});
        inside = inside || p.contains(s.x, s.y);
    }
    // The same five sub-steps, run here, pass through P but end outside it. So a crash must be
    // judged only at the point where the tick ends.
    ASSERT_TRUE(inside);
    ASSERT_FALSE(p.contains(s.x, s.y));
    w->Command1_Click();
    w->Timer1_Timer();
    // flight stays 0 and launch_x follows the end point, so no crash was counted.
    EXPECT_EQ(w->flight, 0);
    EXPECT_DOUBLE_EQ(w->launch_x, s.x);
    EXPECT_TRUE(w->expl->isHidden());

    // Launched again with three sub-steps: from the start, and the tick ends inside P.
    w->vp->setValue(3);
    s = gravity::satellite_launch(start, 30, 0);
    for (int i = 0; i < 3; ++i) gravity::satellite_step(s, {2000, 4000}, {p.left + 50, p.top + 50});
    ASSERT_TRUE(p.contains(s.x, s.y));
    w->Command1_Click();
    EXPECT_DOUBLE_EQ(w->launch_x, start.x);
    EXPECT_DOUBLE_EQ(w->launch_y, start.y);
    w->Timer1_Timer();
    // flight −1 and the shown blast mark the crash.
    EXPECT_EQ(w->flight, -1);
    EXPECT_FALSE(w->expl->isHidden());
    EXPECT_EQ(soundsNamed(QStringLiteral("HITFLOOR.WAV")), 0);  // P is silent

    // The blast stays until the hundred-tick mark, then the satellite is back at its start.
    for (int i = 0; i < 100; ++i) w->Timer1_Timer();
    EXPECT_FALSE(w->expl->isHidden());
    w->Timer1_Timer();
    EXPECT_TRUE(w->expl->isHidden());
    EXPECT_DOUBLE_EQ(w->launch_x, start.x);
    EXPECT_DOUBLE_EQ(w->sat1->Top() + std::floor(w->sat1->Height() / 2), start.y);
}

// Each game's goal text shows whole within the label's two lines, in French and in English.
TEST_F(GamesTest, GoalTextFitsItsTwoLines) {
    // The shipped translation file is copied into the test folder and loaded before des_trad
    // switches between the two languages.
    QFile::copy(shippedFile(QStringLiteral("trad_quor.dat")), path(QStringLiteral("trad_quor.dat")));
    Module1::charge_trad();
    for (int lang : {0, 1}) {
        Module1::des_trad = lang;
        for (int game = 0; game < 4; ++game) {
            jeux* w = open(game);
            ASSERT_TRUE(w);
            const QLabel* goal = w->Label1;
            // heightForWidth at the label's width must not exceed its height, or the wrapped text
            // would be cut off.
            EXPECT_LE(goal->heightForWidth(goal->width()), goal->height()) << lang << " " << goal->text().toStdString();
        }
    }
}

// A satellite that flies above the playfield passes under the control frame and the game
// buttons, in flight and in its blast.
TEST_F(GamesTest, SatelliteFliesUnderTheControlPanel) {
    Forms::show(QStringLiteral("jeux"));
    jeux* w = open(2);
    // childAt only finds shown widgets, so the window and j1 must be visible.
    ASSERT_TRUE(w->isVisible() && w->j1->isVisible());
    // Returns the topmost child at the sprite's centre; over the panel this must be a panel
    // widget, not the satellite.
    const auto topmost = [w](QWidget* sprite) {
        return w->childAt(sprite->geometry().center());
    };
    const auto inPanel = [w](QWidget* widget) {
        if (!widget) return false;
        for (QPushButton* b : w->cj)
            if (widget == b) return true;
        return widget == w->ifj || widget == w->j1 || w->j1->isAncestorOf(widget);
    };
    const std::pair<double, double> places[] = {{6000, 900}, {1000, 200}};  // the frame, a game button
    for (const auto& [x, y] : places) {
        w->sat1->Move(x, y);
        EXPECT_TRUE(inPanel(topmost(w->sat1))) << x << "," << y;
    }
    // Further down it flies over the playfield, seen.
    w->sat1->Move(6000, 4000);
    EXPECT_EQ(topmost(w->sat1), w->sat1);
}

// Speed 10 with one sub-step must fall within 150 to 250 ticks, as the engine's Orbit(10) does,
// and stop inside pl[0]'s box.
TEST_F(GamesTest, SatelliteTooSlowFallsOnItsHomeBody) {
    jeux* w = open(2);
    w->pl[0]->Move(1950, 3950);
    w->Command2_Click();
    w->hs[0]->setValue(10);
    w->hs[1]->setValue(0);
    w->vp->setValue(1);
    w->Command1_Click();
    const int ticks = flyOut(w, 400);
    EXPECT_GT(ticks, 150);
    EXPECT_LT(ticks, 250);
    EXPECT_EQ(soundsNamed(QStringLiteral("HITFLOOR.WAV")), 1);
    EXPECT_FALSE(w->expl->isHidden());
    EXPECT_TRUE((gravity::Box{1950, 3950, 105, 105}.contains(w->launch_x, w->launch_y)));
}

TEST_F(GamesTest, MouseDoesNothingWhileTheSatelliteFliesAndClsBringsItHome) {
    jeux* w = open(2);
    w->Command1_Click();
    for (int i = 0; i < 20; ++i) w->Timer1_Timer();
    ASSERT_EQ(w->flight, 0);
    const double x = w->launch_x, y = w->launch_y;
    const int speed = w->hs[0]->Value(), angle = w->hs[1]->Value();
    // A press during flight shows no aiming line, and the drag after it changes neither the
    // position nor the bars.
    QTest::mousePress(w->surface, Qt::LeftButton, {}, px(8000, 2500));
    EXPECT_FALSE(w->lb->Visible());
    QTest::mouseMove(w->surface, px(9000, 3000));
    QTest::mouseRelease(w->surface, Qt::LeftButton, {}, px(9000, 3000));
    EXPECT_DOUBLE_EQ(w->launch_x, x);
    EXPECT_DOUBLE_EQ(w->launch_y, y);
    EXPECT_EQ(w->hs[0]->Value(), speed);
    EXPECT_EQ(w->hs[1]->Value(), angle);

    // Command2 ends the flight, sets flight to −1 and brings the satellite back to its start.
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(w->flight, -1);
    EXPECT_DOUBLE_EQ(w->launch_x, w->pl[0]->Left() + 50);
    EXPECT_DOUBLE_EQ(w->launch_y, w->pl[0]->Top() + 1050);
    // At rest the mouse aims from the satellite, in white, and launches.
    QTest::mousePress(w->surface, Qt::LeftButton, {}, px(8000, 2500));
    EXPECT_TRUE(w->lb->Visible());
    EXPECT_EQ(w->lb->BorderColor(), 0xFFFFFFu);
    QTest::mouseRelease(w->surface, Qt::LeftButton, {}, px(8000, 2500));
    EXPECT_EQ(w->flight, 0);
}

TEST_F(GamesTest, PendulumPicksSwingsLeavesATraceAndClsErasesIt) {
    jeux* w = open(3);
    // A copy of the empty surface, compared against later to detect a trace.
    const QImage background = w->surface->image().copy();

    // A press picks the position whose lower bob lies nearest.
    const auto target = gravity::pendulum_bars(-30, 20).lower;
    const QPoint at = px(target.x, target.y);
    // The window picks from the pressed pixel turned back into twips plus the window width, so the
    // expected pick is computed the same way, pixel rounding included.
    const auto expected = gravity::pendulum_pick({vb::toTwips(at.x()), vb::toTwips(at.y())}, width(w));
    ASSERT_TRUE(expected);
    EXPECT_EQ(expected->speed, 20);
    EXPECT_EQ(expected->angle, -30);
    QTest::mousePress(w->surface, Qt::LeftButton, {}, at);
    EXPECT_EQ(w->hs[0]->Value(), 20);
    EXPECT_EQ(w->hs[1]->Value(), -30);
    EXPECT_DOUBLE_EQ(w->db->X2(), target.x);
    EXPECT_DOUBLE_EQ(w->db->Y2(), target.y);
    EXPECT_FALSE(w->lb->Visible());
    QTest::mouseRelease(w->surface, Qt::LeftButton, {}, at);
    EXPECT_EQ(w->flight, -1);  // no launch in this game

    w->vp->setValue(2);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    for (int i = 0; i < 60; ++i) w->Timer1_Timer();
    EXPECT_EQ(w->pend_ready, 1);
    // Two sub-steps give dt = 0.008, 0.004 each.
    EXPECT_DOUBLE_EQ(w->pend.dt(), 0.008);
    EXPECT_NE(w->db->X2(), target.x);
    EXPECT_NE(w->surface->image(), background);
    // The trace reaches the lower bob.
    int black = 0;
    // Samples a 5 × 5 grid, 15 twips apart, around the lower bob for black pixels.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            black += w->surface->Point(w->db->X2() + 15 * dx, w->db->Y2() + 15 * dy) == 0 ? 1 : 0;
    EXPECT_GT(black, 0);

    // A press while it swings does nothing.
    QTest::mousePress(w->surface, Qt::LeftButton, {}, px(5430, 6800));
    EXPECT_EQ(w->hs[0]->Value(), 20);
    EXPECT_EQ(w->hs[1]->Value(), -30);

    // Command2 erases the trace and puts the arms back on the bars; the tick after it leaves them
    // there.
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(w->flight, -1);
    EXPECT_EQ(w->surface->image(), background);
    EXPECT_DOUBLE_EQ(w->db->X2(), target.x);
    EXPECT_DOUBLE_EQ(w->db->Y2(), target.y);
    w->Timer1_Timer();
    EXPECT_DOUBLE_EQ(w->db->X2(), target.x);

    // "Feu !" starts again from the bars; another game erases the trace and the arms.
    w->Command1_Click();
    for (int i = 0; i < 30; ++i) w->Timer1_Timer();
    EXPECT_NE(w->surface->image(), background);
    w->cj_Click(2);
    EXPECT_FALSE(w->da->Visible());
    // Coming back to game 3 after game 2 must show the untouched surface again.
    w->cj_Click(3);
    EXPECT_EQ(w->surface->image(), background);
}

TEST_F(GamesTest, ScreenViewsShowEachGame) {
    jeux* w = open(0);
    // Three views, and showing each selects games 1 to 3 in turn.
    const QStringList views = w->screen_views();
    ASSERT_EQ(views.size(), 3);
    for (int i = 0; i < 3; ++i) {
        w->show_view(views[i]);
        EXPECT_EQ(w->cur_game, i + 1);
    }
}
