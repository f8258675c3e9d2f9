#include "expression.h"

#include <QHash>
#include <QStringView>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>

#include "expression_reader.h"
#include "maths.h"
#include "platform/platform.h"
#include "platform/vbconv.h"

namespace functions {

namespace {

using opt = std::optional<double>;

opt finite(double v) { return vb::checked(v); }

opt sqrt_(double a) {
    if (!(a >= 0)) return std::nullopt;
    return std::sqrt(a);
}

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
        {QStringLiteral("arcsec"), Module1::arcsec},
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

// The number path of the shared reader (expression_reader.h).
struct NumberOps {
    using Value = double;

    double zero() const { return 0; }
    opt number(const QString& tok) const { return read_token(tok); }
    opt add(double a, double b) const { return arithmetic(QLatin1Char('+'), a, b); }
    opt negate(double a) const { return -a; }
    opt apply(QChar op, double a, double b) const { return arithmetic(op, a, b); }
    bool is_function(const QString& name) const { return functions::is_function(name); }
    opt call(const QString& name, double a) const { return call_function(name, a); }
};

// The reader's walk with no values: only the text can fail.
struct TextOps {
    struct Value {};
    using R = std::optional<Value>;

    Value zero() const { return {}; }
    R number(const QString& tok) const { return read_token(tok) ? R(Value{}) : std::nullopt; }
    R add(Value, Value) const { return Value{}; }
    R negate(Value) const { return Value{}; }
    R apply(QChar, Value, Value) const { return Value{}; }
    bool is_function(const QString& name) const { return functions::is_function(name); }
    R call(const QString&, Value) const { return Value{}; }
};

}  // namespace

std::optional<double> read_token(const QString& tok) { return vb::CDbl(tok); }

std::optional<double> arithmetic(QChar op, double x, double y) {
    switch (op.unicode()) {
    case '+': return finite(x + y);
    case '*': return finite(x * y);
    case '/':
        if (y == 0) return std::nullopt;
        return finite(x / y);
    case '\\': {
        // Both rounded half-even into the 32-bit range, the quotient truncated.
        const auto n = vb::CLng(x), d = vb::CLng(y);
        if (!n || !d || *d == 0) return std::nullopt;
        const int64_t q = static_cast<int64_t>(*n) / *d;
        if (q > INT32_MAX || q < INT32_MIN) return std::nullopt;
        return static_cast<double>(q);
    }
    case '^': return finite(std::pow(x, y));
    default: return std::nullopt;
    }
}

bool is_function(const QString& name) { return named_functions().contains(name); }

std::optional<double> call_function(const QString& name, double a) {
    const auto& table = named_functions();
    const auto it = table.constFind(name);
    if (it == table.constEnd()) return std::nullopt;
    return it.value()(a);
}

std::optional<double> evaluate(const QString& text) {
    NumberOps ops;
    return Reader<NumberOps>(ops, kMaxNesting).read(text);
}

std::optional<double> evaluate_fx(const QString& f, double x) {
    if (!vb::finite(x)) return std::nullopt;
    return evaluate(with_variable(f, plain_number(x)));
}

bool formula_reads(const QString& f) {
    TextOps ops;
    return Reader<TextOps>(ops, kMaxNesting).read(with_variable(f, QStringLiteral("0"))).has_value();
}

QString plain_number(double x) { return vb::StrPlain(x); }

QString with_variable(const QString& f, const QString& value) {
    QString F = f.toUpper();
    auto is_letter = [&](qsizetype i) {
        return i >= 0 && i < F.size() && F[i] >= QLatin1Char('A') && F[i] <= QLatin1Char('Z');
    };
    for (qsizetype i = 0; i < F.size(); ++i)
        if (F[i] == QLatin1Char('X') && !is_letter(i - 1) && !is_letter(i + 1)) F[i] = QChar(0x00A3);
    F.replace(QChar(0x00A3), QLatin1Char('(') + value + QLatin1Char(')'));
    return F;
}

float rnd(double a) {
    static std::optional<float> last;
    auto single = [](double v) {
        const float f = static_cast<float>(v);
        return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
    };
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
        last = static_cast<float>(z >> 40) / 16777216.0f;
    }
    return *last;
}

}  // namespace functions
