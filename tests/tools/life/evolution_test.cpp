// The game of life window: running, layout, mouse drawing and a size change during a generation.
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "core/program_state.h"
#include "core/translation.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/shapes.h"
#include "support/fixture.h"
#include "tools/life/evolution.h"

namespace {

constexpr unsigned long kLive = 0x0000FF;
constexpr unsigned long kDead = 0xE3FFFE;  // the colour of text boxes after the common activation

// The plain "other" form exists only so that tests can move the activation away and back again.
class EvolutionTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("evolution"), [] { return new evolution; });
        Forms::registerForm(QStringLiteral("other"), [] { return new Form(QStringLiteral("other")); });
    }

    // The window loaded and activated as the launcher leaves it.
    evolution* open() {
        auto* w = Forms::get<evolution>(QStringLiteral("evolution"));
        if (w) Forms::activated(w);
        return w;
    }

    // A mouse movement over cell (x, y) with the given buttons held.
    static void moveOver(evolution* w, int x, int y, Qt::MouseButtons buttons) {
        // The centre of cell (x, y) is `kGridLeft + s*x + s/2` across and `s*y + s/2` down,
        // converted by `vb::tw`. The event's own button is `NoButton` and `buttons` is what is
        // held, as in a real drag.
        const int s = life::cell_size(w->grille.size());
        const QPointF px(vb::tw(life::kGridLeft + s * x + s / 2.0), vb::tw(s * y + s / 2.0));
        QMouseEvent e(QEvent::MouseMove, px, w->surface->mapToGlobal(px), Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w->surface, &e);
    }

    static unsigned long colour(evolution* w, int x, int y) {
        // `life::label_index` turns a cell into its label. The drawing test below gives label `x*N
        // + y + 1`, so cell (0, 0) is `t[1]`.
        return w->t[life::label_index(x, y, w->grille.size())]->BackColor();
    }

    static bool stopped(evolution* w) {
        // These flags define the idle state. A run flips every one of them, as the checks after
        // `Command2_Click` show.
        return !w->Timer1->Enabled() && w->Command1->isEnabled() && w->Command4->isEnabled() &&
               w->Command2->isEnabled() && !w->Command3->isEnabled();
    }
};

TEST_F(EvolutionTest, OpensWithTheDesignState) {
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->grille.size(), 20);
    // `Module1` keeps its own copy of the bounds, one less than the grid size.
    EXPECT_EQ(Module1::evo_xmax, 19);
    EXPECT_EQ(Module1::evo_ymax, 19);
    EXPECT_EQ(w->va->text(), QStringLiteral("20"));
    // Slider and timer are tied by interval = 20 × value, so 25 gives 500 ms. The later pairs
    // 1→20, 100→2000 and 37→740 follow the same rule.
    EXPECT_EQ(w->Slider1->value(), 25);
    EXPECT_EQ(w->Timer1->Interval(), 500);
    EXPECT_EQ(w->Slider1->toolTip(), QStringLiteral("500 ms"));
    EXPECT_TRUE(stopped(w));
    EXPECT_FALSE(w->Picture1->isVisibleTo(w));
    EXPECT_EQ(w->Caption(), QStringLiteral("Jeu de la Vie"));
    EXPECT_TRUE(w->Label1->text().startsWith(QStringLiteral("Si une cellule est entourée")));
    EXPECT_EQ(w->t[0]->BackColor(), kDead);
    // Labels 1 to 900 cover the largest grid, 30 × 30. Only the first N × N, here 400, are shown,
    // and none is enabled.
    for (int k = 1; k <= 900; ++k) {
        ASSERT_EQ(w->t[k]->Visible(), k <= 400) << k;
        ASSERT_FALSE(w->t[k]->Enabled());
        if (k <= 400) {
            ASSERT_EQ(w->t[k]->BackColor(), kDead);
        }
    }
    w->Command6_Click();
    EXPECT_TRUE(w->Picture1->isVisibleTo(w));
    w->Command7_Click();
    EXPECT_FALSE(w->Picture1->isVisibleTo(w));
}

TEST_F(EvolutionTest, EnglishCaptionAndRules) {
    // The language is set before the window opens, so its captions load in English.
    Module1::des_trad = 1;
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Game of Life"));
    EXPECT_TRUE(w->Label1->text().startsWith(QStringLiteral("If a cell is surrounded by 2 or 3")));
}

TEST_F(EvolutionTest, RunStopsWhenNoCellIsLeft) {
    auto* w = open();
    ASSERT_TRUE(w);
    // A lone cell has no neighbours and dies in the first generation. An empty grid ends the run
    // on its own.
    moveOver(w, 3, 3, Qt::LeftButton);
    w->Command2_Click();
    EXPECT_TRUE(w->Timer1->Enabled());
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_FALSE(w->Command4->isEnabled());
    EXPECT_FALSE(w->Command2->isEnabled());
    EXPECT_TRUE(w->Command3->isEnabled());
    w->Timer1_Timer();  // the lone cell dies
    EXPECT_EQ(w->grille.live(), 0);
    EXPECT_EQ(colour(w, 3, 3), kDead);
    EXPECT_TRUE(stopped(w));

    // A blinker keeps a run going, and "| |" stops it.
    for (int x = 4; x <= 6; ++x) moveOver(w, x, 5, Qt::LeftButton);
    w->Command2_Click();
    w->Timer1_Timer();
    EXPECT_EQ(w->grille.live(), 3);
    EXPECT_EQ(colour(w, 5, 4), kLive);
    EXPECT_EQ(colour(w, 4, 5), kDead);
    EXPECT_TRUE(w->Timer1->Enabled());
    w->Command3_Click();
    EXPECT_TRUE(stopped(w));
}

TEST_F(EvolutionTest, TickWhileBusyDoesNothing) {
    auto* w = open();
    ASSERT_TRUE(w);
    for (int x = 4; x <= 6; ++x) moveOver(w, x, 5, Qt::LeftButton);
    w->Command2_Click();
    // While `occupe` is nonzero, a tick leaves the grid alone. Once it is zero, the same tick
    // advances and leaves `occupe` at 0 again.
    w->occupe = 1;
    w->Timer1_Timer();
    EXPECT_EQ(w->grille.at(4, 5), 1);
    EXPECT_EQ(w->grille.at(5, 4), 0);
    w->occupe = 0;
    w->Timer1_Timer();
    EXPECT_EQ(w->grille.at(4, 5), 0);
    EXPECT_EQ(w->grille.at(5, 4), 1);
    EXPECT_EQ(w->occupe, 0);
}

TEST_F(EvolutionTest, SizeSliderAndActivationLayout) {
    auto* w = open();
    ASSERT_TRUE(w);
    const struct {
        int n, side, width;
    } sizes[] = {{30, 257, 8630}, {20, 386, 8640}, {10, 773, 8650}};
    for (const auto& c : sizes) {
        // A drawn cell before each change checks that the new size wipes it.
        moveOver(w, 1, 1, Qt::LeftButton);
        ASSERT_TRUE(w->ha->setValue(c.n));
        EXPECT_EQ(w->va->text(), QString::number(c.n));
        EXPECT_EQ(Module1::evo_xmax, c.n - 1);
        EXPECT_EQ(w->outer_width(), c.width);
        EXPECT_EQ(w->grille.live(), 0) << "a new size clears the grid";
        EXPECT_EQ(colour(w, 1, 1), kDead);
        for (int k = 1; k <= 900; ++k) ASSERT_EQ(w->t[k]->Visible(), k <= c.n * c.n) << c.n << " label " << k;
        const LabelControl* last = w->t[c.n * c.n];
        EXPECT_EQ(last->Width(), c.side);
        // Label `N*N` is cell (N-1, N-1), so its corner sits `side*(N-1)` from the grid's origin.
        EXPECT_EQ(last->Left(), life::kGridLeft + c.side * (c.n - 1));
        EXPECT_EQ(last->Top(), c.side * (c.n - 1));
    }
    for (auto [value, ms] : {std::pair{1, 20}, std::pair{100, 2000}, std::pair{37, 740}}) {
        w->Slider1->setValue(value);
        EXPECT_EQ(w->Timer1->Interval(), ms);
        EXPECT_EQ(w->Slider1->toolTip(), QString::number(ms) + QStringLiteral(" ms"));
    }

    // A size change clears the grid and a run on it stops at its next generation.
    moveOver(w, 2, 2, Qt::LeftButton);
    ASSERT_EQ(w->grille.live(), 1);
    w->Command2_Click();
    // The size change empties the grid but leaves the timer on. The following tick sees no live
    // cell and stops the run.
    ASSERT_TRUE(w->ha->setValue(11));
    EXPECT_EQ(w->grille.live(), 0);
    EXPECT_EQ(colour(w, 2, 2), kDead);
    EXPECT_TRUE(w->Timer1->Enabled());
    w->Timer1_Timer();
    EXPECT_TRUE(stopped(w)) << "the next generation finds no cell and stops the run";
}

// Coming back from another window of the program keeps the cells drawn and a run on; a size
// change and "CLS" still clear them.
TEST_F(EvolutionTest, ComingBackKeepsTheDrawing) {
    auto* w = open();
    ASSERT_TRUE(w);
    auto* other = Forms::get(QStringLiteral("other"));
    // A vertical blinker, period two.
    const int blinker[3][2] = {{5, 4}, {5, 5}, {5, 6}};
    for (const auto& c : blinker) moveOver(w, c[0], c[1], Qt::LeftButton);
    ASSERT_EQ(w->grille.live(), 3);
    // Moving the activation away and back must neither clear nor recolour the cells.
    Forms::activated(other);
    Forms::activated(w);
    EXPECT_EQ(w->grille.live(), 3);
    for (const auto& c : blinker) EXPECT_EQ(colour(w, c[0], c[1]), kLive) << c[0] << "," << c[1];
    EXPECT_EQ(colour(w, 4, 5), kDead);

    // A run goes on across the comings and goings.
    w->Command2_Click();
    w->Timer1_Timer();
    Forms::activated(other);
    Forms::activated(w);
    // Two generations bring a period-two blinker back to its first shape.
    w->Timer1_Timer();
    EXPECT_TRUE(w->Timer1->Enabled());
    EXPECT_EQ(w->grille.live(), 3);
    for (const auto& c : blinker) EXPECT_EQ(colour(w, c[0], c[1]), kLive) << "two generations bring it back";
    w->Command3_Click();

    // `Command4` is "CLS".
    w->Command4_Click();
    EXPECT_EQ(w->grille.live(), 0);
    for (const auto& c : blinker) EXPECT_EQ(colour(w, c[0], c[1]), kDead) << "CLS";
    moveOver(w, 3, 3, Qt::LeftButton);
    // Going from 20 to 21 and back to 20 is still a change, so it clears.
    ASSERT_TRUE(w->ha->setValue(21));
    ASSERT_TRUE(w->ha->setValue(20));
    EXPECT_EQ(w->grille.live(), 0) << "a size change, even back to the size drawn on";
    EXPECT_EQ(colour(w, 3, 3), kDead);
}

// An activation while a generation repaints its cells lets it finish: the next generation whole.
TEST_F(EvolutionTest, ActivationDuringAGenerationLetsItFinish) {
    auto* w = open();
    ASSERT_TRUE(w);
    for (int y = 4; y <= 6; ++y) moveOver(w, 5, y, Qt::LeftButton);
    // With `DoEvents` enabled, the single shot fires inside the generation's event processing. The
    // activation therefore lands in the middle of repainting.
    vb::setDoEventsEnabled(true);
    QTimer::singleShot(0, w, [w] {
        Forms::activated(Forms::get(QStringLiteral("other")));
        Forms::activated(w);
    });
    w->Command1_Click();
    vb::setDoEventsEnabled(false);
    // One step turns the vertical blinker horizontal. Every cell and label of the 20 × 20 grid
    // must match that single finished generation.
    EXPECT_EQ(w->grille.live(), 3);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) {
            const bool alive = y == 5 && x >= 4 && x <= 6;
            ASSERT_EQ(w->grille.at(x, y), alive ? 1 : 0) << x << "," << y;
            ASSERT_EQ(colour(w, x, y), alive ? kLive : kDead) << x << "," << y;
        }
}

TEST_F(EvolutionTest, MouseDrawsWithOneButtonOnly) {
    auto* w = open();
    ASSERT_TRUE(w);
    // The left button alone draws and the right button alone erases. Both buttons, no button or
    // the middle button leave the cell as it was.
    const struct {
        Qt::MouseButtons buttons;
        bool before, after;
    } cases[] = {{Qt::LeftButton, false, true},
                 {Qt::RightButton, true, false},
                 {Qt::LeftButton | Qt::RightButton, false, false},
                 {Qt::LeftButton | Qt::RightButton, true, true},
                 {Qt::NoButton, false, false},
                 {Qt::NoButton, true, true},
                 {Qt::MiddleButton, false, false}};
    for (const auto& c : cases) {
        // The grid and the label are both set to the "before" state, so each case starts on its
        // own terms.
        w->grille.set(0, 0, c.before);
        w->t[1]->setBackColor(c.before ? kLive : kDead);
        moveOver(w, 0, 0, c.buttons);
        EXPECT_EQ(w->lx->text(), QStringLiteral("1"));
        EXPECT_EQ(w->ly->text(), QStringLiteral("1"));
        EXPECT_EQ(w->grille.at(0, 0), c.after ? 1 : 0) << int(c.buttons);
        EXPECT_EQ(colour(w, 0, 0), c.after ? kLive : kDead) << int(c.buttons);
    }
    // Column and row, 1-based: cell (x, y) is label x * N + y + 1.
    moveOver(w, 6, 2, Qt::LeftButton);
    EXPECT_EQ(w->lx->text(), QStringLiteral("7"));
    EXPECT_EQ(w->ly->text(), QStringLiteral("3"));
    // Cell (6, 2) on a 20-wide grid is label 6 × 20 + 2 + 1 = 123.
    EXPECT_EQ(w->t[6 * 20 + 2 + 1]->BackColor(), kLive);
    EXPECT_EQ(w->grille.at(6, 2), 1);

    // Outside the grid: the position is emptied.
    QMouseEvent out(QEvent::MouseMove, QPointF(10, 10), w->surface->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->surface, &out);
    EXPECT_TRUE(w->lx->text().isEmpty());

    // A press without a move changes nothing.
    const QPointF px(vb::tw(life::kGridLeft + 386 * 4 + 100), vb::tw(386 * 4 + 100));
    QMouseEvent press(QEvent::MouseButtonPress, px, w->surface->mapToGlobal(px), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w->surface, &press);
    EXPECT_EQ(w->grille.at(4, 4), 0);

    // While the timer runs, nothing but emptying the position.
    w->Command2_Click();
    moveOver(w, 8, 8, Qt::LeftButton);
    EXPECT_TRUE(w->lx->text().isEmpty());
    EXPECT_EQ(w->grille.at(8, 8), 0);
    EXPECT_EQ(colour(w, 8, 8), kDead);
}

TEST_F(EvolutionTest, DeadCellWithTwoNeighboursStaysDeadAfterClearingAndEditing) {
    auto* w = open();
    ASSERT_TRUE(w);
    // The row is drawn and then cleared. Its old cells must not count as neighbours afterwards.
    for (int x : {1, 2, 3}) moveOver(w, x, 1, Qt::LeftButton);
    w->Command4_Click();
    EXPECT_EQ(w->grille.live(), 0);
    for (int x : {1, 2, 3}) EXPECT_EQ(colour(w, x, 1), kDead);
    // (2, 3) between two live cells, drawn then erased with the mouse.
    for (int y : {2, 3, 4}) moveOver(w, 2, y, Qt::LeftButton);
    // Erasing the middle of a three-cell column leaves (2, 3) dead with exactly two live
    // neighbours. That is not enough for a birth, and the two ends die too.
    moveOver(w, 2, 3, Qt::RightButton);
    ASSERT_EQ(w->grille.neighbours(2, 3), 2);
    w->Command1_Click();
    EXPECT_EQ(w->grille.at(2, 3), 0);
    EXPECT_EQ(colour(w, 2, 3), kDead);
    EXPECT_EQ(w->grille.live(), 0);
}

TEST_F(EvolutionTest, SizeChangeDuringAGenerationEndsIt) {
    auto* w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->ha->setValue(30));
    // A blinker far down the label order, which the old generation would still write.
    for (int x = 25; x <= 27; ++x) moveOver(w, x, 28, Qt::LeftButton);
    vb::setDoEventsEnabled(true);
    // The shrink to 10 arrives during the generation. Afterwards every label must be dead and only
    // the first 100 shown.
    QTimer::singleShot(0, w, [w] { w->ha->setValue(10); });
    w->Command1_Click();
    vb::setDoEventsEnabled(false);
    EXPECT_EQ(w->grille.size(), 10);
    EXPECT_EQ(w->grille.live(), 0);
    for (int k = 1; k <= 900; ++k) {
        ASSERT_EQ(w->t[k]->BackColor(), kDead) << k;
        ASSERT_EQ(w->t[k]->Visible(), k <= 100) << k;
    }
    // The window goes on working at its new size.
    for (int x = 4; x <= 6; ++x) moveOver(w, x, 5, Qt::LeftButton);
    // A horizontal blinker at the new size steps to vertical, so (5, 6) lives.
    w->Command1_Click();
    EXPECT_EQ(w->grille.live(), 3);
    EXPECT_EQ(colour(w, 5, 6), kLive);
}

TEST_F(EvolutionTest, ClosingDuringAGenerationStopsIt) {
    auto* w = open();
    ASSERT_TRUE(w);
    for (int x = 4; x <= 6; ++x) moveOver(w, x, 5, Qt::LeftButton);
    QPointer<evolution> guard(w);
    vb::setDoEventsEnabled(true);
    // Closing from inside the generation removes the form from `Forms` at once. The window is gone
    // only after deferred deletes run, which the `QPointer` checks.
    QTimer::singleShot(0, w, [w] { w->Command5_Click(); });
    w->Command1_Click();
    vb::setDoEventsEnabled(false);
    EXPECT_EQ(Forms::find(QStringLiteral("evolution")), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

}  // namespace
