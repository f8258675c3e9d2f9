#include <gtest/gtest.h>

#include <QString>

#include "platform/vbconv.h"
#include "tools/sphere/sphere_engine.h"

using sphere_engine::Inputs;

namespace {
QString shown(const std::optional<double>& v, int decimals) {
    return v ? vb::StrDot(vb::Round(*v, decimals)) : QStringLiteral("<none>");
}
}  // namespace

// The expected texts carry no trailing zeros: -0.14280 at five decimals is written "-0.1428".
TEST(SphereEngine, ResultsOfThePublishedSettings) {
    struct Case {
        Inputs in;
        int decimals;
        const char *shell, *core, *rotation, *total;
    };
    const Case cases[] = {
        {{0.2, 0.8, 1, 1000}, 5, "0.65788", "-0.0085", "0", "0.64938"},
        {{0.5, 0.5, 1, 1000}, 5, "0.30951", "-0.45231", "0", "-0.1428"},
    };
    for (const auto& c : cases) {
        const auto r = sphere_engine::compute(c.in);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->unit);
        EXPECT_EQ(shown(r->shell, c.decimals), c.shell);
        EXPECT_EQ(shown(r->core, c.decimals), c.core);
        EXPECT_EQ(shown(r->rotation, c.decimals), c.rotation);
        EXPECT_EQ(shown(r->total, c.decimals), c.total);
    }
}

TEST(SphereEngine, RotationIsInSinglePrecisionAndUnscaled) {
    const auto r = sphere_engine::compute({0.2, 0.8, 10, 1000});
    ASSERT_TRUE(r && r->rotation);
    // The same value is checked twice, as exponent-form text and as a number within 1e-13 of the
    // single-precision result.
    EXPECT_EQ(shown(r->rotation, 10), "4.3171E-06");
    EXPECT_NEAR(*r->rotation, 4.3171403e-6, 1e-13);
}

TEST(SphereEngine, FormulasThatDivideByZeroGiveNoValue) {
    // m = 1: no outer total, so nothing is relative to it; the rotation still is.
    auto r = sphere_engine::compute({1, 0.8, 1, 1000});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->unit);
    EXPECT_FALSE(r->shell || r->core || r->total);
    EXPECT_TRUE(r->rotation);
    // q = 0: the core's pull on a mass at the centre cannot be computed.
    r = sphere_engine::compute({0.2, 0, 1, 1000});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->unit && r->shell && r->rotation);
    EXPECT_FALSE(r->core || r->total);
    EXPECT_EQ(*r->rotation, 0);
    // q = 1: a shell of no thickness; the outer mass meets an element at distance 0.
    r = sphere_engine::compute({0.2, 1, 1, 1000});
    ASSERT_TRUE(r);
    // For q = 1 no value is required to exist, but each one present must be finite.
    for (const auto& v : {r->shell, r->core, r->rotation, r->total})
        if (v) {
            EXPECT_TRUE(vb::finite(*v));
        }
}

TEST(SphereEngine, StepsReportProgressAndCanStop) {
    int seen = 0;
    // The callback gets each step's index and returns whether to go on; it keeps returning true
    // only while indices arrive as 0, 1, 2 and so on, so seen ending at 1000 means every step was
    // reported once, in order.
    EXPECT_TRUE(sphere_engine::compute({0.2, 0.8, 1, 1000}, [&](int i) { return i == seen++; }));
    EXPECT_EQ(seen, 1000);
    // Returning false from step 10 on makes compute give an empty result.
    EXPECT_FALSE(sphere_engine::compute({0.2, 0.8, 1, 1000}, [](int i) { return i < 10; }));
}

TEST(SphereEngine, DrawingSizes) {
    EXPECT_NEAR(sphere_engine::coreDiameter(0.2, 0.8, 5), 1740, 1);
    EXPECT_EQ(sphere_engine::coreDiameter(0, 0.8, 5), 0);
    EXPECT_EQ(sphere_engine::coreDiameter(1, 0.8, 5), 0);
    // Pairs of input and expected snap: 2499 and 2500 go down to 2000, 2501 goes up to 3000, and
    // 3500 goes up to 4000; the streamed input names a failing pair.
    const int snaps[][2] = {{2500, 2000}, {3500, 4000}, {2499, 2000}, {2501, 3000}, {1000, 1000}, {10000, 10000}};
    for (const auto& s : snaps) EXPECT_EQ(sphere_engine::snapPrecision(s[0]), s[1]) << s[0];
}
