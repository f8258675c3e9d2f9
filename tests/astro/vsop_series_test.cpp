// Series routines at the check dates. The blocks of hundreds of tiny terms that nearly
// cancel (mercury_l0b, mercury_r0c, ...) test their coefficients term by term: one unit
// in the eleventh decimal of a single amplitude moves them far beyond 12 digits.
#include <cmath>
#include <iomanip>
#include <limits>
#include <map>
#include <string>

#include "astro/vsop87d/plan_det.h"
#include "astro/vsop87d/series.h"
#include "support/fixture.h"

namespace {

// NaN cannot be a real expected value, so agrees12 treats it as "either +0 or -0 passes".
const double anyZero = std::numeric_limits<double>::quiet_NaN();  // zero, sign not given

// Holds one routine, its name for messages, and its expected values at the three dates in
// checkDates order.
struct Check {
    double (*routine)(double);
    const char* name;
    double at[3];  // JD 2451545.0, 2448976.5, 2488070.0
};

// These dates give t = 0, about -0.00703 and exactly 0.1 millennium from J2000.
const double checkDates[3] = {2451545.0, 2448976.5, 2488070.0};

// Expands to the function pointer and its own name as a string, filling the first two fields of
// Check.
#define R(f) plan_det::f, #f
// clang-format off
const Check checks[] = {
    {R(venus_l0), {3.18702218328711, 3.16401835988943, 3.16446581015914}},
    {R(venus_l1), {0.0, -71.8232793954255, 1021.35303889541}},
    {R(venus_l2), {0.0, 2.47550914354151e-08, 4.9882456980523e-06}},
    {R(venus_l3), {-0.0, 1.96700769527037e-13, -6.00651880452936e-10}},
    {R(venus_l4), {-0.0, -2.66952922148883e-15, -1.09485742787537e-10}},
    {R(venus_l5), {-0.0, 1.33069124458286e-19, -7.56631446420578e-14}},
    {R(venus_b0), {0.0569782849045214, -0.0457159117784958, -0.050014747804826}},
    {R(venus_b1), {-0.0, -2.22499075851484e-05, 0.000263166392133078}},
    {R(venus_b2), {-0.0, 8.83161554236053e-09, 1.9464313843836e-06}},
    {R(venus_b3), {0.0, 1.55214404385597e-12, -3.81412245162365e-09}},
    {R(venus_b4), {0.0, -2.60294842806032e-16, -1.1812898730421e-11}},
    {R(venus_b5), {-0.0, -4.06443605379158e-20, 2.15186040009136e-14}},
    {R(venus_r0), {0.720212925271912, 0.724601059285743, 0.725162540210463}},
    {R(venus_r1), {anyZero, 6.1714775389077e-07, -1.28578886857648e-05}},
    {R(venus_r2), {anyZero, -4.77826409805956e-10, -8.3746729720891e-08}},
    {R(venus_r3), {anyZero, -1.47831883383475e-13, 4.50622871444845e-10}},
    {R(venus_r4), {anyZero, -3.36051177919467e-18, -1.95998994941278e-13}},
    {R(venus_r5), {anyZero, 5.39700931920206e-21, -3.49831385877233e-15}},

    {R(mercury_l0), {4.42934811028085, 4.77397905162279, 4.06179722279519}},
    {R(mercury_l0b), {-5.86325564625451e-9, -4.76666671464198e-9, -7.139519083653e-9}},
    {R(mercury_l0c), {-8.0659106383894e-10, 6.8198847413123e-10, 2.23350374265381e-10}},
    {R(mercury_l1), {0.0, -183.456312488165, 2608.81527759544}},
    {R(mercury_l1b), {0.0, -5.0923086086066e-12, 4.27707147896262e-11}},
    {R(mercury_l2), {0.0, 2.04419636442728e-08, 6.33424585910167e-06}},
    {R(mercury_l3), {0.0, 2.59069283288619e-13, -9.16963279857145e-10}},
    {R(mercury_l4), {-0.0, -2.75862511202848e-15, -1.16026530763508e-10}},
    {R(mercury_l5), {-0.0, 1.57444829931432e-19, -8.08433534543574e-14}},
    {R(mercury_b0), {-0.0527573406554807, 0.0537615768372236, -0.119189633863732}},
    {R(mercury_b0b), {-2.64601630148066e-10, -3.46713042454846e-09, 9.66082852717791e-10}},
    {R(mercury_b1), {-0.0, 3.13246768241753e-05, -0.000146513934942783}},
    {R(mercury_b2), {0.0, -4.23549499851391e-09, 1.26302098209527e-06}},
    {R(mercury_b3), {0.0, -1.06154097455811e-12, 1.68966501004928e-09}},
    {R(mercury_b4), {-0.0, 6.17659913430674e-17, -5.0703397165477e-12}},
    {R(mercury_b5), {-0.0, 2.81731761967285e-20, -4.38194776110534e-15}},
    {R(mercury_r0), {0.466471474705889, 0.419926987496281, 0.429826697784409}},
    {R(mercury_r0b), {3.28777049656763e-10, 1.4534633311184e-09, 1.42892575551812e-10}},
    {R(mercury_r0c), {3.57970164608294e-11, 9.17859094130314e-11, -4.2623873998543e-11}},
    {R(mercury_r1), {-0.0, 1.27181786306311e-05, 0.000172956181274446}},
    {R(mercury_r1b), {-0.0, 1.90631386292564e-12, -5.28751163716235e-12}},
    {R(mercury_r2), {-0.0, -7.91085314889509e-10, -1.68642729049934e-07}},
    {R(mercury_r3), {-0.0, -3.78347678427622e-14, -1.68272112103148e-10}},
    {R(mercury_r4), {0.0, 8.55743377427639e-18, 1.1607064315022e-13}},
    {R(mercury_r5), {-0.0, 5.63558692337518e-22, -7.16154524072766e-17}},
};
// clang-format on
#undef R

// Agreement to 12 significant digits.
::testing::AssertionResult agrees12(double got, double want) {
    // got == 0.0 holds for both +0.0 and -0.0, so this accepts either sign.
    if (std::isnan(want)) {
        if (got == 0.0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << got << " is not zero";
    }
    // An expected zero carries its sign. For example, venus_l3 at J2000 must give -0.0, and +0.0
    // fails.
    if (want == 0.0) {
        if (got == 0.0 && std::signbit(got) == std::signbit(want)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << got << " is not " << (std::signbit(want) ? "-0" : "+0");
    }
    // The relative bound is the same 12-significant-digit test as in the position tests.
    if (std::fabs(got - want) <= 5e-12 * std::fabs(want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << got << " vs " << want;
}

// Maps each routine name to its table entry. A repeated name would keep only the last routine with
// that name.
std::map<std::string, const plan_det::tables::Routine*> routinesByName() {
    std::map<std::string, const plan_det::tables::Routine*> out;
    for (const auto& body : plan_det::tables::bodies())
        for (const auto& r : body.routines) out[r.name] = &r;
    return out;
}

// A series' value: the results of its routines (name, name+"b", ...) added in order.
double seriesValue(const std::string& series, double t) {
    // The map is rebuilt on every call. at() throws std::out_of_range if the first routine of the
    // series does not exist.
    const auto routines = routinesByName();
    double sum = routines.at(series)->evaluate(t);
    // Only the b and c blocks are looked for, and they are added left to right after the first
    // routine. The rounding therefore matches summing the separate blocks in order.
    for (const char* suffix : {"b", "c"}) {
        const auto it = routines.find(series + suffix);
        if (it != routines.end()) sum += it->second->evaluate(t);
    }
    return sum;
}

}  // namespace

// The comparisons are exact. For example, (2448976.5 - 2451545) / 365250 = -2568.5 / 365250 must
// give exactly -0.007032169746748802, and 36525 / 365250 must give exactly 0.1.
TEST(VsopSeries, CheckDatesGiveMillennia) {
    EXPECT_EQ(plan_det::julian_millennia(2451545.0), 0.0);
    EXPECT_EQ(plan_det::julian_millennia(2448976.5), -0.007032169746748802);
    EXPECT_EQ(plan_det::julian_millennia(2488070.0), 0.1);
}

TEST(VsopSeries, VenusAndMercuryRoutinesAtCheckDates) {
    for (const Check& c : checks)
        for (int i = 0; i < 3; ++i) {
            double t = plan_det::julian_millennia(checkDates[i]);
            EXPECT_TRUE(agrees12(c.routine(t), c.at[i])) << c.name << " at JD " << checkDates[i];
        }
}

TEST(VsopSeries, SplitSeriesAreSumsOfSeparateBlocks) {
    // Mercury's L0 as three separate sums (first two added first).
    const double t = plan_det::julian_millennia(2448976.5);
    // The parentheses fix the order of addition, since floating-point sums depend on grouping. The
    // result differs from mercury_l0 alone in the ninth decimal.
    const double l0 = (plan_det::mercury_l0(t) + plan_det::mercury_l0b(t)) + plan_det::mercury_l0c(t);
    EXPECT_TRUE(agrees12(l0, 4.77397904753811));
    EXPECT_TRUE(agrees12(plan_det::mercury_l1(t) + plan_det::mercury_l1b(t), -183.45631248817));
    // This is the same three blocks at t = 0.1: 4.06179722279519 - 7.139519083653e-9 +
    // 2.23350374265381e-10 gives 4.06179721587902.
    EXPECT_TRUE(agrees12(seriesValue("mercury_l0", 0.1), 4.06179721587902));
    // Each block multiplies its own sum by t: term 1 of L1 adds 26088.1470622275 and
    // the other 499 amplitudes add up to 0.0154; those of L1b to 2.086e-8.
    for (double tt : {-2.0, 1.0, 3.5}) {
        EXPECT_NEAR(plan_det::mercury_l1(tt), 26088.1470622275 * tt, 0.0154 * std::fabs(tt));
        EXPECT_LE(std::fabs(plan_det::mercury_l1b(tt)), 2.086e-8 * std::fabs(tt));
    }
}

// t = 0.01 and -0.01 are JD 2455197.5 and 2447892.5, the Mars dates of the position test. L at t =
// 0 is 6.2735389983 rad, about 359.447°.
TEST(VsopSeries, MarsSumsOverAllRoutines) {
    struct Case { double t, L, B, R; };
    const Case cases[] = {
        {0.0, 6.2735389983, -0.0247779824, 1.3912076925},
        {0.01, 39.7373845824, 0.0297512563, 1.6277926561},
        {-0.01, -27.3884514621, -0.0007186843, 1.5479874917},
    };
    for (const Case& c : cases) {
        double L = 0, B = 0, R = 0;
        for (int n = 0; n <= 5; ++n) {
            // For every power from 0 to 5, each of Mars's series is summed with its b and c blocks
            // wherever they exist.
            L += seriesValue("mars_l" + std::to_string(n), c.t);
            B += seriesValue("mars_b" + std::to_string(n), c.t);
            R += seriesValue("mars_r" + std::to_string(n), c.t);
        }
        EXPECT_NEAR(L, c.L, 6e-11) << c.t;
        EXPECT_NEAR(B, c.B, 6e-11) << c.t;
        EXPECT_NEAR(R, c.R, 6e-11) << c.t;
    }
    // The middle blocks of L0 and R0 and the leading blocks of L1 and R1.
    EXPECT_NEAR(plan_det::mars_l0b(0.0), 3.3e-8, 0.05e-8);
    EXPECT_NEAR(plan_det::mars_r0b(0.0), -2.8e-8, 0.05e-8);
    EXPECT_NEAR(plan_det::mars_l1(1.0), 3.34e3, 0.005e3);
    EXPECT_NEAR(plan_det::mars_r1(1.0), 1.10e-2, 0.005e-2);
}

TEST(VsopSeries, SaturnSeriesValues) {
    // At t = 0, only the power-0 series contribute, so these values alone are Saturn's L, B and R
    // at J2000. For example, 9.183848372 matches the radius in the Saturn position test.
    EXPECT_NEAR(seriesValue("saturn_l0", 0.0), 0.7980038761, 6e-11);
    EXPECT_NEAR(seriesValue("saturn_b0", 0.0), -0.04019841490, 6e-12);
    EXPECT_NEAR(seriesValue("saturn_r0", 0.0), 9.183848372, 6e-10);
    const std::map<std::string, double> at01 = {
        {"l0", 0.9869962270},      {"l1", 21.35333499},        {"l2", -2.501337702e-06},
        {"l3", 1.883153955e-07},   {"l4", 3.065409551e-10},    {"l5", -1.514314218e-11},
        {"b0", 0.04322673861},     {"b1", -3.424878186e-05},   {"b2", -1.734851748e-06},
        {"b3", 4.135640534e-09},   {"b4", -4.671751378e-11},   {"b5", -2.363578135e-13},
        {"r0", 9.672831832},       {"r1", -0.006575361240},    {"r2", 1.866740290e-05},
        {"r3", 3.473525296e-07},   {"r4", -8.791289911e-10},   {"r5", -1.685987064e-11},
    };
    // Each series at t = 0.1 must agree to within 6e-10 of its own size. The map's alphabetical
    // order has no effect on the checks.
    for (const auto& [series, want] : at01)
        EXPECT_NEAR(seriesValue("saturn_" + series, 0.1), want, 6e-10 * std::fabs(want)) << series;
}

// Only the power-0 series are nonzero at J2000. The l0b block and the b0 routine are checked alone
// to about two significant digits.
TEST(VsopSeries, JupiterPowerZeroAtJ2000) {
    EXPECT_NEAR(seriesValue("jupiter_l0", 0.0), 0.633, 0.0005);
    EXPECT_NEAR(plan_det::jupiter_l0b(0.0), -8.9e-9, 0.05e-9);
    EXPECT_NEAR(plan_det::jupiter_b0(0.0), -2.05e-2, 0.005e-2);
    EXPECT_NEAR(seriesValue("jupiter_r0", 0.0), 4.97, 0.005);
}

// At t = 0, a routine of power above zero must return zero, and -0.0 also passes EXPECT_EQ. Each
// power-0 routine must return a nonzero value.
TEST(VsopSeries, EveryHigherPowerVanishesAtJ2000) {
    for (const auto& body : plan_det::tables::bodies())
        for (const auto& r : body.routines) {
            const double v = r.evaluate(0.0);
            if (r.power > 0)
                EXPECT_EQ(v, 0.0) << r.name;
            else
                EXPECT_NE(v, 0.0) << r.name;
        }
}
