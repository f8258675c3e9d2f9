// The aliens engine: formation step, bombs, hits, lives, keys and the best score.
#include <gtest/gtest.h>

#include <QStringList>
#include <deque>

#include "games/aliens/aliens_engine.h"

using aliens::Engine;

namespace {

struct Rig {
    std::deque<double> draws;  // scripted Rnd values, then a fixed pseudo-random run
    unsigned lcg = 99;
    QStringList sounds;
    std::vector<int> saved;
    int yields = 0;
    Engine e{Engine::Hooks{[this] {
                               if (draws.empty()) {
                                   lcg = lcg * 1103515245u + 12345u;
                                   return (lcg >> 8) / 16777216.0;
                               }
                               const double d = draws.front();
                               draws.pop_front();
                               return d;
                           },
                           [] {}, [this](const QString& s) { sounds << s; }, [] {},
                           [this] {
                               ++yields;
                               return true;
                           },
                           [this](int16_t b) { saved.push_back(b); }}};
    Rig() {
        e.NewWave();
        e.NewGame();
        e.monster_on = true;
        for (auto& b : e.bomb) b.on = false;
    }
    void kill(int n) {
        for (int k = 0; k < n; ++k) e.alien[k / aliens::kCols][k % aliens::kCols].on = false;
    }
    // A falling bomb in `slot` right over the ship.
    void bombOnShip(int slot) {
        e.bomb[slot].on = true;
        e.bomb[slot].left = e.ship.left + 100;
        e.bomb[slot].top = e.ship.top - 100;
    }
    int bombs() const {
        int n = 0;
        for (const auto& b : e.bomb) n += b.on;
        return n;
    }
};

}  // namespace

TEST(AliensScore, GoesBelowZeroAndTheBestOnlyRises) {
    Rig r;
    r.e.best = 50;
    r.e.KeyAction(32);
    r.e.KeyAction(38);
    EXPECT_EQ(r.e.points, -2);
    EXPECT_EQ(r.sounds, (QStringList{"LAZER.WAV", "LAZER.WAV"}));
    r.e.tmrMonster_Timer();
    EXPECT_EQ(r.e.shown_points, -2);
    EXPECT_EQ(r.e.best, 50);
    EXPECT_TRUE(r.saved.empty());
    r.e.points = 60;
    r.e.tmrMonster_Timer();
    EXPECT_EQ(r.e.best, 60);
    EXPECT_EQ(r.saved, std::vector<int>{60});
    r.e.points = 40000;  // beyond 16 bits: plays on, never the best
    r.e.tmrMonster_Timer();
    EXPECT_EQ(r.e.shown_points, 40000);
    EXPECT_EQ(r.e.best, 60);
    EXPECT_EQ(r.saved, std::vector<int>{60});
}

TEST(AliensKeys, AFifthShotIsIgnoredAndFree) {
    Rig r;
    for (int i = 0; i < 4; ++i) r.e.KeyAction(32);
    EXPECT_EQ(r.e.points, -4);
    r.e.KeyAction(38);
    EXPECT_EQ(r.e.points, -4);
    EXPECT_EQ(r.sounds.size(), 4);
    // Centred over the ship, just above it.
    EXPECT_DOUBLE_EQ(r.e.missile[0].left, r.e.ship.left + 465 / 2.0 - 120);
    EXPECT_DOUBLE_EQ(r.e.missile[0].top, r.e.ship.top - 240);
    // Nothing while the formation stands still.
    r.e.monster_on = false;
    for (auto& m : r.e.missile) m.on = false;
    r.e.KeyAction(32);
    EXPECT_EQ(r.e.points, -4);
}

TEST(AliensKeys, ArrowsMoveTheShipAndStayInside) {
    Rig r;
    const double start = r.e.ship.left;
    r.e.KeyAction(37);
    EXPECT_DOUBLE_EQ(r.e.ship.left, start - 60);
    r.e.KeyAction(39);
    r.e.KeyAction(39);
    EXPECT_DOUBLE_EQ(r.e.ship.left, start + 60);
    r.e.ship.left = 30;
    r.e.KeyAction(37);
    EXPECT_DOUBLE_EQ(r.e.ship.left, 30);
    r.e.ship.left = aliens::kWindowWidth - 465 - 30;
    r.e.KeyAction(39);
    EXPECT_DOUBLE_EQ(r.e.ship.left, aliens::kWindowWidth - 465 - 30);
    r.e.KeyAction(40);
    EXPECT_DOUBLE_EQ(r.e.ship.left, aliens::kWindowWidth - 465 - 30);
}

TEST(AliensHits, MissileOverlapIsExactAndRowsScore) {
    // Missile positions after its 120-twip move, relative to the target alien at (L, T).
    const struct { double dx, dy; bool hit; } cases[] = {
        {-90, 0, true},  {-91, 0, false}, {195, 0, true}, {196, 0, false},
        {0, 315, true},  {0, 316, false}, {0, -1, false},
    };
    for (int row = 0; row < aliens::kRows; ++row) {
        for (const auto& c : cases) {
            Rig r;
            const auto& a = r.e.alien[row][4];
            r.e.missile[1].on = true;
            r.e.missile[1].left = a.left + c.dx;
            r.e.missile[1].top = a.top + c.dy + 120;
            // Only this alien is in reach.
            for (int rr = 0; rr < aliens::kRows; ++rr)
                for (int i = 0; i < aliens::kCols; ++i) r.e.alien[rr][i].on = rr == row && i == 4;
            r.e.tmrBulletsMove_Timer();
            SCOPED_TRACE(testing::Message() << "row " << row << " dx " << c.dx << " dy " << c.dy);
            EXPECT_EQ(!r.e.alien[row][4].on, c.hit);
            EXPECT_EQ(r.e.points, c.hit ? aliens::kRowPoints[row] : 0);
            EXPECT_EQ(r.e.missile[1].on, !c.hit);
            EXPECT_EQ(r.yields, c.hit ? 1 : 0);
            if (c.hit) {
                EXPECT_EQ(r.e.boom_count, 3);
                EXPECT_TRUE(r.e.explosion.visible);
                EXPECT_EQ(r.sounds, QStringList{"HITFLOOR.WAV"});
            }
        }
    }
    // A missile hits one alien at most, the first row first; a missile above 800 is freed.
    Rig r;
    r.e.missile[0].on = true;
    r.e.missile[0].left = r.e.alien[0][0].left;
    r.e.alien[0][0].top = r.e.alien[1][0].top;  // A(0) and B(0) both in reach
    r.e.missile[0].top = r.e.alien[1][0].top + 120;
    r.e.tmrBulletsMove_Timer();
    EXPECT_FALSE(r.e.alien[0][0].on);
    EXPECT_TRUE(r.e.alien[1][0].on);
    EXPECT_EQ(r.e.points, 60);
    r.e.missile[2].on = true;
    r.e.missile[2].top = 915;
    r.e.tmrBulletsMove_Timer();
    EXPECT_FALSE(r.e.missile[2].on);
}

TEST(AliensBombs, AnySlotCostsALifeAndTheThirdEndsTheGame) {
    for (int slot : {0, 5, 10}) {
        Rig r;
        r.bombOnShip(slot);
        r.e.tmrBulletsMove_Timer();
        EXPECT_EQ(r.e.lives, (std::array<bool, 3>{true, true, false})) << slot;
        EXPECT_FALSE(r.e.bomb[slot].on);
        EXPECT_EQ(r.e.boom_count, 1);
        EXPECT_EQ(r.sounds, QStringList{"WHOP.WAV"});
    }
    Rig r;
    r.bombOnShip(2);
    r.bombOnShip(7);  // both overlap: the higher slot hits, the other falls on
    r.e.tmrBulletsMove_Timer();
    EXPECT_FALSE(r.e.bomb[7].on);
    EXPECT_TRUE(r.e.bomb[2].on);
    r.e.tmrBulletsMove_Timer();  // the other one, already below the ship's top, still hits
    EXPECT_EQ(r.e.lives, (std::array<bool, 3>{true, false, false}));
    EXPECT_FALSE(r.e.game_over);
    r.bombOnShip(0);
    r.e.tmrBulletsMove_Timer();
    EXPECT_TRUE(r.e.game_over);
    EXPECT_FALSE(r.e.monster_on);
    // Afterwards bombs fall without effect and the formation stands.
    r.bombOnShip(1);
    r.e.tmrBulletsMove_Timer();
    EXPECT_TRUE(r.e.bomb[1].on);
    EXPECT_EQ(r.sounds.count("WHOP.WAV"), 3);
    const double left = r.e.alien[0][0].left;
    r.e.tmrMonster_Timer();
    EXPECT_DOUBLE_EQ(r.e.alien[0][0].left, left);
    // A bomb that leaves the window is freed.
    r.e.bomb[4].on = true;
    r.e.bomb[4].top = aliens::kWindowHeight - 60;
    r.e.tmrBulletsMove_Timer();
    EXPECT_FALSE(r.e.bomb[4].on);
}

TEST(AliensFormation, IntervalsByLevel) {
    const struct { int level, living, ms; } cases[] = {
        {1, 48, 148}, {10, 48, 58}, {10, 1, 11}, {11, 48, 48}, {11, 1, 1}, {12, 48, 58}, {20, 1, 11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::interval(c.living, c.level), c.ms) << c.level << " " << c.living;
        Rig r;
        r.kill(48 - c.living);
        r.e.level = static_cast<int16_t>(c.level);
        r.e.MoveMonsters();
        EXPECT_EQ(r.e.monster_interval, c.ms);
    }
}

TEST(AliensFormation, DriftBounceAndLastAlien) {
    const struct { int killed, drift; } drifts[] = {{0, 0}, {1, 2}, {3, 4}, {5, 8}};
    for (const auto& d : drifts) {
        Rig r;
        r.kill(d.killed);
        const double before = r.e.alien[3][11].left;
        r.e.MoveMonsters();
        EXPECT_DOUBLE_EQ(r.e.alien[3][11].left - before, 30 + d.drift) << d.killed;
    }
    // Bounce by the step alone, at the living aliens' extent; the formation steps down 115.
    Rig r;
    r.e.alien[0][0].left = 230;  // 230 - 30 = 200: not below the limit
    r.e.step = -30;
    const int top = r.e.wave_top;
    r.e.MoveMonsters();
    EXPECT_EQ(r.e.step, -30);
    r.e.alien[0][0].left = 229;
    for (int row = 1; row < 4; ++row) r.e.alien[row][0].on = false;
    r.e.MoveMonsters();
    EXPECT_EQ(r.e.step, 30);
    EXPECT_EQ(r.e.wave_top, top + 115);

    // After the last alien the next step raises the level, lays out 48 and frees the missiles.
    Rig last;
    last.kill(48);
    last.e.missile[3].on = true;
    last.e.tmrMonster_Timer();
    EXPECT_EQ(last.e.level, 2);
    EXPECT_EQ(last.e.living(), 48);
    EXPECT_FALSE(last.e.missile[3].on);
    EXPECT_TRUE(last.e.monster_on);
    EXPECT_EQ(last.e.monster_interval, 48 + 110 - 20);
    EXPECT_EQ(last.e.shown_level, 2);
}

TEST(AliensFormation, RowDEmptiedStillReachesTheShip) {
    Rig r;
    for (int i = 0; i < aliens::kCols; ++i) r.e.alien[3][i].on = false;
    r.e.wave_top = static_cast<int32_t>(r.e.ship.top - 345 - 3 * 545);  // row D just at the line
    EXPECT_EQ(r.e.MoveMonsters(), 1);
    r.e.wave_top += 1;
    r.e.tmrMonster_Timer();
    EXPECT_FALSE(r.e.monster_on);
    EXPECT_FALSE(r.e.game_over);
    r.e.KeyAction(32);
    EXPECT_EQ(r.e.points, 0);  // keys no longer act
}

TEST(AliensBombs, SlotCapsFollowTheAliensHit) {
    const struct { int killed, cap; } cases[] = {{0, 10}, {4, 10}, {5, 9}, {44, 4}, {47, 4}};
    for (const auto& c : cases) {
        Rig r;
        r.kill(c.killed);
        // Every draw gives 1, so each living alien's own draw matches rn1 = 1.
        r.draws.assign(100, 0.0);
        for (int k = 0; k < 20; ++k) r.e.new_bombi(3, 11, 1, c.killed);
        EXPECT_EQ(r.bombs(), c.cap + 1) << c.killed;
        EXPECT_DOUBLE_EQ(r.e.bomb[0].top, r.e.alien[3][11].top + 345 + 15);
        EXPECT_FALSE(r.e.bomb[0].visible);  // shows from the next missiles-and-bombs tick
    }
    // A dead alien and a draw that differs drop nothing.
    Rig r;
    r.draws.assign(10, 0.0);
    r.e.alien[0][0].on = false;
    r.e.new_bombi(0, 0, 1, 1);
    r.e.new_bombi(0, 1, 2, 0);
    EXPECT_EQ(r.bombs(), 0);
}
