#pragma once
// The evaluator's reader, on any kind of value. functions::eval_expr runs it on numbers; the
// Taylor panel runs it on truncated power series. Both go through this one text walk, so they
// cannot disagree on what a formula means (its operands, groups, names, the order of the steps
// and which steps are skipped).
//
// `Ops` supplies the values:
//   using Value, Operand;                       an operand is a value or a token still unread
//   Value zero();                               the sum before the first term
//   Operand empty();                            the term before the first operand (counts as 0)
//   Operand token(const QString& tok);          a plain token
//   Operand value_operand(const Value& v);
//   std::optional<Value> value(const Operand&); nullopt: the token is not a number
//   std::optional<Value> add(const Value&, const Value&);
//   std::optional<Value> negate(const Value&);
//   std::optional<Value> apply(QChar op, const Value&, const Value&);   op: * / \ ^
//   bool is_function(const QString& lower_name);
//   std::optional<Value> call(const QString& lower_name, const Value& a);
// Every std::optional that is empty is a failing step: it is skipped and the variable it would
// have set keeps its value.
#include <QString>
#include <QStringView>
#include <algorithm>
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
    using Operand = typename Ops::Operand;

    Reader(Ops& ops, int max_nesting) : ops_(ops), max_nesting_(max_nesting) {}

    // Groups are read as views of the caller's text: nothing is copied on the way down.
    Operand term(QStringView text, qsizetype& pos, int depth) {
        const qsizetype n = text.size();
        const qsizetype tok_start = pos;
        while (pos < n) {
            const QChar c = text[pos];
            if (is_operator(c) || c == QLatin1Char(' ')) return ops_.token(text.sliced(tok_start, pos - tok_start).toString());
            if (c == QLatin1Char('(')) break;
            ++pos;
        }
        const QString tok = text.sliced(tok_start, pos - tok_start).toString();
        if (pos >= n) return ops_.token(tok);

        int level = 1;
        ++pos;
        const qsizetype start = pos;
        while (pos < n && level != 0) {
            if (text[pos] == QLatin1Char('(')) ++level;
            else if (text[pos] == QLatin1Char(')')) --level;
            ++pos;
        }
        if (depth >= max_nesting_) return ops_.token(tok + QLatin1Char('('));
        // The character read last (the closing ")", or the text's last one) is left out.
        const QStringView inner = text.sliced(start, std::max<qsizetype>(0, pos - 1 - start));

        const Value a = expr(inner, depth + 1);
        const QString name = tok.toLower();
        if (!ops_.is_function(name)) return ops_.value_operand(a);
        if (const std::optional<Value> r = ops_.call(name, a)) return ops_.value_operand(*r);
        return ops_.token(tok);
    }

    Value expr(QStringView text, int depth) {
        qsizetype pos = 0;
        const qsizetype n = text.size();
        Value sum = ops_.zero();
        Operand term_ = ops_.empty();
        QChar op;  // null: none yet
        while (pos < n) {
            const QChar c = text[pos];
            if (c == QLatin1Char(' ')) {
                ++pos;
                continue;
            }
            if (is_operator(c)) {
                op = c;
                ++pos;
                continue;
            }
            const Operand v = term(text, pos, depth);
            if (op.isNull()) {
                term_ = v;
            } else if (op == QLatin1Char('+') || op == QLatin1Char('-')) {
                if (const std::optional<Value> s = add(sum, term_)) sum = *s;
                if (op == QLatin1Char('+')) {
                    term_ = v;
                } else if (const std::optional<Value> y = ops_.value(v)) {
                    if (const std::optional<Value> m = ops_.negate(*y)) term_ = ops_.value_operand(*m);
                }
            } else {
                const std::optional<Value> x = ops_.value(term_), y = ops_.value(v);
                if (x && y)
                    if (const std::optional<Value> r = ops_.apply(op, *x, *y)) term_ = ops_.value_operand(*r);
            }
        }
        if (const std::optional<Value> s = add(sum, term_)) return *s;
        return sum;
    }

private:
    std::optional<Value> add(const Value& sum, const Operand& t) {
        const std::optional<Value> y = ops_.value(t);
        if (!y) return std::nullopt;
        return ops_.add(sum, *y);
    }

    Ops& ops_;
    int max_nesting_;
};

}  // namespace functions
