#include "maths.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/vbconv.h"
#include "program_state.h"

namespace numeric {

Outcome<double> value_at(Function f, double x, bool reciprocal) {
    return round_once([=](mpfr_ptr r) -> std::optional<Reason> {
        Big a(mpfr_get_prec(r));
        mpfr_set_d(a, x, MPFR_RNDN);
        if (reciprocal) mpfr_d_div(a, 1.0, a, MPFR_RNDN);
        f(r, a, MPFR_RNDN);
        return std::nullopt;
    });
}

}  // namespace numeric

namespace Module1 {

namespace {

using opt = std::optional<double>;

opt finite(double v) { return vb::checked(v); }

opt div(double a, double b) {
    if (b == 0.0) return std::nullopt;
    return finite(a / b);
}

opt exact(numeric::Function f, double x, bool reciprocal = false) {
    const numeric::Outcome<double> r = numeric::value_at(f, x, reciprocal);
    return r ? opt(*r) : std::nullopt;
}

double sgn(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

}  // namespace

// Each function's domain is checked on the double itself; inside it MPFR gives the value.
opt arcsin(double x) {
    if (!(std::fabs(x) <= 1)) return std::nullopt;
    return exact(mpfr_asin, x);
}

opt arccos(double x) {
    if (!(std::fabs(x) <= 1)) return std::nullopt;
    return exact(mpfr_acos, x);
}

opt arcsec(double x) {
    if (!(std::fabs(x) >= 1)) return std::nullopt;
    return exact(mpfr_acos, x, true);
}

opt arccosec(double x) {
    if (!(std::fabs(x) >= 1)) return std::nullopt;
    return exact(mpfr_asin, x, true);
}

// atan(1 / x), and a right angle at 0.
opt arccotan(double x) {
    if (x == 0) return exact(mpfr_acos, 0);
    return exact(mpfr_atan, x, true);
}

opt sec(double x) { return exact(mpfr_sec, x); }
opt cosec(double x) { return exact(mpfr_csc, x); }  // a pole at 0 only: pi is not a double
opt cotan(double x) { return exact(mpfr_cot, x); }

opt hsin(double x) { return exact(mpfr_sinh, x); }
opt hcos(double x) { return exact(mpfr_cosh, x); }
opt htan(double x) { return exact(mpfr_tanh, x); }
opt hcotan(double x) { return exact(mpfr_coth, x); }
opt hsec(double x) { return exact(mpfr_sech, x); }
opt hcosec(double x) { return exact(mpfr_csch, x); }

opt harcsin(double x) { return exact(mpfr_asinh, x); }

opt harccos(double x) {
    if (!(x >= 1)) return std::nullopt;
    return exact(mpfr_acosh, x);
}

opt harctan(double x) {
    if (!(std::fabs(x) < 1)) return std::nullopt;
    return exact(mpfr_atanh, x);
}

opt harccotan(double x) {
    if (!(std::fabs(x) > 1)) return std::nullopt;
    return exact(mpfr_atanh, x, true);
}

opt harcsec(double x) {
    if (!(x > 0 && x <= 1)) return std::nullopt;
    return exact(mpfr_acosh, x, true);
}

opt harccosec(double x) {
    if (x == 0) return std::nullopt;
    return exact(mpfr_asinh, x, true);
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
        // The search goes on from the last character of the inserted text, so a match
        // that starts there is found; one lying wholly inside that text is passed over.
        qsizetype next = text.indexOf(find, std::max<qsizetype>(0, inserted_end - 1));
        if (next >= p && next + find.size() <= inserted_end) next = text.indexOf(find, inserted_end);
        p = next;
        if (p == prev) p = -1;
        else prev = p;
    }
}

}  // namespace Module1

namespace numeric {

Outcome<double> value_at(Function f, const mpq_class& x, bool reciprocal) {
    return round_once([&](mpfr_ptr r) -> std::optional<Reason> {
        Big a(mpfr_get_prec(r));
        mpfr_set_q(a, x.get_mpq_t(), MPFR_RNDN);
        if (reciprocal) mpfr_ui_div(a, 1, a, MPFR_RNDN);
        f(r, a, MPFR_RNDN);
        return std::nullopt;
    });
}

}  // namespace numeric
