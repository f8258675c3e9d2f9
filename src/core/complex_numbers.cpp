#include "complex_numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <limits>

#include "platform/vbconv.h"
#include "rounding.h"

namespace Module2 {

namespace {
using numeric::Reason;
using Part = numeric::Outcome<double>;

constexpr double kEps = std::numeric_limits<double>::epsilon();

// A part that is 0 within the rounding of what it was computed from (`terms`, the magnitude of
// the terms summed, or of the modulus a sine or cosine scales) is 0: √(−4) is 2i, not
// 1.2E-16 + 2i.
double settle(double v, double terms) { return vb::finite(v) && std::fabs(v) <= 4 * kEps * terms ? 0 : v; }

Complex make(const Part& re, const Part& im) {
    if (!re) return re.reason();
    if (!im) return im.reason();
    return complexe{.im = *im, .re = *re};
}

bool is_zero(const complexe& z) { return z.re == 0 && z.im == 0; }

// m * 2^e: products and quotients kept this way never leave the double range on the way.
struct Scaled {
    double m = 0;
    int e = 0;
};

// The double of s by the range rule; a value that is not 0 but scales to 0 was below the range.
Part value_of(const Scaled& s) {
    if (s.m == 0) return 0.0;
    const double v = std::ldexp(s.m, s.e);
    return numeric::in_range_not_zero(v);
}

// x*y + u*v, each product as a mantissa and an exponent, summed at the larger exponent: the same
// roundings as in doubles wherever doubles hold the products. A sum that is 0 within the
// rounding of its products is 0.
Scaled sum_of_products(double x, double y, double u, double v) {
    int ex = 0, ey = 0, eu = 0, ev = 0;
    const double p = std::frexp(x, &ex) * std::frexp(y, &ey);
    const double q = std::frexp(u, &eu) * std::frexp(v, &ev);
    if (p == 0) return {q, eu + ev};
    if (q == 0) return {p, ex + ey};
    const int e = std::max(ex + ey, eu + ev);
    const double ps = std::ldexp(p, ex + ey - e), qs = std::ldexp(q, eu + ev - e);
    return {settle(ps + qs, std::fabs(ps) + std::fabs(qs)), e};
}

// n / d, d not 0: both mantissas are near 1, so is the quotient's.
Scaled quotient(const Scaled& n, const Scaled& d) { return {n.m / d.m, n.e - d.e}; }

// The angle of z != 0 in (−π, π]: a zero imaginary part counts as +0, so the negative real axis
// is +π.
double angle(const complexe& z) { return std::atan2(z.im == 0 ? 0.0 : z.im, z.re); }
// The same as a part: an angle that is not 0 but below the range (of 1E300 + 1E-300i) has none.
Part angle_part(const complexe& z) {
    const double v = angle(z);
    return v == 0 && z.im != 0 ? Part(Reason::OutOfRange) : numeric::in_range(v);
}

// f1 * f2 * (cos θ, sin θ), the modulus given as two factors (e^x as e^(x/2) twice), so that a
// part is found wherever it is in the range even when the modulus is not. θ carries the
// rounding of its own computation, about eps·|θ|: the sine of a small θ is all digits.
Complex from_polar(double f1, double f2, double theta) {
    if (!vb::finite(theta)) return Reason::OutOfRange;
    const double turn = std::fabs(theta);
    const auto part = [f1, f2](double unit) -> Part {
        if (unit == 0) return 0.0;
        const double v = unit * f1 * f2;
        return numeric::in_range_not_zero(v);
    };
    const double c = settle(std::cos(theta), turn), s = settle(std::sin(theta), turn);
    // Past about 1E15 radians the angle's own rounding is a turn or more: no direction is known,
    // and the value (of modulus e for (1E38 - i)^(1E-200 + 1E38i)) is not 0.
    if (c == 0 && s == 0) return Reason::OutOfRange;
    return make(part(c), part(s));
}

std::complex<double> std_of(const complexe& z) { return {z.re, z.im == 0 ? 0.0 : z.im}; }
}  // namespace

Complex c_add(const complexe& a, const complexe& b) {
    return make(numeric::in_range(settle(a.re + b.re, std::fabs(a.re) + std::fabs(b.re))),
                numeric::in_range(settle(a.im + b.im, std::fabs(a.im) + std::fabs(b.im))));
}

Complex c_sub(const complexe& a, const complexe& b) {
    return make(numeric::in_range(settle(a.re - b.re, std::fabs(a.re) + std::fabs(b.re))),
                numeric::in_range(settle(a.im - b.im, std::fabs(a.im) + std::fabs(b.im))));
}

Complex c_mul(const complexe& a, const complexe& b) {
    return make(value_of(sum_of_products(a.re, b.re, -a.im, b.im)), value_of(sum_of_products(a.im, b.re, a.re, b.im)));
}

// a * conj(b) / |b|^2, each kept scaled: 1 / (1E200 + 1E200i) and (1E300 + 0i) / (1E300 + 1E300i)
// have values.
Complex c_div(const complexe& a, const complexe& b) {
    if (is_zero(b)) return Reason::Undefined;
    const Scaled m = sum_of_products(b.re, b.re, b.im, b.im);
    return make(value_of(quotient(sum_of_products(a.re, b.re, a.im, b.im), m)),
                value_of(quotient(sum_of_products(a.im, b.re, -a.re, b.im), m)));
}

Complex c_inv(const complexe& z) { return c_div(complexe{.im = 0, .re = 1}, z); }

numeric::Outcome<double> c_abs(const complexe& z) { return numeric::in_range(std::hypot(z.re, z.im)); }

numeric::Outcome<polaire> c_polar(const complexe& z) {
    if (is_zero(z)) return Reason::Undefined;  // no angle
    const auto rho = c_abs(z);
    if (!rho) return rho.reason();
    const Part theta = angle_part(z);
    if (!theta) return theta.reason();
    return polaire{.rho = *rho, .theta = *theta};
}

Complex c_rect(const polaire& p) { return from_polar(p.rho, 1, p.theta); }

Complex c_log(const complexe& z) {
    if (is_zero(z)) return Reason::Undefined;
    // The library's logarithm keeps ln|z| exact near |z| = 1 and finite for any z.
    return make(numeric::in_range(std::log(std_of(z)).real()), angle_part(z));
}

Complex c_exp(const complexe& z) {
    const double whole = std::exp(z.re);
    if (vb::finite(whole) && whole >= DBL_MIN) return from_polar(whole, 1, z.im);
    const double half = std::exp(z.re / 2);
    return from_polar(half, half, z.im);
}

Complex c_pow(const complexe& a, const complexe& b) {
    if (is_zero(a)) {
        // |0^b| is 0^Re(b): 0 for Re(b) > 0; 0^0 is the empty product 1, as x^0 on the keypad;
        // a pole for Re(b) < 0, and no limit for a pure imaginary b.
        if (b.re > 0) return complexe{};
        if (is_zero(b)) return complexe{.im = 0, .re = 1};
        return Reason::Undefined;
    }
    // A whole real power is a product, exact where the parts are: (1 + i)^2 is 2i. A negative
    // one is a power of 1/a, so no step passes the range that the result does not.
    if (b.im == 0 && b.re == std::trunc(b.re) && std::fabs(b.re) <= 1024) {
        Complex base = b.re < 0 ? c_inv(a) : Complex(a);
        Complex r = complexe{.im = 0, .re = 1};
        for (auto n = static_cast<int>(std::fabs(b.re)); n > 0 && base; n /= 2) {
            if (n % 2 == 1 && !(r = c_mul(*r, *base))) return r;
            if (n > 1) base = c_mul(*base, *base);
        }
        return base ? r : base;
    }
    // exp(b ln a), ln a and the product unchecked: only the result has to be in the range
    // ((1 + 1E-160i)^0.5 has a value though the real part of its logarithm is 5E-321).
    const double lre = std::log(std_of(a)).real(), lim = angle(a);
    const Scaled ere = sum_of_products(lre, b.re, -lim, b.im), eim = sum_of_products(lim, b.re, lre, b.im);
    const double x = std::ldexp(ere.m, ere.e), y = std::ldexp(eim.m, eim.e);
    if (!vb::finite(x) || !vb::finite(y)) return Reason::OutOfRange;
    return c_exp(complexe{.im = y, .re = x});
}

Complex c_sqrt(const complexe& z) {
    if (is_zero(z)) return complexe{};
    // The library's root has no cos(π/2) in it (√(−4) is exactly 2i) and scales what it squares.
    const std::complex<double> r = std::sqrt(std_of(z));
    return make(numeric::in_range(r.real()), numeric::in_range(r.imag()));
}

}  // namespace Module2
