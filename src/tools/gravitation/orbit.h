#pragma once
// Computations of the satellite game, apart from its widgets. The satellite at (x, y) moves
// with speed v in the direction theta (radians from +x, positive up the screen) by
// (v dt cos theta, -v dt sin theta), dt = 0.2; each body pulls it 100 / r twips towards itself
// and brakes it by (r' - r) / (r v) as it climbs away. Coordinates are twips, y downward.
#include "gravity.h"

namespace gravity {

inline constexpr double kOrbitStep = 0.2;   // dt
inline constexpr double kAttraction = 100;  // of each body

struct Satellite {
    double x = 0, y = 0, v = 0, theta = 0;
};

// The satellite launched from `start` with the bars' speed (1 to 30) and angle (degrees).
Satellite satellite_launch(Point start, double speed, double angleDegrees);

// One sub-step under the pulls of the bodies centred on a1 and a2. A quantity whose new value
// cannot be computed (a speed of 0, the satellite on a centre) keeps its value.
void satellite_step(Satellite& s, Point a1, Point a2);

}  // namespace gravity
