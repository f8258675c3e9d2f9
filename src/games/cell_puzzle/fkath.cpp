/*
 * Runs the cell-puzzle window, whose 100 line edits show the board only through their background
 * colour. A click toggles a cell and records `Start_Figure`, and `cj_Click` applies one generation
 * using the rules typed in `s1`, `s2`, `c1` and `c2`. Under the default rules a new best count
 * sends `Start_Figure` to `save_best` and then to the settings. `Timer1` repeats `cj_Click` for
 * the animation. A hidden search, shown by a key combination, builds random figures and steps them
 * through `vb::Effect`, yielding between passes so that a click, a stop or a close ends it.
 */
#include "fkath.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <functional>
#include <utility>

#include "core/activation.h"
#include "core/box_messages.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/effect.h"
#include "platform/file_lock.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/textfile.h"
#include "platform/vbconv.h"

namespace cell_puzzle {
namespace {

// Client size in twips, the same unit used by every `place` call below.
constexpr int kClientWidth = 7290, kClientHeight = 7230;
// This value is passed through `vb::bgr` wherever it is used, both when painting and when testing
// a cell in `isRed`.
constexpr unsigned long kRed = 0x0000C0;
const QString kApp = QStringLiteral("QUOR_KV");
// The start figure of the default rules: read from the user's copy, written to the data folder.
const QString kFigure = QStringLiteral("oth.dat");

// A text box has no click signal: a left press and release on it is one.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> on) : QObject(parent), on_(std::move(on)) {}
    // Any mouse release fires the click. The base filter's result is returned, so the line edit
    // still receives the event itself.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) on_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> on_;
};

// White is the palette's Base colour, so it follows the current style and is exactly the colour
// that `isRed` compares against.
QColor white() { return QApplication::palette().color(QPalette::Base); }

// A label whose text runs wider than its box gets a smaller font until it fits.
void fitLabels(const Form* form) {
    // The first size each label had is stored in `designSize`, so later calls, such as the one on
    // every activation, shrink from that size and not from the last reduced one.
    for (const auto& c : form->controls()) {
        auto* l = qobject_cast<QLabel*>(c.data());
        if (!l) continue;
        QFont f = l->font();
        // A point size of 0 or less means the font was given in pixels, so the shrink loop steps
        // the pixel size instead.
        const bool pixels = f.pointSizeF() <= 0;
        if (!l->property("designSize").isValid())
            l->setProperty("designSize", pixels ? f.pixelSize() : f.pointSizeF());
        const double design = l->property("designSize").toDouble();
        // Tries twenty-first steps down to about half the design size. For 8.25 pt it tries 8.25,
        // 7.8375, and so on. When nothing fits, the last size tried is kept.
        for (double size = design; size >= design / 2; size -= design / 20) {
            if (pixels) f.setPixelSize(static_cast<int>(size));
            else f.setPointSizeF(size);
            if (QFontMetrics(f).horizontalAdvance(l->text()) <= l->width()) break;
        }
        l->setFont(f);
    }
}

// The speed bar runs from 1 to 5, which gives intervals of 1000, 500, 333, 250 and 200 ms.
int interval(int speed) { return static_cast<int>(vb::Round(1000.0 / speed)); }

}  // namespace
}  // namespace cell_puzzle

using namespace cell_puzzle;

fkath::fkath() : Form(QStringLiteral("fkath")) {
    setCaption(QStringLiteral("Ka'thello"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClientTwips(kClientWidth, kClientHeight);
    setFixedSize(size());
    moveTwips(1980, 360);
    KeyPreview = true;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vb::bgr(0xFFC0C0));
    setPalette(pal);

    const QFont text = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    const QFont headline = vb::vbFont(QStringLiteral("MS Sans Serif"), 12, true);
    const QFont buttonFont = vb::vbFont(QStringLiteral("Arial"), 8.25, true);

    for (int k = 0; k < kCells; ++k) {
        auto* cell = add(new QLineEdit, element(QStringLiteral("t"), k));
        cell->setFont(text);
        cell->setAutoFillBackground(true);
        // Cells are 495 twips wide on a 480-twip pitch, so neighbouring boxes overlap by 15.
        // Column k % 10 and row k / 10 match the `Grid` layout.
        place(cell, 600 + 480 * (k % 10), 1380 + 480 * (k / 10), 495, 495);
        // `k` is captured by value, so each cell's handlers pass their own index.
        cell->installEventFilter(new ClickFilter(cell, [this, k] { t_Click(k); }));
        connect(cell, &QLineEdit::textChanged, this, [this, k] { t_Change(k); });
        t.push_back(cell);
    }
    int labels = 0;
    auto label = [&](const QString& caption, int left, int top, int width, int height, Qt::Alignment align,
                     bool big = false) {
        // Labels are numbered in the order they are created, so inserting a label renumbers every
        // label after it.
        auto* l = add(new QLabel(caption), element(QStringLiteral("Label"), labels++));
        l->setFont(big ? headline : text);
        l->setAlignment(align | Qt::AlignTop);
        if (big) l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(vb::bgr(0xFF).name()));
        else l->setStyleSheet(QStringLiteral("background: transparent;"));
        place(l, left, top, width, height);
        return l;
    };
    auto box = [&](const QString& name, int left, int top, int width, int height) {
        auto* e = add(new QLineEdit, name);
        e->setFont(text);
        place(e, left, top, width, height);
        return e;
    };
    auto check = [&](const QString& name, int left, int top) {
        auto* c = add(new QCheckBox, name);
        place(c, left, top, 195, 195);
        return c;
    };
    auto button = [&](const QString& caption, const QString& name, int left, int top) {
        auto* b = add(new QPushButton(caption), name);
        b->setFont(buttonFont);
        b->setFocusPolicy(Qt::TabFocus);
        place(b, left, top, 1260, 360);
        return b;
    };

    label(QStringLiteral("Faites évoluer une figure en définissant les règles..."), 0, 60, 6675, 315,
          Qt::AlignHCenter, true);
    label(QStringLiteral("Une case blanche devient rouge si elle touche à"), 60, 540, 4335, 255, Qt::AlignRight);
    s1 = box(QStringLiteral("s1"), 4440, 540, 435, 255);
    label(QStringLiteral("rouges"), 4920, 540, 915, 255, Qt::AlignLeft);
    c1 = check(QStringLiteral("c1"), 5820, 540);
    label(QStringLiteral("au moins"), 6060, 540, 915, 255, Qt::AlignLeft);
    label(QStringLiteral("Une case rouge devient blanche si elle touche à"), 60, 900, 4335, 255, Qt::AlignRight);
    s2 = box(QStringLiteral("s2"), 4440, 900, 435, 255);
    label(QStringLiteral("rouges"), 4920, 900, 915, 255, Qt::AlignLeft);
    c2 = check(QStringLiteral("c2"), 5820, 900);
    label(QStringLiteral("au moins"), 6060, 900, 915, 255, Qt::AlignLeft);

    cj = button(QStringLiteral("Un Pas"), QStringLiteral("cj"), 5760, 2040);
    Command3 = button(QStringLiteral("Anim"), QStringLiteral("Command3"), 5760, 2520);
    // The bar's range of 1 to 5 is what `interval` and the stored "vpo" setting rely on.
    vp = add(new ScrollBar(Qt::Horizontal), QStringLiteral("vp"));
    vp->setMin(1);
    vp->setMax(5);
    vp->setValue(1);
    place(vp, 5760, 3000, 1275, 255);
    Command1 = button(QStringLiteral("CLS"), QStringLiteral("Command1"), 5760, 3540);
    Command4 = button(QStringLiteral("Meilleur"), QStringLiteral("Command4"), 5760, 4080);
    Command5 = button(QStringLiteral("Alea"), QStringLiteral("Command5"), 5760, 4620);
    c3 = check(QStringLiteral("c3"), 5760, 5040);
    c3->setChecked(true);
    label(QStringLiteral("Symétrique"), 6060, 5040, 915, 255, Qt::AlignLeft);
    Command2 = button(QStringLiteral("OFF"), QStringLiteral("Command2"), 5760, 5700);
    Command7 = button(QStringLiteral("Evolution !"), QStringLiteral("Command7"), 5760, 6300);
    label(QStringLiteral("... et gagnez le maximum de cases rouges !"), 60, 6360, 5535, 315, Qt::AlignHCenter,
          true);
    label(QStringLiteral("Score Maxi"), 480, 6810, 1275, 255, Qt::AlignRight);
    t3 = box(QStringLiteral("t3"), 1800, 6780, 555, 255);
    label(QStringLiteral("Courant"), 2460, 6810, 795, 255, Qt::AlignRight);
    t4 = box(QStringLiteral("t4"), 3300, 6780, 555, 255);
    // `Command6`, `t5` and `t6` stay hidden until `Form_KeyDown` shows them. `t6` holds the cell
    // total that each random search figure must reach.
    Command6 = button(QStringLiteral("Search best"), QStringLiteral("Command6"), 4500, 6780);
    Command6->hide();
    t5 = box(QStringLiteral("t5"), 5940, 6780, 555, 315);
    t5->hide();
    t6 = box(QStringLiteral("t6"), 6600, 6780, 555, 315);
    t6->setText(QStringLiteral("10"));
    t6->hide();

    // An interval of 0 means the timer is stopped. `Command3_Click` and `clearBoard` use the same
    // value to stop the animation.
    Timer1 = new VbTimer(this, 0);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &VbTimer::Timer, this, &fkath::Timer1_Timer);

    connect(cj, &QPushButton::clicked, this, &fkath::cj_Click);
    connect(Command1, &QPushButton::clicked, this, &fkath::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fkath::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &fkath::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &fkath::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &fkath::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &fkath::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &fkath::Command7_Click);
    connect(vp, &ScrollBar::Change, this, &fkath::vp_Change);
    connect(s1, &QLineEdit::textChanged, this, &fkath::rules_Change);
    connect(s2, &QLineEdit::textChanged, this, &fkath::rules_Change);
    connect(c1, &QCheckBox::toggled, this, &fkath::rules_Change);
    connect(c2, &QCheckBox::toggled, this, &fkath::rules_Change);
    // Each cell is given an explicit Base colour, so the board starts all white.
    for (int k = 0; k < kCells; ++k) paint(k, false);
    fitLabels(this);
}

// A cell counts as red only on an exact colour match. Any other background reads as white.
bool fkath::isRed(int k) const { return t[k]->palette().color(QPalette::Base) == vb::bgr(kRed); }

void fkath::paint(int k, bool red) {
    QPalette p = t[k]->palette();
    p.setColor(QPalette::Base, red ? vb::bgr(kRed) : white());
    t[k]->setPalette(p);
}

Grid fkath::board() const {
    Grid g{};
    for (int k = 0; k < kCells; ++k) g[k] = isRed(k) ? 1 : 0;
    return g;
}

// Taken after every toggle, so it holds the figure as it was before any step. `cj_Click` saves
// this figure, not the current board.
void fkath::recordStart() { Start_Figure = board(); }

void fkath::defaultRules() {
    s1->setText(QStringLiteral("2"));
    s2->setText(QStringLiteral("3"));
    c1->setChecked(false);
    c2->setChecked(false);
}

void fkath::Form_Load() {
    // A figure file that cannot be read is said here, once: no best is written over it.
    const QString path = vb::userFile(kFigure);
    // A failed read sets `unsavedSaid_`, so a later failed save does not show a second message
    // until a write succeeds.
    if (const vb::LinesRead read = vb::readUserLines(path); !read.outcome) {
        unsavedSaid_ = true;
        Module1::say_not_read(path, read.outcome);
    }
}

void fkath::Form_Activate() {
    // An activation during the search leaves the board and rules alone.
    if (search == 1) return;
    QPointer<fkath> self(this);
    // Pending events may close or destroy the window, which the `QPointer` and `closed()` check
    // catch before anything is touched.
    vb::DoEvents();
    if (!self || closed()) return;
    Module1::prep_form();
    fitLabels(this);
    for (int k = 0; k < kCells; ++k) paint(k, false);
    s1->setText(QStringLiteral("2"));
    s2->setText(QStringLiteral("3"));
    if (const auto speed = vb::GetSettingLong(kApp, QStringLiteral("init"), QStringLiteral("vpo"), 0)) {
        // A stored 0 counts as speed 1.
        const long v = *speed == 0 ? 1 : *speed;
        if (v >= 1 && v <= 5) vp->setValue(static_cast<int>(v));  // another stored value leaves the bar
    }
    if (const auto b = vb::GetSettingLong(kApp, QStringLiteral("oth"), QStringLiteral("msc"), 0);
        b && *b >= INT16_MIN && *b <= INT16_MAX) {
        // A best the settings could not keep (a blocked save) holds for the session.
        best = std::max(best, static_cast<int16_t>(*b));
        t5->setText(QString::number(best));
    }
    search = 0;
    Command7->setText(Module1::des_trad == 1 ? QStringLiteral("Game of Life") : QStringLiteral("Jeu de la Vie"));
}

void fkath::Form_KeyDown(int& KeyCode, int Shift) {
    // Only this key with Shift alone shows the hidden search controls, and nothing hides them
    // again.
    if (KeyCode == 112 && Shift == vbShiftMask) {
        Command6->show();
        t5->show();
        t6->show();
    }
}

void fkath::Form_Unload(int& Cancel) {
    (void)Cancel;
    search = 0;
    Timer1->setInterval(0);
}

void fkath::cj_Click() {
    // Non-default rules still step the board, but they never touch `best` or the files.
    const Rules rules{vb::Val(s1->text()), vb::Val(s2->text()), c1->isChecked(), c2->isChecked()};
    const Grid next = step(board(), rules);
    for (int k = 0; k < kCells; ++k) paint(k, next[k] == 1);
    const int n = count(next);
    // `t3` is the peak since the last clear, and `t5` the peak over all runs shown. Both compare
    // against the text currently displayed.
    if (n > vb::Val(t3->text())) t3->setText(QString::number(n));
    if (n > vb::Val(t5->text())) t5->setText(QString::number(n));
    bool sayUnsaved = false;
    vb::Update failed;
    if (default_rules(s1->text(), s2->text(), c1->isChecked(), c2->isChecked()) && n > best) {
        best = static_cast<int16_t>(n);
        // The figure is written only when it beats the one in the file, whatever count the
        // settings kept (another copy of the program, settings that could not be saved).
        // The stored count goes with its figure: when the figure cannot be written both keep the
        // old pair, and the new best lasts for the session only.
        const auto saved = save_best(vb::dataFile(kFigure), vb::userFile(kFigure), Start_Figure);
        // The file's figure is worth as much: its count is the best.
        if (saved.update.result == vb::Update::Unchanged) best = static_cast<int16_t>(std::max<int>(best, saved.kept));
        // A figure in the file that the folder did not confirm keeps its count all the same.
        if (saved.update.ok() || saved.update.inFile) {
            // The settings keep the higher of the stored value and `best`. When another copy
            // stored more, that larger count is adopted.
            const double kept = vb::SaveSettingBest(kApp, QStringLiteral("oth"), QStringLiteral("msc"), best, vb::Better::Higher);
            if (kept > best && kept <= INT16_MAX) best = static_cast<int16_t>(kept);
        }
        if (saved.update.ok()) {
            unsavedSaid_ = false;
        } else {
            // `std::exchange` makes only the first failure since the last success show a message.
            sayUnsaved = !std::exchange(unsavedSaid_, true);
            failed = saved.update;
        }
    }
    // The count is shown before the message box, so it is already up to date while the box waits
    // for an answer.
    t4->setText(QString::number(n));
    if (sayUnsaved) Module1::say_not_saved(vb::dataFile(kFigure), failed);
}

void fkath::Timer1_Timer() { cj_Click(); }

void fkath::Command1_Click() {
    endSearch();
    clearBoard();
}

// Resets only the current counts. `t5`, `best` and `Start_Figure` stay as they were.
void fkath::clearBoard() {
    for (int k = 0; k < kCells; ++k) paint(k, false);
    Timer1->setInterval(0);
    Command3->setText(QStringLiteral("Anim"));
    t3->setText(QStringLiteral("0"));
    t4->setText(QStringLiteral("0"));
}

void fkath::Command2_Click() { Forms::unload(Name()); }

void fkath::Command3_Click() {
    // The button's caption is the animation state.
    if (Command3->text() == QLatin1String("Anim")) {
        Timer1->setInterval(interval(vp->Value()));
        Command3->setText(QStringLiteral("Stop"));
    } else {
        Timer1->setInterval(0);
        Command3->setText(QStringLiteral("Anim"));
    }
}

void fkath::vp_Change() {
    vb::SaveSetting(kApp, QStringLiteral("init"), QStringLiteral("vpo"), QString::number(vp->Value()));
    // A stopped timer stays at 0. Only a running one is retimed to the new speed.
    if (Timer1->Interval() != 0) Timer1->setInterval(interval(vp->Value()));
}

void fkath::t_Click(int Index) {
    endSearch();
    toggle(Index, true);
}

// Only turning a cell red can reach 11 red cells. When it does, that cell goes back to white and
// the shown count is set to 10.
void fkath::toggle(int Index, bool player) {
    if (Index < 0 || Index >= kCells) return;
    paint(Index, !isRed(Index));
    int n = count(board());
    if (n >= 11) {
        // The search's figures stop at ten cells too, silently: a message at each of its passes
        // would hold the window under a box that comes back as soon as it is answered.
        if (player) {
            QPointer<fkath> self(this);
            vb::MsgBox(Module1::trad(QString(), QStringLiteral("Pas plus de 10 cases rouges au départ !")),
                       vb::vbOKOnly);
            // The modal box runs events, which may close the window, so nothing is touched after
            // it if the window has gone.
            if (!self || closed()) return;
        }
        paint(Index, false);
        n = 10;
    }
    recordStart();
    t3->setText(QString::number(n));
    t4->setText(QString::number(n));
}

void fkath::t_Change(int Index) {
    // Cells never keep text. Clearing fires `textChanged` again with an empty text, which stops
    // here.
    if (!t[Index]->text().isEmpty()) t[Index]->clear();
}

void fkath::randomPass(bool player) {
    // `Rnd` lies in [0, 1), so k is 0 to 99.
    const int k = static_cast<int>(vb::Int(100.0f * static_cast<float>(vb::Rnd())));
    toggle(k, player);
    // Cell 99 - k is k mirrored through the centre. For k = 23 (row 2, column 3) it is 76 (row 7,
    // column 6). Since 99 is odd, the mirror is never k itself.
    if (c3->isChecked()) toggle(99 - k, player);
}

void fkath::Command5_Click() {
    Command1_Click();
    defaultRules();
    vb::Randomize();
    int total = 0;
    QPointer<fkath> self(this);
    while (total < 10) {
        randomPass(true);
        if (!self || closed()) return;
        // This sums the board's count after every pass rather than the cells added. Symmetric
        // passes giving 2, 4 and 6 red cells reach a total of 12 after three passes with only 6
        // cells on the board.
        total += count(board());
        recordStart();
    }
    // `Command1_Click` left the caption at "Anim", so this call starts the animation.
    Command3_Click();
}

void fkath::Command4_Click() {
    endSearch();
    // When the file cannot be read, the previous `Start_Figure` is shown again.
    read_figure(vb::userFile(kFigure), Start_Figure);
    for (int k = 0; k < kCells; ++k) paint(k, false);
    for (int k = 0; k < kCells; ++k)
        if (Start_Figure[k] != 0) paint(k, true);
    t3->clear();
    t4->clear();
    // Setting the defaults fires `rules_Change`, which shows "Meilleur" again.
    defaultRules();
}

void fkath::Command6_Click() {
    search = static_cast<int16_t>(1 - search);
    if (search == 0) {
        search_.end();
        return;
    }
    searchBest();
}

void fkath::endSearch() {
    search = 0;
    search_.end();
}

void fkath::searchBest() {
    // Started again while the search just stopped still yields below: this start runs once that
    // one has returned, if the flag is still up then.
    const vb::Effect::Run run = search_.startAfter(this, [this] {
        if (search == 1) searchBest();
    });
    if (!run) return;
    // Resetting `best` lets every improving step of the search reach `save_best`, which writes
    // only when the file's figure is worth less.
    best = 0;
    while (!run.ended() && search == 1) {
        clearBoard();
        double total = 0;
        defaultRules();
        vb::Randomize();
        // A value in `t6` that does not reach a positive number makes the inner loop end at once,
        // and the 40 steps then run on an empty board.
        const double n = vb::Val(t6->text());
        // A large count makes many passes: each lets events run, so that a stop, the player or
        // the window's closing is seen at once.
        while (total < n) {
            randomPass(false);
            if (!run.yield()) return;
            total += count(board());
            recordStart();
        }
        // Each figure gets 40 steps through `cj_Click`, which saves the figure whenever a step
        // beats `best`.
        for (int s = 0; s < 40; ++s) {
            cj_Click();
            if (!run.yield()) return;
        }
    }
}

void fkath::Command7_Click() { Forms::show(QStringLiteral("evolution")); }

void fkath::rules_Change() {
    // "Meilleur" is shown only while the rules are the defaults, the only rules its saved figure
    // belongs to.
    Command4->show();
    if (!default_rules(s1->text(), s2->text(), c1->isChecked(), c2->isChecked())) Command4->hide();
}

QStringList fkath::screen_views() const { return {QStringLiteral("board")}; }

void fkath::show_view(const QString& view) {
    (void)view;
    Command1_Click();
    // Each cell goes through `t_Click`, so the search stops and `Start_Figure` is recorded as it
    // would be for a player.
    for (int k : {33, 34, 44, 45, 56, 66}) t_Click(k);
    for (int n = 0; n < 3; ++n) cj_Click();
}
