// The apparent place: nutation, obliquity, FK5, and the geocentric and heliocentric lines.
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "astro/apparent.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

// Failures show texts, not bytes.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString rj(const QString& s, int width) { return s.rightJustified(width, QLatin1Char(' ')); }

// Seconds of arc beyond whole degrees and minutes.
double arcSecondsOf(double degrees, int d, int m) { return (degrees - d - m / 60.0) * 3600; }

class Apparent : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        plan_gen::coord_mode = QStringLiteral("EQ");
        plan_gen::ra_mode = QStringLiteral("HMS");
        plan_gen::lon_mode = QStringLiteral("DMS");
        plan_gen::lat_mode = QStringLiteral("DMS");
        plan_gen::dist_unit = QStringLiteral("KM");
    }
    void TearDown() override {
        for (QString* s : {&plan_gen::coord_mode, &plan_gen::ra_mode, &plan_gen::lon_mode, &plan_gen::lat_mode,
                           &plan_gen::dist_unit})
            s->clear();
        AppFixture::TearDown();
    }

    // The fields of a geocentric line, split where the line puts its separators.
    static QStringList geoFields(const QString& line) {
        return QStringList{line.left(16), line.mid(18, 16), line.mid(37, 15), line.mid(55, 10), line.mid(68)};
    }
};

TEST_F(Apparent, NutationAndObliquityOf1987April10) {
    const double jd = 2446895.5;
    EXPECT_NEAR(plan_gen::nutation_lon(jd) * 3600, -3.788, 0.0005);
    EXPECT_NEAR(plan_gen::nutation_obl(jd) * 3600, 9.443, 0.0005);
    EXPECT_NEAR(arcSecondsOf(plan_gen::obliquity(jd, QStringLiteral("Mean")), 23, 26), 27.407, 0.0005);
    EXPECT_NEAR(arcSecondsOf(plan_gen::obliquity(jd, QStringLiteral(" m")), 23, 26), 27.407, 0.0005);
    // 36.850 is the sum of the two rounded parts above: 36.8492 unrounded.
    EXPECT_NEAR(arcSecondsOf(plan_gen::obliquity(jd, QStringLiteral("Apparent")), 23, 26), 36.850, 0.001);
    EXPECT_NEAR(arcSecondsOf(plan_gen::obliquity(jd, QString()), 23, 26), 36.850, 0.001);
    EXPECT_NEAR(plan_gen::obliquity(jd, QStringLiteral("T")) - plan_gen::obliquity(jd, QStringLiteral("M")),
                plan_gen::nutation_obl(jd), 1e-15);
}

TEST_F(Apparent, NutationOverTheYears) {
    // The 18.6-year term dominates: its amplitude bounds the whole sum.
    for (double jd = 2415020.5; jd < 2488070.5; jd += 97.3) {
        EXPECT_LT(std::fabs(plan_gen::nutation_lon(jd) * 3600), 17.2 + 1.4 + 0.3) << jd;
        EXPECT_LT(std::fabs(plan_gen::nutation_obl(jd) * 3600), 9.2 + 0.6 + 0.2) << jd;
    }
    // J2000.0: the mean obliquity is the polynomial's constant term.
    EXPECT_DOUBLE_EQ(plan_gen::obliquity(2451545, QStringLiteral("M")), 84381.448 / 3600);
}

TEST_F(Apparent, Fk5Corrections) {
    const double j2000 = 2451545, later = j2000 + 36525;
    struct Case {
        double jd, L, B, dL, dB;  // corrections in seconds of arc
    };
    const Case cases[] = {
        {j2000, 0, 0, -0.09033, 0.03916},
        {j2000, 90, 45, -0.09033 + 0.03916, -0.03916},
        {j2000, 180, -30, -0.09033 + 0.03916 * std::tan(std::atan(1.0) * 2 / 3), -0.03916},
        // A century on, L' = L - 1.397 - 0.00031: the corrections of L' = 0.
        {later, 1.39731, 0, -0.09033, 0.03916},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(plan_gen::fk5_dlon(c.jd, c.L, c.B) * 3600, c.dL, 1e-12) << c.L << " " << c.B;
        EXPECT_NEAR(plan_gen::fk5_dlat(c.jd, c.L) * 3600, c.dB, 1e-12) << c.L;
    }
}

TEST_F(Apparent, SunLineOf1992October13) {
    const double jd = 2448908.5;
    const std::optional<QString> line = plan_gen::geo_pos(QStringLiteral("Sun"), jd);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->size(), 70);
    EXPECT_EQ(*line, rj(QStringLiteral("13h 13m 30.7s"), 16) + QStringLiteral(" |") +
                         rj(QStringLiteral("-7° 47' 01.7\""), 16) + QStringLiteral(" | ") +
                         rj(QStringLiteral("149.240110 km*"), 15) + QStringLiteral(" | ") +
                         QStringLiteral(" 32' 03.9\"") + QStringLiteral(" | - "));

    // Ecliptic: the apparent longitude 199.90599 deg and latitude +0.72".
    plan_gen::coord_mode = QStringLiteral("EC");
    plan_gen::ra_mode = QStringLiteral("bad");  // not used in ecliptic mode
    plan_gen::lon_mode = QStringLiteral("DD");
    const QStringList ec = geoFields(*plan_gen::geo_pos(QStringLiteral(" Sun "), jd));
    EXPECT_NEAR(vb::Val(ec[0]), 199.90599, 5e-6) << ec[0].toStdString();
    EXPECT_EQ(ec[1], rj(QStringLiteral("+0° 00' 00.7\""), 16));
    EXPECT_EQ(ec[2], rj(QStringLiteral("149.240110 km*"), 15));
    EXPECT_EQ(beeps, 0);
}

// Near the March equinox of 2000 (nutation in longitude -14.7"), the Sun's uncorrected
// longitude has just passed 0 while the corrected one is still short of it: the line shows
// a small negative longitude, not 359 deg 59'.
TEST_F(Apparent, LongitudeIsNotFoldedAfterTheCorrections) {
    plan_gen::coord_mode = QStringLiteral("EC");
    EXPECT_EQ(plan_gen::geo_pos(QStringLiteral("Sun"), 2451623.8125)->left(16), rj(QStringLiteral("359° 59' 44.3\""), 16));
    EXPECT_EQ(plan_gen::geo_pos(QStringLiteral("Sun"), 2451623.8135)->left(16), rj(QStringLiteral("-0° 00' 12.1\""), 16));
    EXPECT_EQ(plan_gen::geo_pos(QStringLiteral("Sun"), 2451623.8175)->left(16), rj(QStringLiteral("0° 00' 02.2\""), 16));
}

// Venus at 1992 December 20, 0h: apparent right ascension 21h 04m 41.45s and declination
// -18 deg 53' 16.8" (Meeus, example 33.a); the line's distance is the geometric one at the
// date, not the light-time one (0.910845 au).
TEST_F(Apparent, VenusLineOf1992December20) {
    plan_gen::dist_unit = QStringLiteral("AU");
    const std::optional<QString> line = plan_gen::geo_pos(QStringLiteral("Venus"), 2448976.5);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->size(), 72);
    const QStringList f = geoFields(*line);
    EXPECT_EQ(f[0], rj(QStringLiteral("21h 04m 41.5s"), 16));
    EXPECT_EQ(f[1], rj(QStringLiteral("-18° 53' 16.8\""), 16));
    EXPECT_EQ(f[2], rj(QStringLiteral("0.9108460 AU"), 15));
    EXPECT_EQ(f[4], QStringLiteral("-4.2"));
}

TEST_F(Apparent, PlanetLinesHaveTheirFieldsAndLengths) {
    setLocale("fr_FR");
    const double jd = 2451545.0;
    struct Case {
        const char* body;
        int length;
        double minMag, maxMag;
    };
    const Case cases[] = {
        {"Mercury", 72, -2.5, 6},  {"Venus", 72, -5, -3.5}, {"Mars", 72, -3, 2}, {"Jupiter", 72, -3, -1.5},
        {"Saturn", 70, 0, 0},      {"Uranus", 72, 5.5, 6},  {"Neptune", 72, 7.7, 8}, {"Sun", 70, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<QString> line = plan_gen::geo_pos(QLatin1String(c.body), jd);
        ASSERT_TRUE(line) << c.body;
        EXPECT_EQ(line->size(), c.length) << c.body << ": " << line->toStdString();
        EXPECT_EQ(line->mid(16, 2), QStringLiteral(" |")) << c.body;
        const QStringList f = geoFields(*line);
        EXPECT_TRUE(f[0].trimmed().contains(QRegularExpression(QStringLiteral("^\\d\\dh \\d\\dm \\d\\d,\\ds$"))))
            << f[0].toStdString();
        EXPECT_TRUE(f[1].trimmed().contains(QRegularExpression(QStringLiteral("^[-+]\\d+° \\d\\d' \\d\\d,\\d\"$"))))
            << f[1].toStdString();
        EXPECT_TRUE(f[2].endsWith(QStringLiteral(" km*"))) << f[2].toStdString();
        EXPECT_TRUE(f[3].contains(QRegularExpression(QStringLiteral("^ ?\\d\\d' \\d\\d,\\d\"$")))) << f[3].toStdString();
        if (c.length == 70) {
            EXPECT_EQ(f[4], QStringLiteral("- "));
        } else {
            const double mag = vb::CDbl(f[4].trimmed()).value_or(NAN);
            EXPECT_GE(mag, c.minMag) << c.body << " " << f[4].toStdString();
            EXPECT_LE(mag, c.maxMag) << c.body << " " << f[4].toStdString();
            EXPECT_EQ(f[4].trimmed().startsWith(QLatin1Char('+')), mag > 0) << f[4].toStdString();
        }
    }
    EXPECT_EQ(beeps, 0);
}

TEST_F(Apparent, UnknownBodiesAndBadStateAreVisibleToTheCaller) {
    for (const char* body : {"Pluto", "sun", "SATURN", "Earth", ""})
        EXPECT_FALSE(plan_gen::geo_pos(QLatin1String(body), 2451545.0)) << body;
    EXPECT_FALSE(plan_gen::geo_pos(QStringLiteral("Mars"), NAN));
    EXPECT_FALSE(plan_gen::geo_pos(QStringLiteral("Mars"), INFINITY));
    EXPECT_EQ(beeps, 0);  // refused before the dispatcher is asked

    // A bad mode or unit shows its error text in place of its field.
    plan_gen::ra_mode = QStringLiteral("HM");
    plan_gen::dist_unit = QStringLiteral("pc");
    const std::optional<QString> line = plan_gen::geo_pos(QStringLiteral("Mars"), 2451545.0);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->startsWith(QStringLiteral("ERROR: \"HM\" = Invalid angle output mode |"))) << line->toStdString();
    EXPECT_TRUE(line->contains(QStringLiteral(" | ERROR: \"pc\" = Invalid distance units | "))) << line->toStdString();
}

TEST_F(Apparent, HeliocentricLines) {
    plan_gen::dist_unit = QStringLiteral("AU");
    const QString earth = plan_gen::helio_pos(QStringLiteral("Earth"), 2451545.0);
    EXPECT_EQ(earth, rj(QStringLiteral("100° 22' 40.2\""), 16) + QStringLiteral(" |") +
                         rj(QStringLiteral("-0° 00' 00.8\""), 16) + QStringLiteral(" | ") +
                         rj(QStringLiteral("0.9833277 AU"), 15));
    for (const char* body : {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"})
        EXPECT_EQ(plan_gen::helio_pos(QLatin1String(body), 2451545.0).size(), 52) << body;
    EXPECT_EQ(beeps, 0);

    // A bad name: the dispatcher's beep, then its error text read as zeros.
    plan_gen::lon_mode = QStringLiteral("DD");
    EXPECT_EQ(plan_gen::helio_pos(QStringLiteral("Pluto"), 2451545.0),
              rj(QStringLiteral("0.00000000°"), 16) + QStringLiteral(" |") + rj(QStringLiteral("+0° 00' 00.0\""), 16) +
                  QStringLiteral(" | ") + rj(QStringLiteral("0.0000000 AU"), 15));
    EXPECT_EQ(beeps, 1);
}

// Exact zeros in the quadrant rule and the phase angle give the right angle.
TEST_F(Apparent, QuadrantAndPhaseAngles) {
    struct Case {
        double num, den, angle;
    };
    const Case cases[] = {{1, 0, 90},   {-1, 0, 270}, {0, 0, 0},     {1, 1, 45},  {1, -1, 135},
                          {-1, -1, 225}, {-1, 1, 315}, {0, -2, 180}, {0, 3, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(plan_gen::quadrant_angle(c.num, c.den), c.angle, 1e-12) << c.num << " " << c.den;
    EXPECT_EQ(plan_gen::phase_angle(1), 0);
    EXPECT_EQ(plan_gen::phase_angle(-1), 180);
    EXPECT_EQ(plan_gen::phase_angle(1 + 1e-16 * 4), 0);
    EXPECT_NEAR(plan_gen::phase_angle(0), 90, 1e-12);
    EXPECT_NEAR(plan_gen::phase_angle(0.5), 60, 1e-12);
    EXPECT_NEAR(plan_gen::phase_angle(-0.5), 120, 1e-12);
}

}  // namespace
