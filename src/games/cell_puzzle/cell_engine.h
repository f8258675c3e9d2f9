#pragma once
// The cell puzzle without widgets: one generation of the automaton on 10 x 10 cells without
// wrap-around, the test for the default rules, and the start-figure file.
#include <QString>
#include <array>

#include "platform/textfile.h"

namespace cell_puzzle {

inline constexpr int kSide = 10;
inline constexpr int kCells = kSide * kSide;
using Grid = std::array<int, kCells>;  // 1 red, 0 white; cell k at row k / 10, column k % 10

struct Rules {
    double birth = 2, death = 3;   // neighbour counts
    bool birthAtLeast = false, deathAtLeast = false;
};

int neighbours(const Grid& g, int k);
// One generation: births and deaths are both decided on `g`.
Grid step(const Grid& g, const Rules& rules);
int count(const Grid& g);

// The rules are the defaults when the birth text converts to 2, the death text to 3 (user's
// number format) and neither "au moins" box is checked; a text that does not convert is not.
bool default_rules(const QString& birth, const QString& death, bool birthAtLeast, bool deathAtLeast);

// Reads up to 100 lines into `figure`: a missing file reads nothing; a missing or unreadable
// line leaves its cell as it was.
void read_figure(const QString& path, Grid& figure);
// 100 lines " 1 " or " 0 ", written by a safe rewrite.
vb::FileOutcome write_figure(const QString& path, const Grid& figure);

}  // namespace cell_puzzle
