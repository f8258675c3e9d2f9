// The direction search shared by the gravitation window and the billiards tables.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/direction.h"

namespace {
constexpr double kPi = std::numbers::pi;
}

TEST(Ang, FindsTheDirectionToATenthOfADegree) {
    const struct { double ca, sa, expected; } cases[] = {
        {1, 0, 2 * kPi},  // a zero sine searches the later quarter, 270 to 360
        {0, 1, kPi / 2},
        {-1, 0, kPi},
        {0, 0, 0},  // no direction
        {std::cos(kPi / 6), std::sin(kPi / 6), kPi / 6},
        {0, -1, 3 * kPi / 2},
        {std::cos(1.0), std::sin(1.0), 2 * kPi * 573 / 3600},  // 57.2958 degrees: nearest tenth 57.3
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(direction::ang(c.ca, c.sa), c.expected) << c.ca << ", " << c.sa;
}
