#pragma once
// Complex arithmetic of the calculator's complex panel: a Cartesian and a polar record and
// the routines between them.
//
// Each routine writes its result record only when it succeeds and returns whether it did: a
// logarithm of 0, a division by zero, the angle of (0, 0) or a part that is not finite fail,
// so NaN and infinity never come out. A part that is 0 within the rounding of the terms it
// was computed from (a difference of equal products, the cosine of a rounded π/2) is 0.
#include <optional>

namespace Module2 {

// The imaginary part first: name the fields wherever one is built ({.im = 0, .re = 1} is 1).
struct complexe {
    double im = 0;
    double re = 0;
};

// Modulus, then the argument in radians.
struct polaire {
    double rho = 0;
    double theta = 0;
};

bool c_add(const complexe& a, const complexe& b, complexe& out);
bool c_sub(const complexe& a, const complexe& b, complexe& out);
bool c_mul(const complexe& a, const complexe& b, complexe& out);
bool c_inv(const complexe& z, complexe& out);
bool c_div(const complexe& a, const complexe& b, complexe& out);
std::optional<double> c_abs(const complexe& z);
// The argument is Module1::atan2(re, im), in (-pi, pi].
bool c_polar(const complexe& z, polaire& out);
bool c_rect(const polaire& p, complexe& out);
bool c_log(const complexe& z, complexe& out);
bool c_exp(const complexe& z, complexe& out);
// exp(log(a) * b); a whole real power b is a product of a's. A power of 0 is 0 where Re(b) > 0
// and 1 for b = 0; it fails for any other b.
bool c_pow(const complexe& a, const complexe& b, complexe& out);
// The root with the modulus's square root and the halved argument, by the library's stable
// formula; the root of 0 is 0.
bool c_sqrt(const complexe& z, complexe& out);

}  // namespace Module2
