#include "finance.h"

#include <cmath>
#include <optional>

#include "platform/vbconv.h"

namespace finance {

namespace {
using opt = std::optional<double>;

// Present value of n payments M at the rate r per period.
double present_value(double n, double m, double r) {
    if (r == 0) return n * m;
    return m * (1 - std::pow(1 + r, -n)) / r;
}

// The rate r > -1 whose present value is c; it falls as r grows, from +inf near -1 to 0.
opt solve_rate(double n, double m, double c) {
    if (!(c > 0) || !(m > 0) || !(n >= 1)) return std::nullopt;
    if (n * m == c) return 0.0;
    double lo, hi;
    if (n * m > c) {  // positive rate
        lo = 0;
        hi = 1;
        while (present_value(n, m, hi) > c) {
            hi *= 2;
            if (hi > 1e12) return std::nullopt;
        }
    } else {
        hi = 0;
        lo = -0.5;
        while (present_value(n, m, lo) < c) {
            lo = (lo - 1) / 2;  // halves the distance to -1
            if (lo + 1 < 1e-12) return std::nullopt;
        }
    }
    for (int i = 0; i < 200 && hi - lo > 1e-15; ++i) {
        const double mid = (lo + hi) / 2;
        (present_value(n, m, mid) > c ? lo : hi) = mid;
    }
    return vb::checked((lo + hi) / 2);
}

double hundredths(double v) { return std::floor(100 * v + 0.5) / 100; }

std::optional<QString> text(double v) {
    if (!vb::finite(v)) return std::nullopt;
    return vb::Str(v);
}

double read_dot(QString s) {
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return vb::ValChecked(s).value_or(0);
}
}  // namespace

std::array<QString, 4> loan(int index, const std::array<QString, 4>& boxes) {
    std::array<QString, 4> out = boxes;
    if (index < 0 || index > 3) return out;
    // A box that does not convert counts 0.
    double n = vb::CDbl(boxes[0]).value_or(0), r = vb::CDbl(boxes[1]).value_or(0) / 100;
    double m = vb::CDbl(boxes[2]).value_or(0), c = vb::CDbl(boxes[3]).value_or(0);
    switch (index) {
    case 0: {
        if (const opt v = vb::checked(std::log(m / (m - c * r)) / std::log(1 + r))) n = *v;
        n = std::floor(n + 0.5);
        break;
    }
    case 1:
        if (const opt v = solve_rate(n, m, c)) r = *v;
        r = vb::Round(r, 8);
        break;
    case 2: {
        const double g = std::pow(1 + r, n);
        if (const opt v = vb::checked(c * r * g / (g - 1))) m = *v;
        m = hundredths(m);
        break;
    }
    case 3: {
        const double g = std::pow(1 + r, n);
        if (r == 0) c = n * m;
        else if (const opt v = vb::checked(m * (g - 1) / (r * g))) c = *v;
        c = hundredths(c);
        break;
    }
    }
    const double values[4] = {n, 100 * r, m, c};
    if (const auto t = text(values[index])) out[index] = *t;
    if (const auto t = text(100 * r)) out[1] = *t;  // the rate box is rewritten whichever box was computed
    return out;
}

QString effective_rate(const QString& m_text, const QString& nominal) {
    const double m = read_dot(m_text), i = read_dot(nominal) / 100;
    double e = 0;
    if (m != 0) e = vb::checked(std::pow(1 + i / m, m) - 1).value_or(0);
    return text(100 * vb::Round(e, 8)).value_or(QStringLiteral("0"));
}

QString nominal_rate(const QString& m_text, const QString& effective) {
    const double m = read_dot(m_text), e = read_dot(effective) / 100;
    double i = 0;
    if (m != 0 && 1 + e > 0) i = vb::checked(m * (std::exp(std::log(1 + e) / m) - 1)).value_or(0);
    return text(100 * vb::Round(i, 8)).value_or(QStringLiteral("0"));
}

}  // namespace finance
