#pragma once
// Shared maths: the exact value of a one-argument function rounded once to a double
// (numeric::value_at, on MPFR and numeric::round_once of rounding.h), and, for the expression
// evaluator and the tools, the inverse circular functions, the circular reciprocals, hyperbolic
// functions and their inverses, a two-argument arctangent, and a replace-all on texts.
//
// The Module1 functions of one argument give the exact value rounded once (numeric::value_at);
// outside their domain, at a pole, or where the value is past the double range (too large, or
// not 0 but below the smallest normal double) they return nullopt, and callers skip their
// statement then. Angles are in radians.
#include <QString>
#include <gmpxx.h>
#include <mpfr.h>

#include <functional>
#include <string>
#include <optional>

#include "outcome.h"
#include "rounding.h"
#include "platform/vbvariant.h"

namespace numeric {

// A one-argument MPFR function at x, or at 1 / x (worked at the working precision), rounded once.
using Function = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
Outcome<double> value_at(Function f, double x, bool reciprocal = false);

}  // namespace numeric

namespace Module1 {

std::optional<double> arcsin(double x);    // exact +-pi/2 at +-1; fails for |x| > 1
std::optional<double> arccos(double x);    // 0 at 1, pi at -1; fails for |x| > 1
std::optional<double> arcsec(double x);    // 0 at 1, pi at -1; fails for |x| < 1
std::optional<double> arccosec(double x);  // exact +-pi/2 at +-1; fails for |x| < 1
std::optional<double> arccotan(double x);  // in (-pi/2, pi/2]

std::optional<double> sec(double x);
std::optional<double> cosec(double x);  // fails at 0
std::optional<double> cotan(double x);  // fails at 0

// Hyperbolic functions; they fail where the value is past the double range (hsin, hcos for
// |x| above about 710.48).
std::optional<double> hsin(double x);
std::optional<double> hcos(double x);
std::optional<double> htan(double x);
std::optional<double> hcotan(double x);  // fails at 0
std::optional<double> hsec(double x);
std::optional<double> hcosec(double x);  // fails at 0

std::optional<double> harcsin(double x);
std::optional<double> harccos(double x);    // fails for x < 1
std::optional<double> harctan(double x);    // fails for |x| >= 1
std::optional<double> harccotan(double x);  // fails for |x| <= 1
std::optional<double> harcsec(double x);    // fails for x <= 0 and x > 1
std::optional<double> harccosec(double x);  // fails at 0

// Angle of the point (x, y), abscissa first (the reverse of std::atan2), in (-pi, pi];
// fails at the origin.
std::optional<double> atan2(double x, double y);
// The same on variants: numbers, or texts read by the user-format conversion.
std::optional<double> atan2_v(const vb::Variant& x, const vb::Variant& y);

// Replaces every occurrence of `find` in `text` by `repl`, left to right, case-sensitive.
// Text that `repl` itself brings in is never searched again, so the routine always ends;
// an empty `find` or `repl` equal to `find` leaves the text unchanged.
void remplace(QString& text, const QString& find, const QString& repl);

}  // namespace Module1

namespace numeric {

// value_at at an exact value, which may lie outside the double range (a typed 1E-400).
Outcome<double> value_at(Function f, const mpq_class& x, bool reciprocal = false);

}  // namespace numeric
