/*
 * Makes the hidden figures of the guessing games and grades guesses, taking every random number
 * from the caller's rnd. For the orbit game, draw_orbit picks a conic and orbit_extent measures
 * it. place_sun then sets its focus so the orbit fits the w × h area, and orbit_trace and
 * next_angle draw and animate it. The barycentre, homothety and cubic games each have one draw
 * function, and mean_gap with score grades a cubic guess.
 */
#include "guess.h"

#include <cmath>

#include "platform/vbconv.h"

namespace guess {

namespace {
constexpr double kPi = 3.14159265358979323846;
double radians(int degrees) { return degrees * kPi / 180; }
}  // namespace

bool found(double distance) { return vb::Int(distance) <= kMarkerSize / 2; }

// A conic with its focus at the origin. With p = 100 and e = 0.5, the radius runs from about 67 to
// 200.
double Orbit::r(double theta) const { return p / (1 + e * std::sin(theta - theta0)); }

Orbit draw_orbit(double h, const Random& rnd) {
    Orbit o;
    o.p = h / 8 + rnd() * h / 4;
    o.theta0 = rnd() * kPi / 2;
    // e stays below 0.7, so the denominator stays above 0.3 and r stays finite.
    o.e = 0.7 * rnd();
    return o;
}

Extent orbit_extent(const Orbit& o, double w, double h) {
    Extent ext{w, 0, h, 0};
    for (int deg = 0; deg <= 360; ++deg) {
        const double t = radians(deg), r = o.r(t);
        const double x = r * std::cos(t), y = r * std::sin(t);
        if (x > ext.xmax) ext.xmax = x;
        if (x < ext.xmin) ext.xmin = x;
        if (y > ext.ymax) ext.ymax = y;
        if (y < ext.ymin) ext.ymin = y;
    }
    return ext;
}

Point place_sun(const Extent& ext, double w, double h, const Random& rnd) {
    double wx = w - (ext.xmax + std::fabs(ext.xmin));
    double wy = h - (ext.ymax + std::fabs(ext.ymin));
    // When the orbit is wider or taller than the area there is no slack, and the sun sits at the
    // fixed offset.
    if (wx < 0) wx = 0;
    if (wy < 0) wy = 0;
    Point sun;
    // Offsetting by |xmin| keeps the orbit's leftmost point at x = 0 or beyond.
    sun.x = std::fabs(ext.xmin) + wx * rnd();
    sun.y = std::fabs(ext.ymin) + wy * rnd();
    return sun;
}

double next_angle(const Orbit& o, double theta, double r) { return theta + 0.035 * std::pow(o.p / r, 2.5); }

std::vector<Point> orbit_trace(const Orbit& o, const Point& sun) {
    std::vector<Point> out;
    out.reserve(361);
    for (int deg = 0; deg <= 360; ++deg) {
        const double t = radians(deg), r = o.r(t);
        // The points are truncated to whole pixels. Degrees 0 and 360 repeat the same point,
        // closing the loop.
        out.push_back({vb::Int(sun.x + r * std::cos(t)), vb::Int(sun.y + r * std::sin(t))});
    }
    return out;
}

Barycentre draw_barycentre(double w, double h, const Random& rnd) {
    Barycentre b;
    for (Point& p : b.points) {
        p.x = rnd() * w;
        p.y = rnd() * h;
        b.centre.x += p.x;
        b.centre.y += p.y;
    }
    b.centre.x /= 5;
    b.centre.y /= 5;
    return b;
}

Homothety draw_homothety(double w, double h, const Random& rnd) {
    Homothety hm;
    for (Point& p : hm.vertices) {
        p.x = rnd() * w / 2;
        p.y = rnd() * h / 2;
    }
    hm.centre.x = w / 2 + rnd() * w / 2;
    // Leaves 400 units at the bottom free of the centre; the ratio runs from 0.4 to 0.8.
    hm.centre.y = rnd() * (h - 400);
    hm.ratio = 0.4 + 0.4 * rnd();
    for (int i = 0; i < 5; ++i) {
        hm.images[i].x = hm.centre.x + hm.ratio * (hm.vertices[i].x - hm.centre.x);
        hm.images[i].y = hm.centre.y + hm.ratio * (hm.vertices[i].y - hm.centre.y);
    }
    return hm;
}

Cubic draw_cubic(const Random& rnd) {
    Cubic c;
    double* k[4] = {&c.a, &c.b, &c.c, &c.d};
    // Four magnitudes are drawn first, then four sign draws flip each with probability one half,
    // then all are rounded to two decimals.
    for (double* v : k) *v = rnd();
    for (double* v : k)
        if (rnd() < 0.5) *v = -*v;
    for (double* v : k) *v = vb::Round(*v, 2);
    return c;
}

std::vector<double> curve_columns(double w) {
    std::vector<double> xs;
    // One column every 10 pixels, mapped onto -1 to 1: w = 400 gives 41 columns from -1 to 1.
    for (int i = 0; i <= w; i += 10) xs.push_back((i - w / 2) / (w / 2));
    return xs;
}

double mean_gap(const Cubic& hidden, const std::optional<Cubic>& guessed, double w) {
    const auto xs = curve_columns(w);
    // A negative width yields no columns and a gap of 0.
    if (xs.empty()) return 0;
    double sum = 0;
    // Without a guess, the hidden curve is measured against zero.
    for (double x : xs) sum += std::fabs(hidden(x) - (guessed ? (*guessed)(x) : 0.0));
    return sum / static_cast<double>(xs.size());
}

int score(double meanGap) {
    // Gaps of 2 or more, and NaN, score 0. A gap of 1 scores 5, and a gap of 0 scores 20.
    if (!(meanGap < 2)) return 0;
    return static_cast<int>(vb::Round(5 * (2 - meanGap) * (2 - meanGap)));
}

}  // namespace guess
