#pragma once
// The calculator's keypad without widgets: display, tape, memory list, undo/redo history and
// a chain of operators evaluated strictly left to right (2 + 3 x 4 = gives 20).
//
// The window only forwards clicks and reads the state back. It keeps its widgets in step in
// both directions:
//   - after any change the engine calls the hook given to set_on_change(); the window then
//     copies display(), tape() and memory() into readout, rd1 and Combo1(7), writing a widget
//     only when its text differs, and puts rd1's caret at the end;
//   - what the user types into readout or rd1 comes back through set_display() / set_tape();
//     the user's own edits of readout also through start_entry() (before a key's text goes in)
//     and user_edit(), which make them the number being entered.
//
// Operands stay the texts they were taken from until an operation converts them (user-format
// conversion). A value the engine computes (an operation, a function key, pi, e, RCL, +/-, a
// display text evaluated) is shown rounded to 15 digits, but the next operator or key takes the
// computed value itself while the display still shows it ("1 / 3 = x 3 =" gives 1); once the
// display's text changes (a digit, the user's typing), the text is the number.
//
// The operators and the "+ 1" and "- 1" keys work exactly (functions::Number): a number keyed or
// typed is its decimal, every digit, so "0,3 - 0,1 - 0,2 =" gives 0, "0,1 x 3 - 0,3 =" 0 and
// "1,0000000000000001 - 1 =" 1E-16; a function's value is its decimal when the display shows it
// whole, else its double. The exact value of a result stays behind the display ("1E16 + 1 - 1E16 ="
// gives 1, "1 / 3 = x 3 =" 1). A result to show with no double (not 0, past the largest or below
// the smallest normal one) fails, OutOfRange; a number typed alone stays as typed, whatever its
// size, and the keys act on its exact value.
//
// An operation that fails shows no number: the display is emptied, the chain is cleared and the
// next number starts afresh (last_key "CE"), and the failure hook is told why: "Division par
// zéro"; "Dépassement de capacité" for a result past the largest double or not 0 but below the
// smallest normal one (numeric::in_range), or past 10^+-100000 (a step too long to work exactly is
// its exact value rounded once from balls, so that x², x and ^ 2 agree); "La fonction n'est pas
// définie en ce point" for an undefined power such as (-2)^0.5 or 0^-1; "Expression incorrecte"
// for an operand that is not a number. Function keys, "+ 1" and "- 1" fail the same way through
// fail(); a display text that fails says the reason of its failing step (refusal()), "Expression
// incorrecte" only for a text that does not read. NaN and infinity never reach the display or the
// tape.
//
// Undo and redo give back the exact values behind the operands and the display that the record
// had, so that "1 / 3 = x 4 < 3 =" gives 1.
//
// last_key after each key:
//   | key                                              | last_key                       |
//   |--------------------------------------------------|--------------------------------|
//   | digit, decimal, pi, e (when taken), Alea, +/-,    | "NUMS"                         |
//   | +1, -1, both RCL, paste, text the user types into |                                |
//   | the display                                      |                                |
//   | operator                                         | "OPS"; "NEG" when it starts a  |
//   |                                                  | negative number                |
//   | STO after a number being entered                 | "STO": an operator still takes |
//   |                                                  | the number, a digit starts a   |
//   |                                                  | new one                        |
//   | C / CE, a display text, an operation or a key    | "NONE" / "CE"                  |
//   | that fails                                       |                                |
//   | undo, redo                                       | the value restored             |
//
// History step (mem_op): drop the records after hist_pos (the redo tail), append one record
// of the state, move hist_pos to it, and put the display on the tape unless it is empty, a
// zero display, a number being entered (last_key "NUMS" or "STO") or the same as the last
// tape line.
//
// The tape is one text whose lines are separated by "\n".
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/expression.h"
#include "core/outcome.h"
#include "platform/vbvariant.h"

class CalcEngine {
public:
    // Operator captions in the order of the keys Operator(0) .. Operator(5).
    static constexpr std::array<const char*, 6> kOperators = {"/", "+", "x", "-", "=", "^"};

    // A display kept in the history: the first `head` characters of a text it shares with the
    // records next to it, then its own `tail`. A number keyed digit by digit grows one shared
    // text, so that each key keeps a few characters, not a copy of the whole display.
    struct KeptText {
        std::shared_ptr<QString> shared;
        qsizetype head = 0;
        qsizetype used = 0;  // the most of `shared` any record up to this one reads
        QString tail;
        QString text() const { return shared ? shared->left(head) + tail : tail; }
    };
    // A computed value behind the display while the display shows `text`.
    struct Shown {
        functions::Number value;
        QString text;
    };
    // One history record: the texts of the seven hidden lists Combo1(0) .. Combo1(6), and the
    // exact values behind the operands and the display, which undo and redo give back.
    struct Record {
        QString op_a, op_b, dec_flag, nb_ops, last_key, op_pending;
        KeptText kept_display;
        std::optional<functions::Number> a_number, b_number;
        std::optional<Shown> behind;
        QString display() const { return kept_display.text(); }
    };

    CalcEngine();

    // Called after every change of the state that the window shows.
    void set_on_change(std::function<void()> hook) { on_change_ = std::move(hook); }
    // Called with the French text of the message when an operation or a key fails; with no
    // hook the message box is shown at once.
    void set_on_failure(std::function<void(const QString&)> hook) { on_failure_ = std::move(hook); }

    // The window's load step: the engine reset, the decimal separator of the user's format,
    // the zero display, and the angle mode read from the setting "drg" (kept when the stored
    // text is not a number). The display, tape, memory list and history lists return to
    // empty, as the window's controls do; the operands, the memory value and the last tape
    // line outlive a reload of the window.
    void load();

    // Keys of the keypad.
    void digit(int d);                       // Number(d)
    // Decimal: while a number is being entered, its separator is added once, at the end of a
    // display of plain digits (typed or keyed); a display that has it already, or a number being
    // typed in exponent form, is left alone. A computed value shown in exponent form is no number
    // being entered: the key starts a new one, as after an operator.
    void decimal();
    void operator_key(const QString& c);     // Operator(i), c = kOperators[i]
    void clear();                            // Cancel "C"
    void clear_entry();                      // CancelEntry "CE"
    void pi_key();                           // pi_b
    void e_key();                            // Command26 "e"
    void alea();                             // Command30 "Alea"
    void change_sign();                      // Command27 "+/-"
    void plus_one();                         // Command43 "+ 1"
    void minus_one();                        // Command44 "- 1"
    void sto();                              // sto "STO": ends the number being entered
    void rcl0();                             // rcl0 "RCL" of the keypad
    // rcl1 "RCL" of page 1: the memory list's text (the selected entry or what was typed into
    // it); with nothing there, the last value stored. The entry at `index`, while the text is
    // still its own, gives the value stored, as the keypad's RCL does.
    void rcl1(const QString& memory_text, int index = -1);
    void clear_memory();                     // Command6 "C" of page 1
    void remove_memory(int index);           // Command7 "CE" of page 1: the selected entry
    void undo();                             // Command17 "<"
    void redo();                             // Command18 ">"
    void clear_tape();                       // Command13 "CH"
    void copy() const;                       // Command11: display to the clipboard
    // Command12: the clipboard's text to the display, evaluated at once as when the display
    // loses the focus; false when it fails (the display is then empty). An empty clipboard
    // changes nothing.
    bool paste();
    // A character typed into the display: the character to enter ("." and "," become the
    // decimal separator).
    QChar typed(QChar c) const;
    // Text typed or pasted into the display while no number is being entered: like a digit key,
    // it starts a new number, which replaces the display (after a minus sign waiting for its
    // number, it follows the sign; a lone separator gives the zero display). Returns false, and
    // changes nothing, while a number is being entered: the text then goes where the caret is.
    bool start_entry(const QString& text);
    // The user changed the display's text (typing, pasting, deleting): it is the number being
    // entered, as a typed "." makes it, and keyed digits go at its end.
    void user_edit(const QString& text);
    // The display loses the focus: its text is evaluated as an expression. A text that fails
    // leaves the display empty, its place open to the next number as after "CE", and returns
    // false; the caller says refusal(). A number typed alone stays as typed where it has no
    // double (1E-400), for the next key; a result with none fails, OutOfRange. A minus sign
    // waiting for its number is left as it is.
    bool display_lost_focus();
    // Why the last display_lost_focus or paste failed.
    numeric::Reason refusal() const { return refusal_; }
    // dg(index) clicked: 0 radians, else degrees; saved at once as "drg".
    void set_angle_mode(int index);

    // Shared with the other panels of the main window.
    void mem_op();                             // the history step
    void append_tape(const QString& line);     // one new line at the end of the tape

    const QString& display() const { return display_; }
    void set_display(const QString& text);
    // A computed value into the display (written in the user's format); the value itself stays
    // behind the display for the next key.
    void set_result(double v);
    // An exact result into the display, or its reason when it has none to show (OutOfRange for
    // a value with no normal double): the value stays behind the display.
    bool set_result(const numeric::Outcome<functions::Number>& r);
    // A key failed: the display is emptied, the next number starts afresh as after "CE", and the
    // failure hook shows `message` (French, translated when shown), unless the display is empty
    // because its text was just refused (the key that took its focus says nothing more). No
    // history step.
    void fail(const QString& message);
    // The number the next key takes: the computed value behind the display, else the display by
    // the user-format conversion (nullopt when it does not convert, or when the number has no
    // double: see display_exact).
    std::optional<double> display_number() const;
    const QString& tape() const { return tape_; }
    void set_tape(const QString& text);
    const QStringList& memory() const { return memory_; }
    const QString& last_key() const { return last_key_; }
    void set_last_key(const QString& k) { last_key_ = k; }
    bool dec_flag() const { return dec_flag_; }
    void set_dec_flag(bool on) { dec_flag_ = on; }
    int angle_mode() const { return angle_mode_; }
    const QString& dec_sep() const { return dec_sep_; }      // the Decimal key's caption
    // The dot reader with `sep` read as the decimal point, so that "2,5" is 2.5 where the user's
    // separator is "," (and a "." still reads); nullopt only on overflow.
    static std::optional<double> read_number(const QString& text, const QString& sep);
    // The computed value behind the display, else the display by that reader, with the
    // separator that the display is written with; nullopt for a number with no double.
    std::optional<double> display_value() const;
    // The number the next key takes, exactly: the value behind the display, else the display's
    // text with every digit, whatever its size (nullopt when it is no number).
    std::optional<functions::Number> display_exact() const;
    const QString& zero_fmt() const { return zero_fmt_; }

    const vb::Variant& op_a() const { return op_a_; }
    const vb::Variant& op_b() const { return op_b_; }
    int nb_ops() const { return nb_ops_; }
    const QString& op_pending() const { return op_pending_; }
    double mem_value() const { return mem_value_.value(); }
    const std::vector<Record>& history() const { return history_; }
    int hist_pos() const { return hist_pos_; }
    const QString& tape_last() const { return tape_last_; }

private:
    void changed() const;
    // A number is being entered, or was just stored: an operator key takes the display.
    bool number_entered() const;
    // The pending operation on op_a and op_b; false, with the reason, when it fails.
    bool pending_operation(numeric::Reason& why);
    void restore(const Record& r);
    // The display as the next record keeps it.
    KeptText keep_display();
    void value_key(const functions::Number& v);
    void add_one(int one);  // "+ 1" and "- 1"
    // The display shows v; v stays behind it.
    void show(const functions::Number& v);
    // The value behind the display while the display still shows it.
    std::optional<functions::Number> behind() const;
    // The value behind the display, else the display's text read by `read` as a number keyed.
    template <class Read>
    std::optional<functions::Number> shown_number(Read read) const;
    // Operand A or B: its text, or the value an operation or the display left in it.
    void set_operand(vb::Variant& op, std::optional<functions::Number>& number, std::optional<functions::Number> v);
    // The display emptied, open to the next number as after "CE".
    void empty_display();
    void operation_failed(const QString& message);

    std::function<void()> on_change_;
    std::function<void(const QString&)> on_failure_;

    QString display_, tape_;
    std::optional<Shown> behind_;
    QStringList memory_;
    std::vector<functions::Number> memory_values_;  // the values behind memory_'s texts
    std::vector<Record> history_;

    vb::Variant op_a_, op_b_;
    // The values behind op_a_ and op_b_ when they hold a value, not a text.
    std::optional<functions::Number> a_number_, b_number_;
    bool dec_flag_ = false;
    int nb_ops_ = 0;
    QString last_key_ = QStringLiteral("NONE");
    QString op_pending_ = QStringLiteral(" ");
    functions::Number mem_value_;
    int hist_pos_ = 0;  // a plain int: no wrap after 32767 steps
    QString tape_last_;
    int angle_mode_ = 0;
    QString dec_sep_ = QStringLiteral(".");
    QString zero_fmt_ = QStringLiteral("0.");
    numeric::Reason refusal_ = numeric::Reason::NotANumber;
    mutable bool refusal_said_ = false;  // a refused display text, and nothing changed since
};
