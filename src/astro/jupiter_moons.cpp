/*
 * Turns a calendar date and time into Julian millennia (millennia), then runs one chain in
 * compute: the Earth's elements give the Sun's geocentric place, Jupiter's elements its
 * heliocentric place, their sum Jupiter's geocentric longitude and distance, and a light-time step
 * the moons' east-west offsets; marks turns those into chart coordinates. Every division and
 * inverse function goes through helpers that yield nullopt on failure, which ok reads as 0.
 * compute writes the shared Module1::pi before it uses it.
 */
#include "jupiter_moons.h"

#include <cmath>
#include <optional>

#include "core/maths.h"
#include "core/program_state.h"
#include "platform/vbconv.h"

// Order matters: marks stacks the names top to bottom in this order.
const std::array<JupiterMoons::Moon, 4> JupiterMoons::kMoons = {{
    {"IO", 0.3147121856, 1297204.697, 5.905},
    {"EUROPE", 3.712891277, 646245.3628, 9.3969},
    {"GANYMEDE", 3.840528532, 320765.6891, 14.989},
    {"CALLISTO", 1.382313333, 137511.8375, 26.341},
}};

namespace {

using opt = std::optional<double>;

// A failed step leaves its variable unset, which later steps read as 0.
double ok(opt v) { return v && vb::finite(*v) ? *v : 0.0; }
double ok(double v) { return vb::finite(v) ? v : 0.0; }
// A zero divisor gives nullopt; otherwise the quotient goes through vb::checked.
opt div(double a, double b) {
    if (b == 0.0) return std::nullopt;
    return vb::checked(a / b);
}
// Principal arctangent, -pi/2..pi/2; callers add pi themselves where they need the full quadrant.
opt atanOf(double num, double den) {
    const opt q = div(num, den);
    if (!q) return std::nullopt;
    return std::atan(*q);
}

double poly(const double c[4], double t) { return c[0] + c[1] * t + c[2] * t * t + c[3] * t * t * t; }

// Mean elements: a, L, k, h, q, p (c0..c3 each).
const double kEarthA[4] = {1.00000101778, 0, 0, 0};
const double kEarthL[4] = {4.895062967, 6283.319663, 0.00053001819, 0.00000036942802};
const double kEarthK[4] = {-0.003740816, -0.004793106, 0.000281128, 0.000073831};
const double kEarthH[4] = {0.016284477, -0.001532379, -0.000720171, 0.000032299};
const double kJupA[4] = {5.202603191, 0.000001913, 0, 0};
const double kJupL[4] = {0.599546497, 529.9348075, 0.00039049899, 0};
const double kJupK[4] = {0.046985721, -0.001796949, -0.002042137, 0};
const double kJupH[4] = {0.012003857, 0.013628604, 0.000042602, 0};
const double kJupQ[4] = {-0.002065611, -0.001905724, 0.000108273, 0};
const double kJupP[4] = {0.011183772, -0.000839731, -0.000159489, 0};

const int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Fixed-point iteration from E = M, in radians; with Jupiter's e near 0.048 each step shrinks the
// error about twentyfold.
double kepler(double M, double e) {
    double E = M;
    for (int i = 0; i < 5; ++i) E = ok(M + e * std::sin(E));
    return E;
}

// e = 1 fails the division and e > 1 gives a negative ratio; both return 0.
double trueAnomaly(double E, double e) {
    const opt ratio = div(1 + e, 1 - e);
    if (!ratio || *ratio < 0) return 0;
    return ok(2 * std::atan(std::sqrt(*ratio) * std::tan(E / 2)));
}

}  // namespace

double JupiterMoons::millennia(int day, int month, int year, double hour, double minute, double second) {
    const int before = month >= 1 && month <= 12 ? kDaysBefore[month - 1] : 0;
    // Days from 0h on 1 January, the day counted from 0; a month outside 1..12 adds no days.
    double d = day + before + (hour + minute / 60 + second / 3600) / 24 - 1;
    // f is the fraction of year/4, made 1 when the year divides by 4, so such years gain 29
    // February after February. Example: 0h on 1 January 2001 gives d = 0, f = 0.25 and (365.25 +
    // 0.5 - 0.25) / 365250, i.e. 365.5 days; 0h on 1 January 2000 gives f = 1 and -0.5 days.
    double f = year / 4.0 - std::floor(year / 4.0);
    if (f == 0) f = 1;
    if (f == 1 && month > 2) d += 1;
    return ok((365.25 * (year - 2000) + 0.5 + d - f) / 365250);
}

JupiterMoons::Result JupiterMoons::compute(double t) {
    Module1::pi = 4 * std::atan(1.0);
    const double pi = Module1::pi;
    Result out;
    out.t = ok(t);
    t = out.t;

    // The Sun seen from the Earth.
    {
        // h = e sin w, so e = |h / sin w|; a zero sin w leaves e at 0.
        const double a = poly(kEarthA, t), L = poly(kEarthL, t), k = poly(kEarthK, t), h = poly(kEarthH, t);
        const double w = ok(atanOf(h, k));
        const double e = std::fabs(ok(div(h, std::sin(w))));
        const double E = kepler(L - w, e);
        const double v = trueAnomaly(E, e);
        out.sunLon = v + w;
        out.sunR = a * (1 - e * std::cos(E));
    }
    const double XS = out.sunR * std::cos(out.sunLon), YS = out.sunR * std::sin(out.sunLon);

    // Jupiter around the Sun.
    {
        const double a = poly(kJupA, t), L = poly(kJupL, t), k = poly(kJupK, t), h = poly(kJupH, t);
        const double q = poly(kJupQ, t), p = poly(kJupP, t);
        // Adding pi for negative k puts the arctangent in the right quadrant, so here w is the
        // true perihelion.
        double w = ok(atanOf(h, k));
        if (k < 0) w += pi;
        const double e = std::fabs(ok(div(h, std::sin(w))));
        // Node found the same way; with p = sin(i/2) sin node, i is twice the arcsine of p / sin
        // node, or 0 when that division fails.
        double node = ok(atanOf(p, q));
        if (q < 0) node += pi;
        const opt sinHalfI = div(p, std::sin(node));
        const double i = sinHalfI ? 2 * ok(Module1::arcsin(*sinHalfI)) : 0.0;
        const double E = kepler(L - w, e);
        const double v = trueAnomaly(E, e);
        const double U = v + w - node;
        const double beta = ok(Module1::arcsin(std::sin(i) * std::sin(U)));
        const opt c = div(std::cos(U), std::cos(beta));
        const opt ac = c ? Module1::arccos(*c) : std::nullopt;
        // arccos yields only 0..pi past the node, the northern half, so southern latitudes are
        // mirrored about the node; a failed cosine step leaves lambda at 0.
        double lambda = ac ? node + *ac : 0.0;
        if (beta < 0) lambda = 2 * node + 2 * pi - lambda;
        out.jupLon = lambda;
        out.jupLat = beta;
        out.jupR = a * (1 - e * std::cos(E));
    }
    const double XJ = out.jupR * std::cos(out.jupLat) * std::cos(out.jupLon);
    const double YJ = out.jupR * std::cos(out.jupLat) * std::sin(out.jupLon);
    const double ZJ = out.jupR * std::sin(out.jupLat);

    // Jupiter seen from the Earth; the light time moves only the moons.
    const double X = XJ + XS, Y = YJ + YS, Z = ZJ;
    out.delta = std::sqrt(X * X + Y * Y + Z * Z);
    // Only the moons use the light-corrected time; the planets stay at t.
    out.tLight = t - 0.0000000158 * out.delta;
    double geo = ok(atanOf(Y, X));
    if (X < 0) geo += pi;
    out.geoLon = geo;

    for (size_t m = 0; m < kMoons.size(); ++m) {
        const Moon& moon = kMoons[m];
        const double u = moon.u0 + moon.n * out.tLight;
        // r sin(u - geoLon + pi) in Jupiter radii, rounded to hundredths: s = -3.217 gives
        // floor(-321.2) = -322, so -3.22.
        const double s = moon.r * std::sin(u - out.geoLon + pi);
        out.offset[m] = ok(std::floor(0.5 + 100 * s) / 100);
    }
    return out;
}

std::array<JupiterMoons::Mark, 4> JupiterMoons::marks(const Result& r, double W, double H) {
    // 30 R is the chart's middle, so x = R (30 + offset). Rows step by floor(H/5) from
    // floor(H/10): for H = 1755 they are at 176, 527, 878 and 1229.
    const double R = W / 60;
    std::array<Mark, 4> out;
    double y = -std::floor(H / 10);
    for (size_t m = 0; m < kMoons.size(); ++m) {
        y += std::floor(H / 5);
        out[m] = {QString::fromLatin1(kMoons[m].name), R * (30 + r.offset[m]), y};
    }
    return out;
}
