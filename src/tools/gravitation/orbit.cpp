/*
 * Moves a satellite under the pull of two bodies. satellite_launch turns the bar values into a
 * Satellite, and each satellite_step call advances it one sub-step, rewriting x, y, v and theta in
 * place.
 */
#include "orbit.h"

#include <cmath>
#include <numbers>

namespace gravity {

namespace {
// A quantity whose new value is not finite (a division by zero) keeps its old one.
void assign(double& to, double value) {
    if (std::isfinite(value)) to = value;
}
}  // namespace

Satellite satellite_launch(Point start, double speed, double angleDegrees) {
    // Speed bar 30 gives v = 100 and speed 3 gives v = 10; angle 90 gives theta = pi/2, straight
    // up the screen.
    return {start.x, start.y, speed * 100 / 30, angleDegrees * std::numbers::pi / 180};
}

void satellite_step(Satellite& s, Point a1, Point a2) {
    const double x0 = s.x, y0 = s.y;
    const double r1 = std::hypot(x0 - a1.x, y0 - a1.y);
    const double r2 = std::hypot(x0 - a2.x, y0 - a2.y);
    const double dx = s.v * kOrbitStep * std::cos(s.theta);
    const double dy = -s.v * kOrbitStep * std::sin(s.theta);
    const double r1n = std::hypot(x0 + dx - a1.x, y0 + dy - a1.y);
    const double r2n = std::hypot(x0 + dx - a2.x, y0 + dy - a2.y);
    // Each body brakes by how much the free move changed its distance. The second update divides
    // by the speed the first one left.
    assign(s.v, s.v - (r1n - r1) / (r1 * s.v));
    assign(s.v, s.v - (r2n - r2) / (r2 * s.v));
    // (a - x0) / r is a unit vector, so each body adds 100 / r twips towards itself; a body 10
    // twips away pulls 10 twips.
    assign(s.x, x0 + dx + kAttraction * (a1.x - x0) / (r1 * r1) + kAttraction * (a2.x - x0) / (r2 * r2));
    assign(s.y, y0 + dy + kAttraction * (a1.y - y0) / (r1 * r1) + kAttraction * (a2.y - y0) / (r2 * r2));
    const double ddx = s.x - x0, ddy = s.y - y0;
    // Theta is recomputed from the actual displacement, with ddy's sign flipped because y grows
    // downward; ddx < 0 adds pi to reach the left half-plane.
    if (ddx > 0) assign(s.theta, -std::atan(ddy / ddx));
    else if (ddx < 0) assign(s.theta, std::numbers::pi - std::atan(ddy / ddx));
    else s.theta = ddy > 0 ? -std::numbers::pi / 2 : ddy < 0 ? std::numbers::pi / 2 : 0;
}

}  // namespace gravity
