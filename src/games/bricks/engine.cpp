/*
 * Runs the brick game without widgets: it builds levels, launches ball 0, and runs a step loop
 * that moves up to two balls, bounces them off walls, paddle and bricks, and drives the falling
 * capsule and its timed effects. Every visible change goes out through view_, and sound,
 * randomize, yield and pace are skipped when empty, while rnd is called without a test. a_joue is
 * startOfPlay followed by loopStep until Stop or Gone. loopStep calls ballStep for each shown
 * ball, and a ball step can end play by losing ball 0, by seeing builds change, or by learning
 * from yield that the window has gone.
 */
#include "engine.h"

#include <cmath>

namespace bricks_game {

namespace {
// Rounds toward negative infinity, so intf(-2.5) is -3; ballStep only applies it to a product that
// is not negative.
float intf(double v) { return static_cast<float>(std::floor(v)); }
// Zero gives zero, so a ball hitting the paddle's exact centre leaves with no sideways speed.
float sgn(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

// A null view is replaced by none_, whose handlers do nothing, so view_ is never null and no
// notification needs a test.
Engine::Engine(Services services, View* view) : sv_(std::move(services)), view_(view ? view : &none_) {}

void Engine::play(const char* name) {
    if (sv_.sound) sv_.sound(QString::fromLatin1(name));
}

// Inverts a_levn's layout, where cell (row i, column j) starts at x = j*W and y = (i+1)*H. With W
// = 100 and H = 50, the point (250, 120) gives column 2 and row floor(2.4) - 1 = 1, hence cell 1.
// Only columns 1 to 14 and rows 1 to 19 are valid. The test on W and H also rejects NaN and a
// field that is not loaded yet.
int Engine::cellAt(float x, float y) const {
    if (!(W > 0) || !(H > 0)) return -1;
    const double row = std::floor(static_cast<double>(y) / H) - 1;
    const double col = std::floor(static_cast<double>(x) / W);
    if (col < 1 || col > kColumns || row < 1 || row > kRows) return -1;
    return kColumns * (static_cast<int>(row) - 1) + static_cast<int>(col) - 1;
}

void Engine::hideCell(int k) {
    // Out-of-range indices, including the capsule's -1, are ignored; a cell that is already hidden
    // is still reported.
    if (k < 0 || k >= kCells) return;
    b[k].shown = false;
    view_->cellChanged(k);
}

void Engine::setBall0Colour(bool red) {
    // Notifies only on a real change, since tenthBlock calls this at every block once the effect
    // has expired.
    if (t[0].red == red) return;
    t[0].red = red;
    view_->ballChanged(0);
}

void Engine::hideBall1() {
    if (!t[1].shown) return;
    t[1].shown = false;
    view_->ballChanged(1);
}

// Unlike the ball setters, this always notifies, even when the width is unchanged.
void Engine::setPaddleWidth(float w) {
    s.width = w;
    view_->paddleChanged();
}

// Leaves the field alone; the bricks, the paddle and ball 0's place come from the next a_levn.
void Engine::newGame() {
    etat = 0;
    t[0].shown = true;
    view_->ballChanged(0);
    niveau = 1;
    balles = 3;
    points = 0;
}

void Engine::a_levn(int& n) {
    // Counted first, so a loop already inside ballStep sees builds change at its next corner test
    // and drops the corners it took from the old field.
    ++builds;
    for (int k = 0; k < kCells; ++k)
        if (b[k].shown) hideCell(k);
    if (sv_.randomize) sv_.randomize();
    for (int i = 1; i <= 30; ++i) lignes[i].clear();
    // Level 11 wraps to 1 in the caller's variable, so niveau itself starts over.
    if (n > 10) n = 1;
    // a widens the band of rows, c is how many columns from the centre outward may hold bricks,
    // and m bounds the brick types. Level 1 gives rows 5 to 15, c = 5 and types 0 to 4 (m = 5);
    // level 10 gives rows 0 to 20, c = 7 and m = 22.
    const int a = n / 2;
    const int c = n / 4 + 5;
    const int m = static_cast<int>(std::floor(1.8 * n + 4));
    for (int i = 5 - a; i <= 10; ++i) {
        QString text;
        // Each pass wraps the row in one more pair of equal characters, so d = 1 is the centre
        // pair, d = 7 the outermost, and every row mirrors left to right. '@' is type 0, an empty
        // cell, and it fills every pair past c.
        for (int d = 1; d <= 7; ++d) {
            int r = static_cast<int>(std::floor(m * sv_.rnd()));
            if (r > 21) r = 21;
            if (d > c) r = 0;
            const QChar ch(64 + r);
            text = ch + text + ch;
        }
        if (i >= 0) lignes[i] = text;
        // Row 20 - i mirrors row i top to bottom; slots 0 and 20 lie outside the 19 rows built
        // below.
        lignes[20 - i] = text;
    }
    nb_briques = 0;
    for (int i = 1; i <= kRows; ++i) {
        const QString& text = lignes[i];
        // Each text holds 14 characters, one per column. Type 0 cells were hidden above and stay
        // hidden, but they still get their place and type.
        for (int j = 1; j <= text.size() && j <= kColumns; ++j) {
            const int k = kColumns * (i - 1) + j - 1;
            Cell& cell = b[k];
            cell.left = j * W;
            cell.top = (i + 1) * H;
            cell.type = text.at(j - 1).unicode() - 64;
            if (cell.type != 0) {
                cell.shown = true;
                ++nb_briques;
            }
            view_->cellChanged(k);
        }
    }
    // The paddle is centred on the floor line and ball 0 sits on its centre. inFlight is false, so
    // play does not resume by itself. The old capsule cell was hidden with the rest.
    s.left = (zone_w - s.width) / 2;
    s.top = y_sol - s.height;
    view_->paddleChanged();
    t[0].left = (zone_w - t[0].width) / 2;
    t[0].top = y_sol - s.height - t[0].height;
    inFlight = false;
    view_->ballChanged(0);
    capsule = -1;
    view_->a_sb();
}

bool Engine::launch(int button) {
    // Returns true when nothing starts, since the window is still there.
    if (button != 1 || etat != 0 || balles <= 0) return true;
    bdy[0] = -vmax;
    // The launch always goes up and to the left: rnd in [0, 1) gives bdx in [-vmax, -vmax/2), from
    // -150 to just short of -75 with vmax 150.
    bdx[0] = static_cast<float>((sv_.rnd() - 2) * vmax / 2);
    etat = 1;
    inFlight = true;
    return a_joue();
}

bool Engine::a_joue() {
    startOfPlay();
    for (;;) {
        const Next n = loopStep();
        if (n == Next::Stop) return true;
        if (n == Next::Gone) return false;
    }
}

void Engine::startOfPlay() {
    // A capsule left from the last play vanishes and the counters restart. bx and by take ball 0's
    // place because play moves a ball through them and copies them back to t.
    if (capsule >= 0) hideCell(capsule);
    capsule = -1;
    cpt_pas = 0;
    bx[0] = t[0].left;
    by[0] = t[0].top;
    setPaddleWidth(raq_w);
    hideBall1();
    setBall0Colour(false);
    cpt_raq = cpt_balle2 = cpt_rouge = 0;
}

Engine::Next Engine::loopStep() {
    if (etat != 1) return Next::Stop;
    ++steps;
    // Every tenth step runs the timed part: the brick recount, the expiry of effects and the
    // capsule's fall.
    if (++cpt_pas >= 10) tenthBlock();
    for (int i = 0; i < 2; ++i) {
        // The steps doubled here are halved again whatever the ball step did meanwhile (lost the
        // ball, hid or showed ball 1, rebuilt the field), so that a ball keeps its speed.
        const bool doubled = t[1].shown;
        if (doubled) {
            bdx[i] *= 2;
            bdy[i] *= 2;
        }
        // A hidden ball 1 counts as Go, so the checks after the balls still run.
        const Step r = t[i].shown ? ballStep(i) : Step::Go;
        if (doubled) {
            bdx[i] /= 2;
            bdy[i] /= 2;
        }
        if (r == Step::Gone) return Next::Gone;
        // Losing ball 0 ends this loop; lose has already set etat to 0.
        if (r == Step::Lost) return Next::Stop;
        // A new game or level under the loop (etat is 0 then): its corners belong to the old field.
        if (r == Step::Rebuilt && etat != 1) return Next::Stop;
    }
    // Level cleared. etat goes to 0, so the next step returns Stop; the effects end and the next
    // level is built with ball 0 back on the paddle. This step still yields and paces.
    if (nb_briques == 0) {
        etat = 0;
        hideBall1();
        setPaddleWidth(raq_w);
        setBall0Colour(false);
        ++niveau;
        a_levn(niveau);
    }
    if (sv_.yield && !sv_.yield()) return Next::Gone;
    if (sv_.pace) sv_.pace();
    // A pause or a new game set during the yield takes effect through etat at the next step; only
    // a quit request is handled here.
    if (etat == 9) {
        view_->quit();
        return Next::Gone;
    }
    return Next::Continue;
}

void Engine::tenthBlock() {
    // The falling capsule's cell is shown, so it counts here as a brick until it is caught or
    // falls away.
    nb_briques = 0;
    for (const Cell& c : b)
        if (c.shown) ++nb_briques;
    ++cpt_raq;
    ++cpt_balle2;
    ++cpt_rouge;
    // An effect lasts until its counter passes 2000 blocks, about 20,000 steps after the catch
    // that reset it.
    if (cpt_raq > 2000) setPaddleWidth(raq_w);
    if (cpt_balle2 > 2000) hideBall1();
    if (cpt_rouge > 2000) setBall0Colour(false);
    if (capsule >= 0 && capsule < kCells) {
        Cell& c = b[capsule];
        // Per block, the capsule falls ten times ball 0's vertical speed per step: 1500 units with
        // bdy at 150.
        c.top += 10 * std::fabs(bdy[0]);
        view_->cellChanged(capsule);
        if (c.top > y_sol) {
            hideCell(capsule);
            capsule = -1;
        } else if (c.top + H >= s.top && c.left + W >= s.left && s.left + s.width >= c.left) {
            play("WILDEEP.WAV");
            const int kind = c.type;
            catchCapsule(kind);
            hideCell(capsule);
            capsule = -1;
        }
    }
    cpt_pas = 0;
}

// Kind 1 divides the paddle width by 1.2 and kind 2 multiplies it by 1.2, both compounding (1000
// becomes 833 or 1200). Kind 3 sends ball 1 up from the paddle's top at ball 1's last x, launched
// like ball 0. Kind 4 turns ball 0 red. Each catch restarts its own counter.
void Engine::catchCapsule(int kind) {
    switch (kind) {
    case 1:
        setPaddleWidth(s.width / 1.2f);
        cpt_raq = 0;
        break;
    case 2:
        setPaddleWidth(s.width * 1.2f);
        cpt_raq = 0;
        break;
    case 3:
        t[1].top = s.top;
        by[1] = t[1].top;
        t[1].left = bx[1];
        t[1].shown = true;
        view_->ballChanged(1);
        bdy[1] = -vmax;
        bdx[1] = static_cast<float>((sv_.rnd() - 2) * vmax / 2);
        cpt_balle2 = 0;
        break;
    case 4:
        setBall0Colour(true);
        cpt_rouge = 0;
        break;
    default:
        break;
    }
}

void Engine::lose() {
    etat = 0;
    inFlight = false;
    // Ball 0 goes back to the paddle's centre while ball 1 keeps flying; the status bar is
    // refreshed at the end for the new ball count.
    t[0].left = s.left + s.width / 2 - t[0].width / 2;
    t[0].top = y_sol - s.height - t[0].height;
    bx[0] = t[0].left;
    by[0] = t[0].top;
    view_->ballChanged(0);
    --balles;
    // The capsule disappears with the ball, rather than staying behind as a brick of its kind.
    if (capsule >= 0) hideCell(capsule);
    capsule = -1;
    view_->a_sb();
}

Engine::Step Engine::ballStep(int i) {
    Ball& ball = t[i];
    // Twice the step taken on entry. The corner tests subtract it from the new place to find which
    // cell edge the ball crossed.
    const float ox = 2 * bdx[i], oy = 2 * bdy[i];
    bx[i] += bdx[i];
    by[i] += bdy[i];
    ball.left = bx[i];
    ball.top = by[i];
    // A wall turns the speed back toward the field and sets the ball one unit inside it; only
    // left, top and right walls exist.
    if (bdx[i] < 0 && ball.left <= 0) {
        bdx[i] = std::fabs(bdx[i]);
        ball.left = 1;
        bx[i] = 1;
        play("move.wav");
    }
    if (ball.top <= 0 && bdy[i] < 0) {
        bdy[i] = std::fabs(bdy[i]);
        ball.top = 1;
        by[i] = 1;
        play("move.wav");
    }
    if (bdx[i] > 0 && ball.left >= zone_w - ball.width) {
        bdx[i] = -std::fabs(bdx[i]);
        ball.left = zone_w - ball.width - 1;
        bx[i] = ball.left;
        play("move.wav");
    }
    view_->ballChanged(i);
    // The floor is y_sol: ball 0 there is lost and ends play, while ball 1 simply disappears.
    if (ball.top >= y_sol) {
        if (i == 0) {
            lose();
            return Step::Lost;
        }
        hideBall1();
        return Step::Go;
    }
    // The paddle hits only when the ball lies wholly within its width and the ball's bottom
    // reaches the paddle's top. r runs from -1 at the left end to 1 at the right; with vmax 150, r
    // = 0.5 gives bdx 75 and r = -0.3 gives -45. The vertical speed keeps its size and points up.
    if (ball.left >= s.left && ball.left + ball.width <= s.left + s.width && ball.top + ball.height >= s.top) {
        const float r = (ball.left + ball.width / 2 - s.left - s.width / 2) / (s.width / 2);
        bdx[i] = sgn(r) * intf(static_cast<double>(vmax) * std::fabs(r));
        bdy[i] = -std::fabs(bdy[i]);
        bx[i] = ball.left;
        by[i] = ball.top;
        play("move.wav");
    }

    const float xl = ball.left, yt = ball.top;
    const float xr = xl + ball.width, yb = yt + ball.height;
    // The corners go top left, top right, bottom right, bottom left. A cell under two corners is
    // hit once, because it is hidden by the time the second corner is tested.
    coins = {cellAt(xl, yt), cellAt(xr, yt), cellAt(xr, yb), cellAt(xl, yb)};
    const int field = builds;
    for (int n = 0; n < 4; ++n) {
        const int k = coins[n];
        if (k >= 0 && k < kCells && k != capsule && b[k].shown) {
            Cell& c = b[k];
            hideCell(k);
            --nb_briques;
            // Points are the brick's type times the level: type 21 on level 3 is worth 63.
            points += static_cast<float>(c.type) * static_cast<float>(niveau);
            play("tac.wav");
            if (points > points_max) points_max = points;
            view_->scoreChanged();
            // With no capsule falling, a hit brick becomes a capsule with a 1 in 10 chance
            // (floor(rnd*10) equals 1), of kind 1 to 4. Its cell is shown again, its type now
            // holds the kind, and k != capsule stops later corners from hitting it.
            if (capsule < 0 && static_cast<int>(std::floor(sv_.rnd() * 10)) == 1) {
                const int kind = static_cast<int>(std::floor(sv_.rnd() * 4)) + 1;
                capsule = k;
                c.type = kind;
                c.shown = true;
                view_->cellChanged(k);
            }
            // A red ball 0 goes through bricks without bouncing. Otherwise the first edge crossed,
            // tested in the order right, bottom, left, top of the cell, reverses one speed
            // component and ends this ball's step. If no edge was crossed, the next corner is
            // tried.
            if (!(i == 0 && t[0].red)) {
                const float L = c.left, R = L + W, T = c.top, B = T + H;
                bool held = true;
                if (xl <= R && xl - ox >= R) {
                    bdx[i] = -bdx[i];
                    bx[i] = ball.left;
                } else if (yt <= B && yt - oy >= B) {
                    bdy[i] = -bdy[i];
                    by[i] = ball.top;
                } else if (xr >= L && xr - ox <= L) {
                    bdx[i] = -bdx[i];
                    bx[i] = ball.left;
                } else if (yb >= T && yb - oy <= T) {
                    bdy[i] = -bdy[i];
                    by[i] = ball.top;
                } else {
                    held = false;
                }
                if (held) return Step::Go;
            }
        }
        // Reached only after a corner that did not bounce, so handlers run here. A window that has
        // gone, or a field rebuilt by a handler, ends the step before another corner touches the
        // engine.
        if (sv_.yield && !sv_.yield()) return Step::Gone;
        if (builds != field) return Step::Rebuilt;
    }
    return Step::Go;
}

}  // namespace bricks_game
