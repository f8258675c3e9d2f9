// The exact number of the evaluator and of the keypad (functions::Number): its forms, its
// double and text, + - * / on it (with a function's double, and on balls where it is too long to
// work exactly) and its powers.
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

#include <gmpxx.h>
#include <mpfr.h>

#include "expression_parts.h"
#include "platform/vbconv.h"

namespace functions {

namespace {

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

i128 to_i128(const mpz_class& z) {  // |z| < 10^38
    const mpz_class m = abs(z);
    const mpz_class high = m >> 64, low = m - (high << 64);
    const u128 u = (static_cast<u128>(high.get_ui()) << 64) | low.get_ui();
    return sgn(z) < 0 ? -static_cast<i128>(u) : static_cast<i128>(u);
}

// An exact value longer than this many bits is no longer worked exactly.
constexpr size_t kMaxBits = size_t(1) << 20;

mpq_class to_mpq(i128 coef, long exp) {
    // The usual few digits: the common factor taken out in one word.
    if (exp <= 0 && exp >= -18 && coef < (i128(1) << 62) && coef > -(i128(1) << 62)) {
        const auto den = static_cast<unsigned long>(kPow10[-exp]);
        const auto n = static_cast<long>(coef);
        const unsigned long g = std::gcd(static_cast<unsigned long>(n < 0 ? -n : n), den);
        mpq_class q;
        mpq_set_si(q.get_mpq_t(), n / static_cast<long>(g), den / g);
        return q;
    }
    return numeric::decimal_value(to_mpz(coef), exp);
}

// The number of decimal digits of |c| (1 for 0).
int digits_of(i128 c) {
    const u128 m = c < 0 ? -static_cast<u128>(c) : static_cast<u128>(c);
    int d = 1;
    while (d < kMaxDigits + 1 && m >= static_cast<u128>(kPow10[d])) ++d;
    return d;
}

bool fits(const mpq_class& q) {
    if (mpz_sizeinbase(q.get_num_mpz_t(), 2) + mpz_sizeinbase(q.get_den_mpz_t(), 2) > kMaxBits) return false;
    const long m = numeric::decimal_magnitude(q);
    return m <= kMaxExponent + 1 && m >= -kMaxExponent - 1;
}

u128 gcd(u128 a, u128 b) {
    while (b != 0) {
        const u128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// An exact integer exponent of at most 2^31, if the number is one.
std::optional<long> whole_exponent(const mpq_class& q) {
    if (q.get_den() != 1 || !q.get_num().fits_slong_p()) return std::nullopt;
    const long n = q.get_num().get_si();
    if (n > (1L << 31) || n < -(1L << 31)) return std::nullopt;
    return n;
}

}  // namespace

// c, v 10^k rounded to a whole number for |v| 10^k in [10^14, 10^15], is the only 15-digit
// candidate (|v| 10^k lies within 0.2 of it: half an ulp of v, scaled, and the product's own
// rounding), and it reads back as v exactly when c / 10^k rounds to v: told without v's shortest
// text where 10^k is exact, by that text elsewhere.
std::optional<std::pair<int64_t, int>> fifteen_digit_decimal(double v) {
    constexpr double kTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    struct Digits {
        int64_t coef;
        int exp;
    };
    const double a = std::fabs(v);
    if (a >= 1e-7 && a < 1e36) {
        int k = 14 - static_cast<int>(std::floor(std::log10(a)));
        const auto scaled = [&](int j) { return j > 22 || j < -22 ? 0.0 : j >= 0 ? a * kTen[j] : a / kTen[-j]; };
        double p = scaled(k);
        if (p < 1e14) p = scaled(++k);
        else if (p >= 1e15) p = scaled(--k);
        if (p >= 1e14 && p <= 1e15) {
            const double c = std::nearbyint(p);
            if ((k >= 0 ? c / kTen[k] : c * kTen[-k]) != a) return std::nullopt;
            auto coef = static_cast<int64_t>(c);
            int exp = -k;
            while (coef % 10 == 0) coef /= 10, ++exp;
            return std::pair{v < 0 ? -coef : coef, exp};
        }
    }
    const auto d = shortest<Digits>(v, 15);
    if (!d) return std::nullopt;
    return std::pair{d->coef, d->exp};
}

Number Number::typed(double v) {
    Number n;
    n.value_ = v;
    n.kind_ = Kind::DoubleText;
    n.normal_ = static_cast<bool>(numeric::in_range(v));
    return n;
}

Number Number::computed(double v) {
    Number n;
    n.value_ = v;
    n.kind_ = Kind::Computed;
    n.normal_ = static_cast<bool>(numeric::in_range(v));
    return n;
}

Number Number::exact(const mpq_class& q) {
    Number n;
    if (q == 0) return n;
    n.kind_ = Kind::Rational;
    n.q_ = std::make_shared<const mpq_class>(q);
    n.rounded_ = false;
    return n;
}

numeric::Outcome<Number> Number::make(i128 coef, long exp) {
    Number n;
    if (coef == 0) return n;
    const long top = exp + digits_of(coef) - 1;
    if (top > kMaxExponent || top < -kMaxExponent) return numeric::Reason::OutOfRange;
    n.dec_ = {coef, static_cast<int>(exp)};
    n.rounded_ = false;
    return n;
}

numeric::Outcome<Number> Number::make(mpq_class q) {
    if (q == 0) return Number();
    if (!fits(q)) return numeric::Reason::OutOfRange;
    // A whole number of up to 38 digits goes back to the 128-bit form.
    if (q.get_den() == 1 && mpz_sizeinbase(q.get_num_mpz_t(), 2) < 126) {
        const mpz_class& z = q.get_num();
        if (abs(z) < to_mpz(kPow10[kMaxDigits])) return make(to_i128(z), 0);
    }
    Number n;
    n.kind_ = Kind::Rational;
    n.q_ = std::make_shared<const mpq_class>(std::move(q));
    n.rounded_ = false;
    return n;
}

void Number::round() const {
    if (rounded_) return;
    rounded_ = true;
    if (kind_ == Kind::Decimal) {
        const i128 c = dec_.coef;
        if (c == 0) {
            value_ = 0;
            normal_ = true;
            return;
        }
        std::tie(value_, normal_) = numeric::shown_double(c, dec_.exp);
        return;
    }
    std::tie(value_, normal_) = numeric::shown_double(*q_);
}

double Number::value() const {
    round();
    return value_;
}

bool Number::normal() const {
    round();
    return normal_;
}

bool Number::is_zero() const {
    switch (kind_) {
    case Kind::Decimal: return dec_.coef == 0;
    case Kind::Rational: return sgn(*q_) == 0;
    default: return value_ == 0;
    }
}

numeric::Outcome<double> Number::shown() const {
    round();
    if (!normal_) return numeric::Reason::OutOfRange;
    return value_;
}

bool Number::binary() const { return kind_ == Kind::Computed && !decimal(); }

size_t Number::exact_bits() const {
    if (kind_ == Kind::Rational) return mpz_sizeinbase(q_->get_num_mpz_t(), 2) + mpz_sizeinbase(q_->get_den_mpz_t(), 2);
    return 128;
}

mpq_class Number::rational() const {
    if (kind_ == Kind::Rational) return *q_;
    if (const auto d = decimal()) return to_mpq(d->coef, d->exp);
    return mpq_class(value_);
}

QString Number::text() const {
    if (normal()) return vb::Str(value());
    const numeric::Digits d = numeric::digits15(rational());
    std::string m = d.text;
    const bool minus = !m.empty() && m[0] == '-';
    if (minus) m.erase(0, 1);
    while (m.size() > 1 && m.back() == '0') m.pop_back();
    QString out = QString::fromLatin1(m.substr(0, 1).c_str());
    if (m.size() > 1) out += vb::decimalSeparator() + QString::fromLatin1(m.substr(1).c_str());
    const long e = static_cast<long>(d.exp10) - 1;
    out += QLatin1String(e < 0 ? "E-" : "E+") + QString::number(std::labs(e)).rightJustified(2, QLatin1Char('0'));
    return minus ? QLatin1Char('-') + out : out;
}

Number Number::negated() const {
    Number n = *this;
    n.value_ = -value_;
    n.dec_.coef = -dec_.coef;
    if (q_) n.q_ = std::make_shared<const mpq_class>(-*q_);
    return n;
}

std::optional<Number::Decimal> Number::decimal() const {
    switch (kind_) {
    case Kind::Decimal: return dec_;
    case Kind::Rational: return std::nullopt;
    default: break;
    }
    // A double's decimal, worked out once (dec_ keeps it).
    if (shortest_ == Shortest::Unknown) {
        std::optional<Decimal> d;
        if (std::fabs(value_) < 1e15 && value_ == std::trunc(value_))  // its own shortest text
            d = Decimal{static_cast<int64_t>(value_), 0};
        else if (kind_ == Kind::DoubleText)  // a typed double: its shortest text
            d = shortest<Decimal>(value_, 17);
        else if (const auto q = fifteen_digit_decimal(value_))  // a function's value: when the display shows it whole
            d = Decimal{q->first, q->second};
        shortest_ = d ? Shortest::Known : Shortest::None;
        if (d) dec_ = *d;
    }
    if (shortest_ == Shortest::None) return std::nullopt;
    return dec_;
}

namespace {

// An operation with a function's value that only its double stands for, when the other operand
// has a double too: the exact result on those values, rounded once (the value, not its digits,
// goes on).
bool on_doubles(const Number& a, const Number& b) {
    return (a.binary() || b.binary()) && a.normal() && b.normal();
}

numeric::Outcome<Number> computed(const numeric::Outcome<double>& r) {
    if (!r) return r.reason();
    return Number::computed(*r);
}

mpq_class exact_result(char op, const mpq_class& x, const mpq_class& y) {
    if (op == '+') return x + y;
    if (op == '*') return x * y;
    return x / y;
}

// A number as hi + lo, its exact value within err of that: a function's value is its double; a
// decimal of fewer than 2^53 units and a power of ten up to 22 is one product or quotient and
// its error, exact in a fused multiply-add (the quotient's rest then divided once).
struct Split {
    double hi = 0, lo = 0, err = 0;
};

}  // namespace

namespace {

size_t bits_of(const mpq_class& q) { return mpz_sizeinbase(q.get_num_mpz_t(), 2) + mpz_sizeinbase(q.get_den_mpz_t(), 2); }

// Past this many bits of operands, an exact step is no longer worked exactly.
bool too_long(const mpq_class& x, const mpq_class& y) { return bits_of(x) + bits_of(y) > kMaxBits; }

// A sum, product or quotient too long to work exactly: its exact value rounded once, from balls
// (b is not 0 for a quotient). A sum that is exactly 0 is told first: a ball around 0 never
// rounds alike.
numeric::Outcome<Number> from_balls(char op, const Number& a, const Number& b) {
    if (op == '+' && a.rational() == -b.rational()) return Number();
    const numeric::Outcome<double> r = numeric::round_proven([&](arb_ptr out, slong bits) -> std::optional<numeric::Reason> {
        numeric::Ball x, y;
        NumberAccess::enclose(x, a, bits);
        NumberAccess::enclose(y, b, bits);
        ball_step(out, op, x, y, bits);
        return std::nullopt;
    });
    if (!r) return r.reason();
    return Number::computed(*r);
}

}  // namespace

numeric::Outcome<Number> with_value(char op, const Number& a, const Number& b) {
    const auto split = [](const Number& n) -> std::optional<Split> {
        const double v = n.value();
        if (!(std::fabs(v) > 0x1p-400 && std::fabs(v) < 0x1p400)) return std::nullopt;
        if (n.binary()) return Split{v, 0, 0};
        const auto d = n.decimal();
        if (!d || d->coef >= (i128(1) << 53) || d->coef <= -(i128(1) << 53) || d->exp < -22 || d->exp > 22) {
            // Any other exact value of short terms: their double-double (numeric::near_value).
            const auto near = numeric::near_value(n.rational());
            if (!near) return std::nullopt;
            return Split{near->hi, near->lo, near->err};
        }
        const auto c = static_cast<double>(d->coef);  // exact
        const auto p = static_cast<double>(kPow10[std::abs(d->exp)]);  // exact up to 10^22
        if (d->exp >= 0) {
            const double hi = c * p;
            return Split{hi, std::fma(c, p, -hi), 0};
        }
        const double hi = c / p;
        const double lo = std::fma(-hi, p, c) / p;
        return Split{hi, lo, 0x1p-52 * std::fabs(lo)};
    };
    const auto x = split(a), y = split(b);
    if (x && y && (op != '/' || (x->lo == 0 && y->lo == 0 && x->err == 0 && y->err == 0))) {
        // r and its exact error e; the rest of the terms, each product or sum rounded once, and
        // their roundings counted as 2^-50 of each.
        double r = 0, off = 0, err = 0;
        if (op == '+') {
            r = x->hi + y->hi;
            const double back = r - x->hi;
            const double e = (x->hi - (r - back)) + (y->hi - back);  // exact: Knuth's two-sum
            off = e + x->lo + y->lo;
            err = x->err + y->err + 0x1p-50 * (std::fabs(e) + std::fabs(x->lo) + std::fabs(y->lo));
        } else if (op == '*') {
            r = x->hi * y->hi;
            const double e = std::fma(x->hi, y->hi, -r);  // exact: no step lies near the range's ends
            const double u = x->hi * y->lo, v = y->hi * x->lo;
            const double w = (std::fabs(x->lo) + x->err) * (std::fabs(y->lo) + y->err);
            off = e + u + v;
            err = std::fabs(x->hi) * y->err + std::fabs(y->hi) * x->err + w +
                  0x1p-50 * (std::fabs(e) + std::fabs(u) + std::fabs(v));
        } else {
            r = x->hi / y->hi;
            off = std::fma(-r, y->hi, x->hi) / y->hi;  // the remainder exact, then one rounding
            err = 0x1p-50 * std::fabs(off);
        }
        err *= 1 + 0x1p-40;
        if (r == 0 && off == 0 && err == 0) return computed(0.0);  // x = -y
        if (const auto d = numeric::rounds_alike(r, off - err, off + err)) return computed(*d);
    }
    mpq_class exact = exact_result(op, a.rational(), b.rational());
    const numeric::Outcome<double> r = numeric::round_once(exact);
    // Past the range, a step on the way keeps its exact value: only the text's value is refused.
    if (!r && r.reason() == numeric::Reason::OutOfRange) return Number::make(std::move(exact));
    return computed(r);
}

numeric::Outcome<Number> sum(const Number& a, const Number& b) {
    // 0 + b is b, whatever b is (the first term of every sum).
    if (a.kind_ == Number::Kind::Decimal && a.dec_.coef == 0) return b;
    if (b.kind_ == Number::Kind::Decimal && b.dec_.coef == 0) return a;
    if (on_doubles(a, b)) return with_value('+', a, b);
    auto da = a.decimal(), db = b.decimal();
    if (da && db) {
        if (da->exp < db->exp) std::swap(da, db);
        // Both at the smaller exponent, in 128 bits while the digits fit.
        const int gap = da->exp - db->exp;
        i128 scaled = 0, s = 0;
        if (gap <= kMaxDigits && !__builtin_mul_overflow(da->coef, kPow10[gap], &scaled) &&
            !__builtin_add_overflow(scaled, db->coef, &s) && s < kPow10[kMaxDigits] && s > -kPow10[kMaxDigits])
            return Number::make(s, db->exp);
    }
    std::optional<mpq_class> ox, oy;
    const mpq_class &x = NumberAccess::exact(a, ox), &y = NumberAccess::exact(b, oy);
    if (too_long(x, y)) return from_balls('+', a, b);
    return Number::make(x + y);
}

numeric::Outcome<Number> product(const Number& a, const Number& b) {
    if (on_doubles(a, b)) return with_value('*', a, b);
    const auto da = a.decimal(), db = b.decimal();
    i128 p = 0;
    if (da && db && !__builtin_mul_overflow(da->coef, db->coef, &p) && p < kPow10[kMaxDigits] && p > -kPow10[kMaxDigits])
        return Number::make(p, static_cast<long>(da->exp) + db->exp);
    std::optional<mpq_class> ox, oy;
    const mpq_class &x = NumberAccess::exact(a, ox), &y = NumberAccess::exact(b, oy);
    if (too_long(x, y)) return from_balls('*', a, b);
    return Number::make(x * y);
}

numeric::Outcome<Number> quotient(const Number& a, const Number& b) {
    if (b.is_zero()) return numeric::Reason::DivisionByZero;
    if (on_doubles(a, b)) return with_value('/', a, b);
    const auto da = a.decimal(), db = b.decimal();
    if (da && db) {
        // A quotient that ends: the divisor, its common factor gone, is 2^i 5^j.
        const u128 g = gcd(magnitude(da->coef), magnitude(db->coef));
        const i128 num = da->coef / static_cast<i128>(g);
        i128 den = db->coef / static_cast<i128>(g);
        if (den < 0) den = -den;
        u128 rest = static_cast<u128>(den);
        int twos = 0, fives = 0;
        while (rest % 2 == 0) rest /= 2, ++twos;
        while (rest % 5 == 0) rest /= 5, ++fives;
        const int k = std::max(twos, fives);
        i128 scaled = 0;
        if (rest == 1 && k <= kMaxDigits && !__builtin_mul_overflow(num, kPow10[k] / den, &scaled) &&
            scaled < kPow10[kMaxDigits] && scaled > -kPow10[kMaxDigits]) {
            if (db->coef < 0) scaled = -scaled;
            return Number::make(scaled, static_cast<long>(da->exp) - db->exp - k);
        }
    }
    std::optional<mpq_class> ox, oy;
    const mpq_class &x = NumberAccess::exact(a, ox), &y = NumberAccess::exact(b, oy);
    if (too_long(x, y)) return from_balls('/', a, b);
    return Number::make(x / y);
}

namespace {

// x^n (x not 0) from a proven enclosure: |x|^n = exp(n log1p(|x| - 1)), each step rounded
// outward, so that [lo, hi] holds the exact value; the precision doubles until both ends round
// to the same double and 15 digits. The sign is the exponent's parity. A power that is not 0
// and whose enclosure lies past the double range at either end is OutOfRange.
numeric::Outcome<Number> enclosed_power(const mpq_class& x, const mpz_class& n) {
    using numeric::Big;
    using numeric::Reason;
    const bool odd = mpz_odd_p(n.get_mpz_t()) != 0;
    const bool minus = sgn(x) < 0 && odd;
    const mpq_class m = abs(x);
    if (m == 1) return Number::typed(minus ? -1 : 1);
    const mpq_class d = m - 1;  // exact: near 1, log1p keeps its relative accuracy
    const bool up = sgn(n) > 0;
    for (mpfr_prec_t bits = 128; bits <= 1 << 14; bits *= 2) {
        Big lo(bits), hi(bits);
        // Each end of the enclosure in turn: rounded down for lo, up for hi.
        const auto end = [&](mpfr_ptr r, bool upper) {
            const mpfr_rnd_t toward = upper ? MPFR_RNDU : MPFR_RNDD;
            // n log1p(d) grows with d when n > 0: the lower end takes d rounded down.
            const bool d_upper = upper == up;
            const mpfr_rnd_t d_toward = d_upper ? MPFR_RNDU : MPFR_RNDD;
            mpfr_set_q(r, d.get_mpq_t(), d_toward);
            mpfr_log1p(r, r, d_toward);
            mpfr_mul_z(r, r, n.get_mpz_t(), toward);
            mpfr_exp(r, r, toward);
        };
        end(lo, false);
        end(hi, true);
        // Not 0, never infinite: an end at 0 or infinity lies past the range.
        if (mpfr_zero_p(lo) || mpfr_inf_p(hi) || mpfr_zero_p(hi) || mpfr_inf_p(lo)) return Reason::OutOfRange;
        if (const std::optional<numeric::Outcome<double>> r = numeric::rounds_alike(lo, hi)) {
            if (!*r) return r->reason();
            return Number::computed(minus ? -**r : **r);
        }
    }
    // No decision within the working precision: no value nobody vouched for.
    return Reason::Undecided;
}

}  // namespace

numeric::Outcome<Number> power(const Number& a, const Number& b) {
    using numeric::Reason;
    std::optional<long> n;      // a whole exponent
    std::optional<mpz_class> huge;  // a whole exponent past 2^31
    if (!b.binary()) {
        if (const auto db = b.decimal()) {
            i128 v = 0;
            bool whole = false;
            if (db->exp >= 0 && db->exp <= 9) whole = !__builtin_mul_overflow(db->coef, kPow10[db->exp], &v);
            else if (db->exp < 0 && db->exp >= -kMaxDigits && db->coef % kPow10[-db->exp] == 0)
                whole = true, v = db->coef / kPow10[-db->exp];
            if (whole && v <= (i128(1) << 31) && v >= -(i128(1) << 31)) n = static_cast<long>(v);
            else if (whole || db->exp >= 0) huge = mpz_class(b.rational().get_num());
        } else {
            const mpq_class q = b.rational();
            n = whole_exponent(q);
            if (!n && q.get_den() == 1) huge = q.get_num();
        }
    }
    if (huge) {
        const mpq_class x = a.rational();
        if (sgn(x) == 0) return sgn(*huge) < 0 ? numeric::Outcome<Number>(Reason::Undefined) : Number();
        return enclosed_power(x, *huge);
    }
    if (!n || a.binary()) {
        // The exact values' power, proven by a ball (exact where it is rational).
        const mpq_class x = a.rational(), y = b.rational();
        if (sgn(x) < 0 && y.get_den() != 1) return Reason::Undefined;
        if (sgn(x) == 0) {
            if (sgn(y) < 0) return Reason::Undefined;
            return sgn(y) == 0 ? Number::make(1, 0) : numeric::Outcome<Number>(Number());
        }
        return computed(numeric::power_value(x, y));
    }
    // A whole power of an exact number: exact, unless it is too long to be worked so.
    if (a.is_zero()) {
        if (*n < 0) return Reason::Undefined;
        return *n == 0 ? Number::make(1, 0) : numeric::Outcome<Number>(Number());
    }
    if (*n == 0) return Number::make(1, 0);
    const unsigned long m = static_cast<unsigned long>(std::labs(*n));
    if (const auto da = a.decimal()) {
        i128 p = 1;
        bool small = true;
        if (da->coef == 1 || da->coef == -1)  // a power of ten
            p = da->coef < 0 && m % 2 != 0 ? -1 : 1;
        else  // at most 127 steps before it leaves 128 bits
            for (unsigned long i = 0; i < m && small; ++i)
                small = !__builtin_mul_overflow(p, da->coef, &p) && p < kPow10[kMaxDigits] && p > -kPow10[kMaxDigits];
        const long e = static_cast<long>(da->exp) * static_cast<long>(m);
        if (small && e <= kMaxExponent && e >= -kMaxExponent) {
            const numeric::Outcome<Number> r = Number::make(p, e);
            if (*n > 0 || !r) return r;
            return quotient(*Number::make(1, 0), *r);
        }
    }
    const mpq_class x = a.rational();
    const double magnitude = static_cast<double>(numeric::decimal_magnitude(x)) * static_cast<double>(*n);
    if (std::fabs(magnitude) > static_cast<double>(kMaxExponent) + 2.0 * std::fabs(static_cast<double>(*n))) return Reason::OutOfRange;
    const double bits = static_cast<double>(mpz_sizeinbase(x.get_num_mpz_t(), 2) + mpz_sizeinbase(x.get_den_mpz_t(), 2)) * static_cast<double>(m);
    if (bits > static_cast<double>(kMaxBits)) {
        // Too long to keep exact: the power rounded once from its ball.
        return computed(numeric::power_value(x, mpq_class(*n)));
    }
    mpz_class num, den;
    mpz_pow_ui(num.get_mpz_t(), x.get_num_mpz_t(), m);
    mpz_pow_ui(den.get_mpz_t(), x.get_den_mpz_t(), m);
    // x in lowest terms: so is its power (no common factor to look for), the sign on top.
    mpq_class r;
    if (*n > 0) {
        mpz_swap(mpq_numref(r.get_mpq_t()), num.get_mpz_t());
        mpz_swap(mpq_denref(r.get_mpq_t()), den.get_mpz_t());
    } else {
        if (sgn(num) < 0) num = -num, den = -den;
        mpz_swap(mpq_numref(r.get_mpq_t()), den.get_mpz_t());
        mpz_swap(mpq_denref(r.get_mpq_t()), num.get_mpz_t());
    }
    return Number::make(std::move(r));
}

}  // namespace functions
