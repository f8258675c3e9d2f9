#pragma once
// Special functions of the calculator's page 2 (digamma, gamma, error function, Bernoulli
// numbers, Bessel functions) and the keys that apply them to the display. The values come from
// the standard library's special functions worked in extended precision, or from series carried
// to that precision, so that every digit the display shows is right.
//
// A routine returns nullopt where it fails: where the function is undefined (a pole, a complex
// value) and where the value lies past the double range (beyond the largest double, or below the
// smallest normal one while not 0); a key then empties the display. The keys read the display
// with the dot reader and the display's own separator (CalcEngine::display_value: "abc" reads 0,
// "2,5" is 2.5 in a "," locale), take no history step and leave dec_flag alone.
#include <QString>
#include <optional>

class CalcEngine;

namespace SpecialFunctions {

// v as a double where it is one by the rule above.
std::optional<double> in_double_range(long double v);

// 2 * 3 * ... * k, k the integer part of x, for 0 <= x <= 170 (1 below 2); 0 for x < 0 or
// x > 170, where the product is no longer a finite double.
double Factorielle(double x);
// psi(x); fails at the poles 0, -1, -2, ...
std::optional<double> digamma(double x);
// Gamma(x); fails at the poles and past the double range.
std::optional<double> gamma(double x);
// Gamma(x) for the key: the factorial for whole numbers, else gamma(x). Fails at the poles (0
// and the negative integers) and past the double range (from 172 up, and from about 171.62).
std::optional<double> gamma1(double x);
// The Bernoulli number B_k for a whole 0 <= k <= 40 (B_1 = -1/2, odd k > 1 give 0); fails for
// other k (none below 0, the key's limit above).
std::optional<double> bernoulli(double k);
// erf(x) and erfc(x).
std::optional<double> cerf(double x);
std::optional<double> cerfc(double x);
// J_n(x) for any real order |n| <= 1E6: a whole order at any x, a fractional one for x >= 0
// (x > 0 when n < 0).
std::optional<double> besselj(double x, double n);
// Y_n(x) for any real order |n| <= 1E6 and x > 0.
std::optional<double> bessely(double x, double n);

// The five keys of page 2.
enum class Key {
    DiGamma,    // Command53 "DiGamma"
    Gamma,      // Command47 "Gamma"
    Erf,        // Command49 "Erf"
    Erfc,       // Command50 "Erfc"
    Bernoulli,  // Command48 "Bernoulli": refuses non-integers and numbers above 40 with a message
};
void key(CalcEngine& eng, Key k);
// cbs(index): 0 "Besselj(x,n)", 1 "Bessely(x,n)", with the order typed into bn (dot reader with
// the user's separator); sets last_key to "NUMS".
void bessel_key(CalcEngine& eng, int index, const QString& bn);

}  // namespace SpecialFunctions
