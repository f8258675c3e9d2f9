// Buffon's needle throws: the crossing rule and where the ends fall.
#include <cmath>

#include "support/fixture.h"
#include "tools/needle/throw_engine.h"

namespace {

using fspi_throw::kScale;

TEST(ThrowEngine, AnEndOnALineCrossesOnlyWhenTheOtherEndIsBelowIt) {
    const double line = 1200 * kScale;
    const struct {
        double yA, yB;
        bool crosses;
    } cases[] = {
        {line, line + 300 * kScale, true},     // on the line, the other end below (larger y)
        {line + 300 * kScale, line, true},     // the same, ends swapped
        {line, line - 300 * kScale, false},    // on the line, the other end above
        {line - 300 * kScale, line, false},
        {line - 1, line + 1, true},
        {line + 1, line + 500 * kScale, false},  // between two lines
        {600 * kScale, 1200 * kScale, true},     // on two lines: counted as one crossing
        {6000 * kScale, 6600 * kScale, true},    // k = 10 is the last line tried
        {6600 * kScale, 6700 * kScale, false},
    };
    for (const auto& c : cases) EXPECT_EQ(fspi_throw::crosses(c.yA, c.yB), c.crosses) << c.yA << " " << c.yB;
}

TEST(ThrowEngine, EndsAreANeedleLengthApartInsideTheRuledArea) {
    const double pi = 4 * std::atan(1.0);
    for (double u : {0.0, 0.25, 0.5, 0.999999}) {
        const auto t = fspi_throw::make(u, u, u, pi);
        EXPECT_GT(t.yA, 600);
        EXPECT_LE(t.yA, 5400 + 1e-5);
        EXPECT_GE(t.xA, 600);
        EXPECT_LE(t.xA, 8599);
        EXPECT_NEAR(std::hypot(t.xB - t.xA, t.yB - t.yA), 600, 1);
    }
    // Vertical needle (theta 0) from just below a line crosses the next one down.
    const auto down = fspi_throw::make(0, 0, 0, pi);
    EXPECT_TRUE(down.crosses);
    EXPECT_NEAR(down.yB, 1200 + 1e-5, 1e-9);
    // Horizontal needle between two lines never crosses.
    EXPECT_FALSE(fspi_throw::make(0.3, 0.5, 0.25, pi).crosses);
}

TEST(ThrowEngine, ErrorInPerCent) {
    const double pi = 4 * std::atan(1.0);
    EXPECT_EQ(fspi_throw::error(0, pi), 100);
    EXPECT_EQ(fspi_throw::error(3.2, pi), 1.8592);
    EXPECT_EQ(fspi_throw::error(pi, pi), 0);
}

}  // namespace
