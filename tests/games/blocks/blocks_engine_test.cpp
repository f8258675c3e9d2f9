// The falling-blocks engine on small grid fixtures, with a scripted random source.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <deque>
#include <random>

#include "games/blocks/blocks_engine.h"

using blocks::Engine;
using blocks::Piece;

namespace {

struct Rig {
    std::deque<double> draws;  // scripted Rnd values; 0 once used up
    QStringList sounds;
    std::vector<int> scores;
    Engine e{Engine::Hooks{[this] {
                               if (draws.empty()) return 0.0;
                               const double d = draws.front();
                               draws.pop_front();
                               return d;
                           },
                           [] {}, [this](const QString& s) { sounds << s; },
                           [this](int16_t s) { scores.push_back(s); }}};

    // A Rnd value that draws type t.
    static double type(int t) { return (t - 1 + 0.5) / 7; }
    void fillRow(int row, int gapCol = 0) {
        for (int c = 1; c <= blocks::kCols; ++c) e.setGrid(row, c, c == gapCol ? 0 : -1);
    }
    // A piece of `type` whose first block sits at (col, row), in its first state.
    void place(int type, int col, int row) {
        Piece p = blocks::creation(type);
        const int dc = col - p.b[0].col, dr = row - p.b[0].row;
        for (auto& b : p.b) b.col += dc, b.row += dr;
        e.piece = p;
    }
    int count(int row) const {
        int n = 0;
        for (int c = 1; c <= blocks::kCols; ++c) n += e.grid(row, c) != 0;
        return n;
    }
};

int minCol(const Piece& p) {
    return std::min_element(p.b.begin(), p.b.end(), [](auto& a, auto& b) { return a.col < b.col; })->col;
}
int maxCol(const Piece& p) {
    return std::max_element(p.b.begin(), p.b.end(), [](auto& a, auto& b) { return a.col < b.col; })->col;
}

}  // namespace

TEST(BlocksRules, BarLiesFlatOnlyInColumnsThreeToTen) {
    for (int col = 1; col <= 11; ++col) {
        Rig r;
        r.place(1, col, 5);  // B1 on row 5, the bar down to row 8
        const Piece before = r.e.piece;
        const bool turned = r.e.Rotate_Blocks();
        EXPECT_EQ(turned, col >= 3 && col <= 10) << col;
        if (turned) {
            EXPECT_EQ(r.e.piece.state, 2);
            for (const auto& b : r.e.piece.b) EXPECT_EQ(b.row, 6) << col;  // the row of its former second block
            EXPECT_EQ(minCol(r.e.piece), col - 2);
            EXPECT_EQ(maxCol(r.e.piece), col + 1);
        } else {
            EXPECT_EQ(r.e.piece.b, before.b);
            EXPECT_EQ(r.e.piece.state, 1);
        }
    }
}

TEST(BlocksRules, BarStandsAgainOnlyAtRowEighteenWithItsCellsEmpty) {
    const struct { int row; int filledRow; bool turns; } cases[] = {
        {10, 0, true}, {18, 0, true}, {19, 0, false}, {20, 0, false},
        {10, 11, false},  // one below the third block
        {10, 12, false},  // two below
        {10, 9, false},   // one above
        {10, 13, true},   // not tested
    };
    for (const auto& c : cases) {
        Rig r;
        r.place(1, 6, c.row - 1);
        ASSERT_TRUE(r.e.Rotate_Blocks());  // flat on row c.row, B3 in column 5
        ASSERT_EQ(r.e.piece.b[2].col, 6);
        if (c.filledRow) r.e.setGrid(c.filledRow, 6, -1);
        const Piece before = r.e.piece;
        EXPECT_EQ(r.e.Rotate_Blocks(), c.turns) << c.row << " " << c.filledRow;
        if (!c.turns) {
            EXPECT_EQ(r.e.piece.b, before.b);
            EXPECT_EQ(r.e.piece.state, 2);
        } else {
            EXPECT_EQ(r.e.piece.state, 1);
            EXPECT_EQ(minCol(r.e.piece), 6);
            EXPECT_EQ(maxCol(r.e.piece), 6);
        }
    }
}

TEST(BlocksRules, RefusedRotationsChangeNothing) {
    Rig square;
    square.place(7, 5, 5);
    const Piece sq = square.e.piece;
    EXPECT_FALSE(square.e.Rotate_Blocks());
    EXPECT_EQ(square.e.piece.b, sq.b);
    EXPECT_EQ(square.e.piece.state, 0);

    // A T whose tested cell (one below its middle) is filled.
    Rig t;
    t.place(6, 5, 10);
    t.e.setGrid(11, 6, -1);
    const Piece tp = t.e.piece;
    EXPECT_FALSE(t.e.Rotate_Blocks());
    EXPECT_EQ(t.e.piece.b, tp.b);
    EXPECT_EQ(t.e.piece.state, 1);

    // A J resting on the last row: its turn would test and place below row 20.
    Rig j;
    j.place(2, 5, 19);  // row of three on row 20
    const Piece jp = j.e.piece;
    EXPECT_FALSE(j.e.Rotate_Blocks());
    EXPECT_EQ(j.e.piece.b, jp.b);
    for (int row = 1; row <= blocks::kRows; ++row) EXPECT_EQ(j.count(row), 0);

    // Only the listed cells are tested: the Z's moved third block may land on a filled cell.
    Rig z;
    z.place(4, 6, 10);  // B3 at (7, 8) moves to (6, 8), an untested cell
    z.e.setGrid(8, 6, -1);
    EXPECT_TRUE(z.e.Rotate_Blocks());
    EXPECT_EQ(z.e.piece.b[2], (blocks::Block{6, 8}));
}

TEST(BlocksRules, EveryShapeTurnsAndShiftsWithinTheWalls) {
    // In an empty grid every state of every type is reached, and the room tests stop each
    // state's shifts exactly at the walls.
    for (int type = 1; type <= 6; ++type) {
        Rig r;
        r.place(type, 6, 8);
        for (int turn = 0; turn < 4; ++turn) {
            SCOPED_TRACE(testing::Message() << "type " << type << " state " << r.e.piece.state);
            Rig s = Rig();
            s.e.piece = r.e.piece;
            while (s.e.Shift_Blocks_Left()) {}
            EXPECT_EQ(minCol(s.e.piece), 1);
            while (s.e.Shift_Blocks_Right()) {}
            EXPECT_EQ(maxCol(s.e.piece), blocks::kCols);
            ASSERT_TRUE(r.e.Rotate_Blocks());
        }
        EXPECT_EQ(r.e.piece.state, 1);
    }
}

TEST(BlocksRules, ShiftsStopAtFilledCellsButNotAboveTheGrid) {
    Rig r;
    r.place(7, 5, 4);  // square in columns 5 and 6, rows 4 and 5
    r.e.setGrid(5, 4, -1);
    EXPECT_FALSE(r.e.Shift_Blocks_Left());
    EXPECT_EQ(minCol(r.e.piece), 5);
    EXPECT_TRUE(r.e.Shift_Blocks_Right());
    // Above the grid nothing is compared: a filled row-1 cell beside a block on row 0 is ignored.
    Rig top;
    top.place(7, 5, -1);  // rows -1 and 0
    top.e.setGrid(1, 4, -1);
    EXPECT_TRUE(top.e.Shift_Blocks_Left());
}

TEST(BlocksRules, APieceCreatedByATickHasAlreadyFallenOneRow) {
    Rig r;
    r.draws = {Rig::type(3), Rig::type(4)};
    r.e.New_Game();
    EXPECT_EQ(r.e.piece.b, blocks::creation(3).b);  // at its creation rows until the first tick
    EXPECT_EQ(r.e.Next_Type, 4);
    r.place(7, 5, 19);  // a square resting on the floor
    r.draws = {Rig::type(1)};
    EXPECT_FALSE(r.e.tmrFall_Timer());
    EXPECT_EQ(r.e.grid(20, 5), -1);
    EXPECT_EQ(r.e.cellPicture(20, 6), 7);
    EXPECT_EQ(r.e.piece.type, 4);
    Piece expected = blocks::creation(4);
    for (auto& b : expected.b) ++b.row;
    EXPECT_EQ(r.e.piece.b, expected.b);
    EXPECT_EQ(r.sounds, (QStringList{"BUMP.WAV", "MOVE.WAV", "BUMP.WAV"}));
}

TEST(BlocksRules, NextTypeIsDrawnAgainOnlyOnceWhenItRepeats) {
    const struct { std::vector<double> draws; int first, next; } cases[] = {
        {{Rig::type(2), Rig::type(2), Rig::type(2)}, 2, 2},  // the second draw repeats it: kept
        {{Rig::type(2), Rig::type(2), Rig::type(3)}, 2, 3},
        {{Rig::type(5), Rig::type(5), Rig::type(1)}, 5, 1},  // 5 drawn twice
        {{Rig::type(6), Rig::type(4), Rig::type(1)}, 4, 1},  // a first 6 is drawn again
        {{Rig::type(7), Rig::type(1)}, 7, 1},
    };
    for (const auto& c : cases) {
        Rig r;
        r.draws.assign(c.draws.begin(), c.draws.end());
        r.e.New_Game();
        EXPECT_EQ(r.e.piece.type, c.first);
        EXPECT_EQ(r.e.Next_Type, c.next);
    }
}

TEST(BlocksRows, FullRowsScoreAndVanishInOnePass) {
    Rig r;
    r.fillRow(19, 3);
    r.fillRow(20, 3);
    r.e.setGrid(18, 1, -1);
    r.place(1, 3, 16);  // upright bar in column 3, rows 16 to 19: one row further fills both rows
    r.e.piece.b = {{{3, 17}, {3, 18}, {3, 19}, {3, 20}}};
    r.e.Shoot_Blocks_Down();  // comes to rest at once
    r.e.Check_For_Row();
    EXPECT_EQ(r.e.score, 200);
    EXPECT_EQ(r.scores, (std::vector<int>{100, 200}));
    // Row 18's block and the bar's two upper blocks moved down by two.
    EXPECT_EQ(r.e.grid(20, 1), -1);
    EXPECT_EQ(r.e.grid(20, 3), -1);
    EXPECT_EQ(r.e.grid(19, 3), -1);
    EXPECT_EQ(r.count(20), 2);
    EXPECT_EQ(r.count(19), 1);
    for (int row = 1; row <= 18; ++row) EXPECT_EQ(r.count(row), 0) << row;
}

TEST(BlocksRows, FullTopRowIsRemovedOnceAndRowOneEndsEmpty) {
    Rig r;
    r.fillRow(1);
    r.e.Check_For_Row();
    EXPECT_EQ(r.e.score, 100);
    EXPECT_EQ(r.count(1), 0);
    // A removal lower down leaves row 1 empty whatever it held.
    Rig s;
    s.e.setGrid(1, 4, -1);
    s.e.setGrid(2, 7, -1);
    s.fillRow(10);
    s.e.Check_For_Row();
    EXPECT_EQ(s.count(1), 0);
    EXPECT_EQ(s.e.grid(2, 4), -1);
    EXPECT_EQ(s.e.grid(3, 7), -1);
}

TEST(BlocksRows, ScoreStopsAt32700) {
    Rig r;
    r.e.score = 32600;
    r.fillRow(20);
    r.e.Check_For_Row();
    EXPECT_EQ(r.e.score, 32700);
    r.fillRow(20);
    r.e.Check_For_Row();
    EXPECT_EQ(r.e.score, 32700);
    EXPECT_EQ(r.count(20), 0);  // the row still goes
    EXPECT_EQ(r.scores, std::vector<int>{32700});
}

TEST(BlocksRows, RowZeroEndsTheGameRowOneComesToRest) {
    Rig low;
    low.fillRow(3, 11);
    low.fillRow(2, 11);
    low.e.setGrid(2, 6, 0);
    low.place(7, 5, 0);  // square on rows 0 and 1 above a filled row 2
    low.e.piece.b = {{{5, 0}, {6, 0}, {5, 1}, {6, 1}}};
    EXPECT_TRUE(low.e.tmrFall_Timer());
    EXPECT_EQ(low.e.grid(1, 5), 0);  // nothing stored
    EXPECT_EQ(low.e.piece.b[0].row, 1);  // moved one row further all the same

    Rig one;
    one.fillRow(2, 11);
    one.e.piece.b = {{{4, 1}, {5, 1}, {6, 1}, {7, 1}}};
    one.e.piece.type = 1;
    one.e.piece.state = 2;
    EXPECT_FALSE(one.e.tmrFall_Timer());
    EXPECT_EQ(one.count(1), 4);
}

TEST(BlocksIntervals, FollowLevelAndScore) {
    const struct { int level; int score; int ms; } cases[] = {
        {9, 0, 10}, {9, 32700, 10}, {1, 0, 700}, {1, 10000, 500}, {1, 32700, 46}, {4, 9500, 10}, {4, 9000, 20},
    };
    for (const auto& c : cases) {
        Rig r;
        r.e.level = c.level;
        r.e.score = static_cast<int16_t>(c.score);
        r.e.piece.b = {{{6, 1}, {6, 2}, {6, 3}, {6, 4}}};
        r.e.tmrFall_Timer();
        EXPECT_EQ(r.e.interval(), c.ms) << c.level << " " << c.score;
    }
}

TEST(BlocksEngine, HundredSeededTicksKeepTheGridSound) {
    std::mt19937 gen(1234);
    std::uniform_real_distribution<double> u(0, 1);
    Rig r;
    for (int game = 0; game < 3; ++game) {
        for (int i = 0; i < 40; ++i) r.draws.push_back(u(gen));
        r.e.New_Game();
        for (int tick = 0; tick < 100; ++tick) {
            r.draws.push_back(u(gen));
            r.draws.push_back(u(gen));
            switch (gen() % 6) {
                case 0: r.e.Shift_Blocks_Left(); break;
                case 1: r.e.Shift_Blocks_Right(); break;
                case 2: r.e.Rotate_Blocks(); break;
                case 3: r.e.Shoot_Blocks_Down(); break;
                default: break;
            }
            for (const auto& b : r.e.piece.b) {
                ASSERT_GE(b.col, 1);
                ASSERT_LE(b.col, blocks::kCols);
                ASSERT_LE(b.row, blocks::kRows);
            }
            if (r.e.tmrFall_Timer()) break;
            for (int row = 1; row <= blocks::kRows; ++row)
                for (int c = 1; c <= blocks::kCols; ++c) ASSERT_TRUE(r.e.grid(row, c) == 0 || r.e.grid(row, c) == -1);
        }
    }
}

