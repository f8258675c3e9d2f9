#pragma once
// The main window's algebra and statistics panels without widgets: the equation solver for
// a*x^3 + b*x^2 + c*x + d = 0, the line through two points and the parabola through three,
// and the statistics of the memory list.
//
// Boxes are read in the user's format ("." read as well), a blank box as 0; a box that is not a
// number fails the whole computation. Results are written in the user's number format. A step
// that fails (division by zero, a value that is not finite or has no double) leaves its box
// empty.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/outcome.h"

namespace algebra_tools {

// er1, er2, er3 from ea..ed: each coefficient is the decimal typed, as an exact rational (a
// blank box is 0; a number below 1E-20000 is 0, as the box reader reads every number below a
// double's range). The number of real roots and their multiplicity are decided exactly (the
// discriminant), and each real root shows rounded once to 15 digits (the double whose text
// that is): a whole or short decimal root shows as such. Three distinct roots show as the greatest, the least, the middle
// one; a double root, then the single one; a triple root or a cubic's one real root alone. The
// quadratic's roots show as (-B + sqrt(D)) / 2A, then (-B - sqrt(D)) / 2A, its double root in
// both boxes, its complex roots as "re+imi" and "re-imi" (each part rounded once to 8 decimals
// and 15 significant digits, im >= 0). A root with no
// double (past the largest, or not 0 and below the smallest normal one) leaves its box empty.
// A root that is not exact is narrowed until it rounds alike (numeric::rounds_alike); one that
// no narrowing decides within numeric::round_proven's time leaves its box empty, Undecided.
std::array<QString, 3> solve(const QString& ea, const QString& eb, const QString& ec, const QString& ed);
// The same boxes, and Undecided where a root had no decision in its time, for the window to tell.
struct Solution {
    std::array<QString, 3> boxes;
    std::optional<numeric::Reason> reason;
};
Solution solution(const QString& ea, const QString& eb, const QString& ec, const QString& ed);
// The same from the coefficients themselves, each taken exactly.
std::array<QString, 3> solve(double a, double b, double c, double d);

// "Calc" of the line and parabola panel: every result box, emptied first. The points are the
// decimals typed, as exact rationals, and every value is worked exactly from them (b, the root
// and the parabola from the exact slope, not from its rounded box); each box rounds once to
// what it shows: the coefficients and the root to 8 decimals (halves to even) and at most 15
// significant digits, the angle to 15 significant digits and to whole degrees, each decided by
// a bound (never exact: the arctangent of a rational other than 0); where none decides in time,
// the box is empty and `reason` says Undecided. The parabola's roots are the solver's for the
// coefficients its boxes show, as "Ok" on those boxes gives.
struct Points {
    QString x1, y1, x2, y2, x3, y3;
};
struct Curves {
    QString da, db, xx3, dt, dtd;  // y = ax + b, its root and its angle
    QString da2, db2, dc2;         // y = ax^2 + bx + c
    bool parabola = false;         // the parabola was found: it goes to the solver
    std::array<QString, 3> roots;  // the solver's boxes for the parabola its boxes show
    std::optional<numeric::Reason> reason;  // Undecided, for the window to tell
};
Curves curves(const Points& p);

// "Calc" of the statistics panel over the memory list's items (user-format texts): the count
// always; the mean and the least-squares line over (i, item i), i from 1, a and b in single
// precision; a value that cannot be computed (no item, one item for the line, an item that is
// not a number) is empty. Each item is the exact decimal it shows; the largest and the smallest
// normal double, whose texts lie just past the double range, read back as themselves
// (numeric::written_value). A value with no number to show (past the double range for the
// mean; past the single range, or not 0 and below its smallest normal number, for a and b)
// leaves its box empty, and `reason` says why, once.
struct Stats {
    QString mnb;
    QString ma, ra, rb;
    std::optional<numeric::Reason> reason;
};
Stats statistics(const QStringList& items);

}  // namespace algebra_tools
