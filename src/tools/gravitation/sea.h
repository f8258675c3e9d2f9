#pragma once
// Computations of the submarine game, apart from its widgets: the torpedo's path, the mine's
// release and rise, the fish's drift, a new submarine after a hit and the score. Random
// numbers come from the caller. Coordinates are twips, x to the right and y downward.
//
// The torpedo sinks along h(x) = x tan t - 0.02 x^2 / (u cos t)^2 with t = -angle, u =
// speed * 15 / 30, drawn at (launch x + x, launch y - h) in steps of 7 cos t twips of x; at
// 90 degrees it falls straight down 7 twips a step.
#include <QString>
#include <optional>

#include "gravity.h"

namespace gravity {

inline constexpr double kSeaWidth = kRightWall - kLeftWall;  // 10620
inline constexpr double kTorpedoStep = 7;

struct Torpedo {
    double x = 0;  // path parameter: distance covered along x, or depth when straight down
    Point at;
};
// The sub-step after `flight`; nothing when the path cannot be computed (no speed).
std::optional<Torpedo> torpedo_step(double flight, double speed, double angleDegrees, double launchX,
                                    double launchY);

// Whether the submarine, its reference point at (subLeft, subTop), lets go of its mine with the
// ship's reference point at shipLeft: the ship lies to its left at twice its depth below the
// surface, within 20 twips, counted round the sea's width.
bool mine_released(double subLeft, double subTop, double shipLeft);

struct Mine {
    double left = 0, top = 0, phase = 0;
};
// One tick of the mine's swaying rise.
void mine_rise(Mine& m);
bool mine_surfaced(const Mine& m);
// The mine's top within 50 twips below the ship's bottom and its left edge under the ship.
bool ship_hit(const Mine& m, const Box& ship);

// One drift of a fish, with three fresh random numbers in [0, 1) in the order they are drawn.
void fish_move(double& left, double& top, double r1, double r2, double r3);

// The submarine that comes in after a hit, from two fresh random numbers.
struct Submarine {
    double left = 0, top = 0;
    int drift = 0;
};
Submarine new_submarine(double rTop, double rDrift);

// The score shown as `shown` changed by delta, as its new text; nothing when the shown text is
// not a number or the result is not finite.
std::optional<QString> score_change(const QString& shown, int delta);

}  // namespace gravity
