/*
 * Converts the pendulum's angles to screen positions, finds bar values from a click, and
 * integrates the motion. pendulum_pose and pendulum_bars both build a PendulumPose, and
 * pendulum_pick searches pendulum_bars over every bar pair. A Pendulum needs start before step:
 * start sets dt_, e0_ and the previous angles that the Verlet step uses. After each move, step
 * compares energy() with e0_ to set a correction for the next move. trace_points turns two bob
 * positions into callback points.
 */
#include "pendulum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gravity {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 6.28318530717959;  // 2 pi to 15 digits: the angles wrap by this turn
}  // namespace

PendulumPose pendulum_pose(double phi1, double phi2) {
    PendulumPose p;
    p.phi1 = phi1;
    p.phi2 = phi2;
    // Minus sin because screen y grows downward, so a positive phi lifts the bob.
    p.upper = {kPivot.x + kArmLength * std::cos(phi1), kPivot.y - kArmLength * std::sin(phi1)};
    p.lower = {p.upper.x + kArmLength * std::cos(phi2), p.upper.y - kArmLength * std::sin(phi2)};
    return p;
}

PendulumPose pendulum_bars(double angleDegrees, double speed) {
    const double a1 = angleDegrees * kPi / 180;
    // Speed 1 gives beta 0, the lower arm straight down; speed 30 gives pi * 29 / 29.1, just short
    // of straight up.
    const double beta = kPi * (speed - 1) / (30 - 1 + 0.1);
    PendulumPose p;
    p.upper = {kPivot.x + kArmLength * std::sin(a1), kPivot.y + kArmLength * std::cos(a1)};
    p.lower = {p.upper.x + kArmLength * std::sin(beta), p.upper.y + kArmLength * std::cos(beta)};
    // a1 and beta are measured from the downward vertical, so subtracting pi/2 gives phi.
    p.phi1 = a1 - kPi / 2;
    p.phi2 = beta - kPi / 2;
    return p;
}

std::optional<BarValues> pendulum_pick(Point click, double limit) {
    std::optional<BarValues> found;
    double best = limit;
    for (int s = 1; s <= 30; ++s)
        for (int a = -180; a <= 180; ++a) {
            const Point lower = pendulum_bars(a, s).lower;
            const double d = std::hypot(lower.x - click.x, lower.y - click.y);
            if (d < best) {
                best = d;
                found = BarValues{s, a};
            }
        }
    return found;
}

void Pendulum::start(double phi1, double phi2, int steps) {
    // Sub-step bar 3 gives dt 0.012.
    dt_ = steps / 2.0 * 0.008;
    cur_[0] = phi1;
    cur_[1] = phi2;
    for (int i = 0; i < 2; ++i) {
        omega_[i] = 0;
        acc_[i] = 0;
        prevAcc_[i] = 0;
    }
    e0_ = energy();
    k_ = 0;
    // omega_ and acc_ were just zeroed, so prev_ equals cur_ and the first step starts from rest.
    for (int i = 0; i < 2; ++i) prev_[i] = cur_[i] - dt_ * omega_[i] - dt_ * dt_ / 2 * acc_[i];
}

void Pendulum::step() {
    const double w1 = omega_[0], w2 = omega_[1];
    const double c1 = std::cos(cur_[0]), c2 = std::cos(cur_[1]);
    const double s = std::sin(cur_[1] - cur_[0]), c = std::cos(cur_[1] - cur_[0]);
    acc_[0] = (s * w2 * w2 + s * c * w1 * w1 - kG * (2 * c1 - c * c2)) / (1 + s * s);
    acc_[1] = -(c * s * w2 * w2 + 2 * s * w1 * w1 - 2 * kG * (c * c1 - c2)) / (1 + s * s);
    for (int i = 0; i < 2; ++i) {
        const double next = 2 * cur_[i] - prev_[i] + dt_ * dt_ * acc_[i];
        double delta = next - cur_[i];
        // A jump of more than 5 radians means the angle wrapped across 0 or one turn, so a turn is
        // taken back to get the true motion.
        if (delta < -5) delta += kTurn;
        else if (delta > 5) delta -= kTurn;
        // k_ comes from the previous step. With energy 4% high, k_ = 0.02, so phi = next - 0.02
        // delta trims the move.
        double phi = next - k_ * delta;
        omega_[i] = delta / dt_ + dt_ / 6 * (5 * acc_[i] - 2 * prevAcc_[i]);
        // Keeps the stored angle between 0 and 6.3.
        if (phi > 6.3) phi -= kTurn;
        else if (phi < 0) phi += kTurn;
        prev_[i] = cur_[i];
        cur_[i] = phi;
        prevAcc_[i] = acc_[i];
    }
    const double q = energy() / e0_;
    // Within 2% of the starting energy no correction is applied.
    k_ = (q > 1.02 || q < 0.98) ? 0.5 * (q - 1) : 0;
}

double Pendulum::energy() const {
    const double p1 = cur_[0], p2 = cur_[1], w1 = omega_[0], w2 = omega_[1];
    const double vx = w1 * std::cos(p1) + w2 * std::cos(p2), vy = w1 * std::sin(p1) + w2 * std::sin(p2);
    return 0.5 * w1 * w1 + kG * (4 + std::sin(p2) + 2 * std::sin(p1)) + 0.5 * (vx * vx + vy * vy);
}

void trace_points(Point from, Point to, const std::function<void(double, double)>& point) {
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return;
    // A vertical move has no slope, so it gets one point per twip along y.
    if (to.x == from.x) {
        for (double y = std::min(from.y, to.y); y <= std::max(from.y, to.y); y += 1) point(to.x, y);
        return;
    }
    const double m = (from.y - to.y) / (from.x - to.x), b = to.y - m * to.x;
    for (double t = std::min(from.x, to.x); t <= std::max(from.x, to.x); t += 1) point(t, b + m * t);
}

}  // namespace gravity
