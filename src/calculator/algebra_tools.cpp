#include "algebra_tools.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/maths.h"
#include "core/program_state.h"
#include "number_tools.h"
#include "platform/vbconv.h"

namespace algebra_tools {

namespace {
constexpr double kU = std::numeric_limits<double>::epsilon() / 2;  // a double's rounding unit

// A box as a number; a blank box is 0 (a missing term, a point on an axis), a text that is not
// a number NaN, which fails every step that uses it.
double box(const QString& t) { return number_tools::read_box(t, number_tools::Blank::IsZero).value_or(NAN); }

QString text_of(double v) { return vb::finite(v) ? vb::Str(v) : QString(); }

// ---- Arithmetic in twice a double's precision, for discriminants and residuals.
struct Twice {
    double hi = 0, lo = 0;
};
Twice two_sum(double a, double b) {
    const double s = a + b, bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}
Twice two_product(double a, double b) {
    const double p = a * b;
    return {p, std::fma(a, b, -p)};
}
Twice times(Twice a, double b) {
    Twice p = two_product(a.hi, b);
    p.lo += a.lo * b;
    return two_sum(p.hi, p.lo);
}
Twice plus(Twice a, Twice b) {
    Twice s = two_sum(a.hi, b.hi);
    s.lo += a.lo + b.lo;
    return two_sum(s.hi, s.lo);
}
Twice product(std::initializer_list<double> f) {
    Twice p{1, 0};
    for (double v : f) p = times(p, v);
    return p;
}

// p(x) for the coefficients from the highest power down, by Horner's rule with each step's
// rounding error carried along (as accurate as twice the precision).
double value_at(const std::vector<double>& c, double x) {
    double s = c[0], err = 0;
    for (size_t i = 1; i < c.size(); ++i) {
        const Twice p = two_product(s, x), t = two_sum(p.hi, c[i]);
        s = t.hi;
        err = err * x + (p.lo + t.lo);
    }
    return s + err;
}
double slope_at(const std::vector<double>& c, double x) {
    double s = 0;
    const auto n = static_cast<double>(c.size() - 1);
    for (size_t i = 0; i + 1 < c.size(); ++i) s = s * x + c[i] * (n - static_cast<double>(i));
    return s;
}

// Newton's steps on the equation as typed, while they bring its value closer to 0; then a
// whole number as near as the root's rounding that fits at least as well.
double polish(const std::vector<double>& c, double x) {
    if (!vb::finite(x)) return x;
    double fx = std::fabs(value_at(c, x));
    for (int i = 0; i < 20 && fx != 0; ++i) {
        const double d = slope_at(c, x);
        if (d == 0 || !vb::finite(d)) break;
        const double nx = x - value_at(c, x) / d;
        const double fn = std::fabs(value_at(c, nx));
        if (!(fn < fx)) break;
        x = nx;
        fx = fn;
    }
    // A whole number near it that is a root within the coefficients' own rounding (0.1x^3 -
    // 0.6x^2 + 1.1x - 0.6 has the root 1, its doubles 0.999999999999999).
    const double n = std::nearbyint(x);
    if (n != x && std::fabs(n - x) <= 1e-9 * std::max(1.0, std::fabs(x))) {
        double size = 0;
        for (double k : c) size = size * std::fabs(n) + std::fabs(k);
        const double fn = std::fabs(value_at(c, n));
        if (fn <= fx || fn <= 2 * kU * size) x = n;
    }
    return x;
}

// The value a double stands for as the shortest decimal that reads back as it: what was typed.
struct Decimal {
    __int128 digits = 0;
    int exponent = 0;  // value = digits * 10^exponent
};
std::optional<Decimal> decimal_of(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    if (r.ec != std::errc()) return std::nullopt;
    Decimal d;
    bool negative = false, fraction = false;
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p) {
        if (*p == '-') negative = true;
        else if (*p == '.') fraction = true;
        else {
            d.digits = d.digits * 10 + (*p - '0');
            if (fraction) --d.exponent;
        }
    }
    int e = 0;
    if (p < r.ptr && std::from_chars(p + 1 + (p[1] == '+'), r.ptr, e).ec != std::errc()) return std::nullopt;
    d.exponent += e;
    if (negative) d.digits = -d.digits;
    return d;
}

// B^2 - 4AC for the decimals typed, exact up to its own rounding to a double: its sign and its
// zero are exact. Nothing when the terms do not fit in 126 bits on one scale.
std::optional<double> exact_discriminant(double A, double B, double C) {
    const auto a = decimal_of(A), b = decimal_of(B), c = decimal_of(C);
    if (!a || !b || !c) return std::nullopt;
    __int128 t1 = b->digits * b->digits, t2 = 4 * a->digits * c->digits;
    const int e1 = 2 * b->exponent, e2 = a->exponent + c->exponent;
    const auto scale = [](__int128& t, int k) {
        constexpr __int128 limit = static_cast<__int128>(1) << 125;
        for (; k > 0; --k) {
            t *= 10;
            if (t > limit || t < -limit) return false;
        }
        return true;
    };
    int e = std::min(e1, e2);
    if (t1 == 0) e = e2;
    else if (t2 == 0) e = e1;
    else if (e1 > e2 ? !scale(t1, e1 - e2) : !scale(t2, e2 - e1)) return std::nullopt;
    const auto diff = static_cast<double>(t1 - t2);
    if (e >= 0) return diff * std::pow(10.0, e);
    return e >= -22 ? diff / std::pow(10.0, -e) : diff * std::pow(10.0, e);  // 1E22 is exact
}

// A x^2 + B x + C = 0, A != 0.
struct QuadraticRoots {
    enum Kind { Two, Double, Complex } kind = Two;
    double plus = 0, minus = 0;  // (-B + √Δ)/(2A) and (-B - √Δ)/(2A); the double root in both
    double re = 0, im = 0;
};
QuadraticRoots quadratic_roots(double A, double B, double C) {
    QuadraticRoots r;
    // Δ in twice the precision, so that only the coefficients' own rounding is left in it.
    const Twice bb = two_product(B, B), ac = two_product(4 * A, C);
    // Δ of the decimals typed, exactly: a double root only when it is 0. Where they cannot be
    // counted exactly, Δ of the doubles, 0 within what rounding the coefficients moves it.
    double delta = (bb.hi - ac.hi) + (bb.lo - ac.lo);
    if (const auto exact = exact_discriminant(A, B, C)) delta = *exact;
    else if (std::fabs(delta) <= 2 * kU * (bb.hi + std::fabs(ac.hi))) delta = 0;
    const int sign = delta > 0 ? 1 : (delta < 0 ? -1 : 0);
    if (sign == 0) {
        r.kind = QuadraticRoots::Double;
        r.plus = r.minus = -B / (2 * A);
        return r;
    }
    if (sign < 0) {
        r.kind = QuadraticRoots::Complex;
        r.re = -B / (2 * A);
        r.im = std::sqrt(std::max(-delta, 0.0)) / (2 * A);
        return r;
    }
    // No difference of nearly equal numbers: q takes B's sign, the other root is C/q.
    const double root = std::sqrt(std::max(delta, 0.0));
    const double q = -(B + std::copysign(root, B)) / 2;
    if (q == 0) {  // B = 0 and Δ below the doubles' reach
        r.plus = r.minus = 0;
        return r;
    }
    const double big = q / A, small = C / q;
    if (B >= 0) r.minus = big, r.plus = small;
    else r.plus = big, r.minus = small;
    return r;
}

std::array<QString, 3> quadratic(double A, double B, double C) {
    std::array<QString, 3> r;
    if (A == 0) {
        if (B != 0) r[0] = text_of(-C / B);
        return r;
    }
    const QuadraticRoots q = quadratic_roots(A, B, C);
    if (q.kind != QuadraticRoots::Complex) {
        r[0] = text_of(q.plus);
        r[1] = text_of(q.minus);
        return r;
    }
    const double re = vb::Round(q.re, 8);
    const double im = vb::Round(q.im, 8);
    if (!vb::finite(re) || !vb::finite(im)) return r;
    r[0] = vb::Str(re) + QLatin1Char('+') + vb::Str(im) + QLatin1Char('i');
    r[1] = vb::Str(re) + QLatin1Char('-') + vb::Str(im) + QLatin1Char('i');
    return r;
}

// One real root of A x^3 + B x^2 + C x + D (A, D != 0) and the quadratic A x^2 + b1 x + c2 left
// when it is divided out (W. Kahan, "To Solve a Real Cubic Equation", 1986): Newton's method
// from a start on the far side of the root, so that it converges from one side and stops
// when a step no longer moves; a tiny A is no trouble.
double one_real_root(double A, double B, double C, double D, double& b1, double& c2) {
    double q = 0, dq = 0;
    const auto eval = [&](double X) {
        const double q0 = A * X;
        b1 = q0 + B;
        c2 = b1 * X + C;
        dq = (q0 + b1) * X + c2;
        q = c2 * X + D;
    };
    double X = -(B / A) / 3;
    eval(X);
    double t = q / A, r = std::cbrt(std::fabs(t));
    const double s = t < 0 ? -1 : 1;
    t = -dq / A;
    if (t > 0) r = 1.324718 * std::max(r, std::sqrt(t));
    double x0 = X - s * r;
    if (x0 != X) {
        for (int i = 0; i < 500; ++i) {
            X = x0;
            eval(X);
            x0 = dq == 0 ? X : X - (q / dq) / 1.000000000000001;
            if (!(s * x0 > s * X)) break;
        }
        if (std::fabs(A) * X * X > std::fabs(D / X)) {
            c2 = -D / X;
            b1 = (c2 - C) / X;
        }
    }
    return X;
}

// The real roots, each as often as it counts, are shown as the original route showed them:
// three distinct roots as the greatest, the least, the middle one; a double root then the
// single one; a triple root, or a single real root, alone.
std::array<QString, 3> shown(std::vector<double> roots, std::optional<double> twice) {
    std::array<QString, 3> r;
    if (twice) {
        r[0] = text_of(*twice);
        if (!roots.empty() && roots[0] != *twice) r[1] = text_of(roots[0]);
        return r;
    }
    std::sort(roots.begin(), roots.end());
    if (roots.size() == 3) {
        r[0] = text_of(roots[2]);
        r[1] = text_of(roots[0]);
        r[2] = text_of(roots[1]);
    } else if (!roots.empty()) {
        r[0] = text_of(roots[0]);
    }
    return r;
}

// The cubic: the number of real roots from the discriminant of the equation as typed, worked
// out in twice the precision and taken as 0 within what rounding the coefficients to doubles
// moves it (each of its terms is of degree 4 in them); each root polished on the equation as
// typed. d = 0 gives the root 0 exactly and leaves a quadratic.
std::array<QString, 3> cubic(double a, double b, double c, double d) {
    const std::vector<double> f{a, b, c, d};
    if (d == 0) {
        const QuadraticRoots q = quadratic_roots(a, b, c);
        if (q.kind == QuadraticRoots::Complex) return shown({0}, std::nullopt);
        if (q.kind == QuadraticRoots::Double) return q.plus == 0 ? shown({0}, std::nullopt) : shown({0}, q.plus);
        if (c == 0) return shown({q.plus == 0 ? q.minus : q.plus}, 0.0);
        return shown({0, polish(f, q.plus), polish(f, q.minus)}, std::nullopt);
    }
    // Scaled by a power of 2 (exactly) so that the discriminant's terms stay in range.
    int e = 0;
    std::frexp(std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)}), &e);
    const double A = std::ldexp(a, -e), B = std::ldexp(b, -e), C = std::ldexp(c, -e), D = std::ldexp(d, -e);
    const Twice terms[] = {product({18, A, B, C, D}), product({-4, B, B, B, D}), product({B, B, C, C}),
                           product({-4, A, C, C, C}), product({-27, A, A, D, D})};
    Twice disc;
    double size = 0;
    for (const Twice& t : terms) {
        disc = plus(disc, t);
        size += std::fabs(t.hi);
    }
    const double delta = std::fabs(disc.hi) <= 4 * kU * size ? 0 : disc.hi;
    if (delta == 0) {
        const Twice d0 = plus(product({B, B}), product({-3, A, C}));
        const bool triple = std::fabs(d0.hi) <= 2 * kU * (B * B + 3 * std::fabs(A * C));
        if (triple) return shown({-b / (3 * a)}, std::nullopt);
        // The double root is where the slope is 0 as well: polished on the slope's equation.
        const double x_double = polish({3 * a, 2 * b, c}, (9 * A * D - B * C) / (2 * d0.hi));
        const double x_single = polish(f, (4 * A * B * C - 9 * A * A * D - B * B * B) / (A * d0.hi));
        return shown({x_single}, x_double);
    }
    double b1 = 0, c2 = 0;
    const double x = polish(f, one_real_root(a, b, c, d, b1, c2));
    if (delta < 0) return shown({x}, std::nullopt);
    // Three distinct roots: the other two from the quadratic left.
    const Twice bb = two_product(b1, b1), ac = two_product(4 * a, c2);
    const double rest = std::max((bb.hi - ac.hi) + (bb.lo - ac.lo), 0.0);
    const double q = -(b1 + std::copysign(std::sqrt(rest), b1)) / 2;
    if (q == 0) return shown({x}, std::nullopt);
    return shown({x, polish(f, q / a), polish(f, c2 / q)}, std::nullopt);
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
