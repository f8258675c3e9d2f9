#pragma once
// Computations of the gravitation window, apart from its widgets: the playfield's frame, the
// projectile game's draws, shell path, hit and miss tests and tank drift, and the mapping of a
// mouse drag to the speed and angle bars (through the shared direction search `ang`).
// Coordinates are twips, x to the right and y downward.
//
// The shell follows the parabola of a launch at speed u and angle t, measured along x:
//   h(x) = x tan t - 0.5 * 0.01 * x^2 / (u cos t)^2,   u = speed * 15 / 30,
// drawn at (left wall + x, launch top + 50 - h) in steps of 10 twips of x.
#include <optional>

namespace gravity {

inline constexpr double kLeftWall = 120;
inline constexpr double kTopLine = 1680;
inline constexpr double kRightWall = 10740;
inline constexpr double kFloor = 7320;
inline constexpr double kSeaSurface = 1980;
inline constexpr double kShellStep = 10;  // twips of x per sub-step

struct Point {
    double x = 0, y = 0;
};

// A rectangle whose border belongs to it.
struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    bool contains(double x, double y) const {
        return top <= y && y <= top + height && left <= x && x <= left + width;
    }
};

// The projectile scene's draws, r uniform in [0, 1): launch point between 2680 and 6320,
// target between 1120 and 9740.
double launch_top(double r);
double target_left(double r);

// The shell after covering x twips from a launch point whose top is launchTop; nothing when
// the path cannot be computed (no speed, a vertical shot, a non-finite result).
std::optional<Point> shell_position(double x, double speed, double angleDegrees, double launchTop);
// Beyond the right wall or below the floor; a shell above the top line flies on.
bool shell_missed(const Point& p);

// One tick of the tank's drift: a random turn when r * 1000 < 1, the move to the left by
// `drift` (of the tank and of its reference point), and a turn at 1120 and at 9740.
// Returns the new drift.
int tank_drift(int drift, double r, double& tankLeft, double& targetLeft);

// A drag from (x1, y1) to (x2, y2) in game 0, 1 or 2 with the window `windowWidth` twips
// wide: the speed and the angle for the bars (which refuse values outside their ranges);
// nothing where the computation fails.
struct Aim {
    std::optional<int> speed;
    std::optional<int> angle;
};
Aim aim(int game, double x1, double y1, double x2, double y2, double windowWidth);

// Shells per hit; nothing while no hit is recorded.
std::optional<double> average(long shots, long hits);

}  // namespace gravity
