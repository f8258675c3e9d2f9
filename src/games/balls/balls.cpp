/*
 * Builds the Balls! window: 250 bordered image cells in a 25 x 10 grid, three hidden holders whose
 * pictures the cells copy, the score and best labels, two hidden labels for the last group, and
 * the CLS and OFF buttons. The board engine owns the tags, and its cellChanged hook calls
 * showCell, so each cell's Tag and picture follow every change. A click on a playable cell removes
 * the group under a Hold, scores it, lets the balls fall and closes columns. Score changes pass
 * through setScore to sc_Change, which keeps the best in the settings.
 */
#include "balls.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "core/activation.h"
#include "core/sounds.h"
#include "pictures.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/vbconv.h"

namespace {
const QString kQuor = QStringLiteral("quor");
const QString kInit = QStringLiteral("init");
const QString kKey = QStringLiteral("balls");
// Every control that the window places lies inside this client area.
constexpr int kClientWidth = 10635, kClientHeight = 4740;

// Text that is not a finite number counts as 0.
double number(const QString& text) {
    const auto v = vb::ValChecked(text);
    return v && vb::finite(*v) ? *v : 0.0;
}

QString tagText(char t) { return t ? QString(QLatin1Char(t)) : QString(); }

// All three palette groups are set so the colours hold on a disabled label, as hsc is below.
void colours(QLabel* l, unsigned long back, unsigned long fore) {
    QPalette p = l->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, vb::bgr(back));
        p.setColor(group, QPalette::WindowText, vb::bgr(fore));
    }
    l->setPalette(p);
    l->setAutoFillBackground(true);
}
}  // namespace

balls::balls()
    : Form(QStringLiteral("balls")),
      board(balls_game::Services{[] { return vb::Rnd(); }, [] { vb::Randomize(); }, [this] { return yield(); }}) {
    setCaption(QStringLiteral("Balls!"));
    setClientTwips(kClientWidth, kClientHeight);
    // The board is laid out for this one size: the window cannot be resized or maximised.
    setFixedSize(size());
    moveTwips(3000, 3600);
    KeyPreview = true;

    for (int k = 0; k < balls_game::kCells; ++k) {
        auto* cell = add(new ImageControl, element(QStringLiteral("c"), k));
        cell->BorderStyle = 1;
        // Cells are 390 square on a 420 pitch. Cell 13, column 1 row 3, sits at (480, 1320), and
        // the last column ends at 10530, inside the client area.
        place(cell, 60 + 420 * balls_game::column(k), 60 + 420 * balls_game::row(k), 390, 390);
        cell->Tag = QString();
        connect(cell, &ImageControl::Click, this, [this, k] { c_Click(k); });
        c.push_back(cell);
    }
    // The hook is set only once all 250 cells are in c, since showCell indexes it.
    board.cellChanged = [this](int k) { showCell(k); };

    auto picture = [&](const QString& name, unsigned long colour) {
        auto* i = add(new ImageControl, name);
        i->setPicture(balls_pictures::ball(colour));
        i->move(0, 0);
        i->hide();
        return i;
    };
    ir = picture(QStringLiteral("ir"), 0x0000E0);
    ib = picture(QStringLiteral("ib"), 0xE00000);
    iv = picture(QStringLiteral("iv"), 0x00A000);

    const QFont scoreFont = vb::vbFont(QStringLiteral("Arial"), 9.75, true);
    auto score = [&](const QString& name, int left) {
        auto* l = add(new QLabel(QStringLiteral("0")), name);
        l->setFont(scoreFont);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, left, 4380, 1215, 285);
        return l;
    };
    sc = score(QStringLiteral("sc"), 6660);
    hsc = score(QStringLiteral("hsc"), 8040);
    colours(hsc, 0xC0C0FF, 0xC0FFFF);
    hsc->setEnabled(false);

    const QFont labelFont = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    const int l1Left[2] = {4200, 3180};
    for (int k = 0; k < 2; ++k) {
        auto* l = add(new QLabel, element(QStringLiteral("l1"), k));
        l->setFont(labelFont);
        place(l, l1Left[k], 4440, 915, 255);
        l->hide();
        l1.push_back(l);
    }

    const QFont buttonFont = vb::vbFont(QStringLiteral("Arial"), 8.25, true);
    auto button = [&](const QString& text, const QString& name, int left) {
        auto* b = add(new QPushButton(text), name);
        b->setFont(buttonFont);
        place(b, left, 4380, 480, 300);
        return b;
    };
    Command6 = button(QStringLiteral("CLS"), QStringLiteral("Command6"), 9480);
    Command2 = button(QStringLiteral("OFF"), QStringLiteral("Command2"), 10080);
    connect(Command6, &QPushButton::clicked, this, &balls::Command6_Click);
    connect(Command2, &QPushButton::clicked, this, &balls::Command2_Click);
    keysDoNothing();  // a key never presses a button here: only the mouse plays
}

void balls::showCell(int k) {
    if (k < 0 || k >= balls_game::kCells) return;
    const char t = board.tag[k];
    c[k]->Tag = tagText(t);
    // Any other tag, including 0, clears the picture.
    c[k]->setPicture(t == 'r' ? ir->Picture() : t == 'b' ? ib->Picture() : t == 'v' ? iv->Picture() : QPixmap());
}

// After DoEvents, a false result tells the board the window has closed.
bool balls::yield() {
    vb::DoEvents();
    if (onYield) onYield();
    return !closed();
}


void balls::Form_Load() {
    board.newGame();
    hsc->setText(vb::Str(number(vb::GetSetting(kQuor, kInit, kKey, QStringLiteral("0")))));
    // When sc already reads "0", the text does not change and sc_Change does not run.
    setScore(0);
}

void balls::Form_Activate() { Module1::prep_form(); }

void balls::setScore(double v) {
    const QString text = vb::Str(v);
    if (text == sc->text()) return;
    sc->setText(text);
    sc_Change();
}

void balls::sc_Change() {
    if (number(sc->text()) > number(hsc->text())) {
        // Another copy's better best, saved meanwhile, stands.
        hsc->setText(vb::Str(vb::SaveSettingBest(kQuor, kInit, kKey, number(sc->text()), vb::Better::Higher)));
    }
}

void balls::c_Click(int index) {
    // A single ball with no neighbour of its colour is ignored.
    if (index < 0 || index >= balls_game::kCells || board.tag[index] == 0) return;
    if (!board.playable(index)) return;
    Module1::joue_son(QStringLiteral("BGDIE.WAV"));
    int n = 0;
    bool alive = false;
    {
        const Hold hold(this);  // the removal yields: the window is not deleted under it
        alive = board.efface(index, board.tag[index], n);
    }
    // The scoring is skipped if the removal stopped or the window closed.
    if (!alive || closed()) return;
    // n(n + 1) / 2: a group of 5 gives 15 points and a group of 2 gives 3.
    const double points = n * (n + 1.0) / 2;
    setScore(number(sc->text()) + points);
    l1[0]->setText(vb::Str(n) + QStringLiteral(" b"));
    l1[1]->setText(vb::Str(points) + QStringLiteral(" pts"));
    board.gravity();
    board.closeColumns();
    // A cleared board adds 500 in a second setScore.
    if (board.empty()) setScore(number(sc->text()) + 500);
}

void balls::Form_KeyDown(int& KeyCode, int Shift) {
    constexpr int vbKeyF11 = 122, vbKeyF12 = 123;
    if (KeyCode == vbKeyF12) {
        l1[0]->show();
        l1[1]->show();
    }
    // Shift+F11 resets the stored best and the label to 0.
    if (KeyCode == vbKeyF11 && Shift == vbShiftMask) {
        vb::SaveSetting(kQuor, kInit, kKey, QStringLiteral("0"));
        hsc->setText(QStringLiteral("0"));
    }
}

void balls::Command6_Click() {
    // Form_Load deals a new board, reads the best again and resets the score.
    Form_Load();
    l1[0]->clear();
    l1[1]->clear();
}

void balls::Command2_Click() { Forms::unload(Name()); }

QStringList balls::screen_views() const { return {QStringLiteral("played")}; }

// Each of up to six rounds clicks the playable cell with the highest index; a round with none
// changes nothing. The key 123 then stands for F12.
void balls::show_view(const QString& view) {
    if (view != QLatin1String("played")) return;
    // A few groups removed, then F12 shows the last one's size and points.
    for (int round = 0; round < 6; ++round)
        for (int k = balls_game::kCells - 1; k >= 0; --k)
            if (board.playable(k)) {
                c_Click(k);
                break;
            }
    int key = 123;
    Form_KeyDown(key, 0);
}
