#pragma once
// The aliens game without widgets: the formation of four rows of twelve, the ship, four
// missiles, eleven bomb slots, the explosion, the lives, score, level and best, and the two
// ticks. Positions are twips. The window mirrors this state in its images after each call;
// the random source, sound, the formation timer, the best's storage and the yield come from
// outside.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace aliens {

inline constexpr int kRows = 4, kCols = 12, kMissiles = 4, kBombs = 11, kLives = 3;
inline constexpr double kAlienSize = 345;
inline constexpr double kMissileSize = 240, kBombSize = 240;
inline constexpr double kShipWidth = 465, kShipHeight = 480;
inline constexpr double kWindowWidth = 11200 + 100, kWindowHeight = 7800 + 500;
inline constexpr double kTopLine = 800;
inline constexpr int kRowPoints[kRows] = {60, 45, 30, 15};

struct Sprite {
    double left = 0, top = 0;
    bool on = false;       // alive, flying or falling
    bool visible = false;  // what the image shows
};

class Engine {
public:
    struct Hooks {
        std::function<double()> rnd;       // uniform in [0, 1)
        std::function<void()> randomize;   // reseed from the clock
        std::function<void(const QString&)> sound;
        std::function<void()> timers;      // the formation timer's state or interval changed
        std::function<bool()> yield;       // lets events run; false once the window is gone
        std::function<void(int16_t)> save_best;
    };
    explicit Engine(Hooks hooks);

    std::array<std::array<Sprite, kCols>, kRows> alien{};  // [row A..D][column]
    std::array<Sprite, kMissiles> missile{};
    std::array<Sprite, kBombs> bomb{};
    std::array<bool, kLives> lives{};
    Sprite ship{kWindowWidth / 2 - kShipWidth / 2, kWindowHeight - 2 * kShipHeight, true, true};
    Sprite explosion{};

    int32_t points = 0;
    int16_t best = 0;
    int16_t level = 1;
    int step = 30;
    double left_limit = 200, right_limit = kWindowWidth - 600;
    int32_t wave_top = 0;
    bool game_over = false;
    int boom_count = 0;

    // The formation timer (tmrMonster) and the missiles-and-bombs timer (tmrBulletsMove).
    bool monster_on = false;
    int monster_interval = 100;
    bool bullets_on = true;

    // What the score and level labels show: set by the formation tick.
    int32_t shown_points = 0;
    int16_t shown_level = 0;

    void NewGame();
    void NewWave();
    int MoveMonsters();
    void new_bombi(int row, int col, int rn1, int xmr);
    void tmrMonster_Timer();
    // Returns false when the window went away during a yield.
    bool tmrBulletsMove_Timer();
    void KeyAction(int key);
    void Form_MouseMove(double x);
    // The interval that a formation step sets.
    static int interval(int living, int level);
    static double min(double i, double j) { return i < j ? i : j; }
    static double max(double i, double j) { return i > j ? i : j; }
    int living() const;

private:
    void set_monster(bool on);
    void sound(const char* name) const;
    double rnd() const { return hooks_.rnd ? hooks_.rnd() : 0.0; }
    bool yield() const { return hooks_.yield ? hooks_.yield() : true; }
    Hooks hooks_;
};

}  // namespace aliens
