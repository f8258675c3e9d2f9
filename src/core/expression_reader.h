#pragma once
// The evaluator's reader, on any kind of value. functions::evaluate runs it on numbers; the
// Taylor panel runs it on truncated power series; functions::formula_reads runs it on no value
// at all, to tell a text that does not read from one whose numbers fail. All go through this
// one text walk, so they cannot disagree on what a formula means (its operands, groups, names,
// the order of the steps and which steps fail).
//
// The walk, in two levels: "+" and "-" separate terms; "*", "/", "\" and "^" act on the current
// term in the order they come. An operand is
//   [sign] number [blanks] [group]   the number times the group ("2(5)" is 2*(5), left to right)
//   [sign] name [blanks] group       one of the named functions
//   [sign] group                     "(" text ")"
// where a sign is "+" or "-" at the start of a text or group or right after an operator; it
// belongs to the operand ("-3^2" is (-3)^2). A "-" between two operands subtracts the whole
// term after it ("2-3^2" is 2-(3^2), "1-2^2*3" is 1-((2^2)*3)). A number's exponent keeps its
// sign ("1E-3").
// Any failing step makes the whole text fail: no number where an operand must be, a token that
// is not a number, a word before "(" that is not a function, two operands with no operator, an
// unbalanced parenthesis, groups nested deeper than the limit, or a step of `Ops` that fails.
//
// `Ops` supplies the values:
//   using Value;
//   Value zero();                                the value of an empty text
//   std::optional<Value> number(QStringView tok);   nullopt: the token is not a number
//   std::optional<Value> add(const Value&, const Value&);
//   std::optional<Value> negate(const Value&);
//   std::optional<Value> apply(QChar op, const Value&, const Value&);   op: * / \ ^
//   bool is_function(QStringView lower_name);
//   std::optional<Value> call(QStringView lower_name, const Value& a);
#include <utility>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <optional>

namespace functions {

inline bool is_operator(QChar c) {
    switch (c.unicode()) {
    case '+': case '-': case '*': case '/': case '\\': case '^': return true;
    default: return false;
    }
}

template <class Ops>
class Reader {
public:
    using Value = typename Ops::Value;
    using Result = std::optional<Value>;

    Reader(Ops& ops, int max_nesting) : ops_(ops), max_nesting_(max_nesting) {}

    // The value of the whole text; an empty or blank text is zero.
    Result read(QStringView text) {
        text_ = text;
        pos_ = 0;
        skip_blanks();
        if (at_end()) return ops_.zero();
        return sequence(0);
    }

private:
    bool at_end() const { return pos_ >= text_.size(); }
    QChar peek() const { return text_[pos_]; }
    void skip_blanks() {
        while (!at_end() && peek() == QLatin1Char(' ')) ++pos_;
    }

    // Terms up to the end of the text (depth 0) or up to the ")" that closes the group.
    Result sequence(int depth) {
        bool number = false;
        Result term = operand(depth, number);
        if (!term) return std::nullopt;
        Value sum = ops_.zero();
        // A "-" between operands subtracts the whole term that follows it, once its * / \ ^
        // steps are done ("2-3^2" is 2-9); a sign in front of an operand stays the operand's.
        bool subtract = false;
        for (;;) {
            skip_blanks();
            if (at_end()) {
                if (depth > 0) return std::nullopt;  // a "(" left open
                break;
            }
            const QChar c = peek();
            if (c == QLatin1Char(')')) {
                if (depth == 0) return std::nullopt;  // closes no group
                ++pos_;
                break;
            }
            if (c == QLatin1Char('(') && number) {
                // A number right before a group multiplies it.
                number = false;
                const Result g = group(depth);
                if (!g) return std::nullopt;
                term = ops_.apply(QLatin1Char('*'), *term, *g);
            } else if (is_operator(c)) {
                ++pos_;
                Result v = operand(depth, number);
                if (!v) return std::nullopt;
                if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
                    Result s = add_term(sum, *term, subtract);
                    if (!s) return std::nullopt;
                    sum = std::move(*s);
                    term = std::move(v);
                    subtract = c == QLatin1Char('-');
                } else {
                    term = ops_.apply(c, *term, *v);
                }
            } else {
                return std::nullopt;  // two operands with no operator between them
            }
            if (!term) return std::nullopt;
        }
        return add_term(sum, *term, subtract);
    }

    Result add_term(const Value& sum, const Value& term, bool subtract) {
        if (!subtract) return ops_.add(sum, term);
        const Result t = ops_.negate(term);
        if (!t) return std::nullopt;
        return ops_.add(sum, *t);
    }

    // One operand with its sign; `number` tells whether it is a plain number (which a group
    // may follow).
    Result operand(int depth, bool& number) {
        number = false;
        skip_blanks();
        if (at_end()) return std::nullopt;
        bool minus = false;
        if (peek() == QLatin1Char('+') || peek() == QLatin1Char('-')) {
            minus = peek() == QLatin1Char('-');
            ++pos_;
            skip_blanks();
            if (at_end()) return std::nullopt;
        }
        const QChar c = peek();
        if (c == QLatin1Char(')') || is_operator(c)) return std::nullopt;
        // Made in place: a default Result would be cleared first, on every operand.
        Result v = c == QLatin1Char('(') ? group(depth) : named_or_number(depth, number);
        if (!v) return std::nullopt;
        if (minus) return ops_.negate(*v);
        return v;
    }

    // A function's call or a number, at pos_.
    Result named_or_number(int depth, bool& number) {
        const QStringView tok = token();
        const qsizetype after = pos_;
        skip_blanks();
        const bool called = !at_end() && peek() == QLatin1Char('(');
        QVarLengthArray<char16_t, 16> ascii;
        QString other;
        const QStringView name = called ? lower(tok, ascii, other) : QStringView();
        if (called && ops_.is_function(name)) {
            const Result a = group(depth);
            if (!a) return std::nullopt;
            return ops_.call(name, *a);
        }
        pos_ = after;
        number = true;
        return ops_.number(tok);
    }

    // A token: everything up to an operator, a blank or a parenthesis; the sign of an
    // exponent ("1E-3", "2,5e+4") stays in it.
    QStringView token() {
        const qsizetype start = pos_;
        while (!at_end()) {
            const QChar c = peek();
            if (c == QLatin1Char(' ') || c == QLatin1Char('(') || c == QLatin1Char(')')) break;
            if (is_operator(c)) {
                if (!exponent_sign(start)) break;
                ++pos_;  // the sign; the digits follow
            }
            ++pos_;
        }
        return text_.sliced(start, pos_ - start);
    }

    // A word in lower case: plain ASCII in `ascii` (no allocation, as most are), any other text
    // by Qt's rules in `other`.
    static QStringView lower(QStringView word, QVarLengthArray<char16_t, 16>& ascii, QString& other) {
        for (const QChar c : word) {
            char16_t u = c.unicode();
            if (u >= 0x80) {
                other = word.toString().toLower();
                return other;
            }
            if (u >= 'A' && u <= 'Z') u += 'a' - 'A';
            ascii.push_back(u);
        }
        return QStringView(ascii.constData(), ascii.size());
    }

    // The sign at pos_ follows the exponent letter of a number and precedes a digit.
    bool exponent_sign(qsizetype start) const {
        if (peek() != QLatin1Char('+') && peek() != QLatin1Char('-')) return false;
        if (pos_ + 1 >= text_.size() || pos_ - start < 2) return false;
        if (const QChar d = text_[pos_ + 1]; d < QLatin1Char('0') || d > QLatin1Char('9')) return false;
        const QChar e = text_[pos_ - 1].toUpper();
        if (e != QLatin1Char('E') && e != QLatin1Char('D')) return false;
        return ops_.number(text_.sliced(start, pos_ - 1 - start)).has_value();
    }

    Result group(int depth) {
        ++pos_;  // "("
        if (depth >= max_nesting_) return std::nullopt;
        return sequence(depth + 1);
    }

    Ops& ops_;
    int max_nesting_;
    QStringView text_;
    qsizetype pos_ = 0;
};

}  // namespace functions
