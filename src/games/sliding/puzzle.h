#pragma once
// The 8 x 8 sliding puzzle without widgets. Cells 1 to 64 run down the columns
// (p = 8 x column + row + 1); tile 64 is the gap.
#include <array>
#include <functional>

namespace sliding {

inline constexpr int kTiles = 64;

inline int column(int cell) { return (cell - 1) / 8; }
inline int row(int cell) { return (cell - 1) % 8; }
inline int cellAt(int col, int r) { return 8 * col + r + 1; }

class Puzzle {
public:
    Puzzle() { order(); }

    int cases(int tile) const { return cases_[tile]; }
    // The tile 1 to 63 standing at `cell`, 0 for the gap's cell or a cell outside 1 to 64.
    int lequel(int cell) const;
    // Every tile drawn at random into cells 1 to 64 in order; `rnd` gives [0, 1). An
    // arrangement that slides cannot order has two tiles other than the gap swapped.
    void shuffle(const std::function<double()>& rnd);
    void order();
    // A click on tile `index`: it and the tiles between it and the gap slide one cell toward
    // the gap along their column or row. False when nothing moves.
    bool click(int index);
    // Whether slides can bring this arrangement to the order.
    bool solvable() const;

private:
    void swapWithGap(int tile);
    std::array<int, kTiles + 1> cases_{};
};

}  // namespace sliding
