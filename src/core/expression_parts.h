#pragma once
// The pieces the evaluator's files share (expression.cpp, expression_decimal.cpp,
// expression_number.cpp, expression_functions.cpp); no other code includes it.
#include <QStringView>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include <gmpxx.h>

#include "expression.h"
#include "maths.h"

namespace functions {

// Decimals: coef * 10^exp with |coef| < 10^38.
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

// |u| as an unsigned 128-bit integer.
inline u128 magnitude(i128 v) { return v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v); }

using numeric::to_mpz;

// A typed decimal's parts as read_decimal reads them: the digits before and after the
// separator (either may be empty, not both) and the exponent.
struct DecimalParts {
    bool minus = false;
    QStringView whole, fraction;
    long exponent = 0;
};

std::optional<DecimalParts> decimal_parts(QStringView text, QStringView sep);

// Number's terms for the steps worked on balls.
struct NumberAccess {
    // n's exact value: its own rational where it holds one (no copy), else made in `own`.
    static const mpq_class& exact(const Number& n, std::optional<mpq_class>& own) {
        if (n.kind_ == Number::Kind::Rational) return *n.q_;
        return own.emplace(n.rational());
    }

    // About the bits of n's exact value: a rational's terms, a decimal's coefficient and its power
    // of ten (a power's own bits are its exponent times these).
    static double size(const Number& n) {
        if (n.kind_ == Number::Kind::Rational) return static_cast<double>(n.exact_bits());
        if (const auto d = n.decimal()) return std::log2(static_cast<double>(magnitude(d->coef))) + std::abs(d->exp) * 3.33;
        return 1100;  // a double's own value
    }

    // About the bits an exact step on a and b works through: a decimal step that stays in 128
    // bits costs a few words, one that needs rationals the bits of both (a decimal's power of ten
    // counted), a whole power its result's.
    static double cost(char op, const Number& a, const Number& b) {
        if (a.is_zero() || b.is_zero()) return 0;
        if (op == '^') {
            if (b.binary()) return size(a);
            if (const auto d = b.decimal()) {  // a whole exponent costs its times the base's bits
                const bool whole = d->exp >= 0 || (d->exp >= -kMaxDigits && d->coef % kPow10[-d->exp] == 0);
                return whole ? size(a) * std::fabs(static_cast<double>(d->coef) * std::pow(10.0, d->exp)) : size(a) + size(b);
            }
            const mpq_class& e = *b.q_;
            return e.get_den() == 1 ? size(a) * std::fabs(e.get_d()) : size(a) + size(b);
        }
        if (a.kind_ != Number::Kind::Rational && b.kind_ != Number::Kind::Rational) {
            const auto da = a.decimal(), db = b.decimal();
            if (da && db && (op == '*' || (op == '+' && std::abs(da->exp - db->exp) <= kMaxDigits))) return 256;
        }
        return size(a) + size(b);
    }

    // Whether n is a whole number written exactly (not a function's double).
    static bool whole(const Number& n) {
        if (n.kind_ == Number::Kind::Rational) return n.q_->get_den() == 1;
        const auto d = n.decimal();
        return d && !n.binary() && d->exp >= 0;
    }

    // Whether the exact step on a and b has no gcd of two long terms to work, so that it takes
    // about its bits' time: a power (its terms' powers, already in lowest terms), a sum with a
    // whole number, a product of whole numbers, a product or quotient of a whole number and a
    // short one.
    static bool linear(char op, const Number& a, const Number& b) {
        const auto shorter = [](const Number& n) { return n.exact_bits() <= 4096; };
        switch (op) {
        case '^': return true;
        case '+': return whole(a) || whole(b);
        case '*': return (whole(a) && (whole(b) || shorter(b))) || (whole(b) && shorter(a));
        case '/': return (whole(a) && shorter(b)) || (whole(b) && shorter(a));
        default: return false;
        }
    }

    // n's exact value as a double-double where it is short: a function's double, a decimal of
    // fewer than 2^53 units and a power of ten up to 22 (one product or quotient and its exact
    // rest, the rest's quotient rounded once), a rational of short terms; nullopt for 0 and any
    // other number.
    static std::optional<numeric::Near> near(const Number& n) {
        if (n.binary()) return numeric::Near{n.value_, 0, 0};
        if (n.kind_ == Number::Kind::Rational) return numeric::near_value(*n.q_);
        const auto d = n.decimal();
        if (!d || d->coef == 0 || d->coef >= (i128(1) << 53) || d->coef <= -(i128(1) << 53) || d->exp < -22 || d->exp > 22)
            return std::nullopt;
        const auto c = static_cast<double>(d->coef);  // exact
        const auto p = static_cast<double>(kPow10[std::abs(d->exp)]);  // exact up to 10^22
        if (d->exp >= 0) {
            const double hi = c * p;
            return numeric::Near{hi, std::fma(c, p, -hi), 0};
        }
        const double hi = c / p;
        const double lo = std::fma(-hi, p, c) / p;
        return numeric::Near{hi, lo, 0x1p-52 * std::fabs(lo)};
    }

    // A ball of n's exact value at about `bits` bits: a decimal as its digits times a power of
    // ten worked in Arb (10^-99999 costs no 332,000-bit rational).
    static void enclose(arb_ptr r, const Number& n, slong bits) {
        if (n.kind_ != Number::Kind::Rational) {
            if (const auto d = n.decimal()) {
                fmpz_t c;
                fmpz_init(c);
                const mpz_class z = to_mpz(d->coef);
                fmpz_set_mpz(c, z.get_mpz_t());
                numeric::Ball p;
                arb_ui_pow_ui(p, 10, static_cast<ulong>(std::abs(d->exp)), bits + 16);
                arb_set_fmpz(r, c);
                if (d->exp >= 0) arb_mul(r, r, p, bits + 16);
                else arb_div(r, r, p, bits + 16);
                fmpz_clear(c);
                return;
            }
        }
        numeric::set_ball(r, n.rational(), bits + 16);
    }
};


// a + b, a * b or a / b on balls.
inline void ball_step(arb_ptr r, char op, arb_srcptr x, arb_srcptr y, slong bits) {
    if (op == '+') arb_add(r, x, y, bits);
    else if (op == '*') arb_mul(r, x, y, bits);
    else arb_div(r, x, y, bits);
}

// A named function worked by numeric::value_at: its function, whether it takes 1 / x, its domain.
enum Domain { Any, Positive, NotNegative, AtMostOne, AtLeastOne, AboveOne, BelowOne, UpToOne };
struct Named {
    QStringView name;
    const numeric::Function& f;
    bool reciprocal;
    Domain domain;
};

// The named functions worked by numeric::value_at (all but abs, sgn, int and rnd); nullptr for
// any other name.
const Named* named(QStringView name);
// The first try straight from a short number's double-double, inside the domain; nullopt where
// it does not decide.
std::optional<numeric::Outcome<Number>> first_value(const Named* e, const Number& a);
// A named function of a number, its exact value rounded once. `tried`: first_value did not
// decide it.
numeric::Outcome<Number> call_exact(QStringView name, const Number& a, bool tried = false);
// Whether every point of the ball x lies in the domain (true), none does (false), or the ball
// does not tell yet (nullopt).
std::optional<bool> in_domain(Domain d, bool reciprocal, arb_srcptr x);

}  // namespace functions
