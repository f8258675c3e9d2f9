#include "maths.h"

#include <algorithm>
#include <cmath>

#include "platform/vbconv.h"
#include "program_state.h"

namespace Module1 {

namespace {

using opt = std::optional<double>;

opt finite(double v) { return vb::checked(v); }

opt div(double a, double b) {
    if (b == 0.0) return std::nullopt;
    return finite(a / b);
}

opt sqrt_(double v) {
    if (!(v >= 0.0)) return std::nullopt;
    return std::sqrt(v);
}

opt log_(double v) {
    if (!(v > 0.0)) return std::nullopt;
    return finite(std::log(v));
}

opt exp_(double v) { return finite(std::exp(v)); }

double sgn(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// exp(x) and exp(-x), both finite, or nothing.
struct Exps {
    double plus, minus;
};
std::optional<Exps> exps(double x) {
    const opt p = exp_(x), m = exp_(-x);
    if (!p || !m) return std::nullopt;
    return Exps{*p, *m};
}

}  // namespace

opt arcsin(double x) {
    if (x == 1) return pi * 0.5;
    if (x == -1) return pi * -0.5;
    const opt r = sqrt_(-x * x + 1);
    if (!r) return std::nullopt;
    const opt q = div(x, *r);
    if (!q) return std::nullopt;
    return finite(std::atan(*q));
}

opt arccos(double x) {
    if (x == 1) return 0.0;
    if (x == -1) return pi;
    const opt r = sqrt_(-x * x + 1);
    if (!r) return std::nullopt;
    const opt q = div(-x, *r);
    if (!q) return std::nullopt;
    return finite(std::atan(*q) + pi / 2);
}

opt arcsec(double x) {
    if (x == 1) return 0.0;
    if (x == -1) return pi;
    const opt r = sqrt_(x * x - 1);
    if (!r) return std::nullopt;
    const opt q = div(sgn(x), *r);
    if (!q) return std::nullopt;
    return finite(pi / 2 - std::atan(*q));
}

opt arccosec(double x) {
    const opt r = sqrt_(x * x - 1);
    if (!r) return std::nullopt;
    const opt q = div(sgn(x), *r);
    if (!q) return std::nullopt;
    return finite(std::atan(*q));
}

opt arccotan(double x) {
    if (x < 0) return finite(std::atan(-x) - pi / 2);
    return finite(std::atan(-x) + pi / 2);
}

opt sec(double x) { return div(1, std::cos(x)); }
opt cosec(double x) { return div(1, std::sin(x)); }
opt cotan(double x) { return div(1, std::tan(x)); }

opt hsin(double x) {
    const auto e = exps(x);
    if (!e) return std::nullopt;
    return finite((e->plus - e->minus) / 2);
}

opt hcos(double x) {
    const auto e = exps(x);
    if (!e) return std::nullopt;
    return finite((e->plus + e->minus) / 2);
}

opt htan(double x) {
    const auto e = exps(x);
    if (!e) return std::nullopt;
    return div(e->plus - e->minus, e->plus + e->minus);
}

opt hcotan(double x) {
    const auto e = exps(x);
    if (!e) return std::nullopt;
    return div(e->plus + e->minus, e->plus - e->minus);
}

opt hsec(double x) {
    const auto e = exps(x);
    if (!e) return std::nullopt;
    return div(2, e->plus + e->minus);
}

opt hcosec(double x) {
    const auto e = exps(x);
    if (!e) return std::nullopt;
    return div(2, e->plus - e->minus);
}

opt harcsin(double x) {
    const opt r = sqrt_(x * x + 1);
    if (!r) return std::nullopt;
    return log_(x + *r);
}

opt harccos(double x) {
    const opt r = sqrt_(x * x - 1);
    if (!r) return std::nullopt;
    return log_(x + *r);
}

opt harctan(double x) {
    const opt q = div(1 + x, 1 - x);
    if (!q) return std::nullopt;
    const opt l = log_(*q);
    if (!l) return std::nullopt;
    return *l / 2;
}

opt harccotan(double x) {
    const opt q = div(x + 1, x - 1);
    if (!q) return std::nullopt;
    const opt l = log_(*q);
    if (!l) return std::nullopt;
    return *l / 2;
}

opt harcsec(double x) {
    const opt r = sqrt_(-x * x + 1);
    if (!r) return std::nullopt;
    const opt q = div(*r + 1, x);
    if (!q) return std::nullopt;
    return log_(*q);
}

opt harccosec(double x) {
    const opt r = sqrt_(x * x + 1);
    if (!r) return std::nullopt;
    const opt q = div(sgn(x) * *r + 1, x);
    if (!q) return std::nullopt;
    return log_(*q);
}

opt atan2(double x, double y) {
    if (!vb::finite(x) || !vb::finite(y)) return std::nullopt;
    if (x == 0) {
        if (y > 0) return pi * 0.5;
        if (y < 0) return pi * -0.5;
        return std::nullopt;
    }
    if (x > 0) {
        if (y == 0) return 0.0;
        const opt q = div(y, x);
        if (!q) return std::nullopt;
        return finite(std::atan(*q));
    }
    if (y == 0) return pi;
    const opt q = div(std::fabs(y), std::fabs(x));
    if (!q) return std::nullopt;
    return finite((pi - std::atan(*q)) * sgn(y));
}

opt atan2_v(const vb::Variant& x, const vb::Variant& y) {
    const opt a = x.toDouble(), b = y.toDouble();
    if (!a || !b) return std::nullopt;
    return atan2(*a, *b);
}

void remplace(QString& text, const QString& find, const QString& repl) {
    if (repl == find || find.isEmpty()) return;
    qsizetype p = text.indexOf(find);
    qsizetype prev = p;
    while (p >= 0) {
        text = text.left(p) + repl + text.mid(p + find.size());
        const qsizetype inserted_end = p + repl.size();
        // The search goes on from the last character of the inserted text, as the
        // original did; a match lying wholly inside that text is passed over.
        qsizetype next = text.indexOf(find, std::max<qsizetype>(0, inserted_end - 1));
        if (next >= p && next + find.size() <= inserted_end) next = text.indexOf(find, inserted_end);
        p = next;
        if (p == prev) p = -1;
        else prev = p;
    }
}

}  // namespace Module1
