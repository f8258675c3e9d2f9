/*
 * Implements the board helpers and the connection test: parse turns text into a Board, and
 * WinSearch walks each colour's groups from its first side to learn whether one reaches the far
 * side. gagne runs red, then blue, on one search object and clears the visited marks between the
 * two.
 */
#include "hex_board.h"

namespace hex {

Board emptyBoard() {
    Board b;
    b.fill(kEmpty);
    return b;
}

Board parse(std::string_view rows, bool* ok) {
    Board b = emptyBoard();
    int n = 0;
    bool good = true;
    for (char ch : rows) {
        if (ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r') continue;
        // A character other than the three marks, or a 122nd mark, stops parsing; any failure
        // returns an empty board, never a partial one.
        if ((ch != kEmpty && ch != kRed && ch != kBlue) || n >= kCells) {
            good = false;
            break;
        }
        b[n++] = ch;
    }
    if (n != kCells) good = false;
    if (!good) b = emptyBoard();
    if (ok) *ok = good;
    return b;
}

int WinSearch::qui_gagne1(int& found, char colour, int i, int j) {
    ++calls;
    int r = found;
    const char here = board_[index(i, j)];
    const bool farSide = colour == kRed ? i == kSize - 1 : j == kSize - 1;
    if (here == colour && farSide) {
        found = 1;
        return 1;
    }
    vu[i][j] = 1;
    if (here == colour) {
        for (const Offset& o : kNeighbours) {
            const int a = i + o.di, b = j + o.dj;
            // found is shared by reference, so once it is 1 every later call starts with r = 1,
            // and the start cell's call returns 1.
            if (onBoard(a, b) && board_[index(a, b)] == colour && vu[a][b] == 0) r = qui_gagne1(found, colour, a, b);
        }
    }
    return r;
}

int WinSearch::qui_gagne(char colour) {
    int result = 0;
    for (int k = 0; k < kSize; ++k) {
        const int i = colour == kRed ? 0 : k;
        const int j = colour == kRed ? k : 0;
        // Read before the call, because the call marks the start cell in vu; a start whose group
        // an earlier start already searched cannot set the result.
        const bool fresh = board_[index(i, j)] == colour && vu[i][j] == 0;
        int found = 0;
        if (qui_gagne1(found, colour, i, j) == 1 && fresh) result = colour == kRed ? 1 : 2;
    }
    return result;
}

int gagne(const Board& board) {
    WinSearch s(board);
    const int r = s.qui_gagne(kRed);
    s.clear();
    const int b = s.qui_gagne(kBlue);
    return r + b;
}

}  // namespace hex
