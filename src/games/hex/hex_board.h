#pragma once
// The Hex board apart from its widgets: cell numbering and places, the neighbour order of the
// win search, and the win search itself. A cell is (i, j), row and column 0..10, or its index
// n = 11 i + j. Red joins row 0 to row 10, blue column 0 to column 10.
//
// Screen layout (twips): cell control (i, j) at left 5160 + 480 (j - i), top 240 + 240 (i + j),
// 480 square; its hexagon is flat-topped with vertices (+-320, 0) and (+-160, +-240) around the
// control's centre. So row 0 runs from the top corner to the right corner, column 0 from the top
// corner to the left corner, and (i - 1, j - 1), (i + 1, j + 1) lie straight above and below.
#include <array>
#include <cstdint>
#include <string_view>

namespace hex {

inline constexpr int kSize = 11;
inline constexpr int kCells = kSize * kSize;

// One snapshot of the cell marks: '.' empty, 'r' red (the user), 'b' blue (the computer).
using Board = std::array<char, kCells>;
inline constexpr char kEmpty = '.';
inline constexpr char kRed = 'r';
inline constexpr char kBlue = 'b';

constexpr int index(int i, int j) { return kSize * i + j; }
constexpr int row(int n) { return n / kSize; }
constexpr int col(int n) { return n - kSize * (n / kSize); }
constexpr bool onBoard(int i, int j) { return i >= 0 && i < kSize && j >= 0 && j < kSize; }

Board emptyBoard();
// A position written as 11 rows of 11 characters ('.', 'r', 'b'; blanks between them ignored).
// Any other character, or a wrong count, gives an empty board with `ok` false.
Board parse(std::string_view rows, bool* ok = nullptr);

// Places in twips.
inline constexpr int kCellSide = 480;
constexpr int cellLeft(int i, int j) { return 5160 + 480 * (j - i); }
constexpr int cellTop(int i, int j) { return 240 + 240 * (i + j); }
struct Offset {
    int di, dj;
};
struct Vertex {
    int x, y;
};
// Hexagon outline around a cell's centre, clockwise from the right vertex.
inline constexpr std::array<Vertex, 6> kHexVertices = {{{320, 0}, {160, 240}, {-160, 240}, {-320, 0},
                                                        {-160, -240}, {160, -240}}};
constexpr Vertex hexCentre(int i, int j) { return {5400 + 480 * (j - i), 480 + 240 * (i + j)}; }

// The six neighbours in the order the win search visits them.
inline constexpr std::array<Offset, 6> kNeighbours = {{{0, -1}, {0, 1}, {1, 0}, {1, 1}, {-1, -1}, {-1, 0}}};

// The win search of one colour at a time, as the window runs it: start cells along the colour's
// first side in order, `vu` kept between start cells (a group is searched once), one `found`
// flag shared by the whole recursion of a start cell, the far-side cell left unmarked.
class WinSearch {
public:
    explicit WinSearch(const Board& board) : board_(board) {}

    // 0, or 1 when red ("r") joins its sides, 2 when blue ("b") does.
    int qui_gagne(char colour);
    int qui_gagne1(int& found, char colour, int i, int j);
    void clear() { vu = {}; }

    std::array<std::array<int16_t, kSize>, kSize> vu{};
    long calls = 0;  // calls of qui_gagne1, so tests can see a group searched once

private:
    Board board_;
};

// Both colours: 0 nobody, 1 red, 2 blue.
int gagne(const Board& board);

}  // namespace hex
