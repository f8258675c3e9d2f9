// Dispatchers: the sums in call order, degrees, the fold, the Sun and the text.
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <iomanip>
#include <map>
#include <string>
#include <vector>

#include "astro/vsop87d/plan_det.h"
#include "astro/vsop87d/series.h"
#include "support/fixture.h"

namespace {

using Vsop = AppFixture;

// Holds one parsed position in the order the text writes it: longitude, then latitude, then
// radius.
struct Lbr {
    double L, B, R;
};

// Reads "L|B|R" written with a "." separator.
Lbr fields(const QString& text) {
    // A text without exactly three fields gives NaN in every member, so each later EXPECT_NEAR or
    // agrees12 on it fails rather than indexing past the end of the list.
    const QStringList parts = text.split(QLatin1Char('|'));
    EXPECT_EQ(parts.size(), 3) << text.toStdString();
    if (parts.size() != 3) return {NAN, NAN, NAN};
    bool ok[3];
    // QLocale::c() reads only '.' as the decimal separator, whatever the application locale is, so
    // this parser works only on texts written with '.'. The comma-locale test splits and compares
    // strings instead.
    const Lbr out{QLocale::c().toDouble(parts[0], &ok[0]), QLocale::c().toDouble(parts[1], &ok[1]),
                  QLocale::c().toDouble(parts[2], &ok[2])};
    // A field that fails to convert comes back as 0 with its flag false. This check reports it,
    // since a bare 0 could otherwise pass a loose tolerance.
    EXPECT_TRUE(ok[0] && ok[1] && ok[2]) << text.toStdString();
    return out;
}

// The sum of one coordinate's routines in call order (radians or au).
double coordinate(const char* body, char letter, double t) {
    // Finds the body by name, then adds the values of every routine whose name starts with
    // body_letter, in the order the table stores them. For example, "venus_l" picks up venus_l0 to
    // venus_l5, and "mercury_l" also picks up the b and c blocks.
    for (const auto& b : plan_det::tables::bodies()) {
        if (std::string(b.name) != body) continue;
        const std::string prefix = std::string(body) + "_" + letter;
        bool first = true;
        double sum = 0;
        for (const auto& r : b.routines) {
            // rfind with position 0 can match only at the start, so this is a starts-with test on
            // the routine name.
            if (std::string(r.name).rfind(prefix, 0) != 0) continue;
            // The first routine's value is taken as it is, not added to the starting 0. Adding
            // -0.0 to +0.0 gives +0.0, so starting from the first value keeps the sign a sum of
            // signed zeros would otherwise lose.
            sum = first ? r.evaluate(t) : sum + r.evaluate(t);
            first = false;
        }
        return sum;
    }
    // An unknown body records a failure and returns NaN, so any comparison made with the result
    // also fails.
    ADD_FAILURE() << body;
    return NAN;
}

::testing::AssertionResult agrees12(double got, double want) {
    // The relative bound 5e-12·|want| means agreement to about 12 significant digits. For example,
    // want 182.60292031692 allows a difference of about 9.1e-10. With want equal to zero, only an
    // exact zero passes.
    if (std::fabs(got - want) <= 5e-12 * std::fabs(want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << got << " vs " << want;
}

struct Planet {
    const char* name;
    QString (*position)(double);
};

// Lists the seven one-argument dispatchers. Earth is absent because its dispatcher also takes a
// body text.
const Planet planets[] = {
    {"mercury", plan_det::vsop_mercury}, {"venus", plan_det::vsop_venus},     {"mars", plan_det::vsop_mars},
    {"jupiter", plan_det::vsop_jupiter}, {"saturn", plan_det::vsop_saturn},   {"uranus", plan_det::vsop_uranus},
    {"neptune", plan_det::vsop_neptune},
};

// Full check rows: sums in radians, the longitude in degrees before the fold, the
// floor of the fold (0: step skipped), the final degrees and the text.
struct FullCheck {
    QString (*position)(double);
    const char* body;
    double jd, L, B, R, step5, floor360, longitude, latitude;
    const char* text;
};

// clang-format off
const FullCheck fullChecks[] = {
    {plan_det::vsop_venus, "venus", 2451545.0, 3.18702218328711, 0.0569782849045214, 0.720212925271912,
     182.60292031692, 0, 182.60292031692, 3.26461524892305, "182.60292031692|3.26461524892305|0.720212925271912"},
    {plan_det::vsop_venus, "venus", 2448976.5, -68.6592610107808, -0.0457381528529135, 0.724601675955522,
     -3933.88588040487, -11, 26.1141195951332, -2.62060312119619, "26.1141195951332|-2.62060312119619|0.724601675955522"},
    {plan_det::vsop_venus, "venus", 2488070.0, 1024.5175096931, -0.0497496388072224, 0.72514959902547,
     58700.5293426681, 163, 20.5293426680801, -2.8504443359541, "20.5293426680801|-2.8504443359541|0.72514959902547"},
    {plan_det::vsop_venus, "venus", 2451300.5, -3.65687951725602, 0.0569001991357515, 0.718692959783708,
     -209.523762526608, 0, 150.476237473392, 3.2601412639325, "150.476237473392|3.2601412639325|0.718692959783708"},
    {plan_det::vsop_mercury, "mercury", 2451545.0, 4.429348103611, -0.0527573409200823, 0.466471475070463,
     253.782952331185, 0, 253.782952331185, -3.02277297305355, "253.782952331185|-3.02277297305355|0.466471475070463"},
    {plan_det::vsop_mercury, "mercury", 2448976.5, -178.68233342019, 0.0537928938103608, 0.419939706430944,
     -10237.7435785263, -29, 202.256421473734, 3.08210578312909, "202.256421473734|3.08210578312909|0.419939706430944"},
    {plan_det::vsop_mercury, "mercury", 2488070.0, 2612.87708114457, -0.119334882127019, 0.429999485249779,
     149706.829136046, 415, 306.82913604565, -6.83738509456936, "306.82913604565|-6.83738509456936|0.429999485249779"},
    {plan_det::vsop_mercury, "mercury", 2451450.5, -2.17058370307655, -0.0156273703821833, 0.458242191163796,
     -124.365285266164, 0, 235.634714733836, -0.895382367786845, "235.634714733836|-0.895382367786845|0.458242191163796"},
};
// clang-format on

}  // namespace

// For each row: sums L, B and R from the raw routines, converts L to degrees, checks the whole
// number of turns, then parses the dispatcher's text and checks both its values and its exact
// characters.
TEST_F(Vsop, VenusAndMercuryCheckTables) {
    for (const FullCheck& c : fullChecks) {
        SCOPED_TRACE(std::string(c.body) + " at JD " + std::to_string(c.jd));
        const double t = plan_det::julian_millennia(c.jd);
        const double L = coordinate(c.body, 'l', t);
        EXPECT_TRUE(agrees12(L, c.L));
        EXPECT_TRUE(agrees12(coordinate(c.body, 'b', t), c.B));
        EXPECT_TRUE(agrees12(coordinate(c.body, 'r', t), c.R));

        // atan(1) is π/4, so 45/atan(1) is 180/π. For example, 3.18702218328711 rad × 57.29577951…
        // gives 182.60292031692 degrees.
        const double degrees = (L * 45) / std::atan(1.0);
        EXPECT_TRUE(agrees12(degrees, c.step5));
        // For example, -3933.88588040487 / 360 is about -10.93, so its floor is -11. Adding 11·360
        // gives 26.1141195951332, the row's final longitude.
        if (c.floor360 != 0) {
            EXPECT_EQ(std::floor(degrees / 360), c.floor360);
        } else {
            // A zero in floor360 only requires the unfolded degrees to lie within one turn. The
            // row at JD 2451300.5 shows that a negative value inside one turn still ends up turned
            // positive: -209.523762526608 + 360 = 150.476237473392.
            EXPECT_LT(std::fabs(degrees), 360.0);
        }

        // The text's radius is compared with the summed R from the sums above, so the dispatcher
        // must not alter R. Its latitude is B in degrees, for example 0.0569782849045214 rad →
        // 3.26461524892305.
        const QString text = c.position(c.jd);
        const Lbr got = fields(text);
        // The folded longitude is checked to an absolute 1e-9 rather than relatively.
        EXPECT_NEAR(got.L, c.longitude, 1e-9);
        EXPECT_TRUE(agrees12(got.B, c.latitude));
        EXPECT_TRUE(agrees12(got.R, c.R));
        // Comparing the whole string also fixes the digit count, the '.' separator and the '|'
        // field order.
        EXPECT_EQ(text.toStdString(), c.text);
    }
}

// Each row's tolerance matches the digits its expected figures carry: 6e-11 for Mars's ten
// decimals, 6e-7 for six decimals, and up to 0.5 for Jupiter's coarse figures.
TEST_F(Vsop, OtherPlanetsAtTheirCheckDates) {
    struct Case {
        QString (*position)(double);
        const char* what;
        double jd, L, B, R, tolerance;
    };
    // clang-format off
    const Case cases[] = {
        // Mars, ten decimals.
        {plan_det::vsop_mars, "mars", 2451545.0, 359.4473072131, -1.4196738147, 1.3912076925, 6e-11},
        {plan_det::vsop_mars, "mars", 2455197.5, 116.7844254605, 1.7046214213, 1.6277926561, 6e-11},
        {plan_det::vsop_mars, "mars", 2447892.5, 230.7573238229, -0.0411775793, 1.5479874917, 6e-11},
        // Jupiter, as far as its figures go.
        {plan_det::vsop_jupiter, "jupiter", 2451545.0, 36.3, -1.17, 4.97, 0.05},
        {plan_det::vsop_jupiter, "jupiter", 2415020.0, 234, 0.925, 5.39, 0.5},
        {plan_det::vsop_jupiter, "jupiter", 2816795.0, 162, 0.971, 5.37, 0.5},
        // Uranus and Neptune, six decimals.
        {plan_det::vsop_uranus, "uranus", 2451545.0, 316.418726, -0.684844, 19.924048, 6e-7},
        {plan_det::vsop_uranus, "uranus", 2415020.0, 248.650856, 0.066293, 18.992716, 6e-7},
        {plan_det::vsop_neptune, "neptune", 2451545.0, 303.929068, 0.241999, 30.120533, 6e-7},
        {plan_det::vsop_neptune, "neptune", 2415020.0, 85.692686, -1.258273, 29.871035, 6e-7},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at JD " + std::to_string(c.jd));
        // fields() parses with '.', which holds because this test does not change the fixture's
        // locale.
        const Lbr got = fields(c.position(c.jd));
        EXPECT_NEAR(got.L, c.L, c.tolerance);
        EXPECT_NEAR(got.B, c.B, c.tolerance);
        EXPECT_NEAR(got.R, c.R, c.tolerance);
    }
    // Jupiter's longitude sums that pass the fold.
    EXPECT_NEAR(coordinate("jupiter", 'l', -0.1), -52.5, 0.05);
    EXPECT_NEAR(coordinate("jupiter", 'l', 1.0), 531, 0.5);
    // Mars's sums before the degrees.
    EXPECT_NEAR(coordinate("mars", 'l', plan_det::julian_millennia(2455197.5)), 39.7373845824, 6e-11);
}

// before holds the degrees prior to the fold. For example, at JD 2415020.0, -1173.501078 + 4·360
// gives 266.4989216.
TEST_F(Vsop, SaturnAtItsFourDates) {
    struct Case {
        double jd, before, L, B, R;
    };
    const Case cases[] = {
        {2451545.0, 45.72225414, 45.72225414, -2.303199517, 9.183848372},
        {2415020.0, -1173.501078, 266.4989216, 1.104097746, 10.06685320},
        {2488070.0, 1280.006559, 200.0065590, 2.474648208, 9.666275484},
        {2447892.5, -73.87878286, 286.1212171, 0.3225198252, 10.02714820},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd);
        const double before = (coordinate("saturn", 'l', plan_det::julian_millennia(c.jd)) * 45) / std::atan(1.0);
        // All Saturn checks use a relative tolerance of 6e-10. fabs is needed only where the
        // expected value can be negative.
        EXPECT_NEAR(before, c.before, 6e-10 * std::fabs(c.before));
        const Lbr got = fields(plan_det::vsop_saturn(c.jd));
        EXPECT_NEAR(got.L, c.L, 6e-10 * c.L);
        EXPECT_NEAR(got.B, c.B, 6e-10 * std::fabs(c.B));
        EXPECT_NEAR(got.R, c.R, 6e-10 * c.R);
    }
    // An exact check on one date pins the digits and separators of Saturn's text as well.
    EXPECT_EQ(plan_det::vsop_saturn(2415020.0), "266.498921585623|1.1040977456316|10.0668531997277");
}

// Longitude and radius are given to five decimals, hence 5e-6. The third date carries more
// latitude digits, so its bound is tighter.
TEST_F(Vsop, EarthAtItsThreeDates) {
    struct Case {
        double jd, L, B, R, bTolerance;
    };
    const Case cases[] = {
        {2451545.0, 100.37784, -0.00023, 0.98333, 5e-6},
        {2448908.5, 19.90730, -0.00021, 0.99761, 5e-6},
        {2415020.0, 99.64438, -0.0000325, 0.98327, 5e-8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd);
        // The second argument chooses the body. Here "E" asks for the Earth.
        const Lbr got = fields(plan_det::vsop_earth(c.jd, "E"));
        EXPECT_NEAR(got.L, c.L, 5e-6);
        EXPECT_NEAR(got.B, c.B, c.bTolerance);
        EXPECT_NEAR(got.R, c.R, 5e-6);
    }
}

// The Sun's position is derived from the Earth's at the same date: longitude plus 180° folded into
// [0, 360), latitude negated, radius unchanged. JD 2460000.5 has no reference figures and checks
// only these relations.
TEST_F(Vsop, SunIsTheEarthTurnedRound) {
    for (double jd : {2451545.0, 2448908.5, 2415020.0, 2460000.5}) {
        SCOPED_TRACE(jd);
        const QString earthText = plan_det::vsop_earth(jd, "E");
        const Lbr earth = fields(earthText);
        const Lbr sun = fields(plan_det::vsop_earth(jd, "S"));
        EXPECT_NEAR(sun.L, plan_det::fold_longitude(earth.L + 180), 1e-12);
        EXPECT_GE(sun.L, 0.0);
        EXPECT_LT(sun.L, 360.0);
        // Negation is exact, so this is an equality check rather than a tolerance.
        EXPECT_EQ(sun.B, -earth.B);
        EXPECT_EQ(sun.R, earth.R);
        // section('|', 2) takes the third field. The radius texts must match character for
        // character, not just in value.
        EXPECT_EQ(earthText.section('|', 2), plan_det::vsop_earth(jd, "S").section('|', 2));
    }
}

// These cases pin the selection rule: leading spaces are skipped, and a first remaining 's' or 'S'
// selects the Sun in any spelling. Everything else selects the Earth, including the empty text,
// spaces only, and an 'S' that is not first, as in "x S".
TEST_F(Vsop, BodyTextSelectsSunByItsFirstCharacter) {
    const double jd = 2448908.5;
    const QString earth = plan_det::vsop_earth(jd, "E");
    const QString sun = plan_det::vsop_earth(jd, "S");
    // If both answers were equal, every check below would pass trivially, so the test stops here.
    ASSERT_NE(earth, sun);
    for (const char* body : {"S", "s", "sun", " S", "Soleil", "  sun  "})
        EXPECT_EQ(plan_det::vsop_earth(jd, body), sun) << body;
    for (const char* body : {"E", "EARTH", "", "   ", "Terre", "x S"})
        EXPECT_EQ(plan_det::vsop_earth(jd, body), earth) << body;
}

// Each input maps into one turn by whole multiples of 360. For example, -400 + 720 = 320 and 1000
// - 720 = 280. Values already inside [0, 360) come back unchanged, down to the last bit.
TEST_F(Vsop, FoldBringsLongitudeIntoOneTurn) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {
        {725, 5},           {360, 0},     {-360, 0},    {720, 0},       {-10, 350},
        {-400, 320},        {359.5, 359.5}, {1000, 280}, {-90, 270},     {-450, 270},
        {300, 300},         {-0.5, 359.5}, {-725, 355}, {0, 0},
        {359.99999999999994, 359.99999999999994},
        {-1173.501078, -1173.501078 + 1440},
    };
    // EXPECT_EQ on doubles demands the exact same value. The Saturn row must therefore equal the
    // double that -1173.501078 + 1440 rounds to.
    for (const Case& c : cases) EXPECT_EQ(plan_det::fold_longitude(c.in), c.out) << c.in;
    // Just below 0, adding 360 rounds to 360 itself.
    EXPECT_EQ(plan_det::fold_longitude(-1e-14), 360.0);
}

// The two dates lie about 1.9 millennia before and 8.0 millennia after J2000. Every dispatcher
// must still give a longitude within one turn, finite latitude and radius, and a positive radius.
TEST_F(Vsop, LongitudeStaysInOneTurnAtTheEndsOfTheCalendar) {
    // 1 January 100 and 31 December 9999.
    for (double jd : {1757584.5, 5373483.5}) {
        SCOPED_TRACE(jd);
        std::vector<QString> texts;
        texts.push_back(plan_det::vsop_earth(jd, "E"));
        // "Sun" exercises selection by the first character rather than by the bare "S".
        texts.push_back(plan_det::vsop_earth(jd, "Sun"));
        for (const Planet& p : planets) texts.push_back(p.position(jd));
        for (const QString& text : texts) {
            const Lbr got = fields(text);
            EXPECT_GE(got.L, 0.0) << text.toStdString();
            EXPECT_LT(got.L, 360.0) << text.toStdString();
            EXPECT_TRUE(std::isfinite(got.B) && std::isfinite(got.R)) << text.toStdString();
            EXPECT_GT(got.R, 0.0) << text.toStdString();
        }
    }
}

// With the fixture's locale set to fr_FR, the expected texts have the same digits as the '.' rows
// above, with ',' as the decimal separator and '|' still between fields.
TEST_F(Vsop, CommaLocaleWritesCommas) {
    setLocale("fr_FR");
    EXPECT_EQ(plan_det::vsop_mercury(2448976.5), "202,256421473734|3,08210578312909|0,419939706430944");
    EXPECT_EQ(plan_det::vsop_venus(2448976.5), "26,1141195951332|-2,62060312119619|0,724601675955522");
    EXPECT_EQ(plan_det::vsop_saturn(2415020.0), "266,498921585623|1,1040977456316|10,0668531997277");
    for (const Planet& p : planets) {
        // The fields are split rather than passed to fields(), whose C-locale parsing cannot read
        // a comma.
        const QStringList parts = p.position(2455197.5).split('|');
        ASSERT_EQ(parts.size(), 3) << p.name;
        for (const QString& field : parts) EXPECT_TRUE(field.contains(',')) << p.name << " " << field.toStdString();
    }
    // Exactly three commas means one decimal comma in each of the three fields and no comma used
    // as a digit group separator.
    for (const char* body : {"E", "S"}) EXPECT_EQ(plan_det::vsop_earth(2455197.5, body).count(','), 3);
}
