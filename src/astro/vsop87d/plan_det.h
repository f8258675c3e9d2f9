#pragma once
// Heliocentric positions of the Earth and the planets from the VSOP87D theory
// (ecliptic longitude and latitude in degrees, radius vector in au, referred to the
// mean ecliptic and equinox of date).
//
// A dispatcher takes a Julian date and returns "L|B|R", each number written by
// vb::Str in the user's number format. A series routine takes t, Julian millennia
// from J2000.0, and returns its block's sum of A*cos(C*t + B), already multiplied by t
// to its series' power. Series longer than 500 terms are cut into routines of 500
// terms (suffixes b, c), except for Uranus and Neptune, which keep one routine per
// series. Nothing keeps state, reads files or reports errors.
#include <QString>

namespace plan_det {

// A body text whose first character after trimming is "S" or "s" gives the
// geocentric Sun (Earth + 180 degrees, latitude negated); anything else the Earth.
QString vsop_earth(double jd, const QString& body);
QString vsop_mercury(double jd);
QString vsop_venus(double jd);
QString vsop_mars(double jd);
QString vsop_jupiter(double jd);
QString vsop_saturn(double jd);
QString vsop_uranus(double jd);
QString vsop_neptune(double jd);

// Longitude in degrees brought into one turn: L - 360*floor(L/360) when |L| >= 360,
// then +360 when negative. A value just below 0 can come out as exactly 360.
double fold_longitude(double degrees);

double earth_l0(double t);
double earth_l0b(double t);
double earth_l1(double t);
double earth_l2(double t);
double earth_l3(double t);
double earth_l4(double t);
double earth_l5(double t);
double earth_b0(double t);
double earth_b1(double t);
double earth_b2(double t);
double earth_b3(double t);
double earth_b4(double t);
double earth_r0(double t);
double earth_r0b(double t);
double earth_r1(double t);
double earth_r2(double t);
double earth_r3(double t);
double earth_r4(double t);
double earth_r5(double t);

double mercury_l0(double t);
double mercury_l0b(double t);
double mercury_l0c(double t);
double mercury_l1(double t);
double mercury_l1b(double t);
double mercury_l2(double t);
double mercury_l3(double t);
double mercury_l4(double t);
double mercury_l5(double t);
double mercury_b0(double t);
double mercury_b0b(double t);
double mercury_b1(double t);
double mercury_b2(double t);
double mercury_b3(double t);
double mercury_b4(double t);
double mercury_b5(double t);
double mercury_r0(double t);
double mercury_r0b(double t);
double mercury_r0c(double t);
double mercury_r1(double t);
double mercury_r1b(double t);
double mercury_r2(double t);
double mercury_r3(double t);
double mercury_r4(double t);
double mercury_r5(double t);

double venus_l0(double t);
double venus_l1(double t);
double venus_l2(double t);
double venus_l3(double t);
double venus_l4(double t);
double venus_l5(double t);
double venus_b0(double t);
double venus_b1(double t);
double venus_b2(double t);
double venus_b3(double t);
double venus_b4(double t);
double venus_b5(double t);
double venus_r0(double t);
double venus_r1(double t);
double venus_r2(double t);
double venus_r3(double t);
double venus_r4(double t);
double venus_r5(double t);

double mars_l0(double t);
double mars_l0b(double t);
double mars_l0c(double t);
double mars_l1(double t);
double mars_l1b(double t);
double mars_l2(double t);
double mars_l3(double t);
double mars_l4(double t);
double mars_l5(double t);
double mars_b0(double t);
double mars_b1(double t);
double mars_b2(double t);
double mars_b3(double t);
double mars_b4(double t);
double mars_b5(double t);
double mars_r0(double t);
double mars_r0b(double t);
double mars_r0c(double t);
double mars_r1(double t);
double mars_r1b(double t);
double mars_r2(double t);
double mars_r3(double t);
double mars_r4(double t);
double mars_r5(double t);

double jupiter_l0(double t);
double jupiter_l0b(double t);
double jupiter_l1(double t);
double jupiter_l2(double t);
double jupiter_l3(double t);
double jupiter_l4(double t);
double jupiter_l5(double t);
double jupiter_b0(double t);
double jupiter_b1(double t);
double jupiter_b2(double t);
double jupiter_b3(double t);
double jupiter_b4(double t);
double jupiter_b5(double t);
double jupiter_r0(double t);
double jupiter_r0b(double t);
double jupiter_r1(double t);
double jupiter_r2(double t);
double jupiter_r3(double t);
double jupiter_r4(double t);
double jupiter_r5(double t);

double saturn_l0(double t);
double saturn_l0b(double t);
double saturn_l0c(double t);
double saturn_l1(double t);
double saturn_l1b(double t);
double saturn_l2(double t);
double saturn_l3(double t);
double saturn_l4(double t);
double saturn_l5(double t);
double saturn_b0(double t);
double saturn_b1(double t);
double saturn_b2(double t);
double saturn_b3(double t);
double saturn_b4(double t);
double saturn_b5(double t);
double saturn_r0(double t);
double saturn_r0b(double t);
double saturn_r0c(double t);
double saturn_r1(double t);
double saturn_r1b(double t);
double saturn_r2(double t);
double saturn_r3(double t);
double saturn_r4(double t);
double saturn_r5(double t);

double uranus_l0(double t);
double uranus_l1(double t);
double uranus_l2(double t);
double uranus_l3(double t);
double uranus_l4(double t);
double uranus_l5(double t);
double uranus_b0(double t);
double uranus_b1(double t);
double uranus_b2(double t);
double uranus_b3(double t);
double uranus_b4(double t);
double uranus_r0(double t);
double uranus_r1(double t);
double uranus_r2(double t);
double uranus_r3(double t);
double uranus_r4(double t);

double neptune_l0(double t);
double neptune_l1(double t);
double neptune_l2(double t);
double neptune_l3(double t);
double neptune_l4(double t);
double neptune_l5(double t);
double neptune_b0(double t);
double neptune_b1(double t);
double neptune_b2(double t);
double neptune_b3(double t);
double neptune_b4(double t);
double neptune_b5(double t);
double neptune_r0(double t);
double neptune_r1(double t);
double neptune_r2(double t);
double neptune_r3(double t);
double neptune_r4(double t);

}  // namespace plan_det
