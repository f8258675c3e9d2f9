/*
 * Holds the puzzle as an array in which `cases_[k]` is the cell of tile k, and tile `kTiles` is
 * the gap. `shuffle` builds a random permutation and fixes its parity so that `solvable` holds.
 * `click` moves tiles only when they line up with the gap.
 */
#include "puzzle.h"

#include <cstdlib>
#include <utility>

namespace sliding {

int Puzzle::lequel(int cell) const {
    // The loop stops before the gap tile, so the gap's cell, and any cell no tile holds, gives 0.
    for (int k = 1; k < kTiles; ++k)
        if (cases_[k] == cell) return k;
    return 0;
}

void Puzzle::order() {
    for (int k = 1; k <= kTiles; ++k) cases_[k] = k;
}

void Puzzle::shuffle(const std::function<double()>& rnd) {
    cases_.fill(0);
    for (int p = 1; p <= kTiles; ++p) {
        int k = 0;
        do {
            // If `rnd()` ever returns 1, k would reach `kTiles` + 1; it is clamped back to
            // `kTiles`.
            k = static_cast<int>(kTiles * rnd()) + 1;
            if (k > kTiles) k = kTiles;
        } while (cases_[k] != 0);
        cases_[k] = p;
    }
    if (!solvable()) {
        // Swapping two real tiles flips the inversion parity and leaves the gap where it is, so
        // the check then passes.
        std::swap(cases_[1], cases_[2]);  // one transposition of two tiles, neither the gap
    }
}

bool Puzzle::solvable() const {
    // Permutation parity by inversions of the tiles read in cell order.
    std::array<int, kTiles + 1> at{};
    for (int k = 1; k <= kTiles; ++k) at[cases_[k]] = k;
    int inversions = 0;
    for (int i = 1; i <= kTiles; ++i)
        for (int j = i + 1; j <= kTiles; ++j)
            if (at[i] > at[j]) ++inversions;
    const int g = cases_[kTiles];
    const int distance = std::abs(column(g) - column(kTiles)) + std::abs(row(g) - row(kTiles));
    // A legal move changes the inversion parity and the gap's distance from the last cell by one
    // each, so their parities must match.
    return inversions % 2 == distance % 2;
}

void Puzzle::swapWithGap(int tile) {
    std::swap(cases_[tile], cases_[kTiles]);
}

bool Puzzle::click(int index) {
    if (index < 1 || index > kTiles) return false;
    const int a = cases_[index], g = cases_[kTiles];
    if (a < 1 || g < 1) return false;
    const int cA = column(a), rA = row(a), cG = column(g), rG = row(g);
    if ((cA == cG && std::abs(rA - rG) == 1) || (rA == rG && std::abs(cA - cG) == 1)) {
        swapWithGap(index);
        return true;
    }
    if (cA == cG && rA != rG) {
        const int step = rA > rG ? 1 : -1;
        // Steps from the cell next to the gap toward the clicked tile. Each tile in turn is then
        // adjacent to the gap and takes the single-swap branch.
        for (int i = rG + step; i != rA + step; i += step) click(lequel(cellAt(cA, i)));
        return true;
    }
    if (rA == rG && cA != cG) {
        const int step = cA > cG ? 1 : -1;
        for (int i = cG + step; i != cA + step; i += step) click(lequel(cellAt(i, rA)));
        return true;
    }
    return false;
}

}  // namespace sliding
