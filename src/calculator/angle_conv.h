#pragma once
// The angle panel without widgets: one row (latitude or longitude) of degrees, minutes,
// seconds, decimal degrees and radians, recomputed from the box being edited.
//
// | edited            | wraps above | then                                                        |
// |-------------------|-------------|-------------------------------------------------------------|
// | 1 d, 2 m, 3 s     | 360 (d only)| dc := d + m/60 + s/3600; r := dc (read back) * 2pi/360       |
// | 4 dc              | 360         | d, m, s from dc; r := dc * 2pi/360                           |
// | 5 r               | 2pi         | dc := r * 180/pi; d, m, s from dc; r not rewritten           |
// d, m, s from v: d := floor(v), m and s truncated after rounding to 9 decimals (so 45.51 gives
// 45, 30, 36: the truncation of 35.99999999999929 was a rounding artefact); a 60 so rounded
// carries into the unit above (179.99999999999997 is 180, 0, 0). Wrapping takes the
// exact remainder (800 -> 80, 720 -> 360), not one subtraction per turn. Boxes are read in the
// user's format ("." read as well), a blank box as 0; when a box read is not a number, the
// boxes it would give are emptied.
#include <QString>
#include <optional>

namespace angle_conv {

enum Kind { kNone = 0, kDeg = 1, kMin = 2, kSec = 3, kDec = 4, kRad = 5 };

struct Row {
    QString d, m, s, dc, r;
};
// The texts to write; a box left nullopt keeps its text.
struct Update {
    std::optional<QString> d, m, s, dc, r;
};

Update edit(int kind, const Row& row);

}  // namespace angle_conv
