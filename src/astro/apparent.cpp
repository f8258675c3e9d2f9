/*
 * Computes a body's apparent geocentric place as one text row. The heliocentric L, B and R fields
 * from body_lbr are turned into rectangular vectors, and the Earth's vector is subtracted. The
 * light time from the first distance is used to repeat that subtraction at an earlier date, and
 * the resulting longitude and latitude get the FK5 correction and the nutation in longitude. The
 * row then holds ecliptic or equatorial coordinates according to coord_mode, the distance, the
 * apparent diameter and, where a formula exists, the magnitude. Nutation and obliquity are summed
 * from a fixed coefficient table with arguments that are polynomials in Julian centuries.
 */
#include "astro/apparent.h"

#include <array>
#include <cmath>

#include "platform/vbconv.h"

namespace plan_gen {

namespace {

// atan(1) is a quarter of pi, so dividing it by 45 gives pi/180.
const double kRad = std::atan(1.0) / 45;  // degrees to radians
const double kDeg = 45 / std::atan(1.0);  // radians to degrees

// Julian centuries from JD 2451545, so 2488070 gives 1.
double centuries(double jd) { return (jd - 2451545) / 36525; }

// One row of the 1980 IAU nutation: multipliers of D, M, M', F, Omega, then the sine
// coefficient in longitude and the cosine coefficient in obliquity (0.0001", each with
// its part per Julian century).
struct NutationTerm {
    int d, m, mp, f, om;
    double psi, psiT, eps, epsT;
};

// In the order of summation.
constexpr std::array<NutationTerm, 63> kNutation{{
    {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9},
    {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1},
    {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5},
    {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5},
    {0, 1, 0, 0, 0, 1426, -3.4, 54, -0.1},
    {0, 0, 1, 0, 0, 712, 0.1, -7, 0},
    {-2, 1, 0, 2, 2, -517, 1.2, 224, -0.6},
    {0, 0, 0, 2, 1, -386, -0.4, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -0.1},
    {-2, -1, 0, 2, 2, 217, -0.5, -95, 0.3},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},
    {-2, 0, 0, 2, 1, 129, 0.1, -70, 0},
    {0, 0, -1, 2, 2, 123, 0, -53, 0},
    {2, 0, 0, 0, 0, 63, 0, 0, 0},
    {0, 0, 1, 0, 1, 63, 0.1, -33, 0},
    {2, 0, -1, 2, 2, -59, 0, 26, 0},
    {0, 0, -1, 0, 1, -58, -0.1, 32, 0},
    {0, 0, 1, 2, 1, -51, 0, 27, 0},
    {-2, 0, 2, 0, 0, 48, 0, 0, 0},
    {0, 0, -2, 2, 1, 46, 0, -24, 0},
    {2, 0, 0, 2, 2, -38, 0, 16, 0},
    {0, 0, 2, 2, 2, -31, 0, 13, 0},
    {0, 0, 2, 0, 0, 29, 0, 0, 0},
    {-2, 0, 1, 2, 2, 29, 0, -12, 0},
    {0, 0, 0, 2, 0, 26, 0, 0, 0},
    {-2, 0, 0, 2, 0, -22, 0, 0, 0},
    {0, 0, -1, 2, 1, 21, 0, -10, 0},
    {0, 2, 0, 0, 0, 17, -0.1, 0, 0},
    {2, 0, -1, 0, 1, 16, 0, -8, 0},
    {-2, 2, 0, 2, 2, -16, 0.1, 7, 0},
    {0, 1, 0, 0, 1, -15, 0, 9, 0},
    {-2, 0, 1, 0, 1, -13, 0, 7, 0},
    {0, -1, 0, 0, 1, -12, 0, 6, 0},
    {0, 0, 2, -2, 0, 11, 0, 0, 0},
    {2, 0, -1, 2, 1, -10, 0, 5, 0},
    {2, 0, 1, 2, 2, -8, 0, 3, 0},
    {0, 1, 0, 2, 2, 7, 0, -3, 0},
    {-2, 1, 1, 0, 0, -7, 0, 0, 0},
    {0, -1, 0, 2, 2, -7, 0, 3, 0},
    {2, 0, 0, 2, 1, -7, 0, 3, 0},
    {2, 0, 1, 0, 0, 6, 0, 0, 0},
    {-2, 0, 2, 2, 2, 6, 0, -3, 0},
    {-2, 0, 1, 2, 1, 6, 0, -3, 0},
    {2, 0, -2, 0, 1, -6, 0, 3, 0},
    {2, 0, 0, 0, 1, -6, 0, 3, 0},
    {0, -1, 1, 0, 0, 5, 0, 0, 0},
    {-2, -1, 0, 2, 1, -5, 0, 3, 0},
    {-2, 0, 0, 0, 1, -5, 0, 3, 0},
    {0, 0, 2, 2, 1, -5, 0, 3, 0},
    {-2, 0, 2, 0, 1, 4, 0, 0, 0},
    {-2, 1, 0, 2, 1, 4, 0, 0, 0},
    {0, 0, 1, -2, 0, 4, 0, 0, 0},
    {-1, 0, 1, 0, 0, -4, 0, 0, 0},
    {-2, 1, 0, 0, 0, -4, 0, 0, 0},
    {1, 0, 0, 0, 0, -4, 0, 0, 0},
    {0, 0, 1, 2, 0, 3, 0, 0, 0},
    {0, 0, -2, 2, 2, -3, 0, 0, 0},
    {-1, -1, 1, 0, 0, -3, 0, 0, 0},
    {0, 1, 1, 0, 0, -3, 0, 0, 0},
    {0, -1, 1, 2, 2, -3, 0, 0, 0},
    {2, -1, -1, 2, 2, -3, 0, 0, 0},
    {0, 0, 3, 2, 2, -3, 0, 0, 0},
    {2, -1, 0, 2, 2, -3, 0, 0, 0},
}};

// The sum over the table in 0.0001": longitude (sines) or obliquity (cosines). The
// arguments are not reduced to one turn.
double nutationSum(double jd, bool obliquityColumn) {
    // The five arguments are cubic polynomials in T, computed in degrees and then converted to
    // radians; each table row combines them into one angle through its multipliers.
    const double T = centuries(jd), T2 = T * T, T3 = T2 * T;
    const double D = (297.85036 + 445267.11148 * T - 0.0019142 * T2 + T3 / 189474) * kRad;
    const double M = (357.52772 + 35999.05034 * T - 0.0001603 * T2 - T3 / 300000) * kRad;
    const double Mp = (134.96298 + 477198.867398 * T + 0.0086972 * T2 + T3 / 56250) * kRad;
    const double F = (93.27191 + 483202.017538 * T - 0.0036825 * T2 + T3 / 327270) * kRad;
    const double Om = (125.04452 - 1934.136261 * T + 0.0020708 * T2 + T3 / 450000) * kRad;
    double sum = 0;
    for (const NutationTerm& n : kNutation) {
        const double arg = n.d * D + n.m * M + n.mp * Mp + n.f * F + n.om * Om;
        if (obliquityColumn) {
            if (n.eps != 0 || n.epsT != 0) sum += (n.eps + n.epsT * T) * std::cos(arg);
        } else {
            sum += (n.psi + n.psiT * T) * std::sin(arg);
        }
    }
    return sum;
}

struct Vec {
    double x = 0, y = 0, z = 0;
};

// A body's "L|B|R" from the dispatcher, read back field by field.
struct Position {
    double L = 0, B = 0, R = 0;
    Vec rect() const {
        // L and B in degrees and R in its own unit are turned into x, y and z in that same unit.
        const double l = L * kRad, b = B * kRad;
        return {R * std::cos(b) * std::cos(l), R * std::cos(b) * std::sin(l), R * std::sin(b)};
    }
};

Position position(const QString& body, double jd) {
    const QString lbr = body_lbr(body, jd);
    // A field that is missing or not a number reads as 0, so an unknown body sits at the origin.
    return {lbr_field(QStringLiteral("L"), lbr).toDouble().value_or(0),
            lbr_field(QStringLiteral("B"), lbr).toDouble().value_or(0),
            lbr_field(QStringLiteral("R"), lbr).toDouble().value_or(0)};
}

// Geocentric vector of the body: for the Sun the dispatcher's position is already
// geocentric, so the Earth's vector counts as zero.
Vec geocentric(const Position& earth, const Position& body, bool sun) {
    const Vec b = body.rect();
    if (sun) return b;
    const Vec e = earth.rect();
    return {b.x - e.x, b.y - e.y, b.z - e.z};
}

struct BodyConstants {
    const char* name;
    double semidiameter;              // seconds of arc at 1 au
    double (*magnitude)(double, double);  // (5 log10(r Delta) term, phase angle i); null: none
};

// Sun and Saturn have no magnitude formula, so their rows show "- " in the last field.
const BodyConstants kBodies[] = {
    {"Sun", 959.63, nullptr},
    {"Mercury", 3.36,
     [](double l, double i) { return -0.42 + l + 0.038 * i - 0.000273 * i * i + 0.000002 * i * i * i; }},
    {"Venus", 8.41,
     [](double l, double i) { return -4.4 + l + 0.0009 * i + 0.000239 * i * i - 0.00000065 * i * i * i; }},
    {"Mars", 4.68, [](double l, double i) { return -1.52 + l + 0.016 * i; }},
    {"Jupiter", 98.44, [](double l, double i) { return -9.4 + l + 0.005 * i; }},
    {"Saturn", 82.73, nullptr},
    {"Uranus", 35.02, [](double l, double) { return -7.19 + l; }},
    {"Neptune", 33.5, [](double l, double) { return -6.87 + l; }},
};

const BodyConstants* constantsOf(const QString& name) {
    // The match is exact and case-sensitive; geo_pos trims the name first.
    for (const BodyConstants& b : kBodies)
        if (name == QLatin1String(b.name)) return &b;
    return nullptr;
}

bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!vb::finite(v)) return false;
    return true;
}

}  // namespace

// Angle of the point (den, num) in degrees within [0, 360): num -1 with den -1 gives 45 + 180 =
// 225, and num -1 with den 1 gives -45 + 360 = 315.
double quadrant_angle(double num, double den) {
    if (den == 0) return num > 0 ? 90 : num < 0 ? 270 : 0;
    double a = std::atan(num / den) * kDeg;
    if (den < 0) a += 180;
    if (a < 0) a += 360;
    return a;
}

double phase_angle(double c) {
    if (c >= 1) return 0;
    if (c <= -1) return 180;
    // arccos(c) in degrees, written through atan, with c clamped at plus or minus 1 first so the
    // square root stays real: c = 0.5 gives -30 + 90 = 60.
    return std::atan(-c / std::sqrt(1 - c * c)) * kDeg + 90;
}

double fk5_dlon(double jd, double L, double B) {
    const double T = centuries(jd);
    const double Lp = (L - 1.397 * T - 0.00031 * T * T) * kRad;
    // Arc seconds divided by 3600, so the correction is in degrees like L.
    return (-0.09033 + 0.03916 * (std::cos(Lp) + std::sin(Lp)) * std::tan(B * kRad)) / 3600;
}

double fk5_dlat(double jd, double L) {
    const double T = centuries(jd);
    const double Lp = (L - 1.397 * T - 0.00031 * T * T) * kRad;
    return 0.03916 * (std::cos(Lp) - std::sin(Lp)) / 3600;
}

double obliquity(double jd, const QString& mode) {
    // U counts units of 10000 Julian years, and eps0 is in arc seconds.
    const double U = (jd - 2451545) / 3652500;
    const double eps0 = 84381.448 - 4680.93 * U - 1.55 * std::pow(U, 2) + 1999.25 * std::pow(U, 3) -
                        51.38 * std::pow(U, 4) - 249.67 * std::pow(U, 5) - 39.05 * std::pow(U, 6) +
                        7.12 * std::pow(U, 7) + 27.87 * std::pow(U, 8) + 5.79 * std::pow(U, 9) +
                        2.45 * std::pow(U, 10);
    double eps = eps0 / 3600;
    // A mode starting with M, in either case and after trimming, gives the mean obliquity; any
    // other mode, including an empty one, adds the nutation in obliquity.
    if (mode.trimmed().left(1).toUpper() != QLatin1String("M")) eps += nutationSum(jd, true) / 36000000;
    return eps;
}

// 36000000 = 3600 × 10000 turns the sum in 0.0001" into degrees.
double nutation_lon(double jd) { return nutationSum(jd, false) / 36000000; }
double nutation_obl(double jd) { return nutationSum(jd, true) / 36000000; }

std::optional<QString> geo_pos(const QString& body, double jd) {
    const QString name = body.trimmed();
    const BodyConstants* k = constantsOf(name);
    if (!k || !vb::finite(jd)) return std::nullopt;
    const bool sun = name == QLatin1String("Sun");
    const QString earthName = QStringLiteral("Earth");

    // At the date: distances r (from the Sun), R (Earth-Sun) and Delta (from the Earth).
    const Position earth = position(earthName, jd);
    const Position target = position(name, jd);
    const Vec g = geocentric(earth, target, sun);
    const double delta = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
    // r is the body's own distance from the dispatcher, and R is the Earth's.
    const double r = target.R, R = earth.R;

    // One light time earlier, the Earth and the body together.
    const double tau = 0.00577551830441213 * delta;
    const Vec v = geocentric(position(earthName, jd - tau), position(name, jd - tau), sun);

    double lambda = quadrant_angle(v.y, v.x);
    const double h = std::sqrt(v.x * v.x + v.y * v.y);
    // With h zero the vector lies on the frame's axis: beta is +90 or -90 by the sign of z, or 0
    // when the vector is null.
    double beta = h != 0 ? std::atan(v.z / h) * kDeg : v.z > 0 ? 90 : v.z < 0 ? -90 : 0;

    // FK5 from the uncorrected angles, then nutation; no fold back into 0..360 after.
    const double dL = fk5_dlon(jd, lambda, beta), dB = fk5_dlat(jd, lambda);
    beta += dB;
    lambda += dL;
    // "Apparent" does not start with M, so the nutation in obliquity is included.
    const double eps = obliquity(jd, QStringLiteral("Apparent"));
    lambda += nutation_lon(jd);

    // Phase angle from the distances at the date.
    const double c = (r * r + delta * delta - R * R) / (2 * r * delta);
    if (!allFinite({lambda, beta, eps, delta, c})) return std::nullopt;
    const double phase = phase_angle(c);

    // Diameter in degrees, twice the semidiameter over 3600 and over delta: Jupiter at delta 5
    // gives 98.44 / 1800 / 5 ≈ 0.01094°, about 39.4".
    const double diameter = k->semidiameter / 1800 / delta;
    const QString diamField = fmt_angle(diameter, QStringLiteral("DMS"), false).right(10);

    QString magField = QStringLiteral("- ");
    if (k->magnitude) {
        const std::optional<double> lg = log10(r * delta);
        // When log10 gives no value for r·delta, the whole row fails.
        if (!lg) return std::nullopt;
        const double mag = k->magnitude(5 * *lg, phase);
        if (!vb::finite(mag)) return std::nullopt;
        magField = vb::Format(mag, QStringLiteral("#0.0"));
        // A plus sign is added only to positive values that do not print as 0.0: 0.04 shows " 0.0"
        // and 0.36 shows "+0.4". The field is padded on the left to at least four characters.
        if (mag > 0 && magField != vb::Format(0.0, QStringLiteral("#0.0"))) magField.prepend(QLatin1Char('+'));
        magField = magField.rightJustified(4, QLatin1Char(' '));
    }

    QString first, second;
    // Ecliptic output is given only when coord_mode is exactly "EC"; any other value gives right
    // ascension and declination.
    if (coord_mode == QLatin1String("EC")) {
        first = fmt_angle(lambda, lon_mode, false);
        second = fmt_angle(beta, lat_mode, true);
    } else {
        const double l = lambda * kRad, b = beta * kRad, e = eps * kRad;
        const double alpha = quadrant_angle(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l));
        const std::optional<double> dec =
            arcsin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l), QStringLiteral("d"));
        // A declination that arcsin cannot give, or a non-finite right ascension, fails the row.
        if (!dec || !vb::finite(alpha)) return std::nullopt;
        first = fmt_angle(alpha, ra_mode, false);
        second = fmt_angle(*dec, lat_mode, true);
    }
    return first + QStringLiteral(" |") + second + QStringLiteral(" | ") + fmt_dist(delta, dist_unit, false) +
           QStringLiteral(" | ") + diamField + QStringLiteral(" | ") + magField;
}

QString helio_pos(const QString& body, double jd) {
    // Heliocentric values come straight from the dispatcher, with no light time, FK5 correction or
    // nutation; missing fields read as 0, so this always returns a row.
    const QString lbr = body_lbr(body, jd);
    const double L = lbr_field(QStringLiteral("L"), lbr).toDouble().value_or(0);
    const double B = lbr_field(QStringLiteral("B"), lbr).toDouble().value_or(0);
    const double R = lbr_field(QStringLiteral("R"), lbr).toDouble().value_or(0);
    return fmt_angle(L, lon_mode, false) + QStringLiteral(" |") + fmt_angle(B, lat_mode, true) +
           QStringLiteral(" | ") + fmt_dist(R, dist_unit, false);
}

}  // namespace plan_gen
