#include "complex_numbers.h"

#include <cmath>

#include "maths.h"
#include "platform/vbconv.h"

namespace Module2 {

namespace {
bool put(double re, double im, complexe& out) {
    if (!vb::finite(re) || !vb::finite(im)) return false;
    out.re = re;
    out.im = im;
    return true;
}
}  // namespace

bool c_add(const complexe& a, const complexe& b, complexe& out) { return put(a.re + b.re, a.im + b.im, out); }

bool c_sub(const complexe& a, const complexe& b, complexe& out) { return put(a.re - b.re, a.im - b.im, out); }

bool c_mul(const complexe& a, const complexe& b, complexe& out) {
    return put(a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im, out);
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

bool c_rect(const polaire& p, complexe& out) {
    return put(p.rho * std::cos(p.theta), p.rho * std::sin(p.theta), out);
}

bool c_log(const complexe& z, complexe& out) {
    polaire p;
    if (!c_polar(z, p) || p.rho == 0) return false;
    return put(std::log(p.rho), p.theta, out);
}

bool c_exp(const complexe& z, complexe& out) {
    const double m = std::exp(z.re);
    return put(m * std::cos(z.im), m * std::sin(z.im), out);
}

bool c_pow(const complexe& a, const complexe& b, complexe& out) {
    complexe l, e;
    return c_log(a, l) && c_mul(l, b, e) && c_exp(e, out);
}

bool c_sqrt(const complexe& z, complexe& out) {
    polaire p;
    if (!c_polar(z, p)) return false;
    p.rho = std::sqrt(p.rho);
    p.theta = p.theta / 2;
    return c_rect(p, out);
}

}  // namespace Module2
