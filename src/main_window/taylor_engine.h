#pragma once
// The Taylor series panel's computation: the coefficients of degree 0 to 6 of f around x0,
// the texts of the boxes and the polynomial formula.
//
// The coefficient c_j = f^(j)(x0) / j! is read from the polynomial of degree 10 through the
// values of f at x0 + k*h, k = -5..5. A single step cannot suit every function: rounding of
// the values grows like eps*|f|/h^j (at h = 0.001, the sixth coefficient is lost entirely),
// while the truncation error grows with h and with the nearness of a singularity. So the step
// is chosen per coefficient on a ladder h = 0.1 * 2^(-i/s), down to about 0.001: each estimate
// is compared with those at twice and half its step, and the one whose neighbours agree best
// (plus its own rounding bound) wins. The precision p makes the ladder finer (s = 1 + (p-1)/11
// rungs per halving); each finer ladder holds every rung of the coarser ones, so raising p
// only adds candidates.
//
// The points are those the evaluator really reads (x written with 15 digits), so the fit
// stays exact when x0 is large. A rung where two points coincide or a value is not finite is
// skipped; a coefficient without any usable rung counts as 0.
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace taylor {

inline constexpr int kDegree = 6;
inline constexpr int kPrecisionMin = 1, kPrecisionMax = 100;

// What `rt` and the boxes show.
struct Expansion {
    double x0 = 0;
    QString tx;                       // x0 in the user's number format
    std::array<QString, kDegree + 1> boxes;
    // Coefficients after the small-value rule of degrees 3 to 6 (as computed for 1 and 2).
    std::array<double, kDegree + 1> c{};
    QString text;                     // the polynomial formula
};

// x0 as "Calc" and "Graphe" read `tx`: the dot reader, which also takes the user's own
// decimal separator, so that the text "Calc" writes back reads as the same number.
double read_point(const QString& text);

// |v| < 0.0001 becomes 0 (v is changed); the result is v rounded half-even to 3 decimals.
double fround(double& v);
// "+" when v >= 0, "-" otherwise.
QString fsgn(double v);

// The variable of the polynomial: "x" at 0, else "(x-0.5)" or "(x+1.5)", x0 written in the
// user's number format so that the evaluator reads it back.
QString x_text(double x0);

// Coefficients of degree 0 to 6 of f around x0; nullopt where none could be computed.
// `node` maps a sample point to the point that f really receives.
using Function = std::function<double(double)>;
std::array<std::optional<double>, kDegree + 1> coefficients(const Function& f, double x0, int precision,
                                                            const Function& node = {});

// The boxes and formula from computed coefficients (c[0] is f(x0)).
Expansion assemble(double x0, const std::array<std::optional<double>, kDegree + 1>& c);

// "Calc": the expansion of a formula in x (evaluated by functions::eval_fx).
Expansion expand(const QString& formula, double x0, int precision);

}  // namespace taylor
