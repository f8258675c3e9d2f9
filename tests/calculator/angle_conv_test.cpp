// The angle panel's rows without widgets.
#include <gtest/gtest.h>

#include "calculator/angle_conv.h"
#include "support/fixture.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using namespace angle_conv;
class AngleConv : public AppFixture {};

// The texts of a row after the edit (the boxes not written keep theirs).
Row apply(int kind, Row row) {
    const Update u = edit(kind, row);
    if (u.d) row.d = *u.d;
    if (u.m) row.m = *u.m;
    if (u.s) row.s = *u.s;
    if (u.dc) row.dc = *u.dc;
    if (u.r) row.r = *u.r;
    return row;
}

void expect_row(const Row& got, const Row& want) {
    EXPECT_EQ(got.d, want.d);
    EXPECT_EQ(got.m, want.m);
    EXPECT_EQ(got.s, want.s);
    EXPECT_EQ(got.dc, want.dc);
    EXPECT_EQ(got.r, want.r);
}

TEST_F(AngleConv, EdgeCases) {
    expect_row(apply(kDec, {"", "", "", "12.5", ""}), {"12", "30", "0", "12.5", "0.218166156499291"});
    expect_row(apply(kRad, {"", "", "", "", "1"}), {"57", "17", "44", "57.2957795130823", "1"});
    expect_row(apply(kSec, {"45", "30", "36", "", ""}), {"45", "30", "36", "45.51", "0.794299342582619"});
    // 45°30'36" is 45.51: the truncation happens after rounding.
    expect_row(apply(kDec, {"", "", "", "45.51", ""}), {"45", "30", "36", "45.51", "0.794299342582619"});
    expect_row(apply(kDec, {"", "", "", "-12.5", ""}), {"-13", "30", "0", "-12.5", "-0.218166156499291"});
    // Minutes and seconds are not brought into range.
    EXPECT_EQ(apply(kMin, {"1", "90", "", "", ""}).dc, "2.5");
}

// Minutes or seconds that round to 60 are one more of the unit above, in both rows' boxes and
// for negative angles (degrees are the floor, minutes and seconds count up from it).
TEST_F(AngleConv, ARoundedSixtyCarries) {
    const struct {
        int kind;
        const char* in;
        const char *d, *m, *s;
    } cases[] = {
        {kRad, "3.14159265358979", "180", "0", "0"},   // π rad, 179.99999999999981°
        {kRad, "3.141592653589793", "180", "0", "0"},
        {kRad, "1.5707963267949", "90", "0", "0"},
        {kRad, "-3.14159265358979", "-180", "0", "0"},
        {kDec, "179.99999999999997", "180", "0", "0"},
        {kDec, "29.999999999999996", "30", "0", "0"},
        {kDec, "0.9999999999999999", "1", "0", "0"},
        {kDec, "12.516666666666666", "12", "31", "0"},   // 12° 31'
        {kDec, "-0.00000000000001", "0", "0", "0"},
        {kDec, "-30.000000000000004", "-30", "0", "0"},
        {kDec, "-29.999999999999996", "-30", "0", "0"},
    };
    for (const auto& c : cases) {
        Row row;
        (c.kind == kDec ? row.dc : row.r) = QString::fromLatin1(c.in);
        const Row got = apply(c.kind, row);
        EXPECT_EQ(QStringList({got.d, got.m, got.s}), QStringList({c.d, c.m, c.s})) << c.in;
    }
    EXPECT_EQ(apply(kRad, {"", "", "", "", "3.14159265358979"}).dc, "180");
}

TEST_F(AngleConv, Wrapping) {
    const struct {
        int kind;
        const char *in, *out;
    } cases[] = {
        {kDeg, "400", "40"}, {kDeg, "800", "80"}, {kDeg, "720", "360"}, {kDeg, "360", "360"},
        {kDec, "400", "40"}, {kRad, "7", "0.716814692820414"},
    };
    for (const auto& c : cases) {
        Row row;
        QString& box = c.kind == kDeg ? row.d : c.kind == kDec ? row.dc : row.r;
        box = QString::fromLatin1(c.in);
        const Row got = apply(c.kind, row);
        EXPECT_EQ(c.kind == kDeg ? got.d : c.kind == kDec ? got.dc : got.r, QString::fromLatin1(c.out)) << c.in;
    }
    // Only the degrees box wraps: minutes edited with 400 degrees leave them.
    EXPECT_EQ(apply(kMin, {"400", "0", "0", "", ""}).d, "400");
    // A huge value ends, at its exact remainder.
    const Row huge = apply(kDeg, {"1E+20", "", "", "", ""});
    EXPECT_EQ(huge.d, "280");  // 10^20 = 280 (mod 360)
    const Update none = edit(kDeg, {"1E+400", "", "", "", ""});
    EXPECT_FALSE(none.d);
    EXPECT_EQ(none.dc.value_or("<kept>"), "");
    EXPECT_EQ(none.r.value_or("<kept>"), "");
}

// A box that is not a number empties the boxes it gives (no angle from its first digits, none
// left from before); the box being typed in is left alone. A blank box is 0.
TEST_F(AngleConv, NotANumberEmptiesWhatItGives) {
    const QString k = QStringLiteral("<kept>");
    const auto texts = [&k](const Update& u) {
        return QStringList{u.d.value_or(k), u.m.value_or(k), u.s.value_or(k), u.dc.value_or(k), u.r.value_or(k)};
    };
    EXPECT_EQ(texts(edit(kDeg, {"4a", "", "", "4", "0.07"})), (QStringList{k, k, k, "", ""}));
    EXPECT_EQ(texts(edit(kSec, {"45", "30", "-", "45.5", "0.79"})), (QStringList{k, k, k, "", ""}));
    EXPECT_EQ(texts(edit(kDec, {"12", "30", "0", "abc", "0.2"})), (QStringList{"", "", "", k, ""}));
    EXPECT_EQ(texts(edit(kDec, {"12", "30", "0", "1,5", "0.2"})), (QStringList{"", "", "", k, ""}));
    EXPECT_EQ(texts(edit(kRad, {"57", "17", "44", "57.3", "1x"})), (QStringList{"", "", "", "", k}));
    EXPECT_EQ(texts(edit(kDeg, {"45", "", "", "", ""})), (QStringList{k, k, k, "45", "0.785398163397448"}));
}

TEST_F(AngleConv, CommaLocale) {
    setLocale("fr_FR");
    expect_row(apply(kDec, {"", "", "", "12,5", ""}), {"12", "30", "0", "12,5", "0,218166156499291"});
    // The panel reads back its own "," texts.
    EXPECT_EQ(apply(kSec, {"45", "30", "36", "", ""}).r, "0,794299342582619");
}

TEST_F(AngleConv, NoKindNoChange) {
    const Update u = edit(kNone, {"1", "2", "3", "4", "5"});
    EXPECT_FALSE(u.d || u.m || u.s || u.dc || u.r);
}

}  // namespace
