#pragma once
// From an exact value to the double behind the display and its text: exact decimal steps on
// rationals (powers of ten, the decimal exponent, half to even), a value's 15 significant
// digits, the rules at the ends of the double and single ranges, numeric::round_once of an exact
// value, and numeric::round_proven, which decides every other value by a bound (an Arb ball).
#include <arb.h>
#include <gmpxx.h>
#include <mpfr.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "outcome.h"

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

// ---- Exact decimals.

// 10^e exactly, for e of either sign.
mpq_class power_of_ten(long e);
// 10^n as a whole number: a decimal's denominator without a rational's reduction.
mpz_class whole_power_of_ten(unsigned long n);
// The decimal coef * 10^exp exactly.
mpq_class decimal_value(const mpz_class& coef, long exp);
// A 128-bit whole number as a GMP one.
mpz_class to_mpz(__int128 v);
// floor(log10 |x|), exactly, for x != 0: 0,0123 gives -2, 1000 gives 3.
long decimal_exponent(const mpq_class& x);
// Half to even, the one rounding of the program's exact decimals: n, or n + 1 where what lies
// above n (in [0, 1)) is more than a half (above > 0), or exactly a half (above == 0) and n is odd.
mpz_class half_even(const mpz_class& n, int above);
// x to a whole number, ties to even (2,5 gives 2, -3,5 gives -4).
mpz_class half_even(const mpq_class& x);
// x to `decimals` places, ties to even; fewer than 0 rounds to tens, hundreds...
mpq_class to_decimals(const mpq_class& x, long decimals);

// ---- A value's 15 significant digits.

// The digits, rounded once (ties to even), and the power of ten before the first (0,0123 is
// "123000000000000", -1); "" for 0.
struct Digits {
    std::string text;
    mpfr_exp_t exp10 = 0;
    bool operator==(const Digits&) const = default;
};
Digits digits15(mpfr_srcptr v);       // MPFR's correctly rounded conversion of v
Digits digits15(const mpq_class& q);  // exactly

// ---- The ends of the ranges.

// The one rule at the ends of the double range: a result is shown when it is 0 or a normal
// double; a value past the largest double, or not 0 but below the smallest normal double
// (whose digits would be wrong), is OutOfRange. NaN is Undefined.
inline Outcome<double> in_range(double v) {
    if (std::isnan(v)) return Reason::Undefined;
    if (v == 0) return 0.0;  // never -0
    if (std::isinf(v) || std::fabs(v) < DBL_MIN) return Reason::OutOfRange;
    return v;
}
// The same for a value known not to be 0 (a root, the product of numbers that are not 0): a
// double 0 means that it lies below the range.
inline Outcome<double> in_range_not_zero(double v) { return v == 0 ? Outcome<double>(Reason::OutOfRange) : in_range(v); }

// The same rule for single precision: the single nearest to the value (ties to even) when the
// value is 0 or that single is normal; past the largest single, or not 0 and below the smallest
// normal one (its digits would be wrong, or 0), OutOfRange.
Outcome<float> to_single(const mpq_class& exact);
Outcome<float> to_single(double v);

// The value a number's 15-digit text stands for. The largest double writes as
// 1,79769313486232E+308, a little more than itself, and the smallest normal one as
// 2,2250738585072E-308, a little less: a text that lies past an end of the double range by no
// more than the 15 digits' rounding is read as the double at that end. Any other value is itself.
mpq_class written_value(const mpq_class& text_value);

// ---- Rounded once.

// The double behind the display of an exact value x (an MPFR number, a rational worked exactly
// however close it lies to a midpoint), and so its text:
//   - the double nearest to x (ties to even), whose 15-digit text is x's 15 digits rounded once
//     (ties to even);
//   - where a 15-digit midpoint lies between x and that double, so that the double's text would
//     not be x rounded once, the next double toward x instead: it lies on x's side of that
//     midpoint and writes as x's 15 digits. The result is then one ulp from the nearest double;
//     its text is always x rounded once to 15 digits.
// 0 is 0; a value past the largest double, or not 0 but below the smallest normal one, is
// OutOfRange (the range rule above), as is an MPFR overflow or underflow; a NaN is Undefined,
// an infinity Undefined at a pole (MPFR's divide-by-zero flag) and OutOfRange elsewhere.
Outcome<double> round_once(mpfr_srcptr exact);
Outcome<double> round_once(const mpq_class& exact);

// ---- The double behind the display of an exact number.

// The bits of q's numerator less those of its denominator: |q| lies in [2^(b-1), 2^(b+1)).
inline long size_in_bits(const mpq_class& q) {
    return static_cast<long>(mpz_sizeinbase(q.get_num_mpz_t(), 2)) - static_cast<long>(mpz_sizeinbase(q.get_den_mpz_t(), 2));
}
// About log10 |q| (q not 0), within a few units, from the sizes of its terms alone.
long decimal_magnitude(const mpq_class& q);
// The double behind the display of an exact value and true: round_once's double; past the
// normal range a double near it (its nearest, or +-DBL_MAX) and false.
std::pair<double, bool> shown_double(const mpq_class& q);
// The same for the decimal coef * 10^exp (|coef| < 10^38, not 0): with at most 15 digits the
// nearest double, which writes as the decimal itself.
std::pair<double, bool> shown_double(__int128 coef, long exp);

// ---- Decided by a bound.

// An Arb ball, freed when it goes out of scope.
class Ball {
public:
    Ball() { arb_init(v_); }
    ~Ball() { arb_clear(v_); }
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;
    operator arb_ptr() { return v_; }           // NOLINT: passed to Arb as its own type
    operator arb_srcptr() const { return v_; }  // NOLINT

private:
    arb_t v_;
};

// The exact rational q as a ball of `bits` bits (a point where q has no more).
void set_ball(arb_ptr r, const mpq_class& q, slong bits);
// An angle x in radians as the part of a turn it makes past its whole turns: f / 2^p of a turn,
// f in [0, 2^p), within 2^-w of x / (2 pi) less its whole part.
struct Turns {
    mpz_class f;
    slong p = 0;
};
Turns turns_of(const mpq_class& x, slong w);
// An angle in radians reduced by whole turns, as a ball of about `bits` bits: the turns are
// taken off with as many more bits as the angle's size needs, so that 1E+100000 is as sure as 1.
void reduced_angle(arb_ptr r, const mpq_class& x, slong bits);
// The same for a ball narrower than a turn (past 2^(2^24) in size it is left as it is).
void reduced_angle(arb_ptr r, arb_srcptr x, slong bits);
// Whether every point of x lies past 2^e in size.
bool every_point_past(arb_srcptr x, slong e);
// Whether |x|^y = e^(y ln |x|) lies past e^(2^kFarBits) either way (1 above, -1 below, 0 not, or x
// may be 0): Arb would work its exponent to as many bits, and no step but a second log would
// bring its log back to the range.
inline constexpr slong kFarBits = 1100;
int far_power(arb_srcptr x, arb_srcptr y);

// Writes into r a ball that holds the exact value, worked with about `bits` bits; or returns why
// there is none (Undefined outside the domain, at a pole).
using Enclosure = std::function<std::optional<Reason>(arb_ptr r, slong bits)>;

// How long one value may be worked on before the key says it has no decision, and the time of
// a key that no precision begun may pass. A build under the sanitizers runs our code several
// times slower: its budget grows with it, so that it decides the values the program decides.
#ifdef TABULOR_SANITIZED
inline constexpr int kSlowBuild = 8;
#else
inline constexpr int kSlowBuild = 1;
#endif
inline constexpr std::chrono::milliseconds kDecisionTime{60 * kSlowBuild}, kKeyTime{100 * kSlowBuild};

// What round_once(exact) gives for every value from lo to hi (lo <= hi), when they all give the
// same double and the same 15-digit text (or all lie past the same end of the range); nothing
// when they do not.
std::optional<Outcome<double>> rounds_alike(mpfr_srcptr lo, mpfr_srcptr hi);
std::optional<Outcome<double>> rounds_alike(arb_srcptr ball);
// The same for every value from d + low to d + high (a double and bounds on the offsets from it,
// low <= high), where a test in double arithmetic with bounded roundings tells it: nothing
// otherwise (then an exact test decides).
std::optional<Outcome<double>> rounds_alike(double d, double low, double high);

// The double behind the display of the value f encloses, round_once's double for that exact
// value: f is worked at 64 bits, then at twice the bits, until its ball rounds alike; where no
// precision decides within kDecisionTime (nor a next one, at least twice as long as the last,
// within kKeyTime), Undecided. A value that may be exact on a 15-digit
// midpoint (a square root of a square) must be decided exactly before: a ball around it never
// rounds alike.
// `spent`: what the key already worked before (other ways that did not decide), counted in both
// times.
Outcome<double> round_proven(const Enclosure& f, std::chrono::milliseconds time = kDecisionTime,
                             std::chrono::nanoseconds spent = {});
// The processor time this thread has used (a system call: a microsecond or so).
std::chrono::nanoseconds thread_time();

// Work that shares one time: while one lives on a thread, every round_proven on it counts as
// spent what `spent` tells (at least), so that a step begun late in a text's time, a function's
// value or a long power, ends with the text's time and not a whole time after it.
class SharedTime {
public:
    explicit SharedTime(std::function<std::chrono::nanoseconds()> spent);
    ~SharedTime();
    SharedTime(const SharedTime&) = delete;
    SharedTime& operator=(const SharedTime&) = delete;
    // The innermost one's reading, 0 with none.
    static std::chrono::nanoseconds spent();

private:
    std::function<std::chrono::nanoseconds()> spent_;
    const SharedTime* outer_;
};

}  // namespace numeric
