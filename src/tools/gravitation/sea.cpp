/*
 * Does the submarine game's arithmetic as free functions the widgets call each tick. torpedo_step
 * takes the distance already covered and returns the next point. The mine functions decide
 * release, rise and hit. fish_move and new_submarine use random numbers passed in. score_change
 * adds to the score's text through the vb conversions.
 */
#include "sea.h"

#include <cmath>
#include <numbers>

#include "platform/vbconv.h"

namespace gravity {

std::optional<Torpedo> torpedo_step(double flight, double speed, double angleDegrees, double launchX,
                                    double launchY) {
    Torpedo t;
    if (angleDegrees == 90) {
        // Straight down, the path parameter is the depth itself.
        t.x = flight + kTorpedoStep;
        t.at = {launchX, launchY + t.x};
    } else {
        // Speed bar 30 gives u = 15.
        const double u = speed * 15 / 30;
        // A positive bar angle gives a negative th and a negative tan, so h falls and the torpedo
        // goes down the screen.
        const double th = -angleDegrees * std::numbers::pi / 180;
        const double uc = u * std::cos(th);
        t.x = flight + kTorpedoStep * std::cos(th);
        const double h = t.x * std::tan(th) - 0.02 * t.x * t.x / (uc * uc);
        t.at = {launchX + t.x, launchY - h};
        if (uc == 0) return std::nullopt;
    }
    if (!std::isfinite(t.x) || !std::isfinite(t.at.x) || !std::isfinite(t.at.y)) return std::nullopt;
    return t;
}

bool mine_released(double subLeft, double subTop, double shipLeft) {
    const double depth = (subTop - kSeaSurface) / 5;
    double d = subLeft - shipLeft;
    // The gap is counted round the sea. Ship at 3000 and submarine at 1000 give d = 8620, and d2
    // checks one more lap.
    if (d < 0) d += kSeaWidth;
    const double d2 = d + kSeaWidth;
    return std::fabs(depth - d / 10) < 2 || std::fabs(depth - d2 / 10) < 2;
}

void mine_rise(Mine& m) {
    m.phase += 1;
    // phase counts degrees, so the mine sways up to 7 twips sideways per tick while rising 5.
    m.left -= 7 * std::sin(m.phase * 2 * std::numbers::pi / 360);
    m.top -= 5;
}

bool mine_surfaced(const Mine& m) { return m.top <= kSeaSurface; }

bool ship_hit(const Mine& m, const Box& ship) {
    return m.top <= ship.top + ship.height + 50 && ship.left <= m.left && m.left <= ship.left + ship.width;
}

void fish_move(double& left, double& top, double r1, double r2, double r3) {
    left -= vb::Int(40 * r1);
    top = top - vb::Int(20 * r2) + vb::Int(20 * r3);
    // A fish leaving the water is put back 50 twips inside it.
    if (top < kSeaSurface) top = kSeaSurface + 50;
    if (top > kFloor) top = kFloor - 50;
    // A fish past the left wall comes back at the right wall.
    if (left < kLeftWall) left = kRightWall;
}

Submarine new_submarine(double rTop, double rDrift) {
    // The top lies up to 2670 twips above the floor; the drift runs from 5 to 24 when rDrift is
    // below 1.
    return {kRightWall - 500, kFloor - rTop * 2670, static_cast<int>(vb::Int(20 * rDrift)) + 5};
}

std::optional<QString> score_change(const QString& shown, int delta) {
    const auto v = vb::CDbl(shown);
    if (!v) return std::nullopt;
    const double next = *v + delta;
    if (!vb::finite(next)) return std::nullopt;
    return vb::Str(next);
}

}  // namespace gravity
