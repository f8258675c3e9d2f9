/*
 * Keeps the board's tags and changes a cell only through set, which calls cellChanged when a tag
 * really changes. Removal is recursive and yields once per ball; gravity and closeColumns then
 * pack what is left.
 */
#include "board.h"

#include <cmath>

namespace balls_game {

Board::Board(Services services) : sv_(std::move(services)) {}

void Board::set(int k, char t) {
    if (k < 0 || k >= kCells || tag[k] == t) return;
    tag[k] = t;
    if (cellChanged) cellChanged(k);
}

void Board::newGame() {
    if (sv_.randomize) sv_.randomize();
    for (int k = 0; k < kCells; ++k) set(k, 0);
    static constexpr char colours[3] = {'r', 'b', 'v'};
    for (int n = 0; n < kCells; ++n) {
        int p = static_cast<int>(std::floor(sv_.rnd() * kCells));
        // The check guards an rnd result of 1. Probing to the next empty cell and wrapping places
        // each of the 250 balls, so the board ends full.
        if (p < 0 || p >= kCells) p = 0;
        while (tag[p] != 0) p = (p + 1) % kCells;
        set(p, colours[n % 3]);
    }
}

bool Board::playable(int k) const {
    if (k < 0 || k >= kCells || tag[k] == 0) return false;
    const char t = tag[k];
    const int c = column(k), r = row(k);
    // The row checks keep k - 1 and k + 1 in the same column. Cell 10 is row 0 of column 1, so
    // cell 9 is not its neighbour.
    return (r > 0 && tag[k - 1] == t) || (r < kRows - 1 && tag[k + 1] == t) || (c > 0 && tag[k - kRows] == t) ||
           (c < kColumns - 1 && tag[k + kRows] == t);
}

bool Board::efface(int k, char t, int& n) {
    if (k < 0 || k >= kCells) return true;
    set(k, 0);
    ++n;
    if (sv_.yield && !sv_.yield()) return false;
    const int c = column(k), r = row(k);
    // The board may have changed during the yield: each neighbour is tested as it stands now.
    if (r > 0 && tag[k - 1] == t && !efface(k - 1, t, n)) return false;
    if (r < kRows - 1 && tag[k + 1] == t && !efface(k + 1, t, n)) return false;
    if (c > 0 && tag[k - kRows] == t && !efface(k - kRows, t, n)) return false;
    if (c < kColumns - 1 && tag[k + kRows] == t && !efface(k + kRows, t, n)) return false;
    return true;
}

void Board::gravity() {
    // Each pass moves a ball at most one cell down, and ten passes cover the longest fall of nine.
    for (int pass = 0; pass < kRows; ++pass)
        for (int p = kCells - 1; p >= 0; --p)
            if (row(p) > 0 && tag[p] == 0 && tag[p - 1] != 0) {
                set(p, tag[p - 1]);
                set(p - 1, 0);
            }
}

void Board::closeColumns() {
    // Each empty column is filled from the columns on its right, and the last column is emptied.
    // If column 3 is blank, cells 30 to 239 take the tag ten cells on, and cells 240 to 249 are
    // cleared.
    for (int col = kColumns - 2; col >= 0; --col) {
        bool blank = true;
        for (int r = 0; r < kRows && blank; ++r) blank = tag[kRows * col + r] == 0;
        if (!blank) continue;
        for (int k = kRows * col; k < kCells - kRows; ++k) set(k, tag[k + kRows]);
        for (int k = kCells - kRows; k < kCells; ++k) set(k, 0);
    }
}

bool Board::empty() const {
    for (char t : tag)
        if (t != 0) return false;
    return true;
}

}  // namespace balls_game
