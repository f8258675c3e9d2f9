// The Balls! board: the new game's colours, groups, gravity and the closing of columns.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "games/balls/board.h"

using balls_game::Board;
using balls_game::kCells;
using balls_game::kRows;

namespace {

Board makeBoard(std::mt19937* gen = nullptr, std::function<bool()> yield = {}) {
    return Board(balls_game::Services{[gen] { return gen ? std::uniform_real_distribution<double>(0, 1)(*gen) : 0.0; },
                                      [] {}, std::move(yield)});
}

// Rows of text from the top, one character per column ('.' empty); columns beyond those given
// are empty.
void lay(Board& b, std::initializer_list<std::string> rows) {
    b.tag.fill(0);
    int r = 0;
    for (const std::string& line : rows) {
        for (size_t col = 0; col < line.size(); ++col)
            b.tag[kRows * col + r] = line[col] == '.' ? 0 : line[col];
        ++r;
    }
}

std::string picture(const Board& b, int columns) {
    std::string out;
    for (int r = 0; r < kRows; ++r) {
        for (int col = 0; col < columns; ++col) {
            const char t = b.tag[kRows * col + r];
            out += t ? t : '.';
        }
        out += '\n';
    }
    return out;
}

}  // namespace

TEST(BallsBoard, EveryNewGameHoldsTheSameMix) {
    for (unsigned seed : {1u, 2u, 99u, 12345u}) {
        std::mt19937 gen(seed);
        Board b = makeBoard(&gen);
        b.newGame();
        int red = 0, blue = 0, green = 0;
        for (char t : b.tag) {
            red += t == 'r';
            blue += t == 'b';
            green += t == 'v';
        }
        EXPECT_EQ(red, 84) << seed;
        EXPECT_EQ(blue, 83) << seed;
        EXPECT_EQ(green, 83) << seed;
    }
    // A source that always draws the last cell still fills the board by walking round.
    Board b = Board(balls_game::Services{[] { return 0.9999; }, [] {}, {}});
    b.newGame();
    EXPECT_FALSE(b.empty());
    for (char t : b.tag) EXPECT_NE(t, 0);
}

TEST(BallsBoard, GroupsJoinOrthogonallyOnly) {
    Board b = makeBoard();
    lay(b, {"rb..", "br..", "rrbv", "vbbv"});
    EXPECT_FALSE(b.playable(0));        // red at the top left: its red neighbour is diagonal
    EXPECT_FALSE(b.playable(kRows));    // blue, diagonal only
    EXPECT_TRUE(b.playable(2));         // red at row 2, column 0, next to red at column 1
    EXPECT_FALSE(b.playable(kCells - 1));  // an empty cell
    int n = 0;
    ASSERT_TRUE(b.efface(kRows + 2, 'r', n));
    EXPECT_EQ(n, 3);  // (row 1, col 1), (row 2, col 0), (row 2, col 1); the diagonal red at the top stays
    EXPECT_EQ(b.tag[0], 'r');
    EXPECT_EQ(b.tag[2], 0);
}

TEST(BallsBoard, GravityAndTheClosingOfEmptyColumns) {
    Board b = makeBoard();
    lay(b, {"r.b.v", ".....", "b.r..", ".....", ".....", ".....", ".....", ".....", ".....", "..v.r"});
    b.gravity();
    b.closeColumns();
    EXPECT_EQ(picture(b, 5), ".....\n.....\n.....\n.....\n.....\n.....\n.....\n"
                             ".b...\nrrv..\nbvr..\n");
    // A run of empty columns on the left closes completely.
    lay(b, {"...b", "...r", "...r", "...r", "...r", "...r", "...r", "...r", "...r", "...r"});
    b.closeColumns();
    EXPECT_EQ(b.tag[0], 'b');
    EXPECT_EQ(b.tag[kRows * 3], 0);
}

TEST(BallsBoard, ARemovalStopsWhenTheWindowGoes) {
    int yields = 0;
    Board b = makeBoard(nullptr, [&] { return ++yields < 3; });
    lay(b, {"rrrrrr"});
    int n = 0;
    EXPECT_FALSE(b.efface(0, 'r', n));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(b.tag[kRows * 3], 'r');
}
