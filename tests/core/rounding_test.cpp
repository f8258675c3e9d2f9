#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "core/rounding.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

namespace {

using numeric::Reason;

class RoundingTest : public AppFixture {};

mpq_class q(const char* text) {
    mpq_class r(text, 10);
    r.canonicalize();
    return r;
}
const mpq_class tiny = q("1/1000000000000000000000000000000");  // 1E-30

// Exact steps on decimals; values by Python's fractions.
TEST_F(RoundingTest, DecimalStepsAreExact) {
    EXPECT_EQ(numeric::power_of_ten(-3), q("1/1000"));
    EXPECT_EQ(numeric::power_of_ten(5), q("100000"));

    const struct {
        mpq_class x;
        long exponent;
    } exponents[] = {
        {q("123/10000"), -2}, {q("1000"), 3}, {mpq_class(1000 - tiny), 2}, {q("-5"), 0},
        {mpq_class(1) / numeric::power_of_ten(400), -400}, {mpq_class(numeric::power_of_ten(400) - 1), 399},
    };
    for (const auto& c : exponents) EXPECT_EQ(numeric::decimal_exponent(c.x), c.exponent) << c.x.get_str();

    const struct {
        mpq_class x;
        long whole;
    } halves[] = {
        {q("5/2"), 2}, {q("7/2"), 4}, {q("-5/2"), -2}, {q("-7/2"), -4}, {mpq_class(q("5/2") + tiny), 3},
        {mpq_class(q("-5/2") - tiny), -3}, {q("-1/2"), 0}, {q("7/3"), 2}, {q("-7/3"), -2},
    };
    for (const auto& c : halves) EXPECT_EQ(numeric::half_even(c.x), c.whole) << c.x.get_str();

    const struct {
        mpq_class x;
        long decimals;
        mpq_class rounded;
    } places[] = {
        {q("1005/1000"), 2, q("1")},        {q("1015/1000"), 2, q("102/100")}, {q("-1125/1000"), 2, q("-112/100")},
        {q("1250"), -2, q("1200")},         {q("1350"), -2, q("1400")},        {q("2/3"), 8, q("66666667/100000000")},
        {mpq_class(q("1125/1000") + tiny), 2, q("113/100")},
    };
    for (const auto& c : places) EXPECT_EQ(numeric::to_decimals(c.x, c.decimals), c.rounded) << c.x.get_str();
}

// The single nearest to the value, 0, or OutOfRange past the largest single or below the smallest
// normal one (a half unit above the largest rounds up to 2^128, past it).
TEST_F(RoundingTest, SinglesKeepTheRangeRule) {
    const mpq_class max(FLT_MAX), min(FLT_MIN);
    const mpq_class ulp_max = mpq_class(mpz_class(1) << 104);
    const struct {
        mpq_class x;
        std::optional<float> single;  // nullopt: OutOfRange
    } cases[] = {
        {0, 0.0F},
        {q("1/3"), 1.0F / 3.0F},
        {max, FLT_MAX},
        {mpq_class(max + ulp_max / 4), FLT_MAX},
        {mpq_class(max + ulp_max / 2), std::nullopt},
        {mpq_class(-max - ulp_max / 2), std::nullopt},
        {min, FLT_MIN},
        {mpq_class(min - min / (1 << 30)), FLT_MIN},  // rounds to the smallest normal single
        {mpq_class(min / 2), std::nullopt},
        {q("1/100000000000000000000000000000000000000000000"), std::nullopt},  // 1E-44
        {mpq_class(-min), -FLT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x.get_str());
        const numeric::Outcome<float> r = numeric::to_single(c.x);
        ASSERT_EQ(r.has_value(), c.single.has_value());
        if (r) EXPECT_EQ(*r, *c.single);
        else EXPECT_EQ(r.reason(), Reason::OutOfRange);
    }
    EXPECT_EQ(numeric::to_single(std::numeric_limits<double>::quiet_NaN()).reason(), Reason::Undefined);
    EXPECT_EQ(numeric::to_single(HUGE_VAL).reason(), Reason::OutOfRange);
    EXPECT_EQ(numeric::to_single(1E-44).reason(), Reason::OutOfRange);
    EXPECT_EQ(numeric::to_single(0.1).value_or(0), 0.1F);
}

// The texts of the largest and the smallest normal double lie just past the range: they read as
// those doubles; every other value is itself.
TEST_F(RoundingTest, TheEndsOfTheRangeReadBackAsTheirDoubles) {
    const mpq_class max(DBL_MAX), min(DBL_MIN);
    const struct {
        mpq_class text;
        mpq_class value;
    } cases[] = {
        {q("179769313486232") * numeric::power_of_ten(294), max},
        {q("-179769313486232") * numeric::power_of_ten(294), mpq_class(-max)},
        {q("179769313486233") * numeric::power_of_ten(294), q("179769313486233") * numeric::power_of_ten(294)},
        {q("22250738585072") * numeric::power_of_ten(-321), min},
        {q("-22250738585072") * numeric::power_of_ten(-321), mpq_class(-min)},
        {q("22250738585071") * numeric::power_of_ten(-321), q("22250738585071") * numeric::power_of_ten(-321)},
        {max, max},
        {min, min},
        {q("1/3"), q("1/3")},
        {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(numeric::written_value(c.text), c.value) << c.text.get_str();
}

// round_once gives the nearest double, or the next one toward the exact value where a 15-digit
// midpoint lies between them: 0.1000000000000005 is a tie that goes to 0.1, and its nearest double
// 0.1000000000000005051... lies past the midpoint, 0.10000000000000049127... below it (Python).
TEST_F(RoundingTest, RoundOnceReadsAsTheExactValueRoundedOnce) {
    const mpq_class tie = q("1000000000000005/10000000000000000");
    const numeric::Outcome<double> r = numeric::round_once(tie);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, std::nextafter(0.1000000000000005, 0.0));
    EXPECT_EQ(vb::Str(*r), QStringLiteral("0.1"));
    // Just above the tie the nearest double is kept, and reads as the value rounded up.
    const numeric::Outcome<double> above = numeric::round_once(mpq_class(tie + tiny));
    ASSERT_TRUE(above);
    EXPECT_EQ(*above, 0.1000000000000005);
    EXPECT_EQ(vb::Str(*above), QStringLiteral("0.100000000000001"));
    // A % of 1000000000000015: 10000000000000.15, a tie the binary value would not show.
    EXPECT_EQ(vb::Str(numeric::round_once(q("100000000000001500/10000")).value_or(0)), QStringLiteral("10000000000000.2"));
    // The range rule on rationals.
    EXPECT_EQ(numeric::round_once(mpq_class(mpq_class(DBL_MIN) / 2)).reason(), Reason::OutOfRange);
    EXPECT_EQ(numeric::round_once(q("179769313486232") * numeric::power_of_ten(294)).reason(), Reason::OutOfRange);
}

}  // namespace

namespace {

// A ball is shown only when all of it rounds alike: one that stays around a 15-digit midpoint
// (0,5 + 1E-16 +- 2^-bits: its rounding changes inside) or around 0 is never decided, and says so.
TEST_F(RoundingTest, OnlyABallThatRoundsAlikeIsShown) {
    const auto ball = [](const char* mid, bool radius) {
        return [=](arb_ptr r, slong bits) -> std::optional<Reason> {
            arb_set_str(r, mid, bits + 64);
            if (radius) mag_set_ui_2exp_si(arb_radref(r), 1, -bits);
            return std::nullopt;
        };
    };
    EXPECT_EQ(numeric::round_proven(ball("0.1", true)).value_or(0), 0.1);
    EXPECT_EQ(numeric::round_proven(ball("0.1000000000000005", true)).reason(), Reason::Undecided);
    EXPECT_EQ(numeric::round_proven(ball("0", true)).reason(), Reason::Undecided);
    EXPECT_EQ(numeric::round_proven(ball("0", false)).value_or(1), 0.0);
    EXPECT_EQ(numeric::round_proven(ball("1e-400", true)).reason(), Reason::OutOfRange);
    EXPECT_EQ(numeric::round_proven(ball("-1e400", true)).reason(), Reason::OutOfRange);
    EXPECT_EQ(numeric::round_proven([](arb_ptr, slong) -> std::optional<Reason> { return Reason::Undefined; }).reason(),
              Reason::Undefined);
}

// The time is the processor's: a first ball that the wall clock finds long only because the thread
// waited (a busy machine; here a sleep) does not stop the next precision, which decides. A first
// ball that is long on the processor too still says Undecided.
TEST_F(RoundingTest, TheTimeIsTheProcessorsNotTheWallClocks) {
    const auto decided_at_128 = [](bool busy) {
        return [busy, first = true](arb_ptr r, slong bits) mutable -> std::optional<Reason> {
            if (busy && bits == 64) {  // work on the processor, each time
                const auto end = numeric::thread_time() + numeric::kKeyTime;
                while (numeric::thread_time() < end) {
                }
            } else if (std::exchange(first, false)) {
                std::this_thread::sleep_for(2 * numeric::kKeyTime);  // a wait, once
            }
            // 0,1 + 2^-100 +- 2^-bits: only 64 bits leave it around the double halfway points.
            arb_set_str(r, "0.10000000000000000000000000000078886090522101180541", bits + 64);
            mag_set_ui_2exp_si(arb_radref(r), 1, bits > 64 ? -bits : -50);
            return std::nullopt;
        };
    };
    EXPECT_EQ(numeric::round_proven(decided_at_128(false)).value_or(0), 0.1);
    EXPECT_EQ(numeric::round_proven(decided_at_128(true)).reason(), Reason::Undecided);
}

// A value worked within a text's time counts what the text spent before it: begun with only a
// millisecond left, a value whose first ball takes a few does not go on to its next precision.
TEST_F(RoundingTest, AValueBegunLateInATextsTimeEndsWithIt) {
    const auto decided_at_128 = [](arb_ptr r, slong bits) -> std::optional<Reason> {
        if (bits == 64) {  // a few milliseconds of work on the processor
            const auto end = numeric::thread_time() + std::chrono::milliseconds(5);
            while (numeric::thread_time() < end) {
            }
        }
        arb_set_str(r, "0.10000000000000000000000000000078886090522101180541", bits + 64);
        mag_set_ui_2exp_si(arb_radref(r), 1, bits > 64 ? -bits : -50);
        return std::nullopt;
    };
    EXPECT_EQ(numeric::round_proven(decided_at_128).value_or(0), 0.1);
    {
        const auto start = numeric::thread_time() - (numeric::kDecisionTime - std::chrono::milliseconds(1));
        const numeric::SharedTime late([start] { return numeric::thread_time() - start; });
        EXPECT_EQ(numeric::round_proven(decided_at_128).reason(), Reason::Undecided);
        {
            // The innermost holds while it lives.
            const numeric::SharedTime early([] { return std::chrono::nanoseconds{0}; });
            EXPECT_EQ(numeric::round_proven(decided_at_128).value_or(0), 0.1);
        }
        EXPECT_EQ(numeric::round_proven(decided_at_128).reason(), Reason::Undecided);
    }
    EXPECT_EQ(numeric::round_proven(decided_at_128).value_or(0), 0.1);
}

// A ball is decided by its exact ends, on either side of a 15-digit midpoint or of the point
// halfway between two doubles, at every size: by the fast test in doubles where it applies,
// else exactly. Values by Python's fractions (the double round_once gives every point, or none
// where two points differ).
TEST_F(RoundingTest, ABallRoundsAsAllItsPoints) {
    constexpr double kNone = -1;
    const struct {
        const char* mid;
        int radius_bits;  // radius 2^-radius_bits
        double expected;
    } cases[] = {
        {"0.100000000000000500000000000001", 110, 0.1000000000000005},
        {"0.100000000000000499999999999999", 110, 0.10000000000000049},
        {"0.1000000000000005", 100, kNone},
        {"-0.100000000000000500000000000001", 110, -0.1000000000000005},
        {"12345678901234550000000000000.01", 20, 1.234567890123455e+28},
        {"12345678901234549999999999999.99", 20, 1.2345678901234548e+28},
        {"0.00001234567890123455000000000001", 130, 1.2345678901234551e-05},
        {"0.00001234567890123454999999999999", 130, 1.234567890123455e-05},
        {"9.99999999999999500000000000001", 100, 9.999999999999996},
        {"1.234567890123455e-20", 150, kNone},
        {"1.2345678901234550000000001e-20", 200, 1.234567890123455e-20},
        {"2.718281828459045235360287", 80, 2.718281828459045},
        {"2.718281828459045235360287", 50, kNone},
        {"0.100000000000000012490009027033011079765856266021728515625", 120, kNone},
        {"0.1000000000000000124908560599802653801049245885224081575870513916015625", 120, 0.10000000000000002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mid);
        numeric::Ball b;
        arb_set_str(b, c.mid, 600);
        arb_add_error_2exp_si(b, -c.radius_bits);
        const auto r = numeric::rounds_alike(b);
        if (c.expected == kNone) {
            EXPECT_FALSE(r.has_value());
        } else {
            ASSERT_TRUE(r.has_value());
            ASSERT_TRUE(*r);
            EXPECT_EQ(**r, c.expected);
        }
    }
}

}  // namespace

