#include "taylor_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/functions.h"
#include "app/vbconv.h"

namespace taylor {

namespace {

constexpr int kSide = 5;                 // points on each side of x0
constexpr int kPoints = 2 * kSide + 1;   // degree 10 through them
constexpr double kLargestStep = 0.1;
constexpr int kHalvings = 7;             // smallest step 0.1 / 128
// Relative error of one value of f, as the evaluator hands it back.
constexpr double kValueError = 4 * std::numeric_limits<double>::epsilon();

using Coeffs = std::array<double, kDegree + 1>;

// One rung of the ladder: the coefficients at one step and their rounding bounds.
struct Rung {
    bool ok = false;
    Coeffs c{}, noise{};
};

// Inverts the n x n matrix m in place; false when it is singular (two points coincide).
template <size_t N>
bool invert(std::array<std::array<long double, N>, N>& m, int n) {
    std::array<std::array<long double, N>, N> inv{};
    for (int i = 0; i < n; ++i) inv[i][i] = 1;
    for (int col = 0; col < n; ++col) {
        int piv = col;
        for (int r = col + 1; r < n; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[piv][col])) piv = r;
        if (!(std::fabs(m[piv][col]) > 1e-30L)) return false;
        std::swap(m[piv], m[col]);
        std::swap(inv[piv], inv[col]);
        const long double p = m[col][col];
        for (int k = 0; k < n; ++k) {
            m[col][k] /= p;
            inv[col][k] /= p;
        }
        for (int r = 0; r < n; ++r) {
            if (r == col || m[r][col] == 0) continue;
            const long double f = m[r][col];
            for (int k = 0; k < n; ++k) {
                m[r][k] -= f * m[col][k];
                inv[r][k] -= f * inv[col][k];
            }
        }
    }
    m = inv;
    return true;
}

using Matrix = std::array<std::array<long double, kPoints>, kPoints>;

// Coefficients (in u) of the polynomial through (u_k, F_k), with their rounding bounds
// (in units of F). Symmetric points are solved as even and odd halves, so that an even or an
// odd function gets exact zeros.
bool fit(const std::array<double, kPoints>& u, const std::array<double, kPoints>& F, Coeffs& c, Coeffs& bound) {
    constexpr int z = kSide;  // index of x0
    bool symmetric = u[z] == 0;
    for (int k = 1; k <= kSide && symmetric; ++k) symmetric = u[z - k] == -u[z + k];
    if (!symmetric) {
        Matrix m{};
        for (int k = 0; k < kPoints; ++k) {
            long double p = 1;
            for (int i = 0; i < kPoints; ++i, p *= u[k]) m[k][i] = p;
        }
        if (!invert(m, kPoints)) return false;
        for (int j = 0; j <= kDegree; ++j) {
            long double sum = 0, b = 0;
            for (int k = 0; k < kPoints; ++k) {
                sum += m[j][k] * F[k];
                b += std::fabs(m[j][k] * F[k]);
            }
            c[j] = static_cast<double>(sum);
            bound[j] = static_cast<double>(b);
        }
        return true;
    }
    // Even part: (F_k + F_-k)/2 - F_0 = sum c_2i w^i; odd part: (F_k - F_-k)/(2u_k) = sum c_2i+1 w^i,
    // with w = u_k^2.
    Matrix even{}, odd{};
    for (int k = 1; k <= kSide; ++k) {
        const long double w = static_cast<long double>(u[z + k]) * u[z + k];
        long double p = 1;
        for (int i = 0; i < kSide; ++i, p *= w) {
            odd[k - 1][i] = p;
            even[k - 1][i] = p * w;
        }
    }
    if (!invert(even, kSide) || !invert(odd, kSide)) return false;
    c[0] = F[z];
    bound[0] = std::fabs(F[z]);
    for (int j = 1; j <= kDegree; ++j) {
        const Matrix& m = j % 2 == 0 ? even : odd;
        const int i = j % 2 == 0 ? j / 2 - 1 : j / 2;
        long double sum = 0, b = 0;
        for (int k = 1; k <= kSide; ++k) {
            const long double fp = F[z + k], fm = F[z - k];
            const long double data = j % 2 == 0 ? (fp + fm) / 2 - F[z] : (fp - fm) / (2 * u[z + k]);
            const long double sizes = std::fabs(fp) + std::fabs(fm);
            const long double size = j % 2 == 0 ? sizes / 2 + std::fabs(F[z]) : sizes / (2 * std::fabs(u[z + k]));
            sum += m[i][k - 1] * data;
            b += std::fabs(m[i][k - 1]) * size;
        }
        c[j] = static_cast<double>(sum);
        bound[j] = static_cast<double>(b);
    }
    return true;
}

Rung rung(const Function& f, const Function& node, double x0, double f0, double h) {
    Rung out;
    std::array<double, kPoints> u{}, F{};
    const double scale = kSide * h;  // points in about [-1, 1] keep the matrices well conditioned
    for (int k = -kSide; k <= kSide; ++k) {
        const int i = k + kSide;
        const double x = k == 0 ? x0 : x0 + k * h;
        F[i] = k == 0 ? f0 : f(x);
        u[i] = (node(x) - x0) / scale;
        if (!vb::finite(F[i]) || !vb::finite(u[i])) return out;
    }
    for (int a = 0; a < kPoints; ++a)
        for (int b = a + 1; b < kPoints; ++b)
            if (u[a] == u[b]) return out;
    Coeffs c{}, bound{};
    if (!fit(u, F, c, bound)) return out;
    for (int j = 0; j <= kDegree; ++j) {
        const double div = std::pow(scale, j);
        out.c[j] = c[j] / div;
        out.noise[j] = kValueError * bound[j] / div;
        if (!vb::finite(out.c[j]) || !vb::finite(out.noise[j])) return out;
    }
    out.ok = true;
    return out;
}

// The number the evaluator reads for x: x written with 15 digits and read back.
double evaluator_point(double x) {
    const auto v = vb::CDbl(functions::plain_number(x));
    return v && vb::finite(*v) ? *v : x;
}

}  // namespace

double read_point(const QString& text) {
    QString t = text;
    const QString sep = vb::decimalSeparator();
    if (sep != QLatin1String(".")) t.replace(sep, QLatin1String("."));
    const double v = vb::Val(t);
    return vb::finite(v) ? v : 0.0;
}

double fround(double& v) {
    if (std::fabs(v) < 0.0001) v = 0;
    return vb::Round(v, 3);
}

QString fsgn(double v) { return v >= 0 ? QStringLiteral("+") : QStringLiteral("-"); }

QString x_text(double x0) {
    if (x0 == 0) return QStringLiteral("x");
    return (x0 > 0 ? QStringLiteral("(x-") : QStringLiteral("(x+")) + functions::plain_number(std::fabs(x0)) +
           QLatin1Char(')');
}

std::array<std::optional<double>, kDegree + 1> coefficients(const Function& f, double x0, int precision,
                                                            const Function& node) {
    std::array<std::optional<double>, kDegree + 1> out;
    if (!vb::finite(x0)) return out;
    const Function seen = node ? node : Function([](double x) { return x; });
    const double f0 = f(seen(x0));
    if (!vb::finite(f0)) return out;
    out[0] = f0;

    const int p = std::clamp(precision, kPrecisionMin, kPrecisionMax);
    const int s = 1 + (p - 1) / 11;  // rungs per halving
    std::vector<Rung> ladder;
    for (int i = 0; i <= kHalvings * s; ++i)
        ladder.push_back(rung(f, seen, x0, f0, kLargestStep * std::exp2(-static_cast<double>(i) / s)));

    const int n = static_cast<int>(ladder.size());
    for (int j = 1; j <= kDegree; ++j) {
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < n; ++i) {
            if (!ladder[i].ok) continue;
            // Agreement with the estimates at twice and half the step.
            double spread = -1;
            for (int t : {i - s, i + s})
                if (t >= 0 && t < n && ladder[t].ok)
                    spread = std::max(spread, std::fabs(ladder[i].c[j] - ladder[t].c[j]));
            if (spread < 0) continue;
            const double score = spread + ladder[i].noise[j];
            if (score < best) {
                best = score;
                out[j] = ladder[i].c[j];
            }
        }
    }
    return out;
}

Expansion assemble(double x0, const std::array<std::optional<double>, kDegree + 1>& c) {
    Expansion e;
    e.x0 = x0;
    e.tx = vb::Str(x0);
    const double f0 = c[0].value_or(0.0);
    e.c[0] = f0;
    e.boxes[0] = vb::Str(f0);
    for (int j = 1; j <= kDegree; ++j) {
        const double computed = c[j].value_or(0.0);
        double v = computed;
        e.boxes[j] = vb::Str(fround(v));
        // The small-value rule drops a term of degree 3 to 6; degrees 1 and 2 keep theirs
        // (rounded to 0) unless they are exactly 0.
        e.c[j] = j <= 2 ? computed : v;
    }

    const QString X = x_text(x0);
    auto number = [](double v) { return functions::plain_number(vb::Round(v, 3)); };
    QString t = number(f0);
    for (int j = 1; j <= kDegree; ++j) {
        const double v = e.c[j];
        if (v == 0) continue;
        t += fsgn(v) + QLatin1Char('(') + number(std::fabs(v)) + QLatin1Char('*');
        if (j == 1) t += X + QLatin1Char(')');
        else t += QLatin1Char('(') + X + QLatin1Char('^') + QString::number(j) + QStringLiteral("))");
    }
    e.text = t;
    return e;
}

Expansion expand(const QString& formula, double x0, int precision) {
    const Function f = [&formula](double x) { return functions::eval_fx(formula, x); };
    return assemble(x0, coefficients(f, x0, precision, evaluator_point));
}

}  // namespace taylor
