#include "algebra_tools.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/maths.h"
#include "core/program_state.h"
#include "number_tools.h"
#include "platform/vbconv.h"

namespace algebra_tools {

namespace {
constexpr double kEps = std::numeric_limits<double>::epsilon();

// A box as a number; a blank box is 0 (a missing term, a point on an axis), a text that is not
// a number NaN, which fails every step that uses it.
double box(const QString& t) { return number_tools::read_box(t, number_tools::Blank::IsZero).value_or(NAN); }

// v when it stands out of the rounding of the terms it was computed from (`terms`, the sum of
// their magnitudes), 0 otherwise.
double beyond_rounding(double v, double terms, double ulps) { return std::fabs(v) <= ulps * kEps * terms ? 0 : v; }

QString text_of(double v) { return vb::finite(v) ? vb::Str(v) : QString(); }

double sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The real cube root as the program takes it: a power of |v|, the sign put back.
double cube_root(double v) { return sgn(v) * std::pow(std::fabs(v), 0.3333333333333333); }

std::array<QString, 3> quadratic(double A, double B, double C) {
    std::array<QString, 3> r;
    if (A == 0) {
        if (B != 0) r[0] = text_of(-C / B);
        return r;
    }
    // A double root reads as one: B^2 - 4AC of decimal coefficients is rarely exactly 0.
    const double delta = beyond_rounding(B * B - 4 * A * C, B * B + std::fabs(4 * A * C), 4);
    if (delta >= 0) {
        r[0] = text_of((-B + std::sqrt(delta)) / (2 * A));
        r[1] = text_of((-B - std::sqrt(delta)) / (2 * A));
        return r;
    }
    const double re = vb::Round(-B / (2 * A), 8);
    const double im = vb::Round(std::sqrt(-delta) / (2 * A), 8);
    if (!vb::finite(re) || !vb::finite(im)) return r;
    r[0] = vb::Str(re) + QLatin1Char('+') + vb::Str(im) + QLatin1Char('i');
    r[1] = vb::Str(re) + QLatin1Char('-') + vb::Str(im) + QLatin1Char('i');
    return r;
}

// The tests of p, q and D against 0 allow for the rounding of the terms they are made of, so
// that a double or triple root is found as such (x^3 - x^2: D is 2.2E-19, not 0, in doubles):
// each is 0 when it lies within a few units of the last place of its terms' magnitudes (the
// error that p and q carry into D counted as well). A root that is 0 within the rounding of
// the terms it was summed from shows as 0.
std::array<QString, 3> cubic(double a, double b, double c, double d) {
    const double s = -b / (3 * a);
    const double p_terms = std::fabs(c / a) + std::pow(b, 2) / (3 * std::pow(a, 2));
    const double q_terms = std::fabs(2 * std::pow(b, 3) / (27 * std::pow(a, 3))) + std::fabs(b * c / (3 * std::pow(a, 2))) +
                           std::fabs(d / a);
    const double p = beyond_rounding(c / a - std::pow(b, 2) / (3 * std::pow(a, 2)), p_terms, 4);
    const double q = beyond_rounding(2 * std::pow(b, 3) / (27 * std::pow(a, 3)) - b * c / (3 * std::pow(a, 2)) + d / a,
                                     q_terms, 4);
    double t[3] = {NAN, NAN, NAN};
    double scale = 0;  // the magnitude of the terms each t was summed from
    if (p == 0) {
        t[0] = -cube_root(q);
        scale = std::fabs(t[0]);
    } else {
        const double q2 = std::pow(q, 2) / 4, p3 = std::pow(p, 3) / 27;
        const double D_terms = std::fabs(q) / 2 * q_terms + std::pow(p, 2) / 9 * p_terms + q2 + std::fabs(p3);
        const double D = beyond_rounding(q2 + p3, D_terms, 4);
        if (D > 0) {
            const double U = cube_root(-q / 2 + std::sqrt(D));
            if (U != 0) t[0] = U - p / (3 * U);
            scale = std::fabs(U) + std::fabs(p / (3 * U));
        } else if (D == 0) {
            const double m = std::sqrt(-p / 3);
            t[0] = sgn(q) * m;
            t[1] = -2 * sgn(q) * m;
            scale = 2 * m;
        } else if (D < 0) {
            // Rounding can take the argument just past -1 or 1.
            const double arg = std::clamp((-q / 2) * std::sqrt(27 / std::pow(-p, 3)), -1.0, 1.0);
            if (const std::optional<double> ac = Module1::arccos(arg)) {
                const double phi = (1.0 / 3) * *ac;
                for (int k = 0; k < 3; ++k)
                    t[k] = 2 * std::sqrt(-p / 3) * std::cos(phi + 2 * Module1::pi * k / 3);
            }
            scale = 2 * std::sqrt(-p / 3);
        }
    }
    std::array<QString, 3> r;
    for (int k = 0; k < 3; ++k) r[k] = text_of(beyond_rounding(t[k] + s, scale + std::fabs(s), 16));
    return r;
}
}  // namespace

std::array<QString, 3> solve(const QString& ea, const QString& eb, const QString& ec, const QString& ed) {
    return solve(box(ea), box(eb), box(ec), box(ed));
}

std::array<QString, 3> solve(double a, double b, double c, double d) {
    if (!vb::finite(a) || !vb::finite(b) || !vb::finite(c) || !vb::finite(d)) return {};
    return a == 0 ? quadratic(b, c, d) : cubic(a, b, c, d);
}

Curves curves(const Points& pt) {
    Curves r;
    const double x1 = box(pt.x1), y1 = box(pt.y1), x2 = box(pt.x2), y2 = box(pt.y2);
    if (x2 == x1 || !vb::finite(x1) || !vb::finite(x2) || !vb::finite(y1) || !vb::finite(y2)) return r;
    if (y2 == y1) {
        r.da = QStringLiteral("0");
        r.db = pt.y1;
        return r;
    }
    // Each value from the others' full precision: the boxes show them rounded.
    const double a = (y2 - y1) / (x2 - x1);
    const double b = y1 - a * x1;
    r.da = text_of(vb::Round(a, 8));
    r.db = text_of(vb::Round(b, 8));
    r.xx3 = a != 0 ? text_of(vb::Round(-b / a, 8)) : QString();
    const double angle = std::atan(a);
    r.dt = text_of(angle);
    const double degrees = vb::Round(angle * 180 / Module1::pi);
    if (vb::finite(degrees)) r.dtd = QLatin1Char('(') + vb::Str(degrees) + QStringLiteral("°)");

    if (pt.x3.isEmpty() && pt.y3.isEmpty()) return r;
    const double x3 = box(pt.x3), y3 = box(pt.y3);
    const double D = x1 * x1 * (x2 - x3) - x1 * (x2 * x2 - x3 * x3) + (x2 * x2 * x3 - x3 * x3 * x2);
    if (D == 0 || !vb::finite(D)) return r;
    const double Da = y1 * (x2 - x3) - x1 * (y2 - y3) + (y2 * x3 - y3 * x2);
    const double Db = x1 * x1 * (y2 - y3) - y1 * (x2 * x2 - x3 * x3) + (x2 * x2 * y3 - x3 * x3 * y2);
    const double Dc = x1 * x1 * (x2 * y3 - x3 * y2) - x1 * (x2 * x2 * y3 - x3 * x3 * y2) + y1 * (x2 * x2 * x3 - x3 * x3 * x2);
    const double pa = Da / D, pb = Db / D, pc = Dc / D;
    if (!vb::finite(pa) || !vb::finite(pb) || !vb::finite(pc)) return r;
    r.da2 = vb::Str(vb::Round(pa, 8));
    r.db2 = vb::Str(vb::Round(pb, 8));
    r.dc2 = vb::Str(vb::Round(pc, 8));
    r.parabola = true;
    r.roots = solve(0, pa, pb, pc);
    return r;
}

Stats statistics(const QStringList& items) {
    Stats r;
    const int n = static_cast<int>(items.size());
    r.mnb = QString::number(n);
    double sy = 0, sx = 0, sxy = 0, sx2 = 0;
    for (int i = 0; i < n; ++i) {
        const std::optional<double> y = vb::CDbl(items[i]);
        if (!y) return r;  // an item that is not a number: no mean, no line
        const double x = i + 1;
        sy += *y;
        sx += x;
        sxy += x * *y;
        sx2 += x * x;
    }
    if (n == 0) return r;
    const double mean = sy / n;
    if (vb::finite(mean)) r.ma = vb::Str(mean);
    const double den = n * sx2 - sx * sx;
    if (den == 0) return r;
    const auto single = [](double v) {
        const auto f = static_cast<float>(v);
        return vb::finite(f) ? vb::StrSingle(f) : QString();
    };
    r.ra = single((n * sxy - sx * sy) / den);
    r.rb = single((sx2 * sy - sx * sxy) / den);
    return r;
}

}  // namespace algebra_tools
