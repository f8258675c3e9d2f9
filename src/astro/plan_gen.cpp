/*
 * Holds the astronomy state shared by its callers and turns dates and body names into ephemeris
 * figures. julian_day reduces each form of date to a calendar day number. body_lbr sends a
 * trimmed, upper-cased name to the VSOP87D routine and makes "." its decimal separator. lbr_field
 * then cuts one number out of that "L|B|R" text. fmt_angle and fmt_dist write figures into
 * fixed-width columns. Failures come back as text beginning "ERROR: " and are never thrown.
 */
#include "astro/plan_gen.h"

#include <cmath>

#include "astro/vsop87d/plan_det.h"
#include "core/trim_spaces.h"
#include "platform/platform.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"

namespace plan_gen {

QString cur_date;
// Starts at 0. Nothing in this file writes it; the callers set it before the table builders read
// it.
double cur_jd = 0.0;
QString coord_mode;
QString ra_mode;
QString lon_mode;
QString lat_mode;
QString dist_unit;

namespace {

// Right-justified in `width` characters; a longer text keeps its last `width` characters.
QString rightField(const QString& text, int width) {
    // Keeping the last characters keeps the unit on an overlong number: rightField("123456789", 6)
    // gives "456789", and rightField("12.5", 6) gives "  12.5".
    return text.size() >= width ? text.right(width) : text.rightJustified(width, QLatin1Char(' '));
}

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Julian-calendar day number, then the Gregorian shift after 4 October 1582.
double julianDayNumber(double D, double M, double Y) {
    // a is 1 for January and February and 0 otherwise, so the year is counted from March and the
    // leap day falls at its end: M=2 gives floor(12/12)=1, M=3 gives floor(11/12)=0.
    const double a = std::floor((14 - M) / 12);
    // Worked for 1 January 2000 (D=1, M=1, Y=2000, a=1): 1 + 336 + 2483334 - 32113 = 2451558.
    double J = D + std::floor(367 * (M + 12 * a - 2) / 12) + std::floor(1461 * (Y + 4800 - a) / 4) - 32113;
    // In the same example, floor(2099/100)=20, floor(60/4)=15 and 15-2=13, so J becomes 2451545.
    if (J > 2299160) J = J - (std::floor(3 * std::floor((Y + 100 - a) / 100) / 4) - 2);
    // Day numbers count from noon, so subtracting half a day gives 0h: 2451544.5 for 1 January
    // 2000.
    return J - 0.5;
}

}  // namespace

double julian_day(const QDate& date) {
    if (!date.isValid()) return julianDayNumber(0, 0, 0);
    return julianDayNumber(date.day(), date.month(), date.year());
}

double julian_day(const QDateTime& when) { return julian_day(when.date()); }

// A text that does not read becomes an invalid QDate and takes the same fallback as a bad QDate.
double julian_day(const QString& shortDate) { return julian_day(vb::ReadShortDate(shortDate).value_or(QDate())); }

QString body_lbr(const QString& body, double jd) {
    // Trimming and upper-casing make "  mars " match MARS.
    const QString name = strings::trim_spaces(body).toUpper();
    QString lbr;
    // Sun and Earth come from the same Earth series; the letter chooses the geocentric Sun or the
    // heliocentric Earth.
    if (name == QLatin1String("SUN")) lbr = plan_det::vsop_earth(jd, QStringLiteral("S"));
    else if (name == QLatin1String("EARTH")) lbr = plan_det::vsop_earth(jd, QStringLiteral("E"));
    else if (name == QLatin1String("MERCURY")) lbr = plan_det::vsop_mercury(jd);
    else if (name == QLatin1String("VENUS")) lbr = plan_det::vsop_venus(jd);
    else if (name == QLatin1String("MARS")) lbr = plan_det::vsop_mars(jd);
    else if (name == QLatin1String("JUPITER")) lbr = plan_det::vsop_jupiter(jd);
    else if (name == QLatin1String("SATURN")) lbr = plan_det::vsop_saturn(jd);
    else if (name == QLatin1String("URANUS")) lbr = plan_det::vsop_uranus(jd);
    else if (name == QLatin1String("NEPTUNE")) lbr = plan_det::vsop_neptune(jd);
    else {
        vb::Beep();
        // The message shows the name after trimming and upper-casing, not as it was typed.
        return QStringLiteral("ERROR: ") + quoted(name) + QStringLiteral(" = Invalid object name");
    }
    // The dot reader of lbr_field reads "." only, whatever the user's separator.
    lbr.replace(QLatin1Char(','), QLatin1Char('.'));
    return lbr;
}

vb::Variant lbr_field(const QString& id, const QString& lbr) {
    const QString key = id.toUpper();
    // Without a "|", indexOf gives -1 and the later fields read the text from its start.
    const qsizetype bar1 = lbr.indexOf(QLatin1Char('|'));
    // The first field is the start of the text, so the whole text goes to the reader.
    if (key == QLatin1String("L") || key == QLatin1String("X") || key == QLatin1String("RA"))
        return vb::Val(lbr);
    if (key == QLatin1String("B") || key == QLatin1String("Y") || key == QLatin1String("DECL"))
        return vb::Val(lbr.mid(bar1 + 1));
    if (key == QLatin1String("R") || key == QLatin1String("Z") || key == QLatin1String("DIST")) {
        // The search starts just past the first bar, so it finds the second one. In
        // "12.3|-0.5|1.01", bar1=4 and bar2=9, and mid(10) is "1.01". With no bar at all, both are
        // -1 and the whole text is read.
        const qsizetype bar2 = lbr.indexOf(QLatin1Char('|'), bar1 + 1);
        return vb::Val(lbr.mid(bar2 + 1));
    }
    vb::Beep();
    return vb::Variant(QStringLiteral("ERROR: ") + quoted(key) + QStringLiteral(" = Invalid Coord ID") +
                       QStringLiteral(" - Must be L,B,R  or  X,Y,Z  or  RA,Decl,Dist"));
}

QString fmt_angle(double degrees, const QString& mode, bool withSign) {
    const QString m = strings::trim_spaces(mode).toUpper();
    // Zero counts as non-negative, so it gets "+" when withSign is set; -0.0 is not below 0 and
    // gets no sign.
    const QString sign = degrees < 0 ? QStringLiteral("-") : withSign ? QStringLiteral("+") : QString();
    const double a = std::fabs(degrees);
    QString text;
    if (m == QLatin1String("DD")) {
        text = sign + vb::Format(a, QStringLiteral("#0.#######0")) + QStringLiteral("°");
    } else if (m == QLatin1String("DH")) {
        // Dividing by 15 turns degrees into hours (360° = 24 h).
        text = sign + vb::Format(a / 15, QStringLiteral("#0.#######0")) + QStringLiteral("h");
    } else if (m == QLatin1String("DMS") || m == QLatin1String("HMS")) {
        const bool hours = m == QLatin1String("HMS");
        double whole, rest;  // rest in seconds of arc or of time
        if (hours) {
            whole = vb::Int(a / 15);
            // One degree is 240 seconds of time. For a=100.5: whole=6, rest=24120-21600=2520 s,
            // which gives 42 m 0 s, so "06h 42m 00.0s".
            rest = 240 * a - 3600 * whole;
        } else {
            whole = vb::Int(a);
            rest = 3600 * a - 3600 * whole;
        }
        double minutes = vb::Int(rest / 60);
        double seconds = rest - 60 * minutes;
        // Seconds that would be written "60.0" carry, so no field ever shows 60.
        const QString secPattern = QStringLiteral("0#.0");
        // The test compares formatted text, so a value such as 59.97 s that would print as "60.0"
        // becomes 0 s and adds one minute.
        if (vb::Format(seconds, secPattern) == vb::Format(60.0, secPattern)) {
            seconds = 0;
            minutes += 1;
        }
        // The minute carry can itself reach 60; it then moves into the hours or degrees.
        if (minutes >= 60) {
            minutes -= 60;
            whole += 1;
        }
        if (hours)
            text = sign + vb::Format(whole, QStringLiteral("0#")) + QStringLiteral("h ") +
                   vb::Format(minutes, QStringLiteral("0#")) + QStringLiteral("m ") +
                   vb::Format(seconds, secPattern) + QStringLiteral("s");
        else
            text = sign + vb::Format(whole, QStringLiteral("#0")) + QStringLiteral("° ") +
                   vb::Format(minutes, QStringLiteral("0#")) + QStringLiteral("' ") +
                   vb::Format(seconds, secPattern) + QLatin1Char('"');
    } else {
        // Unlike the angles, the error text is not fitted to 16 characters.
        return QStringLiteral("ERROR: ") + quoted(mode) + QStringLiteral(" = Invalid angle output mode");
    }
    return rightField(strings::trim_spaces(text), 16);
}

QString fmt_dist(double au, const QString& unit, bool withSign) {
    const QString u = strings::trim_spaces(unit).toUpper();
    double value, shown;  // the pattern is chosen on `value`, `shown` is written
    QString suffix;
    if (u == QLatin1String("KM")) {
        // value is in kilometres and picks the pattern; shown is in millions. For 1 au, value is
        // 149597870 (10 or more, so the shorter pattern) and about 149.6 is written with " km*".
        value = au * 149597870;
        shown = value / 1000000;
        suffix = QStringLiteral(" km*");
    } else if (u == QLatin1String("MI")) {
        value = au * 92955806.8380657;
        shown = value / 1000000;
        suffix = QStringLiteral(" mi*");
    } else if (u == QLatin1String("AU")) {
        // In AU, a value below 10 gets one more decimal place than a larger one.
        value = shown = au;
        suffix = QStringLiteral(" AU");
    } else {
        return QStringLiteral("ERROR: ") + quoted(unit) + QStringLiteral(" = Invalid distance units");
    }
    QString number = vb::Format(shown, value < 10 ? QStringLiteral("#0.######0") : QStringLiteral("#0.#####0"));
    // A zero value gets "+" as well.
    if (withSign && !number.startsWith(QLatin1Char('-'))) number.prepend(QLatin1Char('+'));
    // The 15 characters include the suffix.
    return rightField(number + suffix, 15);
}

std::optional<double> log10(double x) {
    // !(x > 0) also rejects NaN, and finite rejects +infinity.
    if (!(x > 0) || !vb::finite(x)) return std::nullopt;
    // Divides by ln 10: 100 gives 4.60517/2.302585 = 2.
    return std::log(x) / 2.30258509299405;
}

std::optional<double> arcsin(double x, const QString& mode) {
    double r;
    // 2·atan(1) is pi/2. This branch avoids dividing by zero in the atan form, where sqrt(1 - x²)
    // is 0.
    if (std::fabs(x) == 1) r = x * (2 * std::atan(1.0));
    else if (std::fabs(x) < 1) r = std::atan(x / std::sqrt(1 - x * x));
    else return std::nullopt;  // also NaN
    // Only the first character is tested, so "deg" and "D" both work; 45/atan(1) is 180/pi.
    if (mode.left(1).toUpper() == QLatin1String("D")) r = r * (45 / std::atan(1.0));
    return r;
}

}  // namespace plan_gen
