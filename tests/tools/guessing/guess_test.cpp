// The guessing games' engine: the orbit and the Sun's placement, the finds, the barycentre,
// the homothety and the cubic's score.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "tools/guessing/guess.h"

namespace {

// Play area in twips, 9600 by 7200, used by every test below.
constexpr double kW = 9600, kH = 7200;

// A random source that returns the given values in order.
guess::Random script(std::deque<double> values) {
    // Held through a shared pointer, so every copy of the returned callable pops values from the
    // same queue.
    auto queue = std::make_shared<std::deque<double>>(std::move(values));
    return [queue] {
        if (queue->empty()) {
            // The test is marked failed, but 0.5 is returned so the code under test can still
            // finish.
            ADD_FAILURE() << "the script ran out of random numbers";
            return 0.5;
        }
        const double v = queue->front();
        queue->pop_front();
        return v;
    };
}

TEST(GuessOrbit, LargeEccentricOrbitLeavesNoRoom) {
    // `p` = H/8 + 0.999·H/4 = 900 + 1798.2 = 2698.2, and e = 0.7 × 0.999 = 0.6993.
    const guess::Orbit o = guess::draw_orbit(kH, script({0.999, 0.999, 0.999}));
    EXPECT_NEAR(o.p, kH / 8 + 0.999 * kH / 4, 1e-9);
    EXPECT_NEAR(o.e, 0.6993, 1e-12);
    const guess::Extent ext = guess::orbit_extent(o, kW, kH);
    // The orbit is wider and taller than the area, so whatever random values are given, the Sun
    // goes to |xmin|, |ymin|.
    ASSERT_GT(ext.xmax + std::fabs(ext.xmin), kW);
    ASSERT_GT(ext.ymax + std::fabs(ext.ymin), kH);
    for (double r : {0.0, 0.5, 0.99}) {
        const guess::Point sun = guess::place_sun(ext, kW, kH, script({r, r}));
        EXPECT_DOUBLE_EQ(sun.x, std::fabs(ext.xmin));
        EXPECT_DOUBLE_EQ(sun.y, std::fabs(ext.ymin));
    }
}

TEST(GuessOrbit, SmallOrbitFitsWhereverTheSunIsPlaced) {
    const guess::Orbit o = guess::draw_orbit(kH, script({0.0, 0.7, 0.5}));
    const guess::Extent ext = guess::orbit_extent(o, kW, kH);
    // For each Sun position, all 361 trace points lie inside the area and have whole coordinates.
    for (auto [rx, ry] : {std::pair{0.0, 0.0}, std::pair{0.999, 0.999}, std::pair{0.3, 0.8}}) {
        const guess::Point sun = guess::place_sun(ext, kW, kH, script({rx, ry}));
        const auto trace = guess::orbit_trace(o, sun);
        ASSERT_EQ(trace.size(), 361u);
        for (const auto& p : trace) {
            ASSERT_TRUE(p.x >= 0 && p.x < kW && p.y >= 0 && p.y < kH) << p.x << "," << p.y;
            ASSERT_EQ(p.x, std::floor(p.x));
        }
    }
    // The trace starts at theta = 0: the point beside the Sun on its right.
    const guess::Point sun{4000, 3000};
    EXPECT_EQ(guess::orbit_trace(o, sun).front().x, std::floor(4000 + o.r(0)));
}

TEST(GuessOrbit, SatelliteRunsFasterNearTheSun) {
    const guess::Orbit o{1000, 0, 0.5};
    // At r = 1000 the angle advances by the base step 0.035; the near and far steps scale it by
    // 1.5 and 0.5 raised to the power 2.5.
    EXPECT_DOUBLE_EQ(guess::next_angle(o, 2, 1000), 2.035);
    const double nearStep = guess::next_angle(o, 0, o.r(M_PI / 2)), farStep = guess::next_angle(o, 0, o.r(-M_PI / 2));
    EXPECT_NEAR(nearStep, 0.035 * std::pow(1.5, 2.5), 1e-12);
    EXPECT_NEAR(farStep, 0.035 * std::pow(0.5, 2.5), 1e-12);
}

TEST(GuessClick, FoundWithinHalfTheMarker) {
    const struct {
        double distance;
        bool found;
    } cases[] = {{0, true}, {112, true}, {112.9, true}, {113, false}, {113.01, false}, {5000, false}};
    for (const auto& c : cases) EXPECT_EQ(guess::found(c.distance), c.found) << c.distance;
}

TEST(GuessPoints, BarycentreIsTheMeanOfTheFivePoints) {
    // The values are read as x, y pairs scaled by W and H; the centre's x is
    // (0.1+0.3+0.5+0.7+0.9)/5 = 0.5 and its y is (0.2+0.4+0.6+0.8+0)/5 = 0.4.
    const auto b = guess::draw_barycentre(kW, kH, script({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.0}));
    EXPECT_DOUBLE_EQ(b.points[0].x, 0.1 * kW);
    EXPECT_DOUBLE_EQ(b.points[0].y, 0.2 * kH);
    EXPECT_DOUBLE_EQ(b.points[4].y, 0.0);
    EXPECT_NEAR(b.centre.x, 0.5 * kW, 1e-9);
    EXPECT_NEAR(b.centre.y, 0.4 * kH, 1e-9);
}

TEST(GuessPoints, HomothetyImagesLieOnTheRaysFromTheCentre) {
    const auto hm = guess::draw_homothety(
        kW, kH, script({0.1, 0.9, 0.5, 0.5, 0.2, 0.7, 0.9, 0.1, 0.6, 0.3, 0.5, 0.25, 0.5}));
    // Vertices come from the left and top halves, the centre's x from the right half, and the
    // centre's y from 0.25 of (H - 400).
    EXPECT_DOUBLE_EQ(hm.vertices[0].x, 0.1 * kW / 2);
    EXPECT_DOUBLE_EQ(hm.vertices[0].y, 0.9 * kH / 2);
    EXPECT_DOUBLE_EQ(hm.centre.x, kW / 2 + 0.5 * kW / 2);
    EXPECT_DOUBLE_EQ(hm.centre.y, 0.25 * (kH - 400));
    EXPECT_DOUBLE_EQ(hm.ratio, 0.6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(hm.images[i].x - hm.centre.x, 0.6 * (hm.vertices[i].x - hm.centre.x), 1e-9);
        EXPECT_NEAR(hm.images[i].y - hm.centre.y, 0.6 * (hm.vertices[i].y - hm.centre.y), 1e-9);
    }
}

TEST(GuessCubic, CoefficientsAreSignedThenRoundedToHundredths) {
    // The first four values give the magnitudes and the next four the signs: 0.4 and 0.1 give
    // negative values, 0.6 and 0.5 positive ones; 0.0051 rounds to 0.01.
    const guess::Cubic c = guess::draw_cubic(script({0.123, 0.456, 0.789, 0.0051, 0.4, 0.6, 0.5, 0.1}));
    EXPECT_DOUBLE_EQ(c.a, -0.12);
    EXPECT_DOUBLE_EQ(c.b, 0.46);
    EXPECT_DOUBLE_EQ(c.c, 0.79);
    EXPECT_DOUBLE_EQ(c.d, -0.01);
}

TEST(GuessCubic, ScoreOfTheMeanGap) {
    const struct {
        double gap;
        int score;
    } cases[] = {{0, 20}, {0.5, 11}, {1, 5}, {1.5, 1}, {1.99, 0}, {2, 0}, {7, 0}, {INFINITY, 0}, {NAN, 0}};
    for (const auto& c : cases) EXPECT_EQ(guess::score(c.gap), c.score) << c.gap;
}

TEST(GuessCubic, MeanGapOverTheColumns) {
    // A width of 9600 gives 961 columns from -1 to 1.
    EXPECT_EQ(guess::curve_columns(kW).size(), 961u);
    EXPECT_DOUBLE_EQ(guess::curve_columns(kW).front(), -1);
    EXPECT_DOUBLE_EQ(guess::curve_columns(kW).back(), 1);
    const guess::Cubic half{0, 0, 0, 0.5}, one{0, 0, 0, 1}, x3{1, 0, 0, 0};
    // With no second curve, the gap for a constant 0.5 is 0.5, the same as against a zero curve.
    EXPECT_DOUBLE_EQ(guess::mean_gap(half, std::nullopt, kW), 0.5);
    EXPECT_DOUBLE_EQ(guess::mean_gap(one, guess::Cubic{0, 0, 0, -1}, kW), 2);
    EXPECT_DOUBLE_EQ(guess::mean_gap(x3, x3, kW), 0);
    // Coefficients far outside the bars' range give a huge gap, never a score above 20.
    EXPECT_EQ(guess::score(guess::mean_gap(x3, guess::Cubic{1e300, -1e300, 1e300, 1e300}, kW)), 0);
    // y = 1 maps to the top edge (0) and y = -1 to the bottom (H).
    EXPECT_DOUBLE_EQ(guess::curve_y(1, kH), 0);
    EXPECT_DOUBLE_EQ(guess::curve_y(-1, kH), kH);
}

}  // namespace
