#pragma once
// Computations of the double pendulum, apart from its widgets: two arms of length 1 with
// masses 1 hung from the pivot, integrated by a Verlet step with an energy correction. Each
// arm's angle phi is its angle from the downward vertical less pi/2, so sin phi is its height.
// On screen the arms are 1880 twips long: bob = joint + 1880 (cos phi, -sin phi).
//
// The bars give the starting position: the angle bar the upper arm's angle a (degrees from
// the downward vertical, positive to the right), the speed bar s (1 to 30) the lower arm's
// absolute angle pi (s - 1) / 29.1, so the lower arm never leans to the left.
#include <functional>
#include <optional>

#include "gravity.h"

namespace gravity {

inline constexpr Point kPivot{5430, 3090};
inline constexpr double kArmLength = 1880;

struct PendulumPose {
    Point upper, lower;  // the bobs on screen
    double phi1 = 0, phi2 = 0;
};
PendulumPose pendulum_pose(double phi1, double phi2);
// The position the bars set.
PendulumPose pendulum_bars(double angleDegrees, double speed);

// The bar values (speed 1 to 30, angle -180 to 180, the first found on a tie) whose lower bob
// lies nearest to `click`, nearer than `limit`; nothing when none does.
struct BarValues {
    int speed = 0, angle = 0;
};
std::optional<BarValues> pendulum_pick(Point click, double limit);

class Pendulum {
public:
    // At rest at the given angles; the time step grows with the sub-step bar: 0.004 * steps.
    void start(double phi1, double phi2, int steps);
    void step();
    double energy() const;
    double startEnergy() const { return e0_; }
    double phi1() const { return cur_[0]; }
    double phi2() const { return cur_[1]; }
    double dt() const { return dt_; }

private:
    static constexpr double kG = 10;
    double dt_ = 0.004, e0_ = 0, k_ = 0;
    double cur_[2] = {0, 0}, prev_[2] = {0, 0}, omega_[2] = {0, 0}, acc_[2] = {0, 0}, prevAcc_[2] = {0, 0};
};

// The trace's black points from one position of the lower bob to the next: one per twip along
// x, or along y when the bob moved straight up or down.
void trace_points(Point from, Point to, const std::function<void(double, double)>& point);

}  // namespace gravity
