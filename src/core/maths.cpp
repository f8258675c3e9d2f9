#include "maths.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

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

opt exact(const numeric::Function& f, double x, bool reciprocal = false) {
    const numeric::Outcome<double> r = numeric::value_at(f, x, reciprocal);
    return r ? opt(*r) : std::nullopt;
}

double sgn(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

}  // namespace

// Each function's domain is checked on the double itself; inside it numeric::value_at decides the value.
opt arcsin(double x) {
    if (!(std::fabs(x) <= 1)) return std::nullopt;
    return exact(numeric::Asin, x);
}

opt arccos(double x) {
    if (!(std::fabs(x) <= 1)) return std::nullopt;
    return exact(numeric::Acos, x);
}

opt arcsec(double x) {
    if (!(std::fabs(x) >= 1)) return std::nullopt;
    return exact(numeric::Acos, x, true);
}

opt arccosec(double x) {
    if (!(std::fabs(x) >= 1)) return std::nullopt;
    return exact(numeric::Asin, x, true);
}

// atan(1 / x), and a right angle at 0.
opt arccotan(double x) {
    if (x == 0) return exact(numeric::Acos, 0);
    return exact(numeric::Atan, x, true);
}

opt sec(double x) { return exact(numeric::Sec, x); }
opt cosec(double x) { return exact(numeric::Cosec, x); }  // a pole at 0 only: pi is not a double
opt cotan(double x) { return exact(numeric::Cotan, x); }

opt hsin(double x) { return exact(numeric::Sinh, x); }
opt hcos(double x) { return exact(numeric::Cosh, x); }
opt htan(double x) { return exact(numeric::Tanh, x); }
opt hcotan(double x) { return exact(numeric::Coth, x); }
opt hsec(double x) { return exact(numeric::Sech, x); }
opt hcosec(double x) { return exact(numeric::Csch, x); }

opt harcsin(double x) { return exact(numeric::Asinh, x); }

opt harccos(double x) {
    if (!(x >= 1)) return std::nullopt;
    return exact(numeric::Acosh, x);
}

opt harctan(double x) {
    if (!(std::fabs(x) < 1)) return std::nullopt;
    return exact(numeric::Atanh, x);
}

opt harccotan(double x) {
    if (!(std::fabs(x) > 1)) return std::nullopt;
    return exact(numeric::Atanh, x, true);
}

opt harcsec(double x) {
    if (!(x > 0 && x <= 1)) return std::nullopt;
    return exact(numeric::Acosh, x, true);
}

opt harccosec(double x) {
    if (x == 0) return std::nullopt;
    return exact(numeric::Asinh, x, true);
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

// ---- The first try: double-double arithmetic with a running bound.
//
// Every operation returns the double-double its algorithm gives (Joldes, Muller, Popescu, "Tight
// and rigorous error bounds for basic building blocks of double-word arithmetic", 2017: a sum
// within 3u^2, a product within 4u^2, a quotient within 15u^2 of the exact result of its
// operands, u = 2^-53) and a bound on its distance from the exact result of any operands within
// their own bounds: the operands' bounds carried through, and 2^-100 of the result for its
// roundings (at least 4 times theirs), 2^-1000 for the roundings of parts below the normal range.
// The bounds are summed in doubles, each sum then raised by 2^-49 relative, more than the few
// roundings of 2^-53 it took. Series are cut with a bound on the remainder; reductions take
// constants worked by MPFR, rounded to double-doubles within 2^-104 of them.

namespace {

// The kernels in two builds: with the processor's fused multiply-add where it has one, else with
// the library's (correctly rounded either way).
#define TABULOR_FUSED __attribute__((target_clones("fma", "default")))

constexpr double kRel = 0x1p-100, kTiny = 0x1p-1000, kUp = 1 + 0x1p-49, kDown = 1 - 0x1p-49;

[[gnu::always_inline]] inline double size_of(const Near& a) { return (std::fabs(a.hi) + std::fabs(a.lo)) * kUp; }
// An upper bound on every |value| of a's interval, and a lower bound (0 or less when it holds 0).
[[gnu::always_inline]] inline double most(const Near& a) { return (size_of(a) + a.err) * kUp; }
[[gnu::always_inline]] inline double least(const Near& a) { return (std::fabs(a.hi) - std::fabs(a.lo)) * kDown - a.err * kUp; }

[[gnu::always_inline]] inline void two_sum(double a, double b, double& s, double& e) {
    s = a + b;
    const double bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}
[[gnu::always_inline]] inline void fast_two_sum(double a, double b, double& s, double& e) {  // |a| >= |b| or a = 0
    s = a + b;
    e = b - (s - a);
}

[[gnu::always_inline]] inline Near point(double v) { return {v, 0, 0}; }
[[gnu::always_inline]] inline Near neg(const Near& a) { return {-a.hi, -a.lo, a.err}; }
[[gnu::always_inline]] inline Near scaled(const Near& a, int e) { return {std::ldexp(a.hi, e), std::ldexp(a.lo, e), std::ldexp(a.err, e) + kTiny}; }
[[gnu::always_inline]] inline Near widened(const Near& a, double e) { return {a.hi, a.lo, (a.err + e) * kUp}; }

// AccurateDWPlusDW.
[[gnu::always_inline]] inline Near add(const Near& x, const Near& y) {
    double sh, sl, th, tl;
    two_sum(x.hi, y.hi, sh, sl);
    two_sum(x.lo, y.lo, th, tl);
    sl += th;
    fast_two_sum(sh, sl, sh, sl);
    sl += tl;
    Near r;
    fast_two_sum(sh, sl, r.hi, r.lo);
    r.err = (x.err + y.err + kRel * std::fabs(r.hi) + kTiny) * kUp;
    return r;
}
[[gnu::always_inline]] inline Near sub(const Near& x, const Near& y) { return add(x, neg(y)); }

// DWTimesDW3.
[[gnu::always_inline]] inline Near mul(const Near& x, const Near& y) {
    const double ch = x.hi * y.hi;
    const double cl1 = std::fma(x.hi, y.hi, -ch);
    const double tl0 = x.lo * y.lo;
    const double tl1 = std::fma(x.hi, y.lo, tl0);
    const double cl2 = std::fma(x.lo, y.hi, tl1);
    Near r;
    fast_two_sum(ch, cl1 + cl2, r.hi, r.lo);
    r.err = (size_of(x) * y.err + size_of(y) * x.err + x.err * y.err + kRel * std::fabs(r.hi) + kTiny) * kUp;
    return r;
}

// DWDivDW2; nullopt where y's interval may hold 0.
[[gnu::always_inline]] inline std::optional<Near> div(const Near& x, const Near& y) {
    const double low = least(y);
    if (!(low > 0x1p-900)) return std::nullopt;
    const double th = x.hi / y.hi;
    // (rh, rl) = y th, DWTimesFP1.
    const double ch = y.hi * th;
    const double cl1 = std::fma(y.hi, th, -ch);
    const double cl2 = y.lo * th;
    double uh, ul;
    fast_two_sum(ch, cl2, uh, ul);
    double rh, rl;
    fast_two_sum(uh, ul + cl1, rh, rl);
    const double d = (x.hi - rh) + (x.lo - rl);
    Near r;
    fast_two_sum(th, d / y.hi, r.hi, r.lo);
    // |x/y - x'/y'| <= (|x - x'| + |x'/y'| |y - y'|) / |y| for y within y.err of y'.
    r.err = ((x.err + size_of(r) * kUp * y.err) / low + kRel * std::fabs(r.hi) + kTiny) * kUp;
    return r;
}

// The double-double nearest an MPFR number, within 2^-104 of it (the rest below half an ulp of
// the low part).
Near near_of(mpfr_srcptr c) {
    Big rest(mpfr_get_prec(c));
    const double hi = mpfr_get_d(c, MPFR_RNDN);
    mpfr_sub_d(rest, c, hi, MPFR_RNDN);  // exact: the bits below hi's
    const double lo = mpfr_get_d(rest, MPFR_RNDN);
    return {hi, lo, 0x1p-104 * std::fabs(hi)};
}

// The constants: ln 2, pi / 2, 1 / n! for the series.
struct Constants {
    Near ln2, half_pi, third;
    double half_pi_parts[4];  // pi / 2 within 2^-200 of their sum
    double ln2_64_parts[3];   // ln 2 / 64 within 2^-160 of their sum
    Near inverse_factorial[27];
    Near sin_at[27], cos_at[27];  // sin and cos of j / 32
    Near exp2_at[64];             // 2^(j / 64)
};
const Constants& constants() {
    static const Constants c = [] {
        Constants k;
        Big v(256);
        mpfr_const_log2(v, MPFR_RNDN);
        k.ln2 = near_of(v);
        mpfr_const_pi(v, MPFR_RNDN);
        mpfr_mul_2si(v, v, -1, MPFR_RNDN);
        k.half_pi = near_of(v);
        for (double& part : k.half_pi_parts) {
            part = mpfr_get_d(v, MPFR_RNDN);
            mpfr_sub_d(v, v, part, MPFR_RNDN);  // exact
        }
        mpfr_const_log2(v, MPFR_RNDN);
        mpfr_mul_2si(v, v, -6, MPFR_RNDN);
        for (double& part : k.ln2_64_parts) {
            part = mpfr_get_d(v, MPFR_RNDN);
            mpfr_sub_d(v, v, part, MPFR_RNDN);  // exact
        }
        Big w(256);
        for (int j = 0; j < 27; ++j) {
            mpfr_set_si(v, j, MPFR_RNDN);
            mpfr_div_ui(v, v, 32, MPFR_RNDN);
            mpfr_sin_cos(v, w, v, MPFR_RNDN);
            k.sin_at[j] = near_of(v);
            k.cos_at[j] = near_of(w);
        }
        for (int j = 0; j < 64; ++j) {
            mpfr_set_si(v, j, MPFR_RNDN);
            mpfr_div_ui(v, v, 64, MPFR_RNDN);
            mpfr_exp2(v, v, MPFR_RNDN);
            k.exp2_at[j] = near_of(v);
        }
        mpfr_set_ui(v, 1, MPFR_RNDN);
        mpfr_div_ui(v, v, 3, MPFR_RNDN);
        k.third = near_of(v);
        mpfr_set_ui(v, 1, MPFR_RNDN);
        for (unsigned long n = 0; n < 27; ++n) {
            if (n > 1) mpfr_div_ui(v, v, n, MPFR_RNDN);
            k.inverse_factorial[n] = n < 2 ? point(1) : near_of(v);
        }
        return k;
    }();
    return c;
}

// sum over i <= last of sign^i c[first + step i] z^i (Horner).
[[gnu::always_inline]] inline Near series(const Near& z, int first, int step, int last, bool alternate) {
    const Near* c = constants().inverse_factorial;
    Near s = c[first + step * last];
    if (alternate && last % 2) s = neg(s);
    for (int i = last - 1; i >= 0; --i) {
        const Near t = alternate && i % 2 ? neg(c[first + step * i]) : c[first + step * i];
        s = add(t, mul(s, z));
    }
    return s;
}

// a^n / d raised enough to bound the remainder it stands for (a >= 0).
[[gnu::always_inline]] inline double remainder_bound(double a, int n, double d) {
    double p = 1;
    for (int i = 0; i < n; ++i) p *= a;
    return p / d * (1 + 0x1p-45) + kTiny;
}

// The sum of c[i] t^i, i from first to last, in plain doubles from t's leading part, for the
// small terms of a series: Horner's roundings and the coefficients' (at
// most 2n + 1 of 2^-53 each) stay below 2^-48 of B = sum |c[i]| |t|^i, and t's own error d moves
// the sum by at most d sum i |c[i]| |t|^(i-1).
[[gnu::always_inline]] inline Near small_terms(const Near& t, const double* c, int first, int last) {
    const double a = most(t);
    double v = c[last], bound = std::fabs(c[last]), slope = last * std::fabs(c[last]);
    for (int i = last - 1; i >= first; --i) {
        v = v * t.hi + c[i];
        bound = bound * a + std::fabs(c[i]);
        slope = slope * a + i * std::fabs(c[i]);
    }
    for (int i = 0; i < first; ++i) {
        v *= t.hi;
        bound *= a;
    }
    for (int i = 1; i < first; ++i) slope *= a;
    const double moved = (std::fabs(t.lo) + t.err) * kUp;
    return {v, 0, ((0x1p-48 * bound + moved * slope) * kUp + kTiny) * kUp};
}

struct SinCos {
    Near s, c;
};

// x - k c for a whole k and a constant c given as parts: each product of k and a part exact in a
// double-double; widened by k times `error`, how far the parts' sum may lie from c.
template <size_t N>
[[gnu::always_inline]] inline Near less_times(const Near& x, double k, const double (&parts)[N], double error) {
    Near r = x;
    for (const double part : parts) {
        Near p;
        p.hi = k * part;
        p.lo = std::fma(k, part, -p.hi);
        r = sub(r, p);
    }
    return widened(r, std::fabs(k) * error);
}

// x - k pi / 2 for a whole k.
[[gnu::always_inline]] inline Near less_quarters(const Near& x, double k) {
    return less_times(x, k, constants().half_pi_parts, 0x1p-200);
}

// sin x and cos x for |x| below 2^62: x less whole quarter turns k pi / 2 (k from x's leading
// part, then once more from the rest where that k was off by the rounding of a large x), the rest
// r (|r| <= pi / 4 and a little) as j / 32 + t, |t| <= 1/64 and a little: sin r = S cos t + C sin t,
// cos r = C cos t - S sin t from the table's S = sin(j / 32), C = cos(j / 32), and the Taylor
// series of sin t to t^11 and cos t to t^10, their remainders at most |t|^13 / 13! and |t|^12 / 12!
// (below 2^-100); the terms past t^5 and t^4 in plain doubles (small_terms).
[[gnu::always_inline]] inline std::optional<SinCos> sin_cos(const Near& x) {
    if (!(std::fabs(x.hi) < 0x1p62)) return std::nullopt;
    constexpr double kQuarters = 0.63661977236758134;  // 2 / pi, near
    const double k = std::nearbyint(x.hi * kQuarters);
    Near r = less_quarters(x, k);
    const double k2 = std::nearbyint(r.hi * kQuarters);
    if (k2 != 0) r = less_quarters(r, k2);
    const double j = std::nearbyint(r.hi * 32);
    if (!(std::fabs(j) <= 26)) return std::nullopt;
    const Near t = sub(r, point(j / 32));
    const double a = most(t);
    if (!(a < 0.016)) return std::nullopt;
    const Constants& c = constants();
    static constexpr double kSin[] = {1, -1.0 / 6, 1.0 / 120, -1.0 / 5040, 1.0 / 362880, -1.0 / 39916800};
    static constexpr double kCos[] = {1, -0.5, 1.0 / 24, -1.0 / 720, 1.0 / 40320, -1.0 / 3628800};
    const Near z = mul(t, t);
    // sin t / t = 1 - z / 6 + z^2 / 120 + ..., cos t = 1 - z / 2 + z^2 / 24 + ...
    Near sp = add(neg(c.inverse_factorial[3]), mul(z, c.inverse_factorial[5]));
    sp = add(point(1), add(mul(z, sp), small_terms(z, kSin, 3, 5)));
    const Near st = widened(mul(t, sp), remainder_bound(a, 13, 6227020800.0 * kDown));
    Near cp = add(point(-0.5), mul(z, c.inverse_factorial[4]));
    const Near ct = widened(add(point(1), add(mul(z, cp), small_terms(z, kCos, 3, 5))),
                            remainder_bound(a, 12, 479001600.0 * kDown));
    const int i = static_cast<int>(std::fabs(j));
    const Near S = j < 0 ? neg(c.sin_at[i]) : c.sin_at[i], &C = c.cos_at[i];
    const Near s = i == 0 ? st : add(mul(S, ct), mul(C, st));
    const Near co = i == 0 ? ct : sub(mul(C, ct), mul(S, st));
    switch ((static_cast<long long>(k) + static_cast<long long>(k2)) & 3) {
    case 0: return SinCos{s, co};
    case 1: return SinCos{co, neg(s)};
    case 2: return SinCos{neg(s), neg(co)};
    default: return SinCos{neg(co), s};
    }
}

// e^x for |x| below 600: x = (64 k + j) ln 2 / 64 + t (|t| <= ln 2 / 128 and a little), e^x =
// 2^k 2^(j / 64) e^t, 2^(j / 64) from the table, e^t from its Taylor series to t^11 (the
// remainder at most |t|^12 / 12! e^|t|, below 2^-112), the terms past t^5 in plain doubles.
[[gnu::always_inline]] inline std::optional<Near> exp_of(const Near& x) {
    if (!(std::fabs(x.hi) < 600)) return std::nullopt;
    const double n = std::nearbyint(x.hi * 92.332482616893658);  // 64 / ln 2, near
    const Near t = less_times(x, n, constants().ln2_64_parts, 0x1p-160);
    const double a = most(t);
    if (!(a < 0.006)) return std::nullopt;
    const Constants& c = constants();
    static constexpr double kExp[] = {1, 1, 0.5, 1.0 / 6, 1.0 / 24, 1.0 / 120, 1.0 / 720, 1.0 / 5040, 1.0 / 40320,
                                      1.0 / 362880, 1.0 / 3628800, 1.0 / 39916800};
    Near e = small_terms(t, kExp + 6, 0, 5);  // (e^t's terms from t^6) / t^6
    for (int i = 5; i >= 0; --i) e = add(c.inverse_factorial[i], mul(t, e));
    e = widened(e, remainder_bound(a, 12, 479001600.0 * kDown) * 1.01);
    const long long m = static_cast<long long>(n);
    const long long j = ((m % 64) + 64) % 64;
    return scaled(mul(c.exp2_at[j], e), static_cast<int>((m - j) / 64));
}

}  // namespace

TABULOR_FUSED std::optional<Near> near_sin(const Near& x) {
    const auto sc = sin_cos(x);
    return sc ? std::optional(sc->s) : std::nullopt;
}

TABULOR_FUSED std::optional<Near> near_cos(const Near& x) {
    const auto sc = sin_cos(x);
    return sc ? std::optional(sc->c) : std::nullopt;
}

TABULOR_FUSED std::optional<Near> near_tan(const Near& x) {
    const auto sc = sin_cos(x);
    return sc ? div(sc->s, sc->c) : std::nullopt;
}

TABULOR_FUSED std::optional<Near> near_exp(const Near& x) { return exp_of(x); }

// ln x = y + ln(x e^-y) for any double y (the library's ln of x's leading part): x e^-y = 1 + d
// with d tiny, and ln(1 + d) = d - d^2 / 2 + d^3 / 3 within |d|^4 / (4 (1 - |d|)).
TABULOR_FUSED std::optional<Near> near_log(const Near& x) {
    if (!(least(x) > 0)) return std::nullopt;
    const double y = std::log(x.hi);
    const auto e = exp_of(point(-y));
    if (!e) return std::nullopt;
    const Near d = sub(mul(x, *e), point(1));
    const double a = most(d);
    if (!(a < 0x1p-20)) return std::nullopt;
    const Near d2 = mul(d, d);
    const Near s = add(d, add(neg(scaled(d2, -1)), mul(mul(d2, d), constants().third)));
    return add(point(y), widened(s, remainder_bound(a, 4, 3.9)));
}

// atan x = y + atan t, t = (x - tan y) / (1 + x tan y), for y the library's arctangent of x's
// leading part (1 + x tan y > 0: the identity holds): t is tiny, atan t = t - t^3 / 3 within
// |t|^5 / 5. Past 1 in size, atan x = +-pi/2 - atan(1 / x).
TABULOR_FUSED std::optional<Near> near_atan(const Near& x) {
    if (!std::isfinite(x.hi)) return std::nullopt;
    if (std::fabs(x.hi) > 1) {
        const auto inverse = div(point(1), x);
        if (!inverse || !(least(x) > 0.5)) return std::nullopt;
        const auto a = near_atan(*inverse);
        if (!a) return std::nullopt;
        return x.hi > 0 ? sub(constants().half_pi, *a) : sub(neg(constants().half_pi), *a);
    }
    const double y = std::atan(x.hi);
    const auto sc = sin_cos(point(y));
    if (!sc) return std::nullopt;
    const auto tan_y = div(sc->s, sc->c);
    if (!tan_y) return std::nullopt;
    const Near below = add(point(1), mul(x, *tan_y));
    if (!(least(below) > 0.5)) return std::nullopt;
    const auto t = div(sub(x, *tan_y), below);
    if (!t) return std::nullopt;
    const double a = most(*t);
    if (!(a < 0x1p-20)) return std::nullopt;
    const Near t3 = mul(mul(*t, *t), *t);
    const Near s = sub(*t, mul(t3, constants().third));
    return add(point(y), widened(s, remainder_bound(a, 5, 5 * kDown)));
}

// sqrt x = y + r / (2 y) - e for y the double nearest sqrt(x.hi) (IEEE's correctly rounded root)
// and r = x - y^2 (x.hi - y^2 exactly, by a fused multiply-add), where 0 <= e <= r^2 / (2 y^3);
// x's own bound moves the root by at most x.err / y (x.err at most half x).
TABULOR_FUSED std::optional<Near> near_sqrt(const Near& x) {
    if (!(x.hi > 0x1p-900 && x.hi < 0x1p900) || !(x.err * 2 < x.hi)) return std::nullopt;
    const double y = std::sqrt(x.hi);
    const double r = std::fma(-y, y, x.hi) + x.lo;
    const double lo = r / (2 * y);
    Near out;
    fast_two_sum(y, lo, out.hi, out.lo);
    out.err = (0x1p-51 * std::fabs(lo) + 2 * lo * lo / y * kUp + x.err / y + kTiny) * kUp;
    return out;
}

namespace {

// z 2^scale as a Near: a whole number of up to 62 bits exactly, a longer one as its leading 106
// bits (within 2^-105 of it); nullopt past `most` bits or where the value leaves doubles' range.
std::optional<Near> near_whole(mpz_srcptr z, long scale, size_t most) {
    const size_t bits = mpz_sizeinbase(z, 2);
    const long top_exp = static_cast<long>(bits) + scale;
    if (bits > most || top_exp > 1000 || top_exp < -900) return std::nullopt;
    const int sc = static_cast<int>(scale);
    if (bits <= 62) {
        const long v = mpz_get_si(z);
        const double h = static_cast<double>(v);
        return Near{std::ldexp(h, sc), std::ldexp(static_cast<double>(v - static_cast<long>(h)), sc), 0};
    }
    const size_t shift = bits > 106 ? bits - 106 : 0;
    mpz_class t, top;
    mpz_tdiv_q_2exp(t.get_mpz_t(), z, shift);
    mpz_tdiv_q_2exp(top.get_mpz_t(), t.get_mpz_t(), 53);
    const mpz_class bottom = t - (top << 53);  // of t's sign, below 2^53 in size
    const int s = static_cast<int>(shift) + sc;
    double h, l;
    fast_two_sum(std::ldexp(top.get_d(), 53 + s), std::ldexp(bottom.get_d(), s), h, l);
    return Near{h, l, shift > 0 ? std::ldexp(0x1p-104, static_cast<int>(top_exp)) : 0.0};
}

// A periodic function's argument of any size as its angle less whole turns, in [0, 2 pi) within
// 2^-100 of the true one (numeric::turns_of's part of a turn, times 2 pi); nullopt near 0 turns,
// where the value's own size needs more bits than that.
std::optional<Near> reduced_near(const mpq_class& x) {
    const Turns t = turns_of(x, 120);
    const auto f = near_whole(t.f.get_mpz_t(), -static_cast<long>(t.p), static_cast<size_t>(t.p));
    if (!f || f->hi < 0x1p-40) return std::nullopt;
    return mul(widened(*f, 0x1p-124), scaled(constants().half_pi, 2));
}

}  // namespace

std::optional<Near> near_value(const mpq_class& q) {
    // A whole number of up to 62 bits exactly, a longer one as its leading 106 bits (within
    // 2^-105 of it) scaled by a power of two.
    const auto n = near_whole(q.get_num_mpz_t(), 0, 1000);
    if (!n) return std::nullopt;
    if (mpz_cmp_ui(q.get_den_mpz_t(), 1) == 0) return n;
    const auto d = near_whole(q.get_den_mpz_t(), 0, 1000);
    if (!d) return std::nullopt;
    return div(*n, *d);
}

namespace {

// A rational of any terms as m 2^e, m a Near in (1/2, 2) and e the difference of its terms'
// sizes.
std::pair<Near, long> near_scaled(const mpq_class& q) {
    const auto top = [](mpz_srcptr z) {  // z as a Near in [1, 2)
        const long bits = static_cast<long>(mpz_sizeinbase(z, 2));
        return *near_whole(z, 1 - bits, mpz_sizeinbase(z, 2));
    };
    const long e = size_in_bits(q);
    return {*div(top(q.get_num_mpz_t()), top(q.get_den_mpz_t())), e};
}

}  // namespace

std::optional<Outcome<double>> first_try(const Function& f, const mpq_class& x) {
    if (!f.first || sgn(x) == 0) return std::nullopt;
    const long size = size_in_bits(x);
    // A periodic function's argument past 2^40 loses too many of a Near's bits to its turns:
    // they are taken off the exact value first.
    const bool turns = f.periodic && size > 40;
    if (const auto a = near_value(x)) {
        if (const auto r = first_try(f, *a)) return r;
        if (!turns) return std::nullopt;
    }
    if (turns) {
        const auto angle = reduced_near(x);
        return angle ? first_try(f, *angle) : std::nullopt;
    }
    // Terms too long for near_value: x as m 2^e.
    const auto [m, e] = near_scaled(x);
    if (e > -900 && e < 900) return first_try(f, scaled(m, static_cast<int>(e)));
    if (f.first == near_log) {  // ln x = ln m + e ln 2
        const auto l = near_log(m);
        if (!l) return std::nullopt;
        return decided(add(*l, mul(point(static_cast<double>(e)), constants().ln2)));
    }
    if (f.first == near_atan && e > 0) {  // pi / 2 less less than 2^(1 - e), of x's sign
        const Near h = widened(constants().half_pi, std::ldexp(1.0, static_cast<int>(2 - e)));
        return decided(sgn(x) > 0 ? h : neg(h));
    }
    return std::nullopt;
}

std::optional<Outcome<double>> first_try(const Function& f, const Near& x) {
    if (!f.first || x.hi == 0) return std::nullopt;
    const auto y = f.first(x);
    if (!y) return std::nullopt;
    return decided(*y);
}

std::optional<Outcome<double>> decided(const Near& y) {
    if (!std::isfinite(y.hi) || !std::isfinite(y.err)) return std::nullopt;
    if (const auto r = rounds_alike(y.hi, y.lo - y.err, y.lo + y.err)) return r;
    // Past that test's reach (values below about 1E-8 or past 1E22), or near its limits: the
    // interval's ends, rounded outward, told exactly while it is narrow.
    if (!(y.err < 0x1p-70 * std::fabs(y.hi))) return std::nullopt;
    Big lo(128), hi(128);
    mpfr_set_d(lo, y.hi, MPFR_RNDN);
    mpfr_set_d(hi, y.hi, MPFR_RNDN);
    mpfr_add_d(lo, lo, y.lo, MPFR_RNDD);
    mpfr_add_d(hi, hi, y.lo, MPFR_RNDU);
    mpfr_sub_d(lo, lo, y.err, MPFR_RNDD);
    mpfr_add_d(hi, hi, y.err, MPFR_RNDU);
    return rounds_alike(lo, hi);
}

namespace {

// sqrt(q) where it is rational: a square's root is decided exactly, a midpoint seen as one.
std::optional<mpq_class> exact_root(const mpq_class& q) {
    if (sgn(q) < 0 || !mpz_perfect_square_p(q.get_num_mpz_t()) || !mpz_perfect_square_p(q.get_den_mpz_t()))
        return std::nullopt;
    mpz_class n, d;
    mpz_sqrt(n.get_mpz_t(), q.get_num_mpz_t());
    mpz_sqrt(d.get_mpz_t(), q.get_den_mpz_t());
    return mpq_class(n, d);
}

}  // namespace

Outcome<double> value_at(const Function& f, double x, bool reciprocal) {
    if (!std::isfinite(x)) return Reason::Undefined;
    return value_at(f, mpq_class(x), reciprocal);
}

Outcome<double> value_at(const Function& f, const mpq_class& x, bool reciprocal) {
    if (reciprocal && sgn(x) == 0) return Reason::Undefined;
    const mpq_class inverse = reciprocal ? mpq_class(1 / x) : mpq_class();
    const mpq_class& a = reciprocal ? inverse : x;
    if (f.root) {
        if (sgn(a) < 0) return Reason::Undefined;
        if (const auto r = exact_root(a)) return round_once(*r);
    }
    // The first try decides but within about 2^-95 of a rounding boundary; it never takes 0, where
    // a value may be exact (sin 0).
    if (const auto r = first_try(f, a)) return *r;
    // e^a past 710 in size lies past the range either way (e^710 > 2^1024, e^-710 < 2^-1022):
    // told at once, where a ball would cost a few microseconds.
    if (&f == &Exp && (mpq_cmp_si(a.get_mpq_t(), 710, 1) >= 0 || mpq_cmp_si(a.get_mpq_t(), -710, 1) <= 0))
        return Reason::OutOfRange;
    // At 0 and +-1 the value may be exact (ln 1 = 0): MPFR says so, and where it is a pole.
    if (sgn(a) == 0 || abs(a) == 1) {
        Big r(128), b(128);
        mpfr_set_q(b, a.get_mpq_t(), MPFR_RNDN);  // exact
        mpfr_clear_flags();
        const int inexact = f.point(r, b, MPFR_RNDN);
        if (mpfr_nan_p(r) || mpfr_inf_p(r)) return Reason::Undefined;
        if (inexact == 0) return round_once(static_cast<mpfr_srcptr>(r));
    }
    // A huge argument of a function monotone away from 0 (all but the periodic ones): MPFR's
    // directed values at the two ends of the argument's 96-bit interval hold the exact value, and
    // a value past the range is told at once where a ball of the argument's size would be slow.
    const long size = size_in_bits(a);
    if (!f.periodic && size > 64) {
        Big lo_a(96), hi_a(96), v[4] = {Big(96), Big(96), Big(96), Big(96)};
        mpfr_set_q(lo_a, a.get_mpq_t(), MPFR_RNDD);
        mpfr_set_q(hi_a, a.get_mpq_t(), MPFR_RNDU);
        mpfr_clear_flags();
        f.point(v[0], lo_a, MPFR_RNDD);
        f.point(v[1], hi_a, MPFR_RNDD);
        f.point(v[2], lo_a, MPFR_RNDU);
        f.point(v[3], hi_a, MPFR_RNDU);
        if (!mpfr_nanflag_p()) {
            mpfr_srcptr lo = mpfr_less_p(v[0], v[1]) ? v[0] : v[1];
            mpfr_srcptr hi = mpfr_greater_p(v[2], v[3]) ? v[2] : v[3];
            const auto beyond = [](mpfr_srcptr e, int side) {  // past 2^1100 (side 1), below 2^-1100 (-1)
                if (mpfr_inf_p(e)) return side > 0;
                if (mpfr_zero_p(e)) return side < 0;
                return side > 0 ? mpfr_get_exp(e) > 1100 : mpfr_get_exp(e) < -1100;
            };
            // Not 0 away from 0: a value this small, or this large, is past the range.
            if (mpfr_sgn(lo) * mpfr_sgn(hi) >= 0 && ((beyond(lo, 1) && beyond(hi, 1)) || (beyond(lo, -1) && beyond(hi, -1))))
                return Reason::OutOfRange;
            if (mpfr_number_p(lo) && mpfr_number_p(hi))
                if (const auto d = rounds_alike(lo, hi)) return *d;
        }
    }
    // Arb's balls, from 64 bits on.
    return round_proven([&](arb_ptr r, slong bits) -> std::optional<Reason> {
        Ball b;
        if (f.periodic) reduced_angle(b, a, bits);
        else set_ball(b, a, bits + 16);
        f.ball(r, b, bits);
        return std::nullopt;
    });
}

namespace {

// x^y as a Near, for x not 0 (y whole where x < 0): a whole power up to 2^10 by squarings and
// products, each one's rounding in the bound (about 2^-100 a step, some 2^-89 of the value at
// n = 2^10), its inverse by a quotient; any other by e^(y ln |x|), the sign from y's parity.
// near_log and exp_of take every point of their argument's interval: each step is an interval
// operation (its bound holds for any operands within theirs), the points they pick (ln of x's
// leading part, the multiple of ln 2 / 64) are fixed doubles, and the series' remainders are bounded
// from most(), the largest size in the interval; so e^(y' ln x') lies in the result's interval for
// every x' and y' in theirs. nullopt where x or y has terms too long for a Near, or where
// y ln |x| lies past +-600 (exp_of's reach).
TABULOR_FUSED std::optional<Near> near_power(const mpq_class& x, const mpq_class& y) {
    if (sgn(x) == 0) return std::nullopt;
    const auto a = near_value(x);
    if (!a) return std::nullopt;
    const bool whole = mpz_cmp_ui(y.get_den_mpz_t(), 1) == 0;
    if (whole && mpz_cmpabs_ui(y.get_num_mpz_t(), 1 << 10) <= 0) {
        const long n = mpz_get_si(y.get_num_mpz_t());
        if (n == 0) return point(1);
        unsigned long m = static_cast<unsigned long>(std::labs(n));
        std::optional<Near> p;
        Near b = *a;
        for (;;) {
            if (m & 1) p = p ? mul(*p, b) : b;
            m >>= 1;
            if (m == 0) break;
            b = mul(b, b);
        }
        return n > 0 ? p : div(point(1), *p);
    }
    if (!whole && sgn(x) < 0) return std::nullopt;
    const auto e = near_value(y);
    if (!e) return std::nullopt;
    const auto l = near_log(sgn(x) < 0 ? neg(*a) : *a);
    if (!l) return std::nullopt;
    const auto r = exp_of(mul(*e, *l));
    if (!r) return std::nullopt;
    return sgn(x) < 0 && mpz_odd_p(y.get_num_mpz_t()) ? neg(*r) : *r;
}

}  // namespace

std::optional<Outcome<double>> first_power(const mpq_class& x, const mpq_class& y) {
    const auto p = near_power(x, y);
    // Never 0, nor past the normal range nor reaching past it: those are told by the exact ways
    // (OutOfRange at the ends, whose rules the interval's rounding alone does not know).
    if (!p || !(least(*p) > DBL_MIN && most(*p) < DBL_MAX)) return std::nullopt;
    return decided(*p);
}

Outcome<double> power_value(const mpq_class& x, const mpq_class& y) {
    // A whole power is tried first: its exact value costs microseconds (a function's value, some
    // 100 bits, to the 77th has 8000), and one that lies on a rounding boundary is never decided
    // by the try (no interval around it rounds alike).
    const bool whole = y.get_den() == 1;
    if (whole)
        if (const auto r = first_power(x, y)) return *r;
    // y = p / q with x a q-th power: its q-th root to the p-th power, exactly, while short. A
    // term other than 1 that is a q-th power is at least 2^q: q up to its bits, of any size.
    const mpz_class& q = y.get_den();
    const auto root_fits = [&](const mpz_class& t) { return t == 1 || q <= mpz_sizeinbase(t.get_mpz_t(), 2); };
    if (q.fits_ulong_p() && root_fits(abs(x.get_num())) && root_fits(x.get_den()) && abs(y.get_num()) <= 1 << 16 &&
        (sgn(x) > 0 || mpz_odd_p(q.get_mpz_t()))) {
        const unsigned long k = q.get_ui();
        mpz_class n, d;
        const bool whole_n = mpz_root(n.get_mpz_t(), x.get_num_mpz_t(), k) != 0;
        const bool whole_d = mpz_root(d.get_mpz_t(), x.get_den_mpz_t(), k) != 0;
        const size_t bits = mpz_sizeinbase(n.get_mpz_t(), 2) + mpz_sizeinbase(d.get_mpz_t(), 2);
        const unsigned long p = mpz_class(abs(y.get_num())).get_ui();
        if (whole_n && whole_d && bits * p <= (size_t(1) << 16)) {
            mpz_pow_ui(n.get_mpz_t(), n.get_mpz_t(), p);
            mpz_pow_ui(d.get_mpz_t(), d.get_mpz_t(), p);
            mpq_class r = sgn(y) >= 0 ? mpq_class(n, d) : mpq_class(d, n);
            r.canonicalize();
            return round_once(r);
        }
    }
    if (!whole)
        if (const auto r = first_power(x, y)) return *r;
    return proven_power(x, y);
}

Outcome<double> proven_power(const mpq_class& x, const mpq_class& y) {
    const mpz_class& q = y.get_den();
    // Past e^(2^kFarBits) either way the power is past the range (never 0).
    {
        Ball b, e;
        set_ball(b, x, 64);
        set_ball(e, y, 64);
        if (far_power(b, e)) return Reason::OutOfRange;
    }
    return round_proven([&](arb_ptr r, slong bits) -> std::optional<Reason> {
        Ball b;
        set_ball(b, x, bits + 16);
        if (q == 1 && mpz_sizeinbase(y.get_num_mpz_t(), 2) <= 64) {
            fmpz_t e;
            fmpz_init(e);
            fmpz_set_mpz(e, y.get_num_mpz_t());
            arb_pow_fmpz(r, b, e, bits);
            fmpz_clear(e);
        } else if (q == 1) {
            // A long whole exponent: e^(y ln |x|), worked on its size rather than once a bit, the
            // sign from its parity.
            Ball e;
            set_ball(e, y, bits + 16);
            arb_abs(b, b);
            arb_pow(r, b, e, bits);
            if (sgn(x) < 0 && mpz_odd_p(y.get_num_mpz_t())) arb_neg(r, r);
        } else {
            Ball e;
            set_ball(e, y, bits + 16);
            arb_pow(r, b, e, bits);
        }
        return std::nullopt;
    });
}

}  // namespace numeric
