#include "maths.h"

#include <algorithm>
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

// Each function's domain is checked on the double itself; inside it Arb's ball decides the value.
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
    // An argument of moderate size: Arb's ball at 64 bits decides at once but near a rounding
    // boundary, or where the value is exact (0 at 0, ln 1 = 0: a ball around 0 never rounds alike).
    const long size = static_cast<long>(mpz_sizeinbase(a.get_num_mpz_t(), 2)) -
                      static_cast<long>(mpz_sizeinbase(a.get_den_mpz_t(), 2));
    if (sgn(a) != 0 && size <= 64) {
        Ball b, r;
        set_ball(b, a, 80);
        f.ball(r, b, 64);
        if (const auto d = rounds_alike(r)) return *d;
    }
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
    return round_proven([&](arb_ptr r, slong bits) -> std::optional<Reason> {
        Ball b;
        if (f.periodic) reduced_angle(b, a, bits);
        else set_ball(b, a, bits + 16);
        f.ball(r, b, bits);
        return std::nullopt;
    });
}

Outcome<double> power_value(const mpq_class& x, const mpq_class& y) {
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
    return round_proven([&](arb_ptr r, slong bits) -> std::optional<Reason> {
        Ball b;
        set_ball(b, x, bits + 16);
        if (q == 1) {
            fmpz_t e;
            fmpz_init(e);
            fmpz_set_mpz(e, y.get_num_mpz_t());
            arb_pow_fmpz(r, b, e, bits);
            fmpz_clear(e);
        } else {
            Ball e;
            set_ball(e, y, bits + 16);
            arb_pow(r, b, e, bits);
        }
        return std::nullopt;
    });
}

}  // namespace numeric
