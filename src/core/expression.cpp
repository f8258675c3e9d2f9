#include "expression.h"

#include <QHash>
#include <QStringView>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include <gmpxx.h>
#include <mpfr.h>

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

// Decimals: coef * 10^exp with |coef| < 10^38.
namespace {

using i128 = __int128;
using u128 = unsigned __int128;

constexpr int kMaxDigits = 38;

constexpr std::array<i128, kMaxDigits + 1> powers_of_ten() {
    std::array<i128, kMaxDigits + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= kMaxDigits; ++i) p[i] = p[i - 1] * 10;
    return p;
}
constexpr auto kPow10 = powers_of_ten();

// The shortest text that reads back as v, as a decimal, when it has at most `max_digits`
// significant digits.
template <class Decimal>
std::optional<Decimal> shortest(double v, int max_digits) {
    char buf[40];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    if (ec != std::errc()) return std::nullopt;
    const char* p = buf;
    const bool minus = *p == '-';
    if (minus) ++p;
    int64_t coef = 0;
    int digits = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') continue;
        coef = coef * 10 + (*p - '0');
        ++digits;
    }
    if (digits > max_digits || p == end) return std::nullopt;
    int exp = 0;
    if (std::from_chars(p + 1 + (p[1] == '+'), end, exp).ec != std::errc()) return std::nullopt;
    return Decimal{minus ? -coef : coef, exp - (digits - 1)};
}

// The double nearest to coef * 10^exp.
double nearest(i128 coef, int exp) {
    if (coef == 0) return 0;
    const bool minus = coef < 0;
    const u128 m = minus ? -static_cast<u128>(coef) : static_cast<u128>(coef);
    // Both factors exact as doubles: one rounding.
    static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (m <= (u128(1) << 53) && exp >= -22 && exp <= 22) {
        const double x = static_cast<double>(m);
        const double r = exp >= 0 ? x * kExact[exp] : x / kExact[-exp];
        return minus ? -r : r;
    }
    char buf[64];
    char* p = buf + 40;
    char* const digits_end = p;
    for (u128 n = m; n > 0; n /= 10) *--p = static_cast<char>('0' + static_cast<int>(n % 10));
    if (minus) *--p = '-';
    char* e = digits_end;
    *e++ = 'e';
    e = std::to_chars(e, buf + sizeof buf, exp).ptr;
    double r = 0;
    const auto [ptr, ec] = std::from_chars(p, e, r);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Past the double range either way: an infinity or a 0 that the caller refuses.
        const double big = exp > 0 ? HUGE_VAL : 0.0;
        return minus ? -big : big;
    }
    return r;
}

mpz_class to_mpz(i128 v) {
    const u128 m = v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v);
    mpz_class z = static_cast<unsigned long>(m >> 64);
    z <<= 64;
    z += static_cast<unsigned long>(static_cast<uint64_t>(m));
    return v < 0 ? mpz_class(-z) : z;
}

i128 to_i128(const mpz_class& z) {  // |z| < 10^38
    const mpz_class m = abs(z);
    const mpz_class high = m >> 64, low = m - (high << 64);
    const u128 u = (static_cast<u128>(high.get_ui()) << 64) | low.get_ui();
    return sgn(z) < 0 ? -static_cast<i128>(u) : static_cast<i128>(u);
}

mpz_class power_of_ten(unsigned long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

// coef * 10^exp rounded once to the double that writes its 15 digits (numeric::round_once): for
// a decimal of more than 15 digits next to a 15-digit midpoint, the nearest double's text may lie
// across that midpoint.
numeric::Outcome<double> rounded_once(const mpz_class& coef, int exp) {
    mpq_class q = exp >= 0 ? mpq_class(coef * power_of_ten(static_cast<unsigned long>(exp)))
                           : mpq_class(coef, power_of_ten(static_cast<unsigned long>(-exp)));
    q.canonicalize();
    return numeric::round_once(q);
}

// a * 10^ea + b * 10^eb (ea > eb) exactly in GMP when it does not fit in 128 bits
// (1E30 + 1E-20): the exact sum rounded once, the decimal kept behind it rounded half-even to
// kMaxDigits - 1 digits.
numeric::Outcome<double> wide_sum(i128 ca, int ea, i128 cb, int eb, i128& coef, int& exp) {
    mpz_class s = to_mpz(ca) * power_of_ten(static_cast<unsigned long>(ea - eb)) + to_mpz(cb);
    exp = eb;
    const numeric::Outcome<double> value = rounded_once(s, exp);
    // The decimal behind: kMaxDigits - 1 digits, half to even.
    const mpz_class limit = power_of_ten(kMaxDigits - 1);
    if (abs(s) >= limit) {
        const long cut = static_cast<long>(mpz_sizeinbase(s.get_mpz_t(), 10)) - (kMaxDigits - 1);
        const mpz_class d = power_of_ten(static_cast<unsigned long>(cut));
        mpz_class q, rem;
        mpz_tdiv_qr(q.get_mpz_t(), rem.get_mpz_t(), s.get_mpz_t(), d.get_mpz_t());
        const int half = cmp(2 * abs(rem), d);
        if (half > 0 || (half == 0 && mpz_odd_p(q.get_mpz_t()))) q += sgn(s);
        s = q;
        exp += static_cast<int>(cut);
        if (abs(s) >= limit) {  // the rounding carried to 10^37: a 0 goes
            mpz_tdiv_q_ui(s.get_mpz_t(), s.get_mpz_t(), 10);
            exp += 1;
        }
    }
    coef = to_i128(s);
    return value;
}

}  // namespace

Number Number::typed(double v) {
    Number n;
    n.value_ = v;
    n.kind_ = Kind::Typed;
    return n;
}

Number Number::computed(double v) {
    Number n;
    n.value_ = v;
    n.kind_ = Kind::Computed;
    return n;
}

Number Number::negated() const {
    Number n = *this;
    n.value_ = -value_;
    n.dec_.coef = -dec_.coef;
    return n;
}

std::optional<Number::Decimal> Number::decimal() const {
    // A whole number of at most 15 digits is its own shortest text.
    if (kind_ != Kind::Decimal && std::fabs(value_) < 1e15 && value_ == std::trunc(value_))
        return Decimal{static_cast<int64_t>(value_), 0};
    switch (kind_) {
    case Kind::Decimal: return dec_;
    case Kind::Typed: return shortest<Decimal>(value_, 17);
    case Kind::Computed: return shortest<Decimal>(value_, 15);  // shown whole by the display
    }
    return std::nullopt;
}

numeric::Outcome<Number> sum(const Number& a, const Number& b) {
    using Kind = Number::Kind;
    // 0 + b is b, whatever b is (the first term of every sum).
    if (a.kind_ == Kind::Decimal && a.dec_.coef == 0) return b;
    if (b.kind_ == Kind::Decimal && b.dec_.coef == 0) return a;
    auto da = a.decimal(), db = b.decimal();
    if (!da || !db) {
        const numeric::Outcome<double> v = numeric::in_range(a.value_ + b.value_);
        if (!v) return v.reason();
        return Number::computed(*v);
    }
    if (da->exp < db->exp) std::swap(da, db);
    Number r;
    // Both at the smaller exponent, in 128 bits while the digits fit.
    const int gap = da->exp - db->exp;
    i128 scaled = 0, s = 0;
    numeric::Outcome<double> v = 0.0;
    if (gap <= kMaxDigits && !__builtin_mul_overflow(da->coef, kPow10[gap], &scaled) &&
        !__builtin_add_overflow(scaled, db->coef, &s) && s < kPow10[kMaxDigits] && s > -kPow10[kMaxDigits]) {
        r.dec_ = {s, s == 0 ? 0 : db->exp};
        // Up to 15 digits the nearest double writes the decimal itself.
        v = s < kPow10[15] && s > -kPow10[15] ? numeric::Outcome<double>(nearest(s, r.dec_.exp))
                                               : rounded_once(to_mpz(s), r.dec_.exp);
    } else {
        v = wide_sum(da->coef, da->exp, db->coef, db->exp, r.dec_.coef, r.dec_.exp);
    }
    if (!v) return v.reason();
    if (r.dec_.coef != 0 && (*v == 0 || !numeric::in_range(*v))) return numeric::Reason::OutOfRange;
    r.value_ = *v;
    return r;
}

std::optional<double> read_token(const QString& tok) { return vb::CDbl(tok); }

std::optional<double> arithmetic(QChar op, double x, double y) { return operate(op, x, y).optional(); }

numeric::Outcome<double> operate(QChar op, double x, double y) {
    using numeric::Reason;
    using numeric::in_range;
    // Numbers other than 0 whose product, quotient or power comes out 0 have underflowed.
    const auto not_zero = [](double r) -> numeric::Outcome<double> {
        if (r == 0) return Reason::OutOfRange;
        return in_range(r);
    };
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

bool is_function(const QString& name) { return named_functions().contains(name); }

std::optional<double> call_function(const QString& name, double a) {
    const auto& table = named_functions();
    const auto it = table.constFind(name);
    if (it == table.constEnd()) return std::nullopt;
    const opt r = it.value()(a);
    if (!r) return std::nullopt;
    if (*r == 0 && name == QLatin1String("exp")) return std::nullopt;  // underflowed
    return numeric::in_range(*r).optional();
}

NumberOps::R NumberOps::number(const QString& tok) const {
    const opt v = read_token(tok);
    if (!v || !numeric::in_range(*v)) return std::nullopt;  // 1E-320 has no exact digits
    return Number::typed(*v);
}

NumberOps::R NumberOps::apply(QChar op, const Number& a, const Number& b) const {
    const numeric::Outcome<double> r = operate(op, a.value(), b.value());
    if (!r) return std::nullopt;
    return Number::computed(*r);
}

NumberOps::R NumberOps::call(const QString& name, const Number& a) const {
    const opt r = call_function(name, a.value());
    if (!r) return std::nullopt;
    return Number::computed(*r);
}

std::optional<Number> evaluate_number(const QString& text) {
    NumberOps ops;
    return Reader<NumberOps>(ops, kMaxNesting).read(text);
}

std::optional<double> evaluate(const QString& text) {
    const std::optional<Number> n = evaluate_number(text);
    if (!n) return std::nullopt;
    return n->value();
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
