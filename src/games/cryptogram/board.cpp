/*
 * Lays out a cryptogram solution as cells addressed 1 to `size()`, with cell k holding character k
 * - 1. Cells are wrapped into lines at the form's width, and capital letters are labelled with a
 * Caesar-shifted symbol. `type` fills every cell that shares a symbol with the typed letter, and
 * removes that letter from anywhere else. `sos` and `solved` compare the boxes against
 * `solution_`.
 */
#include "board.h"

namespace cryptogram {

namespace {
bool isCapital(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
}  // namespace

Board::Board(const QString& solution, int shift) : solution_(solution) {
    const int n = static_cast<int>(solution.size());
    int col = 0, line = 1;
    // At each space, the next word's length is checked. When the columns so far, plus that word
    // and one more, would pass the form width, the space itself opens a new line at column 1.
    for (int k = 1; k <= n; ++k) {
        const QChar ch = solution[k - 1];
        if (ch == QLatin1Char(' ')) {
            // `indexOf` takes a 0-based start, so starting at k searches after the 1-based
            // position k. A result of -1 gives 0, which means there is no later space and the word
            // runs to the end.
            int j = static_cast<int>(solution.indexOf(QLatin1Char(' '), k)) + 1;  // 1-based, after k
            if (j <= 0) j = n;
            if ((col + (j - k) + 1) * kCellWidth > kFormWidth) {
                col = 0;
                ++line;
            }
        }
        ++col;
        Cell c{ch, isCapital(ch), ch, kFirstLeft + kCellWidth * (col - 1), kFirstTop + kLineHeight * (line - 1), {}};
        if (c.letter) {
            int code = ch.unicode() + shift;
            // The shift is wrapped by one subtraction of 26. For example, 'Y' with a shift of 3 is
            // 92, which becomes 'B'.
            if (code > 'Z') code -= 26;
            c.label = QChar(code);
        }
        cells_.push_back(c);
    }
}

void Board::setBox(int k, const QString& text) {
    if (k >= 1 && k <= size()) cells_[k].box = text;
}

void Board::clearBoxes() {
    for (auto& c : cells_) c.box.clear();
}

int Board::neededHeight() const {
    if (size() == 0) return 0;
    // Height below the last cell's top that still holds its box, plus a fixed margin. An empty
    // board needs 0.
    return cells_.back().top + kBoxDrop + 1210;
}

int Board::firstLetter() const { return nextLetter(0); }

int Board::nextLetter(int k) const {
    for (int j = k + 1; j <= size(); ++j)
        if (cells_[j].letter) return j;
    return 0;
}

int Board::prevLetter(int k) const {
    for (int j = k - 1; j >= 1; --j)
        if (cells_[j].letter) return j;
    return 0;
}

int Board::vertical(int k, int step) const {
    if (k < 1 || k > size()) return 0;
    // The first cell found in that direction with the same left edge is the nearest one in that
    // column. When it is not a letter, the result is 0 and no search goes further.
    for (int j = k + step; j >= 1 && j <= size(); j += step)
        if (cells_[j].left == cells_[k].left) return cells_[j].letter ? j : 0;
    return 0;
}

int Board::above(int k) const { return vertical(k, -1); }
int Board::below(int k) const { return vertical(k, 1); }

bool Board::allLettersEmpty() const {
    for (int j = 1; j <= size(); ++j)
        if (cells_[j].letter && !cells_[j].box.isEmpty()) return false;
    return true;
}

QString Board::playerText() const {
    QString t;
    for (int j = 1; j <= size(); ++j) t += cells_[j].letter ? cells_[j].box : QString(cells_[j].ch);
    return t;
}

bool Board::solved() const { return size() > 0 && playerText() == solution_; }

Board::Result Board::type(int k, QChar key) {
    Result r;
    if (k < 1 || k > size() || !cells_[k].letter) return r;
    const QChar up = key.toUpper();
    // A key that is not A to Z keeps the box's current letter, which is then spread again as
    // below.
    if (isCapital(up)) cells_[k].box = QString(up);
    const QString letter = cells_[k].box.trimmed();
    if (letter.isEmpty()) return r;
    const QChar symbol = cells_[k].label;
    for (int j = 1; j <= size(); ++j) {
        // Each letter is used once: any box showing it is cleared, and then every cell with the
        // same symbol receives it, including this one.
        if (cells_[j].box == letter) cells_[j].box.clear();
        if (cells_[j].label == symbol) cells_[j].box = letter;
    }
    r.changed = true;
    r.solved = solved();
    // `focus` is 0 when no letter cell follows k.
    if (!r.solved) r.focus = nextLetter(k);
    return r;
}

Board::Result Board::sos() {
    for (int j = 1; j <= size(); ++j)
        if (cells_[j].letter && cells_[j].box != QString(solution_[j - 1])) return type(j, solution_[j - 1]);
    return {};
}

}  // namespace cryptogram
