#pragma once
// Complex arithmetic of the calculator's complex panel: a Cartesian and a polar record and
// the routines between them.
//
// Each routine returns its result or the reason it has none: Undefined for a logarithm of 0, a
// division by 0, the angle of (0, 0) or a power of 0 with no value; OutOfRange for a part past
// the double range or not 0 and below the smallest normal double (numeric::in_range), so NaN
// and infinity never come out. No step leaves the range on the way to a result that is in it
// (|1E200 + 1E200i| is 1.414E200). A part that is 0 within the rounding of the terms it was
// computed from (a difference of equal products, the cosine of a rounded π/2) is 0.
#include "outcome.h"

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

using Complex = numeric::Outcome<complexe>;

Complex c_add(const complexe& a, const complexe& b);
Complex c_sub(const complexe& a, const complexe& b);
Complex c_mul(const complexe& a, const complexe& b);
Complex c_inv(const complexe& z);
Complex c_div(const complexe& a, const complexe& b);
numeric::Outcome<double> c_abs(const complexe& z);
// The argument is the angle of (re, im) in (-pi, pi]: pi on the negative real axis.
numeric::Outcome<polaire> c_polar(const complexe& z);
Complex c_rect(const polaire& p);
Complex c_log(const complexe& z);
Complex c_exp(const complexe& z);
// exp(log(a) * b); a whole real power b is a product of a's. A power of 0 is 0 where Re(b) > 0
// and 1 for b = 0; it is undefined for any other b.
Complex c_pow(const complexe& a, const complexe& b);
// The root with the modulus's square root and the halved argument, by the library's stable
// formula; the root of 0 is 0.
Complex c_sqrt(const complexe& z);

}  // namespace Module2
