/*
 * Builds and runs the Hex window: a drawing surface with four coloured side lines and labels, a
 * board picture, 121 clickable cell images, two stone markers, a sign, and the CLS and OFF
 * buttons. A click on a cell runs c_Click, then joue, hex::reply and bclick: red is written into
 * the cell's Tag and picture, the engine answers from a snapshot of all tags, and blue is written
 * back the same way. The verrou flag blocks clicks once red has won, and gagne shows the winner's
 * marker. Command6_Click resets the board, and show_view replays fixed moves for screenshots.
 */
#include "fhex.h"

#include <QPushButton>

#include "core/activation.h"
#include "hex_pictures.h"
#include "hex_player.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/shapes.h"

namespace {
// Every control the window places lies inside this client area (the sign ends at 10755, 6270).
constexpr int kClientWidth = 10845, kClientHeight = 6375;
// The board picture covers this twips rectangle, and the same rectangle goes to
// hex_pictures::board so that hexagon centres given in window twips land on the right pixels.
constexpr int kBoardLeft = 240, kBoardTop = 180, kBoardWidth = 10300, kBoardHeight = 5385;
// Side-line colours in &HBBGGRR form, the form hex_pictures::stone also reads: kRed sets only its
// red byte, kBlue only its blue byte.
constexpr unsigned long kRed = 0x0000C0, kBlue = 0xC00000;

// Maps an engine mark to the cell Tag text that snapshot reads back: 'r' and 'b' become "r" and
// "b", and anything else, kEmpty included, becomes the empty tag of a free cell.
QString tagText(char mark) {
    if (mark == hex::kRed) return QStringLiteral("r");
    if (mark == hex::kBlue) return QStringLiteral("b");
    return QString();
}
}  // namespace

fhex::fhex() : Form(QStringLiteral("fhex")) {
    setCaption(QStringLiteral("Hex !"));
    setClientTwips(kClientWidth, kClientHeight);
    moveTwips(405, 615);
    KeyPreview = true;

    surface = add(new ShapeCanvas, QStringLiteral("surface"));
    place(surface, 0, 0, kClientWidth, kClientHeight);
    surface->BackColor = 0x004000;
    surface->Cls();

    // Side lines: red beside rows 0 and 10, blue beside columns 0 and 10.
    const struct {
        int x1, y1, x2, y2;
        unsigned long colour;
    } sides[4] = {{5640, 5400, 10380, 3060, kBlue},
                  {480, 2700, 5160, 300, kBlue},
                  {420, 3060, 5160, 5400, kRed},
                  {5520, 300, 10380, 2700, kRed}};
    for (int k = 0; k < 4; ++k) {
        auto* l = add(new LineControl(surface), element(QStringLiteral("Line1"), k));
        l->setLine(sides[k].x1, sides[k].y1, sides[k].x2, sides[k].y2);
        l->setBorderColor(sides[k].colour);
        l->setBorderWidth(10);
        Line1.push_back(l);
    }

    const QFont labelFont = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    Label1 = add(new LabelControl(surface), QStringLiteral("Label1"));
    Label1->Move(2340, 5940, 4695, 255);
    Label1->setBackStyle(0);
    Label1->setForeColor(0xC0FFFF);
    Label1->setFont(labelFont);
    Label1->setCaption(QStringLiteral("Relier les côtés rouges par une ligne continue !"));
    const int l1Left[2] = {1140, 120};
    for (int k = 0; k < 2; ++k) {
        auto* l = add(new LabelControl(surface), element(QStringLiteral("l1"), k));
        l->Move(l1Left[k], 5880, 915, 255);
        l->setBackStyle(0);
        l->setForeColor(0xC0FFC0);
        l->setFont(labelFont);
        l->hide();
        l1.push_back(l);
    }

    Image1 = add(new ImageControl, QStringLiteral("Image1"));
    Image1->Stretch = true;
    place(Image1, kBoardLeft, kBoardTop, kBoardWidth, kBoardHeight);
    Image1->setPicture(QPixmap::fromImage(hex_pictures::board(
        QRect(kBoardLeft, kBoardTop, kBoardWidth, kBoardHeight), QSize(vb::tw(kBoardWidth), vb::tw(kBoardHeight)))));

    // Cells are created in index order, so c[n] is cell n = 11 i + j, and each click lambda
    // captures its own n; an empty Tag reads as a free cell.
    for (int n = 0; n < hex::kCells; ++n) {
        auto* cell = add(new ImageControl, element(QStringLiteral("c"), n));
        const int i = hex::row(n), j = hex::col(n);
        place(cell, hex::cellLeft(i, j), hex::cellTop(i, j), hex::kCellSide, hex::kCellSide);
        cell->Tag = QString();
        connect(cell, &ImageControl::Click, this, [this, n] { c_Click(n); });
        c.push_back(cell);
    }

    // Both markers stay hidden until a side wins; their pictures are also copied into played
    // cells, so they must exist before any click arrives.
    auto marker = [&](const QString& name, int left, unsigned long colour) {
        auto* m = add(new ImageControl, name);
        place(m, left, 5280, 465, 465);
        m->setPicture(QPixmap::fromImage(hex_pictures::stone(colour, vb::tw(461))));
        m->hide();
        return m;
    };
    ir = marker(QStringLiteral("ir"), 960, 0x0000FF);
    ib = marker(QStringLiteral("ib"), 1560, 0xFF0000);

    Image2 = add(new ImageControl, QStringLiteral("Image2"));
    place(Image2, 9420, 5340, 1335, 930);
    Image2->setPicture(QPixmap::fromImage(hex_pictures::under_construction()));

    const QFont buttonFont = vb::vbFont(QStringLiteral("Arial"), 8.25, true);
    auto button = [&](const QString& text, const QString& name, int left) {
        auto* b = add(new QPushButton(text), name);
        b->setFont(buttonFont);
        place(b, left, 120, 480, 360);
        return b;
    };
    Command6 = button(QStringLiteral("CLS"), QStringLiteral("Command6"), 120);
    Command2 = button(QStringLiteral("OFF"), QStringLiteral("Command2"), 10260);
    connect(Command6, &QPushButton::clicked, this, &fhex::Command6_Click);
    connect(Command2, &QPushButton::clicked, this, &fhex::Command2_Click);
    keysDoNothing();  // a key never presses a button here: only the mouse plays
}

// Each load starts from a cleared board, with the lock off and the move count at 0.
void fhex::Form_Load() { Command6_Click(); }

void fhex::Form_Activate() { Module1::prep_form(); }

void fhex::Form_KeyDown(int& KeyCode, int Shift) {
    (void)KeyCode;
    (void)Shift;
}

// Rebuilds the engine's board from the cell tags, the only record of the position; a tag other
// than "r" or "b" leaves kEmpty.
hex::Board fhex::snapshot() const {
    hex::Board b = hex::emptyBoard();
    for (int n = 0; n < hex::kCells; ++n) {
        const QString tag = c[n]->Tag.toString();
        if (tag == QLatin1String("r")) b[n] = hex::kRed;
        else if (tag == QLatin1String("b")) b[n] = hex::kBlue;
    }
    return b;
}

void fhex::c_Click(int Index) {
    // A click is ignored when its index is off the board, the lock is held or the cell is taken,
    // so a stone is never overwritten and red cannot move again after it has won.
    if (Index < 0 || Index >= hex::kCells || verrou == 1) return;
    if (!c[Index]->Tag.toString().isEmpty()) return;
    c[Index]->Tag = tagText(hex::kRed);
    c[Index]->setPicture(ir->Picture());
    verrou = 1;
    // Index 60 gives hum_i = 60 / 11 = 5 and hum_j = 60 - 55 = 5.
    hum_i = Index / hex::kSize;
    hum_j = Index - hex::kSize * hum_i;
    joue();
}

void fhex::joue() {
    // A win already on the board (red's new stone, or an earlier blue win) ends the turn with
    // verrou still 1, which blocks every click until CLS.
    if (gagne() != 0) return;
    // The count rises before the reply, so the first red stone reaches hex::reply with nb_coups 1
    // and gets the corner opening.
    ++nb_coups;
    const hex::Reply r = hex::reply(snapshot(), hum_i, hum_j, nb_coups, regle);
    regle = r.regle;
    // A reply of -1 means no free cell was found: nothing is played and verrou stays 1.
    if (r.cell >= 0) bclick(hex::row(r.cell), hex::col(r.cell));
}

void fhex::bclick(int i, int j) {
    if (!hex::onBoard(i, j)) return;
    // Writes the number of the rule that chose this reply into the hidden l1[0] label.
    l1[0]->setCaption(QString::number(regle));
    const int n = hex::index(i, j);
    c[n]->Tag = tagText(hex::kBlue);
    c[n]->setPicture(ib->Picture());
    // Unlocks for red's next click, then tests whether blue's stone has won so that its marker
    // shows.
    verrou = 0;
    gagne();
}

int fhex::gagne() {
    const int s = hex::gagne(snapshot());
    if (s == 1) ir->show();
    if (s == 2) ib->show();
    return s;
}

void fhex::Command6_Click() {
    for (ImageControl* cell : c) {
        cell->setPicture(QPixmap());
        cell->Tag = QString();
    }
    verrou = 0;
    ir->hide();
    ib->hide();
    nb_coups = 0;
}

void fhex::Command2_Click() { Forms::unload(Name()); }

QStringList fhex::screen_views() const { return {QStringLiteral("game"), QStringLiteral("end")}; }

// These five cells go through c_Click as mouse clicks would, so blue answers each one at once.
void fhex::show_view(const QString& view) {
    Command6_Click();
    // A few red stones; blue answers each one.
    const int game[] = {hex::index(5, 5), hex::index(4, 6), hex::index(6, 3), hex::index(3, 8), hex::index(7, 2)};
    for (int n : game) c_Click(n);
    if (view != QLatin1String("end")) return;
    // Red fills the free cells in order until one side has won and its marker shows.
    for (int n = 0; n < hex::kCells && ir->isHidden() && ib->isHidden(); ++n)
        if (c[n]->Tag.toString().isEmpty()) c_Click(n);
}
