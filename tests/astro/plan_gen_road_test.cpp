// The front of the planet road: Julian days, the body dispatcher, the field reader and
// the angle and distance formatters.
#include <QStringList>
#include <cmath>

#include "astro/plan_gen.h"
#include "astro/vsop87d/plan_det.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"
#include "support/fixture.h"

// Failures show texts, not bytes.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Road = AppFixture;

// Pads on the left with spaces up to the width; a longer text comes back whole, so the formatters'
// outputs can be compared with their padding.
QString rj(const QString& s, int width) { return s.rightJustified(width, QLatin1Char(' ')); }

// Records a failure when the variant holds text, such as an error message, and returns NaN then;
// NaN equals nothing, so the comparison that follows fails as well.
double number(const vb::Variant& v) {
    EXPECT_TRUE(v.isNumber()) << v.toString().toStdString();
    return v.toDouble().value_or(NAN);
}

// Each date is also given with the time 23:59:59 and must give the same day, so the time of day is
// dropped and every result ends in .5. Dates up to 4 October 1582 are counted in the Julian
// calendar, so 4 and 15 October are consecutive days, 2299159.5 and 2299160.5; 10 October, inside
// the gap, lands four days before the 4th.
TEST_F(Road, JulianDayOfCalendarDates) {
    struct Case {
        QDate date;
        double jd;
    };
    const Case cases[] = {
        {QDate(2000, 1, 1), 2451544.5},   {QDate(1582, 10, 15), 2299160.5}, {QDate(1582, 10, 4), 2299159.5},
        {QDate(1987, 1, 27), 2446822.5},  {QDate(1582, 10, 10), 2299155.5}, {QDate(1992, 10, 13), 2448908.5},
        {QDate(1900, 2, 28), 2415078.5},  {QDate(1900, 3, 1), 2415079.5},   {QDate(2024, 2, 29), 2460369.5},
        {QDate(100, 1, 1), 1757582.5},    {QDate(1582, 10, 3), 2299158.5},  {QDate(9999, 12, 31), 5373483.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plan_gen::julian_day(c.date), c.jd) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(plan_gen::julian_day(QDateTime(c.date, QTime(23, 59, 59))), c.jd);
    }
}

// The text is read in the short-date format of the current locale. An invalid date, an empty text
// and unreadable text all fall back to the same day, 1721025.5, with no error.
TEST_F(Road, JulianDayOfTextAndOfNoDate) {
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        EXPECT_EQ(plan_gen::julian_day(vb::ShortDate(QDate(1987, 1, 27))), 2446822.5) << locale;
    }
    EXPECT_EQ(plan_gen::julian_day(QDate()), 1721025.5);
    EXPECT_EQ(plan_gen::julian_day(QString()), 1721025.5);
    EXPECT_EQ(plan_gen::julian_day(QStringLiteral("pas une date")), 1721025.5);
}

// Names are trimmed and matched in any case. The Sun's line is the Earth's seen from the other
// side: L + 180 (100.37784 to 280.37784), B with its sign turned, R unchanged.
TEST_F(Road, BodyNamesReachTheirDispatchers) {
    const double jd = 2451545.0;
    EXPECT_EQ(plan_gen::body_lbr(QStringLiteral(" mars "), jd), plan_det::vsop_mars(jd));
    EXPECT_EQ(plan_gen::body_lbr(QStringLiteral("Venus"), jd), plan_det::vsop_venus(jd));
    EXPECT_EQ(plan_gen::body_lbr(QStringLiteral("neptune"), jd), plan_det::vsop_neptune(jd));

    const QString earth = plan_gen::body_lbr(QStringLiteral("Earth"), jd);
    EXPECT_NEAR(number(plan_gen::lbr_field(QStringLiteral("L"), earth)), 100.37784, 5e-6);
    EXPECT_NEAR(number(plan_gen::lbr_field(QStringLiteral("B"), earth)), -0.00023, 5e-6);
    EXPECT_NEAR(number(plan_gen::lbr_field(QStringLiteral("R"), earth)), 0.98333, 5e-6);
    const QString sun = plan_gen::body_lbr(QStringLiteral("SUN"), jd);
    EXPECT_NEAR(number(plan_gen::lbr_field(QStringLiteral("L"), sun)), 280.37784, 5e-6);
    EXPECT_NEAR(number(plan_gen::lbr_field(QStringLiteral("B"), sun)), 0.00023, 5e-6);
    EXPECT_NEAR(number(plan_gen::lbr_field(QStringLiteral("R"), sun)), 0.98333, 5e-6);
    EXPECT_EQ(beeps, 0);
}

// The error text quotes the trimmed, upper-cased name, and each unknown name beeps once, the empty
// name included.
TEST_F(Road, UnknownBodyGivesItsErrorTextAndOneBeep) {
    EXPECT_EQ(plan_gen::body_lbr(QStringLiteral(" pluto "), 2451545.0),
              QStringLiteral("ERROR: \"PLUTO\" = Invalid object name"));
    EXPECT_EQ(beeps, 1);
    // A caller that reads the fields of an error text gets 0 for each.
    const QString err = plan_gen::body_lbr(QString(), 2451545.0);
    EXPECT_EQ(err, QStringLiteral("ERROR: \"\" = Invalid object name"));
    EXPECT_EQ(beeps, 2);
    for (const char* id : {"L", "B", "R"}) EXPECT_EQ(number(plan_gen::lbr_field(QLatin1String(id), err)), 0.0);
}

// Every body under a "," locale: the text leaves with "." and its fields read back the
// dispatcher's numbers.
TEST_F(Road, NineBodiesGiveDotTextsUnderACommaLocale) {
    setLocale("fr_FR");
    const double jd = 2451545.0;
    for (const char* body : {"Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"}) {
        const QString text = plan_gen::body_lbr(QLatin1String(body), jd);
        EXPECT_FALSE(text.contains(QLatin1Char(','))) << body << ": " << text.toStdString();
        const QStringList parts = text.split(QLatin1Char('|'));
        ASSERT_EQ(parts.size(), 3) << body;
        for (int i = 0; i < 3; ++i) {
            const char* id = i == 0 ? "L" : i == 1 ? "B" : "R";
            const double want = vb::CDbl(QString(parts[i]).replace(QLatin1Char('.'), QLatin1Char(','))).value_or(NAN);
            EXPECT_EQ(number(plan_gen::lbr_field(QLatin1String(id), text)), want) << body << " " << id;
        }
        // Every one of the nine bodies, Mercury included, lies more than 0.3 au from the centre
        // its line is measured from.
        EXPECT_GT(number(plan_gen::lbr_field(QStringLiteral("R"), text)), 0.3) << body;
    }
    EXPECT_EQ(beeps, 0);
}

// Ids are matched in any case but not trimmed. L, X and RA read the first field, B, Y and DECL the
// second, R, Z and DIST the third.
TEST_F(Road, FieldIdentifiers) {
    const QString text = QStringLiteral("359.5|-1.5E-05|1.0000002E+01");
    struct Case {
        const char* id;
        double value;
    };
    const Case cases[] = {{"l", 359.5},       {"x", 359.5},     {"Ra", 359.5},   {"b", -1.5e-05},
                          {"Y", -1.5e-05},    {"decl", -1.5e-05}, {"r", 10.000002}, {"Z", 10.000002},
                          {"DIST", 10.000002}};
    for (const Case& c : cases) EXPECT_EQ(number(plan_gen::lbr_field(QLatin1String(c.id), text)), c.value) << c.id;
    EXPECT_EQ(beeps, 0);

    const QString tail = QStringLiteral(" = Invalid Coord ID - Must be L,B,R  or  X,Y,Z  or  RA,Decl,Dist");
    // A bad id returns text, not a number, and beeps once; the quoted id is upper-cased, so "lat"
    // shows as "LAT".
    const vb::Variant bad = plan_gen::lbr_field(QStringLiteral(" L"), text);
    ASSERT_TRUE(bad.isText());
    EXPECT_EQ(bad.toString(), QStringLiteral("ERROR: \" L\"") + tail);
    EXPECT_EQ(plan_gen::lbr_field(QStringLiteral("lat"), text).toString(), QStringLiteral("ERROR: \"LAT\"") + tail);
    EXPECT_EQ(beeps, 2);
}

// Texts with fewer than two "|": the later fields read from the start of the text.
TEST_F(Road, FieldsOfTextsWithoutBars) {
    // Fields that do not exist read from the start of the text, so "1.25|2.5" gives 1.25 for R.
    // Unreadable or empty fields read as 0 without an error, and the spaces inside " 1 2 . 5 " are
    // skipped, which gives 12.5.
    struct Case {
        const char* text;
        double l, b, r;
    };
    const Case cases[] = {
        {"12.5", 12.5, 12.5, 12.5},
        {"1.25|2.5", 1.25, 2.5, 1.25},
        {"", 0, 0, 0},
        {"abc|1|2", 0, 1, 2},
        {" 1 2 . 5 |-3|", 12.5, -3, 0},
    };
    for (const Case& c : cases) {
        const QString t = QLatin1String(c.text);
        EXPECT_EQ(number(plan_gen::lbr_field(QStringLiteral("L"), t)), c.l) << c.text;
        EXPECT_EQ(number(plan_gen::lbr_field(QStringLiteral("B"), t)), c.b) << c.text;
        EXPECT_EQ(number(plan_gen::lbr_field(QStringLiteral("R"), t)), c.r) << c.text;
    }
}

// One formatter call with the text it must give; withSign puts "+" before zero and positive
// values.
struct AngleCase {
    double degrees;
    const char* mode;
    bool withSign;
    const char* text;  // before right-justification
};

// Modes are trimmed and matched in any case. HMS and DH divide the degrees by 15, so 90 gives 06h
// and 6.00000000h. Every result is padded to 16 characters.
TEST_F(Road, AngleFormats) {
    const double dms = 10 + 59.0 / 60;  // 10 deg 59 min, seconds added below
    const AngleCase cases[] = {
        {-0.5, "DMS", false, "-0° 30' 00.0\""},
        {12.5, "DMS", true, "+12° 30' 00.0\""},
        {12 + 5.0 / 60 + 7.3 / 3600, "dms", true, "+12° 05' 07.3\""},
        {90, "HMS", false, "06h 00m 00.0s"},
        {90, "HMS", true, "+06h 00m 00.0s"},
        {90, "DH", false, "6.00000000h"},
        {90, "DD", false, "90.00000000°"},
        {-90, " dd ", false, "-90.00000000°"},
        {0, "DMS", true, "+0° 00' 00.0\""},
        {359.99, "DD", false, "359.99000000°"},
        {15 * (5 + 32.0 / 60 + 8.4 / 3600), "HMS", false, "05h 32m 08.4s"},
        // Seconds that would be written 60.0 carry into the minutes, then the degrees.
        {dms + 59.94 / 3600, "DMS", false, "10° 59' 59.9\""},
        {dms + 59.96 / 3600, "DMS", false, "11° 00' 00.0\""},
        {10 + 5.0 / 60 + 59.97 / 3600, "DMS", false, "10° 06' 00.0\""},
        {-(dms + 59.99 / 3600), "DMS", false, "-11° 00' 00.0\""},
        {15 * (5 + 59.0 / 60 + 59.97 / 3600), "HMS", false, "06h 00m 00.0s"},
    };
    for (const AngleCase& c : cases) {
        const QString got = plan_gen::fmt_angle(c.degrees, QLatin1String(c.mode), c.withSign);
        EXPECT_EQ(got, rj(QString::fromUtf8(c.text), 16)) << c.degrees << " " << c.mode;
        EXPECT_EQ(got.size(), 16);
    }
    // The decimal separator follows the locale, unlike the "." of body_lbr's texts.
    setLocale("fr_FR");
    EXPECT_EQ(plan_gen::fmt_angle(-0.5, QStringLiteral("DMS"), false), rj(QStringLiteral("-0° 30' 00,0\""), 16));
    EXPECT_EQ(plan_gen::fmt_angle(90, QStringLiteral("DH"), false), rj(QStringLiteral("6,00000000h"), 16));
}

// Units are trimmed and matched in any case; the text is padded to 15 characters. One au gives
// 149.597870 with the km unit and 92.955807 with mi.
TEST_F(Road, DistanceFormats) {
    struct Case {
        double au;
        const char* unit;
        bool withSign;
        const char* text;
    };
    const Case cases[] = {
        {1, "KM", false, "149.597870 km*"},
        {1, " au", false, "1.0000000 AU"},
        {1, "mi", false, "92.955807 mi*"},
        {1, "AU", true, "+1.0000000 AU"},
        {30.1, "AU", false, "30.100000 AU"},
        {-0.5, "AU", true, "-0.5000000 AU"},
        {0, "KM", true, "+0.0000000 km*"},
    };
    for (const Case& c : cases) {
        const QString got = plan_gen::fmt_dist(c.au, QLatin1String(c.unit), c.withSign);
        EXPECT_EQ(got, rj(QLatin1String(c.text), 15)) << c.au << " " << c.unit;
    }
}

// Unlike bad body names and field ids, bad modes and units do not beep. The quoted mode or unit
// keeps its spaces and its case.
TEST_F(Road, BadModesAndUnitsGiveErrorTextsWithoutBeep) {
    EXPECT_EQ(plan_gen::fmt_angle(1, QStringLiteral(" rad "), false),
              QStringLiteral("ERROR: \" rad \" = Invalid angle output mode"));
    EXPECT_EQ(plan_gen::fmt_angle(1, QString(), true), QStringLiteral("ERROR: \"\" = Invalid angle output mode"));
    EXPECT_EQ(plan_gen::fmt_dist(1, QStringLiteral(" pc"), false),
              QStringLiteral("ERROR: \" pc\" = Invalid distance units"));
    EXPECT_EQ(beeps, 0);
}

// log10 gives no value for 0 or a negative number.
TEST_F(Road, LogarithmAndArcsine) {
    EXPECT_NEAR(*plan_gen::log10(1000), 3, 1e-13);
    EXPECT_NEAR(*plan_gen::log10(0.01), -2, 1e-13);
    EXPECT_FALSE(plan_gen::log10(0));
    EXPECT_FALSE(plan_gen::log10(-1));

    // arcsin reads "r" and "rad" as radians and "d" and "Deg" as degrees. The mode is not trimmed,
    // so " d" falls back to radians. Inputs outside [-1, 1], NaN included, give no value.
    const double halfPi = 2 * std::atan(1.0);
    EXPECT_EQ(*plan_gen::arcsin(1, QStringLiteral("r")), halfPi);
    EXPECT_EQ(*plan_gen::arcsin(-1, QStringLiteral("rad")), -halfPi);
    EXPECT_DOUBLE_EQ(*plan_gen::arcsin(-1, QStringLiteral("d")), -90);
    EXPECT_NEAR(*plan_gen::arcsin(0.5, QStringLiteral("Deg")), 30, 1e-12);
    EXPECT_NEAR(*plan_gen::arcsin(0.5, QStringLiteral(" d")), std::asin(0.5), 1e-15);  // mode not trimmed
    EXPECT_FALSE(plan_gen::arcsin(1.0000001, QStringLiteral("d")));
    EXPECT_FALSE(plan_gen::arcsin(NAN, QStringLiteral("d")));
}

}  // namespace
