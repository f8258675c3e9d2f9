// The triangle solver: every case from its three elements, the order of its writes, failures.
#include <cmath>

#include "core/program_state.h"
#include "support/fixture.h"
#include "tools/triangle/solver_engine.h"

namespace {

using namespace dessins_solve;
constexpr double kPi = 3.14159265358979323846;

// An acute triangle: the larger root and the arccosines of absolute values are right for it.
Triangle truth() {
    Triangle t;
    t.v[kA] = 50 * kPi / 180, t.v[kB] = 60 * kPi / 180, t.v[kC] = 70 * kPi / 180;
    t.v[kBC] = 10 * std::sin(t.v[kA]), t.v[kAC] = 10 * std::sin(t.v[kB]), t.v[kAB] = 10 * std::sin(t.v[kC]);
    return t;
}

// The program's arccos works from the program-wide pi.
class SolverEngine : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = kPi;
    }
};

TEST_F(SolverEngine, EveryCaseFindsTheOtherElements) {
    const struct {
        int number;
        Element given[3];
        Element written[3];  // the first three writes, in order
    } cases[] = {
        {1, {kA, kAB, kAC}, {kBC, kB, kC}},   {2, {kB, kAB, kBC}, {kAC, kA, kC}},
        {3, {kC, kBC, kAC}, {kAB, kA, kB}},   {4, {kAB, kBC, kAC}, {kA, kB, kC}},
        {5, {kA, kAB, kBC}, {kAC, kB, kC}},   {6, {kA, kAC, kBC}, {kAB, kB, kC}},
        {7, {kB, kBC, kAC}, {kAB, kC, kA}},   {8, {kB, kAB, kAC}, {kBC, kC, kA}},
        {9, {kC, kAC, kAB}, {kBC, kA, kB}},   {10, {kC, kBC, kAB}, {kAC, kA, kB}},
        {11, {kA, kB, kAB}, {kC, kBC, kAC}},  {12, {kB, kC, kBC}, {kA, kAC, kAB}},
        {13, {kA, kC, kAC}, {kB, kAB, kBC}},  {14, {kA, kB, kBC}, {kC, kAC, kAB}},
        {15, {kB, kC, kAC}, {kA, kBC, kAB}},  {16, {kA, kC, kAB}, {kB, kAC, kBC}},
        {17, {kA, kB, kAC}, {kC, kBC, kAB}},  {18, {kB, kC, kAB}, {kA, kAC, kBC}},
        {19, {kA, kC, kBC}, {kB, kAC, kAB}},
    };
    const Triangle want = truth();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Triangle t;
        for (Element e : c.given) t.v[e] = want.v[e];
        const std::vector<Write> w = resol_tri(t, kPi);
        for (int e = 0; e < 6; ++e) EXPECT_NEAR(t.v[e], want.v[e], 1e-9) << e;
        ASSERT_GE(w.size(), 3u);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(w[k].e, c.written[k]) << k;
        // The chain: a case of two angles and a side runs every later one too.
        if (c.number >= 11) EXPECT_EQ(w.size(), 3u * (20 - c.number));
        else EXPECT_EQ(w.size(), 3u);
    }
}

TEST_F(SolverEngine, FailuresWriteNothingAndKeepValues) {
    // Sides 1, 2, 5: no triangle, no angle.
    Triangle flat;
    flat.v[kAB] = 1, flat.v[kAC] = 2, flat.v[kBC] = 5;
    EXPECT_TRUE(resol_tri(flat, kPi).empty());
    EXPECT_EQ(flat.v[kA], 0);
    // A side too short to reach (case 5): the square root fails, AC stays, the rest still runs.
    Triangle far;
    far.v[kA] = kPi / 2, far.v[kAB] = 10, far.v[kBC] = 5;
    const auto w = resol_tri(far, kPi);
    EXPECT_EQ(far.v[kAC], 0);
    for (const Write& x : w) EXPECT_NE(x.e, kAC);
    // Nothing given, or too little: nothing written.
    Triangle two;
    two.v[kA] = 1, two.v[kAB] = 3;
    EXPECT_TRUE(resol_tri(two, kPi).empty());
    // Two angles over pi: the third comes out negative and gets a turn added.
    Triangle wide;
    wide.v[kA] = 2, wide.v[kB] = 2, wide.v[kAB] = 1;
    resol_tri(wide, kPi);
    EXPECT_NEAR(wide.v[kC], 3 * kPi - 4, 1e-12);
}

TEST_F(SolverEngine, ReductionsAndDms) {
    EXPECT_EQ(reduce(400, 360), 40);
    EXPECT_EQ(reduce(750, 360), 30);
    EXPECT_EQ(reduce(360, 360), 360);
    EXPECT_EQ(reduce(720, 360), 360);
    EXPECT_EQ(reduce(-500, 360), -500);
    const double huge = reduce(1e300, 360);
    EXPECT_TRUE(std::isfinite(huge));
    EXPECT_LE(huge, 360);
    // Split after rounding to the second shown.
    struct Case {
        double whole, decimal;
        bool carry;
        Dms want;
    };
    const Case cases[] = {
        {-31, -30.5, true, {-31, 30, 0}},
        {12, 12.3456, true, {12, 20, 44}},        // 44.16''
        {12, 12.34575, true, {12, 20, 45}},       // 44.7''
        {89, 89.99999999, true, {90, 0, 0}},      // a right angle given in radians
        {89, 89.99985, true, {89, 59, 59}},       // 59.46''
        {12, 12.0166, true, {12, 1, 0}},          // 59.76'' is the next minute
        {0, 0.99999999, false, {0, 60, 0}},       // no degrees shown: all of it in the minutes
        {0, 30.5, false, {0, 1830, 0}},
    };
    for (const Case& c : cases) {
        const Dms d = dms(c.whole, c.decimal, c.carry);
        EXPECT_EQ(d.g, c.want.g) << c.decimal;
        EXPECT_EQ(d.n, c.want.n) << c.decimal;
        EXPECT_EQ(d.t, c.want.t) << c.decimal;
    }
}

}  // namespace
