/*
 * Drives the function plotter window: a formula is built token by token on the pad or typed, kept
 * in the shared state's f_cour and mirrored between f and f1, then plotted over x1..x2 into the
 * chart ch1. A plot is a fg_engine::Plot worked in slices of about 50 ms from a single-shot timer,
 * so the window stays responsive. draw_rows pushes only newly worked rows to the chart, and
 * speaks_ defers the final verdict until the last slice. Curves kept in state().courbes are drawn
 * again with each new formula, which is checked only when not yet stored.
 */
#include "fg.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/activation.h"
#include "core/expression.h"
#include "core/translation.h"
#include "platform/chart.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/hooks.h"
#include "platform/platform.h"
#include "platform/vbconv.h"

namespace {
constexpr unsigned long kBackColor = 0x0040C0;

QLabel* whiteLabel(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setAlignment(align);
    return l;
}

QPlainTextEdit* formulaBox() {
    auto* e = new QPlainTextEdit;
    e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setTabChangesFocus(true);
    return e;
}

// The tokens of bf(0)..bf(8).
const char* const kTokens[9] = {"(", ")", "x", "+", "-", "*", "/", "^", ","};

// The processor time a plot's rows take between two looks at the event loop.
constexpr std::chrono::milliseconds kSlice{50};
// How often the chart shows the rows worked meanwhile.
constexpr std::chrono::milliseconds kDrawEvery{250};

// Writing only a different text keeps textChanged, which replots for x1 and x2, from firing for
// nothing.
void setText(QLineEdit* e, const QString& text) {
    if (e->text() != text) e->setText(text);
}
}  // namespace

fg::State& fg::state() { return Forms::state<State>(); }

fg::fg() : Form(QStringLiteral("fg")) {
    setCaption(QStringLiteral("Tracé de Fonctions"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, vb::bgr(kBackColor));
    setPalette(p);
    buildPlotter();
    buildFourier();
    // Single-shot: work starts the timer again while the plot is unfinished, so slices never
    // overlap.
    slices_.setSingleShot(true);
    // Not 0: a zero timer started again at each slice keeps the chart from laying its legend out.
    slices_.setInterval(1);
    connect(&slices_, &QTimer::timeout, this, [this] { work(); });
    setClientTwips(11400, 8550);
    setFixedSize(size());
}

void fg::buildPlotter() {
    Label1.resize(8);
    auto label = [this](int i, const QString& text, int left, int top, int width,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        Label1[i] = add(whiteLabel(text, align), QStringLiteral("Label1(%1)").arg(i));
        place(Label1[i], left, top, width, 255);
    };

    label(0, QStringLiteral("Construisez votre fonction f(x) :"), 120, 90, 5400);
    label(1, QStringLiteral("y ="), 120, 480, 360);
    f = add(formulaBox(), QStringLiteral("f"));
    f->setReadOnly(true);
    place(f, 480, 360, 5100, 600);
    label(2, QStringLiteral("ou entrez directement votre fonction f(x) :"), 120, 1080, 5400);
    label(3, QStringLiteral("y ="), 120, 1470, 360);
    f1 = add(formulaBox(), QStringLiteral("f1"));
    place(f1, 480, 1350, 5100, 600);

    label(4, QStringLiteral("Tracé de la courbe :"), 120, 2115, 1740);
    label(5, QStringLiteral("de x = "), 1860, 2115, 780, Qt::AlignRight | Qt::AlignVCenter);
    x1 = add(new QLineEdit, QStringLiteral("x1"));
    place(x1, 2670, 2085, 1050, 315);
    label(6, QStringLiteral("à x = "), 3750, 2115, 780, Qt::AlignRight | Qt::AlignVCenter);
    x2 = add(new QLineEdit, QStringLiteral("x2"));
    place(x2, 4560, 2085, 1020, 315);
    const QString rangeTip = QStringLiteral("Si vous superposez des courbes, ne changez pas les intervalles!");
    x1->setToolTip(rangeTip);
    x2->setToolTip(rangeTip);

    label(7, QStringLiteral("Exemples"), 120, 2655, 1080);
    ex.resize(4);
    for (int i = 0; i < 4; ++i) ex[i] = add(new QComboBox, QStringLiteral("ex(%1)").arg(i));
    place(ex[0], 1230, 2610, 4350, 315);
    ex[1]->hide();
    ex[2]->hide();

    // The token pad: six buttons a row.
    constexpr int padLeft = 5820, padTop = 90, pitchX = 525, pitchY = 465, bw = 480, bh = 405;
    auto pad = [&](QPushButton* b, int col, int row) {
        place(b, padLeft + col * pitchX, padTop + row * pitchY, bw, bh);
    };
    Number.resize(10);
    for (int i = 0; i < 10; ++i) {
        Number[i] = add(new QPushButton(QString::number(i)), QStringLiteral("Number(%1)").arg(i));
        connect(Number[i], &QPushButton::clicked, this, [this, i] { Number_Click(i); });
    }
    // Digits go calculator-style, 1 to 3 on row 2 and 7 to 9 on row 0; for 7, column (7 - 1) % 3 =
    // 0 and row 2 - 2 = 0.
    for (int i = 1; i <= 9; ++i) pad(Number[i], (i - 1) % 3, 2 - (i - 1) / 3);
    pad(Number[0], 0, 3);
    Decimal = add(new QPushButton(QStringLiteral(".")), QStringLiteral("Decimal"));
    pad(Decimal, 1, 3);
    connect(Decimal, &QPushButton::clicked, this, [this] { Decimal_Click(); });

    // Column and row of each token of kTokens, in the same order: "(" at column 3 row 0, "," at
    // column 2 row 3 beside the decimal point.
    static const int where[9][2] = {{3, 0}, {4, 0}, {5, 1}, {3, 1}, {4, 1}, {3, 2}, {4, 2}, {5, 2}, {2, 3}};
    bf.resize(9);
    for (int i = 0; i < 9; ++i) {
        bf[i] = add(new QPushButton(QString::fromLatin1(kTokens[i])), QStringLiteral("bf(%1)").arg(i));
        pad(bf[i], where[i][0], where[i][1]);
        connect(bf[i], &QPushButton::clicked, this, [this, i] { bf_Click(i); });
    }
    bf[2]->setToolTip(QStringLiteral("La variable x"));
    bf[8]->setToolTip(QStringLiteral("Virgule (pas séparateur décimal)"));
    bs = add(new QPushButton(vb::symbolText(QString(QChar(172)))), QStringLiteral("bs"));
    pad(bs, 5, 0);
    connect(bs, &QPushButton::clicked, this, [this] { bs_Click(); });

    cf = add(new QComboBox, QStringLiteral("cf"));
    cf->setMaxVisibleItems(16);
    // Under the pad's right half: left 5820 + 1575 = 7395, top 90 + 1395 + 45 = 1530, width 1530.
    place(cf, padLeft + 3 * pitchX, padTop + 3 * pitchY + 45, 3 * pitchX - 45, 315);
    connect(cf, &QComboBox::activated, this, [this] { cf_Click(); });

    place(ex[3], padLeft, 2085, 4530, 315);
    Command7 = add(new QPushButton(QStringLiteral(">>")), QStringLiteral("Command7"));
    place(Command7, 10440, 2070, 840, 345);
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    ex[3]->installEventFilter(this);
    connect(ex[0], &QComboBox::activated, this, [this] { ex_Click(0); });

    Command1 = add(new QPushButton(QStringLiteral("Tracer !")), QStringLiteral("Command1"));
    place(Command1, 9120, 90, 2160, 870);
    Command1->setFont(vb::vbFont(QStringLiteral("MS Sans Serif"), 12, true));
    Command3 = add(new QPushButton(QStringLiteral("Fourier")), QStringLiteral("Command3"));
    place(Command3, 9120, 1020, 2160, 405);
    Command6 = add(new QPushButton(QStringLiteral("CLS")), QStringLiteral("Command6"));
    place(Command6, 9120, 1485, 1035, 405);
    Command2 = add(new QPushButton(QStringLiteral("OFF")), QStringLiteral("Command2"));
    place(Command2, 10245, 1485, 1035, 405);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    ch1 = add(new Chart, QStringLiteral("ch1"));
    ch1->setRowCount(kRows);
    place(ch1, 0, 3120, 11400, 5430);

    his = add(new QComboBox, QStringLiteral("his"));
    his->hide();

    // f and f1 mirror each other.
    connect(f, &QPlainTextEdit::textChanged, this, [this] {
        // Each direction writes only a differing text, so an edit in one box sets the other once
        // and the echo stops there.
        const QString t = f->toPlainText();
        if (f1->toPlainText() != t) {
            f1->setPlainText(t);
            f1->moveCursor(QTextCursor::End);
        }
    });
    // Typing in f1 reaches f but not f_cour; cf_Click later builds on f's text, while bs_Click
    // rebuilds from the token history alone.
    connect(f1, &QPlainTextEdit::textChanged, this, [this] { set_f(f1->toPlainText()); });
    connect(x1, &QLineEdit::textChanged, this, [this] { x1_Change(); });
    connect(x2, &QLineEdit::textChanged, this, [this] { x2_Change(); });
    // A range is checked as it is typed without a word; the word comes when the user is done,
    // once: a click on a button that plots says it itself.
    for (QLineEdit* e : {x1, x2}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // The message is skipped only when the box lost focus to a mouse click on a plotting
            // button, which reports Range itself; Enter with the focus still inside always checks.
            if (!e->hasFocus() && leftForAPlot_) return;
            if (!vb::read_box(e->text())) say(fg_engine::Refusal::Range);
        });
    }
}

void fg::Form_Load() {
    // Each load starts from an empty formula and history, the full function list, no columns and
    // the range -1000 to 1000.
    state().f_cour.clear();
    his->clear();
    cf->clear();
    cf->addItems(fg_engine::function_names());
    cf->setCurrentIndex(-1);
    ch1->setColumnCount(0);
    setText(x1, QStringLiteral("-1000"));
    setText(x2, QStringLiteral("1000"));
    for (int i = 0; i < 3; ++i) ex[i]->clear();
    // The three example combos run in parallel: item k of ex(0) is a formula, and items k of the
    // hidden ex(1) and ex(2) are its range.
    for (const auto& e : fg_engine::kExamples) {
        ex[0]->addItem(QString::fromLatin1(e.formula));
        ex[1]->addItem(vb::Str(e.from));
        ex[2]->addItem(vb::Str(e.to));
    }
    ex[0]->setCurrentIndex(-1);
    fourier->hide();
}

void fg::Form_Activate() { Module1::prep_form(); }

bool fg::eventFilter(QObject* watched, QEvent* event) {
    // Focus coming back from the combo's own list or with the window is not a new arrival:
    // refilling then would lose the item just chosen.
    if (watched == ex[3] && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Any other reason, such as Tab or a click, refills it.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) ex_GotFocus(3);
    }
    // Before the box itself ends the editing: where the focus goes, the new owner already.
    if ((watched == x1 || watched == x2) && event->type() == QEvent::FocusOut) {
        // This FocusOut filter runs before editingFinished, so leftForAPlot_ is set by the time
        // that handler reads it.
        const QWidget* to = QApplication::focusWidget();
        leftForAPlot_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
                        (to == Command1 || to == Command7);
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- tokens

void fg::set_f(const QString& text) {
    if (f->toPlainText() != text) {
        f->setPlainText(text);
        f->moveCursor(QTextCursor::End);
    }
}

void fg::append_token(const QString& token) {
    // Each token goes into his as one item, so the backspace removes a whole token such as a
    // function name, not one character.
    his->addItem(token);
    state().f_cour += token;
    set_f(state().f_cour);
}

void fg::Number_Click(int index) { append_token(QString::number(index)); }
void fg::Decimal_Click() { append_token(fg_engine::decimal_token()); }
void fg::bf_Click(int index) { if (index >= 0 && index < 9) append_token(QString::fromLatin1(kTokens[index])); }

void fg::cf_Click() {
    const QString name = cf->currentText();
    his->addItem(name);
    // Starts from f's text rather than f_cour, so a formula typed in f1 is extended instead of
    // dropped.
    state().f_cour = f->toPlainText() + name;
    set_f(state().f_cour);
}

void fg::bs_Click() {
    // With an empty history the formula becomes empty; otherwise it is rebuilt from the tokens
    // left, dropping anything typed directly.
    if (his->count() > 0) his->removeItem(his->count() - 1);
    QString s;
    for (int i = 0; i < his->count(); ++i) s += his->itemText(i);
    state().f_cour = s;
    set_f(s);
}

// ---------------------------------------------------------------- plot

void fg::fill_column(const std::vector<fg_engine::Sample>& column) {
    // Chart rows are 1-based, so sample r - 1 goes to row r; a sample without a value clears its
    // cell, and a missing label leaves the row's label as it was.
    for (int r = 1; r <= static_cast<int>(column.size()); ++r) {
        const auto& s = column[r - 1];
        ch1->setRow(r);
        if (s.value) ch1->setData(vb::Str(*s.value));
        else ch1->clearData();
        if (s.label) ch1->setRowLabel(vb::Str(*s.label));
    }
}

void fg::say(fg_engine::Refusal refusal) {
    QString text;
    switch (refusal) {
    case fg_engine::Refusal::None: return;
    case fg_engine::Refusal::Range: text = QStringLiteral("Intervalle incorrect"); break;
    case fg_engine::Refusal::Unreadable: text = QStringLiteral("Fonction incorrecte"); break;
    case fg_engine::Refusal::Nowhere:
        text = QStringLiteral("La fonction n'est définie en aucun point de l'intervalle");
        break;
    case fg_engine::Refusal::LeftForTime:
        text = QStringLiteral("Des points n'ont pas été décidés dans le temps imparti : ils ne sont pas tracés");
        break;
    }
    vb::MsgBox(Module1::trad(QString(), text), vb::vbOKOnly);
}

fg_engine::Refusal fg::plot() {
    auto& st = state();
    const auto from = vb::read_box(x1->text()), to = vb::read_box(x2->text());
    const QString s = f->toPlainText();
    // Only a formula that would be newly stored is checked; its column, worked to check it, is
    // drawn as it is (each row worked once).
    const QString candidate = st.courbes.stored().contains(s) ? QString() : s;
    const auto refusal = fg_engine::refusal(candidate, from, to);
    // A bad range returns before stop_work, so a plot under way keeps running and its pending
    // verdict still comes.
    if (refusal == fg_engine::Refusal::Range) return refusal;
    stop_work();
    // A candidate with any refusal is not handed to the plot, which then draws only the stored
    // curves; the previous plot is passed in as it is replaced.
    plot_ = std::make_unique<fg_engine::Plot>(st.courbes.drawn(), refusal == fg_engine::Refusal::None ? candidate : QString(),
                                              ch1->RowCount(), from, to, plot_.get());
    drawnRows_.clear();
    lastDraw_.invalidate();
    ch1->setColumnCount(0);
    // The first slice runs at once, with the chart's repainting off until it returns.
    ch1->setRepaint(false);
    work();
    ch1->setRepaint(true);
    return refusal;
}

void fg::work() {
    // A timer firing with no plot yet or after the window closed does nothing.
    if (!plot_ || closed()) return;
    Hold hold(this);
    const functions::WorkClock clock;
    // The plot works rows until the callback finds 50 ms of processor time spent in this slice.
    plot_->work([&] { return clock.elapsed() >= kSlice; });
    // The rows come to the chart with the first slice, the last, a new formula's first value
    // (it is stored then) and a few times a second between: each drawing draws every curve again.
    if (!lastDraw_.isValid() || lastDraw_.hasExpired(kDrawEvery.count()) || plot_->done() ||
        plot_->drawn().size() > drawnRows_.size()) {
        draw_rows();
        lastDraw_.start();
    }
    if (!plot_->done()) {
        slices_.start();
        return;
    }
    // exchange clears speaks_ as it reads it, so the verdict is said once, by whichever slice
    // finishes the plot.
    if (std::exchange(speaks_, false)) say(plot_->verdict());
}

void fg::draw_rows() {
    // drawnRows_[i] counts the rows of column i already on the chart; a column whose index equals
    // drawnRows_.size() is reaching the chart for the first time.
    const auto columns = plot_->drawn();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const fg_engine::Column& c = *columns[i];
        const auto& rows = c.samples();
        // A column comes with every row's label and a gap where no value is known yet; then
        // only the rows worked since with a value change it.
        const bool added = i == static_cast<int>(drawnRows_.size());
        if (added) {
            // A new formula is stored once a row of it has a value, and drawn last; with a full
            // store, it is not.
            if (&c == plot_->candidate() && !state().courbes.store(c.formula())) break;
            ch1->setColumnCount(i + 1);
            ch1->setColumn(i + 1);
            ch1->setColumnLabel(c.formula());
            hooks::set_calculator_f1(c.formula());
            drawnRows_.push_back(0);
        }
        ch1->setColumn(i + 1);
        // A new column writes every row; an old one writes only rows after the last drawn up to
        // worked(): with 40 drawn and 55 worked, rows 41 to 55.
        for (int r = added ? 1 : drawnRows_[i] + 1; r <= (added ? static_cast<int>(rows.size()) : c.worked()); ++r) {
            const auto& s = rows[r - 1];
            ch1->setRow(r);
            if (s.value) ch1->setData(vb::Str(*s.value));
            else if (added) ch1->clearData();
            if (added && s.label) ch1->setRowLabel(vb::Str(*s.label));
        }
        drawnRows_[i] = c.worked();
    }
}

void fg::stop_work() {
    slices_.stop();
    // Clearing speaks_ means a plot started by a range edit rather than by Tracer finishes
    // silently.
    speaks_ = false;
}

void fg::Command1_Click() {
    const auto refusal = plot();
    say(refusal);
    // Returning on Range also keeps plot_ from being read when no plot was made.
    if (refusal == fg_engine::Refusal::Range) return;
    // Said once the rows are worked: now, or by the slice that ends them.
    speaks_ = true;
    // A plot finished within its first slice speaks now, since no later slice will.
    if (plot_->done()) {
        speaks_ = false;
        say(plot_->verdict());
    }
}

// While a range is typed, each change replots.
void fg::x1_Change() { plot(); }

void fg::x2_Change() { plot(); }

void fg::ex_Click(int index) {
    // Only ex(0) reacts. Setting x1 and x2 may already replot through their change handlers; the
    // chart is then cleared and Tracer plots again with messages.
    if (index != 0) return;
    const int k = ex[0]->currentIndex();
    if (k < 0) return;
    set_f(ex[0]->itemText(k));
    setText(x1, ex[1]->itemText(k));
    setText(x2, ex[2]->itemText(k));
    ch1->setColumnCount(0);
    Command1_Click();
}

// ---------------------------------------------------------------- curve list

void fg::ex_GotFocus(int index) {
    // Lists the stored curves with none selected, so the choice of a curve to remove starts fresh.
    if (index != 3) return;
    ex[3]->clear();
    ex[3]->addItems(state().courbes.stored());
    ex[3]->setCurrentIndex(-1);
}

void fg::Command7_Click() {
    // Removes the shown curve and replots the rest: with A, B, C stored and B shown, the store is
    // cleared, A and C are assigned back, and Tracer runs with the formula boxes emptied.
    f1->setPlainText(QString());
    const QString shown = ex[3]->currentText();
    const int i = ex[3]->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) ex[3]->removeItem(i);
    QStringList left;
    for (int j = 0; j < ex[3]->count(); ++j) left << ex[3]->itemText(j);
    Command6_Click();
    state().courbes.assign(left);
    Command1_Click();
}

void fg::Command6_Click() {
    // Stops slicing before the store is emptied, so no pending slice draws the old curves again.
    stop_work();
    state().courbes.clear();
    ch1->setColumnCount(0);
}

void fg::Command2_Click() { Forms::unload(Name()); }
