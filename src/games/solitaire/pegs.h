#pragma once
// Peg solitaire on the 33-hole cross, without widgets: which marbles show, the drag, the
// first removal, jumps and the history of jumps with undo and redo.
#include <array>

namespace pegs {

inline constexpr int kCells = 49;     // 7 x 7, index 7r + c
inline constexpr int kHistory = 35;   // entries 1 to 35

bool onBoard(int index);

struct Move {
    int from = 0, to = 0;
};

class Game {
public:
    Game() { reset(); }

    void reset();
    bool shown(int index) const { return index >= 0 && index < kCells && shown_[index]; }
    int marblesLeft() const { return marbles_; }
    int moveNo() const { return moveNo_; }
    int dragIndex() const { return drag_; }
    bool canUndo() const { return undo_; }
    bool canRedo() const { return redo_; }
    const Move& entry(int i) const { return history_[i]; }

    enum class Drop { None, FirstRemoval, Refused, Jump, Won };
    // A marble picked up: hidden while it is dragged.
    void dragOver(int index);
    // The dragged marble let go on the hole `index`.
    Drop dropOnHole(int index);
    // Let go on a marble or on the ground: the dragged marble shows again.
    void dropElsewhere();
    // A pointer move over the ground after a drag that no drop received.
    void groundMove();
    bool undo();
    bool redo();

private:
    std::array<bool, kCells> shown_{};
    std::array<Move, kHistory + 2> history_{};
    int marbles_ = 33, moveNo_ = 0, drag_ = 0;
    bool undo_ = false, redo_ = false;
};

}  // namespace pegs
