#include "special_functions.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "calc_engine.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/vbconv.h"

namespace SpecialFunctions {

namespace {

using opt = std::optional<double>;
using real = long double;

constexpr real kPi = std::numbers::pi_v<real>;
// The largest order the Bessel keys take: the library's recurrences count orders in an int.
constexpr double kMaxOrder = 1e6;

bool whole(double x) { return x == std::floor(x); }
bool odd(double n) { return std::fmod(n, 2.0) != 0; }

// sin(pi t) and cos(pi t), t reduced exactly to a quarter period first, so that a large t keeps
// its phase and the zeros at whole and half t are exact.
void sin_cos_pi(real t, real& s, real& c) {
    t = std::fmod(t, real(2));
    const real q = std::nearbyint(2 * t);  // t = q/2 + r, |r| <= 1/4
    const real r = t - q / 2;
    const real sr = std::sin(kPi * r), cr = std::cos(kPi * r);
    switch (static_cast<int>(q) & 3) {
    case 0: s = sr, c = cr; break;
    case 1: s = cr, c = -sr; break;
    case 2: s = -sr, c = -cr; break;
    default: s = -cr, c = sr; break;
    }
}

// J and Y for a large x and an order small beside it, from Hankel's expansion (A&S 9.2.5-9.2.10).
// The phase x - (nu/2 + 1/4) pi is taken apart so that a large x keeps it to the last digit.
// False where the series does not reach the working precision (a large order).
bool hankel(real nu, real x, real& j, real& y) {
    const real mu = 4 * nu * nu;
    real p = 0, q = 0, t = 1;
    bool converged = false;
    for (int k = 0; k < 4000; ++k) {
        const real signed_t = (k / 2) % 2 ? -t : t;
        (k % 2 ? q : p) += signed_t;
        if (t == 0 || std::fabs(t) < LDBL_EPSILON * 1e-3L * (std::fabs(p) + std::fabs(q))) {
            converged = true;
            break;
        }
        const real odd_sq = real(2 * k + 1) * (2 * k + 1);
        const real next = t * (mu - odd_sq) / ((k + 1) * 8 * x);
        // Past its hump the series grows again only where it diverges; a huge hump cancels.
        if ((odd_sq > mu && std::fabs(next) >= std::fabs(t)) || std::fabs(next) > 100) return false;
        t = next;
    }
    if (!converged) return false;
    real sp, cp;
    sin_cos_pi(nu / 2 + 0.25L, sp, cp);
    const real cx = std::cos(x), sx = std::sin(x);
    const real c = cx * cp + sx * sp, s = sx * cp - cx * sp;  // cos and sin of the phase
    const real a = std::sqrt(2 / (kPi * x));
    j = a * (p * c - q * s);
    y = a * (p * s + q * c);
    return true;
}

// J_nu(x) and Y_nu(x) for 0 <= nu <= kMaxOrder and x > 0 (Y fails at 0).
struct Pair {
    std::optional<real> j, y;
};

Pair bessel_large_x(real nu, real x) {
    real j, y;
    if (hankel(nu, x, j, y)) return {j, y};
    // A large order: from the two lowest orders of the same fraction, Y upwards (always stable),
    // J upwards below x and downwards from far above the order elsewhere (Miller), matched to
    // the two lowest orders.
    const real frac = nu - std::floor(nu);
    const int n = static_cast<int>(std::floor(nu));
    real j0, y0, j1, y1;
    if (!hankel(frac, x, j0, y0) || !hankel(frac + 1, x, j1, y1)) return {};
    real yk = y1, ykm = y0;
    for (int k = 1; k < n; ++k) {
        const real next = 2 * (frac + k) / x * yk - ykm;
        ykm = yk;
        yk = next;
    }
    const real yn = n == 0 ? y0 : yk;
    if (nu < x) {
        real jk = j1, jkm = j0;
        for (int k = 1; k < n; ++k) {
            const real next = 2 * (frac + k) / x * jk - jkm;
            jkm = jk;
            jk = next;
        }
        return {n == 0 ? j0 : jk, yn};
    }
    const int top = n + 50 + static_cast<int>(20 * std::cbrt(static_cast<double>(nu)));
    real f_up = 0, f = 1e-30L, f_n = 0;
    for (int k = top; k > 0; --k) {  // f holds the order frac + k, f_up frac + k + 1
        if (k == n) f_n = f;
        const real down = 2 * (frac + k) / x * f - f_up;
        f_up = f;
        f = down;
        if (std::fabs(f) > 1e300L) {  // keep the numbers in range
            f *= 1e-300L;
            f_up *= 1e-300L;
            f_n *= 1e-300L;
        }
    }
    // f is now the order frac, f_up frac + 1: scale both onto J by least squares.
    const real scale = (f * j0 + f_up * j1) / (f * f + f_up * f_up);
    return {f_n * scale, yn};
}

Pair bessel_pair(real nu, real x, bool want_y) {
    // Past 50 the library loses digits at large orders, and its own expansion past 1000 its phase.
    if (x > 50) {
        Pair r = bessel_large_x(nu, x);
        if (r.j || x > 1000) return r;
    }
    Pair r;
    try {
        r.j = std::cyl_bessel_j(nu, x);
        if (want_y && x > 0) r.y = std::cyl_neumann(nu, x);
    } catch (const std::exception&) {
        return {};
    }
    return r;
}

// A double for v where v is one: refused when it is not finite, and when it is below the
// smallest normal double without being 0, where its digits would no longer be right.
opt to_double(real v) {
    if (!(std::fabs(v) <= DBL_MAX)) return std::nullopt;
    if (v != 0 && std::fabs(v) < DBL_MIN) return std::nullopt;
    return static_cast<double>(v) + 0.0;  // no "-0"
}
opt to_double(const std::optional<real>& v) { return v ? to_double(*v) : std::nullopt; }

}  // namespace

opt in_double_range(long double v) { return to_double(v); }

double Factorielle(double x) {
    if (x > 170 || x < 0) return 0;
    // The extended product is exact as far as 25! and rounds once to the double after.
    real f = 1;
    for (double i = 2; i <= x; ++i) f *= i;
    return static_cast<double>(f);
}

opt digamma(double x) {
    if (std::isnan(x) || (x <= 0 && whole(x))) return std::nullopt;  // the poles 0, -1, -2, ...
    real v = x, psi = 0;
    if (v < 0) {
        // psi(x) = psi(1 - x) - pi cot(pi x), the cotangent's argument first reduced exactly.
        const real r = v - std::nearbyint(v);
        psi = -kPi * std::cos(kPi * r) / std::sin(kPi * r);
        v = 1 - v;
    }
    // psi(v) = psi(v + 1) - 1/v up to 20, then the asymptotic series with B_2 .. B_16.
    for (; v < 20; v += 1) psi -= 1 / v;
    const real w = 1 / (v * v);
    const real tail =
        w * (1.0L / 12 -
             w * (1.0L / 120 -
                  w * (1.0L / 252 -
                       w * (1.0L / 240 - w * (1.0L / 132 - w * (691.0L / 32760 - w * (1.0L / 12 - w * 3617.0L / 8160)))))));
    return to_double(psi + std::log(v) - 1 / (2 * v) - tail);
}

opt gamma(double x) {
    if (std::isnan(x) || (x <= 0 && whole(x))) return std::nullopt;
    return to_double(std::tgamma(static_cast<real>(x)));
}

opt gamma1(double x) {
    if (!vb::finite(x)) return std::nullopt;
    if (whole(x)) {
        // Gamma has poles at 0 and the negative integers, and Gamma(172) overflows.
        if (x <= 0 || x > 171) return std::nullopt;
        return Factorielle(x - 1);
    }
    return gamma(x);
}

opt bernoulli(double k) {
    // Only whole k >= 0 have a Bernoulli number.
    if (!(k >= 0) || !whole(k)) return std::nullopt;
    if (k == 0) return 1.0;
    if (k == 1) return -0.5;
    if (odd(k)) return 0.0;
    // B_2 to B_40, the exact fractions rounded once: the recurrence run in doubles cancels its
    // large terms and B_40 came out wrong from its fourth digit.
    static constexpr double kExact[] = {
        0.16666666666666666, -0.03333333333333333, 0.023809523809523808, -0.03333333333333333,
        0.07575757575757576, -0.2531135531135531,  1.1666666666666667,   -7.092156862745098,
        54.971177944862156,  -529.1242424242424,   6192.123188405797,    -86580.25311355312,
        1425517.1666666667,  -27298231.067816094,  601580873.9006424,    -15116315767.092157,
        429614643061.1667,   -13711655205088.332,  488332318973593.2,    -1.9296579341940068e+16,
    };
    if (k <= 40) return kExact[static_cast<int>(k) / 2 - 1];
    return std::nullopt;  // past the key's limit
}

opt cerf(double x) {
    if (std::isnan(x)) return std::nullopt;
    return to_double(std::erf(static_cast<real>(x)));
}

opt cerfc(double x) {
    if (std::isnan(x)) return std::nullopt;
    return to_double(std::erfc(static_cast<real>(x)));
}

opt besselj(double x, double n) {
    if (!vb::finite(x) || !vb::finite(n) || std::fabs(n) > kMaxOrder) return std::nullopt;
    if (whole(n)) {
        // J_-n = (-1)^n J_n and J_n(-x) = (-1)^n J_n(x).
        const real sign = odd(n) && ((n < 0) != (x < 0)) ? -1 : 1;
        const real j = bessel_pair(std::fabs(n), std::fabs(x), false).j.value_or(NAN);
        // Away from 0 an exact 0 is a value below the range of the computation.
        return x != 0 && j == 0 ? std::nullopt : to_double(sign * j);
    }
    if (x < 0) return std::nullopt;  // a complex value
    if (n > 0) {
        const real j = bessel_pair(n, x, false).j.value_or(NAN);
        return x != 0 && j == 0 ? std::nullopt : to_double(j);
    }
    // J_-nu = cos(nu pi) J_nu - sin(nu pi) Y_nu, infinite at 0.
    if (x == 0) return std::nullopt;
    const real nu = -n;
    const Pair p = bessel_pair(nu, x, true);
    if (!p.j || !p.y) return std::nullopt;
    real s, c;
    sin_cos_pi(nu, s, c);
    return to_double(c * *p.j - s * *p.y);
}

opt bessely(double x, double n) {
    if (!vb::finite(x) || !vb::finite(n) || std::fabs(n) > kMaxOrder) return std::nullopt;
    if (!(x > 0)) return std::nullopt;  // infinite at 0, complex below
    if (whole(n)) {
        const real sign = n < 0 && odd(n) ? -1 : 1;  // Y_-n = (-1)^n Y_n
        return to_double(sign * bessel_pair(std::fabs(n), x, true).y.value_or(NAN));
    }
    if (n > 0) return to_double(bessel_pair(n, x, true).y);
    // Y_-nu = sin(nu pi) J_nu + cos(nu pi) Y_nu.
    const real nu = -n;
    const Pair p = bessel_pair(nu, x, true);
    if (!p.j || !p.y) return std::nullopt;
    real s, c;
    sin_cos_pi(nu, s, c);
    return to_double(s * *p.j + c * *p.y);
}

void key(CalcEngine& eng, Key k) {
    const opt x = eng.display_value();
    opt r;
    if (x) {
        switch (k) {
        case Key::DiGamma: r = digamma(*x); break;
        case Key::Gamma: r = gamma1(*x); break;
        case Key::Erf: r = cerf(*x); break;
        case Key::Erfc: r = cerfc(*x); break;
        case Key::Bernoulli:
            if (!whole(*x)) {
                vb::MsgBox(Module1::trad(QString(), QStringLiteral("Nombres Entiers seulement !")), vb::vbOKOnly);
                return;
            }
            if (*x > 40) {
                vb::MsgBox(Module1::trad(QString(), QStringLiteral("< = 40 !")), vb::vbOKOnly);
                return;
            }
            r = bernoulli(*x);
            break;
        }
    }
    eng.set_display(r ? vb::Str(*r) : QString());
}

void bessel_key(CalcEngine& eng, int index, const QString& bn) {
    const opt x = eng.display_value();
    const opt n = CalcEngine::read_number(bn, vb::decimalSeparator());
    opt r;
    if (x && n) r = index == 0 ? besselj(*x, *n) : bessely(*x, *n);
    eng.set_display(r ? vb::Str(*r) : QString());
    eng.set_last_key(QStringLiteral("NUMS"));
}

}  // namespace SpecialFunctions
