/*
 * Runs the cryptogram window. The constructor lays out the counters, the buttons and 112 pairs of
 * a label over a letter box, all in twips. Command2_Click picks a phrase from the PhraseFile,
 * builds a Board with a random shift, and showBoard places the pairs the phrase needs. Keys never
 * reach a box directly: eventFilter sends characters to l_KeyPress and arrow codes to l_KeyDown,
 * both of which act on the Board, and apply then copies the board's boxes back into the widgets
 * with syncBoxes. When the phrase is solved, solved() stores the time in the phrase file, flashes
 * the letter boxes and refreshes the counters through charge.
 */
#include "cit.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "core/activation.h"
#include "core/box_messages.h"
#include "core/translation.h"
#include "phrase_file.h"
#include "platform/dialogs.h"
#include "platform/effect.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"

using cryptogram::Board;
using cryptogram::PhraseFile;

namespace {
// Window size in twips. The width is fixed, and the height is set per phrase through setHeight.
constexpr int kWidth = 11820, kHeight = 8190;
constexpr unsigned long kBack = 0xC0E0FF, kLetterBack = 0xE3FFFE;
// Pairs are made for indexes 0 to 111. Board numbers its cells from 1, so pair 0 is never placed
// or shown.
constexpr int kCells = 112;
// The flashes of a solved phrase show each colour this long (101 flashes: about 4 s).
constexpr int kFlashMs = 20;
const QString kTitle = QString::fromUtf8("Citations Cryptées");

// Colours are Windows BGR numbers converted by vb::bgr, and an absent fore or back leaves those
// palette roles unchanged. The foreground colour is set for window, button and edit text alike, so
// one call serves labels, buttons and check boxes.
void setColors(QWidget* w, std::optional<unsigned long> fore, std::optional<unsigned long> back = {}) {
    QPalette p = w->palette();
    if (fore) {
        p.setColor(QPalette::WindowText, vb::bgr(*fore));
        p.setColor(QPalette::ButtonText, vb::bgr(*fore));
        p.setColor(QPalette::Text, vb::bgr(*fore));
    }
    if (back) {
        p.setColor(QPalette::Button, vb::bgr(*back));
        p.setColor(QPalette::Window, vb::bgr(*back));
        p.setColor(QPalette::Base, vb::bgr(*back));
    }
    w->setPalette(p);
}

// Changes only the edit's background role. solved() uses it to flash the letter boxes and
// showBoard uses it to set box colours.
void setBase(QLineEdit* e, const QColor& c) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, c);
    e->setPalette(p);
}
}  // namespace

// Builds every control up front. The phrase itself is laid out later by showBoard, each time
// Command2_Click starts a game.
cit::cit() : Form(QStringLiteral("cit")) {
    setCaption(QString::fromUtf8("Retrouvez les phrases cryptées !"));
    KeyPreview = true;
    setAutoFillBackground(true);
    setColors(this, {}, kBack);
    height = kHeight;
    setHeight(kHeight);

    const QFont bold = vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    auto label = [&](int i, const QString& text, int x, int y, int w, int h, unsigned long fore) {
        auto* lb = add(new QLabel(text), Form::element(QStringLiteral("Label1"), i));
        place(lb, x, y, w, h);
        setColors(lb, fore);
        Label1[i] = lb;
        return lb;
    };
    auto number = [&](const QString& name, int x, int y, int w, int h) {
        auto* e = add(new QLineEdit, name);
        place(e, x, y, w, h);
        // Counter fields only display values: they are disabled so the user cannot type in them.
        e->setEnabled(false);
        e->setAlignment(Qt::AlignCenter);
        e->setFont(bold);
        return e;
    };
    auto button = [&](const QString& name, const QString& text, int x, int y, int w, int h, unsigned long back) {
        auto* b = add(new QPushButton(text), name);
        place(b, x, y, w, h);
        b->setFont(bold);
        setColors(b, {}, back);
        return b;
    };
    // Label1 is indexed by each label's number, not by creation order, so it is sized to 6 first
    // and the lambda fills slot i.
    Label1.assign(6, nullptr);
    label(1, QString::fromUtf8("Réponses trouvées"), 60, 180, 1815, 255, 0x80);
    rt = number(QStringLiteral("rt"), 1860, 120, 1335, 315);
    label(2, QStringLiteral("Temps moyen"), 60, 600, 1815, 255, 0x80);
    tm = number(QStringLiteral("tm"), 1860, 540, 1335, 315);
    label(0, QStringLiteral("Meilleur score pour cette phrase :"), 60, 960, 1755, 435, 0x4000)->setWordWrap(true);
    ms = number(QStringLiteral("ms"), 1860, 960, 1335, 315);
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("SOS !"), 4080, 60, 1095, 375, 0xC0FFC0);
    label(5, QString::fromUtf8("N°"), 3480, 600, 495, 255, 0x4000);
    n = number(QStringLiteral("n"), 4080, 540, 1095, 315);
    label(4, QStringLiteral("/"), 5220, 600, 255, 255, 0x4000)->setAlignment(Qt::AlignHCenter);
    t = number(QStringLiteral("t"), 5520, 540, 1095, 315);
    label(3, QStringLiteral("Score"), 3480, 1020, 795, 255, 0x4000);
    s = number(QStringLiteral("s"), 4080, 960, 1095, 315);
    Command1 = button(QStringLiteral("Command1"), QString::fromUtf8("Ràz Score"), 5520, 960, 1095, 375, 0xC0FFC0);
    Command2.push_back(button(Form::element(QStringLiteral("Command2"), 0), QStringLiteral("Jouer !"), 6900, 180, 1575,
                              555, 0xFFFFC0));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Voir la Solution !"), 6900, 960, 1575, 375, 0xC0FFC0);
    Check2 = add(new QCheckBox(QStringLiteral("Seulement les phrases avec auteur")), QStringLiteral("Check2"));
    place(Check2, 8580, 180, 3195, 255);
    Check1 = add(new QCheckBox(QStringLiteral("Voir les lettres, pas les symboles")), QStringLiteral("Check1"));
    place(Check1, 8580, 480, 3195, 255);
    for (QCheckBox* cb : {Check1, Check2}) {
        cb->setAutoFillBackground(true);
        cb->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 8.25));
        setColors(cb, 0x404000, 0xC0C0FF);
    }
    Command2.push_back(button(Form::element(QStringLiteral("Command2"), 1), QStringLiteral("Rejouer le plus mauvais score"),
                              8580, 960, 3195, 375, 0xFFFFC0));
    razh = button(QStringLiteral("razh"), QString::fromUtf8("Ràz Historique"), 60, 1500, 1575, 315, 0xFFC0C0);
    Command5 = button(QStringLiteral("Command5"), QString(), 1740, 1500, 8415, 135, 0xFFC0C0);
    Command5->setFocusPolicy(Qt::NoFocus);
    Command6 = button(QStringLiteral("Command6"), QStringLiteral("Quitter"), 10260, 1500, 1515, 315, 0xFFC0C0);
    auteur = add(new QLabel, QStringLiteral("auteur"));
    place(auteur, 1740, 1680, 9195, 255);
    auteur->setFont(bold);
    setColors(auteur, 0x800000);
    // The timer is created with interval 0. Command2_Click sets it to 80 ms for each game, and
    // solved() sets it back to 0.
    tm1 = new VbTimer(this, 0);
    tm1->onTimer = [this] { tm1_Timer(); };

    const QFont big = vb::vbFont(QStringLiteral("Arial"), 18);
    // Every pair starts hidden at 0,0 and is only placed and shown by showBoard. Each box gets
    // this window as its event filter, so its input goes through eventFilter.
    for (int k = 0; k < kCells; ++k) {
        auto* lb = add(new QLabel, Form::element(QStringLiteral("c"), k));
        lb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        lb->setFont(big);
        setColors(lb, 0x40);
        place(lb, 0, 0, 435, 555);
        lb->hide();
        c.push_back(lb);
        auto* box = add(new QLineEdit, Form::element(QStringLiteral("l"), k));
        box->setAlignment(Qt::AlignCenter);
        box->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 18));
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setAcceptDrops(false);
        place(box, 0, 0, 435, 555);
        box->hide();
        box->installEventFilter(this);
        // A box's edits flow into the board unless syncing_ is set. showBoard and syncBoxes set
        // that flag while they write the boxes themselves, so the board is not written back from
        // its own copy.
        connect(box, &QLineEdit::textChanged, this, [this, k](const QString& text) {
            if (!syncing_) board.setBox(k, text);
        });
        l.push_back(box);
    }

    connect(Command2[0], &QPushButton::clicked, this, [this] { Command2_Click(0); });
    connect(Command2[1], &QPushButton::clicked, this, [this] { Command2_Click(1); });
    connect(Command1, &QPushButton::clicked, this, &cit::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &cit::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &cit::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &cit::Command6_Click);
    connect(razh, &QPushButton::clicked, this, &cit::razh_Click);
    connect(Check1, &QCheckBox::clicked, this, &cit::Check1_Click);
    connect(Check2, &QCheckBox::clicked, this, &cit::Check2_Click);
}

// height is kept in twips next to the fixed pixel size, so comparisons with Board::neededHeight
// stay in twips.
void cit::setHeight(int twips) {
    height = twips;
    setFixedSize(vb::tw(kWidth), vb::tw(twips));
}

// A new PhraseFile is made on each call from the file name in fichier: the shipped path comes from
// vb::programFile and the times copy from vb::dataFile.
PhraseFile cit::phrases() const { return PhraseFile(vb::programFile(fichier), vb::dataFile(fichier)); }

QString cit::noPhrase() const {
    const PhraseFile file = phrases();
    if (!file.exists())
        return Module1::trad(QStringLiteral("cit"), QStringLiteral("Le fichier %1 est introuvable.")).arg(file.path());
    return Module1::trad(QStringLiteral("cit"), QStringLiteral("Le fichier ne contient aucune phrase."));
}

// Time since t_debut in days, the unit that hms and storeBetter take. For example, 90 000 ms gives
// 90000/86400000 ≈ 0.00104 days, shown as 00:01:30.
double cit::elapsed() const { return t_debut.msecsTo(vb::Now()) / 86400000.0; }

void cit::Form_Load() {
    // The starting height is remembered before any phrase stretches the window, so each new game
    // can first shrink back to it.
    haut0 = height;
    // fichier must be set before charge and Command2_Click run, because both open the phrase file
    // through it.
    fichier = Module1::des_trad == 1 ? QStringLiteral("cit_e.txt") : QStringLiteral("cit.txt");
    charge();
    Command2_Click(0);
    // Said once as the window opens: the copy keeps its times and is never rewritten.
    const PhraseFile file = phrases();
    if (const vb::FileOutcome copy = file.copyOutcome(); !copy) Module1::say_not_read(file.timesPath(), copy);
}

void cit::Form_Activate() { Module1::prep_form(); }

void cit::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    // Key code 113, pressed anywhere in the form, starts a new random phrase just as "Jouer !"
    // does.
    if (KeyCode == 113) Command2_Click(0);
}

void cit::charge() {
    const auto st = phrases().stats();
    rt->setText(QString::number(st.solved));
    // The tiny addend keeps the average finite when nothing is solved: 0 over 0.000000001 gives 0,
    // shown as 00:00:00. Three phrases totalling 0.03 days give 0.01 days, shown as 00:14:24.
    tm->setText(cryptogram::hms(st.sum / (st.solved + 0.000000001)));
    t->setText(QString::number(st.count));
}

void cit::pos() { focusBox(board.firstLetter()); }

// Ignores 0 (no letter), indexes out of range, and hidden or disabled boxes, so callers can pass
// Board results straight in.
void cit::focusBox(int k) {
    if (k >= 1 && k < kCells && !l[k]->isHidden() && l[k]->isEnabled()) l[k]->setFocus();
}

void cit::Command2_Click(int index) {
    flash_.end();  // the flashes of the phrase just solved stop
    Check1->setChecked(false);
    // Replaying the worst score turns off the author filter, so if no phrase is timed the random
    // draw below takes any phrase.
    if (index == 1) Check2->setChecked(false);
    tm1->setInterval(80);
    setHeight(haut0);

    const PhraseFile file = phrases();
    const int count = file.count();
    num = 0;
    // worst returns the record with the greatest stored time, or 0 when no phrase is timed; in
    // that case a random draw follows.
    if (index == 1) num = file.worst();
    if (num == 0 && count > 0) {
        vb::Randomize();
        // Draws a number from 1 to count. With count 40, Rnd 0.999 gives Int(39.96)+1 = 40 and Rnd
        // 0 gives 1.
        num = static_cast<int>(vb::Int(vb::Rnd() * count)) + 1;
        if (Check2->isChecked()) {
            // Redraws, bounded; past the bound the next authored record in order, and without
            // any authored record the first draw stands.
            const int drawn = num;
            bool found = false;
            for (int tries = 0; tries < 4 * count && !found; ++tries) {
                const auto p = file.read(num);
                found = p && !p->author.isEmpty();
                if (!found) {
                    vb::Randomize();
                    num = static_cast<int>(vb::Int(vb::Rnd() * count)) + 1;
                }
            }
            for (int j = 0; j < count && !found; ++j) {
                // The scan starts at the first draw and wraps around: with drawn 38 of 40, j = 0,
                // 1, 2, 3 gives 38, 39, 40, 1.
                num = (drawn - 1 + j) % count + 1;
                const auto p = file.read(num);
                found = p && !p->author.isEmpty();
            }
            if (!found) num = drawn;
        }
    }
    const auto rec = file.read(num);
    // A missing record, as when count is 0, leaves num at 0. Command3_Click reads that as no
    // phrase, and the board below comes out empty.
    if (!rec) num = 0;
    n->setText(num ? QString::number(num) : QString());
    solution = rec ? cryptogram::solution(rec->phrase) : QString();
    auteur->setText(rec ? rec->author : noPhrase());
    // A stored time of 0 means the phrase was never solved, so the best-score field stays empty.
    ms->setText(rec && rec->time != 0 ? cryptogram::hms(rec->time) : QString());

    // The shift runs from 2 to 24, because Int(Rnd*23) is 0 to 22.
    decalage = static_cast<int>(vb::Int(vb::Rnd() * 23)) + 2;
    board = Board(solution, decalage);
    showBoard();
    t_debut = vb::Now();
    // Grows the window only when the last line of boxes would fall below it; shrinking back was
    // already done above.
    if (board.size() > 0 && height < board.neededHeight()) setHeight(board.neededHeight());
    pos();
}

void cit::showBoard() {
    const QColor letterBack = l[111]->palette().color(QPalette::Base);
    const QFont big = vb::vbFont(QStringLiteral("Arial"), 18);
    // With syncing_ set, the clear() calls below do not reach board.setBox.
    syncing_ = true;
    for (int k = 0; k < kCells; ++k) {
        c[k]->hide();
        l[k]->hide();
        l[k]->clear();
        QFont f = l[k]->font();
        f.setBold(false);
        l[k]->setFont(f);
    }
    for (int k = 1; k <= board.size() && k < kCells; ++k) {
        const auto& cell = board.cell(k);
        place(c[k], cell.left, cell.top, 435, 555);
        // Each box sits kBoxDrop twips below its label.
        place(l[k], cell.left, cell.top + cryptogram::kBoxDrop, 435, 555);
        c[k]->show();
        l[k]->show();
        // The label is 555 twips high and the drop is only 525, so the two overlap; raising the
        // box draws it on top.
        l[k]->raise();
        c[k]->setFont(big);
        if (cell.letter) {
            // With Check1 ticked the shifted capital is shown as it is; otherwise
            // vb::wingdingsText shows it as a symbol.
            c[k]->setText(Check1->isChecked() ? QString(cell.label) : vb::wingdingsText(QString(cell.label)));
            l[k]->setFrame(true);
            setBase(l[k], letterBack);
            l[k]->setEnabled(true);
        } else {
            c[k]->setText(QString(cell.ch));
            l[k]->setFrame(false);
            setBase(l[k], vb::bgr(kBack));
            l[k]->setEnabled(false);
        }
    }
    syncing_ = false;
}

// Only boxes whose text differs from the board are written, so the others keep their caret. The
// board holds the truth and the widgets follow it.
void cit::syncBoxes() {
    syncing_ = true;
    for (int k = 1; k <= board.size() && k < kCells; ++k)
        if (l[k]->text() != board.cell(k).box) l[k]->setText(board.cell(k).box);
    syncing_ = false;
}

// Only input, focus and drag events of the boxes are handled here. Every other event, and any
// object not in l, goes on to Form.
bool cit::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::FocusIn:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    default:
        return Form::eventFilter(o, e);
    }
    auto* box = qobject_cast<QLineEdit*>(o);
    // An object that is not a box gets index kCells, and the next line passes it on to Form.
    const int index = box ? static_cast<int>(std::find(l.begin(), l.end(), box) - l.begin()) : kCells;
    if (index >= kCells) return Form::eventFilter(o, e);
    // A box holds one capital letter, put there by typing only: no drop, no paste by the middle
    // button (the selection's text), no paste by any key.
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        e->ignore();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // A middle click is swallowed so it cannot paste the selection; the other buttons go on to
        // Form.
        return static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton || Form::eventFilter(o, e);
    case QEvent::InputMethod: {
        // What an input method composes (a dead key and a letter) is typed like a key, one
        // character at a time, into the box that has the focus by then.
        const QString text = static_cast<QInputMethodEvent*>(e)->commitString();
        QPointer<cit> self(this);
        int k = index;
        for (const QChar ch : text) {
            const QByteArray b = vb::toCp1252(QString(ch));
            // A character outside Cp1252 becomes '?'. Board::type places only A to Z, so it
            // ignores that character.
            int ascii = static_cast<unsigned char>(b.isEmpty() ? '?' : b[0]);
            l_KeyPress(k, ascii);
            // l_KeyPress can solve the phrase and run the flashes, which process events. The
            // QPointer tells whether the window was destroyed meanwhile.
            if (!self || closed()) return true;
            const auto next = std::find(l.begin(), l.end(), QApplication::focusWidget());
            // A placed letter may have moved the focus to the next letter box, so the next
            // composed character goes to that box.
            if (next != l.end()) k = static_cast<int>(next - l.begin());
        }
        return true;
    }
    default:
        break;
    }
    if (e->type() == QEvent::FocusIn) {
        // The box takes the focus first (which may select its text), then the caret goes to the start.
        static_cast<QObject*>(box)->event(e);
        l_GotFocus(index);
        return true;
    }
    auto* ke = static_cast<QKeyEvent*>(e);
    // Paste key sequences are swallowed before any other check.
    if (ke->matches(QKeySequence::Paste)) return true;
    const int code = Application::vbKeyCode(ke);
    // Codes 37 to 40 move between letter boxes as l_KeyDown maps them. The event then still goes
    // on to Form::eventFilter.
    if (code >= 37 && code <= 40) {
        l_KeyDown(index, code, Application::vbShift(ke->modifiers()));
        return Form::eventFilter(o, e);
    }
    const QString text = ke->text();
    // Tab, Backtab, Delete and keys with no text keep their usual handling.
    if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab || ke->key() == Qt::Key_Delete || text.isEmpty())
        return Form::eventFilter(o, e);
    // Every character key (Ctrl+V too) goes to the handler and never reaches the box.
    const QByteArray b = vb::toCp1252(text.left(1));
    // Only the first character of the key's text counts, taken as a Cp1252 byte.
    int ascii = static_cast<unsigned char>(b.isEmpty() ? '?' : b[0]);
    l_KeyPress(index, ascii);
    return true;
}

void cit::l_KeyPress(int index, int& KeyAscii) {
    const QChar key = vb::fromCp1252(QByteArray(1, static_cast<char>(KeyAscii)))[0];
    KeyAscii = 0;
    // Typing is ignored while a solved phrase flashes, so solved() cannot be entered a second time
    // from here.
    if (flashing) return;
    apply(board.type(index, key));
}

// The boxes are synced whatever the result. A key that placed nothing leaves the focus where it
// was; a solved board goes to solved(); otherwise the focus moves to the box Board chose.
void cit::apply(const Board::Result& r) {
    syncBoxes();
    if (!r.changed) return;
    if (r.solved)
        solved();
    else
        focusBox(r.focus);
}

void cit::solved() {
    tm1->setInterval(0);
    // Typing waits while the phrase flashes, so no second run comes from here.
    const vb::Effect::Run run = flash_.start(this, {});
    // When the run does not start, nothing flashes and no time is stored.
    if (!run) return;
    QPointer<cit> self(this);
    // Pending events run before the time is taken. A new game or a close during that time ends the
    // run, and this method stops.
    vb::DoEvents();
    if (!self || closed() || run.ended()) return;  // a new game started meanwhile
    // The record number is read back from the n field, where Command2_Click showed it.
    num = static_cast<int>(vb::Val(n->text()));
    const PhraseFile file = phrases();
    // storeBetter keeps the better of this time and the stored one. A failure is reported, but the
    // flashes still run.
    if (const vb::FileOutcome stored = file.storeBetter(num, elapsed()); !stored) {
        Module1::say_not_saved(file.timesPath(), stored);
        if (!self || closed() || run.ended()) return;
    }
    flashing = true;
    bool ended = false;
    // 101 rounds of red followed by the letter colour. A false pause means the run was ended,
    // which stops both loops.
    for (int i = 0; i < 101 && !ended; ++i) {
        for (const QColor& color : {vb::bgr(0xFF), vb::bgr(kLetterBack)}) {
            for (int k = 1; k <= board.size() && k < kCells; ++k)
                if (board.cell(k).letter) setBase(l[k], color);
            // Each colour holds long enough to be seen whatever the machine's speed.
            if (!run.pause(kFlashMs)) {
                ended = true;
                break;
            }
        }
    }
    if (!self || closed()) return;
    flashing = false;
    // Ended by a new game or "Ràz Score": no box stays red, and the focus stays where it put it.
    if (ended)
        for (int k = 1; k <= board.size() && k < kCells; ++k)
            if (board.cell(k).letter) setBase(l[k], vb::bgr(kLetterBack));
    // Refreshes the solved count and the average, now including this phrase's time.
    charge();
    // The focus goes to "Jouer !" only after a full run. An ended run leaves the focus wherever
    // the new game put it.
    if (!ended) Command2[0]->setFocus();
}

void cit::l_GotFocus(int index) {
    l[index]->deselect();
    l[index]->setCursorPosition(0);
}

void cit::l_KeyDown(int index, int KeyCode, int Shift) {
    (void)Shift;
    switch (KeyCode) {
    // Each move goes through focusBox, so a 0 from Board (no letter in that direction) leaves the
    // focus where it is.
    case 37: focusBox(board.prevLetter(index)); break;
    case 39: focusBox(board.nextLetter(index)); break;
    case 38: focusBox(board.above(index)); break;
    case 40: focusBox(board.below(index)); break;
    default: break;
    }
}

void cit::tm1_Timer() {
    // While every box is empty t_debut keeps moving forward, so the clock starts counting only
    // from the first placed letter.
    if (board.allLettersEmpty()) t_debut = vb::Now();
    s->setText(cryptogram::hms(elapsed()));
}

void cit::Form_LostFocus() { t_perte = vb::Now(); }

void cit::Form_GotFocus() {
    // Moves t_debut later by the time spent away, so the clock leaves it out: 30 s away shifts the
    // start by 30 s.
    if (t_debut.isValid() && t_perte.isValid()) t_debut = t_debut.addMSecs(t_perte.msecsTo(vb::Now()));
}

void cit::Command4_Click() {
    if (flashing) return;
    // A hint goes through apply like a typed letter, so a hint that completes the phrase stores
    // its time and flashes.
    apply(board.sos());
}

void cit::Command3_Click() {
    if (num == 0) {
        // No phrase to show: say why, as the author's line does.
        vb::MsgBox(noPhrase(), vb::vbOKOnly, kTitle);
        return;
    }
    // Shows the uppercased solution, the same text the board was built from.
    vb::MsgBox(solution, vb::vbOKOnly, kTitle);
}

void cit::Command1_Click() {
    flash_.end();  // no flash goes on over the emptied boxes
    // Restarts the clock and empties every box; the phrase and its shift stay the same.
    t_debut = vb::Now();
    board.clearBoxes();
    syncBoxes();
    pos();
}

void cit::razh_Click() {
    if (vb::MsgBox(QString::fromUtf8("Effacer tout l'historique des temps joués?"), vb::vbYesNo, kTitle) != vb::vbYes)
        return;
    // The wait cursor is only set when a GUI exists, and it is restored right after the file work.
    if (vb::haveGui()) QApplication::setOverrideCursor(Qt::WaitCursor);
    const PhraseFile file = phrases();
    const vb::FileOutcome cleared = file.clearTimes();
    if (vb::haveGui()) QApplication::restoreOverrideCursor();
    if (!cleared) Module1::say_not_saved(file.timesPath(), cleared);
    // The counters are refreshed even when clearing failed, so they show what the file now holds.
    charge();
}

void cit::Check1_Click() {
    // Switches the labels between capitals and symbols in place; the board and the typed letters
    // are left untouched.
    for (int k = 1; k <= board.size() && k < kCells; ++k)
        if (board.cell(k).letter)
            c[k]->setText(Check1->isChecked() ? QString(board.cell(k).label)
                                              : vb::wingdingsText(QString(board.cell(k).label)));
    pos();
}

// The author filter only takes effect on the next draw, so ticking it just moves the focus to
// "Jouer !".
void cit::Check2_Click() { Command2[0]->setFocus(); }

// Closes the window by unloading the form by its name.
void cit::Command6_Click() { Forms::unload(Name()); }

// The view names that show_view accepts.
QStringList cit::screen_views() const { return {QStringLiteral("letters"), QStringLiteral("typed")}; }

void cit::show_view(const QString& view) {
    if (view == QLatin1String("letters")) {
        Check1->setChecked(true);
        Check1_Click();
    } else if (view == QLatin1String("typed")) {
        Check1->setChecked(false);
        Check1_Click();
        // A few letters in place, as after some typing.
        for (int i = 0; i < 3 && !board.solved(); ++i) {
            const auto r = board.sos();
            if (r.solved) break;
        }
        syncBoxes();
    }
}
