/*
 * Builds the peg-solitaire window and turns mouse events into calls on a pegs::Game, redrawing
 * everything from the game after each call. A press on a marble hides it and shows a floating
 * picture that follows the pointer. On release, the handler looks up the control under the pointer
 * and calls the matching drop handler. Holes, marbles and the floating picture reach the window
 * through its event filter. Shift- or Ctrl-clicks on the background or on a hole redo or undo a
 * jump.
 */
#include "solitaire.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "core/activation.h"
#include "core/translation.h"
#include "pictures.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/mouse.h"
#include "platform/dialogs.h"
#include "platform/platform.h"

namespace {
constexpr int kSize = 7200;

// Gives the top-left corner of a cell's controls in window pixels, with cells 50 apart: cell 24
// (row 3, column 3) sits at (224, 194).
QPoint cellCorner(int index) { return {74 + 50 * (index % 7), 44 + 50 * (index / 7)}; }
}  // namespace

solitaire::solitaire() : Form(QStringLiteral("solitaire")) {
    setCaption(QStringLiteral("Solitaire"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, vb::bgr(0x808000));
    setPalette(p);
    setWindowIcon(QIcon(pegs::marblePicture()));
    setMouseTracking(true);

    const QFont bold = vb::vbFont(QStringLiteral("Arial"), 8.25, true);
    lblMarblesLeft = add(new QLabel(QStringLiteral("33")), QStringLiteral("lblMarblesLeft"));
    place(lblMarblesLeft, 3960, 120, 255, 255);
    lblMarblesLeft->setAlignment(Qt::AlignCenter);
    lblMarblesLeft->setFont(bold);
    lblMarblesLeft->setAttribute(Qt::WA_TransparentForMouseEvents);
    {
        QPalette lp = lblMarblesLeft->palette();
        lp.setColor(QPalette::WindowText, vb::bgr(0x80));
        lblMarblesLeft->setPalette(lp);
    }
    auto button = [&](const QString& name, const QString& text, int x, int w) {
        auto* b = add(new QPushButton(text), name);
        place(b, x, 60, w, 360);
        b->setFont(bold);
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    mnuUndo = button(QStringLiteral("mnuUndo"), QStringLiteral("<"), 4320, 240);
    mnuRedo = button(QStringLiteral("mnuRedo"), QStringLiteral(">"), 4560, 240);
    Command7 = button(QStringLiteral("Command7"), QStringLiteral("CLS"), 4980, 780);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("OFF"), 5820, 780);
    connect(mnuUndo, &QPushButton::clicked, this, &solitaire::UndoMove);
    connect(mnuRedo, &QPushButton::clicked, this, &solitaire::RedoMove);
    connect(Command7, &QPushButton::clicked, this, &solitaire::Command7_Click);
    connect(Command2, &QPushButton::clicked, this, &solitaire::Command2_Click);

    const QPixmap marble = pegs::marblePicture(), hole = pegs::holePicture();
    // Slots stay null for off-board cells, which refresh checks for.
    imgHole.assign(pegs::kCells, nullptr);
    imgMarble.assign(pegs::kCells, nullptr);
    // The holes first, so that every marble lies above its hole.
    for (int i = 0; i < pegs::kCells; ++i) {
        // Cell 0 also gets a hole and a marble, though it is off the board; both are hidden below.
        if (i != 0 && !pegs::onBoard(i)) continue;
        auto* h = add(new ImageControl, Form::element(QStringLiteral("imgHole"), i));
        h->setPicture(hole);
        h->installEventFilter(this);
        imgHole[i] = h;
    }
    for (int i = 0; i < pegs::kCells; ++i) {
        if (i != 0 && !pegs::onBoard(i)) continue;
        auto* m = add(new ImageControl, Form::element(QStringLiteral("imgMarble"), i));
        m->setPicture(marble);
        m->installEventFilter(this);
        imgMarble[i] = m;
    }
    imgHole[0]->hide();
    imgMarble[0]->hide();
    // Created last, so it starts above every hole and marble. It shows the window icon, which is
    // the marble picture.
    dragPicture = new ImageControl(this);
    dragPicture->setObjectName(QStringLiteral("dragPicture"));
    dragPicture->setPicture(windowIcon().pixmap(32, 32));
    dragPicture->hide();
    dragPicture->installEventFilter(this);
}

void solitaire::Form_Load() {
    // Also serves as a new game: it places and shows the holes, then ResetBoard shows the marbles
    // through refresh.
    setFixedSize(vb::tw(kSize), vb::tw(kSize));
    for (int i = 1; i < pegs::kCells; ++i) {
        if (!pegs::onBoard(i)) continue;
        imgHole[i]->move(cellCorner(i));
        imgMarble[i]->move(cellCorner(i));
        imgHole[i]->show();
    }
    ResetBoard();
}

void solitaire::Form_Activate() { Module1::prep_form(); }

void solitaire::ResetBoard() {
    game.reset();
    refresh();
}

void solitaire::refresh() {
    // Redraws from the game alone, so each handler only needs to call the game and then this.
    for (int i = 1; i < pegs::kCells; ++i)
        if (imgMarble[i]) imgMarble[i]->setVisible(game.shown(i));
    lblMarblesLeft->setText(QString::number(game.marblesLeft()));
    mnuUndo->setEnabled(game.canUndo());
    mnuRedo->setEnabled(game.canRedo());
}

void solitaire::Command7_Click() { Form_Load(); }

void solitaire::Command2_Click() { Forms::unload(Name()); }

void solitaire::UndoMove() {
    if (game.undo()) refresh();
}

void solitaire::RedoMove() {
    if (game.redo()) refresh();
}

void solitaire::Form_MouseDown(int button, int shift) {
    (void)button;
    // Only an exact match counts, so Shift and Ctrl together do nothing.
    if (shift == vbShiftMask) RedoMove();
    else if (shift == vbCtrlMask) UndoMove();
}

void solitaire::imgHole_MouseDown(int index, int button, int shift) {
    (void)index;
    // A hole behaves like the background, so Shift or Ctrl on a hole also redoes or undoes.
    Form_MouseDown(button, shift);
}

void solitaire::imgMarble_DragOver(int index) {
    game.dragOver(index);
    refresh();
}

void solitaire::won(pegs::Game::Drop d) {
    if (d == pegs::Game::Drop::Won) vb::MsgBox(Module1::trad(QString(), QString::fromUtf8("Gagné !")), vb::vbOKOnly,
                                               vb::appTitle());
}

void solitaire::imgHole_DragDrop(int index) {
    const auto d = game.dropOnHole(index);
    refresh();
    won(d);
}

void solitaire::imgMarble_DragDrop() {
    game.dropElsewhere();
    refresh();
}

void solitaire::Form_DragDrop() { imgMarble_DragDrop(); }

void solitaire::Form_MouseMove() {
    // A pointer move over the background ends a drag that no drop took, such as after a release
    // outside the window. With no drag pending, it does nothing.
    if (game.dragIndex() == 0) return;
    game.groundMove();
    refresh();
}

void solitaire::pressMarble(int index, const QPoint& at) {
    if (!game.shown(index) || !pegs::onBoard(index)) return;
    // Keeps the pointer's offset inside the marble, so the floating picture starts exactly where
    // the marble was.
    grabOffset_ = at - imgMarble[index]->pos();
    imgMarble_DragOver(index);
    dragPicture->move(at - grabOffset_);
    dragPicture->show();
    dragPicture->raise();
    // The pointer stays with the picture until the release, wherever it goes.
    if (vb::haveGui() && isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        dragPicture->grabMouse();
}

void solitaire::moveDrag(const QPoint& at) {
    if (dragPicture->isVisible()) dragPicture->move(at - grabOffset_);
}

void solitaire::releaseDrag(const QPoint& at) {
    if (!dragPicture->isVisible()) return;
    dragPicture->releaseMouse();
    // Hidden before childAt, which would otherwise find the floating picture itself rather than
    // the control under it.
    dragPicture->hide();
    if (!rect().contains(at)) return;  // outside the window: no drop handler runs
    QWidget* under = childAt(at);
    if (!under) {
        Form_DragDrop();
        return;
    }
    // A hole is found only where no marble shows, since marbles lie above their holes. A release
    // over any other control leaves the drag pending until a move over the background or the next
    // pick-up.
    for (int i = 1; i < pegs::kCells; ++i) {
        if (under == imgHole[i]) return imgHole_DragDrop(i);
        if (under == imgMarble[i]) return imgMarble_DragDrop();
    }
}

void solitaire::mousePressEvent(QMouseEvent* e) {
    Form_MouseDown(vb::mouseButton(e->button()), Application::vbShift(e->modifiers()));
}

void solitaire::mouseMoveEvent(QMouseEvent* e) {
    (void)e;
    Form_MouseMove();
}

bool solitaire::eventFilter(QObject* o, QEvent* e) {
    const auto type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return Form::eventFilter(o, e);
    auto* me = static_cast<QMouseEvent*>(e);
    auto* w = static_cast<QWidget*>(o);
    // Maps the child's local position into window coordinates, the frame every drag method uses.
    const QPoint at = w->mapTo(this, me->position().toPoint());
    if (o == dragPicture) {
        if (type == QEvent::MouseMove) moveDrag(at);
        else if (type == QEvent::MouseButtonRelease) releaseDrag(at);
        return true;
    }
    if (type != QEvent::MouseButtonPress) return Form::eventFilter(o, e);
    for (int i = 1; i < pegs::kCells; ++i) {
        // Only the left button drags; any other button on a marble falls through to the default
        // handling.
        if (o == imgMarble[i] && me->button() == Qt::LeftButton) {
            pressMarble(i, at);
            return true;
        }
        if (o == imgHole[i]) {
            imgHole_MouseDown(i, vb::mouseButton(me->button()), Application::vbShift(me->modifiers()));
            return true;
        }
    }
    return Form::eventFilter(o, e);
}

QStringList solitaire::screen_views() const { return {QStringLiteral("game")}; }

// Runs the moves through the same handlers as the mouse. Dropping 24 on itself removes the centre.
// Then 10 to 24 over 17, 21 to 23 over 22, 31 to 17 over 24, and 26 to 24 over 25 leave 28
// marbles.
void solitaire::show_view(const QString& view) {
    if (view != QLatin1String("game")) return;
    Form_Load();
    // The centre picked up first, then a few opening jumps.
    const int moves[][2] = {{24, 24}, {10, 24}, {21, 23}, {31, 17}, {26, 24}};
    for (const auto& m : moves) {
        imgMarble_DragOver(m[0]);
        imgHole_DragDrop(m[1]);
    }
}
