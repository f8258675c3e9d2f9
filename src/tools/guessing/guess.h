#pragma once
// The mathematics guessing games apart from their widgets: the satellite's orbit with its
// extent and the Sun's placement, the five points and their barycentre, the pentagon and its
// image by a homothety, and the hidden cubic with the score of a guess. Coordinates are twips
// of the playing field (W x H), y downward. Every draw takes the random source it is given,
// r() in [0, 1), called once each time a formula names rnd.
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace guess {

using Random = std::function<double()>;

struct Point {
    double x = 0, y = 0;
};

// The marker of the hidden point is 225 twips wide: a click finds the point when the whole
// part of its distance is at most half of that.
inline constexpr double kMarkerSize = 225;
bool found(double distance);

// r(theta) = p / (1 + e sin(theta - theta0)) round the Sun.
struct Orbit {
    double p = 0, theta0 = 0, e = 0;
    double r(double theta) const;
};
// p = H/8 + rnd H/4, theta0 = rnd pi/2, e = 0.7 rnd.
Orbit draw_orbit(double h, const Random& rnd);

// The orbit's reach round the Sun over the whole degrees 0 to 360; the maxima start at 0 and
// the minima at W and H.
struct Extent {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
Extent orbit_extent(const Orbit& o, double w, double h);
// The free room (none when negative) and the Sun placed so that the orbit fits when it can.
Point place_sun(const Extent& ext, double w, double h, const Random& rnd);
// One tick: theta + 0.035 (p / r)^2.5, r the distance before the step.
double next_angle(const Orbit& o, double theta, double r);
// The 361 points of the drawn orbit, whole twips, for the whole degrees 0 to 360.
std::vector<Point> orbit_trace(const Orbit& o, const Point& sun);

// Five points (rnd W, rnd H) and their mean.
struct Barycentre {
    std::array<Point, 5> points;
    Point centre;
};
Barycentre draw_barycentre(double w, double h, const Random& rnd);

// Five vertices (rnd W/2, rnd H/2), the centre (W/2 + rnd W/2, rnd (H - 400)), the ratio
// 0.4 + 0.4 rnd and the images C + k (P - C).
struct Homothety {
    std::array<Point, 5> vertices;
    Point centre;
    double ratio = 0;
    std::array<Point, 5> images;
};
Homothety draw_homothety(double w, double h, const Random& rnd);

// a x^3 + b x^2 + c x + d.
struct Cubic {
    double a = 0, b = 0, c = 0, d = 0;
    double operator()(double x) const { return a * x * x * x + b * x * x + c * x + d; }
};
// Each coefficient rnd, then each negated when a new rnd is below 0.5, then rounded to two
// decimals.
Cubic draw_cubic(const Random& rnd);
// The x of the field for i = 0, 10, 20, ... up to W: (i - W/2) / (W/2).
std::vector<double> curve_columns(double w);
// The field's y of a curve value, y upward from -1 (bottom) to 1 (top).
inline double curve_y(double value, double h) { return h * (1 - value) / 2; }
// The mean of |hidden - guess| over the columns; nothing guessed stands for y' = 0.
double mean_gap(const Cubic& hidden, const std::optional<Cubic>& guessed, double w);
// 5 (2 - m)^2 rounded half to even below a mean gap of 2, else 0 (also for no number).
int score(double meanGap);

}  // namespace guess
