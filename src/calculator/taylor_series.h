#pragma once
// Truncated power series: the Taylor coefficients of degree 0 to 6 of a function around a
// point, computed by the standard recurrences (Taylor-mode arithmetic). `series_of` runs a
// formula through the evaluator's own reader (core/expression_reader.h) on such series, so each
// coefficient is exact to rounding and the coefficient of degree 0 is bit for bit the value
// functions::evaluate_fx gives at x0.
#include <QString>
#include <array>

namespace taylor {

inline constexpr int kDegree = 6;

// s[k] is the coefficient of (x - x0)^k.
using Series = std::array<double, kDegree + 1>;

namespace series {

Series constant(double c);
// Every coefficient beyond degree 0 is 0: the value does not change near x0 (to degree 6).
bool is_constant(const Series& a);

Series add(const Series& a, const Series& b);
Series sub(const Series& a, const Series& b);
Series scale(const Series& a, double k);
Series mul(const Series& a, const Series& b);
Series div(const Series& a, const Series& b);  // b[0] != 0
Series exp(const Series& a);
Series log(const Series& a);                   // a[0] > 0
Series power(const Series& a, double p);       // a[0] != 0 (a[0] > 0 unless p is an integer)
Series ipow(const Series& a, int n);           // n >= 0, any a[0]
Series sin(const Series& a);
Series cos(const Series& a);
Series sinh(const Series& a);
Series cosh(const Series& a);
// f with f[0] = f0 and f' = g * a': the inverse functions from their derivatives.
Series integral(double f0, const Series& a, const Series& g);

}  // namespace series

enum class Failure {
    None,
    Unreadable,    // the formula does not read (a missing ")", an unknown word)
    Undefined,     // the formula fails at x0 (a division by zero, outside a function's domain)
    NoDerivative,  // a step is not differentiable at x0 (a pole, sqrt or log at 0, a jump...)
    OutOfRange,    // a coefficient does not fit in a double
};

struct SeriesResult {
    Series c{};
    Failure failure = Failure::None;
};

// The coefficients of `formula` (in the variable X, as functions::evaluate_fx reads it)
// around x0. Where the evaluator fails at x0 the expansion fails (Failure::Undefined); a step
// whose value changes its nature at x0 (it fails on one side, jumps, or has no derivative)
// gives Failure::NoDerivative.
SeriesResult series_of(const QString& formula, double x0);

}  // namespace taylor
