// The carom table: activation, aiming with the mouse, carom scoring, turns and settings.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "core/translation.h"
#include "games/billiards/billard.h"
#include "games/billiards/billard1.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "platform/sprites.h"
#include "support/fixture.h"

namespace {

const QString kApp = QStringLiteral("quor");

// Each test gets a fresh fixture. SetUp registers factories for both tables, so Forms::get can
// build this window and Command6 can open "billard1". It also writes the two sound files that
// soundsNamed later counts.
class BillardTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("billard"), [] { return new billard; });
        Forms::registerForm(QStringLiteral("billard1"), [] { return new billard1; });
        soundOnMainWindow();
        // Each file holds only the four bytes "RIFF".
        for (const char* wav : {"TAC.WAV", "move.WAV"}) writeFile(QString::fromLatin1(wav), "RIFF");
    }

    // The window, activated, with its timer left to the test.
    billard* open() {
        auto* w = Forms::get<billard>(QStringLiteral("billard"));
        if (!w) return nullptr;
        // With the timer off, balls move only when a test calls Timer1_Timer. A shot then takes an
        // exact, repeatable number of ticks.
        w->Timer1->setEnabled(false);
        // Shown, so that pointer moves reach it.
        w->show();
        // Activation lays out the table, deals the balls and reads the stored scores and turn.
        // Tests place balls only after this, or the deal would overwrite them.
        Forms::activated(w);
        return w;
    }

    static QString setting(const QString& section, const QString& key) {
        return vb::GetSetting(kApp, section, key, QStringLiteral("<none>"));
    }

    // Unlike the "Le Retz" helper, this sets only the engine's ball, not its sprite. Speed and
    // direction are zeroed, so the ball starts at rest.
    static void put(billard* w, int k, int x, int y) {
        auto& b = w->engine.billes[static_cast<size_t>(k)];
        b.x = static_cast<int16_t>(x);
        b.y = static_cast<int16_t>(y);
        b.vit = 0;
        b.dir = 0;
    }

    // Ticks until the shot is over; false when it never ends.
    static bool playOut(billard* w, int limit = 20000) {
        // Checking before each tick returns true without ticking when no shot is running.
        for (int i = 0; i < limit; ++i) {
            if (w->engine.timer() == 0) return true;
            w->Timer1_Timer();
        }
        // This covers a shot that ends on the last of the allowed ticks.
        return w->engine.timer() == 0;
    }

    // Moves the pointer over the cloth (twips, multiples of 15) and releases a button there.
    static void shoot(billard* w, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        // The cloth maps 15 twips to a pixel, so (4500, 3000) becomes pixel (300, 200). Values
        // that are not multiples of 15 are truncated.
        const QPoint p(x / 15, y / 15);
        // Qt drops a move to where the pointer already is, which an earlier test may have left there.
        QTest::mouseMove(w->surface, p + QPoint(1, 1));
        QTest::mouseMove(w->surface, p);
        QTest::mousePress(w->surface, button, {}, p);
        QTest::mouseRelease(w->surface, button, {}, p);
    }

    int soundsNamed(const QString& name) const {
        int n = 0;
        // Matching on "/" plus the name counts a sound only by its file name, whatever directory
        // it was played from.
        for (const QString& s : sounds) n += s.endsWith(QLatin1Char('/') + name) ? 1 : 0;
        return n;
    }
};

TEST_F(BillardTest, ActivationLaysOutDealsAndReadsTheSettings) {
    // The stored scores are "12" and "abc", and the stored turn is "5". The checks below show how
    // each one is read back.
    vb::SaveSetting(kApp, QStringLiteral("init"), QStringLiteral("billard0"), QStringLiteral("12"));
    vb::SaveSetting(kApp, QStringLiteral("init"), QStringLiteral("billard1"), QStringLiteral("abc"));
    vb::SaveSetting(kApp, QStringLiteral("billard"), QStringLiteral("inb"), QStringLiteral("5"));
    billard* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Billard"));
    // These are design sizes in twips. The diameter of 390 gives the 195 radius used in the bounds
    // below.
    EXPECT_DOUBLE_EQ(w->engine.x_max, 10985);
    EXPECT_DOUBLE_EQ(w->engine.y_max, 6780);
    EXPECT_DOUBLE_EQ(w->engine.diam, 390);
    EXPECT_EQ(w->engine.intervalle, 10);
    EXPECT_FALSE(w->engine.tooClose());
    for (int k = 0; k < 3; ++k) {
        const auto& b = w->engine.billes[static_cast<size_t>(k)];
        EXPECT_GE(b.x, 195);
        EXPECT_LE(b.x, 10985 - 195);
        EXPECT_GE(b.y, 195);
        EXPECT_LE(b.y, 6780 - 195);
        // A sprite's Left is its ball's centre less the 195 radius, within half a unit.
        EXPECT_NEAR(w->ib[k]->Left() + 195, b.x, 0.5);
    }
    EXPECT_EQ(w->lhsc[0]->text(), QStringLiteral("12"));
    EXPECT_EQ(w->lhsc[1]->text(), QStringLiteral("0"));  // a stored score that is no number
    // With inb at 1, sprite 4 shows and sprite 3 hides. With inb at 0 (checked next), it is the
    // other way round.
    EXPECT_EQ(w->inb, 1);                                 // "5" still names a player
    EXPECT_TRUE(w->ib[3]->isHidden());
    EXPECT_FALSE(w->ib[4]->isHidden());
    EXPECT_EQ(w->lhsc[0]->palette().color(QPalette::Base), vb::bgr(0xC000));
    EXPECT_EQ(w->lhsc[0]->palette().color(QPalette::Text), vb::bgr(0xC0FFFF));
    // The panel sits under the table at the design size.
    EXPECT_EQ(w->bp->geometry().top(), vb::tw(6780));
    EXPECT_EQ(w->Command6->geometry(), QRect(vb::tw(120), vb::tw(240), vb::tw(840), vb::tw(360)));

    vb::SaveSetting(kApp, QStringLiteral("billard"), QStringLiteral("inb"), QStringLiteral("-3"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);  // "CLS": the activation again
    // The re-read turn of "-3" gives 0.
    EXPECT_EQ(w->inb, 0);
    EXPECT_FALSE(w->ib[3]->isHidden());

    // The smallest window still holds three balls apart: the deal ends.
    w->resize(w->minimumSize());
    // The deal is random, so twenty redeals at the minimum size check that each one ends with the
    // balls apart and ball 2 inside the bottom edge.
    for (int i = 0; i < 20; ++i) {
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        EXPECT_FALSE(w->engine.tooClose());
        EXPECT_LE(w->engine.billes[2].y, w->engine.y_max - 195);
    }
}

TEST_F(BillardTest, AimLineFollowsThePointerAndShowsOnlyWithAButton) {
    billard* w = open();
    ASSERT_TRUE(w);
    put(w, 0, 3000, 3000);
    w->inb = 0;
    // Pixel (300, 100) is (4500, 1500) in twips. The line ends there but stays hidden, because no
    // button is held.
    QTest::mouseMove(w->surface, QPoint(300, 100));
    EXPECT_FALSE(w->lb->Visible());
    EXPECT_DOUBLE_EQ(w->lb->X1(), 3000);
    EXPECT_DOUBLE_EQ(w->lb->Y1(), 3000);
    EXPECT_DOUBLE_EQ(w->lb->X2(), 4500);
    EXPECT_DOUBLE_EQ(w->lb->Y2(), 1500);
    // In Form_MouseMove's first argument, 1 stands for the held button. The line then shows, and
    // its end follows the pointer to x 4200.
    w->Form_MouseMove(1, 0, 4200, 1800);
    EXPECT_TRUE(w->lb->Visible());
    EXPECT_DOUBLE_EQ(w->lb->X2(), 4200);
}

// Cue ball moving right at y 3000 into two balls 200 above and below its line: it strikes the
// lower-numbered one, glances off at right angles and strikes the other.
TEST_F(BillardTest, CaromScoresThreeAndKeepsTheTurnInEitherOrder) {
    const struct {
        int cue;
        int first[3];   // ball, x, y: met first
        int second[3];  // met second
        const char* what;
    } cases[] = {
        {0, {1, 4000, 2800}, {2, 4000, 3200}, "blue, red ball first"},
        {0, {2, 3900, 2800}, {1, 4100, 3200}, "blue, green ball first"},
        {1, {0, 4000, 2800}, {2, 4000, 3200}, "red, blue ball first"},
    };
    billard* w = open();
    ASSERT_TRUE(w);
    for (const auto& c : cases) {
        // CLS re-runs the activation. The three balls placed next replace that deal.
        QTest::mouseClick(w->Command1, Qt::LeftButton);  // "CLS": a fresh layout
        w->inb = static_cast<int16_t>(c.cue);
        w->lhsc[0]->setText(QStringLiteral("5"));
        w->lhsc[1]->setText(QStringLiteral("5"));
        put(w, c.cue, 3000, 3000);
        put(w, c.first[0], c.first[1], c.first[2]);
        put(w, c.second[0], c.second[1], c.second[2]);
        // The shot aims straight right along y 3000, towards the gap between the two target balls.
        shoot(w, 4500, 3000);
        // The point is taken as the shot is fired: 5 becomes 4.
        EXPECT_EQ(w->lhsc[c.cue]->text(), QStringLiteral("4")) << c.what;  // the shot's cost
        ASSERT_TRUE(playOut(w)) << c.what;
        EXPECT_EQ(w->caramb, 3) << c.what;
        // The carom's 3 points on top of 4 give 7, a net gain of 2 on the starting 5.
        EXPECT_EQ(w->lhsc[c.cue]->text(), QStringLiteral("7")) << c.what;  // net +2
        EXPECT_EQ(w->lhsc[1 - c.cue]->text(), QStringLiteral("5")) << c.what;
        EXPECT_EQ(w->inb, c.cue) << c.what;
        EXPECT_EQ(setting(QStringLiteral("billard"), QStringLiteral("inb")), QString::number(c.cue)) << c.what;
        // The total is stored under "billard" plus the shooter's index, so "billard0" holds blue
        // and "billard1" holds red.
        EXPECT_EQ(setting(QStringLiteral("init"), QStringLiteral("billard%1").arg(c.cue)), QStringLiteral("7"));
        // At least one "TAC" sound plays for each of the two contacts.
        EXPECT_GE(soundsNamed(QStringLiteral("TAC.WAV")), 2) << c.what;
        EXPECT_TRUE(w->sct->text().isEmpty());
    }
}

TEST_F(BillardTest, CushionsCountOnlyBeforeTheCarom) {
    billard* w = open();
    ASSERT_TRUE(w);
    w->inb = 0;
    w->lhsc[0]->setText(QStringLiteral("0"));
    // Into the top-left corner (two cushions in one step), back along the diagonal into the
    // fork of the two other balls; the balls then run on into further cushions.
    put(w, 0, 900, 900);
    put(w, 1, 1397, 1115);
    put(w, 2, 1115, 1397);
    shoot(w, 15, 15);  // (0, 0) would be the centre for the test's pointer
    int shown = 0;
    // sct is cleared once the shot ends, so the loop keeps the last score it showed while the
    // balls were moving.
    for (int i = 0; i < 20000 && w->engine.timer() != 0; ++i) {
        w->Timer1_Timer();
        if (!w->sct->text().isEmpty()) shown = w->sct->text().toInt();
    }
    ASSERT_EQ(w->engine.timer(), 0);
    EXPECT_EQ(shown, 9);  // the running score during the shot
    // Only the two corner cushions before the carom count. The later cushions add sounds but no
    // points.
    EXPECT_EQ(w->nb_bandes, 2);
    EXPECT_EQ(w->lhsc[0]->text(), QStringLiteral("8"));  // 9 less the shot
    EXPECT_GT(soundsNamed(QStringLiteral("move.WAV")), 2);  // cushions after the carom
    EXPECT_EQ(w->inb, 0);
}

TEST_F(BillardTest, MissesCostAPointAndPassTheTurn) {
    const struct { int x, y; Qt::MouseButton button; const char* what; } cases[] = {
        {6000, 1500, Qt::LeftButton, "a miss"},
        {3000, 3000, Qt::LeftButton, "a click on the cue ball's centre: speed 0"},
        {6000, 1500, Qt::RightButton, "the right button fires too"},
        {6000, 1500, Qt::MiddleButton, "the middle button fires too"},
    };
    billard* w = open();
    ASSERT_TRUE(w);
    for (const auto& c : cases) {
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        w->inb = 0;
        w->lhsc[0]->setText(QStringLiteral("0"));
        put(w, 0, 3000, 3000);
        put(w, 1, 9000, 6000);
        put(w, 2, 9000, 5000);
        shoot(w, c.x, c.y, c.button);
        // Even a click at speed 0 starts the timer, at the engine's interval of 10.
        EXPECT_EQ(w->engine.timer(), 10) << c.what;
        ASSERT_TRUE(playOut(w)) << c.what;
        // A shot that meets neither ball leaves only its cost: 0 - 1 = -1.
        EXPECT_EQ(w->lhsc[0]->text(), QStringLiteral("-1")) << c.what;
        EXPECT_EQ(w->inb, 1) << c.what;
        EXPECT_FALSE(w->ib[4]->isHidden()) << c.what;
        EXPECT_TRUE(w->ib[3]->isHidden()) << c.what;
        EXPECT_EQ(setting(QStringLiteral("billard"), QStringLiteral("inb")), QStringLiteral("1")) << c.what;
    }
}

TEST_F(BillardTest, MouseIsRefusedWhileBallsMove) {
    billard* w = open();
    ASSERT_TRUE(w);
    w->inb = 0;
    w->lhsc[0]->setText(QStringLiteral("0"));
    put(w, 0, 3000, 3000);
    shoot(w, 6000, 3000);
    w->Timer1_Timer();
    // After one tick the cue ball is moving. A second shot must leave its speed, the score and the
    // aim line untouched.
    const float vit = w->engine.billes[0].vit;
    shoot(w, 3000, 6000);
    EXPECT_EQ(w->engine.billes[0].vit, vit);
    // The only point taken is the first shot's.
    EXPECT_EQ(w->lhsc[0]->text(), QStringLiteral("-1"));
    EXPECT_FALSE(w->lb->Visible());
}

TEST_F(BillardTest, TurnChangeDuringAShotCreditsTheNewPlayer) {
    billard* w = open();
    ASSERT_TRUE(w);
    w->inb = 0;
    w->lhsc[0]->setText(QStringLiteral("0"));
    w->lhsc[1]->setText(QStringLiteral("0"));
    // The carom of blue's ball, but red is made the player to play before the contacts:
    // blue's meeting with the green ball then counts for nothing.
    put(w, 0, 3000, 3000);
    put(w, 1, 4000, 2800);
    put(w, 2, 4000, 3200);
    shoot(w, 4500, 3000);
    // The single tick runs before either contact is made. The turn switch then lands mid-shot.
    w->Timer1_Timer();
    QTest::mouseClick(w->Command4, Qt::LeftButton);  // "R/B"
    EXPECT_EQ(w->inb, 1);
    EXPECT_FALSE(w->ib[4]->isHidden());
    EXPECT_EQ(setting(QStringLiteral("billard"), QStringLiteral("inb")), QStringLiteral("1"));
    ASSERT_TRUE(playOut(w));
    // With red as the player, blue's contacts score no carom. Blue keeps just the point its shot
    // cost.
    EXPECT_EQ(w->caramb, 0);
    EXPECT_EQ(w->lhsc[0]->text(), QStringLiteral("-1"));
    EXPECT_EQ(w->lhsc[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(w->inb, 0);  // the turn passes from red
}

TEST_F(BillardTest, ScoreBoxesStoreTheirNumbers) {
    billard* w = open();
    ASSERT_TRUE(w);
    const struct { const char* text; const char* stored; } cases[] = {
        {"17", "17"}, {"-4", "-4"}, {"12 points", "12"}, {"abc", "0"}, {"", "0"}};
    for (const auto& c : cases) {
        // Each edit stores the box's leading number at once: "12 points" gives 12, while "abc" and
        // "" give 0. The box's text itself is left as typed.
        w->lhsc[1]->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(setting(QStringLiteral("init"), QStringLiteral("billard1")), QString::fromUtf8(c.stored)) << c.text;
        EXPECT_EQ(w->lhsc[1]->text(), QString::fromUtf8(c.text));
    }
    // A box that is no number counts as 0 when the shot's point is taken.
    w->inb = 1;
    w->lhsc[1]->setText(QStringLiteral("abc"));
    put(w, 1, 3000, 3000);
    // A shot on the cue ball's own centre still costs a point. "abc" counts as 0, so the box
    // becomes -1.
    shoot(w, 3000, 3000);
    EXPECT_EQ(w->lhsc[1]->text(), QStringLiteral("-1"));
    // CL clears both boxes and the stored red total.
    QTest::mouseClick(w->Command5, Qt::LeftButton);  // "CL"
    EXPECT_EQ(w->lhsc[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lhsc[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(setting(QStringLiteral("init"), QStringLiteral("billard1")), QStringLiteral("0"));
}

TEST_F(BillardTest, TraceLeavesPointsUntilTheNextAim) {
    billard* w = open();
    ASSERT_TRUE(w);
    w->inb = 0;
    put(w, 0, 3000, 3000);
    put(w, 1, 9000, 6000);
    put(w, 2, 9000, 5000);
    QTest::mouseClick(w->tr_, Qt::LeftButton);
    ASSERT_TRUE(w->tr_->isChecked());
    shoot(w, 6000, 3000);
    w->Timer1_Timer();
    const auto& b = w->engine.billes[0];
    // After one tick the trace leaves a point of colour 0x800000 under the ball's new centre.
    EXPECT_EQ(w->surface->Point(b.x, b.y), 0x800000L);
    ASSERT_TRUE(playOut(w));
    QTest::mousePress(w->surface, Qt::LeftButton, {}, QPoint(100, 100));
    // b is a reference, so this reads the pixel under the ball's resting position, not the point
    // checked after the first tick. Pressing to aim again repaints it with 0xC000.
    EXPECT_EQ(w->surface->Point(b.x, b.y), 0xC000L);
    QTest::mouseRelease(w->surface, Qt::LeftButton, {}, QPoint(100, 100));
}

TEST_F(BillardTest, ImpactPanelStaysHiddenAndResets) {
    billard* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->sli[0]->isHidden());
    EXPECT_TRUE(w->Command3->isHidden());
    w->rg->setValue(10);
    w->sli[0]->setValue(100);
    // At slider value 100, shi2 sits flush with the right edge of shi1.
    EXPECT_DOUBLE_EQ(w->shi2->Left(), w->shi1->Left() + w->shi1->Width() - w->shi2->Width());
    w->sli[2]->setValue(0);
    EXPECT_DOUBLE_EQ(w->l2->Y2(), 540 - 500);
    // Command3 resets all four controls, whatever values were set just before.
    w->Command3_Click();
    EXPECT_EQ(w->rg->value(), 50);
    EXPECT_EQ(w->sli[0]->value(), 0);
    EXPECT_EQ(w->sli[1]->value(), -50);
    EXPECT_EQ(w->sli[2]->value(), 100);
}

TEST_F(BillardTest, LeRetzOpensTheSecondTableAndOffCloses) {
    billard* w = open();
    ASSERT_TRUE(w);
    QTest::mouseClick(w->Command6, Qt::LeftButton);
    // The second table is found by its registered name and is shown by Command6.
    auto* second = qobject_cast<billard1*>(Forms::find(QStringLiteral("billard1")));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    // Command2 unloads this window, so Forms::find no longer returns it.
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_FALSE(Forms::find(QStringLiteral("billard")));
}

TEST_F(BillardTest, ClosingDuringATickStopsIt) {
    billard* w = open();
    ASSERT_TRUE(w);
    put(w, 0, 3000, 3000);
    put(w, 1, 6000, 3000);
    w->inb = 0;
    shoot(w, 6000, 1500);
    // Ball 1 is given its own speed so the check below can see whether this tick moves it.
    w->engine.billes[1].vit = 500;
    vb::setDoEventsEnabled(true);
    // The unload is queued. It runs at the first yield inside the tick, because DoEvents was
    // enabled just above.
    QTimer::singleShot(0, w, [] { Forms::unload(QStringLiteral("billard")); });
    QPointer<billard> alive(w);
    const int x1 = w->engine.billes[1].x;
    w->Timer1_Timer();
    ASSERT_TRUE(alive);  // kept until the tick returns
    // The tick stops once the window is unloaded: ball 1 keeps its x despite its speed of 500.
    EXPECT_EQ(w->engine.billes[1].x, x1);
    vb::setDoEventsEnabled(false);
    // Deletion is deferred, and only this flush destroys the window, which the QPointer then
    // shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

TEST_F(BillardTest, EnglishCaptionsComeFromTheShippedTable) {
    // The shipped translation table is copied beside the test's files, then loaded before the
    // window is built.
    QFile::copy(shippedFile(QStringLiteral("trad_quor.dat")), path(QStringLiteral("trad_quor.dat")));
    Module1::charge_trad();
    // With des_trad at 1, the captions come out in English, as the checks below show.
    Module1::des_trad = 1;
    billard* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Billiards"));
    EXPECT_EQ(w->np[8]->text(), QStringLiteral("Roughness"));
    EXPECT_EQ(w->Command6->text(), QStringLiteral("Le Retz"));
}

}  // namespace
