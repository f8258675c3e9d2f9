// The submarine, satellite and pendulum games' parts of the shared handlers: their scenes,
// launches, idle motions and flight steps. Their computations are in sea.h, orbit.h and
// pendulum.h; here they meet the window's sprites, bars and settings.
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "core/sounds.h"
#include "core/translation.h"
#include "jeux.h"
#include "orbit.h"
#include "pendulum.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/shapes.h"
#include "platform/sprites.h"
#include "platform/vbconv.h"
#include "sea.h"

namespace {
const QString kApp = QStringLiteral("QUOR_KV");
constexpr double kSeaDraw = 8620;       // the sea's width less 2000: where ship, submarine and fish start
constexpr double kSeaDepth = 2670;      // half the water's height
constexpr double kShipTop = gravity::kTopLine - 50;

// These boxes match gravity::Box, border included, for the hit tests below.
gravity::Box box(const Sprite* s) { return {s->Left(), s->Top(), s->Width(), s->Height()}; }
gravity::Box box(const BoxControl* c) { return {c->Left(), c->Top(), c->Width(), c->Height()}; }
// Left and top plus 50, which is about the middle of a 105-twip disc.
gravity::Point centre(const BoxControl* c) { return {c->Left() + 50, c->Top() + 50}; }

QString goal(const char* french) { return Module1::trad(QStringLiteral("jeux"), QString::fromUtf8(french)); }
}  // namespace

double jeux::outer_width() const { return vb::toTwips(frameGeometry().width()); }

void jeux::explode(ImageControl* blast, double x, double y) {
    // Only the two blast pictures are passed in; any blast other than expl takes expl1's size.
    const int w = blast == expl ? 555 : 495, h = blast == expl ? 375 : 255;
    // A non-finite point leaves the blast unplaced and hidden.
    if (!vb::finite(x) || !vb::finite(y)) return;
    place(blast, static_cast<int>(x - w / 2.0), static_cast<int>(y - h / 2.0), w, h);
    blast->raise();  // over the sprites
    blast->show();
    // Raising the blast put it over the band as well; this puts the band and the frame back above
    // it.
    panel_on_top();
}

void jeux::set_goal(const QString& text) {
    // The label's two lines hold the whole text (a French "!" after its space must not end up
    // alone on a third line): where the system's font runs wider, the text gets a smaller one.
    Label1->setText(text);
    QFont f = font();
    Label1->setFont(f);
    // Shrinks the font one pixel at a time, starting from the window's font, until the wrapped
    // text fits the label's height; it never goes below 8 pixels.
    while (f.pixelSize() > 8 && Label1->heightForWidth(Label1->width()) > Label1->height()) {
        f.setPixelSize(f.pixelSize() - 1);
        Label1->setFont(f);
    }
}

void jeux::panel_on_top() {
    // A sprite raises itself when it first shows; the band, its buttons and the control frame
    // stay above it.
    ifj->raise();
    for (QPushButton* b : cj) b->raise();
    Command4->raise();
    j1->raise();
}

QStringList jeux::screen_views() const {
    return {QStringLiteral("submarines"), QStringLiteral("satellites"), QStringLiteral("pendulum")};
}

void jeux::show_view(const QString& view) {
    // An unknown name gives index -1 and thus game 0, which is skipped; "submarines" gives 1.
    const int game = static_cast<int>(screen_views().indexOf(view)) + 1;
    if (game > 0) cj_Click(game);
}

// ---------------------------------------------------------------- submarines

void jeux::place_boats() {
    // The ship hangs from its hidden point's top, centred on it; the submarine stands on its
    // point, also centred.
    sm1->Move(pl[0]->Left() - sm1->Width() / 2, pl[0]->Top());
    sm2->Move(pl[1]->Left() - sm2->Width() / 2, pl[1]->Top() - sm2->Height());
}

// The score is the text of la(6), kept in the settings as a count: every copy's points add up.
void jeux::change_score(int delta) {
    // When gravity::score_change refuses the change, nothing is stored. Otherwise the shared
    // stored total moves by delta and is shown.
    if (!gravity::score_change(la[6]->text(), delta)) return;
    la[6]->setText(vb::Str(vb::AddSettingCount(kApp, QStringLiteral("tir"), QStringLiteral("sm"), delta)));
}

void jeux::subm_scene() {
    set_background(fsm);
    if (!yield()) return;
    set_band(static_cast<int>(gravity::kSeaSurface));
    set_goal(goal("Ajustez la vitesse et la direction du tir pour atteindre le sous marin S !"));
    // The submarine moves 10 twips to the left each tick.
    drift = 10;
    // The ship's and the submarine's lefts fall between 1120 and 9740; the submarine's top lies up
    // to 2670 twips above the floor.
    pl[0]->Move(gravity::kLeftWall + 1000 + vb::Rnd() * kSeaDraw, kShipTop);
    const double subLeft = gravity::kLeftWall + 1000 + vb::Rnd() * kSeaDraw;
    pl[1]->Move(subLeft, gravity::kFloor - vb::Rnd() * kSeaDepth);
    ll[0]->setCaption(QStringLiteral("S"));
    ll[0]->Move(pl[1]->Left(), 7620);
    ll[0]->hide();
    hs[1]->setMin(90);
    hs[1]->setMax(0);
    hs[1]->setValue(20);
    hs[0]->setMax(30);
    hs[0]->setValue(15);
    dl[4]->show();
    // The discs are hidden, but they stay the reference points the sprites follow.
    pl[0]->hide();
    pl[1]->hide();
    place_boats();
    sm1->show();
    sm2->show();
    for (subm* fish : sm3) {
        fish->show();
        // Fish tops fall between the sea surface and 2670 twips below it.
        const double top = gravity::kSeaSurface + vb::Rnd() * kSeaDepth;
        fish->Move(gravity::kLeftWall + 1000 + vb::Rnd() * kSeaDraw, top);
    }
}

void jeux::subm_launch() {
    Module1::joue_son(QStringLiteral("BGDIE.WAV"));
    // Each torpedo costs one point.
    change_score(-1);
    // The torpedo starts at the ship's disc centre in x and at the ship's bottom in y.
    launch_x = pl[0]->Left() + 50;
    launch_y = sm1->Top() + sm1->Height();
    pl[2]->setFillStyle(vbFSSolid);
    pl[2]->setFillColor(0x80);
    pl[2]->Move(launch_x, launch_y);
    pl[2]->show();
}

void jeux::subm_idle() {
    const double width = outer_width();
    // The ship moves 10 twips right and wraps to 0 past the window's width; the submarine moves
    // left by drift and wraps to the width below 0.
    double ship = pl[0]->Left() + 10;
    if (ship > width) ship = 0;
    pl[0]->setLeft(ship);
    double sub = pl[1]->Left() - drift;
    if (sub < 0) sub = width;
    pl[1]->setLeft(sub);
    ++tick_count;
    place_boats();
    // Runs every eleventh tick: tick_count goes from 1 to 11, then the blasts are hidden, the fish
    // move and the count starts over.
    if (tick_count > 10) {
        for (ImageControl* blast : {expl, expl1})
            if (!blast->isHidden()) {
                blast->hide();
                if (!yield()) return;
            }
        tick_count = 0;
        if (!yield()) return;
        for (subm* fish : sm3) {
            double left = fish->Left(), top = fish->Top();
            const double r1 = vb::Rnd(), r2 = vb::Rnd(), r3 = vb::Rnd();
            gravity::fish_move(left, top, r1, r2, r3);
            fish->Move(left, top);
        }
    }
    if (mine->Left() < 0) mine->hide();
    // A new mine is released only while none is shown, and it starts from the submarine's sprite.
    if (mine->isHidden() && gravity::mine_released(pl[1]->Left(), pl[1]->Top(), pl[0]->Left())) {
        mine->Move(sm2->Left(), sm2->Top());
        mine->show();
        mine_phase = 0;
    }
    if (mine->isHidden()) return;
    // The phase counts ticks since release and is carried back after each rise.
    gravity::Mine m{mine->Left(), mine->Top(), mine_phase};
    gravity::mine_rise(m);
    mine_phase = static_cast<float>(m.phase);
    mine->Move(m.left, m.top);
    if (gravity::mine_surfaced(m)) mine->hide();
    // Also on the tick it surfaces: the mine comes up under the ship.
    if (gravity::ship_hit(m, box(sm1))) {
        explode(expl1, m.left, m.top);
        if (!yield()) return;
        // A mine under the ship costs two points.
        change_score(-2);
        tick_count = 0;
        Module1::joue_son(QStringLiteral("HITFLOOR.WAV"));
        mine->hide();
        if (!yield()) return;
    }
    // A fish in the mine's way stops it.
    for (subm* fish : sm3)
        if (box(fish).contains(mine->Left(), mine->Top())) mine->hide();
}

void jeux::subm_flight() {
    const int steps = vp->Value();
    // The flight test ends the sub-steps once a step has ended the flight.
    for (int k = 0; k < steps && flight >= 0; ++k) {
        const auto t = gravity::torpedo_step(flight, vb::Val(va[0]->text()), vb::Val(va[1]->text()), launch_x, launch_y);
        // An uncomputable step is skipped, with flight unchanged.
        if (!t) continue;
        flight = static_cast<float>(t->x);
        const double x = t->at.x, y = t->at.y;
        pl[2]->Move(x, y);
        // A hit on the submarine scores 5 and places a new submarine from two fresh draws.
        if (box(sm2).contains(x, y)) {
            explode(expl, x, y);
            if (!yield()) return;
            Module1::joue_son(QStringLiteral("HITFLOOR.WAV"));
            pl[2]->hide();
            flight = -1;
            change_score(5);
            const double rTop = vb::Rnd(), rDrift = vb::Rnd();
            const gravity::Submarine next = gravity::new_submarine(rTop, rDrift);
            pl[1]->Move(next.left, next.top);
            drift = static_cast<int16_t>(next.drift);
            tick_count = 0;
            yield();
            return;
        }
        if (x > outer_width()) {
            // Back in at the left edge, on the same curve.
            launch_x = -t->x;
            // flight stays as it is, so the torpedo goes on at the next tick.
            return;
        }
        // Below the floor the torpedo is lost, with no penalty.
        if (y > gravity::kFloor) {
            pl[2]->hide();
            flight = -1;
            return;
        }
        // Only visible fish stop a torpedo, at a cost of one point.
        for (subm* fish : sm3)
            if (!fish->isHidden() && box(fish).contains(x, y)) {
                change_score(-1);
                pl[2]->hide();
                flight = -1;
                busy = 0;
                return;
            }
        if (mine->Left() < 0) mine->hide();
        // A torpedo and a mine destroy each other, with no change to the score.
        if (!mine->isHidden() && box(mine).contains(x, y)) {
            mine->hide();
            Module1::joue_son(QStringLiteral("HITFLOOR.WAV"));
            pl[2]->hide();
            flight = -1;
            return;
        }
    }
}

// ---------------------------------------------------------------- satellites

// The satellite's start point lies 1000 twips below the home body's centre.
void jeux::sat_home() {
    launch_x = pl[0]->Left() + 50;
    // Adds 50 to reach the disc's centre, plus 1000 below it: a disc at top 4500 gives 5550.
    launch_y = pl[0]->Top() + 1050;
    place_sat();
}

// The satellite centred on its position; far off screen it waits at a bounded place.
void jeux::place_sat() {
    constexpr double kFar = 1e6;
    // Clamping keeps Move's arguments within a million twips once the satellite escapes; the
    // floors centre the sprite on whole twips.
    const double x = std::clamp(launch_x, -kFar, kFar), y = std::clamp(launch_y, -kFar, kFar);
    sat1->Move(x - std::floor(sat1->Width() / 2), y - std::floor(sat1->Height() / 2));
}

void jeux::sat_scene() {
    set_background(sat2);
    if (!yield()) return;
    set_goal(goal("Ajustez la vitesse et la direction du tir pour mettre votre satellite en orbite autour de P !"));
    const double quarterWall = (gravity::kFloor - gravity::kTopLine) / 4;  // 1410
    const double middle = gravity::kTopLine + (gravity::kFloor - gravity::kTopLine) / 2;  // 4500
    // Both bodies' tops fall between 4500 and 5910.
    pl[0]->setTop(middle + vb::Rnd() * quarterWall);
    pl[0]->setLeft(gravity::kLeftWall + vb::Rnd() * gravity::kSeaWidth / 4);
    pl[1]->setLeft(gravity::kLeftWall + gravity::kSeaWidth / 2 + vb::Rnd() * gravity::kSeaWidth / 3);
    pl[1]->setTop(middle + vb::Rnd() * quarterWall);
    ll[0]->setCaption(QStringLiteral("P"));
    ll[0]->Move(pl[1]->Left(), pl[1]->Top() + 300);
    hs[1]->setMin(89);
    hs[1]->setMax(-89);
    hs[1]->setValue(-50);
    hs[0]->setMax(30);
    // Int(30 / 2.0) * 20 / 15 rounds to 20.
    hs[0]->setValue(static_cast<int>(std::lround(vb::Int(hs[0]->Max() / 2.0) * 20 / 15)));
    sat_home();
    sat1->show();
    panel_on_top();
    // The home body takes the target's colour; selecting a game restores it.
    ll[0]->setBackColor(pl[1]->FillColor());
    pl[0]->setFillColor(pl[1]->FillColor());
}

void jeux::sat_launch() {
    // The start point is computed again, because earlier flights move launch_x and launch_y.
    launch_x = pl[0]->Left() + 50;
    launch_y = pl[0]->Top() + 1050;
    const gravity::Satellite s =
        gravity::satellite_launch({launch_x, launch_y}, vb::Val(va[0]->text()), vb::Val(va[1]->text()));
    sat_speed = s.v;
    sat_heading = s.theta;
    // The bodies' centres are taken at launch and stay fixed for the whole flight.
    sat_a1 = centre(pl[0]);
    sat_a2 = centre(pl[1]);
    tick_count = 0;
}

void jeux::sat_idle() {
    // Acts only every 101st tick, and only a shown blast sends the satellite home.
    if (++tick_count <= 100) return;
    if (!expl->isHidden()) {
        expl->hide();
        if (!yield()) return;
        sat_home();
    }
    tick_count = 0;
    yield();
}

void jeux::sat_flight() {
    // Between ticks the satellite's state lives in the members: it is loaded here, stepped vp
    // times and written back.
    gravity::Satellite s{launch_x, launch_y, sat_speed, sat_heading};
    const int steps = vp->Value();
    for (int k = 0; k < steps; ++k) gravity::satellite_step(s, sat_a1, sat_a2);
    launch_x = s.x;
    launch_y = s.y;
    sat_speed = s.v;
    sat_heading = s.theta;
    place_sat();
    sat1->show();
    // Once a tick, on the position after all sub-steps: a fast satellite may pass through.
    if (box(pl[1]).contains(s.x, s.y)) {
        // A crash on the target or on the home body ends the flight; only the home body plays a
        // sound.
        explode(expl, s.x, s.y);
        if (!yield()) return;
        flight = -1;
        tick_count = 0;
    }
    if (box(pl[0]).contains(s.x, s.y)) {
        explode(expl, s.x, s.y);
        if (!yield()) return;
        flight = -1;
        Module1::joue_son(QStringLiteral("HITFLOOR.WAV"));
        tick_count = 0;
    }
}

// ---------------------------------------------------------------- pendulum

void jeux::pend_scene() {
    set_background(ipen);
    pl[0]->hide();
    ll[0]->hide();
    pl[1]->hide();
    da->show();
    db->show();
    set_goal(goal("Ajustez la vitesse (hauteur) et la direction pour lancer votre pendule chaotique !"));
    hs[1]->setMin(-180);
    hs[1]->setMax(180);
    hs[1]->setValue(45);
    hs[0]->setMax(30);
    hs[0]->setValue(15);
    // The arms show the start pose at once.
    pend_draw();
}

// The arms at the position the bars' read-outs give; it becomes the next start.
void jeux::pend_draw() {
    // The angle read-out comes first and the speed read-out second.
    const gravity::PendulumPose p = gravity::pendulum_bars(vb::Val(va[1]->text()), vb::Val(va[0]->text()));
    da->setLine(gravity::kPivot.x, gravity::kPivot.y, p.upper.x, p.upper.y);
    db->setLine(p.upper.x, p.upper.y, p.lower.x, p.lower.y);
    pend_phi1 = p.phi1;
    pend_phi2 = p.phi2;
}

void jeux::pend_pick(double x, double y) {
    const auto picked = gravity::pendulum_pick({x, y}, outer_width());
    // A point that gives no pose leaves the bars as they were.
    if (!picked) return;
    hs[0]->setValue(picked->speed);
    hs[1]->setValue(picked->angle);
    pend_draw();
}

void jeux::pend_step() {
    // On the first step after a launch or a game selection, the motion starts from the last drawn
    // pose, with vp passed in.
    if (pend_ready == 0) {
        pend.start(pend_phi1, pend_phi2, vp->Value());
        pend_ready = 1;
        // The trace begins at the lower bob of that start pose.
        pend_last = gravity::pendulum_pose(pend_phi1, pend_phi2).lower;
    }
    pend.step();
    const gravity::PendulumPose p = gravity::pendulum_pose(pend.phi1(), pend.phi2());
    da->setLine(gravity::kPivot.x, gravity::kPivot.y, p.upper.x, p.upper.y);
    db->setLine(p.upper.x, p.upper.y, p.lower.x, p.lower.y);
    // Into the back buffer; the canvas repaints once when the events run.
    gravity::trace_points(pend_last, p.lower, [this](double tx, double ty) { surface->PSet(tx, ty, 0); });
    pend_last = p.lower;
    yield();
}
