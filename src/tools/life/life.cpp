/*
 * Computes generations in two planes: computeNext writes plane 1 from counts read only in plane 0,
 * and step then copies every cell back, so no count ever sees a half-updated generation.
 */
#include "life.h"

#include <algorithm>

namespace life {

void Grid::resize(int n) { n_ = std::clamp(n, kMinSize, kMaxSize); }

void Grid::clear() {
    for (auto& row : cells_[0]) row.fill(0);
}

int Grid::neighbours(int x, int y) const {
    const int xl = x == 0 ? n_ - 1 : x - 1, xr = x == n_ - 1 ? 0 : x + 1;
    const int yu = y == 0 ? n_ - 1 : y - 1, yd = y == n_ - 1 ? 0 : y + 1;
    const auto& p = cells_[0];
    return p[yu][xl] + p[yu][x] + p[yu][xr] + p[y][xl] + p[y][xr] + p[yd][xl] + p[yd][x] + p[yd][xr];
}

void Grid::computeNext() {
    for (int x = 0; x < n_; ++x)
        for (int y = 0; y < n_; ++y) {
            const int n = neighbours(x, y);
            cells_[1][y][x] = (n == 3 || (n == 2 && cells_[0][y][x] == 1)) ? 1 : 0;
        }
}

int Grid::step() {
    computeNext();
    for (int x = 0; x < n_; ++x)
        for (int y = 0; y < n_; ++y) commit(x, y);
    return live();
}

int Grid::live() const {
    int count = 0;
    for (int y = 0; y < n_; ++y)
        for (int x = 0; x < n_; ++x) count += cells_[0][y][x];
    return count;
}

// With N = 20, (8110 - 380) / 20 truncates to 386 twips, and window_width gives 920 + 20 * 386 =
// 8640.
int cell_size(int n) { return (kWindowHeight - 380) / n; }
int window_width(int n) { return 920 + n * cell_size(n); }

}  // namespace life
