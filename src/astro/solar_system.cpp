/*
 * Lays out a schematic top-down view of the planets, six moons, a comet and four asteroids for day
 * D. view fixes the scale and the sun's place from the zoom, planets reads each planet's
 * heliocentric L and R, and frame turns these into rectangles on the W x H surface. Each body is
 * shrunk by depth, so those drawn lower on the surface appear larger.
 */
#include "solar_system.h"

#include <cmath>

#include "plan_gen.h"
#include "platform/vbconv.h"

// Relative sizes; place turns one into a height of floor(size · n) scaled by depth.
const double SolarSystem::kPlanetSize[8] = {0.38, 0.95, 1, 0.53, 11, 11, 4, 4};

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180;

constexpr double kCometE = 0.9673;
constexpr double kCometPeriod = 27740;
constexpr double kCometEpoch = 49 * 365.25;
const double kCometQ = 3 * 0.5871 / (1 + kCometE);

struct MoonOrbit {
    // period is in days per turn, m is the orbit radius as a fraction of the planet's R, and k is
    // the moon's size.
    int planet;  // index of its planet
    double period, m, k;
};
constexpr MoonOrbit kMoonOrbits[6] = {
    {2, 28, 0.1, SolarSystem::kMoonSize},       {4, 20, 0.1, SolarSystem::kOuterMoonSize},
    {4, 40, 0.15, SolarSystem::kOuterMoonSize}, {4, 60, 0.2, SolarSystem::kOuterMoonSize},
    {4, 80, 0.3, SolarSystem::kOuterMoonSize},  {5, 80, 0.1, SolarSystem::kOuterMoonSize},
};

// A non-finite series value becomes 0, which puts the body at the sun.
double finiteOr0(double v) { return vb::finite(v) ? v : 0.0; }
}  // namespace

SolarSystem::View SolarSystem::view(double W, double H, int z) {
    View v;
    v.W = W;
    v.H = H;
    // z is read in tenths: z=10 gives s=1, sx=cx and n=400; larger z shrinks everything.
    v.s = z / 10.0;
    v.cx = W / 2;
    // The sun sits 30% of the way down the surface.
    v.cy = 0.3 * H;
    v.sx = v.cx / v.s;
    v.sy = v.cy / v.s;
    v.n = std::floor(400 / v.s);
    return v;
}

std::array<SolarSystem::Lr, 8> SolarSystem::planets(double jd) {
    static const char* const names[8] = {"MERCURY", "VENUS", "EARTH", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE"};
    std::array<Lr, 8> out{};
    for (int i = 0; i < 8; ++i) {
        const QString lbr = plan_gen::body_lbr(QString::fromLatin1(names[i]), jd);
        // An error text or a missing field reads as 0.
        out[i].L = finiteOr0(plan_gen::lbr_field(QStringLiteral("L"), lbr).toDouble().value_or(0));
        out[i].R = finiteOr0(plan_gen::lbr_field(QStringLiteral("R"), lbr).toDouble().value_or(0));
    }
    return out;
}

double SolarSystem::depth(const View& v, double L, double R) {
    if (v.cy == 0) return 0;
    // With s=1 (sy=cy) and R=1, L=0 gives f=1 and L=180 gives f=0, so bodies lower on the surface
    // are drawn larger; a negative f becomes 0.
    const double f = (v.sy * R * std::cos(L * kRad) + v.cy) / (2 * v.cy);
    return f < 0 ? 0 : finiteOr0(f);
}

SolarSystem::Body SolarSystem::place(const View& v, double L, double R, double k, double wide) {
    Body b;
    b.R = R;
    b.f = depth(v, L, R);
    const double x = v.sx * R * std::sin(L * kRad);
    const double y = v.sy * R * (std::cos(L * kRad) + 0.5);
    // wide stretches only the width; frame passes 1.5 for index 5 alone.
    const double h = b.f * std::floor(k * v.n);
    const double w = h * wide;
    b.rect = QRectF(v.cx + x - w / 2, v.cy + y - h / 2, w, h);
    // inside is true only when the whole rectangle lies within W x H.
    b.inside = b.rect.left() >= 0 && b.rect.top() >= 0 && b.rect.right() <= v.W && b.rect.bottom() <= v.H;
    return b;
}

QPointF SolarSystem::cometCentre(const View& v, double D) {
    // theta advances one full turn every kCometPeriod days from kCometEpoch.
    const double theta = 2 * kPi * (D - kCometEpoch) / kCometPeriod;
    const double r = kCometQ / (1 + kCometE * std::cos(theta)) * v.sx;
    const double c2 = 2 * kCometQ * kCometE * v.sx / (1 - kCometE * kCometE);
    return {v.cx + c2 + r * std::cos(theta), v.cy + r * std::sin(theta)};
}

int SolarSystem::cometPictureFor(const View& v, QPointF c) {
    const double dx = c.x() - v.cx, dy = v.cy - c.y();
    // A comet exactly on the sun takes picture 1.
    if (dx == 0 && dy == 0) return 1;
    // y grows downward on screen, so dy is reversed and the angle runs counter-clockwise, from 0
    // to 360.
    double a = std::atan2(dy, dx) / kRad;
    if (a < 0) a += 360;
    // Ten-degree sectors give pictures 1 to 36: 95° gives 10.
    const int k = static_cast<int>(std::floor(a / 10)) + 1;
    // Only an angle of exactly 360 can give 37, and it wraps to 1.
    return k < 1 ? 1 : (k > 36 ? 1 : k);
}

SolarSystem::Frame SolarSystem::frame(const View& v, double D, const std::array<Lr, 8>& planets) {
    Frame fr;
    const double sun = 600 / v.s;
    fr.sun = QRectF(v.cx - sun / 2, v.cy - sun / 2, sun, sun);
    for (int i = 0; i < 8; ++i)
        fr.planet[i] = place(v, planets[i].L, planets[i].R, kPlanetSize[i], i == 5 ? 1.5 : 1.0);
    for (int m = 0; m < 6; ++m) {
        const MoonOrbit& o = kMoonOrbits[m];
        const Body& p = fr.planet[o.planet];
        const double a = 2 * kPi * D / o.period;
        const double size = p.f * std::floor(o.k * v.n);
        // The moon's offset scales with its planet's depth and distance, so it stays in proportion
        // to the planet's drawn size.
        const QPointF c = p.centre() + QPointF(p.f * v.sx * p.R * o.m * std::sin(a), p.f * v.sy * p.R * o.m * std::cos(a));
        fr.moon[m] = QRectF(c.x() - size / 2, c.y() - size / 2, size, size);
    }
    const QPointF c = cometCentre(v, D);
    const double cs = 500 / v.s;
    // Unlike the other bodies, the comet's corner is floored to whole units.
    fr.comet = QRectF(std::floor(c.x() - cs / 2), std::floor(c.y() - cs / 2), cs, cs);
    fr.cometPicture = cometPictureFor(v, c);
    for (int i = 0; i < 4; ++i) {
        // Asteroid i sits at longitude (D + 300i)/4 degrees and radius 2 + 0.5i, with no wide
        // value passed.
        const Body b = place(v, (D + 300 * i) / 4, 2 + 0.5 * i, kAsteroidSize);
        fr.asteroid[i] = b.rect;
    }
    return fr;
}
