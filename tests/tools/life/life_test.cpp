// The life engine: the wrap-around count, the rules and the layout numbers.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "tools/life/life.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

Cells liveCells(const life::Grid& g) {
    Cells out;
    for (int x = 0; x < g.size(); ++x)
        for (int y = 0; y < g.size(); ++y)
            if (g.at(x, y)) out.insert({x, y});
    return out;
}

life::Grid gridWith(int n, const Cells& cells) {
    life::Grid g(n);
    for (const auto& [x, y] : cells) g.set(x, y, true);
    return g;
}

TEST(LifeEngine, BlinkerAlternatesForever) {
    const Cells across{{4, 5}, {5, 5}, {6, 5}}, down{{5, 4}, {5, 5}, {5, 6}};
    life::Grid g = gridWith(10, across);
    for (int gen = 1; gen <= 6; ++gen) {
        EXPECT_EQ(g.step(), 3);
        EXPECT_EQ(liveCells(g), gen % 2 ? down : across) << "generation " << gen;
    }
}

TEST(LifeEngine, GliderCrossesTheEdgesAndComesBack) {
    // A glider moving right and down by one cell every four generations, started at the corner.
    const Cells glider{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    for (int n : {10, 17}) {
        life::Grid g = gridWith(n, glider);
        for (int k = 1; k <= n; ++k) {
            for (int i = 0; i < 4; ++i) ASSERT_EQ(g.step(), 5) << "n " << n << " k " << k;
            Cells moved;
            for (const auto& [x, y] : glider) moved.insert({(x + k) % n, (y + k) % n});
            ASSERT_EQ(liveCells(g), moved) << "n " << n << " after " << 4 * k << " generations";
        }
        EXPECT_EQ(liveCells(g), glider);
    }
}

TEST(LifeEngine, CornerNeighboursWrapRound) {
    for (int n : {10, 20, 30}) {
        const int m = n - 1;
        const Cells expected{{m, 0}, {0, m}, {m, m}, {1, m}, {m, 1}, {1, 0}, {0, 1}, {1, 1}};
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                if (x == 0 && y == 0) continue;
                const life::Grid g = gridWith(n, {{x, y}});
                EXPECT_EQ(g.neighbours(0, 0), expected.count({x, y}) ? 1 : 0) << "n " << n << " cell " << x << "," << y;
            }
        // Every neighbour alive: eight, and the cell itself does not count.
        Cells all = expected;
        all.insert({0, 0});
        EXPECT_EQ(gridWith(n, all).neighbours(0, 0), 8);
    }
}

TEST(LifeEngine, RulesOfBirthSurvivalAndDeath) {
    // Cell (5, 5) with k live neighbours taken from its ring, alive or dead before the step.
    const std::pair<int, int> ring[8] = {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}};
    const struct {
        int count;
        bool alive, after;
    } cases[] = {{0, true, false}, {1, true, false}, {2, true, true},  {3, true, true},  {4, true, false},
                 {8, true, false}, {1, false, false}, {2, false, false}, {3, false, true}, {4, false, false}};
    for (const auto& c : cases) {
        life::Grid g(10);
        for (int i = 0; i < c.count; ++i) g.set(ring[i].first, ring[i].second, true);
        g.set(5, 5, c.alive);
        g.computeNext();
        EXPECT_EQ(g.at(5, 5, 1), c.after ? 1 : 0) << c.count << " neighbours, alive " << c.alive;
        // The pass leaves the current generation as it was.
        EXPECT_EQ(g.at(5, 5, 0), c.alive ? 1 : 0);
    }
}

TEST(LifeEngine, LayoutNumbers) {
    const struct {
        int n, side, width;
    } cases[] = {{10, 773, 8650}, {20, 386, 8640}, {30, 257, 8630}};
    for (const auto& c : cases) {
        EXPECT_EQ(life::cell_size(c.n), c.side);
        EXPECT_EQ(life::window_width(c.n), c.width);
    }
    // Label k and cell (x, y) go both ways over the whole grid.
    for (int n : {10, 30})
        for (int k = 1; k <= n * n; ++k) {
            const int x = life::cell_x(k, n), y = life::cell_y(k, n);
            ASSERT_TRUE(x >= 0 && x < n && y >= 0 && y < n);
            ASSERT_EQ(life::label_index(x, y, n), k);
        }
    EXPECT_EQ(life::interval_ms(1), 20);
    EXPECT_EQ(life::interval_ms(100), 2000);
}

}  // namespace
