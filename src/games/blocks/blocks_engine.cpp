/*
 * Runs the rules of a falling-block game, in which a four-cell piece falls through a grid, can be
 * shifted, rotated or dropped, and then settles, with each full row cleared for 100 points. Two
 * grids are kept aligned by the same row copies: grid_ marks occupied cells and pic_ holds the
 * type that filled each one. New_Game must run first, because it clears both grids, zeroes the
 * score and sets up the current piece and Next_Type. Every settling piece then draws the one after
 * it. Sound, score display and random numbers come from hooks, each skipped when unset.
 */
#include "blocks_engine.h"

#include <algorithm>
#include <cmath>

namespace blocks {
namespace {

// Cells of each type at creation, relative to the start column: (column offset, row).
constexpr int kShapes[8][4][2] = {
    {},
    {{0, -3}, {0, -2}, {0, -1}, {0, 0}},
    {{-1, -1}, {-1, 0}, {0, 0}, {1, 0}},
    {{-1, 0}, {0, 0}, {1, 0}, {1, -1}},
    {{0, 0}, {0, -1}, {1, -2}, {1, -1}},
    {{-1, -2}, {-1, -1}, {0, 0}, {0, -1}},
    {{-1, 0}, {1, 0}, {0, -1}, {0, 0}},
    {{0, -1}, {1, -1}, {0, 0}, {1, 0}},
};

// Selects which check runs before a rotation: none, the left or right shift test, or the bar's
// column or row bounds.
enum class Room { None, Left, Right, BarFlat, BarStand };

// An offset from one block of the piece: `block` picks the block, and dc and dr give the column
// and row offsets.
struct Step {
    int block;  // 0 to 3 for B1 to B4
    int dc, dr;
};

// One rotation step for a type in state `from`; only the first nTests tests and the first nMoves
// moves count.
struct Rotation {
    int type, from;
    Room room;
    int nTests;
    Step tests[3];
    int nMoves;
    Step moves[4];
};

// One step of each rotation: the room test, the cells that must be empty (relative to the
// blocks before the move) and the moves.
constexpr Rotation kRotations[] = {
    {1, 1, Room::BarFlat, 0, {}, 4, {{0, -2, 1}, {1, -1, 0}, {2, 0, -1}, {3, 1, -2}}},
    {1, 2, Room::BarStand, 3, {{2, 0, 1}, {2, 0, 2}, {2, 0, -1}}, 4, {{0, 2, -1}, {1, 1, 0}, {2, 0, 1}, {3, -1, 2}}},
    {2, 1, Room::None, 1, {{1, 0, 1}}, 3, {{1, 1, -1}, {2, -1, 0}, {3, -2, 1}}},
    {2, 2, Room::Right, 2, {{1, 1, 0}, {1, 1, 1}}, 2, {{2, 2, -1}, {3, 2, -1}}},
    {2, 3, Room::None, 2, {{0, 0, 2}, {1, 0, 2}}, 3, {{0, 0, 2}, {2, -1, 1}, {3, -1, 1}}},
    {2, 4, Room::Right, 2, {{2, 1, 0}, {2, -1, 0}}, 3, {{0, 0, -2}, {1, -1, 1}, {3, 1, -1}}},
    {3, 1, Room::None, 2, {{2, 0, 1}, {1, 0, 1}}, 3, {{0, 1, 1}, {2, -1, -1}, {3, 0, 2}}},
    {3, 2, Room::Left, 2, {{2, -1, 0}, {1, -1, 0}}, 3, {{0, -1, -1}, {1, -1, -1}, {3, 0, -2}}},
    {3, 3, Room::None, 2, {{3, 0, 1}, {3, 0, 2}}, 2, {{0, 2, 1}, {1, 2, 1}}},
    {3, 4, Room::Left, 2, {{1, -1, 0}, {1, -2, 0}}, 3, {{0, -2, -1}, {1, -1, 0}, {2, 1, 1}}},
    {4, 1, Room::Left, 1, {{2, -2, 0}}, 2, {{0, -1, -2}, {2, -1, 0}}},
    {4, 2, Room::None, 1, {{1, 0, 1}}, 2, {{0, 1, 2}, {2, 1, 0}}},
    {5, 1, Room::Right, 1, {{0, 2, 0}}, 2, {{0, 1, 0}, {2, 1, -2}}},
    {5, 2, Room::None, 1, {{3, 0, 1}}, 2, {{0, -1, 0}, {2, -1, 2}}},
    {6, 1, Room::None, 1, {{3, 0, 1}}, 1, {{0, 1, 1}}},
    {6, 2, Room::Left, 1, {{3, -1, 0}}, 2, {{0, -1, -1}, {2, 0, 2}}},
    {6, 3, Room::None, 1, {{3, 0, -1}}, 2, {{2, 0, -2}, {1, -1, 1}}},
    {6, 4, Room::Right, 1, {{3, 1, 0}}, 1, {{1, 1, -1}}},
};

// The number of rotation states, which Rotate_Blocks uses to wrap the state: 0 for the square, 2
// for types 1, 4 and 5, and 4 for the rest.
int states(int type) { return type == 7 ? 0 : (type == 1 || type == 4 || type == 5) ? 2 : 4; }

}  // namespace

Piece creation(int type) {
    Piece p;
    if (type < 1 || type > 7) return p;
    p.type = type;
    // The square starts in state 0, which matches no rotation entry, so it never rotates; every
    // other type starts in state 1.
    p.state = type == 7 ? 0 : 1;
    // Every offset row is 0 or less, so the piece enters from above the grid.
    for (int k = 0; k < 4; ++k) p.b[k] = {kStartCol + kShapes[type][k][0], kShapes[type][k][1]};
    return p;
}

Engine::Engine(Hooks hooks) : hooks_(std::move(hooks)) {}

void Engine::sound(const char* name) const {
    if (hooks_.sound) hooks_.sound(QString::fromLatin1(name));
}

void Engine::show_score() const {
    if (hooks_.score) hooks_.score(score);
}

// Gives 1 to 7 for rnd in [0, 1): for example, 0.99 gives floor(6.93) + 1 = 7. With no rnd hook
// the result is always 1.
double Engine::draw_type() { return std::floor(7 * (hooks_.rnd ? hooks_.rnd() : 0.0)) + 1; }

void Engine::New_Game() {
    if (hooks_.randomize) hooks_.randomize();
    int first = static_cast<int>(draw_type());
    // A first type of 5 or 6 is drawn again once, and the second draw is kept whatever it is.
    if (first == 5 || first == 6) first = static_cast<int>(draw_type());
    Next_Type = std::clamp(first, 1, 7);
    Create_Piece();
    score = 0;
    show_score();
    for (auto& row : pic_) row.fill(0);
    for (auto& row : grid_) row.fill(0);
}

void Engine::Create_Piece() {
    sound("BUMP.WAV");
    piece = creation(Next_Type);
    int next = std::clamp(static_cast<int>(draw_type()), 1, 7);
    // The next type is redrawn once if it matches the piece just created, so repeats are rarer but
    // still possible.
    if (next == piece.type) next = std::clamp(static_cast<int>(draw_type()), 1, 7);
    Next_Type = next;
}

bool Engine::Check_For_Collision() const {
    for (const Block& b : piece.b) {
        // Blocks above the grid never collide; a block on the last row rests on the floor, and any
        // other block checks the cell below it.
        if (b.row < 0) continue;
        if (b.row >= kRows) return true;
        if (grid_[b.row + 1][b.col] != 0) return true;
    }
    return false;
}

bool Engine::all_inside() const {
    // Row 0 counts as outside, so a piece settles only when every block's row is above 0.
    return std::all_of(piece.b.begin(), piece.b.end(), [](const Block& b) { return b.row > 0; });
}

void Engine::come_to_rest() {
    for (const Block& b : piece.b) {
        // A settled cell holds -1 in grid_, so row checks and collision checks see it, while pic_
        // keeps the piece's type.
        grid_[b.row][b.col] = -1;
        pic_[b.row][b.col] = static_cast<int8_t>(piece.type);
    }
    Create_Piece();
}

void Engine::move_down() {
    for (Block& b : piece.b) ++b.row;
}

bool Engine::tmrFall_Timer() {
    sound("MOVE.WAV");
    bool over = false;
    // After a piece settles, the move_down below moves the newly created piece, so it takes its
    // first step in the same tick. A collision while any block is still outside reports the game
    // as over.
    if (Check_For_Collision()) {
        if (all_inside()) come_to_rest();
        else over = true;
    }
    move_down();
    Check_For_Row();
    return over;
}

int Engine::interval() const {
    const int lv = std::clamp(level, 1, kLevels);
    // The level's fall speed shortens by 1 for each 50 points and never drops below 10: a speed of
    // 300 with a score of 1000 gives 280.
    return std::max(10, Fall_Speeds[lv] - score / 50);
}

void Engine::Check_For_Row() {
    // Rows are scanned top to bottom. After a clear, the row moved into r came from r - 1, which
    // was already found not full, so the scan can safely go on at r + 1.
    for (int r = 1; r <= kRows; ++r) {
        bool full = true;
        for (int c = 1; c <= kCols && full; ++c) full = grid_[r][c] != 0;
        if (!full) continue;
        Update_Score();
        Copy_Rows_Down(r);
    }
}

void Engine::Copy_Rows_Down(int From_Filled_Row) {
    if (From_Filled_Row < 1 || From_Filled_Row > kRows) return;
    for (int c = 1; c <= kCols; ++c) {
        // Copying upward from the filled row reads each row above before it is overwritten; row 1
        // then empties.
        for (int r = From_Filled_Row; r >= 2; --r) {
            grid_[r][c] = grid_[r - 1][c];
            pic_[r][c] = pic_[r - 1][c];
        }
        grid_[1][c] = 0;
        pic_[1][c] = 0;
    }
}

void Engine::Update_Score() {
    if (score > INT16_MAX - 100) return;  // a 16-bit score stops at 32 700
    score = static_cast<int16_t>(score + 100);
    show_score();
}

bool Engine::Can_Shift_Blocks_Left() const {
    // The room test looks at a single block chosen by type and state: block 2 for type 3 in state
    // 4, block 1 for type 5, and block 0 otherwise.
    const int k = (piece.type == 3 && piece.state == 4) ? 2 : piece.type == 5 ? 1 : 0;
    return piece.b[k].col >= 2;
}

bool Engine::Can_Shift_Blocks_Right() const {
    int k = 3;
    // The right test uses block 1 for type 2 in state 2 and for types 6 and 7, block 2 for type 5,
    // and block 3 otherwise.
    if ((piece.type == 2 && piece.state == 2) || piece.type == 6 || piece.type == 7) k = 1;
    else if (piece.type == 5) k = 2;
    return piece.b[k].col < kCols;
}

bool Engine::Shift_Blocks_Left() {
    // Neighbour cells are checked only for blocks within the grid's rows, so a piece still above
    // the grid shifts freely.
    for (const Block& b : piece.b)
        if (b.row > 0 && b.col > 1 && b.row <= kRows && grid_[b.row][b.col - 1] != 0) return false;
    if (!Can_Shift_Blocks_Left()) return false;
    // Never leave the grid's columns, whichever block the room test looked at.
    for (const Block& b : piece.b)
        if (b.col - 1 < 1) return false;
    // All four blocks move only after every check has passed.
    for (Block& b : piece.b) --b.col;
    return true;
}

bool Engine::Shift_Blocks_Right() {
    for (const Block& b : piece.b)
        if (b.row > 0 && b.col < kCols && b.row <= kRows && grid_[b.row][b.col + 1] != 0) return false;
    if (!Can_Shift_Blocks_Right()) return false;
    for (const Block& b : piece.b)
        if (b.col + 1 > kCols) return false;
    for (Block& b : piece.b) ++b.col;
    return true;
}

bool Engine::Rotate_Blocks() {
    const Rotation* rot = nullptr;
    // Each type and state pair appears at most once in the table, so the last match is the only
    // one.
    for (const Rotation& r : kRotations)
        if (r.type == piece.type && r.from == piece.state) rot = &r;
    if (!rot) return false;
    const Piece& p = piece;
    switch (rot->room) {
        case Room::None: break;
        case Room::Left: if (!Can_Shift_Blocks_Left()) return false; break;
        case Room::Right: if (!Can_Shift_Blocks_Right()) return false; break;
        // The flat bar needs block 0 in columns 3 to 10, and the standing bar needs block 2 no
        // lower than row 18.
        case Room::BarFlat: if (p.b[0].col < 3 || p.b[0].col > 10) return false; break;
        case Room::BarStand: if (p.b[2].row > 18) return false; break;
    }
    for (int i = 0; i < rot->nTests; ++i) {
        const Step& t = rot->tests[i];
        const int c = p.b[t.block].col + t.dc, r = p.b[t.block].row + t.dr;
        // A test below the grid or beside it refuses the rotation; one above the grid is empty.
        if (c < 1 || c > kCols || r > kRows) return false;
        if (r >= 1 && grid_[r][c] != 0) return false;
    }
    // The moves are made on a copy, so a rotation refused at this point leaves the piece as it
    // was.
    Piece moved = piece;
    for (int i = 0; i < rot->nMoves; ++i) {
        const Step& m = rot->moves[i];
        moved.b[m.block].col += m.dc;
        moved.b[m.block].row += m.dr;
    }
    for (const Block& b : moved.b)
        if (b.col < 1 || b.col > kCols || b.row > kRows) return false;
    // States advance in a cycle: type 2 in state 4 gives 4 % 4 + 1 = 1, and the bar in state 1
    // gives 2.
    moved.state = rot->from % states(piece.type) + 1;
    piece = moved;
    return true;
}

void Engine::Shoot_Blocks_Down() {
    // The piece falls one row at a time, clearing rows after each step, until it collides; the
    // loop always ends because a block that reaches row kRows collides.
    while (!Check_For_Collision()) {
        move_down();
        Check_For_Row();
    }
    // A piece that stops with a block outside the grid stays where it is, and the next fall tick
    // then reports the game as over.
    if (all_inside()) come_to_rest();
}

}  // namespace blocks
