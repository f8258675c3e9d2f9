// The Hex engine: the win search, the opening replies, the rules and whole games.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "games/hex/hex_board.h"
#include "games/hex/hex_player.h"

namespace {

using hex::Board;

// A parse failure is reported without stopping the test, with the rows printed. The board parse
// returned is still passed back.
Board board(const char* rows) {
    bool ok = false;
    const Board b = hex::parse(rows, &ok);
    EXPECT_TRUE(ok) << rows;
    return b;
}

// An otherwise empty board with the given stones.
struct Stone {
    // mark is written straight into the board, so it takes hex::kRed, hex::kBlue or hex::kEmpty.
    int i, j;
    char mark;
};
// Starts from an empty board. A later stone on the same cell overwrites an earlier one.
Board with(std::initializer_list<Stone> stones) {
    Board b = hex::emptyBoard();
    for (const Stone& s : stones) b[hex::index(s.i, s.j)] = s.mark;
    return b;
}

// Prints an index as "(row, col)", and any negative value, such as the -1 for no reply, as "none",
// so a mismatch reads as two cells.
std::string cellName(int n) {
    return n < 0 ? std::string("none") : "(" + std::to_string(hex::row(n)) + ", " + std::to_string(hex::col(n)) + ")";
}

// A red chain from row 0 to row 10 that goes down, right, back up and down again.
constexpr const char* kWindingRed =
    ". r . . . . . . . . ."
    ". r . . . . . . . . ."
    ". r . . . . r r r r ."
    ". r . . . . r . . r ."
    ". r r r r r r . . r ."
    ". . . . . . . . . r ."
    ". . . . . . . . . r ."
    ". . . . . . . . . r ."
    ". . . . . . . . . r ."
    ". . . . . . . . . r ."
    ". . . . . . . . . r .";

// gagne returns 0 when no side is joined, 1 when red joins row 0 to row 10, and 2 when blue joins
// column 0 to column 10. Stones touching only one side, or a line broken by one red cell, count
// for nothing.
TEST(HexWinSearch, ChainsAndGroups) {
    struct Case {
        const char* what;
        const char* rows;
        int winner;
    } cases[] = {
        {"empty board", nullptr, 0},
        {"winding red chain", kWindingRed, 1},
        {"red group on row 0 only",
         ". r . . . . . . . . ."
         ". r . . . . . . . . ."
         ". r . . . . r r r r ."
         ". r . . . . r . . r ."
         ". r r r r r r . . r ."
         ". . . . . . . . . r ."
         ". . . . . . . . . r ."
         ". . . . . . . . . r ."
         ". . . . . . . . . r ."
         ". . . . . . . . . r ."
         ". . . . . . . . . . .", 0},
        {"red group on row 10 only",
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . r . . . . ."
         ". . . . . r . . . . ."
         ". . . . . r . . . . ."
         ". . . . . r . . . . ."
         ". . . . . r . . . . ."
         ". . . . . r . . . . ."
         ". . . . . r . . . . .", 0},
        // (i + 1, j - 1) touches (i, j) on paper but is no neighbour: this line is broken everywhere.
        {"red anti-diagonal",
         ". . . . . . . . . . r"
         ". . . . . . . . . r ."
         ". . . . . . . . r . ."
         ". . . . . . . r . . ."
         ". . . . . . r . . . ."
         ". . . . . r . . . . ."
         ". . . . r . . . . . ."
         ". . . r . . . . . . ."
         ". . r . . . . . . . ."
         ". r . . . . . . . . ."
         "r . . . . . . . . . .", 0},
        {"red main diagonal",
         "r . . . . . . . . . ."
         ". r . . . . . . . . ."
         ". . r . . . . . . . ."
         ". . . r . . . . . . ."
         ". . . . r . . . . . ."
         ". . . . . r . . . . ."
         ". . . . . . r . . . ."
         ". . . . . . . r . . ."
         ". . . . . . . . r . ."
         ". . . . . . . . . r ."
         ". . . . . . . . . . r", 1},
        {"blue chain from column 0 to column 10, with red beside it",
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         "b b b . . . . . . . ."
         "r r b b b . . b b b b"
         ". . r r b . . b r r ."
         ". . . r b b b b . . ."
         ". . . . r r r . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . .", 2},
        {"blue stones on both blue sides, not joined",
         "b . . . . . . . . . b"
         "b . . . . . . . . . b"
         "b . . . . . . . . . b"
         "b b b b b r b b b b b"
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . .", 0},
    };
    // A null rows pointer stands for the empty board.
    for (const Case& c : cases) EXPECT_EQ(hex::gagne(c.rows ? board(c.rows) : hex::emptyBoard()), c.winner) << c.what;
}

TEST(HexWinSearch, AGroupIsSearchedOnceAndTheFarSideIsNotMarked) {
    // One red group touching row 0 at (0, 3) and (0, 4), 7 cells, not reaching row 10.
    const Board b = board(
        ". . . r r . . . . . ."
        ". . . r . . . . . . ."
        ". . . r . . . . . . ."
        ". . . r . . . . . . ."
        ". . . r r . . . . . ."
        ". . . . . . . . . . ."
        ". . . . . . . . . . ."
        ". . . . . . . . . . ."
        ". . . . . . . . . . ."
        ". . . . . . . . . . ."
        ". . . . . . . . . . .");
    // calls counts every entry into the search, and vu records the cells it has marked.
    hex::WinSearch s(b);
    EXPECT_EQ(s.qui_gagne(hex::kRed), 0);
    // Eleven start calls, plus the six other cells of the group from (0, 3) only; searched
    // again from (0, 4), the group would cost six more.
    EXPECT_EQ(s.calls, 11 + 6);

    hex::WinSearch win(board(kWindingRed));
    EXPECT_EQ(win.qui_gagne(hex::kRed), 1);
    // The test expects the row-10 cell (10, 9) to stay unmarked while (9, 9), from which it was
    // reached, is marked.
    EXPECT_EQ(win.vu[10][9], 0);
    EXPECT_EQ(win.vu[9][9], 1);
}

// Before the rules apply, the first two red stones get fixed replies. The second-stone cases fit
// (10 − j, j): (2, 4) gives (6, 4) and (4, 0) gives (10, 0).
TEST(HexPlayer, OpeningReplies) {
    struct Case {
        const char* what;
        Board b;
        int hi, hj;
        long nb;
        int reply;
    } cases[] = {
        {"first stone in the middle", with({{5, 5, hex::kRed}}), 5, 5, 1, hex::index(0, 0)},
        {"first stone on (0, 0)", with({{0, 0, hex::kRed}}), 0, 0, 1, hex::index(10, 10)},
        {"second stone (2, 4): (6, 4)", with({{0, 0, hex::kBlue}, {5, 5, hex::kRed}, {2, 4, hex::kRed}}), 2, 4, 2, hex::index(6, 4)},
        {"second stone (4, 0): (10, 0)", with({{0, 0, hex::kBlue}, {5, 5, hex::kRed}, {4, 0, hex::kRed}}), 4, 0, 2, hex::index(10, 0)},
    };
    for (const Case& c : cases) {
        // The 17 passed in is returned as the rule number, showing that an opening reply does not
        // change it.
        const hex::Reply r = hex::reply(c.b, c.hi, c.hj, c.nb, 17);
        EXPECT_EQ(cellName(r.cell), cellName(c.reply)) << c.what;
        EXPECT_EQ(r.regle, 17) << c.what << ": an opening reply leaves the rule number";
    }
    // The second stone on the line i + j = 10 itself: its cell is taken and the rules decide.
    const Board taken = board(
        "b . . . . . . . . . ."
        ". . . . . . . . . . ."
        ". . . . . . . . . . ."
        ". . . . . . . r . . ."
        ". . . . . . . . . . ."
        ". . . . . r . . . . ."
        ". . . . . . . . . . ."
        ". . . . . . . . . . ."
        ". . . . . . . . . . ."
        ". . . . . . . . . . ."
        ". . . . . . . . . . .");
    // (3, 7) lies on i + j = 10, so (10 − 7, 7) is the red stone itself. The reply must then come
    // from a rule: rule() recomputed with the returned number must give the same empty cell.
    const hex::Reply r = hex::reply(taken, 3, 7, 2, 0);
    EXPECT_NE(r.regle, 0);
    EXPECT_EQ(hex::rule(r.regle, taken, 3, 7), r.cell);
    EXPECT_EQ(taken[r.cell], hex::kEmpty);
}

// Each case uses nb 5, past the openings, and regle 0. It checks the cell and which numbered rule
// produced it.
TEST(HexPlayer, Rules) {
    struct Case {
        const char* what;
        const char* rows;
        int hi, hj;
        int reply;
        int regle;
    } cases[] = {
        {"red on one carrier of a bridge: the other carrier",
         "b . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . b r . . . . . ."
         ". . . . . b . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . r", 4, 4, hex::index(5, 4), 1},
        {"the same bridge attacked on its other carrier",
         "b . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . b . . . . . . ."
         ". . . . r b . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . r", 5, 4, hex::index(4, 4), 1},
        {"a bridge seen from its lower stone (rule 3)",
         "b . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . b . . . . ."
         ". . . . b r . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . r", 4, 5, hex::index(3, 4), 3},
        {"blue on column 1, red on its column-0 neighbour above",
         "b . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         "r . . . . . . . . . ."
         ". b . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . r", 4, 0, hex::index(5, 0), 1},
        {"blue on column 1, red on its column-0 neighbour beside it",
         "b . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         "r b . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . r", 5, 0, hex::index(4, 0), 1},
        {"blue on row 1 held to row 0",
         "b . . . . r . . . . ."
         ". . . . . b . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . r", 0, 5, hex::index(0, 4), 5},
        {"mirror of (2, 3)",
         "b . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . r . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . .", 2, 3, hex::index(8, 8), 8},
        {"mirror of (7, 8)",
         "b . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . r . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . .", 7, 8, hex::index(2, 4), 8},
        {"no mirror from column 0: the left corner",
         "b . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         "r . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . .", 4, 0, hex::index(10, 0), 11},
        {"template 1: red (10, 0), (9, 0) taken, (9, 1) empty",
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         "r . . . . . . . . . ."
         "r . . . . . . . . . .", 10, 0, hex::index(9, 1), 7},
        {"template 3: a row-0 stone with (1, 0) empty",
         ". . . . . r . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . .", 0, 5, hex::index(1, 0), 7},
        {"template 2 has no reply with (1, 0) blue: rule 9",
         ". . . . . r . . . . ."
         "b . . . . . . . . . ."
         ". b . . . . . . . . ."
         "r . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . ."
         ". . . . . . . . . . .", 0, 5, hex::index(2, 0), 9},
    };
    // The rules are chosen from the position alone here, because the move count never falls in the
    // opening range.
    for (const Case& c : cases) {
        const Board b = board(c.rows);
        const hex::Reply r = hex::reply(b, c.hi, c.hj, 5, 0);
        EXPECT_EQ(cellName(r.cell), cellName(c.reply)) << c.what;
        EXPECT_EQ(r.regle, c.regle) << c.what;
    }
}

// With 11 cells a row, (1, 10) has index 21 and (3, 1) has index 34, 13 apart. A fixed index
// offset therefore lands on a different row.
TEST(HexPlayer, IndexRulesWrapOntoOtherRows) {
    // Offsets on the index, not on (row, column): a blue stone at (3, 1) is "13 cells after"
    // (1, 10), at the other end of the board.
    Board b = hex::emptyBoard();
    b[hex::index(3, 1)] = hex::kBlue;
    EXPECT_EQ(cellName(hex::rule(14, b, 0, 0)), cellName(hex::index(1, 10)));
    // Two blue stones at the ends of neighbouring rows are "joined" by the cell between them.
    b = hex::emptyBoard();
    b[hex::index(2, 10)] = hex::kBlue;
    b[hex::index(3, 1)] = hex::kBlue;
    // (2, 10) and (3, 1) have indices 32 and 34, so the cell "between" them is 33, which is (3,
    // 0).
    EXPECT_EQ(cellName(hex::rule(16, b, 0, 0)), cellName(hex::index(3, 0)));
    // Rule 13's index bound: cell 22 is its first, so (1, 10) is never tried.
    b = hex::emptyBoard();
    b[hex::index(3, 1)] = hex::kBlue;
    b[hex::index(3, 10)] = hex::kRed;
    EXPECT_EQ(cellName(hex::rule(13, b, 0, 0)), cellName(-1));
}

// Seeded games: red plays random empty cells, the computer answers every stone.
TEST(HexPlayer, WholeGames) {
    for (unsigned seed : {1u, 2u, 3u, 42u, 2024u, 77777u}) {
        std::mt19937 random(seed);
        Board b = hex::emptyBoard();
        long nb = 0;
        int16_t regle = 0;
        int winner = 0, redMoves = 0;
        while (winner == 0) {
            // Red and blue alternate, so 61 red stones and 60 blue fill all 121 cells, and a full
            // Hex board always has a winner.
            ASSERT_LT(redMoves, 61) << "seed " << seed << ": no winner on a full board";
            int n;
            do n = std::uniform_int_distribution<int>(0, hex::kCells - 1)(random);
            while (b[n] != hex::kEmpty);
            b[n] = hex::kRed;
            ++redMoves;
            const hex::Turn t = hex::joue(b, hex::row(n), hex::col(n), nb, regle);
            // The same inputs must give the same reply, so joue must not change the board or
            // depend on hidden state.
            const hex::Turn again = hex::joue(b, hex::row(n), hex::col(n), nb, regle);
            EXPECT_EQ(t.reply.cell, again.reply.cell) << "seed " << seed;
            if (t.winner != 0) {
                EXPECT_EQ(t.winner, 1) << "seed " << seed;
                EXPECT_EQ(t.reply.cell, -1) << "seed " << seed << ": a reply after red won";
                // A red win brings no reply and leaves the move count unchanged.
                EXPECT_EQ(t.nb_coups, nb) << "seed " << seed;
                winner = t.winner;
                break;
            }
            EXPECT_EQ(t.nb_coups, nb + 1);
            ASSERT_GE(t.reply.cell, 0) << "seed " << seed;
            ASSERT_EQ(b[t.reply.cell], hex::kEmpty) << "seed " << seed << ": reply on a taken cell";
            // In the first two turns an opening reply keeps the rule number, so the rule is
            // checked only after them or when the number changed.
            if (t.nb_coups > 2 || t.reply.regle != regle) {
                ASSERT_GE(t.reply.regle, 1);
                ASSERT_LE(t.reply.regle, 20);
                EXPECT_EQ(hex::rule(t.reply.regle, b, hex::row(n), hex::col(n)), t.reply.cell)
                    << "seed " << seed << ": rule " << t.reply.regle << " did not play";
            }
            b[t.reply.cell] = hex::kBlue;
            nb = t.nb_coups;
            regle = t.reply.regle;
            // Blue's new stone may have completed its own chain, so the winner is recomputed after
            // it.
            winner = hex::gagne(b);
        }
        hex::WinSearch s(b);
        const int red = s.qui_gagne(hex::kRed);
        // The same search object is reused for blue after clear, which resets what the red search
        // left behind.
        s.clear();
        const int blue = s.qui_gagne(hex::kBlue);
        // Exactly one colour may be joined, and its code (1 for red, 2 for blue) must match the
        // winner the game loop found.
        EXPECT_EQ((red != 0) + (blue != 0), 1) << "seed " << seed;
        EXPECT_EQ(red + blue, winner) << "seed " << seed;
    }
}

TEST(HexBoard, ParseRefusesBadPositions) {
    bool ok = true;
    // Text far shorter than 121 cells is refused.
    hex::parse("r b .", &ok);
    EXPECT_FALSE(ok);
    std::string rows(hex::kCells, '.');
    rows[60] = 'x';
    // A single unknown character refuses the whole position, and the board returned is then empty.
    const Board b = hex::parse(rows, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(b, hex::emptyBoard());
}

}  // namespace
