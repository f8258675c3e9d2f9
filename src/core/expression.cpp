#include "expression.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include <gmpxx.h>
#include <mpfr.h>

#include "expression_parts.h"
#include "expression_reader.h"
#include "maths.h"
#include "platform/platform.h"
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
