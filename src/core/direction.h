#pragma once
// The direction search shared by the gravitation window and the billiards tables.
namespace direction {

// The angle in radians, a multiple of a tenth of a degree, whose cosine and sine come
// closest to (ca, sa): a whole-degree search over the quadrant of the signs (on an axis the
// later quadrant wins, so +x gives 2 pi), then a tenth-degree search around the degree found.
// Only strictly better candidates replace the kept one, starting from an error of 1; a stage
// that keeps nothing counts as degree 0 (coarse) or gives 0 (fine), as for (0, 0).
double ang(double ca, double sa);

}  // namespace direction
