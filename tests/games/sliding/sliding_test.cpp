// The sliding puzzle: cells down the columns, slides, the ordered layout, the picture and
// the shuffle's solvability.
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <random>

#include "games/sliding/pouss.h"
#include "games/sliding/puzzle.h"
#include "games/sliding/savanna.h"
#include "platform/platform.h"
#include "support/fixture.h"

namespace {

using sliding::cellAt;

class SlidingTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("pouss"), [] { return new pouss; });
        w = Forms::get<pouss>(QStringLiteral("pouss"));
        w->ordonne();
    }
    // Puts the gap at `cell` by swapping it with the tile there.
    void gapTo(int cell) {
        w->ordonne();
        const int tile = w->lequel(cell);
        ASSERT_NE(tile, 0);
        std::vector<int> order(65);
        for (int k = 1; k <= 64; ++k) order[k] = k;
        std::swap(order[tile], order[64]);
        int i = 0;
        w->puzzle.shuffle([&] { ++i; return (order[i] - 1) / 64.0; });
    }
    pouss* w = nullptr;
};

TEST_F(SlidingTest, CellsRunDownTheColumns) {
    EXPECT_EQ(w->cmdNum[1]->pos(), QPoint(0, vb::tw(100)));
    EXPECT_EQ(w->cmdNum[2]->pos(), QPoint(0, vb::tw(600)));
    EXPECT_EQ(w->cmdNum[9]->pos(), QPoint(vb::tw(500), vb::tw(100)));
    EXPECT_TRUE(w->cmdNum[64]->isHidden());
    EXPECT_EQ(w->lequel(10), 10);
    EXPECT_EQ(w->lequel(64), 0);
    EXPECT_EQ(w->lequel(0), 0);
    EXPECT_EQ(w->lequel(65), 0);
    EXPECT_EQ(w->cmdClose->x(), vb::tw(2760));
    for (int k : {1, 37, 63}) EXPECT_EQ(w->cmdNum[k]->text(), QString::number(k));
}

TEST_F(SlidingTest, Slides) {
    struct Case { int gapCell, click; std::vector<int> moved; };  // moved: cells whose tiles slide
    const Case cases[] = {
        {cellAt(3, 0), cellAt(2, 7), {}},                                   // across a column end: nothing
        {cellAt(3, 0), cellAt(3, 3), {cellAt(3, 1), cellAt(3, 2), cellAt(3, 3)}},  // three up
        {cellAt(1, 4), cellAt(5, 4), {cellAt(2, 4), cellAt(3, 4), cellAt(4, 4), cellAt(5, 4)}},  // four along
        {cellAt(6, 6), cellAt(6, 7), {cellAt(6, 7)}},                       // neighbour
        {cellAt(6, 6), cellAt(2, 2), {}},                                   // elsewhere
    };
    for (const auto& c : cases) {
        gapTo(c.gapCell);
        std::vector<int> before(65);
        for (int p = 1; p <= 64; ++p) before[p] = w->lequel(p);
        w->cmdNum_Click(w->lequel(c.click));
        int changed = 0;
        for (int p = 1; p <= 64; ++p) changed += w->lequel(p) != before[p];
        EXPECT_EQ(changed, c.moved.empty() ? 0 : static_cast<int>(c.moved.size()) + 1) << c.click;
        if (c.moved.empty()) continue;
        EXPECT_EQ(w->puzzle.cases(64), c.click);
        const bool sameColumn = sliding::column(c.click) == sliding::column(c.gapCell);
        const int step = (sameColumn ? 1 : 8) * (c.click > c.gapCell ? -1 : 1);
        for (int p : c.moved) EXPECT_EQ(w->lequel(p + step), before[p]) << p;
        const int tile = before[c.click];
        EXPECT_EQ(w->cmdNum[tile]->pos().y(), vb::tw(500 * sliding::row(w->puzzle.cases(tile)) + 100));
    }
}

TEST_F(SlidingTest, ShiftF12OrdersAndThePictureShowsWhole) {
    w->c1->setChecked(true);
    w->Command1_Click();
    EXPECT_FALSE(w->cmdNum[5]->icon().isNull());  // a shuffle under "Image" shows pictures at once
    EXPECT_TRUE(w->cmdNum[5]->text().isEmpty());
    w->show();
    QTest::keyClick(w, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);  // not exactly Shift
    QTest::keyClick(w, Qt::Key_F12, Qt::ShiftModifier);
    for (int k = 1; k <= 64; ++k) EXPECT_EQ(w->puzzle.cases(k), k);
    // Each tile shows its own square of the picture, and keeps its number as tool tip.
    const auto pics = sliding::pieces(sliding::savanna());
    const QImage whole = sliding::savanna().toImage();
    for (int k : {1, 8, 9, 63}) {
        EXPECT_EQ(w->cmdNum[k]->icon().pixmap(23, 23).toImage().convertToFormat(QImage::Format_RGB32),
                  whole.copy(23 * ((k - 1) / 8), 23 * ((k - 1) % 8), 23, 23).convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(w->cmdNum[k]->toolTip(), QString::number(k));
        EXPECT_FALSE(w->cmdNum[k]->isHidden());
    }
    EXPECT_TRUE(w->cmdNum[64]->isHidden());
    w->c1->setChecked(false);
    w->c1_Click();
    EXPECT_EQ(w->cmdNum[8]->text(), "8");
    EXPECT_TRUE(w->cmdNum[8]->icon().isNull());
}

// Solvable by an independent count: the parity of the cycle decomposition of the arrangement
// against the parity of the gap's distance home.
bool solvableByCycles(const sliding::Puzzle& p) {
    std::vector<bool> seen(65);
    int transpositions = 0;
    for (int k = 1; k <= 64; ++k) {
        int len = 0;
        for (int j = k; !seen[j]; j = p.cases(j)) {
            seen[j] = true;
            ++len;
        }
        if (len > 0) transpositions += len - 1;
    }
    const int g = p.cases(64);
    const int d = std::abs(sliding::column(g) - 7) + std::abs(sliding::row(g) - 7);
    return transpositions % 2 == d % 2;
}

TEST_F(SlidingTest, EveryShuffleIsAPermutationThatCanBeSolved) {
    int swapped = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 gen(seed);
        std::uniform_real_distribution<double> u(0, 1);
        sliding::Puzzle p;
        p.shuffle([&] { return u(gen); });
        std::vector<bool> used(65);
        for (int k = 1; k <= 64; ++k) {
            ASSERT_TRUE(p.cases(k) >= 1 && p.cases(k) <= 64);
            ASSERT_FALSE(used[p.cases(k)]);
            used[p.cases(k)] = true;
        }
        EXPECT_TRUE(solvableByCycles(p)) << seed;
        // Without the mend about half the draws would not be solvable: redraw raw to count them.
        std::mt19937 again(seed);
        std::vector<int> cells(65, 0);
        for (int cell = 1; cell <= 64; ++cell) {
            int k;
            do k = static_cast<int>(64 * u(again)) + 1; while (cells[k] != 0);
            cells[k] = cell;
        }
        swapped += cells[1] != p.cases(1);
    }
    EXPECT_GT(swapped, 50);
    EXPECT_LT(swapped, 150);
    // And a window shuffle, from the window's own random source.
    w->Command1_Click();
    EXPECT_TRUE(solvableByCycles(w->puzzle));
    EXPECT_TRUE(w->cmdNum[64]->isHidden());
}

}  // namespace
