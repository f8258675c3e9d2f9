#include "expression.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "expression_parts.h"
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

namespace {

// A text's exact step on operands of more bits is worked on balls: its gcds would take more
// than a few milliseconds.
constexpr size_t kStepBits = size_t(1) << 18;

// The reader's walk with no values: only the text can fail.
struct TextOps {
    struct Value {};
    using R = std::optional<Value>;

    Value zero() const { return {}; }
    // A number of any size reads: past the exact range it fails for its value.
    R number(QStringView tok) const { return decimal_parts(tok, separator) ? R(Value{}) : std::nullopt; }
    R add(Value, Value) const { return Value{}; }
    R negate(Value) const { return Value{}; }
    R apply(QChar, Value, Value) const { return Value{}; }
    bool is_function(QStringView name) const { return functions::is_function(name); }
    R call(QStringView, Value) const { return Value{}; }

    QString separator = vb::decimalSeparator();
};

}  // namespace

WorkClock::WorkClock() : start_(std::chrono::steady_clock::now()), read_(start_) {}

void WorkClock::settle() const {
    if (based_) return;
    const auto now = std::chrono::steady_clock::now();
    const auto cpu = numeric::thread_time();
    base_ = cpu - std::chrono::duration_cast<std::chrono::nanoseconds>(now - start_);
    based_ = true;
    known_ = cpu - base_;
    read_ = now;
}

std::chrono::nanoseconds WorkClock::elapsed() const {
    // The monotonic clock is never shorter than this thread's processor time; the processor clock
    // costs a system call, read at most once a millisecond.
    const auto now = std::chrono::steady_clock::now();
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(now - read_);
    if (since < std::chrono::milliseconds(1)) return known_ + since;
    const auto cpu = numeric::thread_time();
    if (!based_) {  // the time before the first reading counted whole
        base_ = cpu - std::chrono::duration_cast<std::chrono::nanoseconds>(now - start_);
        based_ = true;
    }
    known_ = cpu - base_;
    read_ = now;
    return known_;
}

NumberOps::R NumberOps::outcome(const numeric::Outcome<Number>& r) const {
    if (!r) failed = r.reason();
    return r.optional();
}

bool NumberOps::in_time() const {
    if (clock_.elapsed() <= kTextTime * numeric::kSlowBuild) return true;
    failed = numeric::Reason::Undecided;
    return false;
}

NumberOps::NumberOps() : separator_(vb::decimalSeparator()) {}

NumberOps::R NumberOps::number(QStringView tok) const {
    const numeric::Outcome<Number> n = Number::read(tok, separator_);
    // A number past the exact range fails for its value; any other token does not read.
    if (!n && n.reason() == numeric::Reason::OutOfRange) failed = n.reason();
    return n.optional();
}

NumberOps::R NumberOps::add(const Number& a, const Number& b) const {
    if (!in_time()) return std::nullopt;
    return outcome(sum(a, b));
}

NumberOps::R NumberOps::apply(QChar op, const Number& a, const Number& b) const {
    if (!in_time()) return std::nullopt;
    switch (op.unicode()) {
    case '*': return outcome(product(a, b));
    case '/': return outcome(quotient(a, b));
    case '^': return outcome(power(a, b));
    default: break;
    }
    const numeric::Outcome<double> r = operate(op, a.value(), b.value());
    if (!r) return outcome(r.reason());
    return Number::computed(*r);
}

NumberOps::R NumberOps::call(QStringView name, const Number& a) const {
    if (!in_time()) return std::nullopt;
    return outcome(call_exact(name, a));
}

namespace {

// A value of a text on its way: its number where it is decided, else a ball that holds it.
struct Step {
    std::optional<Number> n;
    std::shared_ptr<const numeric::Ball> ball;
    // Neither: a power past e^(2^numeric::kFarBits) in size (far > 0), or below its inverse (far < 0),
    // which no step can work on in time; as the text's value it is past the range.
    int far = 0;
};

// The steps decided so far, by their place in the text's walk (the same at every precision), so
// that a precision works again only the steps on balls.
using Decided = std::vector<std::optional<Number>>;

// The evaluator's walk at `bits` bits: each step exact while it is short and in time (the
// keypad's own steps), else on balls of its operands; a function's value, a fractional power
// and a step with a function's double are rounded once as in the exact steps (a double where
// the display does not show them whole), once their ball rounds alike. A ball that does not
// tell yet (a domain, a sign, a rounding) is an indeterminate ball: only a higher precision
// decides it.
class StepOps {
public:
    using Value = Step;
    using R = std::optional<Step>;

    // `first`: the walk at the first precision, the clock just made. Its first failing step
    // leaves the rest of the text to be read for its words only (as TextOps reads it): the text
    // then reads with a placeholder value, and `failed` holds the reason.
    StepOps(slong bits, const WorkClock& clock, Decided& decided, bool first = false)
        : bits_(bits), clock_(clock), decided_(decided), separator_(vb::decimalSeparator()),
          first_(first), unread_(first ? 0 : kUnread) {}

    Step zero() const { return {Number(), nullptr}; }
    R number(QStringView tok) const {
        if (dry_) return decimal_parts(tok, separator_) ? R(zero()) : std::nullopt;
        const numeric::Outcome<Number> n = Number::read(tok, separator_);
        if (!n && n.reason() == numeric::Reason::OutOfRange) return fail(n.reason());
        if (!n) return std::nullopt;
        return Step{*n, nullptr};
    }
    R add(const Step& a, const Step& b) const { return binary('+', a, b); }
    R negate(const Step& a) const {
        if (dry_) return zero();
        if (a.far) return a;
        if (a.n) return Step{a.n->negated(), nullptr};
        auto r = std::make_shared<numeric::Ball>();
        arb_neg(*r, *a.ball);
        return Step{std::nullopt, std::move(r)};
    }
    R apply(QChar op, const Step& a, const Step& b) const { return binary(static_cast<char>(op.unicode()), a, b); }
    bool is_function(QStringView name) const { return functions::is_function(name); }
    R call(QStringView name, const Step& a) const {
        if (dry_) return zero();
        const size_t k = next();
        if (k < decided_.size() && decided_[k]) return Step{decided_[k], nullptr};
        if (!in_time()) return fail(numeric::Reason::Undecided);
        if (a.far) {
            if (name == QLatin1String("abs")) return a;
            return fail(numeric::Reason::Undecided);
        }
        // A value the first try decides is a short step: no reading after it.
        if (a.n)
            if (auto quick = first_value(named(name), *a.n)) return keep(k, *quick);
        const auto begun = now_;  // the last reading: at most a few short steps before
        // A long argument's value may take milliseconds (its turns, its terms' sizes).
        if (a.n && NumberAccess::size(*a.n) > 4096) clock_.settle();
        R r = a.n ? keep(k, call_exact(name, *a.n, true)) : call_on_ball(k, name.toString(), *a.ball);
        now_ = clock_.elapsed();
        unread_ = 0;
        longest_ = std::max(longest_, now_ - begun);
        return r;
    }

    mutable std::optional<numeric::Reason> failed;
    // The least precision the walk found it needs (0: none known).
    slong wanted() const { return wanted_; }

private:
    size_t next() const { return step_++; }
    // No step begun past the text's time, nor one that would end past a key's, as long as the
    // longest call so far. Reading the clock costs more than a short step: a step begins unread
    // while the steps since the last reading were all short (kShortBits of exact work, a few
    // microseconds), at most kUnread of them.
    bool in_time() const {
        if (unread_ < kUnread) {
            ++unread_;
        } else {
            unread_ = 0;
            now_ = clock_.elapsed();
        }
        const auto t = now_;
        if (t <= kTextTime * numeric::kSlowBuild && t + longest_ <= numeric::kKeyTime) return true;
        failed = numeric::Reason::Undecided;
        return false;
    }
    // A failing step: its reason, and no value (in the first walk, the placeholder of a dry rest).
    R fail(numeric::Reason why) const {
        failed = why;
        if (!first_) return std::nullopt;
        dry_ = true;
        return zero();
    }
    // A decided step, kept for the next precisions; or its failure.
    R keep(size_t k, const numeric::Outcome<Number>& r) const {
        if (!r) return fail(r.reason());
        if (decided_.size() <= k) decided_.resize(k + 1);
        decided_[k] = *r;
        return Step{*r, nullptr};
    }
    // The value a ball rounds alike to, as a function's value; an indeterminate ball where it
    // does not yet.
    R rounded(size_t k, arb_srcptr r) const {
        const auto d = numeric::rounds_alike(r);
        if (!d) return indeterminate();
        if (!*d) return keep(k, d->reason());
        return keep(k, Number::computed(**d));
    }
    // A step with a function's double, rounded once as the exact step is; past the range it goes
    // on as its ball, as the exact step keeps its exact value there.
    R rounded_step(size_t k, std::shared_ptr<numeric::Ball> r) const {
        const auto d = numeric::rounds_alike(*r);
        if (d && !*d && d->reason() == numeric::Reason::OutOfRange) return on_ball(std::move(r));
        return rounded(k, *r);
    }
    // An indeterminate ball for a period's function of x wider than a turn, with the precision
    // that would narrow it to a small part of one: the next walk goes there at once instead of
    // doubling through every precision below it. A ball that holds 0 tells nothing of its size
    // yet; past 2^kStepBits in size the value is not decided (call_on_ball).
    Step wider(arb_srcptr x) const {
        if (!arb_is_finite(x) || arb_contains_zero(x)) return indeterminate();
        const double more = mag_get_d_log2_approx(arb_radref(x)) + 64;
        wanted_ = std::max(wanted_, static_cast<slong>(std::min(static_cast<double>(bits_) + more, double(kStepBits + 4096))));
        return indeterminate();
    }
    static Step indeterminate() {
        auto r = std::make_shared<numeric::Ball>();
        arb_indeterminate(*r);
        return Step{std::nullopt, std::move(r)};
    }
    static Step on_ball(std::shared_ptr<numeric::Ball> r) { return Step{std::nullopt, std::move(r)}; }
    void enclose(arb_ptr r, const Step& v) const {
        if (v.n) NumberAccess::enclose(r, *v.n, bits_);
        else arb_set(r, *v.ball);
    }
    // The double behind a value (what \ and rnd take): its ball's rounding.
    std::optional<numeric::Outcome<double>> double_of(const Step& v) const {
        if (v.n) return numeric::Outcome<double>(v.n->value());
        return numeric::rounds_alike(*v.ball);
    }

    R binary(char op, const Step& a, const Step& b) const {
        if (dry_) return zero();
        const size_t k = next();
        // A sum begins at 0: its first term is taken as it is, no work to time (a value decided
        // at the end of the text's time is not refused for it).
        if (op == '+' && a.n && a.n->is_zero()) return b;
        if (k < decided_.size() && decided_[k]) return Step{decided_[k], nullptr};
        if (!in_time()) return fail(numeric::Reason::Undecided);
        if (a.far || b.far) return fail(numeric::Reason::Undecided);
        const int unread = unread_;
        unread_ = kUnread;  // the next step reads the clock, unless this one is short
        if (a.n && b.n) {
            // Exact while short: up to kStepBits within kExactTime (a few milliseconds of GMP's
            // work at most), a few words past it. A whole power costs its result's bits. A step
            // with no gcd of two long terms to work takes about its bits' time: it stays exact at
            // any time, so that a text decides at its end what it decides at its start (the sine
            // of an exact long power takes a millisecond, of its ball far more).
            // A walk at a higher precision works exactly what is no longer than its balls.
            const bool early = now_ <= kExactTime * numeric::kSlowBuild;  // read by in_time
            const double cost = NumberAccess::cost(op, *a.n, *b.n);
            const size_t late = std::max<size_t>(4096, std::min(static_cast<size_t>(bits_), kStepBits));
            if (cost <= static_cast<double>(early || NumberAccess::linear(op, *a.n, *b.n) ? kStepBits : late)) {
                numeric::Outcome<Number> r = numeric::Reason::NotANumber;
                switch (op) {
                case '+': r = sum(*a.n, *b.n); break;
                case '*': r = product(*a.n, *b.n); break;
                case '/': r = quotient(*a.n, *b.n); break;
                case '^': r = power(*a.n, *b.n); break;
                default: {
                    const numeric::Outcome<double> d = operate(QChar(op), a.n->value(), b.n->value());
                    r = d ? numeric::Outcome<Number>(Number::computed(*d)) : numeric::Outcome<Number>(d.reason());
                }
                }
                // Past the exact range, the step goes on on balls: its value may come back.
                if (r || r.reason() != numeric::Reason::OutOfRange || op == '\\') {
                    if (op != '^' && cost <= kShortBits) unread_ = unread;
                    return keep(k, r);
                }
            } else if (op == '+' && a.n->rational() == -b.n->rational()) {
                return keep(k, Number());  // 0: a ball around it never rounds alike
            }
        }
        if (op == '\\') {  // on the doubles behind the operands
            const auto x = double_of(a), y = double_of(b);
            if (!x || !y) return indeterminate();
            if (!*x) return keep(k, x->reason());
            if (!*y) return keep(k, y->reason());
            const numeric::Outcome<double> d = operate(QChar(op), **x, **y);
            return keep(k, d ? numeric::Outcome<Number>(Number::computed(*d)) : numeric::Outcome<Number>(d.reason()));
        }
        if (op == '^') return power_on_balls(k, a, b);
        if (op == '/' && b.n && b.n->is_zero()) return keep(k, numeric::Reason::DivisionByZero);
        numeric::Ball x, y;
        enclose(x, a);
        enclose(y, b);
        auto r = std::make_shared<numeric::Ball>();
        ball_step(*r, op, x, y, bits_);
        // With a function's double the step is rounded once, as the exact step with it is.
        if ((a.n && a.n->binary()) || (b.n && b.n->binary())) return rounded_step(k, std::move(r));
        return on_ball(std::move(r));
    }

    R power_on_balls(size_t k, const Step& a, const Step& b) const {
        numeric::Ball x, y;
        enclose(x, a);
        auto r = std::make_shared<numeric::Ball>();
        // A whole exponent: the power of the ball, its sign from the exponent's parity.
        if (b.n && !b.n->binary()) {
            const mpq_class e = b.n->rational();
            if (e.get_den() == 1) {
                if (a.n && a.n->is_zero()) return keep(k, power(*a.n, *b.n));
                fmpz_t z;
                fmpz_init(z);
                fmpz_set_mpz(z, e.get_num_mpz_t());
                const bool odd = fmpz_is_odd(z) != 0;
                if (fmpz_bits(z) <= 64) {
                    arb_pow_fmpz(*r, x, z, bits_);
                    fmpz_clear(z);
                } else {
                    // A long exponent: e^(e ln |x|), worked on its size rather than once a bit.
                    arb_set_fmpz(y, z);
                    fmpz_clear(z);
                    if (arb_contains_zero(x)) return indeterminate();
                    if (const int far = numeric::far_power(x, y)) {
                        if (a.n && a.n->binary()) return keep(k, numeric::Reason::OutOfRange);
                        return Step{std::nullopt, nullptr, far};
                    }
                    numeric::Ball m;
                    arb_abs(m, x);
                    arb_pow(*r, m, y, bits_);
                    if (odd && arb_is_negative(x)) arb_neg(*r, *r);
                }
                if (a.n && a.n->binary()) return rounded(k, *r);
                return on_ball(std::move(r));
            }
        }
        // Else a power of a positive base, a function's value (Undefined below 0).
        enclose(y, b);
        if (numeric::far_power(x, y)) return keep(k, numeric::Reason::OutOfRange);  // never 0, nor in range
        if (!b.n && !arb_is_exact(y)) {  // an exponent that may be whole does not tell yet
            numeric::Ball f;
            arb_floor(f, y, bits_);
            if (!arb_is_exact(f)) return indeterminate();
            arb_sub(f, y, f, bits_);
            if (arb_contains_zero(f)) return indeterminate();
        }
        if (arb_is_nonpositive(x) && !arb_contains_zero(x)) return keep(k, numeric::Reason::Undefined);
        if (!arb_is_positive(x)) return indeterminate();
        arb_pow(*r, x, y, bits_);
        return rounded(k, *r);
    }

    R call_on_ball(size_t k, const QString& name, arb_srcptr x) const {
        auto r = std::make_shared<numeric::Ball>();
        if (name == QLatin1String("abs")) {
            arb_abs(*r, x);
            return on_ball(std::move(r));
        }
        if (name == QLatin1String("sgn")) {
            if (arb_is_positive(x)) return keep(k, Number::typed(1));
            if (arb_is_negative(x)) return keep(k, Number::typed(-1));
            return indeterminate();
        }
        if (name == QLatin1String("int")) {
            arb_floor(*r, x, bits_);
            if (!arb_is_exact(*r)) return indeterminate();
            fmpz_t z;
            fmpz_init(z);
            arf_get_fmpz(z, arb_midref(static_cast<arb_srcptr>(*r)), ARF_RND_DOWN);
            mpz_class m;
            fmpz_get_mpz(m.get_mpz_t(), z);
            fmpz_clear(z);
            return keep(k, Number::exact(mpq_class(m)));
        }
        if (name == QLatin1String("rnd")) {
            const auto d = numeric::rounds_alike(x);
            if (!d) return indeterminate();
            if (!*d) return keep(k, d->reason());
            return keep(k, Number::computed(static_cast<double>(rnd(**d))));
        }
        const Named* e = named(name);
        if (!e) return keep(k, numeric::Reason::NotANumber);
        const std::optional<bool> inside = in_domain(e->domain, e->reciprocal, x);
        if (!inside) return indeterminate();
        if (!*inside) return keep(k, numeric::Reason::Undefined);
        if (e->f.periodic && !e->reciprocal) {
            // A period's function of a ball whose every point is past 2^kStepBits: reducing it takes
            // pi to its size's bits, and narrowing the ball below a turn as many bits of every step
            // before it, seconds past any text's time: the value is not decided.
            if (numeric::every_point_past(x, static_cast<slong>(kStepBits))) return keep(k, numeric::Reason::Undecided);
            // A ball wider than a turn holds every value: only a precision of about its size's bits
            // tells.
            if (mag_cmp_2exp_si(arb_radref(x), 1) >= 0) return wider(x);
        }
        // e^x past 2^20 in size is past the range either way (never 0): Arb would work the
        // power of e to the argument's bits first.
        if (&e->f == &numeric::Exp && numeric::every_point_past(x, 20)) return keep(k, numeric::Reason::OutOfRange);
        numeric::Ball a;
        if (e->reciprocal) arb_inv(a, x, bits_);
        else if (e->f.periodic) numeric::reduced_angle(a, x, bits_);  // sooner than Arb's own
        else arb_set(a, x);
        // A reduced angle keeps only the bits its ball held below its turns: no use working more.
        const slong prec = e->f.periodic ? std::min(bits_, std::max<slong>(arb_rel_accuracy_bits(a), 0) + 64) : bits_;
        e->f.ball(*r, a, prec);
        return rounded(k, *r);
    }

    slong bits_;
    const WorkClock& clock_;
    Decided& decided_;
    QString separator_;  // the session's, looked up once a walk
    bool first_;
    mutable bool dry_ = false;  // a step failed: the rest is only read
    static constexpr int kUnread = 8;
    static constexpr double kShortBits = 1024;
    mutable int unread_;  // steps begun since the last reading; kUnread after one that may be long
    mutable size_t step_ = 0;
    mutable std::chrono::nanoseconds longest_{0}, now_{0};
    mutable slong wanted_ = 0;
};

}  // namespace

std::optional<Number> evaluate_number(const QString& text) { return evaluate_outcome(text).optional(); }

numeric::Outcome<Number> evaluate_outcome(const QString& text) {
    using numeric::Reason;
    const WorkClock clock;
    // Every step's own rounding (a function's value, a long power) counts the text's time.
    const numeric::SharedTime share([&clock] { return clock.elapsed(); });
    Decided decided;
    decided.reserve(static_cast<size_t>(text.size()) / 2 + 1);  // about one step for every two characters
    StepOps first(64, clock, decided, true);
    const std::optional<Step> v = Reader<StepOps>(first, kMaxNesting).read(text);
    // Why a text fails: that step's reason where the text reads, else NotANumber. The first walk
    // reads the rest after its failing step; where it stopped there all the same, the words tell.
    if (first.failed) {
        TextOps words;
        if (v || Reader<TextOps>(words, kMaxNesting).read(text)) return *first.failed;
        return Reason::NotANumber;
    }
    if (!v) return Reason::NotANumber;
    if (v->n) return *v->n;
    if (v->far) return Reason::OutOfRange;
    if (const auto d = numeric::rounds_alike(*v->ball)) {
        if (!*d) return d->reason();
        return Number::computed(**d);
    }
    // Steps on balls: the same walk at rising precision, within the text's time left; a walk
    // that found it needs more goes there at once, and on from there.
    slong next = first.wanted();
    const numeric::Outcome<double> r = numeric::round_proven(
        [&](arb_ptr out, slong bits) -> std::optional<Reason> {
            const slong at = std::max(bits, next);
            StepOps ops(at, clock, decided);
            const std::optional<Step> s = Reader<StepOps>(ops, kMaxNesting).read(text);
            if (at > bits) next = std::max(ops.wanted(), 2 * at);
            else next = ops.wanted();
            if (!s) return ops.failed ? *ops.failed : Reason::NotANumber;
            if (s->far) return Reason::OutOfRange;
            if (s->n) NumberAccess::enclose(out, *s->n, at);
            else arb_set(out, *s->ball);
            return std::nullopt;
        },
        kTextTime * numeric::kSlowBuild, clock.elapsed());
    if (!r) return r.reason();
    return Number::computed(*r);
}

std::optional<double> evaluate(const QString& text) {
    const std::optional<Number> n = evaluate_number(text);
    if (!n) return std::nullopt;
    return n->shown().optional();
}

std::optional<double> evaluate_fx(const QString& f, double x) {
    if (!vb::finite(x)) return std::nullopt;
    const numeric::Outcome<Number> n = evaluate_outcome(with_variable(f, plain_number(x)));
    if (!n) return std::nullopt;
    return n->shown().optional();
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

}  // namespace functions
