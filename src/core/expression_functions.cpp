// The evaluator's named functions, on doubles (call_function, for the Taylor panel) and on exact
// numbers (call_exact: numeric::value_at on the exact value, the domain read on it), the steps on
// doubles (operate) and rnd.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <gmpxx.h>

#include "expression_parts.h"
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
        // e^a is never 0: a 0 here has underflowed, and call_function refuses it.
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

}  // namespace

std::optional<double> read_token(const QString& tok) { return vb::CDbl(tok); }

std::optional<double> arithmetic(QChar op, double x, double y) { return operate(op, x, y).optional(); }

numeric::Outcome<double> operate(QChar op, double x, double y) {
    using numeric::Reason;
    using numeric::in_range;
    // Numbers other than 0 whose product, quotient or power comes out 0 have underflowed.
    const auto not_zero = numeric::in_range_not_zero;
    switch (op.unicode()) {
    case '+': return in_range(x + y);
    case '*': return x != 0 && y != 0 ? not_zero(x * y) : in_range(x * y);
    case '/':
        if (y == 0) return Reason::DivisionByZero;
        return x != 0 ? not_zero(x / y) : in_range(x / y);
    case '\\': {
        // Both rounded half-even into the 32-bit range, the quotient truncated.
        const auto n = vb::CLng(x), d = vb::CLng(y);
        if (!n || !d) return Reason::OutOfRange;
        if (*d == 0) return Reason::DivisionByZero;
        const int64_t q = static_cast<int64_t>(*n) / *d;
        if (q > INT32_MAX || q < INT32_MIN) return Reason::OutOfRange;
        return static_cast<double>(q);
    }
    case '^': {
        const double r = std::pow(x, y);
        if (std::isnan(r) || (x == 0 && y < 0)) return Reason::Undefined;
        return x != 0 ? not_zero(r) : in_range(r);
    }
    default: return Reason::NotANumber;
    }
}

namespace {

// A word of 1 to 9 ASCII characters as one number (7 bits a character), 0 for any other word:
// function names compare as integers.
constexpr uint64_t packed(QStringView word) {
    if (word.isEmpty() || word.size() > 9) return 0;
    uint64_t p = 0;
    for (const QChar c : word) {
        if (c.unicode() == 0 || c.unicode() >= 0x80) return 0;
        p = p << 7 | c.unicode();
    }
    return p;
}

}  // namespace

bool is_function(QStringView name) {
    static const QStringList names = named_functions().keys();
    static const std::vector<uint64_t> keys = [] {
        std::vector<uint64_t> k;
        for (const QString& n : names) k.push_back(packed(n));
        return k;
    }();
    if (const uint64_t p = packed(name)) return std::find(keys.begin(), keys.end(), p) != keys.end();
    for (const QString& n : names)  // a longer word, or not ASCII
        if (n == name) return true;
    return false;
}

std::optional<double> call_function(const QString& name, double a) {
    const auto& table = named_functions();
    const auto it = table.constFind(name);
    if (it == table.constEnd()) return std::nullopt;
    const opt r = it.value()(a);
    if (!r) return std::nullopt;
    if (*r == 0 && name == QLatin1String("exp")) return std::nullopt;  // underflowed
    return numeric::in_range(*r).optional();
}

// The named functions worked by numeric::value_at (all but abs, sgn, int and rnd).
const Named* named(QStringView name) {
    static const Named table[] = {
        {u"sin", numeric::Sin, false, Any},          {u"cos", numeric::Cos, false, Any},
        {u"tan", numeric::Tan, false, Any},          {u"exp", numeric::Exp, false, Any},
        {u"log", numeric::Log, false, Positive},     {u"atn", numeric::Atan, false, Any},
        {u"sqr", numeric::Sqrt, false, NotNegative}, {u"sqrt", numeric::Sqrt, false, NotNegative},
        {u"arcsin", numeric::Asin, false, AtMostOne}, {u"arccos", numeric::Acos, false, AtMostOne},
        {u"arcsec", numeric::Acos, true, AtLeastOne}, {u"arccosec", numeric::Asin, true, AtLeastOne},
        {u"arccotan", numeric::Atan, true, Any},     {u"sec", numeric::Sec, false, Any},
        {u"cosec", numeric::Cosec, false, Any},      {u"cotan", numeric::Cotan, false, Any},
        {u"hsin", numeric::Sinh, false, Any},        {u"hcos", numeric::Cosh, false, Any},
        {u"htan", numeric::Tanh, false, Any},        {u"hsec", numeric::Sech, false, Any},
        {u"hcosec", numeric::Csch, false, Any},      {u"hcotan", numeric::Coth, false, Any},
        {u"harcsin", numeric::Asinh, false, Any},    {u"harccos", numeric::Acosh, false, AboveOne},
        {u"harctan", numeric::Atanh, false, BelowOne}, {u"harccotan", numeric::Atanh, true, AboveOne},
        {u"harcsec", numeric::Acosh, true, UpToOne}, {u"harccosec", numeric::Asinh, true, Any},
    };
    static const auto keys = [] {
        std::array<uint64_t, std::size(table)> k{};
        for (size_t i = 0; i < k.size(); ++i) k[i] = packed(table[i].name);
        return k;
    }();
    if (const uint64_t p = packed(name)) {
        const auto it = std::find(keys.begin(), keys.end(), p);
        return it == keys.end() ? nullptr : &table[it - keys.begin()];
    }
    for (const auto& e : table)  // a longer word, or not ASCII
        if (name == e.name) return &e;
    return nullptr;
}

// The first try straight from a short number's double-double, inside the domain: no rational
// to make (value_at tries the same, from the rational). A microsecond or so; nullopt where it does
// not decide.
std::optional<numeric::Outcome<Number>> first_value(const Named* e, const Number& a) {
    if (!e || !e->f.first || e->reciprocal) return std::nullopt;
    const auto n = NumberAccess::near(a);
    if (!n || !(n->hi > 0 || (n->hi < 0 && e->domain == Any))) return std::nullopt;
    const auto r = numeric::first_try(e->f, *n);
    if (!r) return std::nullopt;
    if (!*r) return numeric::Outcome<Number>(r->reason());
    return numeric::Outcome<Number>(Number::computed(**r));
}

// A named function of a number: its exact value rounded once (numeric::value_at, proven by a bound
// or a ball), with the domain read on the exact value. `tried`: first_value did not decide it.
numeric::Outcome<Number> call_exact(QStringView name, const Number& a, bool tried) {
    using numeric::Reason;
    const Named* e = named(name);
    if (!tried)
        if (auto r = first_value(e, a)) return *r;
    std::optional<mpq_class> own;
    const mpq_class& x = NumberAccess::exact(a, own);
    const int s = sgn(x);
    const uint64_t key = packed(name);
    if (key == packed(u"abs")) return Number::exact(abs(x));
    if (key == packed(u"sgn")) return Number::typed(s);
    if (key == packed(u"int")) {
        mpz_class f;
        mpz_fdiv_q(f.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
        return Number::exact(mpq_class(f));
    }
    if (key == packed(u"rnd")) return Number::computed(static_cast<double>(rnd(a.value())));
    if (key == packed(u"arccotan") && s == 0) {  // a right angle
        const numeric::Outcome<double> r = numeric::value_at(numeric::Acos, mpq_class(0));
        if (!r) return r.reason();
        return Number::computed(*r);
    }
    if (!e) return Reason::NotANumber;
    bool inside = true;
    switch (e->domain) {
    case Any: break;
    case Positive: inside = s > 0; break;
    case NotNegative: inside = s >= 0; break;
    case AtMostOne: inside = abs(x) <= 1; break;
    case BelowOne: inside = abs(x) < 1; break;
    case AtLeastOne: inside = abs(x) >= 1; break;
    case AboveOne: inside = e->reciprocal ? abs(x) > 1 : x >= 1; break;  // harccotan, harccos
    case UpToOne: inside = s > 0 && x <= 1; break;
    }
    if (!inside) return Reason::Undefined;
    const numeric::Outcome<double> r = numeric::value_at(e->f, x, e->reciprocal);
    if (!r) return r.reason();
    return Number::computed(*r);
}

// Whether every point of the ball x lies in the domain (true), none does (false), or the ball
// does not tell yet (nullopt).
std::optional<bool> in_domain(Domain d, bool reciprocal, arb_srcptr x) {
    numeric::Ball one, m;
    arb_one(one);
    arb_abs(m, x);
    const auto tell = [](bool all, bool none) -> std::optional<bool> {
        if (all) return true;
        if (none) return false;
        return std::nullopt;
    };
    switch (d) {
    case Any: return true;
    case Positive: return tell(arb_is_positive(x), arb_is_nonpositive(x));
    case NotNegative: return tell(arb_is_nonnegative(x), arb_is_negative(x));
    case AtMostOne: return tell(arb_le(m, one), arb_gt(m, one));
    case BelowOne: return tell(arb_lt(m, one), arb_ge(m, one));
    case AtLeastOne: return tell(arb_ge(m, one), arb_lt(m, one));
    case AboveOne:
        if (reciprocal) return tell(arb_gt(m, one), arb_le(m, one));
        return tell(arb_ge(x, one), arb_lt(x, one));
    case UpToOne: return tell(arb_is_positive(x) && arb_le(x, one), arb_is_nonpositive(x) || arb_gt(x, one));
    }
    return std::nullopt;
}

float rnd(double a) {
    static std::optional<float> last;
    // In single precision, kept below 1.
    auto below_one = [](double v) {
        const float f = static_cast<float>(v);
        return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
    };
    if (!(a < 0)) {
        if (a > 0 || !last) last = below_one(vb::Rnd());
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
