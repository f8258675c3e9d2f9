// The billiards engine with a fixed random source, no event loop and recorded sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "games/billiards/engine.h"

using billiards::bille;
using billiards::Engine;

namespace {
constexpr double kPi = std::numbers::pi;
const float kTwoPi = static_cast<float>(2 * kPi);

// The window's side, recorded.
struct Recorder : billiards::Events {
    std::vector<int> cushions;
    std::vector<std::pair<int, int>> contacts;
    int ends = 0;
    std::vector<bool> hidden = std::vector<bool>(9, false);
    bool shown(int ball) const override { return !hidden[static_cast<size_t>(ball)]; }
    void cushion(int ball) override { cushions.push_back(ball); }
    void contact(int i, int j) override { contacts.emplace_back(i, j); }
    void endOfShot() override { ++ends; }
};

struct Table {
    explicit Table(const billiards::Variant& v = billiards::kCarom)
        : engine(v,
                 billiards::Services{[this] { return next(); }, [] {},
                                     [this](const QString& s) { sounds.push_back(s.toStdString()); },
                                     [this] { return yield ? yield() : true; }},
                 &events) {
        engine.x_max = 10985;
        engine.y_max = 6780;
        engine.diam = 390;
        engine.rebord = 968;
        engine.intervalle = 10;
        // Out of the way, at rest, unless a test places them.
        for (int k = 0; k < static_cast<int>(engine.billes.size()); ++k) put(k, 1000 + 600 * k, 4000);
    }
    double next() {
        const double r = randoms.empty() ? 0.5 : randoms.front();
        if (!randoms.empty()) randoms.erase(randoms.begin());
        return r;
    }
    bille& b(int k) { return engine.billes[static_cast<size_t>(k)]; }
    void put(int k, int x, int y, double dir = 0, double vit = 0) {
        b(k).x = static_cast<int16_t>(x);
        b(k).y = static_cast<int16_t>(y);
        b(k).dir = static_cast<float>(dir);
        b(k).vit = static_cast<float>(vit);
    }
    void run() { engine.setTimer(10); }
    int count(const char* name) const {
        int n = 0;
        for (const auto& s : sounds) n += s == name ? 1 : 0;
        return n;
    }

    Recorder events;
    std::vector<double> randoms;
    std::vector<std::string> sounds;
    std::function<bool()> yield;
    Engine engine;
};
}  // namespace

TEST(BilliardsShot, AimsAlongTheLineWithTheImpactSettings) {
    Table t;
    t.put(0, 2000, 3000);
    t.engine.shot(0, 600, -800, 1000, 20, -50, 50);
    const bille& b = t.b(0);
    EXPECT_FLOAT_EQ(b.vit, 500);  // power 50
    EXPECT_FLOAT_EQ(b.ca, 1.2f);  // the aim vector over the shot speed
    EXPECT_FLOAT_EQ(b.sa, -1.6f);
    EXPECT_FLOAT_EQ(b.eff_h, 100);
    EXPECT_FLOAT_EQ(b.eff_v, 250);
    EXPECT_EQ(t.engine.timer(), 10);
    // Full power: the first of the 36001 candidates nearest to the aim.
    t.engine.shot(0, 600, -800, 1000, 0, -50, 100);
    EXPECT_FLOAT_EQ(t.b(0).dir, static_cast<float>(2 * kPi * 30687 / 36000));
    // Straight right is the first candidate, 0; its first step makes it 2 pi.
    t.engine.shot(0, 1000, 0, 1000, 0, -50, 100);
    EXPECT_EQ(t.b(0).dir, 0.0f);
    t.engine.Timer1_Timer(50);
    EXPECT_EQ(t.b(0).dir, kTwoPi);
    EXPECT_EQ(t.b(0).x, 2050);
    EXPECT_FLOAT_EQ(t.b(0).vit, 990);
}

TEST(BilliardsShot, ZeroLengthAimKeepsTheDirectionAndEndsAtTheNextTick) {
    Table t;
    t.put(0, 2000, 3000, 1.5, 0);
    t.engine.shot(0, 0, 0, 0, 0, -50, 100);
    EXPECT_EQ(t.b(0).vit, 0.0f);
    EXPECT_EQ(t.b(0).ca, 0.0f);
    EXPECT_EQ(t.b(0).sa, 0.0f);
    EXPECT_EQ(t.b(0).dir, 1.5f);
    EXPECT_EQ(t.engine.timer(), 10);
    t.engine.Timer1_Timer(50);
    EXPECT_EQ(t.engine.timer(), 0);
    EXPECT_EQ(t.events.ends, 1);
    EXPECT_EQ(t.b(0).dir, 0.0f);
}

TEST(BilliardsShot, RefusedWhileTheTimerRunsAndABallMoves) {
    Table t;
    EXPECT_FALSE(t.engine.shotRefused());
    t.run();
    EXPECT_FALSE(t.engine.shotRefused());  // timer on, everything at rest
    t.b(2).vit = 30;
    EXPECT_TRUE(t.engine.shotRefused());
    t.engine.setTimer(0);
    EXPECT_FALSE(t.engine.shotRefused());
}

TEST(BilliardsCushions, CornerBouncesTwiceAndRestingBallsStaySilent) {
    Table t;
    // Toward the bottom-right corner at 45 degrees; the step crosses both cushion lines.
    t.put(0, 10780, 6575, kPi / 4, 400);
    t.run();
    t.engine.Timer1_Timer(50);
    EXPECT_EQ(t.count("move.WAV"), 2);
    EXPECT_EQ(t.events.cushions, (std::vector<int>{0, 0}));
    EXPECT_EQ(t.b(0).x, 10790);
    EXPECT_EQ(t.b(0).y, 6585);
    EXPECT_NEAR(t.b(0).dir, 5 * kPi / 4, 1e-3);  // back along both axes

    // A ball lying against the right and bottom cushions, at rest: no rebound, no sound.
    Table rest;
    rest.put(1, 10790, 6585);
    rest.run();
    rest.engine.Timer1_Timer(50);
    EXPECT_TRUE(rest.sounds.empty());
    EXPECT_TRUE(rest.events.cushions.empty());
    EXPECT_EQ(rest.engine.timer(), 0);
    EXPECT_EQ(rest.events.ends, 1);
}

TEST(BilliardsCushions, SideSpinBendsTheRebound) {
    const struct { double spin, expected; } cases[] = {
        {0, kPi - 2 * kPi * 450 / 3600},  // plain reflection of 45 degrees off the right cushion
        {400, kPi - 2 * kPi * 450 / 3600 + 400 * std::sin(kPi / 4) * kPi / (4 * 800)},
    };
    for (const auto& c : cases) {
        Table t;
        t.put(0, 10780, 3000, kPi / 4, 800);
        t.b(0).eff_h = static_cast<float>(c.spin);
        t.run();
        t.engine.Timer1_Timer(50);
        EXPECT_NEAR(t.b(0).dir, c.expected, 1e-3) << c.spin;
    }
}

TEST(BilliardsContact, OverlappingBallStrikesOnlyWhenApproaching) {
    const struct { double dir; int x; bool struck; } cases[] = {
        {0, 3002, true},      // toward ball 1: struck at the first sub-step
        {kPi, 2980, false},   // away from it: ten sub-steps, no contact
    };
    for (const auto& c : cases) {
        Table t;
        t.put(0, 3000, 3000, c.dir, 400);
        t.put(1, 3300, 3000);
        t.run();
        t.engine.Timer1_Timer(50);
        EXPECT_EQ(t.b(0).x, c.x) << c.dir;
        EXPECT_EQ(t.count("TAC.WAV"), c.struck ? 1 : 0) << c.dir;
        EXPECT_EQ(t.b(1).vit > 0, c.struck) << c.dir;
    }
}

TEST(BilliardsContact, LowestNumberedBallWithinTheStepIsStruck) {
    Table t;
    // Ball 1 lies nearer on the path, ball 0 farther; ball 0 is looked at first.
    t.put(2, 3000, 3000, 0, 1000);
    t.put(1, 3392, 3000);
    t.put(0, 3420, 3000);
    t.run();
    t.engine.Timer1_Timer(50);
    ASSERT_FALSE(t.events.contacts.empty());
    EXPECT_EQ(t.events.contacts.front(), std::make_pair(2, 0));
    EXPECT_EQ(t.b(2).x, 3030);
}

TEST(BilliardsContact, HeadOnIntoABallAtRestHandsOverTheWholeSpeed) {
    Table t;
    t.put(0, 3000, 3000, 0, 1000);
    t.put(1, 3420, 3000);
    t.run();
    t.engine.Timer1_Timer(50);
    EXPECT_EQ(t.b(0).x, 3030);  // stopped at the contact
    EXPECT_EQ(t.b(0).vit, 0.0f);
    EXPECT_EQ(t.b(0).dir, 0.0f);
    // Ball 1 left along the line of centres and made its own step in the same tick.
    EXPECT_FLOAT_EQ(t.b(1).vit, 990);
    EXPECT_NEAR(std::remainder(t.b(1).dir, 2 * kPi), 0, 1e-6);
    EXPECT_EQ(t.b(1).x, 3470);
    EXPECT_EQ(t.count("TAC.WAV"), 1);
}

TEST(BilliardsContact, GlancingContactKeepsTheEnergyAndSplitsAtRightAngles) {
    Table t;
    t.put(0, 3000, 3000, 0, 1000);
    t.put(1, 3276, 3276);  // line of centres at 45 degrees
    t.engine.choc(0, 1);
    const double vi = t.b(0).vit, vj = t.b(1).vit;
    EXPECT_NEAR(vi * vi + vj * vj, 1000.0 * 1000.0, 1.0);
    EXPECT_NEAR(vj, 1000 * std::cos(kPi / 4), 1);
    // Ball 1 along the line of centres, ball 0 at right angles to it.
    EXPECT_NEAR(std::remainder(t.b(1).dir - kPi / 4, 2 * kPi), 0, 2e-3);
    EXPECT_NEAR(std::remainder(t.b(0).dir + kPi / 4, 2 * kPi), 0, 2e-3);
}

TEST(BilliardsContact, SeparatingOrResting) {
    // Moving apart: the sound only.
    Table t;
    t.put(0, 3000, 3000, kPi, 400);
    t.put(1, 3390, 3000);
    t.b(0).eff_v = -5;
    t.engine.choc(0, 1);
    EXPECT_EQ(t.sounds, (std::vector<std::string>{"TAC.WAV"}));
    EXPECT_TRUE(t.events.contacts.empty());
    EXPECT_FLOAT_EQ(t.b(0).vit, 400);
    EXPECT_EQ(t.b(1).vit, 0.0f);
    EXPECT_EQ(t.b(0).eff_v, -5.0f);

    // Two balls touching, or overlapping, at rest never collide.
    for (int gap : {390, 300}) {
        Table r;
        r.put(0, 3000, 3000);
        r.put(1, 3000 + gap, 3000);
        r.run();
        r.engine.Timer1_Timer(50);
        EXPECT_TRUE(r.sounds.empty()) << gap;
        EXPECT_EQ(r.events.ends, 1) << gap;
    }

    // Coincident centres or no speed at all: the contact counts, nothing is handed over.
    Table c;
    c.put(0, 3000, 3000, 1, 0);
    c.put(1, 3000, 3000, 2, 0);
    c.engine.choc(0, 1);
    EXPECT_EQ(c.b(0).dir, 1.0f);
    EXPECT_EQ(c.b(1).dir, 2.0f);
}

TEST(BilliardsFriction, RoughnessAndDraw) {
    const struct { int roughness; double effV; double expected; } cases[] = {
        {0, 0, 1000},     // never slows down
        {50, 0, 990},
        {100, 0, 980},
        {50, -10, 900},   // draw brakes ten times as hard
    };
    for (const auto& c : cases) {
        Table t;
        t.put(0, 3000, 3000, kPi / 2, 1000);
        t.b(0).eff_v = static_cast<float>(c.effV);
        t.run();
        t.engine.Timer1_Timer(c.roughness);
        EXPECT_FLOAT_EQ(t.b(0).vit, static_cast<float>(c.expected)) << c.roughness << " " << c.effV;
    }
}

TEST(BilliardsFriction, StoppedDrawTurnsToFollowOnTheCaromTableOnly) {
    const struct { const billiards::Variant* v; float dir, effV; } cases[] = {
        {&billiards::kCarom, static_cast<float>(kPi), 10},
        {&billiards::kRetz, 0, -10},
    };
    for (const auto& c : cases) {
        Table t(*c.v);
        t.put(0, 3000, 3000, kPi / 2, 21);  // 21 * 0.9 is under the stop speed of 20
        t.b(0).eff_v = -10;
        t.run();
        t.engine.Timer1_Timer(50);
        EXPECT_EQ(t.b(0).vit, 0.0f);
        EXPECT_FLOAT_EQ(t.b(0).dir, c.dir);
        EXPECT_EQ(t.b(0).eff_v, c.effV);
        // The carom table's ball points back, so the shot ends one tick later.
        EXPECT_EQ(t.events.ends, c.dir == 0 ? 1 : 0);
    }
}

TEST(BilliardsRetz, BallInABandRollsBackTowardTheMiddle) {
    const struct { int y; double dir; } cases[] = {{300, kPi / 2}, {6780 - 300, 3 * kPi / 2}};
    for (const auto& c : cases) {
        Table t(billiards::kRetz);
        for (int k = 1; k < 9; ++k) t.events.hidden[static_cast<size_t>(k)] = true;
        t.put(0, 5000, c.y);
        t.run();
        t.engine.Timer1_Timer(50);
        // The push of Int(sqrt(968^2 - 300^2)) / 10 = 92 toward the middle, minus one pass's friction.
        EXPECT_NEAR(t.b(0).dir, c.dir, 1e-6);
        EXPECT_GT(t.b(0).vit, 80);
        for (int i = 0; i < 400 && t.engine.timer() != 0; ++i) t.engine.Timer1_Timer(50);
        EXPECT_GT(std::abs(t.b(0).y - c.y), 600) << c.y;
    }
}

// "Le Retz": the first shot of a frame, ball 1 from the middle of the left edge toward a point,
// with the green ball 0 somewhere on the table, run until the shot ends.
struct RetzShot {
    int greenX, greenY, aimX, aimY;
};
struct RetzRun {
    long ticks = 0;
    bille green, cue;
    uint64_t path = 1469598103934665603ull;  // every centre of both balls after every tick
    double fastest = 0;                      // the greatest speed of a ball
    bool onTable = true;                     // every centre on the table all along
};
RetzRun playRetz(const RetzShot& s, int roughness, long maxTicks = 100000) {
    Table t(billiards::kRetz);
    for (int k = 2; k < 9; ++k) t.events.hidden[static_cast<size_t>(k)] = true;
    t.put(0, s.greenX, s.greenY);
    t.put(1, 195, 3390);
    const double dx = s.aimX - 195, dy = s.aimY - 3390;
    t.engine.shot(1, dx, dy, std::hypot(dx, dy), 0, -50, 100);
    RetzRun r;
    for (; r.ticks < maxTicks && t.engine.timer() != 0; ++r.ticks) {
        t.engine.Timer1_Timer(roughness);
        for (int k = 0; k < 2; ++k) {
            const bille& b = t.b(k);
            r.path = (r.path ^ static_cast<uint16_t>(b.x)) * 1099511628211ull;
            r.path = (r.path ^ static_cast<uint16_t>(b.y)) * 1099511628211ull;
            r.fastest = std::max(r.fastest, static_cast<double>(b.vit));
            r.onTable = r.onTable && b.x >= 195 && b.x <= 10985 - 195 && b.y >= 195 && b.y <= 6780 - 195;
        }
    }
    r.green = t.b(0);
    r.cue = t.b(1);
    return r;
}

// On the usual cloth (roughness 50) the curved sides play exactly as their rule gives: the
// paths below were recorded before the sides were kept from speeding the balls up. The first
// four have a ball leave a band faster than it entered it, the next three a ball struck in a
// band, so that a cruder check of the speeds would have changed them.
TEST(BilliardsRetz, ShotsOnTheUsualClothPlayAsTheRuleGives) {
    const struct {
        RetzShot shot;
        long ticks;
        int greenX, greenY, cueX, cueY;
        uint64_t path;
    } cases[] = {
        {{8776, 2737, 7249, 4566}, 389, 2720, 5673, 3434, 3890, 0x6345730b814dc9fcull},
        {{2149, 3678, 6073, 6326}, 402, 10151, 1050, 2094, 3127, 0x4cf251366582a4e1ull},
        {{5408, 3718, 5749, 1344}, 388, 5408, 3718, 9770, 1033, 0xfd27988a87d04547ull},
        {{9312, 3671, 9473, 3522}, 417, 3339, 1172, 5508, 4984, 0x138a1737c8ef5387ull},
        {{9792, 2294, 9804, 1907}, 405, 8286, 5720, 8889, 1473, 0x7afbe1fb318766c9ull},
        {{4468, 4247, 10886, 5647}, 436, 6479, 2426, 8852, 2541, 0xe8bd74b6862d4febull},
        {{7457, 2671, 9252, 2408}, 396, 8888, 1635, 5916, 3635, 0x41f19be1fcb8ba67ull},
        {{3789, 4635, 10331, 1634}, 426, 9232, 4204, 4879, 5281, 0xae191469a3c996ecull},
        {{9209, 3211, 3147, 2263}, 338, 9209, 3211, 2309, 5602, 0xeeca9d19156d3647ull},
        {{7993, 2029, 7220, 5654}, 396, 6799, 1236, 9730, 3361, 0xfe6d9c74e143652aull},
    };
    for (const auto& c : cases) {
        const RetzRun r = playRetz(c.shot, 50);
        SCOPED_TRACE(testing::Message() << "green " << c.shot.greenX << "," << c.shot.greenY << " aim " << c.shot.aimX
                                        << "," << c.shot.aimY);
        EXPECT_EQ(r.ticks, c.ticks);
        EXPECT_EQ(r.green.x, c.greenX);
        EXPECT_EQ(r.green.y, c.greenY);
        EXPECT_EQ(r.cue.x, c.cueX);
        EXPECT_EQ(r.cue.y, c.cueY);
        EXPECT_EQ(r.path, c.path);
    }
}

// On a smooth cloth the sides used to add speed at every visit: these first shots ran for more
// than 1000 s of play at roughness 1, their balls reaching tens of times the shot's speed. Now
// each ends, no ball ever runs faster than the shot, and without friction at all (roughness 0,
// where a shot never ends) the speeds stay within the shot's and every centre on the table.
TEST(BilliardsRetz, OnASmoothClothTheSidesAddNoSpeed) {
    const RetzShot shots[] = {
        {3789, 4635, 10331, 1634}, {9209, 3211, 3147, 2263}, {7993, 2029, 7220, 5654}, {5671, 3457, 3682, 4502}};
    for (const RetzShot& s : shots) {
        SCOPED_TRACE(testing::Message() << "green " << s.greenX << "," << s.greenY << " aim " << s.aimX << ","
                                        << s.aimY);
        // The shot's speed, with room for the rounding of single-precision speeds.
        const double speed = std::hypot(s.aimX - 195.0, s.aimY - 3390.0) * (1 + 1e-6);
        const RetzRun smooth = playRetz(s, 1);
        EXPECT_LT(smooth.ticks, 100000);
        EXPECT_LE(smooth.fastest, speed);
        const RetzRun frictionless = playRetz(s, 0, 20000);
        EXPECT_EQ(frictionless.ticks, 20000);
        EXPECT_LE(frictionless.fastest, speed);
        EXPECT_TRUE(frictionless.onTable);
    }
}

TEST(BilliardsRetz, HiddenBallsNeitherMoveNorGetStruck) {
    Table t(billiards::kRetz);
    t.put(1, 3000, 3000, 0, 1000);
    t.put(2, 3100, 3000, 0, 1000);
    t.events.hidden[2] = true;
    t.run();
    t.engine.Timer1_Timer(0);
    EXPECT_EQ(t.b(1).x, 3100);  // two passes of 50 twips, through the hidden ball
    EXPECT_EQ(t.b(2).x, 3100);
    EXPECT_TRUE(t.sounds.empty());
}

TEST(BilliardsTick, BusyTickReturnsAndHandlersRunBetweenBallSteps) {
    Table t;
    t.engine.occupe = 1;
    t.put(0, 3000, 3000, 0, 1000);
    t.run();
    t.engine.Timer1_Timer(50);
    EXPECT_EQ(t.b(0).x, 3000);

    // A new layout dealt during the first yield: the tick goes on over it and the shot is
    // abandoned without its end.
    Table c;
    c.put(0, 3000, 3000, 0, 1000);
    c.put(1, 5000, 3000, 0, 1000);
    c.randoms = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    int yields = 0;
    c.yield = [&] {
        if (++yields == 1) c.engine.init_pos();
        return true;
    };
    c.run();
    c.engine.Timer1_Timer(50);
    EXPECT_EQ(c.engine.timer(), 0);
    EXPECT_EQ(c.events.ends, 0);
    EXPECT_EQ(c.engine.occupe, 0);
    EXPECT_EQ(c.b(1).vit, 0.0f);
    EXPECT_EQ(c.b(1).x, static_cast<int>(std::nearbyint((10985 - 390) * 0.3 + 195)));

    // A window closed during a yield ends the tick there: ball 1 is not stepped.
    Table closed;
    closed.put(0, 3000, 3000, 0, 1000);
    closed.put(1, 5000, 3000, 0, 1000);
    closed.yield = [] { return false; };
    closed.run();
    closed.engine.Timer1_Timer(50);
    EXPECT_EQ(closed.b(0).x, 3050);
    EXPECT_EQ(closed.b(1).x, 5000);
}

TEST(BilliardsPlacement, DealsAndChecksTheDistance) {
    Table t;
    t.randoms = {0, 0, 1 - 1e-9, 1 - 1e-9, 0.5, 0.5};
    t.engine.init_pos();
    EXPECT_EQ(t.b(0).x, 195);
    EXPECT_EQ(t.b(0).y, 195);
    EXPECT_EQ(t.b(1).x, 10985 - 195);
    EXPECT_EQ(t.b(1).y, 6780 - 195);
    EXPECT_EQ(t.b(2).x, static_cast<int>(std::nearbyint((10985 - 390) * 0.5 + 195)));

    // Exactly one diameter apart is accepted; closer is not.
    t.put(0, 3000, 3000);
    t.put(1, 3390, 3000);
    t.put(2, 3000, 3390);
    EXPECT_FALSE(t.engine.tooClose());
    t.put(2, 3234, 3312);  // 349 from ball 1
    EXPECT_TRUE(t.engine.tooClose());

    // "Le Retz": the green ball in the right half, inside the bands; the upper half in game 2.
    for (bool game2 : {false, true}) {
        Table r(billiards::kRetz);
        r.randoms = {1 - 1e-9, 1 - 1e-9};
        r.engine.init_pos(game2);
        EXPECT_EQ(r.b(0).x, static_cast<int>(std::nearbyint((10985 / 2.0 - 390) * 2 + 195)));
        EXPECT_EQ(r.b(0).y, game2 ? 6780 / 2 - 195 : 6780 - 968 - 195);
    }
}
