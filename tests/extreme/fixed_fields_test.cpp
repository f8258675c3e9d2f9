// The fixed-width fields of the ephemeris lines keep their width and never show NaN or infinity,
// whatever the number handed to them.
#include <QLocale>
#include <limits>

#include "astro/plan_gen.h"
#include "non_finite.h"
#include "support/fixture.h"

namespace {

// Uses the shared application fixture, which provides setLocale.
class FixedFields : public AppFixture {};

// Covers both overflow ends, signed zero, two subnormal values, a 16-digit magnitude, infinity and
// NaN, and each one must still fit the field.
const double kExtremes[] = {1e308, -1e308, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                            0.0, -0.0, 1e-308, 4.9e-324, 1e15, -1e15,
                            std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};

TEST_F(FixedFields, AnglesKeepSixteenCharacters) {
    // French writes a comma as the decimal separator, so the width is checked under both locales.
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        for (const char* mode : {"DD", "DH", "DMS", "HMS"})
            for (bool sign : {false, true})
                for (double v : kExtremes) {
                    const QString t = plan_gen::fmt_angle(v, QLatin1String(mode), sign);
                    // The failure message gives the mode, the value and the produced text, because
                    // 192 combinations run in this one test.
                    EXPECT_EQ(t.size(), 16) << mode << " " << v << ": " << t.toStdString();
                    EXPECT_FALSE(isNonFinite(t)) << mode << " " << v << ": " << t.toStdString();
                }
    }
}

TEST_F(FixedFields, DistancesKeepFifteenCharacters) {
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        for (const char* unit : {"AU", "KM", "MI"})
            for (bool sign : {false, true})
                for (double v : kExtremes) {
                    // This is the same sweep for distance units: 2 locales x 3 units x 2 sign
                    // flags x 12 values gives 144 checks, each expected to be 15 characters wide.
                    const QString t = plan_gen::fmt_dist(v, QLatin1String(unit), sign);
                    EXPECT_EQ(t.size(), 15) << unit << " " << v << ": " << t.toStdString();
                    EXPECT_FALSE(isNonFinite(t)) << unit << " " << v << ": " << t.toStdString();
                }
    }
}

}  // namespace
