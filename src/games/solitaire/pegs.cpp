/*
 * Keeps peg-solitaire state in plain arrays: which of the 7 x 7 cells show a marble, the cell
 * being dragged, the marble count and a history of jumps. The window calls dragOver when a marble
 * is picked up, then dropOnHole, dropElsewhere or groundMove. Cell 0 is never on the board, so 0
 * serves both as "no drag" and as the end mark of the history.
 */
#include "pegs.h"

#include <cstdlib>

namespace pegs {

// The cross is every cell in rows 2 to 4 or columns 2 to 4: 21 + 12 = 33 cells.
bool onBoard(int index) {
    if (index < 0 || index >= kCells) return false;
    const int r = index / 7, c = index % 7;
    return (r >= 2 && r <= 4) || (c >= 2 && c <= 4);
}

void Game::reset() {
    for (int i = 0; i < kCells; ++i) shown_[i] = onBoard(i);
    history_.fill(Move{});
    drag_ = moveNo_ = 0;
    marbles_ = 33;
    undo_ = redo_ = false;
}

void Game::dragOver(int index) {
    if (!shown(index) || !onBoard(index)) return;
    // A drag that no drop received ends here: its marble stays in play.
    if (drag_ != 0) shown_[drag_] = true;
    shown_[index] = false;
    drag_ = index;
}

Game::Drop Game::dropOnHole(int to) {
    if (drag_ == 0 || !onBoard(to)) return Drop::None;
    if (shown_[to]) {  // the marble lies above its hole and takes the drop
        dropElsewhere();
        return Drop::Refused;
    }
    // At 33, every hole except the dragged marble's own is covered, so the first removal only
    // happens when the marble is dropped back on its own hole, which takes it off the board.
    if (marbles_ == 33) {
        shown_[to] = false;
        shown_[drag_] = false;
        marbles_ = 32;
        drag_ = moveNo_ = 0;
        undo_ = redo_ = false;
        return Drop::FirstRemoval;
    }
    const int from = drag_;
    drag_ = 0;
    // A jump covers exactly two cells along a row or a column, so (from + to) / 2 is the cell
    // jumped over: from 10 to 24 passes 17.
    const int dr = std::abs(to / 7 - from / 7), dc = std::abs(to % 7 - from % 7);
    const bool straight = (dr == 2 && dc == 0) || (dr == 0 && dc == 2);
    if (!straight || !shown_[(from + to) / 2] || moveNo_ >= kHistory - 1) {
        shown_[from] = true;
        return Drop::Refused;
    }
    undo_ = true;
    redo_ = false;
    ++moveNo_;
    history_[moveNo_] = {from, to};
    // Clearing the next entry cuts off any redo left by earlier undos.
    history_[moveNo_ + 1] = {};
    shown_[from] = false;
    shown_[(from + to) / 2] = false;
    shown_[to] = true;
    --marbles_;
    return marbles_ == 1 ? Drop::Won : Drop::Jump;
}

void Game::dropElsewhere() {
    if (drag_ != 0) shown_[drag_] = true;
    drag_ = 0;
}

void Game::groundMove() {
    // The drag ends here too: a stale index would bring a marble back after a later jump.
    dropElsewhere();
}

bool Game::undo() {
    if (!undo_ || moveNo_ < 1) return false;
    ++marbles_;
    const Move m = history_[moveNo_];
    shown_[m.from] = true;
    shown_[(m.from + m.to) / 2] = true;
    shown_[m.to] = false;
    if (--moveNo_ == 0) undo_ = false;
    redo_ = true;
    return true;
}

bool Game::redo() {
    if (!redo_ || moveNo_ >= kHistory - 1 || history_[moveNo_ + 1].from == 0) return false;
    --marbles_;
    ++moveNo_;
    const Move m = history_[moveNo_];
    shown_[m.from] = false;
    shown_[(m.from + m.to) / 2] = false;
    shown_[m.to] = true;
    if (history_[moveNo_ + 1].from == 0) redo_ = false;
    undo_ = true;
    return true;
}

}  // namespace pegs
