/*
 * Runs the aliens game on plain sprite state, with no widgets. The formation tick moves the aliens
 * sideways, bounces and lowers them at the limits, drops bombs at random and starts the next level
 * when none is left. The bullets tick moves missiles up and bombs down and settles hits on aliens
 * and on the ship. Keys and the pointer move the ship and fire. Each change to monster_on,
 * monster_interval or bullets_on is followed by the timers hook, so the window can read them
 * again. An empty rnd hook gives 0 and an empty yield hook counts as true.
 */
#include "aliens_engine.h"

#include <climits>
#include <cmath>

#include "platform/vbconv.h"

namespace aliens {

Engine::Engine(Hooks hooks) : hooks_(std::move(hooks)) {}

void Engine::sound(const char* name) const {
    if (hooks_.sound) hooks_.sound(QString::fromLatin1(name));
}

void Engine::set_monster(bool on) {
    monster_on = on;
    if (hooks_.timers) hooks_.timers();
}

int Engine::living() const {
    int n = 0;
    for (const auto& row : alien)
        for (const Sprite& a : row) n += a.on ? 1 : 0;
    return n;
}

// Fewer live aliens give a shorter interval, so the formation speeds up as it is shot. With 48
// alive, level 1 gives 148, level 11 gives 48 and level 12 gives 58.
int Engine::interval(int living, int level) {
    return level <= 11 ? living + 110 - 10 * level : living + 10;
}

// Best, positions, missiles and bombs are left as they are; NewWave places the formation.
void Engine::NewGame() {
    points = 0;
    level = 1;
    lives.fill(true);
    game_over = false;
    for (auto& row : alien)
        for (Sprite& a : row) a.on = a.visible = true;
}

void Engine::NewWave() {
    const double h = kAlienSize, w = kAlienSize;
    for (int i = 0; i < kCols; ++i) {
        for (int r = 0; r < kRows; ++r) {
            Sprite& a = alien[r][i];
            // Column 0 starts at 2 * 345 + 45 = 735 and each column adds 645, so column 11 sits at
            // 7830. Row tops start at 1445 and each row adds 545.
            a.left = 2 * w + 45 + (w + 300) * i;
            a.top = kTopLine + h + 300 + r * (h + 200);
            a.on = a.visible = true;
        }
    }
    step = 30;
    for (Sprite& m : missile) m.on = m.visible = false;
    wave_top = static_cast<int32_t>(kTopLine + h + 300);
    // Every alien is alive here, so this first move is the bare step of 30 with no drift. It also
    // sets the new level's interval through the hook and may already drop bombs.
    MoveMonsters();
}

int Engine::MoveMonsters() {
    const double h = kAlienSize;
    int live = 0;
    double lo = right_limit, hi = left_limit;
    for (const auto& row : alien)
        for (const Sprite& a : row) {
            if (!a.on) continue;
            ++live;
            lo = min(lo, a.left);
            hi = max(hi, a.left);
        }
    const int killed = kRows * kCols - live;
    // With none alive, the step, interval and positions stay untouched, and the caller starts the
    // next wave.
    if (live == 0) return 0;
    // The test uses the step alone, not the drift. With step 30 and hi at 10680, the sum is 10710,
    // past the right limit of 10700, so the step turns to -30 and the wave drops 115.
    const bool bounce = lo + step < left_limit || hi + step > right_limit;
    monster_interval = interval(live, level);
    if (hooks_.timers) hooks_.timers();
    if (bounce) {
        step = -step;
        wave_top += static_cast<int32_t>(h / 3);
    }
    // Taken after any bounce, so it follows the new direction. With 10 killed it is 15, and each
    // alien moves 45, or -45 after a bounce.
    const int drift = static_cast<int>(vb::Round(1.5 * killed)) * (step < 0 ? -1 : 1);
    if (hooks_.randomize) hooks_.randomize();
    // Each live alien draws its own number from the same range in new_bombi and bombs on a match.
    // That is about one chance in 255 - 2.5 * killed: 1 in 255 with none killed, about 1 in 138
    // with 47 killed.
    const int r = static_cast<int>(std::floor((255 - 2.5 * killed) * rnd())) + 1;
    for (int i = 0; i < kCols; ++i) {
        for (int row = 0; row < kRows; ++row) {
            // Dead aliens move too, so each slot keeps its place in the grid.
            Sprite& a = alien[row][i];
            a.left += step + drift;
            a.top = wave_top + row * (h + 200);
            new_bombi(row, i, r, killed);
        }
    }
    // Row D, column 0 is tested whether alive or not. A result of -1 means it came within one
    // alien height of the ship, and the caller then leaves the formation timer off.
    return alien[3][0].top > ship.top - h ? -1 : 1;
}

void Engine::new_bombi(int row, int col, int rn1, int xmr) {
    const Sprite& a = alien[row][col];
    if (!a.on) return;
    const int mine = static_cast<int>(std::floor((255 - 2.5 * xmr) * rnd())) + 1;
    if (mine != rn1) return;
    // The bomb slots an alien may use shrink as aliens die: 0 killed allow slots 0 to 10, 8 killed
    // allow 0 to 9, 48 killed allow 0 to 4. When every allowed slot is falling, no bomb drops.
    const int m = static_cast<int>(vb::Round(10 - xmr / 8.0));
    for (int k = 0; k <= m && k < kBombs; ++k) {
        if (bomb[k].on) continue;
        bomb[k].on = true;
        bomb[k].left = a.left;
        bomb[k].top = a.top + kAlienSize + 15;
        return;
    }
}

void Engine::tmrMonster_Timer() {
    // An alien hit sets the count to 3, so the explosion goes at the next tick. A ship hit sets it
    // to 1, so the explosion stays three ticks.
    if (++boom_count > 3) {
        explosion.visible = false;
        boom_count = 0;
    }
    set_monster(false);
    if (game_over) return;
    const int r = MoveMonsters();
    if (r == 1) {
        set_monster(true);
    } else if (r == 0) {
        ++level;
        NewWave();
        set_monster(true);
    }
    shown_points = points;
    shown_level = level;
    // The best is a 16-bit value: a score beyond it plays on but is never kept.
    if (points > best && points <= INT16_MAX) {
        best = static_cast<int16_t>(points);
        if (hooks_.save_best) hooks_.save_best(best);
    }
}

bool Engine::tmrBulletsMove_Timer() {
    // This tick's own timer stays off while it runs, yields included, and it stays off after a
    // false return.
    bullets_on = false;
    if (hooks_.timers) hooks_.timers();
    for (Sprite& m : missile) {
        if (!m.on) continue;
        m.top -= kMissileSize / 2;
        if (m.top < kTopLine) m.on = false;
        m.visible = m.on;
    }
    for (Sprite& m : missile) {
        if (!m.on) continue;
        bool hit = false;
        // A missile kills at most one alien. Its middle band, 90 in from each side, must overlap
        // the alien, and its top must lie within the alien's upper 315.
        for (int row = 0; row < kRows && !hit; ++row) {
            for (int i = 0; i < kCols && !hit; ++i) {
                Sprite& a = alien[row][i];
                if (!a.on) continue;
                if (m.left + 90 >= a.left && a.left + kAlienSize >= m.left + kMissileSize - 90 && m.top >= a.top &&
                    a.top + kAlienSize - 30 >= m.top) {
                    hit = true;
                    if (points <= INT32_MAX - kRowPoints[row]) points += kRowPoints[row];
                    sound("HITFLOOR.WAV");
                    m.on = m.visible = false;
                    explosion.left = a.left;
                    explosion.top = a.top;
                    explosion.visible = true;
                    a.on = a.visible = false;
                    if (!yield()) return false;
                    boom_count = 3;
                }
            }
        }
    }
    // Only the last bomb found over the ship is settled this tick.
    int hitting = -1;
    for (int k = 0; k < kBombs; ++k) {
        Sprite& b = bomb[k];
        if (!b.on) continue;
        b.top += kBombSize / 4;
        if (b.top < kWindowHeight) {
            b.visible = true;
            if (b.left + 80 >= ship.left + 90 && ship.left + kShipWidth - 60 >= b.left + kBombSize - 80 &&
                b.top + kBombSize - 20 >= ship.top)
                hitting = k;
        } else {
            b.on = b.visible = false;
        }
    }
    if (hitting >= 0 && !game_over) {
        int life = -1;
        // Lives are lost from the highest index down. Losing index 0 ends the game, and with none
        // left the bomb still explodes.
        for (int k = kLives - 1; k >= 0 && life < 0; --k)
            if (lives[k]) life = k;
        if (life >= 0) lives[life] = false;
        bomb[hitting].on = bomb[hitting].visible = false;
        sound("WHOP.WAV");
        explosion.left = ship.left;
        explosion.top = ship.top;
        explosion.visible = true;
        boom_count = 1;
        if (!yield()) return false;
        if (life == 0) {
            game_over = true;
            set_monster(false);
        }
    }
    bullets_on = true;
    if (hooks_.timers) hooks_.timers();
    return true;
}

void Engine::KeyAction(int key) {
    if (!monster_on) return;
    // Space and Up fire the first idle missile, centred over the ship, at a cost of one point.
    // While all four are flying, nothing happens.
    if (key == 32 || key == 38) {
        for (Sprite& m : missile) {
            if (m.on) continue;
            m.top = ship.top - kMissileSize;
            m.left = ship.left + kShipWidth / 2 - kMissileSize / 2;
            m.on = m.visible = true;
            sound("LAZER.WAV");
            if (points > INT32_MIN) --points;
            return;
        }
    } else if (key == 37) {
        ship.left -= 60;
        // A step out of the window is undone: a ship at 30 goes to -30 and back to 30.
        if (ship.left < 0) ship.left += 60;
    } else if (key == 39) {
        ship.left += 60;
        if (ship.left + kShipWidth > kWindowWidth) ship.left -= 60;
    }
}

void Engine::Form_MouseMove(double x) {
    // Unlike the keys, this puts no bound on the ship.
    if (monster_on) ship.left = x - kShipWidth / 2;
}

}  // namespace aliens
