#include "complex_numbers.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "maths.h"
#include "platform/vbconv.h"

namespace Module2 {

namespace {
constexpr double kEps = std::numeric_limits<double>::epsilon();

// A part that is 0 within the rounding of what it was computed from (`terms`, the magnitude of
// the terms summed, or of the modulus a sine or cosine scales) is 0: √(−4) is 2i, not
// 1.2E-16 + 2i.
double settle(double v, double terms) { return vb::finite(v) && std::fabs(v) <= 4 * kEps * terms ? 0 : v; }

bool put(double re, double im, complexe& out) {
    if (!vb::finite(re) || !vb::finite(im)) return false;
    out.re = re;
    out.im = im;
    return true;
}

// ρ·(cos θ, sin θ); θ carries the rounding of its own computation, about eps·|θ|.
bool from_polar(double rho, double theta, complexe& out) {
    const double scale = std::fabs(rho) * std::max(1.0, std::fabs(theta));
    return put(settle(rho * std::cos(theta), scale), settle(rho * std::sin(theta), scale), out);
}

// The argument's side of the negative real axis: a zero imaginary part counts as +0, so the
// argument is in (−π, π] as atan2 gives it.
std::complex<double> std_of(const complexe& z) { return {z.re, z.im == 0 ? 0.0 : z.im}; }
}  // namespace

bool c_add(const complexe& a, const complexe& b, complexe& out) {
    return put(settle(a.re + b.re, std::fabs(a.re) + std::fabs(b.re)),
               settle(a.im + b.im, std::fabs(a.im) + std::fabs(b.im)), out);
}

bool c_sub(const complexe& a, const complexe& b, complexe& out) {
    return put(settle(a.re - b.re, std::fabs(a.re) + std::fabs(b.re)),
               settle(a.im - b.im, std::fabs(a.im) + std::fabs(b.im)), out);
}

bool c_mul(const complexe& a, const complexe& b, complexe& out) {
    return put(settle(a.re * b.re - a.im * b.im, std::fabs(a.re * b.re) + std::fabs(a.im * b.im)),
               settle(a.im * b.re + a.re * b.im, std::fabs(a.im * b.re) + std::fabs(a.re * b.im)), out);
}

bool c_inv(const complexe& z, complexe& out) {
    const double m = z.re * z.re + z.im * z.im;
    if (m == 0 || !vb::finite(m)) return false;
    return put(z.re / m, -z.im / m, out);
}

bool c_div(const complexe& a, const complexe& b, complexe& out) {
    complexe inv;
    return c_inv(b, inv) && c_mul(a, inv, out);
}

std::optional<double> c_abs(const complexe& z) { return vb::checked(std::sqrt(z.re * z.re + z.im * z.im)); }

bool c_polar(const complexe& z, polaire& out) {
    const auto rho = c_abs(z);
    const auto theta = Module1::atan2(z.re, z.im);
    if (!rho || !theta) return false;
    out.rho = *rho;
    out.theta = *theta;
    return true;
}

bool c_rect(const polaire& p, complexe& out) { return from_polar(p.rho, p.theta, out); }

bool c_log(const complexe& z, complexe& out) {
    polaire p;
    if (!c_polar(z, p) || p.rho == 0) return false;
    // The library's logarithm keeps ln|z| exact near |z| = 1.
    const std::complex<double> l = std::log(std_of(z));
    return put(l.real(), p.theta, out);
}

bool c_exp(const complexe& z, complexe& out) { return from_polar(std::exp(z.re), z.im, out); }

bool c_pow(const complexe& a, const complexe& b, complexe& out) {
    if (a.re == 0 && a.im == 0) {
        // |0^b| is 0^Re(b): 0 for Re(b) > 0; 0^0 is the empty product 1, as x^0 on the keypad;
        // a pole for Re(b) < 0, and no limit for a pure imaginary b.
        if (b.re > 0) return put(0, 0, out);
        if (b.re == 0 && b.im == 0) return put(1, 0, out);
        return false;
    }
    complexe l, e;
    if (!c_log(a, l)) return false;
    // A whole real power is a product, exact where the parts are: (1 + i)^2 is 2i.
    if (b.im == 0 && b.re == std::trunc(b.re) && std::fabs(b.re) <= 1024) {
        complexe r{.im = 0, .re = 1}, base = a;
        for (auto n = static_cast<int>(std::fabs(b.re)); n > 0; n /= 2) {
            if (n % 2 == 1 && !c_mul(r, base, r)) return false;
            if (n > 1 && !c_mul(base, base, base)) return false;
        }
        if (b.re < 0) return c_inv(r, out);
        out = r;
        return true;
    }
    return c_mul(l, b, e) && c_exp(e, out);
}

bool c_sqrt(const complexe& z, complexe& out) {
    if (z.re == 0 && z.im == 0) return put(0, 0, out);
    polaire p;
    if (!c_polar(z, p)) return false;
    // The library's root has no cos(π/2) in it: √(−4) is exactly 2i.
    const std::complex<double> r = std::sqrt(std_of(z));
    return put(r.real(), r.imag(), out);
}

}  // namespace Module2
