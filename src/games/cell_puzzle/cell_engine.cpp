/*
 * Plays a two-rule cell automaton on a 10 x 10 grid without wrap-around, and reads, writes and
 * scores start figures kept as one text line per cell. `step` counts each cell's neighbours with
 * `neighbours` and applies the birth or death rule. `worth` replays a figure under the default
 * `Rules{}` until a generation repeats. `save_best` runs `worth` on the file's figure inside
 * `vb::updateLines`, so the compare and the rewrite happen under one update of the file.
 */
#include "cell_engine.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "platform/textfile.h"
#include "platform/vbconv.h"

namespace cell_puzzle {

// Counts only the cells that lie on the grid, so a corner cell has at most 3 neighbours and an
// edge cell at most 5. The cell values are summed, which gives a count of red cells because
// figures hold only 0 or 1.
int neighbours(const Grid& g, int k) {
    const int row = k / kSide, col = k % kSide;
    int n = 0;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) continue;
            const int r = row + dr, c = col + dc;
            if (r >= 0 && r < kSide && c >= 0 && c < kSide) n += g[r * kSide + c];
        }
    return n;
}

// Every count is taken from `g` and every change goes to `next`, so a birth early in the scan
// cannot change a later cell's count in the same generation. The counts are ints and the rule
// numbers are doubles, so an exact rule such as 2.5 never matches.
Grid step(const Grid& g, const Rules& rules) {
    Grid next = g;
    for (int k = 0; k < kCells; ++k) {
        const int n = neighbours(g, k);
        if (g[k] == 0) {
            if (rules.birthAtLeast ? n >= rules.birth : n == rules.birth) next[k] = 1;
        } else {
            // With `deathAtLeast` false and death 3, a red cell with exactly 3 red neighbours
            // turns white, while one with 4 stays red.
            if (rules.deathAtLeast ? n >= rules.death : n == rules.death) next[k] = 0;
        }
    }
    return next;
}

int count(const Grid& g) {
    int n = 0;
    for (int v : g) n += v;
    return n;
}

bool default_rules(const QString& birth, const QString& death, bool birthAtLeast, bool deathAtLeast) {
    const auto b = vb::read_box(birth), d = vb::read_box(death);
    // Both texts must convert. Empty or non-numeric text makes the rules count as not default even
    // when the numbers shown look right.
    return b && d && *b == 2 && *d == 3 && !birthAtLeast && !deathAtLeast;
}

void read_figure(const QString& path, Grid& figure) {
    // When the file cannot be read, `figure` keeps every cell it already had.
    if (const vb::LinesRead read = vb::readUserLines(path); read.outcome) figure_from_lines(read.lines, figure);
}

void figure_from_lines(const QStringList& lines, Grid& figure) {
    for (int k = 0; k < kCells && k < lines.size(); ++k) {
        QString text = lines.at(k);
        // Spaces are removed first so that the " 1 " written by `figure_lines` parses as 1.
        text.remove(QLatin1Char(' '));
        bool ok = false;
        const long v = text.toLong(&ok);  // a whole number in digits: no locale involved
        // Any nonzero whole number counts as red, so a line reading 7 becomes 1. A line that does
        // not parse leaves its cell unchanged, as do the cells past the last line.
        if (ok) figure[k] = v != 0 ? 1 : 0;
    }
}

QStringList figure_lines(const Grid& figure) {
    QStringList lines;
    for (int v : figure) lines << (v != 0 ? QStringLiteral(" 1 ") : QStringLiteral(" 0 "));
    return lines;
}

vb::FileOutcome write_figure(const QString& path, const Grid& figure) {
    return vb::writeLines(path, figure_lines(figure));
}

int worth(const Grid& figure) {
    // 100 cells fit in two 64-bit words.
    const auto key = [](const Grid& g) {
        // Cells 0 to 63 go to the bits of `first`, and cells 64 to 99 go to bits 0 to 35 of
        // `second`.
        std::pair<uint64_t, uint64_t> k{0, 0};
        for (int i = 0; i < kCells; ++i)
            if (g[i] != 0) (i < 64 ? k.first : k.second) |= uint64_t{1} << (i % 64);
        return k;
    };
    // The start figure is seeded into `seen` but is not counted into `most`, so only the
    // generations after it score. An all-white figure steps to itself at once and is worth 0.
    std::set<std::pair<uint64_t, uint64_t>> seen{key(figure)};
    Grid g = figure;
    int most = 0;
    for (int gen = 0; gen < 10000; ++gen) {
        g = step(g, Rules{});
        most = std::max(most, count(g));
        // A state that has already been seen means the run has entered a cycle, so no new count
        // can come after it.
        if (!seen.insert(key(g)).second) break;
    }
    return most;
}

BestSave save_best(const QString& path, const QString& fallback, const Grid& figure) {
    BestSave s;
    // The new figure's worth is computed before the file update starts, so only the file's figure
    // is scored inside the callback.
    const int mine = worth(figure);
    s.update = vb::updateLines(path, fallback, [&](QStringList& lines) {
        Grid there{};
        figure_from_lines(lines, there);
        s.kept = worth(there);
        // When the new figure is worth no more than the file's, the callback returns false and
        // leaves the lines as they are, so a tie keeps the figure already in the file.
        if (mine <= s.kept) return false;
        lines = figure_lines(figure);
        return true;
    });
    // When the update reports the new figure as in the file, `kept` becomes its worth rather than
    // the worth of the figure it replaced.
    if (s.update.inFile) s.kept = mine;
    return s;
}

}  // namespace cell_puzzle
