#pragma once
// The front of the planet road: the astronomy state shared by the astronomy windows and
// the calendar, Julian dates, the body dispatcher over the VSOP87D series, the reader of
// its "L|B|R" result, and the fixed-width angle and distance formatters of the ephemeris
// lines. The apparent place (FK5, nutation, ephemeris lines) is in astro/apparent.h.
//
// Errors come back as text: a bad body name or field identifier gives
// a text beginning "ERROR: \"" and one system beep; a bad angle mode or distance unit
// gives such a text without a beep. Nothing here throws.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/vbvariant.h"

namespace plan_gen {

// Astronomy state: written only by the callers (astronomy window, simulation, calendar).
extern QString cur_date;
extern double cur_jd;
extern QString coord_mode;  // "EC" ecliptic, anything else equatorial
extern QString ra_mode;     // "DD", "DH", "DMS" or "HMS"
extern QString lon_mode;
extern QString lat_mode;
extern QString dist_unit;  // "KM", "MI" or "AU"

// Julian date at 0h of the date's calendar day: Julian calendar up to day number
// 2299160 (4 October 1582), Gregorian after. The time of day is ignored. A date that
// does not read counts as day 0 of month 0 of year 0, which gives 1721025.5.
double julian_day(const QDate& date);
double julian_day(const QDateTime& when);
double julian_day(const QString& shortDate);  // the user's short date format

// "L|B|R" of a body (names compared after trimming blanks and upper-casing; the Sun is
// geocentric, the others heliocentric) with "." as the decimal separator whatever the
// locale, or the error text "ERROR: \"NAME\" = Invalid object name" after one beep.
QString body_lbr(const QString& body, double jd);

// One field of an "L|B|R" text, read with the dot reader: "L"/"X"/"RA" the first,
// "B"/"Y"/"DECL" the second, "R"/"Z"/"DIST" the third (identifier upper-cased, not
// trimmed). A number, or the error text after one beep for any other identifier.
vb::Variant lbr_field(const QString& id, const QString& lbr);

// An angle in degrees as 16 characters, right-justified, in mode "DD", "DH", "DMS" or
// "HMS"; withSign puts "+" before angles >= 0. Any other mode gives its error text.
QString fmt_angle(double degrees, const QString& mode, bool withSign);
// A distance in au as 15 characters in unit "KM" or "MI" (millions, marked "*") or "AU".
QString fmt_dist(double au, const QString& unit, bool withSign);

// Base-10 logarithm by the module's own constant; fails for x <= 0.
std::optional<double> log10(double x);
// Arcsine in radians, or degrees when the mode starts with "d"/"D"; exact +-pi/2 at +-1;
// fails for |x| > 1.
std::optional<double> arcsin(double x, const QString& mode);

}  // namespace plan_gen
