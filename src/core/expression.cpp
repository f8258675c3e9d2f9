// The evaluator's walk over a text with its time bound: the clock, the exact steps while short
// and in time, the steps on balls past them, and the text's value finished by
// numeric::round_proven.
#include "expression.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "expression_parts.h"
#include "expression_reader.h"
#include "platform/platform.h"
#include "platform/vbconv.h"

namespace functions {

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
