/*
 * Computes the core's size for the drawing and, by a direct sum over a grid of n angles by n radii
 * across the shell, the shell's pull on points at the outer and at the inner radius. The outer
 * total becomes the unit that the inner results are divided by. compute calls step before each
 * angle, so a caller can show progress and stop the run.
 */
#include "sphere_engine.h"

#include <cmath>

#include "platform/vbconv.h"

namespace sphere_engine {

namespace {
std::optional<double> finite(double v) { return vb::checked(v); }
}  // namespace

// Example: 2500 gives 2.5, rounded to 2, so 2000; 1499 gives 1000.
int snapPrecision(int value) { return static_cast<int>(vb::Round(value / 1000.0)) * 1000; }

double coreDiameter(double m, double q, double d) {
    // Example: m=0.2, q=0.8, d=5 gives ratio 0.488×0.2/(0.8×5)=0.0244, cube root about 0.29, so a
    // diameter of about 1740 twips.
    const double ratio = (1 - q * q * q) * m / ((1 - m) * d);
    const double size = kDiameter * std::cbrt(ratio);
    return vb::finite(size) && size >= 0 ? size : 0;
}

std::optional<Results> compute(const Inputs& in, const std::function<bool(int)>& step) {
    const double pi = 4 * std::atan(1.0);
    constexpr double R = 100;
    const double ri = R * in.q;
    const int n = in.n;
    const double dtheta = 2 * pi / n;
    const double dr = (R - ri) / n;
    const double m = in.m;

    double sOut = 0, sIn = 0, theta = 0;
    // An element met at distance 0 would divide by zero: it adds nothing.
    auto add = [&](double& sum, double rho, double c, double s, double at) {
        const double a = rho * c - at, b = rho * s;
        const double e = std::sqrt(a * a + b * b);
        if (e == 0) return;
        const double w = rho * rho * dtheta * dtheta * dr / (e * e);
        sum += w * a / e;
    };
    // sOut takes each element at its inner edge rho, and sIn at its outer edge rho+dr; each adds
    // the element's pull along x, since a/e is the direction's x part.
    for (int i = 0; i < n; ++i) {
        if (step && !step(i)) return std::nullopt;
        const double c = std::cos(theta), s = std::sin(theta);
        double rho = ri;
        for (int j = 0; j < n; ++j) {
            add(sOut, rho, c, s, R);
            rho += dr;
            add(sIn, rho, c, s, ri);
        }
        theta += dtheta;
    }

    const double V = 4 * pi * (R * R * R - ri * ri * ri) / 3;
    // f turns a day over 86400 seconds: f=1 gives about 7.27e-5 rad/s.
    const double omega = 2 * pi * in.f / 86400;
    Results out;
    const auto A = finite((1 - m) * n * sOut / pi);
    const auto C = finite(-m * V / ((1 - m) * R * R));
    const double W = R * omega * omega;
    std::optional<double> U;
    if (A && C) U = finite(std::fabs(*A + *C + W));
    // A zero total cannot divide, so it counts as no unit.
    if (U && *U == 0) U.reset();
    out.unit = U.has_value();
    if (U) {
        out.shell = finite((1 - m) * n * sIn / pi / *U);
        out.core = finite((-m * V / ((1 - m) * ri * ri)) / *U);
    }
    // The rotation term is kept in single precision.
    const float v = static_cast<float>(ri * omega * omega / 9.8);
    out.rotation = finite(v);
    if (out.shell && out.core && U) out.total = finite(*out.shell + *out.core + v / *U);
    return out;
}

}  // namespace sphere_engine
