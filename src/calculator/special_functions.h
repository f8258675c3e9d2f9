#pragma once
// Special functions of the calculator's page 2 (digamma, gamma, error function, Bernoulli
// numbers, Bessel functions) and the keys that apply them to the display. Each value is the
// exact value at the given argument rounded once, decided by a bound (numeric::round_proven):
// Arb's functions, GMP rationals for the Bernoulli numbers and whole Gammas; for the Bessel
// functions Arb's balls, and past order plus argument 500 (x below the order squared) Hankel's
// expansion in Arb or the recurrence in order from Arb's values near order 0, in integers with a
// stated error bound, a lower bound on |Y| where a huge order makes the value past the range;
// where none decides within a key's time, Undecided.
//
// A routine returns its value or the reason it has none: Undefined where the function is not
// defined (a pole, a complex value), OutOfRange where the value lies past the double range or
// is not 0 but below the smallest normal double. A key shows the value, or empties the display
// and says that reason. Every key takes the exact value behind the display (every digit typed,
// of any size; the Bessel keys their order as typed too), else the display read with the dot
// reader and the display's own separator (CalcEngine::display_value: "abc" reads 0); they take
// no history step and leave dec_flag alone.
#include <QString>
#include <gmpxx.h>

#include "core/outcome.h"

class CalcEngine;

namespace SpecialFunctions {

using numeric::Outcome;

// 2 * 3 * ... * k, k the integer part of x, for 0 <= x <= 170 (1 below 2), rounded once; 0 for
// x < 0 or x > 170, where the product is no longer a finite double.
double Factorielle(double x);
// floor(n)! / floor(n - m)! and floor(n)! / (floor(m)! floor(n - m)!), rounded once, for
// 0 <= m <= n <= 170.
double arrangements(double n, double m);
double combinations(double n, double m);

// psi(x); Undefined at the poles 0, -1, -2, ...
Outcome<double> digamma(double x);
// Gamma(x) (for a whole x the factorial of x - 1); Undefined at the poles 0, -1, -2, ...
Outcome<double> gamma(double x);
// The Bernoulli number B_k for a whole k >= 0 (B_1 = -1/2, odd k > 1 give 0); Undefined for
// other k.
Outcome<double> bernoulli(double k);
// erf(x) and erfc(x).
Outcome<double> cerf(double x);
Outcome<double> cerfc(double x);

// The same at an exact x of any size (a typed number with no double: 1E-400, 1E+400).
Outcome<double> digamma(const mpq_class& x);
Outcome<double> gamma(const mpq_class& x);
Outcome<double> cerf(const mpq_class& x);
Outcome<double> cerfc(const mpq_class& x);

// The largest order the Bessel keys take.
constexpr double kMaxOrder = 1e6;
// J_n(x) for any real order |n| <= kMaxOrder: a whole order at any x, a fractional one for
// x >= 0 (x > 0 when n < 0); Undefined elsewhere (a complex value, infinite at 0).
Outcome<double> besselj(double x, double n);
// Y_n(x) for any real order |n| <= kMaxOrder and x > 0; Undefined for x <= 0.
Outcome<double> bessely(double x, double n);
// The same at an exact x of any size and an exact order.
Outcome<double> besselj(const mpq_class& x, const mpq_class& n);
Outcome<double> bessely(const mpq_class& x, const mpq_class& n);

// The five keys of page 2.
enum class Key {
    DiGamma,    // Command53 "DiGamma"
    Gamma,      // Command47 "Gamma"
    Erf,        // Command49 "Erf"
    Erfc,       // Command50 "Erfc"
    Bernoulli,  // Command48 "Bernoulli": refuses non-integers and numbers above 40 with a message
};
void key(CalcEngine& eng, Key k);
// cbs(index): 0 "Besselj(x,n)", 1 "Bessely(x,n)", with the order the text of the box bn, read
// by the box reader (vb::read_box); an order that is no number, or past kMaxOrder, fails with
// "Nombre incorrect !". x is the exact value behind the display and the order is taken as
// typed, every digit.
// Sets last_key to "NUMS" when the key shows a value.
void bessel_key(CalcEngine& eng, int index, const QString& bn);

}  // namespace SpecialFunctions
