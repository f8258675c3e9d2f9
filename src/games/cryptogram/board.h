#pragma once
// The cryptogram's layout and typing, without widgets: one cell per character of the phrase,
// numbered from 1 like the window's boxes and labels.
#include <QChar>
#include <QString>
#include <vector>

namespace cryptogram {

inline constexpr int kCellWidth = 435;
inline constexpr int kFormWidth = 11820;
inline constexpr int kFirstLeft = 240, kFirstTop = 2100, kLineHeight = 1110, kBoxDrop = 525;

struct Cell {
    QChar ch;        // the character of the phrase
    bool letter;     // A to Z: a box to type in
    QChar label;     // the shifted capital for a letter (shown as a symbol), else the character
    int left, top;   // the label's corner, twips; the box sits kBoxDrop lower
    QString box;     // what the box holds
};

class Board {
public:
    Board() = default;
    Board(const QString& solution, int shift);

    int size() const { return static_cast<int>(cells_.size()) - 1; }
    const Cell& cell(int k) const { return cells_[k]; }
    void setBox(int k, const QString& text);
    void clearBoxes();
    const QString& solution() const { return solution_; }
    // The window height that shows every line: the last line's boxes + 1210 twips.
    int neededHeight() const;

    int firstLetter() const;     // 0 when none
    int nextLetter(int k) const; // 0 when none
    int prevLetter(int k) const;
    int above(int k) const;      // the letter box found upward in the same column, or 0
    int below(int k) const;

    bool allLettersEmpty() const;
    QString playerText() const;
    bool solved() const;

    struct Result {
        bool changed = false;  // a letter was placed
        bool solved = false;
        int focus = 0;         // the letter box to focus next, 0 for none
    };
    // A key typed in box k (any character; only A to Z, in either case, is placed).
    Result type(int k, QChar key);
    // The first wrong or empty letter box gets its right letter; 0 result when all are right.
    Result sos();

private:
    int vertical(int k, int step) const;
    std::vector<Cell> cells_{Cell{}};  // index 0 unused
    QString solution_;
};

}  // namespace cryptogram
