/*
 * Solves the loan box left out from the other three, and converts a yearly rate between its
 * nominal and effective forms. loan clears the chosen box, reads the other three, applies that
 * box's formula or, for the rate, a bisection over present_value, then rounds and writes the text
 * back. Every path returns a full set of boxes; a value that cannot be computed leaves its box
 * empty.
 */
#include "finance.h"

#include <cmath>
#include <optional>

#include "number_tools.h"
#include "platform/vbconv.h"

namespace finance {

namespace {
using opt = std::optional<double>;

// Present value of n payments M at the rate r per period.
double present_value(double n, double m, double r) {
    // At a zero rate the formula would divide by zero; its limit is simply n payments of M.
    if (r == 0) return n * m;
    return m * (1 - std::pow(1 + r, -n)) / r;
}

// The rate r > -1 whose present value is c; it falls as r grows, from +inf near -1 to 0.
opt solve_rate(double n, double m, double c) {
    // Negated comparisons also reject NaN inputs, not just zero or negative ones.
    if (!(c > 0) || !(m > 0) || !(n >= 1)) return std::nullopt;
    if (n * m == c) return 0.0;
    double lo, hi;
    // present_value falls as r grows, so n M above C means a positive root; hi doubles until it
    // brackets the root, giving up past 1e12. For 12 x 888.49 against 10000, n M = 10661.88, so
    // the root is positive.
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
        // lo moves toward -1 as -0.5, -0.75, -0.875, and the search gives up within 1e-12 of -1.
        while (present_value(n, m, lo) < c) {
            lo = (lo - 1) / 2;  // halves the distance to -1
            if (lo + 1 < 1e-12) return std::nullopt;
        }
    }
    // A present value above C means the rate is still too low, so lo rises; at most 200 halvings,
    // stopping once the bracket is 1e-15 wide.
    for (int i = 0; i < 200 && hi - lo > 1e-15; ++i) {
        const double mid = (lo + hi) / 2;
        (present_value(n, m, mid) > c ? lo : hi) = mid;
    }
    return vb::checked((lo + hi) / 2);
}

// Half up to cents: 3.456 gives floor(346.1) / 100 = 3.46.
double hundredths(double v) { return std::floor(100 * v + 0.5) / 100; }

std::optional<QString> text(double v) {
    if (!vb::finite(v)) return std::nullopt;
    return vb::Str(v);
}

opt read(const QString& box) { return number_tools::read_box(box); }
}  // namespace

Loan loan(int index, const std::array<QString, 4>& boxes) {
    Loan out{boxes, QString()};
    if (index < 0 || index > 3) return out;
    // Cleared first, so every early return leaves the computed box empty.
    out.boxes[index].clear();
    // The three boxes the computation reads; the computed one may hold anything.
    opt in[4];
    for (int i = 0; i < 4; ++i) {
        if (i == index) continue;
        in[i] = read(boxes[i]);
        if (!in[i]) return out;
    }
    const double n = in[0].value_or(0), r = in[1].value_or(0) / 100, m = in[2].value_or(0), c = in[3].value_or(0);
    opt v;
    switch (index) {
    case 0:
        if (r == 0) {
            if (m > 0) v = vb::checked(c / m);
        } else if (m <= c * r) {
            // With C = 10000 at 1 % a period, any M up to 100 only pays the interest, and the
            // logarithm's argument would not be positive.
            out.message = QString::fromUtf8(kPaymentTooSmall);
        } else {
            v = vb::checked(std::log(m / (m - c * r)) / std::log(1 + r));
        }
        if (v) v = std::floor(*v + 0.5);
        break;
    case 1:
        v = solve_rate(n, m, c);
        if (v) v = 100 * vb::Round(*v, 8);
        break;
    case 2: {
        const double g = std::pow(1 + r, n);
        v = vb::checked(r == 0 ? c / n : c * r * g / (g - 1));
        if (v) v = hundredths(*v);
        break;
    }
    case 3: {
        const double g = std::pow(1 + r, n);
        v = vb::checked(r == 0 ? n * m : m * (g - 1) / (r * g));
        if (v) v = hundredths(*v);
        break;
    }
    }
    if (v) out.boxes[index] = text(*v).value_or(QString());
    // The rate box is rewritten in the general number form whichever box was computed.
    if (index != 1) out.boxes[1] = text(100 * r).value_or(out.boxes[1]);
    return out;
}

QString effective_rate(const QString& m_text, const QString& nominal) {
    const opt m = read(m_text), i = read(nominal);
    if (!m || !i || *m == 0) return QString();
    const opt e = vb::checked(std::pow(1 + *i / 100 / *m, *m) - 1);
    return e ? text(100 * vb::Round(*e, 8)).value_or(QString()) : QString();
}

QString nominal_rate(const QString& m_text, const QString& effective) {
    const opt m = read(m_text), e = read(effective);
    // The logarithm needs 1 + e/100 above 0, and the negated test also rejects NaN.
    if (!m || !e || *m == 0 || !(1 + *e / 100 > 0)) return QString();
    const opt i = vb::checked(*m * (std::exp(std::log(1 + *e / 100) / *m) - 1));
    return i ? text(100 * vb::Round(*i, 8)).value_or(QString()) : QString();
}

}  // namespace finance
