/*
 * Builds the games window and runs the projectile game. The constructor creates every widget at
 * twip positions. Form_Load restores the sub-step setting and the shot counters, then selects game
 * 0. cj_Click resets the shared playfield before it builds the chosen scene. A launch sets
 * `flight` to 0, and each timer tick, guarded by `busy`, first moves the idle sprites and then
 * advances whatever is in flight through the per-game steps. A mouse drag draws the aiming line
 * and feeds the bars through gravity::aim, and the release launches. Shot counts live in the
 * settings, shared with every running copy.
 */
#include "jeux.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <climits>
#include <cmath>

#include "core/activation.h"
#include "core/direction.h"
#include "core/sounds.h"
#include "core/translation.h"
#include "gravity.h"
#include "pictures.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/shapes.h"
#include "platform/sprites.h"
#include "platform/vbconv.h"

namespace {
const QString kApp = QStringLiteral("QUOR_KV");
constexpr int kClientWidth = 10770, kClientHeight = 7860;
constexpr unsigned long kButtonFace = 0xF0F0F0;

void setColors(QWidget* w, unsigned long fore, std::optional<unsigned long> button = {}) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, vb::bgr(fore));
    p.setColor(QPalette::ButtonText, vb::bgr(fore));
    if (button) p.setColor(QPalette::Button, vb::bgr(*button));
    w->setPalette(p);
}

// A count as every copy saved it, within 32 bits.
int32_t counted(double all) { return all >= INT32_MAX ? INT32_MAX : all < 0 ? 0 : static_cast<int32_t>(all); }

// A stored counter; a missing or unreadable one, or one beyond 32 bits, leaves `into` as it is.
void readCounter(const QString& key, int32_t& into) {
    const auto v = vb::GetSettingLong(kApp, QStringLiteral("tir"), key, 0);
    // The range test comes before the narrowing cast, so an oversized stored value cannot wrap
    // into a wrong count.
    if (v && *v >= INT32_MIN && *v <= INT32_MAX) into = static_cast<int32_t>(*v);
}
}  // namespace

bool jeux::yield() {
    // Pending events may unload the window, so closed() is read after them; callers return on
    // false and run no further step.
    vb::DoEvents();
    return !closed();
}

jeux::jeux() : Form(QStringLiteral("jeux")) {
    setCaption(QStringLiteral("Jeux sur la Gravitation"));
    setClientTwips(kClientWidth, kClientHeight);
    const QFont buttonFont = vb::vbFont(QStringLiteral("Arial"), 8.25, true);
    // Each button gets the bold face and tab-only focus, and is registered under its control name
    // through add.
    auto button = [&](const QString& text, const QString& name, QWidget* parent = nullptr) {
        auto* b = new QPushButton(text, parent);
        b->setFont(buttonFont);
        b->setFocusPolicy(Qt::TabFocus);
        return add(b, name);
    };
    auto label = [&](const QString& text, const QString& name, QWidget* parent, unsigned long color) {
        auto* l = new QLabel(text, parent);
        setColors(l, color);
        return add(l, name);
    };

    // Covers the whole client area. Every playfield control is parented to it, and it delivers the
    // mouse events used for aiming.
    surface = add(new ShapeCanvas, QStringLiteral("surface"));
    place(surface, 0, 0, kClientWidth, kClientHeight);
    surface->BackColor = kButtonFace;
    surface->Cls();

    // Playfield: the frame lines, the three points and the letter beside the target.
    const double frame[5][4] = {{120, 1680, 120, 7320}, {120, 1680, 10740, 1680}, {10740, 1680, 10740, 7320},
                                {120, 7320, 10740, 7320}, {120, 1980, 10740, 1980}};
    // Four frame lines plus index 4, the sea-surface line at 1980, which has its own colour and is
    // shown only by the submarine scene.
    for (int i = 0; i < 5; ++i) {
        auto* l = add(new LineControl(surface), QStringLiteral("dl(%1)").arg(i));
        l->setLine(frame[i][0], frame[i][1], frame[i][2], frame[i][3]);
        l->setBorderColor(i == 4 ? 0xFFFFC0 : 0);
        l->hide();
        dl.push_back(l);
    }
    // Three 105-twip discs: pl[0] is the launch point, pl[1] the target, and pl[2] the shell or
    // torpedo; only pl[1] gets the second fill colour.
    for (int i = 0; i < 3; ++i) {
        auto* s = add(new ShapeControl(surface), QStringLiteral("pl(%1)").arg(i));
        s->setShape(vbShapeCircle);
        s->Move(0, 0, 105, 105);
        s->setFillStyle(vbFSSolid);
        s->setFillColor(i == 1 ? 0x00FFFF : 0xFF);
        s->hide();
        pl.push_back(s);
    }
    auto* letter = add(new LabelControl(surface), QStringLiteral("ll(0)"));
    letter->Move(0, 0, 255, 255);
    letter->setAlignment(2);
    letter->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    letter->hide();
    ll.push_back(letter);
    lb = add(new LineControl(surface), QStringLiteral("lb"));
    lb->hide();
    da = add(new LineControl(surface), QStringLiteral("da"));
    db = add(new LineControl(surface), QStringLiteral("db"));
    for (LineControl* arm : {da, db}) {
        arm->setBorderWidth(2);
        arm->setBorderColor(0xFF);
        arm->hide();
    }

    // Top band, game buttons and "OFF".
    ifj = add(new QWidget, QStringLiteral("ifj"));
    ifj->setAutoFillBackground(true);
    {
        QPalette p = ifj->palette();
        p.setColor(QPalette::Window, vb::bgr(kButtonFace));
        ifj->setPalette(p);
    }
    // The band starts as tall as the top line; the submarine game raises it to the sea surface.
    place(ifj, 0, 0, kClientWidth, 1680);
    const char* games[4] = {"Projectiles", "Sous Marins", "Satellites", "Pendules"};
    for (int i = 0; i < 4; ++i) {
        auto* b = button(QString::fromUtf8(games[i]), QStringLiteral("cj(%1)").arg(i));
        place(b, 120 + i * 1425, 75, 1335, 330);
        connect(b, &QPushButton::clicked, this, [this, i] { cj_Click(i); });
        cj.push_back(b);
    }
    Command4 = button(QStringLiteral("OFF"), QStringLiteral("Command4"));
    place(Command4, 9900, 75, 750, 330);
    connect(Command4, &QPushButton::clicked, this, &jeux::Command4_Click);

    // The control frame: speed, angle, goal, launch, clear and the sub-step bar.
    j1 = add(new QGroupBox, QStringLiteral("j1"));
    place(j1, 120, 465, 10530, 1155);
    j1->hide();
    const QFont bold = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    la[0] = label(QStringLiteral("Vitesse"), QStringLiteral("la(0)"), j1, 0x0000FF);
    la[1] = label(QStringLiteral("Angle"), QStringLiteral("la(1)"), j1, 0x008000);
    for (int i = 0; i < 2; ++i) {
        la[i]->setFont(bold);
        place(la[i], 120, 225 + i * 435, 780, 255);
        auto* bar = add(new ScrollBar(Qt::Horizontal, j1), QStringLiteral("hs(%1)").arg(i));
        place(bar, 915, 195 + i * 435, 2700, 255);
        bar->setLargeChange(5);
        hs.push_back(bar);
        auto* box = add(new QLineEdit(j1), QStringLiteral("va(%1)").arg(i));
        place(box, 3690, 165 + i * 435, 585, 315);
        box->setAlignment(Qt::AlignCenter);
        box->setEnabled(false);
        {
            // A disabled box's text in a grey darker than the style's, readable on the box.
            QPalette pal = box->palette();
            pal.setColor(QPalette::Disabled, QPalette::Text, QColor(109, 109, 109));
            box->setPalette(pal);
        }
        va.push_back(box);
    }
    // Speed runs from 1 to 30. The angle bar is set with its minimum above its maximum, and each
    // scene resets both ends.
    hs[0]->setMin(1);
    hs[0]->setMax(30);
    hs[1]->setMin(89);
    hs[1]->setMax(1);
    for (int i = 0; i < 2; ++i) {
        // The read-outs start at the bar values and hs_Change keeps them in step; the flight code
        // reads these texts, not the bars.
        va[i]->setText(QString::number(hs[i]->Value()));
        connect(hs[i], &ScrollBar::Change, this, [this, i] { hs_Change(i); });
    }
    Label1 = label(QString(), QStringLiteral("Label1"), j1, 0xC00000);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(Label1, 4440, 135, 3840, 510);
    Command1 = button(QStringLiteral("Feu !"), QStringLiteral("Command1"), j1);
    setColors(Command1, 0, 0x80C0FF);
    place(Command1, 8400, 150, 945, 420);
    connect(Command1, &QPushButton::clicked, this, &jeux::Command1_Click);
    Command2 = button(QStringLiteral("CLS"), QStringLiteral("Command2"), j1);
    setColors(Command2, 0, 0xC0C000);
    place(Command2, 9450, 150, 945, 420);
    connect(Command2, &QPushButton::clicked, this, &jeux::Command2_Click);
    la[4] = label(QStringLiteral("Ajuster la vitesse adaptée à votre PC"), QStringLiteral("la(4)"), j1, 0x0080FF);
    place(la[4], 4440, 720, 3120, 255);
    // vp sets how many sub-steps each tick takes, from 1 to 5, and is saved at each change.
    vp = add(new ScrollBar(Qt::Horizontal, j1), QStringLiteral("vp"));
    place(vp, 7620, 690, 2775, 255);
    vp->setMin(1);
    vp->setMax(5);
    connect(vp, &ScrollBar::Change, this, &jeux::vp_Change);

    // Counters, bottom left.
    la[5] = label(QString(), QStringLiteral("la(5)"), nullptr, 0x008000);
    la[6] = label(QString(), QStringLiteral("la(6)"), nullptr, 0x008000);
    for (int i = 5; i <= 6; ++i) {
        la[i]->setFont(bold);
        place(la[i], 120 + (i - 5) * 1110, 7470, 1095, 255);
    }
    raz = button(QStringLiteral("RàZ"), QStringLiteral("raz"));
    raz1 = button(QStringLiteral("RàZ"), QStringLiteral("raz1"));
    // raz clears the projectile counters and raz1 the submarine score. They share one place, and
    // counters() shows at most one of them.
    for (QPushButton* b : {raz, raz1}) {
        place(b, 2400, 7410, 735, 330);
        b->hide();
    }
    connect(raz, &QPushButton::clicked, this, &jeux::raz_Click);
    connect(raz1, &QPushButton::clicked, this, &jeux::raz1_Click);

    // Sprites, explosions and the background holders.
    tank = add(new UserControl2, QStringLiteral("tank"));
    tank->hide();
    auto sprite = [&](const QString& name, int picture) {
        auto* s = add(new subm, name);
        s->setColor(picture);
        s->hide();
        return s;
    };
    sm2 = sprite(QStringLiteral("sm2"), 0);
    sm1 = sprite(QStringLiteral("sm1"), 1);
    for (int i = 0; i < 7; ++i) sm3.push_back(sprite(QStringLiteral("sm3(%1)").arg(i), 2));
    mine = sprite(QStringLiteral("mine"), 3);
    sat1 = sprite(QStringLiteral("sat1"), 4);
    auto picture = [&](const QString& name, const QImage& img, int w, int h) {
        auto* im = add(new ImageControl, name);
        im->Stretch = true;
        im->setPicture(QPixmap::fromImage(img));
        place(im, 0, 0, w, h);
        im->hide();
        return im;
    };
    const QSize full(vb::tw(kClientWidth), vb::tw(kClientHeight));
    expl = picture(QStringLiteral("expl"), jeux_pictures::explosion(QSize(vb::tw(555), vb::tw(375))), 555, 375);
    expl1 = picture(QStringLiteral("expl1"), jeux_pictures::explosion(QSize(vb::tw(495), vb::tw(255))), 495, 255);
    im_g = picture(QStringLiteral("im_g"), jeux_pictures::projectiles(full), kClientWidth, kClientHeight);
    fsm = picture(QStringLiteral("fsm"), jeux_pictures::sea(full), kClientWidth, kClientHeight);
    sat2 = picture(QStringLiteral("sat2"), jeux_pictures::space(full), kClientWidth, kClientHeight);
    ipen = picture(QStringLiteral("ipen"), jeux_pictures::pendulum(full), kClientWidth, kClientHeight);

    Timer1 = new VbTimer(this, 0, true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->onTimer = [this] { Timer1_Timer(); };

    // The sprites above were created after the band and the frame; this raises those back over
    // them.
    panel_on_top();

    connect(surface, &Canvas::MouseDown, this, &jeux::Form_MouseDown);
    connect(surface, &Canvas::MouseMove, this, &jeux::Form_MouseMove);
    connect(surface, &Canvas::MouseUp, this, &jeux::Form_MouseUp);
}

// ---------------------------------------------------------------- life cycle

void jeux::Form_Load() {
    hs[0]->setMax(30);
    hs[0]->setValue(15);
    // Asks for 1 ms; the timer's 16 ms floor sets the real pace.
    Timer1->setInterval(1);
    long steps = vb::GetSettingLong(kApp, QStringLiteral("init"), QStringLiteral("vp"), 0).value_or(0);
    // A missing setting reads as 0 and gives the default of 3 sub-steps; a value outside 1 to 5 is
    // left to the bar to refuse.
    if (steps == 0) steps = 3;
    if (steps >= INT_MIN && steps <= INT_MAX) vp->setValue(static_cast<int>(steps));
    readCounter(QStringLiteral("tirt"), shots);
    readCounter(QStringLiteral("tirg"), hits);
    // Selecting game 0 runs events, so the window may be closed before the band is set.
    cj_Click(0);
    if (closed()) return;
    set_band(1680);
}

void jeux::Form_Activate() { Module1::prep_form(); }

void jeux::Form_Unload(int& Cancel) {
    (void)Cancel;
    // Cancel is left as it is, so the unload goes on; stopping the timer keeps a tick from running
    // on a closing window.
    Timer1->setEnabled(false);
}

void jeux::Command4_Click() { Forms::unload(Name()); }

// ---------------------------------------------------------------- game selection

void jeux::set_band(int height) { place(ifj, 0, 0, kClientWidth, height); }

void jeux::set_background(ImageControl* holder) {
    surface->setPicture(holder ? holder->Picture().toImage() : QImage());
}

void jeux::cj_Click(int index) {
    Hold hold(this);
    // Clears a tick guard that an interrupted step may have left set, so the next tick runs.
    busy = 0;
    surface->Cls();
    if (!yield()) return;
    tank->hide();
    mine->hide();
    // Nothing of the last game's shots stays over the new scene.
    expl->hide();
    expl1->hide();
    pl[2]->hide();
    // Ends any flight and makes the pendulum start again from the bars.
    flight = -1;
    pend_ready = 0;
    cur_game = static_cast<int16_t>(index);
    j1->show();
    la[4]->show();
    vp->show();
    vb::Randomize();
    // The satellite scene gives pl[0] the target's colour; this restores its own fill before any
    // scene is built.
    pl[0]->setFillStyle(vbFSSolid);
    pl[0]->setFillColor(0xFF);
    pl[0]->show();
    ll[0]->setBackColor(kButtonFace);
    ll[0]->show();
    pl[1]->show();
    for (ImageControl* holder : {im_g, fsm, sat2, ipen}) holder->hide();
    da->hide();
    db->hide();
    set_background(nullptr);
    set_band(1680);
    // Game 0 builds its scene here. The lines below then hide the submarine and satellite sprites
    // for every game, before games 1 to 3 show their own.
    if (index == 0) {
        projectile_scene();
        if (closed()) return;
    }
    sm1->hide();
    sm2->hide();
    for (subm* fish : sm3) fish->hide();
    sat1->hide();
    dl[4]->hide();
    if (index == 1) subm_scene();
    else if (index == 2) sat_scene();
    else if (index == 3) pend_scene();
    if (closed()) return;
    counters();
}

void jeux::projectile_scene() {
    set_background(im_g);
    if (!yield()) return;
    set_band(1680);
    set_goal(Module1::trad(QStringLiteral("jeux"),
                           QStringLiteral("Ajustez la vitesse et la direction du tir pour atteindre le point P !")));
    // Both points come from fresh draws: the launch disc's top lies between 2680 and 6320 at the
    // left wall, and the target's left between 1120 and 9740 on the floor.
    pl[0]->Move(gravity::kLeftWall - 50, gravity::launch_top(vb::Rnd()));
    pl[1]->Move(gravity::target_left(vb::Rnd()), gravity::kFloor - 50);
    // The tank is centred on the target and stands on it. The target itself is hidden, but it
    // stays the reference that the drift and the tank move with.
    tank->Move(pl[1]->Left() - tank->Width() / 2, pl[1]->Top() - tank->Height());
    tank->show();
    pl[1]->hide();
    ll[0]->hide();
    hs[1]->setMin(89);
    hs[1]->setMax(1);
    hs[1]->setValue(45);
    hs[0]->setMax(30);
    // Int(30 / 2.0) gives 15, the middle of the speed bar.
    hs[0]->setValue(static_cast<int>(vb::Int(hs[0]->Max() / 2.0)));
    drift = 1;
}

void jeux::counters() {
    raz->hide();
    raz1->hide();
    la[5]->setText(QString());
    la[6]->setText(QString());
    // The average needs a hit; with hits non-zero the optional is filled. For example, 10 shots
    // and 4 hits show 2.500.
    if (cur_game == 0 && hits != 0) {
        la[5]->setText(Module1::des_trad == 1 ? QStringLiteral("Average ") : QStringLiteral("Moyenne "));
        la[6]->setText(vb::Format(*gravity::average(shots, hits), QStringLiteral("#.000")));
        raz->show();
    }
    if (cur_game == 1) {
        la[5]->setText(QStringLiteral("Score"));
        // The submarine score is read as stored text, and is 0 when missing.
        la[6]->setText(vb::GetSetting(kApp, QStringLiteral("tir"), QStringLiteral("sm"), QStringLiteral("0")));
        raz1->show();
    }
}

// ---------------------------------------------------------------- launch and tick

void jeux::Command1_Click() {
    // A value of 0 starts a flight: the next tick's step moves the shell on from x = 0 in steps of
    // 10 twips.
    flight = 0;
    pend_ready = 0;
    busy = 0;
    if (cur_game == 0) {
        Module1::joue_son(QStringLiteral("TON.WAV"));
        // Counted with every copy's shots; a count at the 32-bit end stays there.
        if (shots < INT32_MAX) shots = counted(vb::AddSettingCount(kApp, QStringLiteral("tir"), QStringLiteral("tirt"), 1));
        pl[2]->setFillStyle(vbFSSolid);
        pl[2]->setFillColor(0x00FFFF);
        pl[2]->show();
    } else if (cur_game == 1) {
        subm_launch();
    } else if (cur_game == 2) {
        sat_launch();
    }
}

void jeux::Timer1_Timer() {
    // busy blocks re-entry, because steps run events through yield, and that can fire this timer
    // again while a step is under way.
    if (closed() || busy == 1) return;
    Hold hold(this);
    busy = 1;
    if (cur_game == 0) tank_drift();
    else if (cur_game == 1) subm_idle();
    else if (cur_game == 2) sat_idle();
    // A step may close the window. After that nothing may touch the widgets, and busy stays set.
    if (closed()) return;
    // With nothing in flight, only the idle motions run this tick.
    if (flight < 0) {
        busy = 0;
        return;
    }
    if (cur_game == 0) shell_flight();
    else if (cur_game == 1) subm_flight();
    else if (cur_game == 2) sat_flight();
    else pend_step();
    if (closed()) return;
    busy = 0;
}

void jeux::tank_drift() {
    // The positions go through locals because gravity::tank_drift moves both of them by reference.
    double tankLeft = tank->Left(), target = pl[1]->Left();
    drift = static_cast<int16_t>(gravity::tank_drift(drift, vb::Rnd(), tankLeft, target));
    tank->setLeft(tankLeft);
    pl[1]->setLeft(target);
    yield();
}

void jeux::shell_flight() {
    const int steps = vp->Value();
    // Takes vp sub-steps per tick: with vp = 3, flight goes 0, 10, 20, 30 in one tick.
    for (int k = 0; k < steps; ++k) {
        const float x = flight + static_cast<float>(gravity::kShellStep);
        flight = x;
        const auto p = gravity::shell_position(x, vb::Val(va[0]->text()), vb::Val(va[1]->text()), pl[0]->Top());
        // flight has already advanced, so an uncomputable point only skips the drawing and the
        // tests.
        if (!p) continue;
        pl[2]->Move(p->x, p->y);
        const gravity::Box target{tank->Left(), tank->Top(), tank->Width(), tank->Height()};
        // The hit test comes before the miss test, so a shell on the tank at the floor counts as a
        // hit; the box includes its border.
        if (target.contains(p->x, p->y)) {
            hit_sequence(p->x, p->y);
            return;
        }
        if (gravity::shell_missed(*p)) {
            miss_sequence();
            return;
        }
    }
}

void jeux::hit_sequence(double x, double y) {
    // The stored total is counted at once, but the in-memory count is updated only after the
    // blinking ends; a count at the 32-bit end is kept.
    const int32_t all = hits < INT32_MAX ? counted(vb::AddSettingCount(kApp, QStringLiteral("tir"), QStringLiteral("tirg"), 1)) : hits;
    // The blast is centred on the hit: a hit at (5000, 7000) puts its corner at (4752, 6872).
    place(expl1, static_cast<int>(x - 495 / 2.0), static_cast<int>(y - 255 / 2.0), 495, 255);
    Module1::joue_son(QStringLiteral("HITFLOOR.WAV"));
    expl1->raise();  // over the tank, or the blast hides behind it
    // Runs 300 blinks, each with two event passes; a close during them ends the sequence.
    for (int i = 0; i < 300; ++i) {
        expl1->show();
        if (!yield()) return;
        expl1->hide();
        if (!yield()) return;
    }
    flight = -1;
    hits = all;
    pl[2]->hide();
    expl1->hide();
    if (!yield()) return;
    // A fresh scene with new draws follows each hit, and it refreshes the average.
    cj_Click(0);
    busy = 0;
}

void jeux::miss_sequence() {
    Module1::joue_son(QStringLiteral("BOING.WAV"));
    flight = -1;
    busy = 0;
}

double jeux::ang(double ca, double sa) const { return direction::ang(ca, sa); }

// ---------------------------------------------------------------- buttons and bars

void jeux::Command2_Click() {
    Hold hold(this);
    flight = -1;
    surface->Cls();
    // Only the speed read-out is reset, from its bar.
    va[0]->setText(QString::number(hs[0]->Value()));
    // The pendulum's arms are redrawn from the bars, and the satellite is put back at its start
    // point.
    if (cur_game == 3) pend_draw();
    if (cur_game == 2) {
        sat_home();
        yield();
    }
}

void jeux::raz_Click() {
    // Both stored counters go to zero before the in-memory ones, and the rebuilt game 0 scene
    // hides the average again.
    vb::SaveSetting(kApp, QStringLiteral("tir"), QStringLiteral("tirt"), QStringLiteral("0"));
    vb::SaveSetting(kApp, QStringLiteral("tir"), QStringLiteral("tirg"), QStringLiteral("0"));
    shots = 0;
    hits = 0;
    cj_Click(0);
}

void jeux::raz1_Click() {
    Hold hold(this);
    vb::SaveSetting(kApp, QStringLiteral("tir"), QStringLiteral("sm"), QStringLiteral("0"));
    la[6]->setText(QStringLiteral("0"));
    if (!yield()) return;
    cj_Click(1);
}

void jeux::vp_Change() {
    vb::SaveSetting(kApp, QStringLiteral("init"), QStringLiteral("vp"), QString::number(vp->Value()));
}

void jeux::hs_Change(int index) {
    // The pendulum game redraws its arms live as a bar moves.
    va[static_cast<size_t>(index)]->setText(QString::number(hs[static_cast<size_t>(index)]->Value()));
    if (cur_game == 3) pend_draw();
}

// ---------------------------------------------------------------- mouse aiming

// Where the aiming line starts in games 0 to 2.
bool jeux::aim_start(double& x, double& y) const {
    // Game 0 starts at the launch disc's corner, game 1 at the bottom centre of the ship, and game
    // 2 at the satellite's centre; game 3 has no line.
    switch (cur_game) {
    case 0:
        x = pl[0]->Left();
        y = pl[0]->Top();
        return true;
    case 1:
        x = sm1->Left() + sm1->Width() / 2;
        y = sm1->Top() + sm1->Height();
        return true;
    case 2:
        x = sat1->Left() + sat1->Width() / 2;
        y = sat1->Top() + sat1->Height() / 2;
        return true;
    default:
        return false;
    }
}

void jeux::Form_MouseDown(int button, int shift, double x, double y) {
    (void)button;
    (void)shift;
    if (flight == 0) return;
    // The line is drawn in one colour, except in the satellite game.
    lb->setBorderColor(0);
    double x1, y1;
    if (aim_start(x1, y1)) {
        if (cur_game == 2) lb->setBorderColor(0xFFFFFF);
        lb->setLine(x1, y1, x, y);
        lb->show();
    } else if (cur_game == 3) {
        pend_pick(x, y);
    }
}

void jeux::Form_MouseMove(int button, int shift, double x, double y) {
    (void)button;
    (void)shift;
    // Works only after a mouse down has shown the line, so plain moves change nothing.
    if (flight == 0 || !lb->Visible()) return;
    double x1, y1;
    if (!aim_start(x1, y1)) return;
    lb->setLine(x1, y1, x, y);
    // Measured on the outer frame, in twips; gravity::aim scales the speed by it.
    const double outerWidth = vb::toTwips(frameGeometry().width());
    const gravity::Aim a = gravity::aim(cur_game, x1, y1, x, y, outerWidth);
    // Each bar takes only a computed value, and the bar refuses values outside its range.
    if (a.speed) hs[0]->setValue(*a.speed);
    if (a.angle) hs[1]->setValue(*a.angle);
}

void jeux::Form_MouseUp(int button, int shift, double x, double y) {
    (void)button;
    (void)shift;
    (void)x;
    (void)y;
    if (flight == 0) return;
    lb->hide();
    // The release launches in games 0 to 2; the pendulum waits for the launch button.
    if (cur_game <= 2) Command1_Click();
}
