/*
 * Runs the carom window on top of TableWindow. On activation it places the three balls and
 * restores both scores and the turn from settings. A mouse drag from the cue ball becomes a shot
 * through the engine. While the engine ticks, its contact and cushion events build up the carom
 * state and the cushion count. At the end of the shot, endOfShot turns these into points, decides
 * the turn and stores it. Form_MouseUp resets that state before each shot, so every shot is
 * counted on its own.
 */
#include "billard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "core/activation.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "platform/sprites.h"
#include "platform/vbconv.h"

namespace {
const QString kApp = QStringLiteral("quor");
}

billard::billard() : TableWindow(QStringLiteral("billard"), QStringLiteral("Billard"), billiards::kCarom, 5) {
    scoreKeys_[0] = QStringLiteral("billard0");
    scoreKeys_[1] = QStringLiteral("billard1");
    Command6 = button(QStringLiteral("Le Retz"), QStringLiteral("Command6"), 120, 240, 840, 360);
    Command4 = button(QStringLiteral("R/B"), QStringLiteral("Command4"), 8640, 660, 420, 360);
    connect(Command1, &QPushButton::clicked, this, &billard::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &billard::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &billard::Command6_Click);
    // Balls 0 to 2 get one colour each. Markers 3 and 4 repeat the colours of balls 0 and 1, the
    // two players' balls.
    const int colors[5] = {0, 1, 2, 0, 1};
    for (int k = 0; k < 5; ++k) ib[k]->setColor(colors[k]);
    // The markers stand in the panel.
    for (int k = 3; k <= 4; ++k) {
        // The two turn markers live in the panel bp, not on the cloth, at the same x and one above
        // the other.
        ib[k]->setParent(bp);
        ib[k]->Move(8160, k == 3 ? 240 : 660);
        ib[k]->show();
    }
}

// ---------------------------------------------------------------- activation

void billard::Form_Activate() {
    Hold hold(this);
    Module1::prep_form();
    layout();
    // Placement is random, so it is redone while any two balls lie closer than one diameter.
    init_pos();
    while (engine.tooClose()) init_pos();
    engine.intervalle = 10;
    for (int i = 0; i < 2; ++i) {
        const QString stored = vb::GetSetting(kApp, QStringLiteral("init"), scoreKeys_[i], QStringLiteral("0"));
        // A stored score that does not parse counts as 0.
        setScore(i, vb::ValChecked(stored).value_or(0));
    }
    // A stored turn other than 0 or 1 still names one of the two players.
    const long turn = vb::GetSettingLong(kApp, QStringLiteral("billard"), QStringLiteral("inb"), 0).value_or(0);
    inb = turn <= 0 ? 0 : 1;
    scoreColors();
    sli_Change();
    showMarker();
}

void billard::init_pos() {
    engine.init_pos();
    for (int k = 0; k < 3; ++k) ib[k]->show();
}

void billard::Command1_Click() { Form_Activate(); }

void billard::showMarker() {
    ib[3]->setVisible(inb == 0);
    ib[4]->setVisible(inb == 1);
}

void billard::storeTurn() {
    vb::SaveSetting(kApp, QStringLiteral("billard"), QStringLiteral("inb"), QString::number(inb));
}

// ---------------------------------------------------------------- aiming and the shot

void billard::Form_MouseDown(int button, int shift, double x, double y) {
    (void)button;
    (void)shift;
    (void)x;
    (void)y;
    Hold hold(this);
    // A press while the timer runs and some ball still has a direction starts no aim: the line is
    // hidden.
    if (engine.timer() != 0 && engine.anyDirection()) {
        lb->hide();
        return;
    }
    lb->show();
    clearDrawing();
}

void billard::Form_MouseMove(int button, int shift, double x, double y) {
    (void)shift;
    const billiards::bille& b = engine.billes[static_cast<size_t>(inb)];
    lb->setLine(b.x, b.y, x, y);
    // The line shows only while a button is held, and only when no ball moves or the timer is
    // stopped.
    lb->setVisible(button != 0 && (!engine.anySpeed() || engine.timer() == 0));
}

void billard::Form_MouseUp(int button, int shift, double x, double y) {
    (void)button;
    (void)shift;
    (void)x;
    (void)y;
    if (engine.shotRefused()) return;
    Hold hold(this);
    lb->hide();
    // The cue vector runs from the ball's centre to the pointer. engine.shot scales its length by
    // the power slider (v = length * power / 100), so a 300-long line at power 50 gives speed 150.
    const double dx = lb->X2() - lb->X1(), dy = lb->Y2() - lb->Y1();
    engine.shot(inb, dx, dy, std::hypot(dx, dy), sli[0]->value(), sli[1]->value(), sli[2]->value());
    // Every shot costs 1, taken before its result is known.
    setScore(inb, score(inb) - 1);
    // Fresh carom state and cushion count for this shot; the engine's events fill them in while it
    // plays.
    caramb = 0;
    nb_bandes = 0;
    clearDrawing();
}

// ---------------------------------------------------------------- carom bookkeeping

void billard::contact(int i, int j) {
    // Balls 0 and 1 are the two players' balls, so this is the meeting of the cue balls in either
    // order.
    if ((i == 0 && j == 1) || (i == 1 && j == 0)) {
        if (caramb == 0) caramb = 1;
        else if (caramb == 2) caramb = 3;
    }
    // The shooter's own ball meeting ball 2, the third ball.
    if ((i == inb && j == 2) || (i == 2 && j == inb)) {
        if (caramb == 0) caramb = 2;
        else if (caramb == 1) caramb = 3;
    }
}

void billard::cushion(int ball) {
    // Only the shooter's ball counts cushions, and only until the carom is complete.
    if (ball == inb && caramb < 3) ++nb_bandes;
}

void billard::ballsStepped() {
    // Running display while the carom stands: after two cushions it shows 3 * (2 + 1) = 9.
    if (caramb == 3) sct->setText(QString::number(3 * (nb_bandes + 1)));
}

void billard::endOfShot() {
    if (caramb != 3) caramb = 0;
    sct->setText(QString());
    // A carom (3) times cushions + 1 gives the points: 3 with no cushion, 9 with two. Any other
    // state was zeroed just above, so it scores 0.
    caramb = static_cast<int16_t>(caramb * (nb_bandes + 1));
    setScore(inb, score(inb) + caramb);
    // The turn passes only on a shot that scored nothing; the turn is stored either way.
    if (caramb == 0) inb = static_cast<int16_t>(1 - inb);
    storeTurn();
    showMarker();
}

// ---------------------------------------------------------------- buttons

void billard::Command4_Click() {
    // Hands the turn over without a shot, shown and stored as at the end of a shot.
    inb = static_cast<int16_t>(1 - inb);
    showMarker();
    storeTurn();
}

void billard::Command6_Click() { Forms::show(QStringLiteral("billard1")); }

// ---------------------------------------------------------------- screenshots

QStringList billard::screen_views() const { return {QStringLiteral("trace")}; }

void billard::show_view(const QString& view) {
    if (view != QLatin1String("trace")) return;
    // A shot drawn with "Trace": the cue ball sent toward the far corner, played to rest.
    tr_->setChecked(true);
    surface->Cls();
    const billiards::bille& b = engine.billes[static_cast<size_t>(inb)];
    // Aims from the cue ball to the right edge at a third of the table's height.
    const double dx = engine.x_max - b.x, dy = engine.y_max / 3 - b.y;
    Timer1->setEnabled(false);
    // No side, vertical -50, full power, whatever the sliders say.
    engine.shot(inb, dx, dy, std::hypot(dx, dy), 0, -50, 100);
    // The window timer is off, so this loop alone drives the ticks, up to 5000 of them, until the
    // engine stops its own timer.
    for (int i = 0; i < 5000 && engine.timer() != 0; ++i) engine.Timer1_Timer(rg->value());
    Timer1->setEnabled(true);
}
