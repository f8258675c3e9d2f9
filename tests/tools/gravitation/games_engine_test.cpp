// The submarine, satellite and pendulum games' computations, with scripted random numbers.
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/gravitation/orbit.h"
#include "tools/gravitation/pendulum.h"
#include "tools/gravitation/sea.h"

using gravity::Point;

// At 90 degrees x never moves. The returned x is fed back as the next flight value, so after i
// calls the depth is 2035 + 7i.
TEST(Torpedo, StraightDownFallsSevenTwipsASubStepWithoutCurving) {
    double flight = 0;
    for (int i = 1; i <= 200; ++i) {
        const auto t = gravity::torpedo_step(flight, 15, 90, 3000, 2035);
        ASSERT_TRUE(t);
        flight = t->x;
        EXPECT_DOUBLE_EQ(t->at.x, 3000);
        EXPECT_DOUBLE_EQ(t->at.y, 2035 + 7.0 * i);
    }
}

TEST(Torpedo, SinksAlongItsCurve) {
    // Speed 10 (u = 5) at 45 degrees below the horizontal: x grows by 7 cos 45 a step and the
    // torpedo sinks by x + 0.02 x^2 / (u cos 45)^2 = x + 0.0016 x^2.
    double flight = 0;
    // Each call advances flight by 7 cos 45 ≈ 4.95, so 300 calls end near 1484.9.
    for (int i = 1; i <= 300; ++i) flight = gravity::torpedo_step(flight, 10, 45, 500, 2000)->x;
    const double x = 300 * 7 * std::cos(std::numbers::pi / 4);
    EXPECT_NEAR(flight, x, 1e-9);
    // Calling again from one step back lands on that same flight, so the point can be checked
    // against the curve's formula at x.
    const auto t = gravity::torpedo_step(flight - 7 * std::cos(std::numbers::pi / 4), 10, 45, 500, 2000);
    EXPECT_NEAR(t->at.x, 500 + x, 1e-9);
    EXPECT_NEAR(t->at.y, 2000 + x + 0.0016 * x * x, 1e-6);
    // Level (0 degrees) it still sinks, slowly at first.
    const auto level = gravity::torpedo_step(693, 10, 0, 0, 2000);
    EXPECT_DOUBLE_EQ(level->at.x, 700);
    EXPECT_NEAR(level->at.y, 2000 + 0.0008 * 700 * 700, 1e-9);
    EXPECT_FALSE(gravity::torpedo_step(0, 0, 45, 0, 2000));  // no speed: no path
}

TEST(Mine, ReleasedWhenTheShipIsToTheLeftAtTwiceTheDepth) {
    // Submarine 1000 twips below the surface: the ship 2000 to its left, within 20 twips.
    const struct { double sub, subTop, ship; bool released; } cases[] = {
        {6000, 2980, 4000, true},  {6000, 2980, 4019, true},  {6000, 2980, 4020, false},
        {6000, 2980, 3981, true},  {6000, 2980, 3980, false}, {6000, 2980, 8000, false},  // to the right
        {1000, 2980, 9620, true},                                                          // across the wrap: d < 0
        {5000, 7320, 4940, true},   // d' : 2 x 5340 = 60 + 10620
        {5000, 7320, 4900, false},
    };
    // The arguments are the submarine's left, its top and the ship's left. The first rows probe
    // the 20-twip band on both sides: 4019 and 3981 release, 4020 and 3980 do not.
    for (const auto& c : cases)
        EXPECT_EQ(gravity::mine_released(c.sub, c.subTop, c.ship), c.released) << c.sub << " " << c.subTop << " " << c.ship;
}

TEST(Mine, RisesSwayingAndHitsTheShipWithinFiftyTwipsOfItsBottom) {
    // The fields are left, top and phase. Ninety rises lift the mine 5 twips each, 450 in all, and
    // add one to the phase each time.
    gravity::Mine m{3000, 4000, 0};
    for (int i = 0; i < 90; ++i) gravity::mine_rise(m);
    EXPECT_DOUBLE_EQ(m.top, 4000 - 450);
    EXPECT_EQ(m.phase, 90);
    double sway = 0;
    // The i-th rise moves the mine left by 7 sin(i degrees), so the drift is the sum over phases 1
    // to 90.
    for (int i = 1; i <= 90; ++i) sway += 7 * std::sin(i * 2 * std::numbers::pi / 360);
    EXPECT_NEAR(m.left, 3000 - sway, 1e-9);  // drifts left for the first half turn

    const gravity::Box ship{1000, 1630, 945, 405};  // bottom at 2035
    // A hit needs the mine's top at or above 2035 + 50 = 2085 and its left from 1000 to 1945, both
    // ends included; 2085.5, 999.5 and 1945.5 each miss.
    const struct { double left, top; bool hit; } cases[] = {
        {1000, 2085, true}, {1945, 2085, true}, {1000, 2085.5, false},
        {999.5, 2000, false}, {1945.5, 2000, false}, {1500, 1975, true},
    };
    for (const auto& c : cases) EXPECT_EQ(gravity::ship_hit({c.left, c.top, 0}, ship), c.hit) << c.left << " " << c.top;
    // Surfacing starts at a top of 1980; half a twip lower is still under water.
    EXPECT_TRUE(gravity::mine_surfaced({0, 1980, 0}));
    EXPECT_FALSE(gravity::mine_surfaced({0, 1980.5, 0}));
}

TEST(Fish, DriftAndComeBackInsideTheSea) {
    // Each row gives the three draws and the position expected after one move. The first two rows
    // show the drift alone, 20 across and 19 up or down. The rest check where a position outside
    // the sea is put back.
    const struct { double left, top, r1, r2, r3, left2, top2; } cases[] = {
        {5000, 4000, 0.5, 0.99, 0.0, 4980, 3981},
        {5000, 4000, 0.0, 0.0, 0.99, 5000, 4019},
        {5000, 1985, 0.0, 0.5, 0.0, 5000, 2030},    // above the surface: back below it
        {5000, 7315, 0.0, 0.0, 0.5, 5000, 7270},    // under the floor
        {130, 4000, 0.5, 0.0, 0.0, 10740, 4000},    // past the left wall: in again at the right
    };
    for (const auto& c : cases) {
        double left = c.left, top = c.top;
        gravity::fish_move(left, top, c.r1, c.r2, c.r3);
        EXPECT_DOUBLE_EQ(left, c.left2);
        EXPECT_DOUBLE_EQ(top, c.top2);
    }
}

TEST(Submarine, ANewOneComesInAtTheRightWithARandomSpeed) {
    // rTop places the top from 7320 up towards 7320 − 2670 = 4650. rDrift picks a drift of 5 at 0,
    // 15 at 0.5 and 24 at 0.999.
    const struct { double rTop, rDrift, top; int drift; } cases[] = {
        {0, 0, 7320, 5}, {0.5, 0.5, 5985, 15}, {0.999, 0.999, 7320 - 0.999 * 2670, 24},
    };
    for (const auto& c : cases) {
        const auto s = gravity::new_submarine(c.rTop, c.rDrift);
        EXPECT_DOUBLE_EQ(s.left, 10240);
        EXPECT_DOUBLE_EQ(s.top, c.top);
        EXPECT_EQ(s.drift, c.drift);
    }
}

TEST(Score, ChangesTheShownNumberAndSkipsWhatCannotBeComputed) {
    // A null after means score_change must return no value; this holds for text that is no number,
    // the empty text included.
    const struct { const char* shown; int delta; const char* after; } cases[] = {
        {"0", -1, "-1"}, {"-3", 5, "2"}, {"2", -2, "0"}, {"-1", -1, "-2"},
        {"abc", -1, nullptr}, {"", 5, nullptr},
    };
    for (const auto& c : cases) {
        const auto t = gravity::score_change(QString::fromLatin1(c.shown), c.delta);
        if (c.after) EXPECT_EQ(t.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.after)) << c.shown;
        else EXPECT_FALSE(t) << c.shown;
    }
}

namespace {
// One body at (5000, 3000), the other 10^9 twips away; the satellite starts 1000 below the
// first, heading right (theta = 0).
struct Orbit {
    // a2 is so far away that the test treats the motion as an orbit around a1 alone.
    Point a1{5000, 3000}, a2{1e9, 1e9};
    gravity::Satellite s;
    explicit Orbit(double speed) : s(gravity::satellite_launch({5000, 4000}, speed, 0)) {}
    double r() const { return std::hypot(s.x - a1.x, s.y - a1.y); }
    void step() { gravity::satellite_step(s, a1, a2); }
};
}  // namespace

TEST(Satellite, OrbitsAtSpeedFifteenEscapesAtTwentyFallsAtTen) {
    Orbit orbit(15);
    // A bar speed of 15 is stored as v = 50.
    EXPECT_NEAR(orbit.s.v, 50, 1e-12);
    double lo = 1e9, hi = 0;
    for (int i = 0; i < 3000; ++i) {
        orbit.step();
        lo = std::min(lo, orbit.r());
        hi = std::max(hi, orbit.r());
    }
    // Over 3000 steps the distance stays above 850 and never passes its starting 1000 by more than
    // half a twip, so the satellite stays bound.
    EXPECT_GT(lo, 850);
    EXPECT_LE(hi, 1000.5);

    Orbit escape(20);
    int out = -1;
    // At speed 20 the satellite must get more than 5000 twips from a1 within 600 steps; out stays
    // −1 otherwise.
    for (int i = 1; i <= 600 && out < 0; ++i) {
        escape.step();
        if (escape.r() > 5000) out = i;
    }
    EXPECT_GT(out, 0);

    // Falls onto the home body: within its 105-twip disc's box around the centre.
    Orbit fall(10);
    int crash = -1;
    for (int i = 1; i <= 400 && crash < 0; ++i) {
        fall.step();
        // A crash is counted inside the 50-twip half-box around a1's centre, and it must come
        // between steps 150 and 250.
        if (std::fabs(fall.s.x - fall.a1.x) <= 50 && std::fabs(fall.s.y - fall.a1.y) <= 50) crash = i;
    }
    EXPECT_GT(crash, 150);
    EXPECT_LT(crash, 250);
}

TEST(Satellite, HeadingFollowsTheDisplacement) {
    // Far from both bodies it goes straight on, in any direction.
    for (double deg : {0.0, 50.0, 89.0, -50.0, -89.0}) {
        gravity::Satellite s = gravity::satellite_launch({0, 0}, 30, deg);
        // The bodies sit 10^9 twips away on different axes, so the path is straight. Ten steps at
        // launch speed 30 cover 200 twips, and y gets the minus sign, so a positive angle moves
        // towards smaller y.
        for (int i = 0; i < 10; ++i) gravity::satellite_step(s, {1e9, 0}, {0, 1e9});
        EXPECT_NEAR(s.theta, deg * std::numbers::pi / 180, 1e-6) << deg;
        EXPECT_NEAR(s.x, 10 * 20 * std::cos(s.theta), 1e-3);
        EXPECT_NEAR(s.y, -10 * 20 * std::sin(s.theta), 1e-3);
    }
}

TEST(Satellite, NoSpeedOrOnACentreStaysFinite) {
    gravity::Satellite still = gravity::satellite_launch({5000, 4000}, 0, 0);
    gravity::satellite_step(still, {5000, 3000}, {1e9, 1e9});
    EXPECT_DOUBLE_EQ(still.v, 0);  // 0 / 0 skipped: the speed stays
    EXPECT_NEAR(still.y, 4000 - 0.1, 1e-6);  // pulled 100 / 1000 towards the body
    EXPECT_NEAR(still.theta, std::numbers::pi / 2, 1e-6);  // moving up

    gravity::Satellite centre = gravity::satellite_launch({5000, 3000}, 15, 0);
    // The launch point is exactly a1's centre, so the first step starts at zero distance from a1;
    // after five steps every field must still be finite.
    for (int i = 0; i < 5; ++i) gravity::satellite_step(centre, {5000, 3000}, {8000, 3000});
    for (double v : {centre.x, centre.y, centre.v, centre.theta}) EXPECT_TRUE(std::isfinite(v));
}

TEST(Pendulum, HangingStraightDownStaysStill) {
    // Angle 0 at speed 1 gives the hanging pose with the lower bob at (5430, 6850). A thousand
    // steps must leave it there.
    const auto bars = gravity::pendulum_bars(0, 1);
    EXPECT_DOUBLE_EQ(bars.lower.x, 5430);
    EXPECT_DOUBLE_EQ(bars.lower.y, 6850);
    gravity::Pendulum p;
    p.start(bars.phi1, bars.phi2, 3);
    for (int i = 0; i < 1000; ++i) p.step();
    const auto pose = gravity::pendulum_pose(p.phi1(), p.phi2());
    EXPECT_NEAR(pose.lower.x, 5430, 1e-6);
    EXPECT_NEAR(pose.lower.y, 6850, 1e-6);
}

TEST(Pendulum, EveryBarPositionStartsAboveRestAndLeansRight) {
    // Sweeps all 30 speeds and every whole angle from −180 to 180.
    for (int s = 1; s <= 30; ++s)
        for (int a = -180; a <= 180; ++a) {
            const auto bars = gravity::pendulum_bars(a, s);
            ASSERT_GE(bars.lower.x, bars.upper.x - 1e-9) << s << " " << a;
            gravity::Pendulum p;
            p.start(bars.phi1, bars.phi2, 1);
            // The starting energy must be at least 10 for every bar setting.
            ASSERT_GE(p.startEnergy(), 10 - 1e-9) << s << " " << a;
            // The angles give back the arms the bars drew.
            const auto pose = gravity::pendulum_pose(bars.phi1, bars.phi2);
            ASSERT_NEAR(pose.lower.x, bars.lower.x, 1e-6);
            ASSERT_NEAR(pose.lower.y, bars.lower.y, 1e-6);
        }
}

TEST(Pendulum, EnergyStaysWithinTwoPerCentAndTheStepGrowsWithTheBar) {
    const auto bars = gravity::pendulum_bars(45, 15);
    gravity::Pendulum p;
    p.start(bars.phi1, bars.phi2, 3);
    // Three sub-steps give dt = 0.012; the loop below shows this is 0.004 per sub-step.
    EXPECT_DOUBLE_EQ(p.dt(), 0.012);
    double lo = 2, hi = 0, moved = 0;
    for (int i = 0; i < 5000; ++i) {
        p.step();
        // The energy is tracked as a ratio to the start over 5000 steps, and it must stay between
        // 0.98 and 1.02.
        const double q = p.energy() / p.startEnergy();
        lo = std::min(lo, q);
        hi = std::max(hi, q);
        // moved keeps the largest change in sin φ2 from its start, so a pendulum that barely moves
        // fails.
        moved = std::max(moved, std::fabs(std::sin(p.phi2()) - std::sin(bars.phi2)));
    }
    EXPECT_GE(lo, 0.98);
    EXPECT_LE(hi, 1.02);
    EXPECT_GT(moved, 0.5);  // it really swings

    for (int steps : {1, 5}) {
        gravity::Pendulum q;
        q.start(bars.phi1, bars.phi2, steps);
        EXPECT_DOUBLE_EQ(q.dt(), 0.004 * steps);
    }
}

TEST(Pendulum, PickFindsTheBarsOfAClickedPosition) {
    // Each case builds the lower bob for a speed and angle and expects pick to return exactly
    // those values, the range ends 30, 179 and −180 included.
    const struct { int speed, angle; } cases[] = {{15, 45}, {1, 0}, {30, 179}, {7, -93}, {22, 160}, {30, -180}};
    for (const auto& c : cases) {
        const auto picked = gravity::pendulum_pick(gravity::pendulum_bars(c.angle, c.speed).lower, 10890);
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->speed, c.speed);
        EXPECT_EQ(picked->angle, c.angle);
    }
    // The pivot is reached by (1, -180) and (1, 180), the arm folded up: the first is kept.
    const auto folded = gravity::pendulum_pick(gravity::kPivot, 10890);
    ASSERT_TRUE(folded);
    EXPECT_EQ(folded->speed, 1);
    EXPECT_EQ(folded->angle, -180);
    // Nothing nearer than the limit: nothing picked.
    EXPECT_FALSE(gravity::pendulum_pick({50000, 50000}, 10890));
}

TEST(Pendulum, TraceHasAPointPerTwip) {
    std::vector<Point> pts;
    auto collect = [&](double x, double y) { pts.push_back({x, y}); };
    // Four points come out, x from 0 to 3 with y = 2x. They are ordered from the second argument
    // to the first.
    gravity::trace_points({3, 6}, {0, 0}, collect);
    ASSERT_EQ(pts.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(pts[i].x, i);
        EXPECT_DOUBLE_EQ(pts[i].y, 2 * i);
    }
    pts.clear();
    gravity::trace_points({5, 2}, {5, -1}, collect);  // straight up: along y
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_DOUBLE_EQ(pts.front().y, -1);
    EXPECT_DOUBLE_EQ(pts.back().y, 2);
    pts.clear();
    // A NaN coordinate yields no points at all.
    gravity::trace_points({0, 0}, {NAN, 0}, collect);
    EXPECT_TRUE(pts.empty());
}
