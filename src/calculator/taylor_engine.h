#pragma once
// The Taylor series panel's computation: the coefficients of degree 0 to 6 of f around x0,
// the texts of the boxes and the polynomial formula.
//
// The coefficients c_j = f^(j)(x0) / j! come from the formula evaluated on truncated power
// series (taylor_series.h), through the evaluator's own reader: they are exact to rounding,
// whatever their size, and c_0 is the evaluator's value at x0. The precision bar no longer
// plays a part. Where the formula does not read, fails at x0 or has no derivative there, the
// expansion says which and has no boxes or polynomial.
#include <QString>
#include <array>

#include "taylor_series.h"

namespace taylor {

// The range of the precision bar `pta`.
inline constexpr int kPrecisionMin = 1, kPrecisionMax = 100;

// What `rt` and the boxes show.
struct Expansion {
    double x0 = 0;
    QString tx;                       // x0 in the user's number format
    std::array<QString, kDegree + 1> boxes;
    // Coefficients after the small-value rule of degrees 3 to 6 (as computed for 1 and 2).
    std::array<double, kDegree + 1> c{};
    QString text;                     // the polynomial formula
    Failure failure = Failure::None;  // then the boxes and the formula are empty
};

// x0 as "Calc" and "Graphe" read `tx`: its whole text in the user's format, "." read as well,
// so that the text "Calc" writes back reads as the same number; a blank box is 0. nullopt for
// a text that is not a number: no expansion is made at the digits before a stray character.
std::optional<double> read_point(const QString& text);

// |v| < 0.0001 becomes 0 (v is changed); the result is v rounded half-even to 3 decimals.
double fround(double& v);
// "+" when v >= 0, "-" otherwise.
QString fsgn(double v);

// The variable of the polynomial: "x" at 0, else "(x-0.5)" or "(x+1.5)", x0 written with "."
// in every session (the evaluator reads it there too).
QString x_text(double x0);

// The boxes and formula from the coefficients (c[0] is f(x0)).
Expansion assemble(double x0, const Series& c);

// "Calc": the expansion of a formula in x, as functions::evaluate_fx reads it.
Expansion expand(const QString& formula, double x0);

}  // namespace taylor
