#include "special_functions.h"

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

// J_nu(x) (y false) or Y_nu(x) for x > 0: the fast path's value where it is sure of the rounding,
// else worked again in high precision; in the costly region only while that takes a fraction of
// a second (order plus argument up to 1E5): beyond, the long double value stands, right to about
// 15 digits.
Outcome<double> bessel(double nu, double x, bool y) {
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
    return bessel(n, x, false);
}

Outcome<double> bessely(double x, double n) {
    if (!vb::finite(x) || !vb::finite(n) || !(x > 0)) return Reason::Undefined;  // infinite at 0, complex below
    if (whole(n)) {
        const Outcome<double> y = bessel(std::fabs(n), x, true);  // Y_-n = (-1)^n Y_n
        return y && n < 0 && odd(n) ? Outcome<double>(-*y) : y;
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
