#pragma once
// The triangle solver: from three given elements (a zero is not given), the first matching
// case computes the others. No widgets: the window writes the results into its boxes.
#include <vector>

namespace dessins_solve {

enum Element { kA, kB, kC, kAB, kAC, kBC };

struct Triangle {
    double v[6] = {};  // A, B, C in radians, then AB, AC, BC
};

// One box to write, in the order the solver writes them.
struct Write {
    Element e;
    double value;
};

// Solves t in place; each failing step (square root of a negative, arccosine out of its
// domain, division by zero) is skipped: its element keeps what it held and its box is not
// written. `matched` tells whether the given elements fit a case.
std::vector<Write> resol_tri(Triangle& t, double pi, bool* matched = nullptr);

// True when t is a triangle: positive sides, each shorter than the two others together, and
// positive angles that add up to pi.
bool isTriangle(const Triangle& t, double pi);

// Angle reductions, done in one step instead of one subtraction per turn (a huge value
// neither hangs nor exhausts the stack): the result is at most `turn`.
double reduce(double v, double turn);

// Whole degrees g, minutes n and seconds t of decimal degrees, as the entry panel gives them:
// `decimal` - `whole` rounded to the second, then split. A fraction that rounds up to a whole
// degree carries into g when `carry` is set (the degrees box shows g); otherwise it stays in
// the minutes, as all of the angle does when the degrees box is left empty.
struct Dms {
    double g, n, t;
};
Dms dms(double whole, double decimal, bool carry = true);

}  // namespace dessins_solve
