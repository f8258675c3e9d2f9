#pragma once
// The Balls! board without its widgets: 25 columns of 10 cells, k = 10 * column + row, rows
// from the top. A cell holds 'r' (red), 'b' (blue), 'v' (green) or 0 (empty). The window hands
// in the random source and the yield of its event loop, and follows the cells through a hook.
#include <array>
#include <functional>

namespace balls_game {

inline constexpr int kColumns = 25, kRows = 10, kCells = 250;

inline int column(int k) { return k / kRows; }
inline int row(int k) { return k - kRows * column(k); }

struct Services {
    std::function<double()> rnd;      // uniform in [0, 1)
    std::function<void()> randomize;  // reseeds from the clock
    std::function<bool()> yield;      // lets events run; false once the window is gone
};

class Board {
public:
    explicit Board(Services services);

    std::array<char, kCells> tag{};
    std::function<void(int)> cellChanged;

    // Fills the board at random: 84 red, 83 blue, 83 green.
    void newGame();
    // A ball with at least one neighbour (above, below, left, right) of its colour.
    bool playable(int k) const;
    // Empties k and, depth first, every cell joined to it whose tag is t, yielding after every
    // ball; n counts them. False when the window went away (the removal stops there).
    bool efface(int k, char t, int& n);
    // Balls fall into the gaps below them; then empty columns close from the right.
    void gravity();
    void closeColumns();
    bool empty() const;

private:
    void set(int k, char t);
    Services sv_;
};

}  // namespace balls_game
