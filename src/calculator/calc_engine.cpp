#include "calc_engine.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/expression.h"
#include "core/maths.h"
#include "core/program_state.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/vbconv.h"

namespace {

const QString kNums = QStringLiteral("NUMS");
const QString kNeg = QStringLiteral("NEG");
const QString kOps = QStringLiteral("OPS");
const QString kStored = QStringLiteral("STO");

// Optional sign, then digits only: a number being entered with no separator yet.
bool plain_digits(const QString& t) {
    const qsizetype start = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (t.size() <= start) return false;
    for (qsizetype i = start; i < t.size(); ++i)
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

CalcEngine::CalcEngine() = default;

void CalcEngine::changed() const {
    refusal_said_ = false;
    if (on_change_) on_change_();
}

bool CalcEngine::number_entered() const { return last_key_ == kNums || last_key_ == kStored; }

void CalcEngine::set_display(const QString& text) {
    if (text == display_) return;
    display_ = text;
    behind_.reset();
    changed();
}

void CalcEngine::show(const functions::Number& v) {
    display_ = v.text();
    behind_ = Shown{v, display_};
}

std::optional<functions::Number> CalcEngine::behind() const {
    if (behind_ && display_ == behind_->text) return behind_->value;
    return std::nullopt;
}

template <class Read>
std::optional<functions::Number> CalcEngine::shown_number(Read read) const {
    if (auto v = behind()) return v;
    // A number written whole is read with every digit, whatever its size.
    if (auto v = functions::Number::read(display_)) return *v;
    if (const std::optional<double> v = read(display_)) return functions::Number::typed(*v);
    return std::nullopt;
}

std::optional<functions::Number> CalcEngine::display_exact() const {
    return shown_number([](const QString& t) { return vb::CDbl(t); });
}

// A number with no double stands for none: a key that takes doubles says it is past the range.
std::optional<double> CalcEngine::display_number() const {
    if (const auto v = display_exact(); v && !v->normal()) return std::nullopt;
    if (const auto v = behind()) return v->value();
    return vb::CDbl(display_);
}

std::optional<double> CalcEngine::display_value() const {
    if (const auto v = display_exact(); v && !v->normal()) return std::nullopt;
    if (const auto v = behind()) return v->value();
    return read_number(display_, dec_sep_);
}

void CalcEngine::set_result(double v) {
    show(functions::Number::computed(v));
    changed();
}

bool CalcEngine::set_result(const numeric::Outcome<functions::Number>& r) {
    if (r && !r->normal()) return set_result(numeric::Reason::OutOfRange);
    if (!r) {
        fail(numeric::reason_text(r.reason()));
        return false;
    }
    show(*r);
    changed();
    return true;
}

void CalcEngine::set_operand(vb::Variant& op, std::optional<functions::Number>& number,
                             std::optional<functions::Number> v) {
    op = v && v->normal() ? vb::Variant(v->value()) : vb::Variant(display_);
    number = std::move(v);
}

void CalcEngine::empty_display() {
    display_.clear();
    behind_.reset();
    dec_flag_ = false;
    last_key_ = QStringLiteral("CE");
}

void CalcEngine::fail(const QString& message) {
    // The key that took the focus from a display just refused finds it empty: the refusal's
    // reason is the one said.
    const bool said = refusal_said_ && display_.isEmpty();
    empty_display();
    changed();
    if (said) return;
    if (on_failure_) on_failure_(message);
    else vb::MsgBox(Module1::trad(QString(), message), vb::vbOKOnly);
}

// No number stands for an operation that fails, and nothing of the chain goes on from it.
void CalcEngine::operation_failed(const QString& message) {
    op_a_ = vb::Variant(0.0);
    op_b_ = vb::Variant(0.0);
    a_number_.reset();
    b_number_.reset();
    nb_ops_ = 0;
    op_pending_ = QStringLiteral(" ");
    fail(message);
}

void CalcEngine::set_tape(const QString& text) {
    if (text == tape_) return;
    tape_ = text;
    changed();
}

void CalcEngine::load() {
    dec_flag_ = false;
    nb_ops_ = 0;
    last_key_ = QStringLiteral("NONE");
    op_pending_ = QStringLiteral(" ");
    dec_sep_ = vb::Str(2.5).mid(1, 1);
    zero_fmt_ = QLatin1Char('0') + dec_sep_;
    display_ = zero_fmt_;
    behind_.reset();
    tape_.clear();
    memory_.clear();
    memory_values_.clear();
    history_.clear();
    hist_pos_ = 0;
    const auto drg = vb::GetSettingLong(QStringLiteral("QUOR_KV"), QStringLiteral("init"), QStringLiteral("drg"), 0);
    if (drg && *drg >= std::numeric_limits<int16_t>::min() && *drg <= std::numeric_limits<int16_t>::max())
        angle_mode_ = static_cast<int>(*drg);
    changed();
}

void CalcEngine::digit(int d) {
    const QString digit = QString::number(d);
    // A digit after a computed value in exponent form would land in its exponent ("1,5E-07" then
    // "5" is no 1,5E-075): it starts a new number, as the decimal key does.
    const bool exponent_result = behind() && display_.contains(QLatin1Char('E'));
    behind_.reset();
    if (last_key_ != kNums || exponent_result) {
        display_ = dec_sep_;
        dec_flag_ = false;
    }
    if (dec_flag_) {
        display_ += digit;
    } else {
        // Integer digits go in front of the separator; without one the digit is not entered.
        const qsizetype i = display_.indexOf(dec_sep_);
        if (i >= 0) display_ = display_.left(i) + digit + dec_sep_;
    }
    if (last_key_ == kNeg) display_.prepend(QLatin1Char('-'));
    last_key_ = kNums;
    mem_op();
    changed();
}

void CalcEngine::decimal() {
    // A computed value in exponent form takes no separator: the digits would run into its
    // exponent ("1E+20" then "5" is no 1E+20,5), so the key starts a new number.
    const bool exponent_result = behind() && display_.contains(QLatin1Char('E'));
    behind_.reset();
    if (last_key_ == kNeg)
        display_ = QStringLiteral("-0") + dec_sep_;
    else if (last_key_ != kNums || exponent_result)
        display_ = zero_fmt_;
    else if (plain_digits(display_))
        // Digits typed into the display, or a whole number a key wrote, have no separator yet.
        display_ += dec_sep_;
    dec_flag_ = true;
    last_key_ = kNums;
    changed();
}

void CalcEngine::operator_key(const QString& c) {
    const QString minus = QStringLiteral("-");
    const bool entered = number_entered();
    if (entered) ++nb_ops_;
    switch (nb_ops_) {
    case 0:
        if (c == minus && last_key_ != kNeg) {
            display_.prepend(QLatin1Char('-'));
            last_key_ = kNeg;
        }
        break;
    case 1:
        set_operand(op_a_, a_number_, behind());
        if (op_pending_ != QStringLiteral("=") && !entered && c == minus) {
            display_ = minus;
            last_key_ = kNeg;
        }
        break;
    case 2: {
        set_operand(op_b_, b_number_, behind());
        numeric::Reason why = numeric::Reason::NotANumber;
        if (!pending_operation(why)) {
            // Each failure says its reason: an operand that is no number, a division by zero, an
            // overflow, an undefined power.
            operation_failed(numeric::reason_text(why));
            mem_op();
            changed();
            return;
        }
        if (a_number_) show(*a_number_);
        else display_ = op_a_.toString();
        nb_ops_ = 1;
        break;
    }
    default:
        break;
    }
    // A minus sign taken for the next number leaves the pending operator as it was.
    if (last_key_ != kNeg) {
        last_key_ = kOps;
        op_pending_ = c;
    }
    mem_op();
    changed();
}

bool CalcEngine::pending_operation(numeric::Reason& why) {
    using functions::Number;
    const QString& p = op_pending_;
    if (p == QStringLiteral("=")) {
        op_a_ = op_b_;
        a_number_ = b_number_;
        return true;
    }
    if (p == QStringLiteral(" ")) return true;
    // An operand's text is a number keyed, every digit of it.
    const auto operand = [](const vb::Variant& op, const std::optional<Number>& n) -> std::optional<Number> {
        if (n) return n;
        if (op.isNumber()) return Number::typed(*op.toDouble());
        return Number::read(op.toString()).optional();
    };
    const std::optional<Number> a = operand(op_a_, a_number_), b = operand(op_b_, b_number_);
    why = numeric::Reason::NotANumber;
    if (!a || !b) return false;
    // The evaluator's own steps, so that a key sequence gives and fails what the typed text does.
    std::optional<numeric::Outcome<Number>> r;
    if (p == QStringLiteral("+")) r = sum(*a, *b);
    else if (p == QStringLiteral("-")) r = sum(*a, b->negated());
    else if (p == QStringLiteral("x")) r = product(*a, *b);
    else if (p == QStringLiteral("^")) r = power(*a, *b);
    else if (p == QStringLiteral("/")) r = quotient(*a, *b);
    if (!r) return false;
    // The result is shown: it must have a double.
    if (*r && !r->value().normal()) *r = numeric::Reason::OutOfRange;
    if (!*r) {
        why = r->reason();
        return false;
    }
    op_a_ = vb::Variant(r->value().value());
    a_number_ = r->value();
    return true;
}

void CalcEngine::clear() {
    display_ = zero_fmt_;
    behind_.reset();
    op_a_ = vb::Variant(0.0);
    op_b_ = vb::Variant(0.0);
    a_number_.reset();
    b_number_.reset();
    dec_flag_ = false;
    nb_ops_ = 0;
    last_key_ = QStringLiteral("NONE");
    op_pending_ = QStringLiteral(" ");
    changed();
}

void CalcEngine::clear_entry() {
    display_ = zero_fmt_;
    behind_.reset();
    dec_flag_ = false;
    last_key_ = QStringLiteral("CE");
    changed();
}

void CalcEngine::value_key(const functions::Number& v) {
    show(v);
    last_key_ = kNums;
    changed();
}

void CalcEngine::pi_key() { value_key(functions::Number::computed(Module1::pi)); }

void CalcEngine::e_key() {
    if (last_key_ != kNums) value_key(functions::Number::computed(std::exp(1.0)));
}

void CalcEngine::alea() {
    vb::Randomize();
    display_ = vb::StrSingle(functions::rnd(1));
    last_key_ = kNums;
    changed();
}

std::optional<double> CalcEngine::read_number(const QString& text, const QString& sep) {
    return vb::ValUser(text, sep);
}

void CalcEngine::change_sign() {
    const auto read = [this](const QString& t) { return read_number(t, dec_sep_); };
    if (const auto x = shown_number(read)) value_key(x->negated());
}

// "+ 1" and "- 1" add exactly; a sum with no double to show says it is past the range.
void CalcEngine::plus_one() { add_one(1); }
void CalcEngine::minus_one() { add_one(-1); }

void CalcEngine::add_one(int one) {
    const auto read = [this](const QString& t) { return read_number(t, dec_sep_); };
    const auto x = shown_number(read);
    if (!x) return;
    numeric::Outcome<functions::Number> r = sum(*x, functions::Number::typed(one));
    if (r && !r->normal()) r = numeric::Reason::OutOfRange;
    if (r) value_key(*r);
    else fail(numeric::reason_text(r.reason()));
}

void CalcEngine::sto() {
    const auto x = shown_number([](const QString& t) { return vb::CDbl(t); });
    if (!x) return;
    memory_.append(x->text());
    memory_values_.push_back(*x);
    mem_value_ = *x;
    // The stored number is complete: the next digit starts a new one.
    if (last_key_ == kNums) last_key_ = kStored;
    changed();
}

void CalcEngine::rcl0() {
    show(mem_value_);
    last_key_ = kNums;
    mem_op();
    changed();
}

void CalcEngine::rcl1(const QString& memory_text, int index) {
    if (memory_text.trimmed().isEmpty()) {
        show(mem_value_);
    } else if (index >= 0 && index < memory_.size() && memory_text == memory_[index]) {
        show(memory_values_[static_cast<size_t>(index)]);  // the entry as stored, not its text
    } else {
        display_ = memory_text;
        behind_.reset();
    }
    last_key_ = kNums;
    mem_op();
    changed();
}

void CalcEngine::clear_memory() {
    memory_.clear();
    memory_values_.clear();
    changed();
}

void CalcEngine::remove_memory(int index) {
    if (index < 0 || index >= memory_.size()) return;
    memory_.removeAt(index);
    memory_values_.erase(memory_values_.begin() + index);
    changed();
}

CalcEngine::KeptText CalcEngine::keep_display() {
    // The last record's shared text, and how much of it the records read: the rest may change.
    KeptText k;
    if (!history_.empty()) {
        k.shared = history_.back().kept_display.shared;
        k.used = history_.back().kept_display.used;
    }
    constexpr qsizetype kShort = 64;  // a short display is kept whole
    if (display_.size() <= kShort) {
        k.tail = display_;
        return k;
    }
    // All but the last character shared: a digit keyed goes at the end or before the separator.
    const qsizetype want = display_.size() - 1;
    qsizetype same = 0;
    if (k.shared) {
        const qsizetype most = std::min(want, k.shared->size());
        while (same < most && (*k.shared)[same] == display_[same]) ++same;
    }
    if (same < want) {
        if (k.shared && same >= k.used) {
            k.shared->truncate(same);
            k.shared->append(QStringView(display_).mid(same, want - same));
        } else {
            k.shared = std::make_shared<QString>(display_.left(want));
            k.used = 0;
        }
    }
    k.head = want;
    k.used = std::max(k.used, want);
    k.tail = display_.mid(want);
    return k;
}

void CalcEngine::mem_op() {
    history_.resize(std::min<size_t>(history_.size(), static_cast<size_t>(std::max(hist_pos_, 0))));
    std::optional<Shown> shown;
    if (behind()) shown = behind_;
    history_.push_back(Record{op_a_.toString(), op_b_.toString(), dec_flag_ ? QStringLiteral("-1") : QStringLiteral("0"),
                              QString::number(nb_ops_), last_key_, op_pending_, keep_display(), a_number_, b_number_,
                              std::move(shown)});
    hist_pos_ = static_cast<int>(history_.size());
    if (display_.isEmpty() || display_ == QStringLiteral("0") || display_ == QStringLiteral("0.") ||
        display_ == QStringLiteral("0,") || number_entered() || display_ == tape_last_)
        return;
    tape_last_ = display_;
    append_tape(display_);
}

void CalcEngine::restore(const Record& r) {
    op_a_ = vb::Variant(r.op_a);
    op_b_ = vb::Variant(r.op_b);
    a_number_ = r.a_number;
    b_number_ = r.b_number;
    dec_flag_ = r.dec_flag.toInt() != 0;
    nb_ops_ = r.nb_ops.toInt();
    last_key_ = r.last_key;
    op_pending_ = r.op_pending;
    display_ = r.display();
    behind_ = r.behind;
    changed();
}

void CalcEngine::undo() {
    if (history_.empty()) return;
    hist_pos_ = std::max(1, hist_pos_ - 1);
    restore(history_[hist_pos_ - 1]);
}

void CalcEngine::redo() {
    if (history_.empty()) return;
    hist_pos_ = std::min(static_cast<int>(history_.size()), hist_pos_ + 1);
    restore(history_[hist_pos_ - 1]);
}

void CalcEngine::append_tape(const QString& line) {
    tape_ += QLatin1Char('\n') + line;
    changed();
}

void CalcEngine::clear_tape() { set_tape(QString()); }

void CalcEngine::copy() const {
    if (auto* cb = QGuiApplication::clipboard()) cb->setText(display_);
}

bool CalcEngine::paste() {
    const QClipboard* cb = QGuiApplication::clipboard();
    const QString text = cb ? cb->text() : QString();
    // Nothing to paste changes nothing (it would read as 0).
    if (text.trimmed().isEmpty()) return true;
    display_ = text;
    last_key_ = kNums;
    dec_flag_ = true;
    return display_lost_focus();
}

QChar CalcEngine::typed(QChar c) const {
    if (c != QLatin1Char('.') && c != QLatin1Char(',')) return c;
    return dec_sep_.isEmpty() ? c : dec_sep_[0];
}

bool CalcEngine::start_entry(const QString& text) {
    if (last_key_ == kNums || text.isEmpty()) return false;
    QString t = text == dec_sep_ ? zero_fmt_ : text;
    if (last_key_ == kNeg) t.prepend(QLatin1Char('-'));
    user_edit(t);
    return true;
}

void CalcEngine::user_edit(const QString& text) {
    display_ = text;
    behind_.reset();
    last_key_ = kNums;
    dec_flag_ = true;
    changed();
}

bool CalcEngine::display_lost_focus() {
    if (last_key_ == kNeg && display_ == QStringLiteral("-")) return true;
    mem_op();
    // A value shown and not edited keeps its digits beyond the 15 shown.
    numeric::Outcome<functions::Number> evaluated =
        behind() ? numeric::Outcome<functions::Number>(*behind()) : functions::evaluate_outcome(display_);
    refusal_ = evaluated ? numeric::Reason::NotANumber : evaluated.reason();
    std::optional<functions::Number> v = evaluated.optional();
    if (v && !v->normal()) {
        if (functions::Number::read(display_)) {
            // A number typed beyond the double range stays as typed, for a key to act on.
            behind_ = Shown{*v, display_};
            mem_op();
            changed();
            return true;
        }
        refusal_ = numeric::Reason::OutOfRange;
        v.reset();
    }
    if (v) {
        show(*v);
    } else {
        // No number stands for a text that does not evaluate; the next one takes its place.
        empty_display();
    }
    mem_op();
    changed();
    refusal_said_ = !v;  // the caller says it
    return v.has_value();
}

void CalcEngine::set_angle_mode(int index) {
    angle_mode_ = index == 0 ? 0 : 1;
    vb::SaveSetting(QStringLiteral("QUOR_KV"), QStringLiteral("init"), QStringLiteral("drg"), QString::number(angle_mode_));
}
