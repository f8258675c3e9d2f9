#pragma once
// The triangle window's geometry, without widgets: from the centres of A, B, C and P it works
// out every construction line, point and circle, the new place of P and the readout texts.
// Each step is guarded: a step that divides by zero, leaves a domain or meets a non-finite value
// is skipped (its outputs stay unset, its working values stay as they were) and the next runs.
// Coordinates are twips, x to the right, y downwards.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace dessins_geo {

struct Pt {
    double x = 0, y = 0;
};
struct Seg {
    Pt a, b;
};
struct Circle {
    Pt c;
    double r = 0;
};

inline constexpr int kLines = 33, kPoints = 33, kCircles = 8, kReadouts = 12;

struct Input {
    Pt A, B, C, P;
    // Where the orthocentre and circumcentre points stand before the redraw: the nine-point
    // centre is taken from the placed points, so a failed step leaves it on their old places.
    Pt H, O;
};

struct Result {
    std::array<std::optional<Seg>, 3> sides;  // AB, BC, CA
    std::array<std::optional<Seg>, kLines> dl;
    std::array<std::optional<Pt>, kPoints> pl;  // centres
    std::array<std::optional<Circle>, kCircles> cl;
    std::optional<Pt> P;  // P pulled onto the circumcircle
    std::array<std::optional<QString>, kReadouts> tpos;
    QStringList failed;   // names of the skipped steps, in order
};

Result tract(const Input& in);

// Shared operations, exposed for the tests.
// Where the infinite lines through two segments meet, from slopes and intercepts held in single
// precision; a vertical segment is taken apart. Fails for parallel or degenerate segments.
std::optional<Pt> meet(const Seg& l1, const Seg& l2);
// Foot of the perpendicular from p on the line through u and v; fails when u == v.
std::optional<Pt> foot(const Pt& p, const Pt& u, const Pt& v);
// Direction angle of the ray from `from` to `to`: the arctangent of its slope, plus pi when it
// points to smaller x, pi/2 times the sign of the y difference when it is vertical.
double direction(const Pt& from, const Pt& to);
// Apex of the equilateral triangle on the side uv, away from the opposite vertex q.
Pt apex(const Pt& u, const Pt& v, const Pt& q);
// Degrees, minutes and seconds of the angle rounded to the second: "61° 25' 45''".
QString dms(double degrees);

}  // namespace dessins_geo
