// The "Le Retz" table: frames, the two scorers, sliding and shooting, the game box and rules.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "games/billiards/billard1.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "platform/sprites.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

namespace {

const QString kApp = QStringLiteral("quor");

class Billard1Test : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("billard1"), [] { return new billard1; });
        Forms::registerForm(QStringLiteral("other"), [] { return new Form(QStringLiteral("other")); });
    }

    billard1* open() {
        auto* w = Forms::get<billard1>(QStringLiteral("billard1"));
        if (!w) return nullptr;
        w->Timer1->setEnabled(false);
        Forms::activated(w);
        return w;
    }

    static QString setting(const QString& section, const QString& key) {
        return vb::GetSetting(kApp, section, key, QStringLiteral("<none>"));
    }

    // Shows ball k with its centre at (x, y).
    static void put(billard1* w, int k, int x, int y) {
        auto& b = w->engine.billes[static_cast<size_t>(k)];
        b.x = static_cast<int16_t>(x);
        b.y = static_cast<int16_t>(y);
        b.vit = 0;
        b.dir = 0;
        w->ib[k]->Move(x - 195, y - 195);
        w->ib[k]->show();
    }

    static bool playOut(billard1* w, int limit = 20000) {
        for (int i = 0; i < limit && w->engine.timer() != 0; ++i) w->Timer1_Timer();
        return w->engine.timer() == 0;
    }

    static void click(billard1* w, Qt::MouseButton button, QPoint p = {300, 200}) {
        QTest::mousePress(w->surface, button, {}, p);
        QTest::mouseRelease(w->surface, button, {}, p);
    }

    static QColor sctColor(billard1* w) { return w->sct->palette().color(QPalette::WindowText); }
};

TEST_F(Billard1Test, ActivationStartsAFrameWithZeroTotals) {
    vb::SaveSetting(kApp, QStringLiteral("init"), QStringLiteral("billard2"), QStringLiteral("7"));
    billard1* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Billard \"Le Retz\""));
    EXPECT_DOUBLE_EQ(w->engine.rebord, 968);
    EXPECT_EQ(w->engine.intervalle, 10);
    EXPECT_EQ(w->bille_jouee, 1);
    EXPECT_EQ(w->lhsc[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(setting(QStringLiteral("init"), QStringLiteral("billard2")), QStringLiteral("0"));
    // The green ball right of a quarter of the table, inside the bands; ball 1 waiting at the
    // left edge.
    const auto& green = w->engine.billes[0];
    EXPECT_GE(green.x, 10985 / 2 - 390 + 195);
    EXPECT_GT(green.y, 968);
    EXPECT_LT(green.y, 6780 - 968);
    EXPECT_EQ(w->engine.billes[1].x, 195);
    EXPECT_EQ(w->engine.billes[1].y, 3390);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(w->ib[k]->isHidden(), k != 0 && k != 1 && k != 7) << k;
    EXPECT_EQ(w->engine.billes[4].x, -195);
    EXPECT_TRUE(w->hlp1->isHidden());
    EXPECT_TRUE(w->tr_->isHidden());
    EXPECT_FALSE(w->sh[0]->Visible());

    // Totals back to 0 at every activation.
    w->lhsc[0]->setText(QStringLiteral("5"));
    w->lhsc[1]->setText(QStringLiteral("3"));
    Forms::activated(Forms::get(QStringLiteral("other")));
    Forms::activated(w);
    EXPECT_EQ(w->lhsc[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lhsc[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(setting(QStringLiteral("init"), QStringLiteral("billard3")), QStringLiteral("0"));
}

TEST_F(Billard1Test, StoredGameTwoShowsTheQuartersAndStartsAFrame) {
    vb::SaveSetting(kApp, QStringLiteral("billard1"), QStringLiteral("g"), QStringLiteral("1"));
    billard1* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->g->isChecked());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(w->sh[i]->Visible());
        EXPECT_TRUE(w->lsh[i]->Visible());
        EXPECT_EQ(w->sh[i]->BackStyle(), 0);
    }
    EXPECT_DOUBLE_EQ(w->sh[3]->Left(), 10985 / 2.0);
    EXPECT_DOUBLE_EQ(w->sh[3]->Top(), 3390);
    EXPECT_DOUBLE_EQ(w->lsh[1]->Left(), 10985 / 2.0 + 10985 / 4.0);
    EXPECT_EQ(w->lsh[1]->Caption(), QStringLiteral("R"));
    // In game 2 the green ball lies in the upper half.
    EXPECT_LE(w->engine.billes[0].y, 3390 - 195);
    EXPECT_EQ(w->bille_jouee, 1);
    EXPECT_EQ(setting(QStringLiteral("billard1"), QStringLiteral("g")), QStringLiteral("1"));

    QTest::mouseClick(w->g, Qt::LeftButton);
    EXPECT_FALSE(w->sh[0]->Visible());
    EXPECT_EQ(setting(QStringLiteral("billard1"), QStringLiteral("g")), QStringLiteral("0"));
}

TEST_F(Billard1Test, FirstBallOfAFrame) {
    const struct {
        bool game2;
        int green[2], ball[2];
        const char* score;
        unsigned long color;
    } cases[] = {
        {false, {8000, 3000}, {2000, 5000}, "1", 0xC00000},
        {true, {8000, 1500}, {2000, 5000}, "1", 0xC0},  // outside the green ball's (red) quarter
        {true, {8000, 1500}, {9000, 2000}, "2", 0xC0},  // with it in a red quarter
        {true, {2000, 1500}, {1000, 2000}, "0", 0xC00000},  // with it in a blue quarter
    };
    billard1* w = open();
    ASSERT_TRUE(w);
    for (const auto& c : cases) {
        w->g->setChecked(c.game2);
        QTest::mouseClick(w->Command4, Qt::LeftButton);  // "Go"
        put(w, 0, c.green[0], c.green[1]);
        put(w, 1, c.ball[0], c.ball[1]);
        w->endOfShot();
        EXPECT_EQ(w->sct->text(), QString::fromLatin1(c.score)) << c.score;
        EXPECT_EQ(sctColor(w), vb::bgr(c.color)) << c.score;
        EXPECT_EQ(w->bille_jouee, 2);
        EXPECT_FALSE(w->ib[2]->isHidden());
        EXPECT_EQ(w->engine.billes[2].x, 195);
        EXPECT_EQ(w->engine.billes[2].y, 3390);
        EXPECT_TRUE(w->ib[7]->isHidden());
        EXPECT_FALSE(w->ib[8]->isHidden());
    }
}

TEST_F(Billard1Test, GameOneRanksByDistance) {
    const struct {
        int x[7];  // centres along y 3000; x[0] the green ball
        const char* score;
        int leader;
    } cases[] = {
        {{5000, 5700, 5400, 6000, 5500, 6100, 5600}, "3", 1},  // red, red, red, blue, ...
        {{5000, 5400, 4600, 5500, 5700, 6000, 6100}, "1", 0},  // equal distances: ball 1 first
        {{5000, 5100, 5200, 5300, 5400, 5500, 5600}, "1", 0},  // alternating
        {{5000, 5100, 6000, 5200, 6100, 5300, 6200}, "3", 0},
    };
    billard1* w = open();
    ASSERT_TRUE(w);
    for (const auto& c : cases) {
        for (int k = 0; k <= 6; ++k) put(w, k, c.x[k], 3000);
        int p = -1;
        w->calc_score(p);
        EXPECT_EQ(w->sct->text(), QString::fromLatin1(c.score)) << c.x[1];
        EXPECT_EQ(p, c.leader) << c.x[1];
        EXPECT_EQ(sctColor(w), vb::bgr(c.leader == 1 ? 0xC0 : 0xC00000)) << c.x[1];
    }
}

TEST_F(Billard1Test, GameTwoCountsTheGreenBallsQuarter) {
    billard1* w = open();
    ASSERT_TRUE(w);
    w->g->setChecked(true);
    // Green ball top right (red): two blue balls and one red ball with it.
    put(w, 0, 8000, 1500);
    put(w, 1, 7000, 1000);
    put(w, 3, 9000, 2500);
    put(w, 2, 8500, 3000);
    put(w, 4, 2000, 2000);
    int p = -1;
    w->calc_score1(p);
    EXPECT_EQ(w->sct->text(), QStringLiteral("2"));
    EXPECT_EQ(p, 1);

    // Three red balls and no blue one: -2, and at the end of the frame blue receives 2.
    w->lhsc[0]->setText(QStringLiteral("0"));
    w->lhsc[1]->setText(QStringLiteral("0"));
    put(w, 1, 1000, 5000);
    put(w, 3, 2000, 5000);
    put(w, 5, 3000, 5000);
    put(w, 4, 7000, 1000);
    put(w, 6, 10000, 3000);
    w->bille_jouee = 6;
    w->endOfShot();
    EXPECT_EQ(w->lhsc[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(w->lhsc[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(setting(QStringLiteral("init"), QStringLiteral("billard2")), QStringLiteral("2"));
    EXPECT_TRUE(w->sct->text().isEmpty());
    EXPECT_EQ(w->bille_jouee, 7);
    EXPECT_FALSE(w->ib[7]->isHidden());
    EXPECT_TRUE(w->ib[8]->isHidden());

    // The middle lines belong to the left and the top quarters.
    const struct { int x, y, owner; } lines[] = {{5492, 3390, 0}, {5493, 3390, 1}, {5492, 3391, 1}, {5493, 3391, 0}};
    for (int k = 1; k <= 6; ++k) w->ib[k]->hide();
    for (const auto& l : lines) {
        put(w, 0, l.x, l.y);
        w->calc_score1(p);
        EXPECT_EQ(p, l.owner) << l.x << ", " << l.y;
    }
}

TEST_F(Billard1Test, RightButtonSlidesTheWaitingBallOutsideTheBands) {
    billard1* w = open();
    ASSERT_TRUE(w);
    const struct { int y, expected; } cases[] = {{4000, 4000}, {969, 969}, {968, 969}, {500, 969}, {5812, 969},
                                                 {5811, 5811}};
    for (const auto& c : cases) {
        w->Form_MouseMove(2, 0, 3000, c.y);
        EXPECT_EQ(w->engine.billes[1].y, c.expected) << c.y;
        EXPECT_EQ(w->engine.billes[1].x, 195);
        EXPECT_DOUBLE_EQ(w->ib[1]->Top(), c.expected - 195.0);
    }
    // A right click never shoots; while balls move, the slide does nothing.
    click(w, Qt::RightButton);
    EXPECT_EQ(w->engine.timer(), 0);
    click(w, Qt::LeftButton);
    ASSERT_NE(w->engine.timer(), 0);
    w->Timer1_Timer();
    const int y = w->engine.billes[1].y;
    w->Form_MouseMove(2, 0, 3000, 3000);
    EXPECT_EQ(w->engine.billes[1].y, y);
}

TEST_F(Billard1Test, LeftClickRepeatsThePreviousAimAndAFrameEndsAfterSixBalls) {
    billard1* w = open();
    ASSERT_TRUE(w);
    // The first shot of the window: the aim line's design vector, to the right at 840.
    click(w, Qt::LeftButton);
    EXPECT_FLOAT_EQ(w->engine.billes[1].vit, 840);
    EXPECT_EQ(w->engine.billes[1].dir, 0.0f);
    ASSERT_TRUE(playOut(w));
    EXPECT_EQ(w->bille_jouee, 2);
    EXPECT_EQ(w->sct->text(), QStringLiteral("1"));
    for (int shot = 2; shot <= 6; ++shot) {
        click(w, Qt::LeftButton);
        EXPECT_FLOAT_EQ(w->engine.billes[static_cast<size_t>(shot)].vit, 840) << shot;
        ASSERT_TRUE(playOut(w));
    }
    EXPECT_EQ(w->bille_jouee, 7);
    EXPECT_GT(vb::Val(w->lhsc[0]->text()) + vb::Val(w->lhsc[1]->text()), 0);
    EXPECT_TRUE(w->sct->text().isEmpty());
    // The frame is over: no button shoots until "Go".
    click(w, Qt::LeftButton);
    EXPECT_EQ(w->engine.timer(), 0);
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_EQ(w->bille_jouee, 1);
    click(w, Qt::LeftButton);
    EXPECT_NE(w->engine.timer(), 0);
}

TEST_F(Billard1Test, GoDuringAShotStartsAFrameThatTheInterruptedTickFinishesOver) {
    billard1* w = open();
    ASSERT_TRUE(w);
    click(w, Qt::LeftButton);
    w->Timer1_Timer();
    ASSERT_NE(w->engine.timer(), 0);
    vb::setDoEventsEnabled(true);
    QTimer::singleShot(0, w, [w] { QTest::mouseClick(w->Command4, Qt::LeftButton); });
    w->Timer1_Timer();
    vb::setDoEventsEnabled(false);
    // The click ran at the first yield, after the green ball's step: the rest of the tick finds
    // the new frame at rest and ends the shot once over it, so ball 2 is the one waiting.
    EXPECT_EQ(w->engine.timer(), 0);
    EXPECT_EQ(w->engine.occupe, 0);
    EXPECT_EQ(w->engine.billes[1].x, 195);
    EXPECT_EQ(w->engine.billes[1].vit, 0.0f);
    EXPECT_EQ(w->bille_jouee, 2);
    EXPECT_FALSE(w->ib[2]->isHidden());
    EXPECT_FALSE(w->ib[8]->isHidden());
}

TEST_F(Billard1Test, RulesBoxHoldsItsTwentyTwoLines) {
    const QStringList lines = billard1::rules().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 23);  // each line ends with CR LF
    EXPECT_TRUE(lines[22].isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("Les grands côtés de ce billard sont arrondis."));
    EXPECT_EQ(lines[4], QStringLiteral("Vous devez rapprocher vos billes au maximum de la bille "));
    EXPECT_EQ(lines[12], QStringLiteral("couleur, et y mettre un maximum de billes de l'adversaire et "));
    EXPECT_EQ(lines[17], QStringLiteral("and put in a maximum of adverse balls, and a minimum of "));
    EXPECT_EQ(lines[21], QStringLiteral("Click to close."));
    int blanks = 0;
    for (const QString& l : lines) blanks += l.endsWith(QLatin1Char(' ')) ? 1 : 0;
    EXPECT_EQ(blanks, 5);  // lines 5, 12, 13, 17 and 18
    billard1* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->hlp1->toPlainText(), QString(billard1::rules()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QTest::mouseClick(w->Command6, Qt::LeftButton);
    EXPECT_FALSE(w->hlp1->isHidden());
    // The whole text shows, none of its lines wrapped: nothing to scroll to.
    w->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->hlp1->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(w->hlp1->document()->lineCount(), w->hlp1->document()->blockCount());
    QTest::mouseClick(w->hlp1->viewport(), Qt::LeftButton);
    EXPECT_TRUE(w->hlp1->isHidden());
}

}  // namespace
