/*
 * Pure functions behind the projectile game and the drag aiming, all in twips. The window supplies
 * each random number and each position, and the functions keep no state between calls, so a tick
 * can call them in any order.
 */
#include "gravity.h"

#include "core/direction.h"

#include <cmath>
#include <numbers>

namespace gravity {

namespace {
// The program's pi (4 atan 1), the same double.
constexpr double kPi = std::numbers::pi;

bool finite(double v) { return std::isfinite(v); }
}  // namespace

// The draw spans 3640 twips from 2680: r = 0.5 gives 1680 + 1000 + 0.5 * 3640 = 4500.
double launch_top(double r) { return kTopLine + 1000 + r * ((kFloor - kTopLine) - 2000); }
double target_left(double r) { return kLeftWall + 1000 + r * ((kRightWall - kLeftWall) - 2000); }

std::optional<Point> shell_position(double x, double speed, double angleDegrees, double launchTop) {
    // Speed 15 at 45 degrees gives u = 7.5 and uc about 5.30, so at x = 100 the height is 100 -
    // 0.5 * 10000 * 0.01 / 28.125, about 98.2.
    const double u = speed * 15 / 30;
    const double t = angleDegrees * kPi / 180;
    const double uc = u * std::cos(t);
    const double h = x * std::tan(t) - 0.5 * x * x * 0.01 / (uc * uc);
    const Point p{kLeftWall + x, launchTop + 50 - h};
    // With uc 0 the division above has already given an infinite or NaN height; this test discards
    // that result.
    if (uc == 0 || !finite(p.x) || !finite(p.y)) return std::nullopt;
    return p;
}

bool shell_missed(const Point& p) { return p.x > kRightWall || p.y > kFloor; }

int tank_drift(int drift, double r, double& tankLeft, double& targetLeft) {
    if (r * 1000 < 1) drift = -drift;
    tankLeft -= drift;
    targetLeft -= drift;
    if (targetLeft < kLeftWall + 1000) drift = -drift;
    if (targetLeft > kRightWall - 1000) drift = -drift;
    return drift;
}

Aim aim(int game, double x1, double y1, double x2, double y2, double windowWidth) {
    Aim a;
    const double len = std::hypot(x2 - x1, y2 - y1);
    const double f = game == 0 ? 2 : game == 1 ? 1 : 3;
    if (windowWidth > 0) {
        // Game 0 with a 1000-twip drag in a 10000-twip window gives floor(2 * 3.9) = 7.
        const double s = std::floor(f * (1 + 29 * len / windowWidth));
        if (finite(s) && std::fabs(s) < 1e9) a.speed = static_cast<int>(s);
    }
    // A drag of no length gives no direction: the search then finds none.
    double ca = 0, sa = 0;
    if (len > 0) {
        ca = (x2 - x1) / len;
        sa = (game == 1 ? y2 - y1 : y1 - y2) / len;
    }
    int deg = static_cast<int>(std::floor(direction::ang(ca, sa) * 180 / kPi));
    if (game == 0 && deg < 1) deg = 1;
    if (game == 2 && deg > 180) deg -= 360;
    a.angle = deg;
    return a;
}

std::optional<double> average(long shots, long hits) {
    if (hits == 0) return std::nullopt;
    return static_cast<double>(shots) / static_cast<double>(hits);
}

}  // namespace gravity
