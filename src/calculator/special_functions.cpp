#include "special_functions.h"

#include <boost/math/special_functions/bessel.hpp>
#include <boost/multiprecision/mpfr.hpp>
#include <gmpxx.h>

#include <cmath>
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

// A one-argument MPFR function at x.
Outcome<double> mpfr_at(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
    return round_once([=](mpfr_ptr r) -> Why {
        Big a(53);
        mpfr_set_d(a, x, MPFR_RNDN);
        f(r, a, MPFR_RNDN);
        return std::nullopt;
    });
}

Outcome<double> rounded(mpq_class q) {
    q.canonicalize();
    return round_once([&](mpfr_ptr r) -> Why {
        mpfr_set_q(r, q.get_mpq_t(), MPFR_RNDN);
        return std::nullopt;
    });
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

// The costly region of Boost's recurrences and continued fractions: an order far from 0 with
// an argument neither small nor far beyond it. There the work grows with the order and the
// argument, and the values come from Boost's own work in long double.
bool costly(double nu, double x) {
    const double a = std::fabs(nu);
    return a > 2000 && x > 1 && x < a * a;
}

// J_nu(x) (y false) or Y_nu(x) for x > 0.
Outcome<double> bessel(double nu, double x, bool y) {
    if (costly(nu, x)) {
        try {
            const long double v = y ? boost::math::cyl_neumann(static_cast<long double>(nu), static_cast<long double>(x), Pol())
                                    : boost::math::cyl_bessel_j(static_cast<long double>(nu), static_cast<long double>(x), Pol());
            if (std::isnan(v)) return Reason::Undefined;
            if (v == 0 || std::isinf(v)) return Reason::OutOfRange;
            Big r(64);
            mpfr_set_ld(r, v, MPFR_RNDN);
            return round_once(r);
        } catch (const std::exception&) {
            return Reason::OutOfRange;
        }
    }
    return round_once([=](mpfr_ptr r) -> Why {
        Mp::default_precision(static_cast<unsigned>(mpfr_get_prec(r) * 0.30103) + 1);
        try {
            const Mp v = y ? boost::math::cyl_neumann(Mp(nu), Mp(x), Pol()) : boost::math::cyl_bessel_j(Mp(nu), Mp(x), Pol());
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
    return mpfr_at(mpfr_digamma, x);
}

Outcome<double> gamma(double x) {
    if (std::isnan(x) || (x <= 0 && whole(x))) return Reason::Undefined;
    return mpfr_at(mpfr_gamma, x);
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
    return mpfr_at(mpfr_erf, x);
}

Outcome<double> cerfc(double x) {
    if (std::isnan(x)) return Reason::Undefined;
    return mpfr_at(mpfr_erfc, x);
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
