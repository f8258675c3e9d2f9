#pragma once
// Special functions of the calculator's page 2 (digamma, gamma, error function, Bernoulli
// numbers, Bessel functions) computed from series with fixed term counts, and the keys that
// apply them to the display. The routines use the program-wide Module1::pi.
//
// A routine returns nullopt where it fails (a division by zero, a logarithm or square root
// out of its domain, an overflow); a key then empties the display. The keys read the display
// with the dot reader and the display's own separator (CalcEngine::display_value: "abc" reads 0,
// "2,5" is 2.5 in a "," locale), take no history step and leave dec_flag alone.
#include <QString>
#include <optional>

class CalcEngine;

namespace SpecialFunctions {

// 2 * 3 * ... * k, k the integer part of x, for 0 <= x <= 170 (1 below 2); 0 for x < 0 or
// x > 170, where the product is no longer a finite double.
double Factorielle(double x);
// psi(x) from 100 terms of its series; fails at 0, -1, ..., -99.
std::optional<double> digamma(double x);
// Gamma(x) by the Stirling series with B_2 .. B_18, meant for x >= 3; shows the busy pointer.
std::optional<double> gamma(double x);
// Gamma(x) for any x: the factorial for whole numbers, else the Stirling series after shifting
// x to 3 or more. Fails at the poles (0 and the negative integers) and where the value
// overflows (whole numbers from 172 up, and from about 171.5 up otherwise).
std::optional<double> gamma1(double x);
// The Bernoulli number B_k (B_1 = -1/2, odd k > 1 give 0, -1/(k+1) for a negative even k),
// the value of the recurrence B_k = -1/(k+1) * sum C(k+1, i) B_i over i < k to the last digit.
// Fails for even k from 260 up, past the double range.
std::optional<double> bernoulli(double k);
// erf(x) for x >= 0 by the rational approximation 7.1.28 of Abramowitz and Stegun
// (absolute error below 3e-7).
std::optional<double> cerf(double x);
// J_n(x) from 11 terms of its series.
std::optional<double> besselj(double x, double n);
// Y_n(x) for a whole order n >= 0 (A&S 9.1.11, its last sum cut after 31 terms); fails for
// x <= 0, for n < 0 and for n > 170.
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
