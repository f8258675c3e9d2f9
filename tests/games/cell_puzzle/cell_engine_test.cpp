// The cell puzzle's automaton, its default-rules test and the start-figure file.
#include <QFile>

#include "games/cell_puzzle/cell_engine.h"
#include "support/fixture.h"

namespace {

using cell_puzzle::Grid;
using cell_puzzle::Rules;

// Builds a grid with value 1 at each listed index and 0 elsewhere; an empty list gives an
// all-white grid, and a repeated index sets the same cell twice.
Grid cells(std::initializer_list<int> red) {
    Grid g{};
    for (int k : red) g[k] = 1;
    return g;
}

// Adds nothing to AppFixture; it only gives these tests their own suite name.
class CellEngine : public AppFixture {};

TEST_F(CellEngine, OneGenerationDecidesBirthsAndDeathsTogether) {
    // Each case pairs a start grid and rules with the grid expected after one step, plus a
    // description shown on failure.
    struct Case {
        const char* what;
        Grid start;
        Rules rules;
        Grid expected;
    } cases[] = {
        {"a pair in the middle gives a block two wide, three high", cells({44, 45}), Rules{},
         cells({34, 35, 44, 45, 54, 55})},
        {"a lone cell stays", cells({55}), Rules{}, cells({55})},
        {"a corner turns red with two of its three neighbours", cells({1, 10}), Rules{}, cells({0, 1, 10, 11})},
        {"no wrap-around: the opposite corner stays white", cells({9, 90}), Rules{}, cells({9, 90})},
        {"a red cell with exactly three red neighbours dies", cells({11, 0, 2, 20}), Rules{2, 3, false, false},
         cells({0, 2, 12, 20, 21})},
        {"deaths with 'at least' take crowded cells", cells({11, 0, 2, 20, 22}), Rules{9, 3, false, true},
         cells({0, 2, 20, 22})},
    };
    for (const Case& c : cases) EXPECT_EQ(cell_puzzle::step(c.start, c.rules), c.expected) << c.what;

    Grid any = cells({37});
    // Birth threshold 0 with its flag set lets every white cell qualify, so all 100 cells end red
    // from a single start cell.
    const Grid full = cell_puzzle::step(any, Rules{0, 3, true, false});
    EXPECT_EQ(cell_puzzle::count(full), 100) << "birth 0 'at least' fills the board";
}

TEST_F(CellEngine, DefaultRulesAreTwoAndThreeExactly) {
    // The cases expect true only for texts reading 2 and 3 with both flags false; an unreadable or
    // empty text gives false.
    struct Case {
        const char *birth, *death;
        bool c1, c2, expected;
    } cases[] = {{"2", "3", false, false, true},  {"4", "3", false, false, false},
                 {"2", "3", true, false, false},  {"2", "3", false, true, false},
                 {"abc", "3", false, false, false}, {"2", "", false, false, false}};
    for (const Case& c : cases)
        EXPECT_EQ(cell_puzzle::default_rules(c.birth, c.death, c.c1, c.c2), c.expected) << c.birth << "/" << c.death;
    // Under this locale "2,0" must still read as 2 for the defaults to be recognised.
    setLocale("fr_FR");
    EXPECT_TRUE(cell_puzzle::default_rules("2,0", "3", false, false));
}

TEST_F(CellEngine, FigureFileRoundTripsAndBadLinesKeepTheirCells) {
    const Grid fig = cells({0, 11, 99});
    // ASSERT stops the test here so a failed write is not read back.
    ASSERT_TRUE(cell_puzzle::write_figure(path("oth.dat"), fig));
    const QByteArray bytes = readFile("oth.dat");
    // Each cell is one five-byte line such as " 1 \r\n", so 100 cells make 500 bytes.
    EXPECT_EQ(bytes.size(), 100 * 5);
    EXPECT_TRUE(bytes.startsWith(" 1 \r\n 0 \r\n"));
    Grid back{};
    // Reading into a zeroed grid means only the file's values can make cells red.
    cell_puzzle::read_figure(path("oth.dat"), back);
    EXPECT_EQ(back, fig);

    // Three lines, the second unreadable, "5" counts as red: cells 3.. stay as they were.
    writeFile("oth.dat", " 0 \r\nxx\r\n 5 \r\n");
    Grid kept = cells({0, 1, 50});
    cell_puzzle::read_figure(path("oth.dat"), kept);
    // Cell 0 is cleared, cell 1 keeps its red, cell 2 is set, and cell 50 lies past the file's
    // end.
    EXPECT_EQ(kept, cells({1, 2, 50}));

    Grid untouched = cells({7});
    // A file that does not exist leaves the grid exactly as passed in.
    cell_puzzle::read_figure(path("missing.dat"), untouched);
    EXPECT_EQ(untouched, cells({7}));
}

// The most red cells a start figure reaches under the default rules before a generation comes
// back; the figures were worked out independently (a short Python model of the rules).
TEST_F(CellEngine, AFigureIsWorthTheMostCellsOfItsGenerations) {
    struct Case {
        Grid figure;
        int worth;
    } cases[] = {
        {cells({}), 0},         {cells({44}), 1},         {cells({0, 99}), 2},
        {cells({0, 9, 90, 99}), 4}, {cells({44, 45}), 58}, {cells({0, 11, 99}), 60},
        {cells({44, 55}), 64},  {cells({40, 41, 42, 43, 44, 45, 46, 47, 48, 49}), 52},
        {cells({33, 34, 44, 45, 56, 66}), 59},
    };
    // The message gives the figure's red count so a failing case can be told apart.
    for (const auto& c : cases) EXPECT_EQ(cell_puzzle::worth(c.figure), c.worth) << cell_puzzle::count(c.figure);
}

}  // namespace
