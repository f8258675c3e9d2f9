#pragma once
// Jupiter's four large moons as seen from the Earth, for the moons chart of the
// astronomical-calculations window.
//
// A low-precision theory of its own, independent of the VSOP87D series: mean elements of
// the Earth and of Jupiter as cubic polynomials of time (Julian millennia from J2000.0),
// Kepler's equation by five fixed-point iterations, one light-time step, and uniform
// circular motion of the moons. The Earth's perihelion is taken as the principal value of
// arctan(h/k) on purpose: with k < 0 that is the perihelion minus 180 degrees, which,
// paired with the Sun's mean longitude, gives the Sun's geocentric place directly.
//
// A step that fails (a zero divisor, an inverse sine or cosine beyond +-1, a result that
// is not finite) counts as 0 in the steps after it, so nothing non-finite comes out.
#include <QString>
#include <array>

class JupiterMoons {
public:
    struct Moon {
        const char* name;  // as printed on the chart
        double u0;         // mean longitude at J2000.0, radians
        double n;          // radians per Julian millennium
        double r;          // orbital radius, radii of Jupiter
    };
    static const std::array<Moon, 4> kMoons;

    struct Result {
        double t = 0;          // Julian millennia from J2000.0, before the light-time step
        double tLight = 0;     // after it: the moons' time
        double sunLon = 0;     // the Sun's geocentric longitude, radians (any turn)
        double sunR = 0;       // au
        double jupLon = 0;     // Jupiter's heliocentric longitude, radians (any turn)
        double jupLat = 0;     // radians
        double jupR = 0;       // au
        double geoLon = 0;     // Jupiter's geocentric longitude, radians
        double delta = 0;      // Earth-Jupiter distance, au
        std::array<double, 4> offset{};  // east-west offsets rounded to hundredths, radii of Jupiter
    };

    // Julian millennia from J2000.0 by the window's own count, which takes every year
    // divisible by 4 as a leap year (right from 1 March 1900 to 28 February 2100).
    static double millennia(int day, int month, int year, double hour, double minute, double second);

    static Result compute(double t);

    // Places on a chart of W x H twips: Jupiter's radius is W / 60, the planet in the middle.
    struct Mark {
        QString name;
        double x;     // centre of the moon's circle, on the middle line
        double rowY;  // the top of its name's row
    };
    static std::array<Mark, 4> marks(const Result& r, double W, double H);
};
