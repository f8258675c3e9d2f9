#pragma once
// The expression evaluator: + - * / \ ^, parentheses and 32 named functions, read left to
// right in two levels. "+" and "-" separate terms; "*", "/", "\" and "^" act on the current
// term in the order they come, with no precedence among them ("2*3^2" is 36, as on the keypad).
//
//   - A sign at the start of a text or group, or right after an operator, belongs to the
//     operand ("2*-3" is -6, "2^-1" is 0.5, "-3^2" is 9); so does the sign of an exponent
//     ("1E-3" is 0.001). A "-" between two operands subtracts the whole term after it, its
//     * / \ ^ steps done first ("2-3^2" is -7, "1-2^2*3" is -11).
//   - A number right before a group multiplies it ("2(5)" is 10, "2x" at 3 is 6); a function
//     name may be followed by blanks before its "(" ("sin (0)" is 0).
//   - Tokens are numbers in the user's format ("2,5" in a French session).
//   - Sums and differences are decimal arithmetic ("0,3-0,1-0,2" is 0, "1E16+1-1E16" is 1): see
//     Number below.
//   - Any failing step fails the whole text: a token that is not a number, a division by zero,
//     an overflow, a value not 0 but below the smallest normal double (numeric::in_range), an
//     undefined power, a function outside its domain, a word before "(" that is not a
//     function, two operands with no operator between them, a missing operand, an unbalanced
//     parenthesis, groups nested deeper than kMaxNesting. The caller is told and shows no
//     number.
//
// The text is read again at each call: there is no cached form.
#include <QString>
#include <cstdint>
#include <optional>

#include "outcome.h"

namespace functions {

// A number of the evaluator and of the keypad: a double, and for sums the decimal it stands for.
// Decimal arithmetic applies where both terms of a sum are decimals:
//   - a number read from the user's text is the decimal its shortest text writes (the typed
//     "0,1" is 0.1, not the double next to it);
//   - a computed value (a product, a quotient, a power, a function's value) is a decimal only
//     when its shortest text has at most 15 significant digits, so that the display shows it
//     whole (2*0,1 is 0.2); otherwise (1/3, √2, 3*0,1) it is its double, and a sum with it is
//     the double sum, so that 1/3+1/3+1/3 is still 1;
//   - a sum of two decimals is their exact sum rounded once to a double; the decimal stays
//     behind that double (1E16+1 is 10000000000000001 behind the double 1E16), to 37 digits
//     (half to even) where the exact sum has more (1E30+1E-20).
class Number {
public:
    Number() = default;  // 0
    static Number typed(double v);
    static Number computed(double v);
    double value() const { return value_; }
    Number negated() const;
    // a + b; OutOfRange past the largest double or below the smallest normal one.
    friend numeric::Outcome<Number> sum(const Number& a, const Number& b);

private:
    enum class Kind : uint8_t { Typed, Computed, Decimal };
    struct Decimal {
        __int128 coef = 0;  // the value is coef * 10^exp, |coef| < 10^38
        int exp = 0;
    };
    std::optional<Decimal> decimal() const;

    double value_ = 0;
    Kind kind_ = Kind::Decimal;
    Decimal dec_;  // for Kind::Decimal
};
numeric::Outcome<Number> sum(const Number& a, const Number& b);

// Groups nested deeper than this fail the text instead of exhausting the stack.
inline constexpr int kMaxNesting = 256;

// The value of `text`, or nullopt when the text fails; 0 for an empty or blank text.
std::optional<double> evaluate(const QString& text);
// The same with the decimal behind a sum, for the keypad that goes on with it.
std::optional<Number> evaluate_number(const QString& text);
// The formula `f` in one variable X (a lone X, not next to a letter) at `x`, or nullopt where
// it fails.
std::optional<double> evaluate_fx(const QString& f, double x);
// Whether the formula `f` in X reads: where it fails, it fails for its values (a division by
// zero, a domain, an overflow), not for its text (a missing ")", an unknown word).
bool formula_reads(const QString& f);

// The text evaluate_fx evaluates: `f` in upper case, each variable X (and each "£") replaced by
// "(" value ")".
QString with_variable(const QString& f, const QString& value);

// The evaluator's steps on numbers, for other value types that must agree with it (the
// Taylor panel's series): a token's value; + * / \ ^ on two numbers; a named function
// (`name` in lower case). nullopt where the evaluator's step fails.
std::optional<double> read_token(const QString& tok);
std::optional<double> arithmetic(QChar op, double x, double y);
// The same step with its reason when it fails: DivisionByZero for "/" by 0 (and "\" by what
// rounds to 0), OutOfRange past the largest double or for a value not 0 below the smallest
// normal double (a product, quotient or power of numbers that are not 0 is never 0), Undefined
// for a power with no real value or 0 to a negative power.
numeric::Outcome<double> operate(QChar op, double x, double y);
bool is_function(const QString& name);
std::optional<double> call_function(const QString& name, double a);

// The evaluator's steps on Numbers, as the reader (expression_reader.h) takes them: a token,
// a sum, a sign, * / \ ^, a named function. nullopt where the evaluator's step fails.
struct NumberOps {
    using Value = Number;
    using R = std::optional<Number>;

    Number zero() const { return Number(); }
    R number(const QString& tok) const;
    R add(const Number& a, const Number& b) const { return sum(a, b).optional(); }
    R negate(const Number& a) const { return a.negated(); }
    R apply(QChar op, const Number& a, const Number& b) const;
    bool is_function(const QString& name) const { return functions::is_function(name); }
    R call(const QString& name, const Number& a) const;
};

// The random numbers of "rnd" and of the calculator's "Alea" key, from the shared source
// (vb::Rnd) as single-precision values in [0, 1): a > 0 the next number, a = 0 the number
// last produced, a < 0 a number fixed by a.
float rnd(double a);

// x written as plain digits in the user's number format (15 significant digits), never in
// exponent form, so that the evaluator reads it back as the same value.
QString plain_number(double x);

}  // namespace functions
