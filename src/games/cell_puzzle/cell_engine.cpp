#include "cell_engine.h"

#include <QStringList>

#include "platform/textfile.h"
#include "platform/vbconv.h"

namespace cell_puzzle {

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

Grid step(const Grid& g, const Rules& rules) {
    Grid next = g;
    for (int k = 0; k < kCells; ++k) {
        const int n = neighbours(g, k);
        if (g[k] == 0) {
            if (rules.birthAtLeast ? n >= rules.birth : n == rules.birth) next[k] = 1;
        } else {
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
    return b && d && *b == 2 && *d == 3 && !birthAtLeast && !deathAtLeast;
}

void read_figure(const QString& path, Grid& figure) {
    const vb::LinesRead read = vb::readUserLines(path);
    const QStringList& lines = read.lines;
    for (int k = 0; k < kCells && k < lines.size(); ++k) {
        QString text = lines.at(k);
        text.remove(QLatin1Char(' '));
        bool ok = false;
        const long v = text.toLong(&ok);  // a whole number in digits: no locale involved
        if (ok) figure[k] = v != 0 ? 1 : 0;
    }
}

vb::FileOutcome write_figure(const QString& path, const Grid& figure) {
    QStringList lines;
    for (int v : figure) lines << (v != 0 ? QStringLiteral(" 1 ") : QStringLiteral(" 0 "));
    return vb::writeLines(path, lines);
}

}  // namespace cell_puzzle
