// The number tools: combinatorics and "Fact" on page 1, the keypad's "Fact", the prime, binomial
// and fraction keys of page 2, and the powers panel of the full window, wired to number_tools.
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calculator.h"
#include "calculator/calc_engine.h"
#include "calculator/number_tools.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/vbconv.h"
#include "widgets.h"

namespace {
// Page 1: the combinatorics box under the memory list (page coordinates, twips).
constexpr int kCombLeft = 1140, kCombTop = 800, kRowH = 315;
// Page 2: the prime, binomial and fraction keys left of the function keys.
constexpr int kP2Left = 1140, kP2Top = 120, kP2KeyW = 1080, kP2KeyH = 345, kP2Step = 1140;
// The powers panel in its region of the full window: "<= N" column, N column, "> N" column.
constexpr int kPowLeft = 9165, kPowCol = 870, kPowBoxW = 810, kPowTop = 5190, kPowRow = 262, kPowBoxH = 255;

// Shows the wait cursor for as long as it lives; the handlers scope it to the computation, so the
// cursor is back before any message box opens. Copying is disabled so each set is matched by
// exactly one restore.
class Hourglass {
public:
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// The text goes through Module1::trad before the OK-only box.
void message(const QString& text) { vb::MsgBox(Module1::trad(QString(), text), vb::vbOKOnly); }
}  // namespace

void Calculator::build_number_panel() {
    // Combinatorics on page 1.
    lbl_combinatoire = add(new QLabel(QStringLiteral("Combinatoire"), page_1), QStringLiteral("lbl_combinatoire"));
    place(lbl_combinatoire, kCombLeft, kCombTop, 2400, 255);
    // The n, m and r boxes stand on one row at y 1070, the keys below it at 1070 + 315 + 60 =
    // 1445.
    constexpr int row = kCombTop + 270;
    // Each label is 240 wide and its box starts 300 further right: n at 1080 with its box from
    // 1380, m at 2040 from 2340, r at 3000 from 3300.
    auto boxed = [this](QLabel*& l, QLineEdit*& e, const QString& caption, const QString& name, int left,
                             int width) {
        l = add(new QLabel(caption, page_1), QStringLiteral("lbl_") + name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, left, row, 240, kRowH);
        e = add(new QLineEdit(page_1), name);
        place(e, left + 300, row, width, kRowH);
    };
    boxed(lbl_n1, n1, QStringLiteral("n"), QStringLiteral("n1"), kCombLeft - 60, 600);
    boxed(lbl_m1, m1, QStringLiteral("m"), QStringLiteral("m1"), kCombLeft + 900, 600);
    boxed(lbl_r1, r1, QStringLiteral("r"), QStringLiteral("r1"), kCombLeft + 1860, 1380);
    constexpr int keys = row + kRowH + 60;
    auto p1_key = [this](const QString& caption, const QString& name, int col) {
        auto* b = add(new QPushButton(caption, page_1), name);
        place(b, kCombLeft + 870 * col, keys, 810, kRowH);
        return b;
    };
    Command2 = p1_key(QStringLiteral("n!"), QStringLiteral("Command2"), 0);
    Command3 = p1_key(QStringLiteral("Anm"), QStringLiteral("Command3"), 1);
    Command4 = p1_key(QStringLiteral("Cnm"), QStringLiteral("Command4"), 2);
    Command20 = p1_key(QStringLiteral("Fact"), QStringLiteral("Command20"), 3);
    Command20->setToolTip(QStringLiteral("Factorisation du nombre entier rappelé !"));

    // The keypad's own "Fact".
    Command9 = key(QStringLiteral("Fact"), QStringLiteral("Command9"), 2, 2);
    // Command9 sits in row 2, column 2 of the keypad grid, the cell kept for it, at x 1030, y
    // 2460.
    Command9->setToolTip(QStringLiteral("Factorisations"));
    fit_caption(Command9);

    // Page 2.
    auto p2_key = [this](const QString& caption, const QString& name, int row2, int col) {
        auto* b = add(new QPushButton(caption, p_2), name);
        // Rows are 405 apart and columns 1140, so the four keys form a 2 x 2 block from (1140,
        // 120).
        place(b, kP2Left + kP2Step * col, kP2Top + 405 * row2, kP2KeyW, kP2KeyH);
        return b;
    };
    Command41 = p2_key(QStringLiteral("< Prem"), QStringLiteral("Command41"), 0, 0);
    Command42 = p2_key(QStringLiteral("Prem >"), QStringLiteral("Command42"), 0, 1);
    Command51 = p2_key(QStringLiteral("(x+y)^n"), QStringLiteral("Command51"), 1, 0);
    Command52 = p2_key(QStringLiteral("Fract"), QStringLiteral("Command52"), 1, 1);

    // The powers panel: each row pairs a quantity "<= N" (left) with "> N" (right); N, "Calc"
    // and the sum of the integers stand in the middle column.
    scc.assign(10, nullptr);
    // scc[0] is the N input, kept in step with the readout by readout_Change, so it has no
    // tooltip; scc[1..9] receive the results.
    const char* tips[10] = {nullptr,
                            "1er Carré <= N",
                            "1er Carré > N",
                            "1er Cube <= N",
                            "1er Cube > N",
                            "Somme des entiers jusqu'à N",
                            "Somme des Carrés <= N",
                            "Somme des Carrés > N",
                            "Somme des Cubes <= N",
                            "Somme des Cubes > N"};
    // {row, column} for each box: N at row 0 in the middle column, and the middle of row 1 left
    // for the Calc key at (10035, 5452).
    const int cells[10][2] = {{0, 1}, {0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 1}, {2, 0}, {2, 2}, {3, 0}, {3, 2}};
    QFont small = font();
    small.setPixelSize(11);
    for (int i = 0; i < 10; ++i) {
        auto* e = add(new QLineEdit, QStringLiteral("scc(%1)").arg(i));
        e->setFont(small);
        e->setTextMargins(0, 0, 0, 0);
        if (tips[i]) e->setToolTip(QString::fromUtf8(tips[i]));
        place(e, kPowLeft + kPowCol * cells[i][1], kPowTop + kPowRow * cells[i][0], kPowBoxW, kPowBoxH);
        scc[i] = e;
    }
    Command63 = add(new QPushButton(QStringLiteral("Calc")), QStringLiteral("Command63"));
    Command63->setFont(small);
    place(Command63, kPowLeft + kPowCol, kPowTop + kPowRow, kPowBoxW, kPowBoxH);

    const std::pair<QPushButton*, void (Calculator::*)()> plain[] = {
        {Command2, &Calculator::Command2_Click},   {Command3, &Calculator::Command3_Click},
        {Command4, &Calculator::Command4_Click},   {Command20, &Calculator::Command20_Click},
        {Command9, &Calculator::Command9_Click},   {Command41, &Calculator::Command41_Click},
        {Command42, &Calculator::Command42_Click}, {Command51, &Calculator::Command51_Click},
        {Command52, &Calculator::Command52_Click}, {Command63, &Calculator::Command63_Click},
    };
    for (const auto& [button, handler] : plain) connect(button, &QPushButton::clicked, this, handler);
    // A second connection to the readout's textChanged, besides the engine's, so scc[0] follows
    // every change of the display.
    connect(readout, &QLineEdit::textChanged, this, [this] { readout_Change(); });
    if (!readout->text().isEmpty()) readout_Change();  // built after the first view: the readout shows a number
}

namespace {
// The message, if any, is shown before the lines go to the tape.
void append_lines(CalcEngine& eng, const number_tools::Outcome& o) {
    if (!o.message.isEmpty()) message(o.message);
    for (const QString& line : o.lines) eng.append_tape(line);
}
}  // namespace

void Calculator::Command2_Click() {
    // r1 receives whatever text combinatorics returns for the n1 and m1 boxes.
    r1->setText(number_tools::combinatorics(number_tools::Comb::Factorial, n1->text(), m1->text()));
}
void Calculator::Command3_Click() {
    r1->setText(number_tools::combinatorics(number_tools::Comb::Arrangements, n1->text(), m1->text()));
}
void Calculator::Command4_Click() {
    r1->setText(number_tools::combinatorics(number_tools::Comb::Combinations, n1->text(), m1->text()));
}

// Factorises what the memory box shows, typed or picked; the inner block ends the wait cursor
// before any message.
void Calculator::Command20_Click() {
    number_tools::Outcome o;
    {
        Hourglass busy;
        o = number_tools::fact(Combo1[7]->currentText());
    }
    append_lines(engine(), o);
}

void Calculator::Command9_Click() {
    // Copies the readout into the memory box's edit text, overwriting what was typed there, then
    // runs the same factorisation as page 1's Fact.
    Combo1[7]->setEditText(readout->text());
    Command20_Click();
}

namespace {
void prime_key(CalcEngine& eng, bool next) {
    number_tools::PrimeOutcome o;
    {
        Hourglass busy;
        o = next ? number_tools::next_prime(eng.display()) : number_tools::previous_prime(eng.display());
    }
    if (!o.message.isEmpty()) message(o.message);
    // No prime found leaves the display as it was, after any message.
    if (!o.prime) return;
    // Every digit: the general form would round a prime from 10^15 on.
    eng.set_display(QString::number(static_cast<qulonglong>(*o.prime)));
    eng.set_last_key(QStringLiteral("NUMS"));
}
}  // namespace

void Calculator::Command41_Click() { prime_key(engine(), false); }
void Calculator::Command42_Click() { prime_key(engine(), true); }

// Unlike the other page-2 keys, this one shows no wait cursor.
void Calculator::Command51_Click() { append_lines(engine(), number_tools::binomial(engine().display())); }

void Calculator::Command52_Click() {
    number_tools::Outcome o;
    {
        Hourglass busy;
        o = number_tools::fract(engine().display());
    }
    append_lines(engine(), o);
}

void Calculator::Command63_Click() {
    const number_tools::Powers p = number_tools::powers(scc[0]->text());
    // Only boxes with a value are written; the others keep their previous text.
    for (int i = 1; i < 10; ++i)
        if (p.boxes[i]) scc[i]->setText(*p.boxes[i]);
    // The overflow message comes after the boxes are filled.
    if (p.overflow) overflow_message();
}

void Calculator::readout_Change() {
    // When scc0 gives no text, scc[0] keeps what it had.
    if (const auto t = number_tools::scc0(readout->text())) scc[0]->setText(*t);
}
