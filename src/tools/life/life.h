#pragma once
// The game of life apart from its widgets: a torus of N x N cells (N from 10 to 30), the
// wrap-around neighbour count, the next generation and the numbers of the window's layout.
#include <array>
#include <cstdint>

namespace life {

inline constexpr int kMinSize = 10;
inline constexpr int kMaxSize = 30;
inline constexpr int kWindowHeight = 8110;  // twips
inline constexpr int kGridLeft = 800;       // twips

// Two planes of cells indexed (plane, y, x): plane 0 the current generation, plane 1 the next.
class Grid {
public:
    explicit Grid(int n = 20) { resize(n); }

    int size() const { return n_; }
    // A size outside 10..30 is brought to the nearest end. The cells are kept.
    void resize(int n);

    std::uint8_t at(int x, int y, int plane = 0) const { return cells_[plane][y][x]; }
    void set(int x, int y, bool alive, int plane = 0) { cells_[plane][y][x] = alive ? 1 : 0; }
    void clear();  // plane 0, every cell dead

    // Live neighbours of (x, y) in plane 0; index -1 stands for N - 1 and N for 0.
    int neighbours(int x, int y) const;
    // Plane 1 from plane 0 (birth with 3, survival with 2 or 3); plane 0 is left as it is.
    void computeNext();
    // Plane 1 copied into plane 0 at one cell.
    void commit(int x, int y) { cells_[0][y][x] = cells_[1][y][x]; }
    // One whole generation: computeNext and commit of every cell; the live cells after it.
    int step();
    int live() const;

private:
    int n_ = 20;
    std::array<std::array<std::array<std::uint8_t, kMaxSize>, kMaxSize>, 2> cells_{};
};

// Label k (1-based) of the cell pool shows cell x = (k - 1) div N, y = (k - 1) mod N.
inline int label_index(int x, int y, int n) { return x * n + y + 1; }
inline int cell_x(int k, int n) { return (k - 1) / n; }
inline int cell_y(int k, int n) { return (k - 1) % n; }

// The side of a cell in twips, Int((8110 - 380) / N), and the window's width, 920 + N * side.
int cell_size(int n);
int window_width(int n);
// The timer's interval for a slider value: 20 ms a step.
inline int interval_ms(int slider) { return 20 * slider; }

}  // namespace life
