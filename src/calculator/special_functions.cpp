#include "special_functions.h"

#include <acb_hypgeom.h>
#include <arb_hypgeom.h>
#include <boost/math/special_functions/bessel.hpp>
#include <boost/multiprecision/mpfr.hpp>
#include <gmpxx.h>

#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

#include "calc_engine.h"
#include "core/maths.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/vbconv.h"

namespace SpecialFunctions {

namespace {

using numeric::Big;
using numeric::Reason;
using numeric::round_once;
using Why = std::optional<Reason>;

bool whole(double x) { return x == std::floor(x); }
bool odd(double n) { return std::fmod(n, 2.0) != 0; }

Outcome<double> rounded(mpq_class q) {
    q.canonicalize();
    return round_once(q);
}

mpz_class factorial(unsigned long k) {
    mpz_class f;
    mpz_fac_ui(f.get_mpz_t(), k);
    return f;
}

// Boost.Math over an MPFR number of the working precision.
using Mp = boost::multiprecision::number<boost::multiprecision::mpfr_float_backend<0>,
                                         boost::multiprecision::et_off>;
using namespace boost::math::policies;
// Overflow and underflow are values past the double range: the rounding refuses them.
using Pol = policy<overflow_error<ignore_error>, underflow_error<ignore_error>, denorm_error<ignore_error>,
                   evaluation_error<throw_on_error>, domain_error<throw_on_error>, promote_double<false>>;

// The same with no limit on Boost's series but time, for the costly region below.
using LongPol = policy<overflow_error<ignore_error>, underflow_error<ignore_error>, denorm_error<ignore_error>,
                       evaluation_error<throw_on_error>, domain_error<throw_on_error>, promote_double<false>,
                       max_series_iterations<100000000>>;

// The costly region of Boost's recurrences and continued fractions: below its large-x expansion
// (x beyond the order squared) their steps grow with the order plus the argument, past the
// time of a key from about 6000 on.
bool costly(double nu, double x) {
    const double a = std::fabs(nu);
    return x > 1 && x < a * a && a + x > 6000;
}

template <class T, class P>
T boost_bessel(double nu, double x, bool y) {
    return y ? boost::math::cyl_neumann(T(nu), T(x), P()) : boost::math::cyl_bessel_j(T(nu), T(x), P());
}

template <class P>
Outcome<double> bessel_mp(double nu, double x, bool y) {
    return round_once([=](mpfr_ptr r) -> Why {
        Mp::default_precision(static_cast<unsigned>(mpfr_get_prec(r) * 0.30103) + 1);
        try {
            const Mp v = boost_bessel<Mp, P>(nu, x, y);
            mpfr_set(r, v.backend().data(), MPFR_RNDN);
            // The flags of Boost's own steps say nothing of the value. Away from 0 neither
            // function is ever exactly 0 at a double: a 0 is an underflow.
            mpfr_clear_flags();
            if (mpfr_zero_p(r)) mpfr_set_underflow();
        } catch (const std::exception&) {
            mpfr_set_nan(r);
        }
        return std::nullopt;
    });
}

// The fast path: Boost in long double, its error estimated from the same work in double (about 2^11 times less precise: near a zero both lose the same digits). The value
// stands when the whole interval it may lie in rounds to the same double and the same 15
// digits (sure is false otherwise). Past long double's range (Boost's NaN or infinity there:
// Y far below its order, J far above) the value is past the double range.
Outcome<double> bessel_fast(double nu, double x, bool y, bool& sure, bool estimate) {
    sure = false;
    long double v = 0;
    double d = 0;
    try {
        v = boost_bessel<long double, LongPol>(nu, x, y);
        d = estimate ? boost_bessel<double, LongPol>(nu, x, y) : static_cast<double>(v);
    } catch (const std::exception&) {
        return Reason::OutOfRange;
    }
    Big lo(64), mid(64), hi(64);
    if (!std::isfinite(v) || v == 0) {
        sure = x < std::fabs(nu);
        return Reason::OutOfRange;
    }
    mpfr_set_ld(mid, v, MPFR_RNDN);
    const Outcome<double> m = round_once(mid);
    if (!std::isfinite(d) || d == 0) {  // double's range passed: so is the value, but for its edge
        sure = !m;
        return m;
    }
    const long double bound = std::max(std::fabs(v - d) / 64, std::fabs(v) * 0x1p-56L);
    mpfr_set_ld(lo, v - bound, MPFR_RNDD);
    mpfr_set_ld(hi, v + bound, MPFR_RNDU);
    const Outcome<double> a = round_once(lo), b = round_once(hi);
    const auto same = [](const Outcome<double>& p, const Outcome<double>& q) {
        return p ? q && *p == *q : !q && p.reason() == q.reason();
    };
    sure = same(a, m) && same(m, b);
    return m;
}

// Arb's balls (a midpoint and a radius that hold the exact value), freed when they go out of scope.
struct Ball {
    Ball() { arb_init(v); }
    ~Ball() { arb_clear(v); }
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;
    arb_t v;
};
struct ComplexBall {
    ComplexBall() { acb_init(v); }
    ~ComplexBall() { acb_clear(v); }
    ComplexBall(const ComplexBall&) = delete;
    ComplexBall& operator=(const ComplexBall&) = delete;
    acb_t v;
};

// The rounding of every point of the ball, when it is one and the same (the same double and 15
// digits, or the same reason): the exact value lies in the ball, so that is its rounding,
// proven. Nullopt while the ball is too wide to tell. A ball wholly past the largest double, or
// wholly below the smallest normal one, is out of range (neither function is 0 at a double
// away from 0).
std::optional<Outcome<double>> rounding_of(const arb_t b, slong prec) {
    if (!arb_is_finite(b)) return std::nullopt;
    mag_t lower, upper;
    mag_init(lower);
    mag_init(upper);
    arb_get_mag_lower(lower, b);
    arb_get_mag(upper, b);
    const bool above = mag_cmp_2exp_si(lower, 1024) >= 0, below = mag_cmp_2exp_si(upper, -1022) < 0;
    mag_clear(lower);
    mag_clear(upper);
    if (above || below) return Outcome<double>(Reason::OutOfRange);
    // Within a factor 1 +- 2^-53 of its midpoint, so both ends are within MPFR's exponents.
    if (arb_rel_accuracy_bits(b) < 53) return std::nullopt;
    Big lo(prec), hi(prec);
    arf_t end;
    arf_init(end);
    arb_get_lbound_arf(end, b, prec);
    arf_get_mpfr(lo, end, MPFR_RNDD);
    arb_get_ubound_arf(end, b, prec);
    arf_get_mpfr(hi, end, MPFR_RNDU);
    arf_clear(end);
    // The double and the 15 digits only grow with the value: equal at both ends, equal between.
    const Outcome<double> a = round_once(lo), z = round_once(hi);
    if (a ? z && *a == *z : !z && a.reason() == z.reason()) return a;
    return std::nullopt;
}

// Hankel's expansion of H1_nu(x) = J_nu(x) + i Y_nu(x), sum_k (1/2 + nu)_k (1/2 - nu)_k /
// (k! (2ix)^k), grows up to its largest term before it falls: that term's bits are the bits its
// sum cancels. Counted up to cap (past it, more than cap is returned).
double hankel_bits(double nu, double x, double cap) {
    double sum = 0, most = 0;
    for (double k = 0;; ++k) {
        const double ratio = std::fabs(nu * nu - (k + 0.5) * (k + 0.5)) / (2 * x * (k + 1));
        if (ratio <= 1) break;
        sum += std::log2(ratio);
        most = std::max(most, sum);
        if (most > cap) break;
    }
    return most;
}

// Beyond these bits the sum takes longer than a key may (about 70 ms at 20000 bits).
constexpr double kHankelBits = 20000;

// J_nu(x) (y false) or Y_nu(x) for x > 0 through H1_nu(x) = 2 / (pi i) e^(-i nu pi / 2) K_nu(-i x):
// Arb sums K's large-argument expansion with a rigorous bound, both functions at once, at the
// bits the sum cancels and 128 more, a second time with 512 more where the value lies too close
// to a rounding boundary. Nullopt where the sum would take too long, or the rounding stays in
// doubt.
std::optional<Outcome<double>> bessel_hankel(double nu, double x, bool y) {
    const double cancelled = hankel_bits(nu, x, kHankelBits);
    if (cancelled > kHankelBits) return std::nullopt;
    for (const slong extra : {128, 640}) {
        const slong prec = static_cast<slong>(cancelled) + extra;
        ComplexBall order, z, k, turn, h;
        acb_set_d(order.v, nu);
        acb_set_d_d(z.v, 0, -x);
        acb_hypgeom_bessel_k(k.v, order.v, z.v, prec);
        Ball t;
        arb_set_d(t.v, -nu / 2);  // exact
        arb_sin_cos_pi(acb_imagref(turn.v), acb_realref(turn.v), t.v, prec);
        acb_mul(h.v, k.v, turn.v, prec);
        arb_const_pi(t.v, prec);
        acb_div_arb(h.v, h.v, t.v, prec);
        acb_mul_2exp_si(h.v, h.v, 1);
        acb_div_onei(h.v, h.v);
        if (auto r = rounding_of(y ? acb_imagref(h.v) : acb_realref(h.v), prec)) return r;
    }
    return std::nullopt;
}

// Y_nu(x) for 0 < x < |nu|, |nu| >= 1 (or J_nu(x) for a negative nu), past the largest double:
// from DLMF 10.9.7,
// Y_nu(x) = 1/pi int_0^pi sin(x sin t - nu t) dt - 1/pi int_0^inf (e^(nu t) + e^(-nu t) cos(nu pi)) e^(-x sinh t) dt,
// and sinh t <= e^t / 2, |Y_nu(x)| >= Gamma(nu) (2/x)^nu / pi - 1 - 2 / (pi nu) for nu > 0; for a
// negative order Y_-nu = cos(nu pi) Y_nu + sin(nu pi) J_nu and J_-nu = cos(nu pi) J_nu -
// sin(nu pi) Y_nu, with |J_nu| <= 1. Worked in Arb on logarithms, so it decides at once where
// the series take a second or fail.
bool past_range(double nu, double x, bool y) {
    const double a = std::fabs(nu);
    if (a < 1 || x >= a || (!y && nu > 0)) return false;
    constexpr slong prec = 64;
    Ball n, bound, t;
    arb_set_d(n.v, a);
    arb_lgamma(bound.v, n.v, prec);
    arb_set_d(t.v, x);
    arb_log(t.v, t.v, prec);
    arb_neg(t.v, t.v);
    {
        Ball two;
        arb_set_ui(two.v, 2);
        arb_log(two.v, two.v, prec);
        arb_add(t.v, t.v, two.v, prec);  // log(2 / x)
    }
    arb_addmul(bound.v, n.v, t.v, prec);
    arb_const_pi(t.v, prec);
    arb_log(t.v, t.v, prec);
    arb_sub(bound.v, bound.v, t.v, prec);
    if (nu < 0) {
        if (y) arb_cos_pi(t.v, n.v, prec);
        else arb_sin_pi(t.v, n.v, prec);
        arb_abs(t.v, t.v);
        arb_log(t.v, t.v, prec);  // not finite when the factor may be 0
        arb_add(bound.v, bound.v, t.v, prec);
    }
    // e^711 - 4 is past 2^1024.
    arb_set_ui(t.v, 711);
    return arb_is_finite(bound.v) && arb_gt(bound.v, t.v);
}

// J_nu(x) (y false) or Y_nu(x) for x > 0: a value past the range shown by the bound at once;
// else the fast path's value where it is sure of the rounding, else worked again in high
// precision; in the costly region Arb's Hankel sum where it is short, else high precision only
// while that takes a fraction of a second (order plus argument up to 1E5): beyond, the long
// double value stands, right to about 15 digits.
Outcome<double> bessel(double nu, double x, bool y) {
    if (past_range(nu, x, y)) return Reason::OutOfRange;
    bool sure = false;
    if (!costly(nu, x)) {
        // Long double first where its work is short (past order 6000 the recurrences of Y below
        // x = 1 take long in any type); high precision only when the rounding is in doubt.
        if (std::fabs(nu) <= 6000) {
            const Outcome<double> fast = bessel_fast(nu, x, y, sure, true);
            if (sure) return fast;
        }
        return bessel_mp<Pol>(nu, x, y);
    }
    if (auto r = bessel_hankel(nu, x, y)) return *r;
    if (y && nu > 1 && x < nu - 1) {
        // Below both functions' first zeros the Wronskian J_nu-1 Y_nu - J_nu Y_nu-1 = 2 / (pi x),
        // with J > 0 and Y < 0, gives |Y_nu| > 2 / (pi x J_nu-1): past the double range when
        // J_nu-1 is small enough, which long double tells at once (Y's own recurrence would take
        // nu steps).
        try {
            const long double j = boost_bessel<long double, LongPol>(nu - 1, x, false);
            if (j >= 0 && 2 / (std::numbers::pi_v<long double> * x) > j * static_cast<long double>(DBL_MAX))
                return Reason::OutOfRange;
        } catch (const std::exception&) {
        }
    }
    // Past the orders and arguments worked again, no estimate is needed.
    const bool far = std::fabs(nu) + x > 1e5;
    const Outcome<double> fast = bessel_fast(nu, x, y, sure, !far);
    if (sure || far) return fast;
    return bessel_mp<LongPol>(nu, x, y);
}

}  // namespace

double Factorielle(double x) {
    if (x > 170 || x < 0) return 0;
    return rounded(mpq_class(factorial(static_cast<unsigned long>(x)))).value_or(0);
}

double arrangements(double n, double m) {
    const auto a = static_cast<unsigned long>(n), b = static_cast<unsigned long>(n - m);
    return rounded(mpq_class(factorial(a), factorial(b))).value_or(0);
}

double combinations(double n, double m) {
    const auto a = static_cast<unsigned long>(n), k = static_cast<unsigned long>(m),
               b = static_cast<unsigned long>(n - m);
    return rounded(mpq_class(factorial(a), factorial(k) * factorial(b))).value_or(0);
}

Outcome<double> digamma(double x) {
    if (std::isnan(x) || (x <= 0 && whole(x))) return Reason::Undefined;
    return numeric::value_at(mpfr_digamma, x);
}

Outcome<double> gamma(double x) {
    if (std::isnan(x) || (x <= 0 && whole(x))) return Reason::Undefined;
    return numeric::value_at(mpfr_gamma, x);
}

Outcome<double> bernoulli(double k) {
    if (!(k >= 0) || !whole(k)) return Reason::Undefined;
    if (k == 1) return -0.5;
    if (odd(k)) return 0.0;
    if (k > 300) return Reason::OutOfRange;  // |B_k| passes the largest double from B_262 on
    const int n = static_cast<int>(k);
    // Akiyama-Tanigawa in exact rationals; it gives B_1 = +1/2, the other numbers as they are.
    std::vector<mpq_class> a(n + 1);
    for (int m = 0; m <= n; ++m) {
        a[m] = mpq_class(1, m + 1);
        for (int j = m; j >= 1; --j) {
            a[j - 1] = j * (a[j - 1] - a[j]);
        }
    }
    return rounded(a[0]);
}

Outcome<double> cerf(double x) {
    if (std::isnan(x)) return Reason::Undefined;
    return numeric::value_at(mpfr_erf, x);
}

Outcome<double> cerfc(double x) {
    if (std::isnan(x)) return Reason::Undefined;
    return numeric::value_at(mpfr_erfc, x);
}

Outcome<double> besselj(double x, double n) {
    if (!vb::finite(x) || !vb::finite(n)) return Reason::Undefined;
    if (x == 0) {
        if (n == 0) return 1.0;
        if (n > 0 || whole(n)) return 0.0;
        return Reason::Undefined;  // infinite
    }
    if (whole(n)) {
        // J_-n = (-1)^n J_n and J_n(-x) = (-1)^n J_n(x).
        const Outcome<double> j = bessel(std::fabs(n), std::fabs(x), false);
        return j && odd(n) && ((n < 0) != (x < 0)) ? Outcome<double>(-*j) : j;
    }
    if (x < 0) return Reason::Undefined;  // a complex value
    if (n < 0 && whole(n + 0.5)) {
        // J_-(m+1/2) = (-1)^(m+1) Y_m+1/2
        const Outcome<double> y = bessel(-n, x, true);
        return y && !odd(-n - 0.5) ? Outcome<double>(-*y) : y;
    }
    return bessel(n, x, false);
}

Outcome<double> bessely(double x, double n) {
    if (!vb::finite(x) || !vb::finite(n) || !(x > 0)) return Reason::Undefined;  // infinite at 0, complex below
    if (whole(n)) {
        const Outcome<double> y = bessel(std::fabs(n), x, true);  // Y_-n = (-1)^n Y_n
        return y && n < 0 && odd(n) ? Outcome<double>(-*y) : y;
    }
    if (n < 0 && whole(n + 0.5)) {
        // Y_-(m+1/2) = (-1)^m J_m+1/2: tiny where J is, however large Y_m+1/2 grows
        const Outcome<double> j = bessel(-n, x, false);
        return j && odd(-n - 0.5) ? Outcome<double>(-*j) : j;
    }
    return bessel(n, x, true);
}

namespace {
// The value into the display, where it stays behind the rounded text for the next key; or the
// reason there is none, said once.
void result(CalcEngine& eng, const Outcome<double>& r) {
    if (r) eng.set_result(*r);
    else eng.fail(numeric::reason_text(r.reason()));
}
}  // namespace

void key(CalcEngine& eng, Key k) {
    const std::optional<double> x = eng.display_value();
    if (!x) {
        eng.fail(numeric::reason_text(Reason::OutOfRange));  // the dot reader fails only past the range
        return;
    }
    switch (k) {
    case Key::DiGamma: return result(eng, digamma(*x));
    case Key::Gamma: return result(eng, gamma(*x));
    case Key::Erf: return result(eng, cerf(*x));
    case Key::Erfc: return result(eng, cerfc(*x));
    case Key::Bernoulli:
        if (!whole(*x)) {
            vb::MsgBox(Module1::trad(QString(), QStringLiteral("Nombres Entiers seulement !")), vb::vbOKOnly);
            return;
        }
        if (*x > 40) {
            vb::MsgBox(Module1::trad(QString(), QStringLiteral("< = 40 !")), vb::vbOKOnly);
            return;
        }
        return result(eng, bernoulli(*x));
    }
}

void bessel_key(CalcEngine& eng, int index, const QString& bn) {
    const std::optional<double> n = vb::read_box(bn);
    if (!n || std::fabs(*n) > kMaxOrder) {
        eng.fail(numeric::reason_text(Reason::BadNumber));
        return;
    }
    const std::optional<double> x = eng.display_value();
    if (!x) {
        eng.fail(numeric::reason_text(Reason::OutOfRange));
        return;
    }
    const Outcome<double> r = index == 0 ? besselj(*x, *n) : bessely(*x, *n);
    result(eng, r);
    if (r) eng.set_last_key(QStringLiteral("NUMS"));
}

}  // namespace SpecialFunctions
