/*
 * Implements the computer's Hex move as a chain of board scans. reply handles the two opening
 * moves, then tries the rules in kOrder through rule, which sends each number to one scan over a
 * read-only View of the board. Each scan returns a cell index or -1 and none changes the board,
 * and the first cell found is played. joue wraps reply with the win test and the move count, as
 * the window's turn does.
 */
#include "hex_player.h"

namespace hex {

namespace {

// Rules 1 to 20, except that rule 9 is tried before rule 8.
constexpr std::array<int, 20> kOrder = {1, 2, 3, 4, 5, 6, 7, 9, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// Reads cells by (i, j) or by index with no bounds check, so every caller must keep its
// coordinates or index offsets on the board.
struct View {
    const Board& b;
    char at(int i, int j) const { return b[index(i, j)]; }
    bool empty(int i, int j) const { return at(i, j) == kEmpty; }
    bool red(int i, int j) const { return at(i, j) == kRed; }
    bool blue(int i, int j) const { return at(i, j) == kBlue; }
    bool emptyAt(int n) const { return b[n] == kEmpty; }
    bool redAt(int n) const { return b[n] == kRed; }
    bool blueAt(int n) const { return b[n] == kBlue; }
};

// One bridge rule: S over i in [i0, i1], j in [j0, j1]; P, X, Y as offsets from S; the edge
// condition as "S's row (or column) equals `edge`" (-1 for none).
struct Bridge {
    int i0, i1, j0, j1;
    Offset p, x, y;
    bool edgeOnRow;
    int edge;
};
constexpr std::array<Bridge, 6> kBridges = {{
    {1, 10, 1, 10, {-1, -2}, {-1, -1}, {0, -1}, false, 1},
    {0, 9, 0, 9, {1, 2}, {1, 1}, {0, 1}, false, 9},
    {0, 9, 1, 10, {1, -1}, {1, 0}, {0, -1}, false, -1},
    {1, 10, 0, 9, {-1, 1}, {-1, 0}, {0, 1}, false, -1},
    {1, 10, 1, 10, {-2, -1}, {-1, 0}, {-1, -1}, true, 1},
    {0, 9, 0, 9, {2, 1}, {1, 0}, {1, 1}, true, 9},
}};

int bridgeRule(const Bridge& r, const View& v, int hi, int hj) {
    for (int i = r.i0; i <= r.i1; ++i)
        for (int j = r.j0; j <= r.j1; ++j) {
            if (!v.blue(i, j)) continue;
            // edge is worked out first and short-circuits held, so P is never read when it lies
            // off the board.
            const bool edge = r.edge >= 0 && (r.edgeOnRow ? i : j) == r.edge;
            // P lies off the board exactly when the edge condition holds.
            const bool held = edge || v.blue(i + r.p.di, j + r.p.dj);
            const int xi = i + r.x.di, xj = j + r.x.dj, yi = i + r.y.di, yj = j + r.y.dj;
            // For rule 1, blue S at (5, 5) with blue P at (4, 3), and red on X (4, 4) while Y (5,
            // 4) is empty, gives Y. The scan goes row by row, so the first matching S decides.
            if (hi == xi && hj == xj && v.empty(yi, yj) && held) return index(yi, yj);
            if (hi == yi && hj == yj && v.empty(xi, xj) && held) return index(xi, xj);
        }
    return -1;
}

bool charHolds(char ch, char cell) {
    switch (ch) {
    case 'V':
    case 'x': return cell == kEmpty;
    case 'v': return cell == kBlue;
    case 'h': return cell == kRed;
    case '.': return cell != kEmpty;
    case 'r': return cell != kBlue;
    default: return true;  // "H" and "-"
    }
}

// Only a user stone on row 0 or 10 is matched. Position q of a pattern string stands for board row
// hi - p + q, where p is the place of 'H'; the first string is column 0, the second column 1. Rows
// above 0 count as matching and rows past 10 fail.
int templates(const View& v, int hi, int hj) {
    if (hi != 0 && hi != 10) return -1;
    for (const Pattern& t : Patterns) {
        const int p = static_cast<int>(t.row0.find('H'));
        // A pattern with 'H' first applies only to (0, 0), one with 'H' last only to (10, 0).
        if (p == 0 && !(hi == 0 && hj == 0)) continue;
        if (p == 3 && !(hi == 10 && hj == 0)) continue;
        bool match = true, walk = false;
        int reply = -1;
        for (int r = 0; r < 2 && match; ++r) {
            const std::string_view chars = r == 0 ? t.row0 : t.row1;
            for (int q = 0; q < 4; ++q) {
                const int a = hi - p + q;
                if (a < 0) continue;
                if (a > 10) {
                    match = false;
                    break;
                }
                if (!charHolds(chars[q], v.at(a, r))) {
                    match = false;
                    break;
                }
                // With H at (0, 0) and pattern {"HV--", "----"}, p = 0 and (1, 0) must be empty;
                // it becomes the reply, index 11. The first pattern that matches ends the search.
                if (chars[q] == 'V') reply = index(a, r);
                if (chars[q] == 'r') walk = true;
            }
        }
        if (!match) continue;
        // A matching 'r' pattern ends the search here: the reply is column 1 of the first row from
        // hi - p + 3 to 9 whose cells in columns 0 and 1 are both empty, or -1.
        if (walk) {
            for (int a = hi - p + 3; a < 10; ++a)
                if (v.empty(a, 0) && v.empty(a, 1)) return index(a, 1);
            return -1;
        }
        return reply;
    }
    return -1;
}

// Plays the first empty cell of column 0, from row 0 down, that sits beside red in one of four
// shapes, such as t = 4 with red at (5, 0) and blue at (4, 1).
int guardColumn0(const View& v) {
    for (int t = 0; t <= 10; ++t) {
        if (!v.empty(t, 0)) continue;
        if ((t < 10 && v.red(t + 1, 0) && v.blue(t, 1)) || (t > 0 && v.empty(t, 1) && v.red(t - 1, 1)) ||
            (t > 0 && v.red(t - 1, 0) && v.blue(t - 1, 1)) || (t < 10 && v.empty(t, 1) && v.red(t + 1, 1)))
            return index(t, 0);
    }
    return -1;
}

int mirror(const View& v, int hi, int hj) {
    // H at (5, 5) has i + j = 10 and gives (6, 5), index 71. Only hj = 0 in the first branch
    // leaves the board, as row 11, and its index 121 + 10 - hi fails the range test.
    const int n = hi + hj <= 10 ? index(11 - hj, 10 - hi) : index(10 - hj, 11 - hi);
    return n >= 0 && n < kCells && v.emptyAt(n) ? n : -1;
}

int fillTowards10(const View& v) {
    // Rows 0..9 and columns 0..8 keep (i + 1, j + 2) on the board.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 9; ++j)
            if (v.blue(i, j) && v.blue(i + 1, j + 2) && v.empty(i + 1, j + 1) && v.empty(i, j + 1)) return index(i, j + 1);
    return -1;
}

int leftCorner(const View& v) {
    if (v.empty(10, 0)) return index(10, 0);
    for (int t = 0; t <= 9; ++t)
        if (v.empty(t, 1) && (v.red(t, 0) != v.red(t + 1, 0))) return index(t, 1);
    return -1;
}

int column0BesideRed(const View& v) {
    for (int t = 0; t <= 10; ++t) {
        if (!v.empty(t, 0)) continue;
        if ((t > 0 && v.red(t - 1, 0)) || (t < 10 && v.red(t + 1, 0))) return index(t, 0);
    }
    return -1;
}

bool anyOf(const View& v, int n, std::initializer_list<int> offsets, char colour) {
    for (int d : offsets)
        if (v.b[n + d] == colour) return true;
    return false;
}

int bridgeFromBlue(const View& v, bool towardsRed) {
    // The scan bounds keep every offset on the board: 22 - 22 = 0, 98 + 22 = 120, 13 - 13 = 0 and
    // 107 + 13 = 120.
    const int first = towardsRed ? 22 : 13, last = towardsRed ? 98 : 107;
    for (int n = first; n <= last; ++n) {
        if (!v.emptyAt(n)) continue;
        if (towardsRed && !anyOf(v, n, {-22, -2, 22, 2}, kRed)) continue;
        // Plays an empty cell that has blue at offset +-13 or +-10, as long as none of its six
        // neighbours (offsets -12, -11, -1, 1, 11, 12) is blue.
        if (anyOf(v, n, {-13, -10, 13, 10}, kBlue) && !anyOf(v, n, {-12, -11, -1, 1, 11, 12}, kBlue)) return n;
    }
    return -1;
}

int column1BesideRed(const View& v) {
    for (int t = 0; t <= 10; ++t) {
        if (t < 10 && v.empty(t, 1) && v.red(t + 1, 1)) return index(t, 1);
        if (t > 0 && v.empty(t, 1) && v.red(t - 1, 1)) return index(t, 1);
    }
    return -1;
}

int joinBlue(const View& v) {
    constexpr std::array<std::array<int, 2>, 6> pairs = {{{-1, 1}, {-1, 12}, {-1, -11}, {-12, 1}, {-12, 12}, {-12, 11}}};
    // Finds an empty cell between two blue stones at one of the listed offset pairs; scanning
    // 13..107 keeps n - 12 and n + 12 within 1..119.
    for (int n = 13; n <= 107; ++n) {
        if (!v.emptyAt(n)) continue;
        for (const auto& pr : pairs)
            if (v.blueAt(n + pr[0]) && v.blueAt(n + pr[1])) return n;
    }
    return -1;
}

int firstEmptyOf(const View& v, std::initializer_list<int> cells) {
    for (int n : cells)
        if (v.emptyAt(n)) return n;
    return -1;
}

}  // namespace

int rule(int number, const Board& board, int hum_i, int hum_j) {
    const View v{board};
    switch (number) {
    case 1: case 2: case 3: case 4: case 5: case 6: return bridgeRule(kBridges[number - 1], v, hum_i, hum_j);
    case 7: return templates(v, hum_i, hum_j);
    case 8: return mirror(v, hum_i, hum_j);
    case 9: return guardColumn0(v);
    case 10: return fillTowards10(v);
    case 11: return leftCorner(v);
    case 12: return column0BesideRed(v);
    case 13: return bridgeFromBlue(v, true);
    case 14: return bridgeFromBlue(v, false);
    case 15: return column1BesideRed(v);
    case 16: return joinBlue(v);
    // hj = 10 would give row -1, so it is excluded.
    case 17: return hum_j <= 9 && onBoard(9 - hum_j, hum_j) && v.empty(9 - hum_j, hum_j) ? index(9 - hum_j, hum_j) : -1;
    case 18: return firstEmptyOf(v, {index(0, 0), index(10, 10)});
    case 19: return firstEmptyOf(v, {index(0, 10)});
    case 20:
        for (int n = 0; n < kCells; ++n)
            if (v.emptyAt(n)) return n;
        return -1;
    default: return -1;
    }
}

Reply reply(const Board& board, int hum_i, int hum_j, long nb_coups, int16_t regle) {
    const View v{board};
    // The first reply takes corner (0, 0), or (10, 10) when (0, 0) is taken, and returns regle
    // unchanged.
    if (nb_coups == 1) {
        if (const int n = firstEmptyOf(v, {index(0, 0), index(10, 10)}); n >= 0) return {n, regle};
    }
    // The second reply is (10 - hj, hj) when that cell is empty; it is on the board for every hj
    // in 0..10.
    if (nb_coups == 2 && onBoard(10 - hum_j, hum_j) && v.empty(10 - hum_j, hum_j)) return {index(10 - hum_j, hum_j), regle};
    for (int r : kOrder) {
        // regle is set before each try, so when no rule finds a cell it ends at 20, the last in
        // kOrder.
        regle = static_cast<int16_t>(r);
        if (const int n = rule(r, board, hum_i, hum_j); n >= 0) return {n, regle};
    }
    return {-1, regle};
}

Turn joue(const Board& board, int hum_i, int hum_j, long nb_coups, int16_t regle) {
    Turn t;
    t.winner = gagne(board);
    t.nb_coups = nb_coups;
    t.reply.regle = regle;
    // A win returns the count unchanged and the default cell -1, with regle passed through.
    if (t.winner != 0) return t;
    t.nb_coups = nb_coups + 1;
    t.reply = reply(board, hum_i, hum_j, t.nb_coups, regle);
    return t;
}

}  // namespace hex
