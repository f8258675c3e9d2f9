// The engines of the astronomy windows: Jupiter's moons, the geometry of the solar-system
// simulation, and the pure parts of the astronomical-calculations window (its fields, its
// tables and the ecliptic strip).
#include <QDate>
#include <QRegularExpression>
#include <cmath>

#include "astro/jupiter_moons.h"
#include "astro/plan_gen.h"
#include "astro/plan_tables.h"
#include "astro/solar_system.h"
#include "core/program_state.h"
#include "platform/vbdate.h"
#include "support/fixture.h"

// Lets googletest print a QString in a failed expectation as its text in quotes.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Moons = AppFixture;
using Simulation = AppFixture;
using PlanParts = AppFixture;

// Degrees per radian, 180/pi, written out in double precision.
constexpr double kDeg = 180 / 3.14159265358979323846;
// Folds an angle in radians into degrees from 0 up to 360. std::fmod keeps the sign of its first
// operand, so -0.5 rad gives -28.65, and adding 360 makes 331.35.
double turnDeg(double rad) {
    const double d = std::fmod(rad * kDeg, 360.0);
    return d < 0 ? d + 360 : d;
}

TEST_F(Moons, TheWindowsCountOfTimeAndItsLeapYears) {
    // Multiplying by 365250 turns the count into days, and noon on 1 January 2000 is its zero.
    EXPECT_DOUBLE_EQ(JupiterMoons::millennia(1, 1, 2000, 12, 0, 0) * 365250, 0);
    // Midnight opening 2001 is the 366 days of leap year 2000 less the half day before noon:
    // 365.5.
    EXPECT_NEAR(JupiterMoons::millennia(1, 1, 2001, 0, 0, 0) * 365250, 365.5, 1e-9);
    // To 1 March 2004: 1461 days for 2000 to 2003, plus 31 for January and 29 for leap February,
    // make 1521; less the half day, 1520.5.
    EXPECT_NEAR(JupiterMoons::millennia(1, 3, 2004, 0, 0, 0) * 365250, 1520.5, 1e-9);
    EXPECT_NEAR(JupiterMoons::millennia(15, 8, 2013, 6, 30, 36) * 365250, 4974.771250, 1e-6);

    // Against the Julian date: right from 1 March 1900 to 28 February 2100, one day off beyond.
    struct Case {
        QDate date;
        double late;  // days the count runs ahead of the Julian date
    };
    // The cases on either side of 1 March 1900 and 28 February 2100 pin the one-day drift at both
    // ends of the stretch where the two counts agree.
    const Case cases[] = {{QDate(1900, 3, 1), 0},  {QDate(1950, 7, 14), 0}, {QDate(2000, 2, 29), 0},
                          {QDate(2024, 12, 31), 0}, {QDate(2100, 2, 28), 0}, {QDate(2100, 3, 1), 1},
                          {QDate(1900, 2, 28), -1}, {QDate(1899, 6, 1), -1}};
    for (const Case& c : cases) {
        const double count = JupiterMoons::millennia(c.date.day(), c.date.month(), c.date.year(), 0, 0, 0) * 365250;
        // 2451545.0 is the Julian date of noon on 1 January 2000, so count − jd is zero where the
        // two agree.
        const double jd = plan_gen::julian_day(c.date) - 2451545.0;
        EXPECT_NEAR(count - jd, c.late, 1e-6) << c.date.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(Moons, PlacesAtTheStartOf2000) {
    // At the count's zero each longitude is folded into degrees and held to half a thousandth of a
    // degree. Delta is held to 0.00005, and the light time must be -0.0000000158 times delta.
    const JupiterMoons::Result r = JupiterMoons::compute(JupiterMoons::millennia(1, 1, 2000, 12, 0, 0));
    // EXPECT_EQ compares doubles exactly, so Module1::pi must equal 4·atan(1) bit for bit.
    EXPECT_EQ(Module1::pi, 4 * std::atan(1.0));
    EXPECT_NEAR(turnDeg(r.sunLon), 280.382, 0.0005);
    EXPECT_NEAR(turnDeg(r.jupLon), 36.374, 0.0005);
    EXPECT_NEAR(turnDeg(r.geoLon), 25.346, 0.0005);
    EXPECT_NEAR(r.delta, 4.6216, 0.00005);
    EXPECT_NEAR(r.tLight, -0.0000000158 * r.delta, 1e-15);
    // Expected offsets of the four moons, in kMoons order, held to 1e-9.
    const double offsets[4] = {1.30, 0.77, 3.46, -21.11};
    for (int m = 0; m < 4; ++m) EXPECT_NEAR(r.offset[m], offsets[m], 1e-9) << JupiterMoons::kMoons[m].name;
}

TEST_F(Moons, NothingNonFiniteComesOutAndCallistoStaysInTheBox) {
    // The inputs include NaN, infinity, a negative time and zero. Every output must stay finite,
    // and each moon's offset must stay within its kMoons radius plus 0.005.
    for (double t : {std::nan(""), double(INFINITY), -0.3, 0.0, 0.0123, 0.25}) {
        const JupiterMoons::Result r = JupiterMoons::compute(t);
        for (double v : {r.sunLon, r.sunR, r.jupLon, r.jupLat, r.jupR, r.geoLon, r.delta, r.tLight})
            EXPECT_TRUE(std::isfinite(v)) << t;
        for (int m = 0; m < 4; ++m) {
            EXPECT_TRUE(std::isfinite(r.offset[m])) << t;
            EXPECT_LE(std::fabs(r.offset[m]), JupiterMoons::kMoons[m].r + 0.005) << t;
        }
    }
}

TEST_F(Moons, MarksOnTheChart) {
    JupiterMoons::Result r;
    r.offset = {0, 1.3, -21.11, 26.34};
    // marks maps offsets onto a chart 3435 wide and 1755 high. One unit is a sixtieth of the
    // width, and offset 0 lands at 30 units, the middle.
    const auto marks = JupiterMoons::marks(r, 3435, 1755);
    const double R = 3435.0 / 60;
    // Callisto's 26.34 gives 56.34 units, still left of the right edge at 60, which the loop
    // checks with EXPECT_LT.
    const double xs[4] = {30 * R, 31.3 * R, 8.89 * R, 56.34 * R};
    // The expected rows are 1755 × (2m + 1)/10 with the half rounded up: 175.5 gives 176 and 526.5
    // gives 527.
    const double rows[4] = {176, 527, 878, 1229};
    const char* names[4] = {"IO", "EUROPE", "GANYMEDE", "CALLISTO"};
    for (int m = 0; m < 4; ++m) {
        EXPECT_NEAR(marks[m].x, xs[m], 1e-9);
        EXPECT_EQ(marks[m].rowY, rows[m]);
        EXPECT_EQ(marks[m].name, QString::fromLatin1(names[m]));
        EXPECT_LT(marks[m].x, 3435);
    }
}

TEST_F(Simulation, ScaleSetsTheSizeUnitAndTheView) {
    struct Case {
        int z;
        double s, n;
    };
    // The cases make s the scale z divided by 10, and n equal to 4000/z cut to a whole number. For
    // z 300 that is 13.33, so 13; for z 7 it is 571.4, so 571.
    for (const Case& c : {Case{5, 0.5, 800}, Case{20, 2, 200}, Case{300, 30, 13}, Case{7, 0.7, 571}}) {
        const SolarSystem::View v = SolarSystem::view(12000, 9000, c.z);
        EXPECT_DOUBLE_EQ(v.s, c.s) << c.z;
        EXPECT_EQ(v.n, c.n) << c.z;
        // The Sun's centre is half the width across and three tenths of the height down (2700 of
        // 9000). sx and sy are those distances divided by s.
        EXPECT_DOUBLE_EQ(v.cx, 6000);
        EXPECT_DOUBLE_EQ(v.cy, 2700);
        EXPECT_DOUBLE_EQ(v.sx, 6000 / c.s);
        EXPECT_DOUBLE_EQ(v.sy, 2700 / c.s);
    }
}

TEST_F(Simulation, PlacesDepthAndEdges) {
    // With z 20, s is 2, so sx is 3000 twips per unit across and sy is 1350.
    const SolarSystem::View v = SolarSystem::view(12000, 9000, 20);
    // In front of the Sun at 1 au: below it, three quarters of full size.
    SolarSystem::Body b = SolarSystem::place(v, 0, 1, 1);
    EXPECT_NEAR(b.centre().x(), 6000, 1e-9);
    EXPECT_NEAR(b.centre().y(), 2700 + 1350 * 1.5, 1e-9);
    EXPECT_NEAR(b.f, 0.75, 1e-12);
    // The height 150 equals f times n here: 0.75 × 200.
    EXPECT_NEAR(b.rect.height(), 150, 1e-9);
    EXPECT_TRUE(b.inside);
    // Saturn's picture is half as wide again.
    b = SolarSystem::place(v, 0, 1, 11, 1.5);
    EXPECT_NEAR(b.rect.width(), 1.5 * b.rect.height(), 1e-9);
    // At 90 degrees, to the right of the Sun.
    b = SolarSystem::place(v, 90, 1, 1);
    // At 90 degrees the body is R × sx to the right of the Sun: 6000 + 3000 at 1 au.
    EXPECT_NEAR(b.centre().x(), 6000 + 3000, 1e-9);
    EXPECT_NEAR(b.centre().y(), 2700 + 1350 * 0.5, 1e-9);
    // Far behind the Sun: depth 0 and no size.
    EXPECT_EQ(SolarSystem::depth(v, 180, 3), 0);
    b = SolarSystem::place(v, 180, 3, 1);
    EXPECT_EQ(b.rect.width(), 0);
    EXPECT_EQ(b.rect.height(), 0);
    // Just inside, then across the right edge.
    EXPECT_TRUE(SolarSystem::place(v, 90, 1.9, 1).inside);
    EXPECT_FALSE(SolarSystem::place(v, 90, 2.1, 1).inside);
    EXPECT_FALSE(SolarSystem::place(v, 0, 30, 4).inside);
}

TEST_F(Simulation, CometPictureFollowsItsDirectionFromTheSun) {
    const SolarSystem::View v = SolarSystem::view(12000, 9000, 20);
    struct Case {
        double dx, dy;  // from the Sun, y down the screen
        int picture;
    };
    // Pictures run from 1 to 36 in steps of 10 degrees, anticlockwise on screen from the right.
    // (100, -17) is 9.65 degrees and stays in picture 1, while (100, -18) is 10.2 and moves to 2.
    // (100, 1) is 359.4 degrees and falls in 36.
    const Case cases[] = {{100, 0, 1},   {100, -17, 1}, {0, -100, 10}, {-100, 0, 19},
                          {0, 100, 28},  {100, 1, 36},  {100, -18, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(SolarSystem::cometPictureFor(v, QPointF(v.cx + c.dx, v.cy + c.dy)), c.picture) << c.dx << "," << c.dy;
}

TEST_F(Simulation, CometHasTheSunAtAFocus) {
    const SolarSystem::View v = SolarSystem::view(12000, 9000, 20);
    // e is the orbit's eccentricity. With the Sun at a focus, the farthest and nearest distances
    // stand in the ratio (1 + e)/(1 − e) and add up to the major axis.
    const double e = 0.9673;
    auto distance = [&](double D) {
        const QPointF c = SolarSystem::cometCentre(v, D);
        return std::hypot(c.x() - v.cx, c.y() - v.cy);
    };
    const double aphelion = distance(49 * 365.25);                 // angle 0
    const double perihelion = distance(49 * 365.25 + 27740 / 2.0);  // angle pi
    EXPECT_NEAR(aphelion / perihelion, (1 + e) / (1 - e), 1e-9);
    // The expected major axis is 2 × (3 × 0.5871/(1 + e))/(1 − e²), scaled to twips by sx.
    EXPECT_NEAR(aphelion + perihelion, 2 * (3 * 0.5871 / (1 + e)) / (1 - e * e) * v.sx, 1e-6);
    // The same place one period later.
    const QPointF a = SolarSystem::cometCentre(v, 30000), b = SolarSystem::cometCentre(v, 30000 + 27740);
    EXPECT_NEAR(a.x(), b.x(), 1e-6);
    EXPECT_NEAR(a.y(), b.y(), 1e-6);
}

TEST_F(Simulation, FrameMovesMoonsWithTheirPlanets) {
    const SolarSystem::View v = SolarSystem::view(12000, 9000, 300);
    // The planets come from the Julian date, while frame takes the serial date of the same day.
    const auto planets = SolarSystem::planets(plan_gen::julian_day(QDate(2024, 3, 15)));
    for (const auto& p : planets) {
        // Each planet must lie more than 0.3 au from the Sun, with a longitude from 0 up to 360.
        EXPECT_GT(p.R, 0.3);
        EXPECT_GE(p.L, 0);
        EXPECT_LT(p.L, 360);
    }
    const double D = vb::DateToSerial(QDate(2024, 3, 15));
    const SolarSystem::Frame fr = SolarSystem::frame(v, D, planets);
    EXPECT_NEAR(fr.sun.width(), 20, 1e-9);
    EXPECT_NEAR(fr.sun.center().x(), 6000, 1e-9);
    const SolarSystem::Body& jup = fr.planet[4];
    for (int m = 1; m <= 4; ++m) {
        // The y difference is rescaled by sx/sy, so a moon's distance from Jupiter is measured as
        // if both axes had the horizontal scale. factor[m] is moon m's expected share of jup.f ×
        // sx × jup.R; index 0 is unused.
        const double dist = std::hypot(fr.moon[m].center().x() - jup.centre().x(), (fr.moon[m].center().y() - jup.centre().y()) * v.sx / v.sy);
        const double factor[] = {0, 0.1, 0.15, 0.2, 0.3};
        EXPECT_NEAR(dist, jup.f * v.sx * jup.R * factor[m], 1e-6) << m;
        // Each moon is jup.f times half of n, floored: at z 300 n is 13, so the width is 6 times
        // f.
        EXPECT_NEAR(fr.moon[m].width(), jup.f * std::floor(0.5 * v.n), 1e-9);
    }
    for (int i = 0; i < 4; ++i) {
        // Only the horizontal distance from the Sun is checked, in au: asteroid i must stay within
        // 2 + 0.5 i.
        const double r = std::hypot((fr.asteroid[i].center().x() - v.cx) / v.sx, 0.0);
        EXPECT_LE(r, 2 + 0.5 * i + 1e-9);
    }
}

TEST_F(PlanParts, ReadsTimesAndDates) {
    struct Case {
        const char* text;
        QTime time;  // invalid: does not read
    };
    // Missing seconds, surrounding spaces and AM/PM are accepted, with 12 AM read as midnight.
    // Hour 24, minute 60, words, empty text and a lone hour are refused.
    const Case cases[] = {{"23:00:00", QTime(23, 0, 0)}, {"7:05", QTime(7, 5, 0)},     {" 07:05:09 ", QTime(7, 5, 9)},
                          {"11:30 PM", QTime(23, 30, 0)}, {"12:00:00 AM", QTime(0, 0)}, {"24:00:00", QTime()},
                          {"12:60", QTime()},             {"abc", QTime()},             {"", QTime()},
                          {"14", QTime()}};
    for (const Case& c : cases) {
        const auto t = PlanTables::readTime(QString::fromLatin1(c.text));
        EXPECT_EQ(t.value_or(QTime()), c.time) << c.text;
    }
    // timeText pads each field to two digits.
    EXPECT_EQ(PlanTables::timeText(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
    setLocale("fr_FR");
    // Under the French locale readDate takes day/month/year. 31 February does not exist, so
    // nothing is read.
    EXPECT_EQ(PlanTables::readDate(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    EXPECT_FALSE(PlanTables::readDate(QStringLiteral("31/02/2024")));
}

TEST_F(PlanParts, StepsOfADayAndAnHour) {
    setLocale("fr_FR");
    struct Case {
        const char *date, *time;
        double days;
        QDate toDate;
        QTime toTime;
    };
    // The last case is 1000 hours, or 41 days and 16 hours: 14 March plus 41 days is 24 April, at
    // 16:00.
    const Case cases[] = {
        {"14/03/2024", "23:00:00", 1.0 / 24, QDate(2024, 3, 15), QTime(0, 0)},
        {"01/03/2024", "12:00:00", -1, QDate(2024, 2, 29), QTime(12, 0)},
        {"01/01/2024", "00:30:00", -1.0 / 24, QDate(2023, 12, 31), QTime(23, 30)},
        {"28/02/2023", "10:00:00", 1, QDate(2023, 3, 1), QTime(10, 0)},
        {"14/03/2024", "00:00:00", 1.0 / 24 * 1000, QDate(2024, 4, 24), QTime(16, 0)},
    };
    for (const Case& c : cases) {
        // Each case crosses a boundary: midnight, the leap day of 2024, the new year going
        // backwards, or the end of February 2023.
        const auto r = PlanTables::step(QString::fromUtf8(c.date), QString::fromUtf8(c.time), c.days);
        ASSERT_TRUE(r) << c.date;
        EXPECT_EQ(r->first, c.toDate) << c.date << " " << c.time;
        EXPECT_EQ(r->second, c.toTime) << c.date << " " << c.time;
    }
    // Out of the calendar, or from a field that does not read: no step.
    EXPECT_FALSE(PlanTables::step(QStringLiteral("31/12/9999"), QStringLiteral("23:30:00"), 1.0 / 24));
    EXPECT_FALSE(PlanTables::step(QStringLiteral("pas une date"), QStringLiteral("10:00:00"), 1));
    EXPECT_FALSE(PlanTables::step(QStringLiteral("14/03/2024"), QStringLiteral("25:00"), 1));
}

TEST_F(PlanParts, StripPointsFromEclipticRows) {
    // row builds an ecliptic-table row with plan_gen's own angle format, so stripPoint reads the
    // same text the window lists.
    auto row = [](double lon, double lat) {
        return QStringLiteral("Mars   ") + plan_gen::fmt_angle(lon, QStringLiteral("DMS"), false) + QStringLiteral(" |") +
               plan_gen::fmt_angle(lat, QStringLiteral("DMS"), true) + QStringLiteral(" |");
    };
    struct Case {
        double lon, lat;
        int x, y;
    };
    // x is W × whole degrees/360, cut down. 90 gives 2823.75, so 2823; 359.5 keeps 359, giving
    // 11263.6, so 11263.
    const Case cases[] = {
        {90, 2.5, 2823, 480},                 // the design-size case
        {90.99, 2.5, 2823, 480},              // whole degrees only
        {0, 0, 0, 698},                       // on the white line
        {0, -0.5, 0, 742},                    // the sign comes from the text
        {359.5, 8, 11263, 0},                 // top edge
        {180, -10.25, 5647, 1395 + 197},      // beyond the bottom edge, clipped by the box
        {12, 0.999, 376, 1395 - 783},         // seconds dropped
    };
    // Both locales must give the same points, so reading the row does not change with the locale.
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        for (const Case& c : cases) {
            const auto [x, y] = PlanTables::stripPoint(row(c.lon, c.lat), 11295, 1395);
            EXPECT_EQ(x, c.x) << c.lon << " " << c.lat << " " << locale;
            EXPECT_EQ(y, c.y) << c.lon << " " << c.lat << " " << locale;
        }
    }
    // A row with no angles to read falls back to x 0 and y 698, the same point as longitude 0 and
    // latitude 0.
    const auto [x, y] = PlanTables::stripPoint(QStringLiteral("Mars   rien à lire"), 11295, 1395);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 698);
}

TEST_F(PlanParts, ThreeTablesInOrderWithTheirColumns) {
    // rows works from plan_gen's globals, so the date and display modes are set first. The last
    // argument false gives the French titles; the final block passes true for the English ones.
    plan_gen::cur_jd = 2448908.5;
    plan_gen::ra_mode = QStringLiteral("HMS");
    plan_gen::lon_mode = QStringLiteral("DMS");
    plan_gen::lat_mode = QStringLiteral("DMS");
    plan_gen::dist_unit = QStringLiteral("KM");
    const auto fr = PlanTables::rows(QStringLiteral("10/13/1992"), QStringLiteral("12:00:00 AM"), false);
    EXPECT_EQ(plan_gen::coord_mode, QStringLiteral("ALL"));
    // Titles sit at rows 0, 13 and 25, column headers at 3, 15 and 27, the eight bodies from 4, 16
    // and 28, and dashes at 12 and 24.
    ASSERT_EQ(fr.size(), 36u);
    const QString when = QStringLiteral("10/13/1992  à 12:00:00 AM (TU)");
    EXPECT_EQ(fr[0].text, QStringLiteral("Coordonnées Géocentriques Equatoriales au ") + when);
    EXPECT_EQ(fr[1].text, QStringLiteral("* = millions"));
    EXPECT_EQ(fr[2].text, QStringLiteral(" "));
    EXPECT_EQ(fr[13].text, QStringLiteral("Coordonnées Géocentriques Ecliptiques au ") + when);
    EXPECT_EQ(fr[25].text, QStringLiteral("Coordonnées héliocentriques au ") + when);
    EXPECT_EQ(fr[12].text, QString(80, QLatin1Char('-')));
    EXPECT_EQ(fr[24].text, QString(80, QLatin1Char('-')));

    const char* labels[] = {"Soleil ", "Mercure", "Venus  ", "Mars   ", "Jupiter", "Saturne", "Uranus ", "Neptune"};
    const char* helio[] = {"Mercure", "Venus  ", "Terre  ", "Mars   ", "Jupiter", "Saturne", "Uranus ", "Neptune"};
    // bars lists the 1-based position of every '|', so columns are compared by where their
    // separators fall.
    auto bars = [](const QString& s) {
        QList<int> at;
        for (int i = 0; i < s.size(); ++i)
            if (s[i] == QLatin1Char('|')) at << i + 1;
        return at;
    };
    const QList<int> eq = {25, 43, 61, 74}, two = {25, 43};
    EXPECT_EQ(bars(fr[3].text), eq);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(labels[i]);
        const auto& e = fr[4 + i];
        EXPECT_TRUE(e.text.startsWith(QString::fromLatin1(labels[i])));
        EXPECT_EQ(bars(e.text), eq);
        EXPECT_EQ(e.text.size(), (i == 0 || i == 5) ? 77 : 79);
        // Equatorial rows give distances in millions of km (the "*" of row 1) and carry body 0.
        // Ecliptic rows carry body numbers 1 to 8.
        EXPECT_TRUE(e.text.contains(QStringLiteral(" km* |")));
        EXPECT_EQ(e.body, 0);
        const auto& c = fr[16 + i];
        EXPECT_TRUE(c.text.startsWith(QString::fromLatin1(labels[i])));
        EXPECT_EQ(c.body, i + 1);
        EXPECT_EQ(c.text.size(), 43);
        EXPECT_EQ(bars(c.text), two);
        const auto& h = fr[28 + i];
        EXPECT_TRUE(h.text.startsWith(QString::fromLatin1(helio[i])));
        EXPECT_EQ(bars(h.text), two);
        EXPECT_EQ(h.text.size(), 59);
    }
    EXPECT_EQ(bars(fr[15].text), two);
    EXPECT_EQ(bars(fr[27].text), two);
    EXPECT_EQ(fr[27].text.indexOf(QStringLiteral("Distance")) + 8, 58);
    int terre = 0;
    // Terre appears only in the heliocentric table, where it takes the Sun's place.
    for (const auto& r : fr) terre += r.text.startsWith(QStringLiteral("Terre  "));
    EXPECT_EQ(terre, 1);
    // The Sun's line of that date, and its place on the strip.
    EXPECT_EQ(fr[4].text.mid(7, 16), QStringLiteral("   13h 13m 30.7s"));
    EXPECT_EQ(fr[16].text.mid(7, 6), QStringLiteral("  199\u00B0"));

    const auto en = PlanTables::rows(QStringLiteral("10/13/1992"), QStringLiteral("12:00:00 AM"), true);
    ASSERT_EQ(en.size(), fr.size());
    QList<int> differ;
    for (size_t i = 0; i < fr.size(); ++i)
        if (fr[i].text != en[i].text) differ << static_cast<int>(i);
    // English changes only the three titles; the columns and numbers stay the same.
    EXPECT_EQ(differ, (QList<int>{0, 13, 25}));
    EXPECT_EQ(en[0].text, QStringLiteral("Equatorial Geocentric co-ordinates with ") + when);
    EXPECT_EQ(en[13].text, QStringLiteral("Ecliptic Geocentric co-ordinates with ") + when);
    EXPECT_EQ(en[25].text, QStringLiteral("Heliocentric co-ordinates with ") + when);
}

}  // namespace
