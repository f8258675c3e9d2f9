/*
 * Builds the sliding-puzzle window and keeps its buttons in step with the `puzzle` engine. The
 * constructor creates one tile button per tile inside `Frame1`; `Form_Load` moves "OFF" to its
 * place and shuffles the puzzle. Every change of the board follows the same path: reset the faces,
 * change `puzzle`, then `placeTiles` moves each button to its tile's cell and hides the last tile,
 * which serves as the gap. A tile click goes to `puzzle.click`, and the buttons are re-placed only
 * when it reports a move.
 */
#include "pouss.h"

#include <QFrame>
#include <QPushButton>

#include "core/activation.h"
#include "platform/platform.h"
#include "savanna.h"

namespace {
constexpr int kWidth = 4155, kHeight = 4830;
}  // namespace

pouss::pouss() : Form(QStringLiteral("pouss")) {
    setCaption(QStringLiteral("Pouss Pouss"));
    KeyPreview = true;
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, vb::bgr(0x008000));
    setPalette(p);
    setFixedSize(vb::tw(kWidth), vb::tw(kHeight));

    Frame1 = add(new QFrame, QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    place(Frame1, 60, 60, 4035, 4155);
    const QFont bold = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    auto button = [&](const QString& name, const QString& text, int x, int y, int w, int h) {
        auto* b = add(new QPushButton(text), name);
        place(b, x, y, w, h);
        b->setFont(bold);
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Go !"), 540, 4320, 855, 435);
    c1 = button(QStringLiteral("c1"), QStringLiteral("Image"), 1560, 4440, 915, 255);
    c1->setCheckable(true);
    // "OFF" starts at the same spot as "Go !"; `Form_Load` then moves it to x = 4155 - 540 - 855 =
    // 2760, the mirror of "Go !" from the right edge.
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("OFF"), 540, 4320, 855, 435);
    connect(Command1, &QPushButton::clicked, this, &pouss::Command1_Click);
    connect(cmdClose, &QPushButton::clicked, this, &pouss::cmdClose_Click);
    connect(c1, &QPushButton::clicked, this, &pouss::c1_Click);

    // One extra entry, so tile k is `cmdNum[k]` and index 0 stays null.
    cmdNum.assign(sliding::kTiles + 1, nullptr);
    QPalette tipColours = palette();
    tipColours.setColor(QPalette::Button, tipColours.color(QPalette::ToolTipBase));
    tipColours.setColor(QPalette::ButtonText, tipColours.color(QPalette::ToolTipText));
    for (int k = 1; k <= sliding::kTiles; ++k) {
        auto* b = new QPushButton(Frame1);
        add(b, Form::element(QStringLiteral("cmdNum"), k));
        b->setFont(bold);
        b->setPalette(tipColours);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(23, 23));
        b->resize(vb::tw(500), vb::tw(500));
        connect(b, &QPushButton::clicked, this, [this, k] { cmdNum_Click(k); });
        cmdNum[k] = b;
    }
    keysDoNothing();  // a key never presses a button here: only the mouse plays
}

void pouss::Form_Load() {
    place(cmdClose, kWidth - 540 - 855, 4320, 855, 435);
    melange();
}

void pouss::Form_Activate() { Module1::prep_form(); }

void pouss::Form_KeyDown(int& KeyCode, int Shift) {
    // Shift+F12 puts the tiles back in order.
    if (KeyCode == 123 && Shift == vbShiftMask) ordonne();
}

void pouss::Command1_Click() { Form_Load(); }

void pouss::cmdClose_Click() { Forms::unload(Name()); }

void pouss::resetFaces() {
    for (int k = 1; k <= sliding::kTiles; ++k) {
        cmdNum[k]->setText(QString::number(k));
        cmdNum[k]->setToolTip(QString::number(k));
        cmdNum[k]->show();
    }
    // Sets the tiles back to numbers, and to pictures again when "Image" is down.
    c1_Click();
}

void pouss::placeTiles() {
    for (int k = 1; k <= sliding::kTiles; ++k) {
        const int cell = puzzle.cases(k);
        // Cells are 500 twips square, and the board starts 100 twips below the top of the frame.
        Form::place(cmdNum[k], 500 * sliding::column(cell), 500 * sliding::row(cell) + 100, 500, 500);
    }
    // The last tile stands for the gap, so its button is never shown.
    cmdNum[sliding::kTiles]->hide();
}

void pouss::melange() {
    vb::Randomize();
    resetFaces();
    // `Randomize` seeds `Rnd` first, so each shuffle starts from a fresh sequence.
    puzzle.shuffle([] { return vb::Rnd(); });
    placeTiles();
}

void pouss::ordonne() {
    resetFaces();
    puzzle.order();
    placeTiles();
}

void pouss::c1_Click() {
    // The picture is cut into pieces on the first call only. Later calls reuse those pieces.
    static const std::vector<QPixmap> pics = sliding::pieces(sliding::savanna());
    const bool image = c1->isChecked();
    for (int k = 1; k <= sliding::kTiles; ++k) {
        cmdNum[k]->setIcon(image ? QIcon(pics[k]) : QIcon());
        cmdNum[k]->setText(image ? QString() : QString::number(k));
    }
}

void pouss::cmdNum_Click(int index) {
    if (index < 1 || index > sliding::kTiles) return;
    if (puzzle.click(index)) placeTiles();
}

QStringList pouss::screen_views() const { return {QStringLiteral("ordered"), QStringLiteral("image")}; }

void pouss::show_view(const QString& view) {
    if (view == QLatin1String("ordered")) {
        c1->setChecked(false);
        ordonne();
    } else if (view == QLatin1String("image")) {
        c1->setChecked(true);
        ordonne();
        // `click` moves tile 56 only when it lines up with the gap; otherwise the board stays
        // ordered.
        cmdNum_Click(56);  // one slide, so the gap shows inside the picture
    }
}
