#include "maths.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/vbconv.h"
#include "program_state.h"

namespace numeric {

Digits digits15(mpfr_srcptr v) {
    Digits out;
    char* s = mpfr_get_str(nullptr, &out.exp10, 10, 15, v, MPFR_RNDN);
    out.text = s;
    mpfr_free_str(s);
    return out;
}

namespace {

// One precision's answer: a reason, or the double and the exact value's 15 digits.
struct Rounded {
    std::optional<Reason> why;
    double d = 0;
    Digits digits;  // the exact value's 15 significant digits, "" for 0
    bool operator==(const Rounded&) const = default;
};

Rounded settle(mpfr_srcptr r) {
    Rounded out;
    if (mpfr_nan_p(r)) out.why = Reason::Undefined;
    else if (mpfr_inf_p(r)) out.why = mpfr_divby0_p() ? Reason::Undefined : Reason::OutOfRange;
    else if (mpfr_zero_p(r)) out.why = mpfr_underflow_p() ? std::optional(Reason::OutOfRange) : std::nullopt;
    else if (mpfr_overflow_p() || mpfr_underflow_p()) out.why = Reason::OutOfRange;
    if (out.why || mpfr_zero_p(r)) return out;
    Big d(53);
    mpfr_set(d, r, MPFR_RNDN);
    // A double's normal range: [2^-1022, 2^1024), MPFR's exponent one more than IEEE's.
    const mpfr_exp_t e = mpfr_get_exp(d);
    if (e > 1024 || e < -1021) {
        out.why = Reason::OutOfRange;
        return out;
    }
    out.d = mpfr_get_d(d, MPFR_RNDN);
    out.digits = digits15(r);
    return out;
}

// The answer as a double, moved to the neighbouring double where the nearest one's 15-digit
// text is not the exact value's.
Outcome<double> finish(const Rounded& a, const std::function<int(double)>& side) {
    if (a.why) return *a.why;
    if (a.digits.text.empty()) return 0.0;
    Big d(53);
    mpfr_set_d(d, a.d, MPFR_RNDN);
    if (digits15(d) == a.digits) return in_range(a.d);
    const int s = side(a.d);  // the exact value against the double
    if (s == 0) return in_range(a.d);
    const double n = std::nextafter(a.d, s > 0 ? HUGE_VAL : -HUGE_VAL);
    mpfr_set_d(d, n, MPFR_RNDN);
    if (digits15(d) == a.digits) return in_range(n);
    return in_range(a.d);
}

}  // namespace

Outcome<double> round_once(const Exact& f) {
    Rounded prev;
    std::unique_ptr<Big> kept;  // the last precision's value
    // 96 and 128 bits first: the libraries' cost grows faster than their precision.
    for (mpfr_prec_t bits = 96; bits <= 1 << 14; bits = bits == 96 ? 128 : bits * 2) {
        auto r = std::make_unique<Big>(bits);
        mpfr_clear_flags();
        if (const std::optional<Reason> why = f(*r)) return *why;
        const Rounded now = settle(*r);
        const bool agree = bits > 96 && now == prev;
        prev = now;
        kept = std::move(r);
        if (agree || (now.why && *now.why == Reason::Undefined)) break;
    }
    return finish(prev, [&](double d) { return mpfr_cmp_d(*kept, d); });
}

Digits digits15(const mpq_class& q) {
    Digits out;
    if (q == 0) return out;
    const mpq_class a = abs(q);
    const mpz_class low("100000000000000"), high = low * 10;  // 10^14, 10^15
    const auto times_ten_to = [&a](long k) {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(k)));
        return k >= 0 ? mpq_class(a * p) : mpq_class(a / p);
    };
    // The power of ten of the first digit: estimated in MPFR, then made sure exactly.
    Big e(64);
    mpfr_set_q(e, a.get_mpq_t(), MPFR_RNDN);
    mpfr_log10(e, e, MPFR_RNDN);
    long first = static_cast<long>(std::floor(mpfr_get_d(e, MPFR_RNDN)));
    mpq_class scaled = times_ten_to(14 - first);
    while (scaled >= high) scaled = times_ten_to(14 - ++first);
    while (scaled < low) scaled = times_ten_to(14 - --first);
    // 15 digits, the half to even.
    mpz_class n = scaled.get_num() / scaled.get_den();
    const int half = cmp(mpq_class(scaled - n), mpq_class(1, 2));
    if (half > 0 || (half == 0 && mpz_odd_p(n.get_mpz_t()))) ++n;
    if (n == high) {
        n = low;
        ++first;
    }
    out.text = (q < 0 ? "-" : "") + n.get_str();
    out.exp10 = first + 1;
    return out;
}

Outcome<double> round_once(const mpq_class& exact) {
    if (exact == 0) return 0.0;
    // Straight to the double (MPFR rounds a rational correctly) and to 15 digits: a rational
    // can lie closer to a rounding midpoint than any working precision tells.
    Big d(53);
    mpfr_clear_flags();
    mpfr_set_q(d, exact.get_mpq_t(), MPFR_RNDN);
    Rounded a = settle(d);
    if (!a.why) a.digits = digits15(exact);
    return finish(a, [&](double v) { return cmp(exact, mpq_class(v)); });
}

Outcome<double> round_once(mpfr_srcptr exact) {
    mpfr_clear_flags();
    const Rounded a = settle(exact);
    return finish(a, [&](double d) { return mpfr_cmp_d(exact, d); });
}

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
