// The keypad column: tape, display and keys, wired to the CalcEngine that holds their state.
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>

#include "calculator.h"
#include "calculator/calc_engine.h"
#include "core/outcome.h"
#include "core/translation.h"
#include "pictures.h"
#include "platform/dialogs.h"
#include "platform/paste_guard.h"
#include "platform/platform.h"
#include "widgets.h"

namespace {
// The key grid: 6 columns from x 30, 8 rows from y 1740 to 4620.
constexpr int kGridLeft = 30, kGridTop = 1740, kCellW = 500, kCellH = 360, kKeyW = 480, kKeyH = 345;
// Rows 0 and 1 and the first four cells of row 2 are kept for the function keys:
//   row 0: fctn(0)..fctn(5)   row 1: fctn(6)..fctn(11)   row 2: fctn(12), fctn(13), Command9, Command10
// Keys of the keypad: name, caption, row, column, rows spanned.
struct KeyCell {
    // Widget name passed to add(); build_keypad also tests it to choose which member pointer keeps
    // the button.
    const char* name;
    const char* caption;
    // Grid cell of the key's top-left corner and the number of rows it covers; only the "=" key
    // spans 2.
    int row, col, rows;
};
// Covers rows 2 to 7, and Number(0..9) and Operator(0..5) each appear once, so every slot of
// Number and Operator gets a button; "=" fills column 5 of rows 6 and 7, so row 7 lists only
// columns 0 to 3.
constexpr KeyCell kKeys[] = {
    {"Command17", "<", 2, 4, 1}, {"Command18", ">", 2, 5, 1},
    {"sto", "STO", 3, 0, 1},      {"rcl0", "RCL", 3, 1, 1},     {"pi_b", "p", 3, 2, 1},
    {"Command26", "e", 3, 3, 1},  {"Command30", "Alea", 3, 4, 1}, {"Command27", "+/-", 3, 5, 1},
    {"Number(7)", "7", 4, 0, 1},  {"Number(8)", "8", 4, 1, 1},  {"Number(9)", "9", 4, 2, 1},
    {"Operator(0)", "/", 4, 3, 1}, {"Cancel", "C", 4, 4, 1},    {"CancelEntry", "CE", 4, 5, 1},
    {"Number(4)", "4", 5, 0, 1},  {"Number(5)", "5", 5, 1, 1},  {"Number(6)", "6", 5, 2, 1},
    {"Operator(2)", "x", 5, 3, 1}, {"Command43", "+ 1", 5, 4, 1}, {"Command44", "- 1", 5, 5, 1},
    {"Number(1)", "1", 6, 0, 1},  {"Number(2)", "2", 6, 1, 1},  {"Number(3)", "3", 6, 2, 1},
    {"Operator(3)", "-", 6, 3, 1}, {"Operator(5)", "^", 6, 4, 1}, {"Operator(4)", "=", 6, 5, 2},
    {"off", "OFF", 7, 0, 1},      {"Number(0)", "0", 7, 1, 1},  {"Decimal", ",", 7, 2, 1},
    {"Operator(1)", "+", 7, 3, 1},
};
}  // namespace

// The keypad's handlers forward to this shared CalcEngine, and refresh_keypad copies its state
// back into the widgets.
CalcEngine& Calculator::engine() const { return Forms::state<CalcEngine>(); }

QPushButton* Calculator::key(const QString& caption, const QString& name, int row, int col, int rows) {
    auto* b = add(new QPushButton(caption), name);
    // Height grows by one cell pitch per extra row: the "=" key (row 6, column 5, 2 rows) stands
    // at x 2530, y 3900 and is 345 + 360 = 705 high, ending at 4605, the bottom edge of row 7's
    // keys.
    place(b, kGridLeft + kCellW * col, kGridTop + kCellH * row, kKeyW, kKeyH + kCellH * (rows - 1));
    return b;
}

// Builds the tape, display and key widgets; wire_keypad connects them later, and its loops rely on
// the Number and Operator slots filled here.
void Calculator::build_keypad() {
    rd1 = add(new QPlainTextEdit, QStringLiteral("rd1"));
    place(rd1, 30, 30, 2595, 1140);
    Command13 = add(new QPushButton(QStringLiteral("CH")), QStringLiteral("Command13"));
    place(Command13, 2655, 30, 360, 360);
    Command11 = add(new QPushButton, QStringLiteral("Command11"));
    Command11->setIcon(pictures::copy_icon());
    place(Command11, 2655, 420, 360, 360);
    Command12 = add(new QPushButton, QStringLiteral("Command12"));
    Command12->setIcon(pictures::paste_icon());
    place(Command12, 2655, 810, 360, 360);

    voir_s = add(new QPushButton, QStringLiteral("voir_s"));
    place(voir_s, 30, 1245, 330, 405);
    readout = add(new QLineEdit, QStringLiteral("readout"));
    readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = readout->font();
    // A font set in pixels has no point size and the other way round, so whichever is set gets
    // scaled: 14 px becomes 14 * 7 / 5 = 19 px in integer arithmetic, 10 pt becomes 14 pt.
    if (big.pixelSize() > 0) big.setPixelSize(big.pixelSize() * 7 / 5);
    else big.setPointSizeF(big.pointSizeF() * 1.4);
    readout->setFont(big);
    place(readout, 390, 1245, 2235, 405);
    Command5 = add(new QPushButton, QStringLiteral("Command5"));
    place(Command5, 2655, 1245, 360, 405);
    connect(voir_s, &QPushButton::clicked, this, &Calculator::voir_s_Click);
    connect(Command5, &QPushButton::clicked, this, &Calculator::Command5_Click);

    // Sized before the loop so the indexed stores below stay in range; a slot the table left out
    // would stay null.
    Number.assign(10, nullptr);
    Operator.assign(6, nullptr);
    for (const KeyCell& k : kKeys) {
        const QString name = QLatin1String(k.name);
        QString caption = QString::fromUtf8(k.caption);
        QPushButton* b = key(caption, name, k.row, k.col, k.rows);
        // Only one character after the parenthesis is read: "Number(7)" gives index 7 and
        // "Operator(4)" gives 4, so the scheme holds only for one-digit indexes.
        if (name.startsWith(QLatin1String("Number("))) Number[name.mid(7, 1).toInt()] = b;
        else if (name.startsWith(QLatin1String("Operator("))) Operator[name.mid(9, 1).toInt()] = b;
        else if (name == QLatin1String("Decimal")) Decimal = b;
        else if (name == QLatin1String("Cancel")) Cancel = b;
        else if (name == QLatin1String("CancelEntry")) CancelEntry = b;
        else if (name == QLatin1String("pi_b")) pi_b = b;
        else if (name == QLatin1String("Command26")) Command26 = b;
        else if (name == QLatin1String("Command30")) Command30 = b;
        else if (name == QLatin1String("Command27")) Command27 = b;
        else if (name == QLatin1String("Command43")) Command43 = b;
        else if (name == QLatin1String("Command44")) Command44 = b;
        else if (name == QLatin1String("sto")) sto = b;
        else if (name == QLatin1String("rcl0")) rcl0 = b;
        else if (name == QLatin1String("Command17")) Command17 = b;
        else if (name == QLatin1String("Command18")) Command18 = b;
        else if (name == QLatin1String("off")) off = b;
    }
    // The key shows the vb::symbolText form of its caption instead of the plain letter from the
    // table.
    pi_b->setText(vb::symbolText(QStringLiteral("p")));
    Command30->setToolTip(QStringLiteral("Génération aléatoire entre 0 et 1"));
}

// Needs build_keypad, build_pages (rcl1, Command6, Command7, Combo1) and build_strip (dg) to have
// run, since it connects buttons those create and indexes dg[0] and dg[1].
void Calculator::wire_keypad() {
    for (int i = 0; i < 10; ++i) connect(Number[i], &QPushButton::clicked, this, [this, i] { Number_Click(i); });
    for (int i = 0; i < 6; ++i) connect(Operator[i], &QPushButton::clicked, this, [this, i] { Operator_Click(i); });
    const std::pair<QPushButton*, void (Calculator::*)()> plain[] = {
        {Decimal, &Calculator::Decimal_Click},     {Cancel, &Calculator::Cancel_Click},
        {CancelEntry, &Calculator::CancelEntry_Click}, {pi_b, &Calculator::pi_b_Click},
        {Command26, &Calculator::Command26_Click}, {Command30, &Calculator::Command30_Click},
        {Command27, &Calculator::Command27_Click}, {Command43, &Calculator::Command43_Click},
        {Command44, &Calculator::Command44_Click}, {sto, &Calculator::sto_Click},
        {rcl0, &Calculator::rcl0_Click},           {rcl1, &Calculator::rcl1_Click},
        {Command6, &Calculator::Command6_Click},   {Command7, &Calculator::Command7_Click},
        {Command17, &Calculator::Command17_Click}, {Command18, &Calculator::Command18_Click},
        {Command13, &Calculator::Command13_Click}, {Command11, &Calculator::Command11_Click},
        {Command12, &Calculator::Command12_Click}, {off, &Calculator::off_Click},
    };
    // Each pair connects a button's clicked signal straight to a handler that takes no arguments.
    for (const auto& [button, handler] : plain) connect(button, &QPushButton::clicked, this, handler);
    for (int i = 0; i < 2; ++i)
        connect(dg[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Checking one radio button unchecks the other and both emit toggled, so only the
            // newly checked one reaches dg_Click: index 0 Radians, 1 Degrés.
            if (on) dg_Click(i);
        });
    // textChanged also fires for text set from code, so the engine's display follows every change;
    // refresh_keypad sets only text that differs, so what it mirrors back is the value the engine
    // already holds.
    connect(readout, &QLineEdit::textChanged, this, [this](const QString& t) { engine().set_display(t); });
    // A user edit emits both signals, so the engine gets set_display and user_edit for it, while
    // text set from code reaches only set_display.
    connect(readout, &QLineEdit::textEdited, this, [this](const QString& t) { engine().user_edit(t); });
    // Changes to the tape, whether typed or set by refresh_keypad, are handed back to the engine.
    connect(rd1, &QPlainTextEdit::textChanged, this, [this] { engine().set_tape(rd1->toPlainText()); });
    // Routes the readout's key, mouse and focus events through eventFilter before the line edit
    // handles them.
    readout->installEventFilter(this);
}

// Copies the engine's state into the widgets, touching only what differs.
void Calculator::refresh_keypad() {
    const CalcEngine& eng = engine();
    if (readout->text() != eng.display()) readout->setText(eng.display());
    if (rd1->toPlainText() != eng.tape()) {
        rd1->setPlainText(eng.tape());
        // After new text the view scrolls to the end, so the latest line of the tape stays in
        // sight.
        rd1->moveCursor(QTextCursor::End);
        rd1->ensureCursorVisible();
    }
    // Only Combo1[7] mirrors the engine's memory list; build_pages creates no other Combo1 slot.
    QComboBox* mem = Combo1[7];
    QStringList items;
    for (int i = 0; i < mem->count(); ++i) items << mem->itemText(i);
    // The list is rebuilt only when its items differ, because clear() also wipes the text being
    // typed in the editable box.
    if (items != eng.memory()) {
        const QString edit = mem->currentText();
        mem->clear();
        mem->addItems(eng.memory());
        // No entry stays selected after a rebuild: the box holds the saved edit text with index
        // -1, so Command7 removes nothing until an entry is picked again.
        mem->setCurrentIndex(-1);
        mem->setEditText(edit);
    }
}

// Returning true consumes the event; every case that does not take the input falls through to
// Form::eventFilter.
bool Calculator::eventFilter(QObject* watched, QEvent* e) {
    if (watched == readout) {
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            // Enter does not reach the line edit: readout_KeyDown moves the focus to the "=" key,
            // and the focus-out that follows runs readout_LostFocus.
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                readout_KeyDown(13);
                return true;
            }
            // When start_typed_entry declines the pasted text, the key event carries on to the
            // checks below.
            if (const auto source = vb::pasteSource(ke)) {
                // Pasted after an operator, the text is the next number, as typed text is.
                if (start_typed_entry(vb::pasteText(*source))) return true;
            }
            const QString t = ke->text();
            // Only a single printable character typed without Ctrl is considered, so shortcuts and
            // keys with no text pass through untouched.
            if (t.size() == 1 && t[0].isPrint() && !(ke->modifiers() & Qt::ControlModifier)) {
                // The engine may map the typed character to another; the mapped one is what starts
                // a new entry or is inserted.
                const QChar c = engine().typed(t[0]);
                if (start_typed_entry(QString(c))) return true;
                // A mapped character is inserted here, since letting the event through would
                // insert the original one; the engine is then told of the edit explicitly.
                if (c != t[0]) {
                    readout->insert(QString(c));
                    engine().user_edit(readout->text());
                    return true;
                }
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // The middle button pastes the selection: after an operator it is the next number too.
            if (static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection() &&
                start_typed_entry(vb::pasteText(QClipboard::Selection)))
                return true;
        } else if (e->type() == QEvent::FocusOut) {
            // A popup such as the line edit's context menu takes the focus with PopupFocusReason
            // and also leaves the entry open; any other reason, including the "=" key taking focus
            // after Enter, runs readout_LostFocus.
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            // Switching to another program is not a loss of focus inside the window.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) readout_LostFocus();
        }
    }
    return Form::eventFilter(watched, e);
}

// The new number replaces the display whatever it showed, and what is typed next follows it, even
// where it reads as the text already shown (2 after "2 x") and the caret stood elsewhere.
bool Calculator::start_typed_entry(const QString& text) {
    // When the engine declines, nothing changes and the caller lets the input go on as usual.
    if (!engine().start_entry(text)) return false;
    readout->deselect();
    // Clears any selection and puts the caret after the last character, so the next typed
    // character is appended to the new number instead of replacing a selection.
    readout->end(false);
    return true;
}

// Each of these handlers forwards one click to the engine and does nothing else with the widgets.
void Calculator::Number_Click(int i) { engine().digit(i); }
void Calculator::Decimal_Click() { engine().decimal(); }
// The button named Operator(i) sends the symbol kOperators[i], so the key table's indexes must
// follow that array's order.
void Calculator::Operator_Click(int i) { engine().operator_key(QLatin1String(CalcEngine::kOperators[i])); }
void Calculator::Cancel_Click() { engine().clear(); }
void Calculator::CancelEntry_Click() { engine().clear_entry(); }
void Calculator::pi_b_Click() { engine().pi_key(); }
void Calculator::Command26_Click() { engine().e_key(); }
void Calculator::Command30_Click() { engine().alea(); }
void Calculator::Command27_Click() { engine().change_sign(); }
void Calculator::Command43_Click() { engine().plus_one(); }
void Calculator::Command44_Click() { engine().minus_one(); }
void Calculator::sto_Click() { engine().sto(); }
void Calculator::rcl0_Click() { engine().rcl0(); }
// Passes both the box's text and its index; the index is -1 when the text was typed rather than
// picked, as after a list rebuild.
void Calculator::rcl1_Click() { engine().rcl1(Combo1[7]->currentText(), Combo1[7]->currentIndex()); }
void Calculator::Command6_Click() { engine().clear_memory(); }
void Calculator::Command7_Click() {
    // Text typed over the selected entry leaves no entry selected.
    const QComboBox* mem = Combo1[7];
    const int i = mem->currentIndex();
    // Removes entry i only while the box still shows that entry's text unchanged.
    if (i >= 0 && mem->currentText() == mem->itemText(i)) engine().remove_memory(i);
}
void Calculator::Command17_Click() { engine().undo(); }
void Calculator::Command18_Click() { engine().redo(); }
void Calculator::Command13_Click() { engine().clear_tape(); }
void Calculator::Command11_Click() { engine().copy(); }
void Calculator::Command12_Click() {
    // On refusal the engine's refusal() reason is turned into text and shown once the click has
    // finished.
    if (!engine().paste()) failure_message(numeric::reason_text(engine().refusal()));
}
void Calculator::readout_KeyDown(int KeyCode) {
    // 13 is the code eventFilter passes for Return and Enter; any other code does nothing.
    if (KeyCode == 13) Operator[4]->setFocus();
}
void Calculator::readout_LostFocus() {
    // A refused display is reported the same way as a refused paste.
    if (!engine().display_lost_focus()) failure_message(numeric::reason_text(engine().refusal()));
}

// Shown once the click or key that ended the entry has done its work, so that no key is left
// pressed under the box.
void Calculator::failure_message(const QString& message) {
    // The lambda holds its own copy of the message, since it runs after this call has returned.
    after_input([message] { vb::MsgBox(Module1::trad(QString(), message), vb::vbOKOnly); });
}
void Calculator::dg_Click(int index) { engine().set_angle_mode(index); }
void Calculator::mem_op() { engine().mem_op(); }
