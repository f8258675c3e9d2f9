#pragma once
// Shared maths: the exact value of a one-argument function rounded once to a double
// (numeric::value_at: a first try in double-double arithmetic with a proven error bound, else
// Arb's balls by numeric::round_proven of rounding.h), and, for the expression
// evaluator and the tools, the inverse circular functions, the circular reciprocals, hyperbolic
// functions and their inverses, a two-argument arctangent, and a replace-all on texts.
//
// The Module1 functions of one argument give the exact value rounded once (numeric::value_at);
// outside their domain, at a pole, or where the value is past the double range (too large, or
// not 0 but below the smallest normal double) they return nullopt, and callers skip their
// statement then. Angles are in radians.
#include <QString>
#include <arb.h>
#include <arb_hypgeom.h>
#include <gmpxx.h>
#include <mpfr.h>

#include <functional>
#include <string>
#include <optional>

#include "outcome.h"
#include "rounding.h"
#include "platform/vbvariant.h"

namespace numeric {

// A value known to lie within err of hi + lo (a double-double, |lo| at most half an ulp of
// hi): the first try's numbers.
struct Near {
    double hi = 0, lo = 0, err = 0;
};
// The first try's functions: f over all of x's interval, with a bound on every rounding and on
// the series' remainder; nullopt outside the arguments they serve (left to the balls).
std::optional<Near> near_sin(const Near& x);
std::optional<Near> near_cos(const Near& x);
std::optional<Near> near_tan(const Near& x);
std::optional<Near> near_atan(const Near& x);
std::optional<Near> near_exp(const Near& x);
std::optional<Near> near_log(const Near& x);
std::optional<Near> near_sqrt(const Near& x);
// An exact rational as a Near (within 2^-104 of it), where its terms are short enough.
std::optional<Near> near_value(const mpq_class& q);

// A function of one argument: Arb's ball of its value, and MPFR's function, which tells at 0 and
// +-1 whether the value is exact there (ln 1, arccos 1, cos 0); a periodic one (of period 2 pi)
// has its argument reduced by whole turns with the bits its size needs. `first`, where there is
// one, is tried before any ball.
struct Function {
    void (*ball)(arb_ptr, arb_srcptr, slong);
    int (*point)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    bool periodic = false;
    bool root = false;  // the square root: exact where the argument is a square
    std::optional<Near> (*first)(const Near&) = nullptr;
};
inline constexpr Function Sin{arb_sin, mpfr_sin, true, false, near_sin}, Cos{arb_cos, mpfr_cos, true, false, near_cos},
    Tan{arb_tan, mpfr_tan, true, false, near_tan}, Sec{arb_sec, mpfr_sec, true}, Cosec{arb_csc, mpfr_csc, true},
    Cotan{arb_cot, mpfr_cot, true}, Asin{arb_asin, mpfr_asin}, Acos{arb_acos, mpfr_acos},
    Atan{arb_atan, mpfr_atan, false, false, near_atan}, Sinh{arb_sinh, mpfr_sinh}, Cosh{arb_cosh, mpfr_cosh},
    Tanh{arb_tanh, mpfr_tanh}, Sech{arb_sech, mpfr_sech}, Csch{arb_csch, mpfr_csch}, Coth{arb_coth, mpfr_coth},
    Asinh{arb_asinh, mpfr_asinh}, Acosh{arb_acosh, mpfr_acosh}, Atanh{arb_atanh, mpfr_atanh},
    Sqrt{arb_sqrt, mpfr_sqrt, false, true, near_sqrt}, Log{arb_log, mpfr_log, false, false, near_log},
    Exp{arb_exp, mpfr_exp, false, false, near_exp}, Digamma{arb_digamma, mpfr_digamma},
    Gamma{arb_gamma, mpfr_gamma}, Erf{arb_hypgeom_erf, mpfr_erf}, Erfc{arb_hypgeom_erfc, mpfr_erfc};

// The first try of value_at: f at x in double-double arithmetic, decided where its whole
// interval rounds alike (numeric::rounds_alike); nullopt where f has no first try or it does not
// decide.
std::optional<Outcome<double>> first_try(const Function& f, const mpq_class& x);
// The same at an argument given as a Near (not 0) that holds its exact value.
std::optional<Outcome<double>> first_try(const Function& f, const Near& x);
// The double a Near's whole interval rounds alike to (numeric::rounds_alike), or nullopt.
std::optional<Outcome<double>> decided(const Near& y);

// f at x, or at 1 / x, rounded once: from the first try, else from its ball (numeric::round_proven).
Outcome<double> value_at(const Function& f, double x, bool reciprocal = false);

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
Outcome<double> value_at(const Function& f, const mpq_class& x, bool reciprocal = false);

// x^y for x other than 0 (y whole where x < 0): exact where it is rational (4^0,5, a whole power
// short enough), else from a first try in double-double arithmetic (first_power), else from Arb's
// ball (proven_power).
Outcome<double> power_value(const mpq_class& x, const mpq_class& y);
// power_value's first try: x^y as a Near, decided where its whole interval rounds alike; nullopt
// where it does not decide, where x or y has long terms, where y ln |x| lies past +-600 (a whole
// y up to 2^10 excepted), and where the value's interval may reach past the double range.
std::optional<Outcome<double>> first_power(const mpq_class& x, const mpq_class& y);
// power_value's last step: x^y from Arb's balls alone, whatever the other ways would decide.
Outcome<double> proven_power(const mpq_class& x, const mpq_class& y);

}  // namespace numeric
