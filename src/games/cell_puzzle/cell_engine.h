#pragma once
// The cell puzzle without widgets: one generation of the automaton on 10 x 10 cells without
// wrap-around, the test for the default rules, and the start-figure file.
#include <QString>
#include <QStringList>
#include <array>

#include "platform/file_lock.h"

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
void figure_from_lines(const QStringList& lines, Grid& figure);
QStringList figure_lines(const Grid& figure);

// What a start figure is worth under the default rules: the most red cells of the generations
// it steps through, until one comes back (or after 10000 of them).
int worth(const Grid& figure);

// Writes `figure` as the best one, under the file's lock, only when it is worth more than the
// figure the file holds now (`path`, else the shipped copy `fallback`): a count kept elsewhere
// may be lost or stale, the figure in the file is not. `kept` is what the figure the file
// holds afterwards is worth (when it could be read).
struct BestSave {
    vb::Update update;
    int kept = 0;
};
BestSave save_best(const QString& path, const QString& fallback, const Grid& figure);

}  // namespace cell_puzzle
