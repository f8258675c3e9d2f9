/*
 * Runs the falling-blocks window around a blocks::Engine, whose hooks send random numbers, sounds
 * and score changes back here. The constructor builds the template images, the four piece images,
 * the seven previews and the seven per-type block pictures. Form_Load then lays out the window,
 * creates the 220 cell images, reads the stored best and starts a game. After each engine call,
 * Move_Blocks mirrors the falling piece and the preview, and sync_cells mirrors the resting cells;
 * set_cell caches what each image shows, which skips repeated pictures. The end of a game starts a
 * row-by-row blanking animation, which then starts a new game.
 */
#include "blocs.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <climits>

#include "blocks_pictures.h"
#include "core/activation.h"
#include "core/sounds.h"
#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/vbconv.h"

namespace {
// The settings application name, shared with the bricks window.
const QString kApp = QStringLiteral("quor");
constexpr int kBoardWidth = blocks::kCols * blocks::kCell;   // 4400
constexpr int kBoardHeight = blocks::kRows * blocks::kCell;  // 8000
constexpr int kPreviewWidth = 1500, kPreviewHeight = 1020;
constexpr int kButtonWidth = 1035, kButtonHeight = 435, kNewGameTop = 2460, kPauseTop = 3000, kExitTop = 3540;
constexpr int kLabelWidth = 1635, kLabelHeight = 285, kBarWidth = 1695, kBarHeight = 255;

// Fills the widget's background with the colour that vb::bgr makes of the given value.
void setBack(QWidget* w, unsigned long color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vb::bgr(color));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Places a widget by its twips edges, so that neighbouring cells of 26 2/3 pixels meet exactly.
void placeEdges(QWidget* w, double left, double top, double width, double height) {
    // Each edge is converted on its own, and the size is the difference, so a cell ends at the
    // very pixel where its neighbour starts: cell 1 spans tw(0) to tw(400) and cell 2 begins at
    // tw(400).
    const int x0 = vb::tw(left), y0 = vb::tw(top);
    w->setGeometry(x0, y0, vb::tw(left + width) - x0, vb::tw(top + height) - y0);
}

// Cell indexes run from 1, row by row across 11 columns, the inverse of Convert_2D_to_1D: index 12
// gives left 0 and top 400, which is row 2, column 1, and (2 - 1) * 11 + 1 = 12.
double cellLeft(int index) { return blocks::kCell * ((index - 1) % blocks::kCols); }
double cellTop(int index) { return blocks::kCell * ((index - 1) / blocks::kCols); }

// The stored best: missing, not a number or outside 16 bits reads as 0.
int16_t storedBest() {
    const auto v = vb::GetSettingLong(kApp, QStringLiteral("init"), QStringLiteral("blocs"), 0);
    // The value must fit the int16_t that the best is kept in.
    if (!v || *v < INT16_MIN || *v > INT16_MAX) return 0;
    return static_cast<int16_t>(*v);
}
}  // namespace

// The score hook routes every engine score change through show_score, which also tracks the best
// and plays the score sound.
blocs::blocs()
    : Form(QStringLiteral("blocs")),
      engine(blocks::Engine::Hooks{[] { return vb::Rnd(); }, [] { vb::Randomize(); },
                                   [](const QString& f) { Module1::joue_son(f); },
                                   [this](int16_t s) { show_score(s); }}) {
    setCaption(QStringLiteral("Blocs"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setBack(this, 0x80C0FF);
    moveTwips(3150, 390);

    board = add(new QWidget, QStringLiteral("board"));
    setBack(board, 0xF0F0F0);
    place(board, 0, 0, kBoardWidth, kBoardHeight);

    auto image = [&](const QString& name, QWidget* parent) {
        auto* im = add(new ImageControl(parent), name);
        im->Stretch = true;
        im->hide();
        return im;
    };
    // Slot 0 of Grid_Image holds a hidden template, so slots 1 to 220 added later line up with the
    // cell indexes.
    Grid_Image.push_back(image(Form::element(QStringLiteral("Grid_Image"), 0), board));
    place(Grid_Image[0], 0, 0, 390, 390);
    // Slot 0 stays empty so that Block_Image[k] matches piece cell k - 1 for k from 1 to 4.
    Block_Image.push_back(nullptr);
    for (int k = 1; k <= 4; ++k) {
        auto* im = image(Form::element(QStringLiteral("Block_Image"), k), board);
        // The mouse reaches the cell image under the falling piece.
        im->setAttribute(Qt::WA_TransparentForMouseEvents);
        Block_Image.push_back(im);
    }
    Blank_Image = image(QStringLiteral("Blank_Image"), board);
    // Null slots 0 let both vectors be indexed directly by piece type 1 to 7.
    Next_Picture.push_back(nullptr);
    BlockGraphic.push_back(nullptr);
    for (int t = 1; t <= 7; ++t) {
        auto* pv = add(new QLabel, Form::element(QStringLiteral("Next_Picture"), t));
        pv->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pv->setLineWidth(2);
        pv->setAlignment(Qt::AlignCenter);
        pv->setPixmap(QPixmap::fromImage(blocks_pictures::preview(t)));
        pv->hide();
        place(pv, 0, 0, kPreviewWidth, kPreviewHeight);
        Next_Picture.push_back(pv);
        // Hidden holders of each type's picture. set_cell and Move_Blocks copy their Picture onto
        // the board images.
        auto* g = image(Form::element(QStringLiteral("BlockGraphic"), t), this);
        g->setPicture(QPixmap::fromImage(blocks_pictures::block(t)));
        place(g, 0, 0, 195, 195);
        BlockGraphic.push_back(g);
    }

    const QFont buttonFont = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    auto button = [&](const QString& text, const QString& name, int top) {
        auto* b = add(new QPushButton(text), name);
        b->setFont(buttonFont);
        place(b, 0, top, kButtonWidth, kButtonHeight);
        return b;
    };
    cmdNewGame = button(QStringLiteral("Go !"), QStringLiteral("cmdNewGame"), kNewGameTop);
    cmdPause = button(QStringLiteral("Pause"), QStringLiteral("cmdPause"), kPauseTop);
    cmdExit = button(QStringLiteral("OFF"), QStringLiteral("cmdExit"), kExitTop);
    connect(cmdNewGame, &QPushButton::clicked, this, &blocs::cmdNewGame_Click);
    connect(cmdPause, &QPushButton::clicked, this, &blocs::cmdPause_Click);
    connect(cmdExit, &QPushButton::clicked, this, &blocs::cmdExit_Click);

    const QFont labelFont = vb::vbFont(QStringLiteral("Arial"), 9.75, true);
    auto scoreLabel = [&](const QString& name) {
        auto* l = add(new QLabel(QStringLiteral("0")), name);
        l->setFont(labelFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setLineWidth(1);
        return l;
    };
    lblScore = scoreLabel(QStringLiteral("lblScore"));
    // The colour names the colour a label shows by default.
    setBack(lblScore, 0xF0F0F0);  // a label's default face
    lhsc = scoreLabel(QStringLiteral("lhsc"));
    setBack(lhsc, 0xC0C0FF);
    {
        QPalette p = lhsc->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, vb::bgr(0xC0FFFF));
        p.setColor(QPalette::Inactive, QPalette::WindowText, vb::bgr(0xC0FFFF));
        // A disabled label's text is drawn grey.
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(109, 109, 109));
        lhsc->setPalette(p);
    }
    // The best label is shown disabled, so its text takes the Disabled colour set above.
    lhsc->setEnabled(false);
    hs = add(new ScrollBar(Qt::Horizontal), QStringLiteral("hs"));
    hs->setMin(1);
    hs->setMax(blocks::kLevels);
    hs->setValue(1);
    connect(hs, &ScrollBar::Change, this, &blocs::hs_Change);

    // The fall timer's interval is replaced from Fall_Speeds when a game starts and after each
    // tick. The end timer paces the game-over animation at one row per tick.
    tmrFall = new VbTimer(this, 100, false);
    tmrFall->setObjectName(QStringLiteral("tmrFall"));
    tmrFall->onTimer = [this] { tmrFall_Timer(); };
    tmrAnimate_Ending = new VbTimer(this, 50, false);
    tmrAnimate_Ending->setObjectName(QStringLiteral("tmrAnimate_Ending"));
    tmrAnimate_Ending->onTimer = [this] { tmrAnimate_Ending_Timer(); };
    keysDoNothing();  // a key never presses a button here: only the mouse plays
}

// ---------------------------------------------------------------- life cycle

void blocs::Form_Load() {
    // The first level's interval, Fall_Speeds[1] = 700 ms, is in place before the first game
    // starts.
    engine.level = 1;
    hs->setValue(1);
    tmrFall->setInterval(blocks::Fall_Speeds[1]);
    Load_Grid_Images();

    // Layout.
    place(board, 0, 0, kBoardWidth, kBoardHeight);
    // Every preview takes the same spot to the right of the board, and Move_Blocks shows only one
    // of them.
    for (int t = 1; t <= 7; ++t) place(Next_Picture[t], kBoardWidth + 50, 0, kPreviewWidth, kPreviewHeight);
    const double rowTop = kBoardHeight + 100;
    const double width = kBoardWidth + kPreviewWidth + 200;  // 6100
    // The bottom row holds the two labels and the level bar: 8100 + 255 + 500 = 8855 twips high.
    const double height = rowTop + kBarHeight + 500;
    setFixedSize(vb::tw(width), vb::tw(height));
    // The gap left beside the two labels and the bar is split into four equal margins: (6100 - 2 *
    // 1635 - 1695) / 4 = 283.75 twips. lblScore starts at 283.75, lhsc at 2202.5 and hs at
    // 4121.25, and hs ends 283.75 twips short of the right edge.
    const double m = (width - 2 * kLabelWidth - kBarWidth) / 4;
    placeEdges(lblScore, m, rowTop, kLabelWidth, kLabelHeight);
    placeEdges(lhsc, 2 * m + kLabelWidth, rowTop, kLabelWidth, kLabelHeight);
    placeEdges(hs, 3 * m + 2 * kLabelWidth, rowTop, kBarWidth, kBarHeight);
    place(cmdNewGame, kBoardWidth + 300, kNewGameTop, kButtonWidth, kButtonHeight);
    place(cmdPause, kBoardWidth + 300, kPauseTop, kButtonWidth, kButtonHeight);
    place(cmdExit, kBoardWidth + 300, kExitTop, kButtonWidth, kButtonHeight);

    // The best is read before New_Game, so the score resets made during the game compare against
    // it.
    best = storedBest();
    lhsc->setText(QString::number(best));
    New_Game();
}

void blocs::Form_Activate() { Module1::prep_form(); }

void blocs::Form_Unload(int& Cancel) {
    (void)Cancel;
    // Both timers stop, so that no tick reaches the window while it unloads. Cancel is left as
    // given.
    tmrFall->setEnabled(false);
    tmrAnimate_Ending->setEnabled(false);
}

void blocs::cmdExit_Click() { Forms::unload(Name()); }

void blocs::Load_Grid_Images() {
    // Each new cell is appended after the template, so Grid_Image[index] is cell index. Each
    // lambda captures its own index, which tells the handlers which cell the mouse is over.
    for (int index = 1; index <= blocks::kRows * blocks::kCols; ++index) {
        auto* im = add(new ImageControl(board), Form::element(QStringLiteral("Grid_Image"), index));
        im->Stretch = true;
        im->setMouseTracking(true);
        placeEdges(im, cellLeft(index), cellTop(index), blocks::kCell, blocks::kCell);
        connect(im, &ImageControl::MouseMove, this,
                [this, index](int b, int s, double x, double y) { Grid_Image_MouseMove(index, b, s, x, y); });
        connect(im, &ImageControl::MouseDown, this,
                [this, index](int b, int s, double x, double y) { Grid_Image_MouseDown(index, b, s, x, y); });
        im->show();
        Grid_Image.push_back(im);
    }
    // The falling piece stays in front of the cells.
    for (int k = 1; k <= 4; ++k) Block_Image[k]->raise();
}

// ---------------------------------------------------------------- drawing

void blocs::set_cell(int index, int type) {
    // shown_ has one entry per cell plus slot 0, and Grid_Image matches it once the cells are
    // loaded. Any index outside 1..220 is ignored.
    if (index < 1 || index >= static_cast<int>(Grid_Image.size())) return;
    // shown_ starts at all zeros, so a fresh cell asked to show 0 keeps its picture as created
    // until some type is first set on it.
    if (shown_[index] == type) return;
    shown_[index] = type;
    Grid_Image[index]->setPicture(type == 0 ? Blank_Image->Picture() : BlockGraphic[type]->Picture());
}

void blocs::sync_cells() {
    for (int r = 1; r <= blocks::kRows; ++r)
        for (int c = 1; c <= blocks::kCols; ++c) set_cell(blocks::Engine::Convert_2D_to_1D(r, c), engine.cellPicture(r, c));
}

void blocs::Move_Blocks() {
    const int type = engine.piece.type;
    for (int k = 1; k <= 4; ++k) {
        const blocks::Block& b = engine.piece.b[k - 1];
        ImageControl* im = Block_Image[k];
        // The type a piece image last received is kept as a dynamic property, so its picture is
        // swapped only when a piece of another type appears.
        if (type >= 1 && type <= 7 && im->property("type").toInt() != type) {
            im->setPicture(BlockGraphic[type]->Picture());
            im->setProperty("type", type);
        }
        // Column and row count from 1: a block at column 6, row 1 is placed at 2000, 0 twips.
        placeEdges(im, (b.col - 1) * blocks::kCell, (b.row - 1) * blocks::kCell, blocks::kCell, blocks::kCell);
        im->show();
    }
    // Exactly the preview of Next_Type is shown, and all seven are hidden when Next_Type is
    // outside 1..7.
    for (int t = 1; t <= 7; ++t) Next_Picture[t]->setVisible(t == engine.Next_Type);
}

// ---------------------------------------------------------------- game

void blocs::New_Game() {
    // A new game starts at the level the bar shows, not at the level the last game reached.
    engine.level = hs->Value();
    engine.New_Game();
    tmrFall->setEnabled(false);
    // The clamp keeps the index in 1..9, so Fall_Speeds[0] is never used.
    tmrFall->setInterval(blocks::Fall_Speeds[std::clamp(engine.level, 1, blocks::kLevels)]);
    tmrFall->setEnabled(true);
    cmdPause->setText(QStringLiteral("Pause"));
    // A game started while the end animation runs cuts the animation short.
    tmrAnimate_Ending->setEnabled(false);
    sync_cells();
    Move_Blocks();
}

void blocs::tmrFall_Timer() {
    if (closed()) return;
    // On game over the fall timer stops and the end animation takes over. The piece and cells are
    // still drawn afterwards to show the final board.
    if (engine.tmrFall_Timer()) {
        tmrFall->setEnabled(false);
        tmrAnimate_Ending->setEnabled(true);
    }
    Move_Blocks();
    sync_cells();
    // The engine may have changed the level during the tick, so the interval is read back after
    // every tick.
    tmrFall->setInterval(engine.interval());
}

void blocs::show_score(int16_t score) {
    const QString text = QString::number(score);
    // The sound and the best check run only when the shown text changes, not when the engine
    // repeats the same score.
    if (lblScore->text() == text) return;
    lblScore->setText(text);
    lblScore_Change();
}

void blocs::lblScore_Change() {
    const double shown = vb::Val(lblScore->text());
    // A score of 0 or below never beats the initial best of 0, and a score above 32767 cannot be
    // stored as the best.
    if (shown > best && shown <= INT16_MAX) {
        best = static_cast<int16_t>(shown);
        // Another copy's better best, saved meanwhile, stands.
        const double kept = vb::SaveSettingBest(kApp, QStringLiteral("init"), QStringLiteral("blocs"), best, vb::Better::Higher);
        if (kept > best && kept <= INT16_MAX) best = static_cast<int16_t>(kept);
        lhsc->setText(QString::number(best));
    }
    // The score sound plays on every change of the shown score, whether or not it is a new best.
    Module1::joue_son(QStringLiteral("WILDEEP.WAV"));
}

void blocs::Grid_Image_MouseMove(int index, int button, int shift, double x, double y) {
    (void)button, (void)shift, (void)y;
    // While paused or after game over the fall timer is off, and the mouse neither shifts nor
    // turns the piece.
    if (!tmrFall->Enabled()) return;
    Hold hold(this);
    // Pending events run here and may close the window or pause the game, so both are checked
    // again before the engine is touched.
    vb::DoEvents();
    if (closed() || !tmrFall->Enabled()) return;
    // The piece's horizontal extent in board twips: blocks in columns 5 and 6 give left 1600 and
    // right 2400.
    double left = 1e9, right = -1e9;
    for (const blocks::Block& b : engine.piece.b) {
        left = std::min(left, (b.col - 1.0) * blocks::kCell);
        right = std::max(right, (b.col - 1.0) * blocks::kCell + blocks::kCell);
    }
    if (index < 1 || index > blocks::kRows * blocks::kCols) return;
    // x is taken as relative to the cell under the mouse, so adding that cell's left edge gives
    // the board position. With the piece above, a pointer at 1500 shifts it one column left, and
    // one move event never shifts it more than one column.
    const double pointer = x + cellLeft(index);
    if (pointer < left) {
        engine.Shift_Blocks_Left();
        Move_Blocks();
    } else if (pointer > right) {
        engine.Shift_Blocks_Right();
        Move_Blocks();
    }
}

void blocs::Grid_Image_MouseDown(int index, int button, int shift, double x, double y) {
    (void)index, (void)shift, (void)x, (void)y;
    if (!tmrFall->Enabled()) return;
    if (button == 1) {
        // A rotation that the engine refuses redraws nothing.
        if (engine.Rotate_Blocks()) Move_Blocks();
    } else {
        // Any other button drops the piece. The drop may also change resting cells, so those are
        // synced along with the piece.
        engine.Shoot_Blocks_Down();
        Move_Blocks();
        sync_cells();
    }
}

void blocs::cmdNewGame_Click() { New_Game(); }

void blocs::cmdPause_Click() {
    // The timer's state doubles as the paused flag that the mouse handlers check.
    if (tmrFall->Enabled()) {
        tmrFall->setEnabled(false);
        cmdPause->setText(QStringLiteral("Continue"));
    } else {
        tmrFall->setEnabled(true);
        cmdPause->setText(QStringLiteral("Pause"));
    }
}

void blocs::hs_Change() {
    // The new level applies at once, including in the middle of a game.
    engine.level = hs->Value();
    tmrFall->setInterval(blocks::Fall_Speeds[std::clamp(engine.level, 1, blocks::kLevels)]);
}

void blocs::tmrAnimate_Ending_Timer() {
    if (closed()) return;
    tmrFall->setEnabled(false);
    // anim_row counts ticks across calls. Ticks 1 to 20 each blank a stretch of cell indexes from
    // (anim_row - 1) * 11 to anim_row * 11, and tick 21 ends the animation, so it lasts about 21 *
    // 50 ms.
    ++anim_row;
    if (anim_row <= blocks::kRows) {
        for (int index = (anim_row - 1) * blocks::kCols; index <= anim_row * blocks::kCols; ++index) {
            // Index 0 is the template image, which is not part of shown_, so it is set directly.
            if (index == 0) Grid_Image[0]->setPicture(Blank_Image->Picture());
            else set_cell(index, 0);
        }
        for (int k = 1; k <= 4; ++k) Block_Image[k]->hide();
    }
    if (anim_row >= blocks::kRows + 1) {
        tmrAnimate_Ending->setEnabled(false);
        anim_row = 0;
        // anim_row is back at 0 before the new game, so the next game over animates from the top
        // row again.
        cmdNewGame_Click();
    }
}

// ---------------------------------------------------------------- screenshots

QStringList blocs::screen_views() const { return {QStringLiteral("falling")}; }

void blocs::show_view(const QString& view) {
    if (view != QLatin1String("falling")) return;
    // A game under way: a few pieces at rest, one falling and its preview.
    New_Game();
    // The timer stays off, so the scene holds still for the screenshot.
    tmrFall->setEnabled(false);
    for (int i = 0; i < 7; ++i) {
        // Pieces are pushed four columns alternately left and right, and turned when i is 0, 3 or
        // 6, so the resting pieces spread across the board.
        for (int k = 0; k < 4; ++k) (i % 2 ? engine.Shift_Blocks_Right() : engine.Shift_Blocks_Left());
        if (i % 3 == 0) engine.Rotate_Blocks();
        engine.Shoot_Blocks_Down();
    }
    // Eight ticks let the current piece fall some rows below its start before the scene is drawn.
    for (int i = 0; i < 8; ++i) engine.tmrFall_Timer();
    Move_Blocks();
    sync_cells();
}
