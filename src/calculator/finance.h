#pragma once
// The two finance panels of page 2 without widgets.
//
// Loan (boxes n, rate in %, payment M, capital C; r the rate as a fraction):
//   n := ln(M / (M - C r)) / ln(1 + r), rounded by Int(n + 0.5); C / M at a zero rate
//   r solves M (1 - (1 + r)^-n) / r = C (one root r > -1, 0 when n M = C), rounded to 8 decimals
//   M := C r (1 + r)^n / ((1 + r)^n - 1), rounded by Int(100 M + 0.5) / 100; C / n at a zero rate
//   C := M ((1 + r)^n - 1) / (r (1 + r)^n), the same rounding; n M at a zero rate
// The three boxes read must hold numbers (the user's format, "." read as well). A value that
// cannot be computed leaves its box empty; a payment that does not cover the interest (M <= C r)
// says so. The rate is solved exactly rather than by 101 fixed-point steps, which stop short of
// it (1.001206 % instead of 1.000038 % for 10000 repaid by 12 x 888.49).
//
// Rates (m periods a year): effective e := (1 + i/m)^m - 1, nominal i := m (exp(ln(1 + e)/m) - 1),
// both rounded to 8 decimals; an m or a rate that is not a number, or m = 0, gives an empty box.
#include <QString>
#include <array>

namespace finance {

// The message when the payment does not cover the interest of a period.
inline const char* const kPaymentTooSmall = "L'échéance ne couvre pas les intérêts !";

// tfin(0..3) after fin(index) is clicked, and a message for the user (French, empty if none).
struct Loan {
    std::array<QString, 4> boxes;
    QString message;
};
Loan loan(int index, const std::array<QString, 4>& boxes);
// tfin(5) after Command31 (effective rate), tfin(6) after Command32 (nominal rate).
QString effective_rate(const QString& m, const QString& nominal);
QString nominal_rate(const QString& m, const QString& effective);

}  // namespace finance
