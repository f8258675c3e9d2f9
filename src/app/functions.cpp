/*
 * Evaluates calculator expressions from left to right: eval_expr_at skips spaces, remembers
 * operators and hands every other run of characters to eval_term_at. eval_term_at returns a bare
 * token as text, or evaluates a bracketed group recursively and passes it through the named
 * function just before it when the table has one. Tokens become numbers only when arithmetic needs
 * them, and a step that fails leaves the running values as they were instead of reporting an
 * error. eval_fx puts a number in place of the variable X first, and rnd keeps its last number in
 * a static between calls.
 */
#include "functions.h"

#include <QHash>
#include <QStringView>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#include "module1_math.h"
#include "platform.h"
#include "vbconv.h"

namespace functions {

namespace {

using opt = std::optional<double>;

opt finite(double v) { return vb::checked(v); }

bool is_operator(QChar c) {
    switch (c.unicode()) {
    case '+': case '-': case '*': case '/': case '\\': case '^': return true;
    default: return false;
    }
}

opt sqrt_(double a) {
    if (!(a >= 0)) return std::nullopt;
    return std::sqrt(a);
}

// Built once on first use; the keys are lower case and are matched against the lower-cased token,
// so SIN and Sin both work.
const QHash<QString, std::function<opt(double)>>& named_functions() {
    static const QHash<QString, std::function<opt(double)>> table = {
        {QStringLiteral("sin"), [](double a) { return finite(std::sin(a)); }},
        {QStringLiteral("cos"), [](double a) { return finite(std::cos(a)); }},
        {QStringLiteral("tan"), [](double a) { return finite(std::tan(a)); }},
        {QStringLiteral("exp"), [](double a) { return finite(std::exp(a)); }},
        {QStringLiteral("log"), [](double a) { return a > 0 ? finite(std::log(a)) : std::nullopt; }},
        {QStringLiteral("atn"), [](double a) { return finite(std::atan(a)); }},
        {QStringLiteral("abs"), [](double a) { return opt(std::fabs(a)); }},
        {QStringLiteral("sgn"), [](double a) { return opt(a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0)); }},
        {QStringLiteral("sqr"), sqrt_},
        {QStringLiteral("sqrt"), sqrt_},
        {QStringLiteral("int"), [](double a) { return opt(std::floor(a)); }},
        {QStringLiteral("rnd"), [](double a) { return opt(static_cast<double>(rnd(a))); }},
        {QStringLiteral("arcsin"), Module1::arcsin},
        {QStringLiteral("arccos"), Module1::arccos},
        {QStringLiteral("arcsec"), [](double a) { return opt(Module1::arcsec(a)); }},
        {QStringLiteral("arccosec"), Module1::arccosec},
        {QStringLiteral("arccotan"), Module1::arccotan},
        {QStringLiteral("sec"), Module1::sec},
        {QStringLiteral("cosec"), Module1::cosec},
        {QStringLiteral("cotan"), Module1::cotan},
        {QStringLiteral("hsin"), Module1::hsin},
        {QStringLiteral("hcos"), Module1::hcos},
        {QStringLiteral("htan"), Module1::htan},
        {QStringLiteral("hsec"), Module1::hsec},
        {QStringLiteral("hcosec"), Module1::hcosec},
        {QStringLiteral("hcotan"), Module1::hcotan},
        {QStringLiteral("harcsin"), Module1::harcsin},
        {QStringLiteral("harccos"), Module1::harccos},
        {QStringLiteral("harctan"), Module1::harctan},
        {QStringLiteral("harcsec"), Module1::harcsec},
        {QStringLiteral("harccosec"), Module1::harccosec},
        {QStringLiteral("harccotan"), Module1::harccotan},
    };
    return table;
}

// Arithmetic on variants with the original's coercions; nullopt where it would fail.
opt num(const vb::Variant& v) { return v.toDouble(); }

// Folds the pending term into the running sum; a term that is not a number gives nullopt, so the
// caller keeps the old sum and the term is dropped.
opt add(double a, const vb::Variant& b) {
    const opt y = num(b);
    if (!y) return std::nullopt;
    return finite(a + *y);
}

opt apply(QChar op, const vb::Variant& a, const vb::Variant& b) {
    const opt x = num(a), y = num(b);
    if (!x || !y) return std::nullopt;
    switch (op.unicode()) {
    case '*': return finite(*x * *y);
    case '/':
        // Division by zero fails the step and the left operand stays as the term, so "6/0"
        // evaluates to 6.
        if (*y == 0) return std::nullopt;
        return finite(*x / *y);
    case '\\': {
        // Both rounded half-even into the 32-bit range, the quotient truncated.
        const auto n = vb::CLng(*x), d = vb::CLng(*y);
        if (!n || !d || *d == 0) return std::nullopt;
        const int64_t q = static_cast<int64_t>(*n) / *d;
        if (q > INT32_MAX || q < INT32_MIN) return std::nullopt;
        return static_cast<double>(q);
    }
    case '^': return finite(std::pow(*x, *y));
    default: return std::nullopt;
    }
}

double eval_expr_at(QStringView text, int depth);

// Groups are read as views of the caller's text: nothing is copied on the way down.
vb::Variant eval_term_at(QStringView text, qsizetype& pos, int depth) {
    const qsizetype n = text.size();
    const qsizetype tok_start = pos;
    while (pos < n) {
        const QChar c = text[pos];
        if (is_operator(c) || c == QLatin1Char(' ')) return vb::Variant(text.sliced(tok_start, pos - tok_start).toString());
        if (c == QLatin1Char('(')) break;
        ++pos;
    }
    const QString tok = text.sliced(tok_start, pos - tok_start).toString();
    if (pos >= n) return vb::Variant(tok);

    // Scans to the bracket that closes this one, counting nested ones; pos ends just past it, or
    // at the end of the text when brackets stay open, so the caller resumes after the whole group.
    int level = 1;
    ++pos;
    const qsizetype start = pos;
    while (pos < n && level != 0) {
        if (text[pos] == QLatin1Char('(')) ++level;
        else if (text[pos] == QLatin1Char(')')) --level;
        ++pos;
    }
    // Past the nesting limit the group is skipped without being evaluated, and the returned text
    // (the name plus "(") never reads as a number.
    if (depth >= kMaxNesting) return vb::Variant(tok + QLatin1Char('('));
    // The character read last (the closing ")", or the text's last one) is left out.
    const QStringView inner = text.sliced(start, std::max<qsizetype>(0, pos - 1 - start));

    const double a = eval_expr_at(inner, depth + 1);
    const auto& table = named_functions();
    const auto it = table.constFind(tok.toLower());
    // A bracket with no name before it, or with a name not in the table, gives the group's value:
    // "(2+3)" and "foo(2+3)" both give 5, and "2(3)" gives 3.
    if (it == table.constEnd()) return vb::Variant(a);
    if (const opt r = it.value()(a)) return vb::Variant(*r);
    // A function with no result, such as sqrt(-4), returns its name as text, which then drops out
    // of the sum.
    return vb::Variant(tok);
}

double eval_expr_at(QStringView text, int depth) {
    qsizetype pos = 0;
    const qsizetype n = text.size();
    double sum = 0;
    vb::Variant term;
    // The operator is not reset after use: it applies to every following term until another
    // operator is read, and of two operators in a row only the last counts, so "2*-3" gives -1.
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
        const vb::Variant v = eval_term_at(text, pos, depth);
        if (op.isNull()) {
            term = v;
        } else if (op == QLatin1Char('+') || op == QLatin1Char('-')) {
            if (const opt s = add(sum, term)) sum = *s;
            if (op == QLatin1Char('+')) {
                term = v;
            } else if (const opt y = num(v)) {
                term = vb::Variant(-*y);
            }
        } else if (const opt r = apply(op, term, v)) {
            term = vb::Variant(*r);
        }
    }
    if (const opt s = add(sum, term)) return *s;
    return sum;
}

}  // namespace

double eval_expr(const QString& text) { return eval_expr_at(text, 0); }

vb::Variant eval_term(const QString& text, qsizetype& pos) { return eval_term_at(text, pos, 0); }

QString plain_number(double x) { return vb::StrPlain(x); }

double eval_fx(const QString& f, double x) {
    QString F = f.toUpper();
    auto is_letter = [&](qsizetype i) {
        return i >= 0 && i < F.size() && F[i] >= QLatin1Char('A') && F[i] <= QLatin1Char('Z');
    };
    // Each X with no letter A to Z on either side is first marked with £, so the X in a name such
    // as EXP stays as it is; then every mark becomes the bracketed value, so "X^2+EXP(X)" with x =
    // 3 becomes "(3)^2+EXP((3))".
    for (qsizetype i = 0; i < F.size(); ++i)
        if (F[i] == QLatin1Char('X') && !is_letter(i - 1) && !is_letter(i + 1)) F[i] = QChar(0x00A3);
    // A value that cannot be written leaves an unreadable token, so the steps using it fail.
    const QString value = vb::finite(x) ? plain_number(x) : QStringLiteral("X");
    F.replace(QChar(0x00A3), QLatin1Char('(') + value + QLatin1Char(')'));
    return eval_expr(F);
}

float rnd(double a) {
    static std::optional<float> last;
    auto single = [](double v) {
        const float f = static_cast<float>(v);
        // A double just below 1 can round up to 1.0f; it is replaced by the largest float below 1
        // so that results stay in [0, 1).
        return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
    };
    // Zero repeats the last number and draws one only if none exists yet, a positive argument
    // draws a new one, and NaN, which fails the a < 0 test, also lands here and repeats the last
    // number.
    if (!(a < 0)) {
        if (a > 0 || !last) last = single(vb::Rnd());
    } else {
        // A fixed number for each single-precision argument: a mix of its bits.
        const float s = static_cast<float>(a);
        uint32_t bits = 0;
        std::memcpy(&bits, &s, sizeof bits);
        uint64_t z = bits + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 24 bits divided by 2^24 give a value in [0, 1) that a float holds exactly.
        last = static_cast<float>(z >> 40) / 16777216.0f;
    }
    return *last;
}

}  // namespace functions
