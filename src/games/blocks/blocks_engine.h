#pragma once
// The falling-blocks game without widgets: the grid of resting blocks with the picture type of
// each cell, the falling piece, the next type, the score and the level. The window mirrors the
// cells and the piece in its images after each call. Random source and sound come from outside.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace blocks {

inline constexpr int kCell = 400;  // twips
inline constexpr int kCols = 11;
inline constexpr int kRows = 20;
inline constexpr int kStartCol = 6;
inline constexpr int kLevels = 9;
inline constexpr std::array<int, kLevels + 1> Fall_Speeds = {0, 700, 500, 300, 200, 150, 100, 75, 40, 10};

struct Block {
    int col = 0;
    int row = 0;
    bool operator==(const Block&) const = default;
};

struct Piece {
    int type = 0;   // 1 to 7
    int state = 0;  // 0 for the square, else 1 to 2 or 1 to 4
    std::array<Block, 4> b{};
};

// The cells of a new piece of `type` (1 to 7) in its first state.
Piece creation(int type);

class Engine {
public:
    struct Hooks {
        std::function<double()> rnd;            // uniform in [0, 1)
        std::function<void()> randomize;        // reseed from the clock
        std::function<void(const QString&)> sound;
        std::function<void(int16_t)> score;     // the score as shown, at each change or reset
    };
    explicit Engine(Hooks hooks);

    // 0 for an empty cell, -1 for a resting block; rows 1..20, columns 1..11.
    int grid(int row, int col) const { return grid_[row][col]; }
    void setGrid(int row, int col, int v) { grid_[row][col] = static_cast<int16_t>(v); }
    // The picture type a cell shows, 0 for none.
    int cellPicture(int row, int col) const { return pic_[row][col]; }
    static int Convert_2D_to_1D(int row, int col) { return (row - 1) * kCols + col; }

    Piece piece;
    int Next_Type = 1;
    int16_t score = 0;
    int level = 1;

    void New_Game();
    void Create_Piece();
    // The fall tick; true when it ended the game.
    bool tmrFall_Timer();
    // The fall interval that the last tick set, in ms.
    int interval() const;
    bool Rotate_Blocks();
    bool Shift_Blocks_Left();
    bool Shift_Blocks_Right();
    void Shoot_Blocks_Down();
    bool Check_For_Collision() const;
    bool Can_Shift_Blocks_Left() const;
    bool Can_Shift_Blocks_Right() const;
    void Check_For_Row();
    void Copy_Rows_Down(int From_Filled_Row);
    void Update_Score();

private:
    bool all_inside() const;
    void come_to_rest();
    void move_down();
    double draw_type();
    void sound(const char* name) const;
    void show_score() const;

    Hooks hooks_;
    std::array<std::array<int16_t, kCols + 1>, kRows + 1> grid_{};
    std::array<std::array<int8_t, kCols + 1>, kRows + 1> pic_{};
};

}  // namespace blocks
