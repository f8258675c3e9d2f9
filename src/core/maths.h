#pragma once
// Shared maths: the exact value of a function rounded once to a double (numeric::round_once, on
// MPFR), and, for the expression evaluator and the tools, the inverse circular functions, the
// circular reciprocals, hyperbolic functions and their inverses, a two-argument arctangent,
// and a replace-all on texts.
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
#include "platform/vbvariant.h"

namespace numeric {

// An MPFR number of a given precision, freed when it goes out of scope.
class Big {
public:
    explicit Big(mpfr_prec_t bits) { mpfr_init2(v_, bits); }
    ~Big() { mpfr_clear(v_); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    operator mpfr_ptr() { return v_; }              // NOLINT: passed to MPFR as its own type
    operator mpfr_srcptr() const { return v_; }     // NOLINT

private:
    mpfr_t v_;
};

// A value's 15 significant digits, rounded once, and the power of ten before the first
// (0,0123 is "123000000000000", -1); "" for 0.
struct Digits {
    std::string text;
    mpfr_exp_t exp10 = 0;
    bool operator==(const Digits&) const = default;
};
Digits digits15(mpfr_srcptr v);
Digits digits15(const mpq_class& q);  // exactly

// Writes into r, at r's precision, the function's value with an error that shrinks as the
// precision grows; or returns why there is none (Undefined outside the domain, at a pole).
using Exact = std::function<std::optional<Reason>(mpfr_ptr r)>;

// The exact value rounded once: f is worked at 96 and 128 bits, then at twice the bits until
// two precisions in a row agree on the double and on its 15 significant digits. A NaN is Undefined, an
// infinity Undefined at a pole (MPFR's divide-by-zero flag) and OutOfRange elsewhere; a value
// past the largest double or not 0 but below the smallest normal double is OutOfRange (an
// MPFR underflow too); an exact 0 is 0. Where the double's own 15-digit text would differ from
// the exact value's (the double lies across a 15-digit midpoint from it), the neighbouring
// double that reads as the exact value's 15 digits is returned, so that the display shows the
// exact value rounded once.
Outcome<double> round_once(const Exact& f);

// The same for a value exactly known (a product of doubles in enough bits, a rational: worked
// exactly however close it lies to a midpoint).
Outcome<double> round_once(mpfr_srcptr exact);
Outcome<double> round_once(const mpq_class& exact);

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
