// The brick-breaking engine, stepped by hand with a fixed random source and no pacing.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <deque>
#include <functional>
#include <random>

#include "games/bricks/engine.h"

using bricks_game::Engine;
using bricks_game::kCells;
using bricks_game::kColumns;

namespace {

// The window's field: 10800 x 6960 twips with the floor line 300 twips above the bottom.
constexpr double kUx = 1000000.0 / 10800, kUy = 1000000.0 / 6960;

struct Rig {
    std::deque<double> queued;  // random numbers to hand out first
    std::mt19937 gen{7};
    QStringList sounds;
    int yields = 0;
    std::function<bool()> onYield;
    Engine e;

    Rig()
        : e(bricks_game::Services{[this] { return next(); }, [] {},
                                  [this](const QString& f) { sounds << f; },
                                  [this] {
                                      ++yields;
                                      return onYield ? onYield() : true;
                                  },
                                  {}}) {
        e.W = static_cast<float>(675 * kUx);
        e.H = static_cast<float>(255 * kUy);
        e.y_sol = static_cast<float>(6660 * kUy);
        e.s.width = e.raq_w = static_cast<float>(1395 * kUx);
        e.s.height = static_cast<float>(255 * kUy);
        for (auto& ball : e.t) {
            ball.width = static_cast<float>(195 * kUx);
            ball.height = static_cast<float>(195 * kUy);
        }
        e.newGame();
    }
    double next() {
        if (!queued.empty()) {
            const double v = queued.front();
            queued.pop_front();
            return v;
        }
        return std::uniform_real_distribution<double>(0, 1)(gen);
    }
    // An empty field with play running; ball 0 at (x, y) with step (dx, dy).
    void play(float x, float y, float dx, float dy) {
        for (auto& c : e.b) c.shown = false;
        e.etat = 1;
        e.t[0].left = x;
        e.t[0].top = y;
        e.startOfPlay();
        e.bdx[0] = dx;
        e.bdy[0] = dy;
    }
    // A brick of type `type` in row i, column j (1-based), laid as the level builder lays it.
    int brick(int i, int j, int type = 1) {
        const int k = kColumns * (i - 1) + j - 1;
        auto& c = e.b[k];
        c.left = j * e.W;
        c.top = (i + 1) * e.H;
        c.type = type;
        c.shown = true;
        ++e.nb_briques;
        return k;
    }
    int shownCount() const {
        int n = 0;
        for (const auto& c : e.b) n += c.shown;
        return n;
    }
};

}  // namespace

TEST(BricksLevels, RowsColumnsAndTypesFollowTheLevel) {
    struct Case {
        int level, firstRow, lastRow, firstCol, lastCol, maxType;
    } cases[] = {{1, 5, 15, 3, 12, 4}, {4, 3, 17, 2, 13, 10}, {8, 1, 19, 1, 14, 17}, {10, 1, 19, 1, 14, 21}};
    for (const Case& c : cases) {
        int minRow = 99, maxRow = 0, minCol = 99, maxCol = 0, maxType = 0;
        for (int seed = 0; seed < 40; ++seed) {
            Rig r;
            r.gen.seed(static_cast<unsigned>(seed));
            int n = c.level;
            r.e.a_levn(n);
            int shown = 0;
            for (int k = 0; k < kCells; ++k) {
                const auto& cell = r.e.b[k];
                if (!cell.shown) continue;
                ++shown;
                const int i = k / kColumns + 1, j = k % kColumns + 1;
                minRow = std::min(minRow, i), maxRow = std::max(maxRow, i);
                minCol = std::min(minCol, j), maxCol = std::max(maxCol, j);
                maxType = std::max(maxType, cell.type);
                EXPECT_GE(cell.type, 1);
                EXPECT_FLOAT_EQ(cell.left, j * r.e.W);
                EXPECT_FLOAT_EQ(cell.top, (i + 1) * r.e.H);
                // Symmetric left to right and about row 10.
                const int mirrorJ = kColumns * (i - 1) + (kColumns - j);
                const int mirrorI = kColumns * (20 - i - 1) + j - 1;
                EXPECT_TRUE(r.e.b[mirrorJ].shown && r.e.b[mirrorJ].type == cell.type) << c.level << " " << k;
                EXPECT_TRUE(r.e.b[mirrorI].shown && r.e.b[mirrorI].type == cell.type) << c.level << " " << k;
            }
            EXPECT_EQ(r.e.nb_briques, shown);
        }
        EXPECT_EQ(minRow, c.firstRow) << "level " << c.level;
        EXPECT_EQ(maxRow, c.lastRow) << "level " << c.level;
        EXPECT_EQ(minCol, c.firstCol) << "level " << c.level;
        EXPECT_EQ(maxCol, c.lastCol) << "level " << c.level;
        EXPECT_EQ(maxType, c.maxType) << "level " << c.level;
    }
}

TEST(BricksLevels, AfterTenComesOneWithTheScoreKeptAndThePaddleCentred) {
    Rig r;
    r.e.points = 1234;
    r.e.s.left = 5;
    int n = 11;
    r.e.a_levn(n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(r.e.points, 1234);
    EXPECT_FLOAT_EQ(r.e.s.left, (1000000 - r.e.s.width) / 2);
    EXPECT_FLOAT_EQ(r.e.t[0].top + r.e.t[0].height, r.e.s.top);
    EXPECT_EQ(r.e.capsule, -1);
    // A row whose draws are all 0 stays empty: with every draw 0 nothing is laid.
    r.queued.assign(100, 0.0);
    r.e.a_levn(n);
    EXPECT_EQ(r.shownCount(), 0);
    EXPECT_EQ(r.e.nb_briques, 0);
}

TEST(BricksPlay, TheLaunchGoesUpAndLeft) {
    for (double rnd : {0.0, 0.5, 0.9999}) {
        Rig r;
        int n = 1;
        r.e.a_levn(n);
        r.queued = {rnd};
        r.e.vmax = 150;
        r.onYield = [&] {
            r.e.etat = 0;  // a pause at the first yield
            return true;
        };
        ASSERT_TRUE(r.e.launch(1));
        EXPECT_FLOAT_EQ(r.e.bdy[0], -150);
        EXPECT_GE(r.e.bdx[0], -150);
        EXPECT_LT(r.e.bdx[0], -75);
    }
    // Only the left button, only when idle, only with balls left.
    Rig r;
    r.e.balles = 0;
    r.e.launch(1);
    r.e.balles = 3;
    r.e.launch(2);
    EXPECT_EQ(r.yields, 0);
    EXPECT_EQ(r.e.etat, 0);
}

TEST(BricksPlay, ThePaddleBounceFollowsTheOffsetFromItsCentre) {
    Rig r;
    r.e.vmax = 150;
    auto& s = r.e.s;
    s.left = 400000;
    s.top = r.e.y_sol - s.height;
    const float bw = r.e.t[0].width, bh = r.e.t[0].height;
    const float above = s.top - bh - 50;  // the next step brings the bottom onto the paddle's top
    struct Case {
        float left;
        float bdx;
    } cases[] = {
        {s.left + s.width / 2 - bw / 2, 0},    // centre: straight up
        {s.left, -129},                        // flush with the left end
        {s.left + s.width - bw, 129},          // flush with the right end
    };
    for (const Case& c : cases) {
        r.play(c.left, above, 0, 100);
        r.brick(1, 1);  // keeps the level open
        ASSERT_EQ(r.e.loopStep(), Engine::Next::Continue);
        EXPECT_FLOAT_EQ(r.e.bdx[0], c.bdx) << c.left;
        EXPECT_FLOAT_EQ(r.e.bdy[0], -100);
        EXPECT_TRUE(r.sounds.contains(QStringLiteral("move.wav")));
    }
    // A ball that overhangs the end falls past the paddle and is lost.
    r.play(s.left - bw / 2, above, 0, 2000);
    r.brick(1, 1);
    const int balls = r.e.balles;
    Engine::Next n = Engine::Next::Continue;
    for (int k = 0; k < 100 && n == Engine::Next::Continue; ++k) n = r.e.loopStep();
    EXPECT_EQ(n, Engine::Next::Stop);
    EXPECT_EQ(r.e.balles, balls - 1);
    EXPECT_EQ(r.e.etat, 0);
    EXPECT_FLOAT_EQ(r.e.t[0].top + bh, s.top);  // laid back on the paddle
}

TEST(BricksPlay, ABrickEnteredFromAnySideTurnsTheBallBack) {
    // A brick in row 5, column 6; the ball comes at it along one axis.
    struct Case {
        const char* side;
        float dx, dy;
        bool reversesX;
    } cases[] = {{"left", 3000, 0, true}, {"right", -3000, 0, true}, {"top", 0, 3000, false}, {"bottom", 0, -3000, false}};
    for (const Case& c : cases) {
        Rig r;
        r.queued.assign(20, 0.0);  // no capsule
        r.play(0, 0, 0, 0);
        const int k = r.brick(5, 6, 3);
        const auto& cell = r.e.b[k];
        const float bw = r.e.t[0].width, bh = r.e.t[0].height;
        const float midY = cell.top + r.e.H / 2 - bh / 2, midX = cell.left + r.e.W / 2 - bw / 2;
        float x = midX, y = midY;
        if (c.dx > 0) x = cell.left - bw - 1000;
        if (c.dx < 0) x = cell.left + r.e.W + 1000;
        if (c.dy > 0) y = cell.top - bh - 1000;
        if (c.dy < 0) y = cell.top + r.e.H + 1000;
        r.brick(15, 1);  // a second brick keeps the level open
        r.play(x, y, c.dx, c.dy);
        r.e.b[k].shown = true;
        r.e.b[kColumns * 14].shown = true;
        r.e.nb_briques = 2;
        for (int step = 0; step < 3 && r.e.b[k].shown; ++step) r.e.loopStep();
        EXPECT_FALSE(r.e.b[k].shown) << c.side;
        EXPECT_FLOAT_EQ(c.reversesX ? r.e.bdx[0] : r.e.bdy[0], -(c.reversesX ? c.dx : c.dy)) << c.side;
        EXPECT_EQ(r.e.points, 3 * r.e.niveau) << c.side;
        EXPECT_TRUE(r.sounds.contains(QStringLiteral("tac.wav")));
    }
}

TEST(BricksPlay, TheRedBallBreaksThroughWithoutBouncing) {
    Rig r;
    r.queued.assign(40, 0.0);
    r.play(0, 0, 0, 0);
    // A column of three bricks under a ball falling straight down.
    for (int i = 3; i <= 5; ++i) r.brick(i, 7);
    r.brick(15, 1);
    const auto& first = r.e.b[kColumns * 2 + 6];
    const float x = first.left + r.e.W / 2 - r.e.t[0].width / 2;
    const int kept = r.e.nb_briques;
    r.play(x, 1, 0, 3000);
    for (int k = 0; k < kColumns * 19; ++k) r.e.b[k].shown = (k == kColumns * 2 + 6 || k == kColumns * 3 + 6 ||
                                                              k == kColumns * 4 + 6 || k == kColumns * 14);
    r.e.nb_briques = kept;
    r.e.t[0].red = true;
    for (int step = 0; step < 80; ++step) r.e.loopStep();
    EXPECT_EQ(r.shownCount(), 1);
    EXPECT_GT(r.e.bdy[0], 0);  // still going down: no bounce
    EXPECT_EQ(r.e.points, 3);
}

TEST(BricksCapsules, WidthsCompoundAndEffectsEndAfter2000Blocks) {
    Rig r;
    r.play(500000, 300000, 0, -100);
    r.brick(15, 1);
    const float normal = r.e.raq_w;
    // A capsule of kind `kind` just above the paddle, caught at the next tenth-step block.
    auto catchOne = [&](int kind) {
        const int k = 3;
        auto& c = r.e.b[k];
        c.type = kind;
        c.shown = true;
        c.left = r.e.s.left;
        c.top = r.e.s.top - r.e.H - 500;
        r.e.capsule = k;
        r.e.cpt_pas = 9;
        r.e.loopStep();
        EXPECT_EQ(r.e.capsule, -1);
        EXPECT_FALSE(c.shown);
    };
    catchOne(2);
    catchOne(2);
    EXPECT_FLOAT_EQ(r.e.s.width, normal * 1.44f);
    EXPECT_TRUE(r.sounds.contains(QStringLiteral("WILDEEP.WAV")));
    r.e.s.width = normal;
    catchOne(2);
    catchOne(1);
    EXPECT_FLOAT_EQ(r.e.s.width, normal);
    catchOne(2);
    catchOne(4);
    EXPECT_TRUE(r.e.t[0].red);
    // Ages of 1999 blocks: still in force after one more block; 2000: ended.
    r.e.cpt_raq = r.e.cpt_rouge = 1999;
    r.e.cpt_pas = 9;
    r.e.loopStep();
    EXPECT_GT(r.e.s.width, normal);
    EXPECT_TRUE(r.e.t[0].red);
    r.e.cpt_pas = 9;
    r.e.loopStep();
    EXPECT_FLOAT_EQ(r.e.s.width, normal);
    EXPECT_FALSE(r.e.t[0].red);
    // The second ball starts at the paddle's height and goes up.
    catchOne(3);
    EXPECT_TRUE(r.e.t[1].shown);
    EXPECT_LT(r.e.bdy[1], 0);
}

TEST(BricksCapsules, TheLastBrickTurnedCapsuleEndsTheLevelAtOnce) {
    Rig r;
    r.play(0, 0, 0, 0);
    const int k = r.brick(8, 7, 5);
    const auto& cell = r.e.b[k];
    r.play(cell.left + 1000, cell.top + r.e.H + 500, 0, -1000);
    r.e.b[k].shown = true;
    r.e.nb_briques = 1;
    r.queued = {0.15, 0.3};  // a capsule of kind 2
    r.e.loopStep();
    EXPECT_EQ(r.e.niveau, 2);
    EXPECT_EQ(r.e.etat, 0);
    EXPECT_EQ(r.e.capsule, -1);
    EXPECT_EQ(r.e.loopStep(), Engine::Next::Stop);
}

TEST(BricksLoop, PlayWithABallThatHasNoStepLeavesItStill) {
    Rig r;
    int n = 1;
    r.e.a_levn(n);
    const float x = r.e.t[0].left, y = r.e.t[0].top;
    r.e.etat = 1;
    r.onYield = [&] {
        if (r.yields == 200) r.e.etat = 0;
        return true;
    };
    EXPECT_TRUE(r.e.a_joue());
    EXPECT_FLOAT_EQ(r.e.t[0].left, x);
    EXPECT_FLOAT_EQ(r.e.t[0].top, y);
    EXPECT_TRUE(r.sounds.contains(QStringLiteral("move.wav")));
}

TEST(BricksLoop, LosingBallZeroWithBallOneInPlayStopsPlay) {
    Rig r;
    r.play(300000, r.e.y_sol - 100, 0, 400);
    r.e.s.left = 700000;
    r.brick(15, 1);
    r.e.t[1].shown = true;
    r.e.t[1].left = r.e.bx[1] = 200000;
    r.e.t[1].top = r.e.by[1] = 500000;
    r.e.bdy[1] = -100;
    // A capsule falling mid-field goes with the lost ball rather than staying as a brick of its kind.
    const int falling = r.brick(10, 7, 3);
    r.e.capsule = falling;
    const int balls = r.e.balles;
    EXPECT_EQ(r.e.loopStep(), Engine::Next::Stop);
    EXPECT_EQ(r.e.capsule, -1);
    EXPECT_FALSE(r.e.b[falling].shown);
    EXPECT_EQ(r.e.balles, balls - 1);
    EXPECT_EQ(r.e.etat, 0);
    EXPECT_TRUE(r.e.t[1].shown);
    EXPECT_FLOAT_EQ(r.e.t[1].top, 500000);  // ball 1 stands still: the rest of the step did not run
}

TEST(BricksLoop, AYieldThatReportsTheWindowGoneEndsEveryRoutine) {
    Rig r;
    int n = 1;
    r.e.a_levn(n);
    r.onYield = [&] { return false; };
    EXPECT_FALSE(r.e.launch(1));
    EXPECT_EQ(r.yields, 1);
}

// While ball 1 is in play each ball's steps are doubled for its ball step and halved after it.
// However the step ends (a loss, a new level or a new game built during one of its yields), ball
// 0 comes out of it with the steps it went in with, so that "Continue" goes on at the same speed.
TEST(BricksLoop, BallZeroKeepsItsStepsHoweverTheStepEnds) {
    struct Case {
        const char* what;
        float top;  // ball 0's top; near the floor line it is lost in this step
        std::function<void(Engine&)> atFirstYield;
    } cases[] = {
        {"ball lost", -1, {}},
        {"new level (Shift+F10)",
         400000,
         [](Engine& e) {
             e.etat = 0;
             ++e.niveau;
             e.a_levn(e.niveau);
         }},
        {"new game (Go !)",
         400000,
         [](Engine& e) {
             e.t[1].shown = false;
             e.newGame();
             e.a_levn(e.niveau);
         }},
    };
    for (const Case& c : cases) {
        Rig r;
        const float top = c.top < 0 ? r.e.y_sol - 100 : c.top;
        r.play(300000, top, -100, c.top < 0 ? 150 : -150);
        r.e.s.left = 700000;  // away from a ball that falls
        r.e.t[1].shown = true;
        r.e.t[1].left = r.e.bx[1] = 600000;
        r.e.t[1].top = r.e.by[1] = 300000;
        r.e.bdx[1] = 50;
        r.e.bdy[1] = -150;
        r.onYield = [&] {
            if (r.yields == 1 && c.atFirstYield) c.atFirstYield(r.e);
            return true;
        };
        EXPECT_EQ(r.e.loopStep(), Engine::Next::Stop) << c.what;
        EXPECT_FLOAT_EQ(r.e.bdx[0], -100) << c.what;
        EXPECT_FLOAT_EQ(r.e.bdy[0], c.top < 0 ? 150 : -150) << c.what;
    }
    // A step that runs to its end moves both balls twice as far and keeps their steps.
    Rig r;
    r.play(300000, 400000, -100, -150);
    r.brick(19, 14);  // keeps the level open
    r.e.t[1].shown = true;
    r.e.t[1].left = r.e.bx[1] = 600000;
    r.e.t[1].top = r.e.by[1] = 300000;
    r.e.bdx[1] = 50;
    r.e.bdy[1] = -150;
    EXPECT_EQ(r.e.loopStep(), Engine::Next::Continue);
    EXPECT_FLOAT_EQ(r.e.t[0].left, 300000 - 200);
    EXPECT_FLOAT_EQ(r.e.t[1].top, 300000 - 300);
    EXPECT_FLOAT_EQ(r.e.bdx[0], -100);
    EXPECT_FLOAT_EQ(r.e.bdy[1], -150);
}
