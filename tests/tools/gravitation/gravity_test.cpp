// The gravitation window's computations.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/gravitation/gravity.h"

TEST(Shell, FollowsItsParabola) {
    // Speed 10 at 45 degrees: u = 5, range u^2 sin 90 / 0.01 = 2500, top 625 at half range.
    const double launchTop = 4000;
    auto apex = gravity::shell_position(1250, 10, 45, launchTop);
    ASSERT_TRUE(apex);
    EXPECT_DOUBLE_EQ(apex->x, 120 + 1250);
    EXPECT_NEAR(apex->y, launchTop + 50 - 625, 1e-9);
    auto back = gravity::shell_position(2500, 10, 45, launchTop);
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->y, launchTop + 50, 1e-9);
    EXPECT_FALSE(gravity::shell_position(100, 0, 45, launchTop));  // no speed
}

TEST(Shell, HitBoxIncludesItsBorderAndMissesNeedToCrossTheWallOrFloor) {
    const gravity::Box tank{1000, 7075, 495, 195};
    const struct { double x, y; bool hit; } points[] = {
        {1000, 7075, true},   {1495, 7270, true},   {1000, 7270, true},   {1495, 7075, true},
        {1247.5, 7075, true}, {1000, 7150, true},   {999.99, 7150, false}, {1495.01, 7150, false},
        {1200, 7074.99, false}, {1200, 7270.01, false},
    };
    for (const auto& p : points) EXPECT_EQ(tank.contains(p.x, p.y), p.hit) << p.x << ", " << p.y;

    EXPECT_FALSE(gravity::shell_missed({10740, 7320}));
    EXPECT_TRUE(gravity::shell_missed({10740.5, 5000}));
    EXPECT_TRUE(gravity::shell_missed({5000, 7320.5}));
    EXPECT_FALSE(gravity::shell_missed({5000, -3000}));  // above the top line it flies on
}

TEST(Tank, TurnsAtTheLimitsAndOnARandomDraw) {
    const struct { int drift; double r, target; int newDrift; double newTarget; } cases[] = {
        {1, 0.5, 1121, 1, 1120},     // reaching 1120 is not passing it
        {1, 0.5, 1120, -1, 1119},    // passing it turns
        {-1, 0.5, 9740, 1, 9741},    // passing 9740 turns
        {-1, 0.5, 9739, -1, 9740},
        {1, 0.0009, 5000, -1, 5001},  // one chance in a thousand: turns before the move
        {1, 0.001, 5000, 1, 4999},
        {10, 0.5, 1125, -10, 1115},
    };
    for (const auto& c : cases) {
        double tank = c.target - 247.5, target = c.target;
        EXPECT_EQ(gravity::tank_drift(c.drift, c.r, tank, target), c.newDrift) << c.target << " r " << c.r;
        EXPECT_DOUBLE_EQ(target, c.newTarget);
        EXPECT_DOUBLE_EQ(tank, c.newTarget - 247.5);
    }
}

TEST(Aim, MapsADragToSpeedAndAngle) {
    const double w = 10890;
    // Game 0: up and to the right at 45 degrees, 1000 twips each way.
    auto a = gravity::aim(0, 70, 4000, 1070, 3000, w);
    EXPECT_EQ(a.speed, static_cast<int>(std::floor(2 * (1 + 29 * std::hypot(1000, 1000) / w))));
    EXPECT_EQ(a.angle, 45);
    // The same drag in game 1 reads downward as positive: 315 degrees, which the bar refuses.
    EXPECT_EQ(gravity::aim(1, 70, 4000, 1070, 3000, w).angle, 315);
    EXPECT_EQ(gravity::aim(1, 70, 4000, 1070, 5000, w).angle, 45);
    // Game 2: below the horizontal becomes negative.
    EXPECT_EQ(gravity::aim(2, 0, 0, 1000, 1000, w).angle, -45);
    EXPECT_EQ(gravity::aim(2, 0, 0, 1000, 1000, w).speed, static_cast<int>(std::floor(3 * (1 + 29 * std::hypot(1000, 1000) / w))));
    // No length: no direction, which game 0 turns into 1.
    EXPECT_EQ(gravity::aim(0, 500, 500, 500, 500, w).angle, 1);
    EXPECT_EQ(gravity::aim(0, 500, 500, 500, 500, w).speed, 2);
    EXPECT_EQ(gravity::aim(1, 500, 500, 500, 500, w).angle, 0);
    // Straight right is 360 degrees in game 0 (out of the bar's range), left is 180.
    EXPECT_EQ(gravity::aim(0, 0, 0, 1000, 0, w).angle, 360);
    EXPECT_EQ(gravity::aim(0, 0, 0, -1000, 0, w).angle, 180);
    EXPECT_FALSE(gravity::aim(0, 0, 0, 1000, 0, 0).speed);
}

TEST(Counters, AverageNeedsAHit) {
    EXPECT_FALSE(gravity::average(5, 0));
    EXPECT_DOUBLE_EQ(*gravity::average(5, 2), 2.5);
}
