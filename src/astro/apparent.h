#pragma once
// Apparent place of the Sun and the planets and the lines of the ephemeris tables.
//
// Methods after Meeus, Astronomical Algorithms: the FK5 reduction of VSOP87 positions,
// Laskar's mean obliquity, the 1980 IAU nutation (the 63 terms whose coefficients reach
// 0.0003"), and the light time taken for the Earth and the body together, which folds
// the aberration into the geometric difference. Julian dates are used as given: no
// difference between time scales is applied. Angles are in degrees at every interface.
#include <QString>
#include <optional>

#include "astro/plan_gen.h"

namespace plan_gen {

// FK5 corrections to add to an ecliptic longitude and latitude (degrees).
double fk5_dlon(double jd, double L, double B);
double fk5_dlat(double jd, double L);

// Obliquity of the ecliptic in degrees: the mean one when the mode starts with "M"
// (after trimming, any case), else the true one.
double obliquity(double jd, const QString& mode);

// Nutation in longitude and in obliquity, in degrees.
double nutation_lon(double jd);
double nutation_obl(double jd);

// One geocentric ephemeris line of the astronomy state's modes (72 characters, 70 for the
// Sun and Saturn, whose magnitude is "- "). The body is one of "Sun", "Mercury", "Venus",
// "Mars", "Jupiter", "Saturn", "Uranus", "Neptune" (trimmed, exactly that case); any other
// name, or a date that is not finite, gives nullopt and the caller skips the row.
std::optional<QString> geo_pos(const QString& body, double jd);

// One heliocentric line (52 characters): longitude, signed latitude and radius vector as
// the body dispatcher gives them, with no correction.
QString helio_pos(const QString& body, double jd);

// Steps of geo_pos with an exact zero to survive. arctan(num/den) in degrees in 0..360 by
// the sign of den, the axis's direction when den is 0; and the phase angle arccos c in
// degrees, exact at the ends (c outside -1..1 by rounding counts as the end).
double quadrant_angle(double num, double den);
double phase_angle(double c);

}  // namespace plan_gen
