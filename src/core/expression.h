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
//   - + - * / and whole powers are exact arithmetic on the numbers written ("0,3-0,1-0,2" is 0,
//     "1E16+1-1E16" is 1, "0,1*3-0,3" is 0, "1/3*3" is 1), rounded once at the end: see Number
//     below. A number may lie outside the double range on the way ("1E-400*1E400" is 1).
//   - Any failing step fails the whole text: a token that is not a number, a division by zero,
//     an overflow, a result not 0 but below the smallest normal double (numeric::in_range), an
//     undefined power, a function outside its domain, a word before "(" that is not a
//     function, two operands with no operator between them, a missing operand, an unbalanced
//     parenthesis, groups nested deeper than kMaxNesting. The caller is told and shows no
//     number.
//
// The text is read again at each call: there is no cached form.
#include <QString>
#include <QStringView>
#include <chrono>
#include <cstdint>
#include <gmpxx.h>
#include <memory>
#include <optional>
#include <string>

#include "outcome.h"

namespace functions {

// A number of the evaluator and of the keypad: its exact value, and the double it is shown as.
// Exact arithmetic applies to + - * / and whole powers:
//   - a number read from the user's text is the decimal it writes, every digit and any size
//     ("1,0000000000000001", "1E-400");
//   - a function's value (or a power to a fractional exponent) is a decimal only when its
//     shortest text has at most 15 significant digits, so that the display shows it whole
//     (sqrt(4) is 2); otherwise (sqrt(2)) it is its double, and an operation with it is the
//     double operation, so that the functions keep acting on doubles;
//   - + - * / and whole powers of exact numbers are exact (1/3 stays a third: 1/3*3 is 1); the
//     double is the exact value rounded once (numeric::round_once), worked out when asked for.
// Small decimals (38 digits) are worked in 128-bit integers, the rest as GMP rationals. An exact
// value beyond 10^+-kMaxExponent is OutOfRange; a sum, product or quotient too long to work
// exactly is the exact value rounded once from Arb's balls (numeric::round_proven), as a whole
// power too long is, so that x*x and x^2 agree.
// The one reader of a typed decimal: [sign] digits [separator digits] [e|E|d|D [sign] digits],
// the user's separator or "."; its significant digits (no leading or trailing zeros, "" for 0)
// and the power of ten of the last one; nullopt for any other text. Each caller applies its own
// range after it (an exponent is read up to about 10^7, past every range).
struct DecimalText {
    bool minus = false;
    std::string digits;
    long exp = 0;
    long top() const { return exp + static_cast<long>(digits.size()) - 1; }  // the first digit's power
};
std::optional<DecimalText> read_decimal(const QString& text);

// The decimal of at most 15 significant digits (coefficient, power of ten) that reads back as v
// (what the display shows of a function's value whole), or nullopt where none does.
std::optional<std::pair<int64_t, int>> fifteen_digit_decimal(double v);

class Number {
public:
    Number() = default;  // 0
    static Number typed(double v);     // the decimal of v's shortest text
    static Number computed(double v);  // a function's value
    static Number exact(const mpq_class& q);
    // A number written in the user's format (vb::CDbl's form), every digit kept: NotANumber when
    // the text is no number, OutOfRange past 10^+-kMaxExponent.
    static numeric::Outcome<Number> read(const QString& text);
    // The same with the session's decimal separator already looked up (`separator`).
    static numeric::Outcome<Number> read(QStringView text, const QString& separator);

    // The double behind the display: the exact value rounded once. Where the value has no normal
    // double (normal() false) it is only near it: the nearest double, or +-DBL_MAX past the range.
    double value() const;
    // 0 or a normal double: the value can be shown.
    bool normal() const;
    // The value to show, or OutOfRange where it is not 0 and lies outside the normal range.
    numeric::Outcome<double> shown() const;
    // The exact value (a double's own value for a function's value with more than 15 digits).
    mpq_class rational() const;
    // A function's value that only its double stands for.
    bool binary() const;
    // The bits of the exact value's terms where it is a rational (128 for a decimal or a double,
    // worked in 128-bit integers while their digits fit): what an exact operation on it costs.
    size_t exact_bits() const;
    bool is_zero() const;
    // The value in the user's format with 15 significant digits (vb::Str), in exponent form where
    // it has no normal double ("1E-400").
    QString text() const;
    Number negated() const;

    friend numeric::Outcome<Number> sum(const Number& a, const Number& b);
    friend numeric::Outcome<Number> product(const Number& a, const Number& b);
    // DivisionByZero for b = 0.
    friend numeric::Outcome<Number> quotient(const Number& a, const Number& b);
    // Undefined for 0 to a negative power or a power with no real value.
    friend numeric::Outcome<Number> power(const Number& a, const Number& b);
    // +, * or / with a function's value (below).
    friend numeric::Outcome<Number> with_value(char op, const Number& a, const Number& b);

private:
    friend struct NumberAccess;
    // DoubleText: a double read from a text (vb::CDbl), whose decimal is its shortest text.
    enum class Kind : uint8_t { DoubleText, Computed, Decimal, Rational };
    struct Decimal {
        __int128 coef = 0;  // the value is coef * 10^exp, |coef| < 10^38
        int exp = 0;
    };
    std::optional<Decimal> decimal() const;
    static numeric::Outcome<Number> make(__int128 coef, long exp);
    static numeric::Outcome<Number> make(mpq_class q);
    void round() const;

    mutable double value_ = 0;
    mutable bool rounded_ = true;  // value_ and normal_ known
    mutable bool normal_ = true;
    Kind kind_ = Kind::Decimal;
    enum class Shortest : uint8_t { Unknown, None, Known };
    mutable Shortest shortest_ = Shortest::Unknown;  // for a double: whether dec_ holds its decimal
    mutable Decimal dec_;                            // Kind::Decimal's value, or a double's decimal
    std::shared_ptr<const mpq_class> q_;  // for Kind::Rational
};
numeric::Outcome<Number> sum(const Number& a, const Number& b);
numeric::Outcome<Number> product(const Number& a, const Number& b);
numeric::Outcome<Number> quotient(const Number& a, const Number& b);
numeric::Outcome<Number> power(const Number& a, const Number& b);

// The processor time this thread has used since the clock was made, read cheaply: the monotonic
// clock (never shorter) within a millisecond of the last reading, the thread's processor clock
// (a system call) past it.
class WorkClock {
public:
    WorkClock();
    std::chrono::nanoseconds elapsed() const;
    // Reads the processor clock now if it has not been read yet: work that may take milliseconds
    // then counts as processor time, not as the wall time of a loaded machine.
    void settle() const;

private:
    std::chrono::steady_clock::time_point start_;
    mutable std::chrono::steady_clock::time_point read_;  // when known_ was read
    mutable std::chrono::nanoseconds known_{0}, base_{0};
    mutable bool based_ = false;
};

// The largest decimal exponent of an exact value.
inline constexpr long kMaxExponent = 100000;

// Groups nested deeper than this fail the text instead of exhausting the stack.
inline constexpr int kMaxNesting = 256;

// The value of `text`, or nullopt when the text fails; 0 for an empty or blank text.
std::optional<double> evaluate(const QString& text);
// The same with the exact value behind it, for the keypad that goes on with it; the Number may
// lie outside the double range (normal() false), which evaluate refuses.
std::optional<Number> evaluate_number(const QString& text);
// The same, or the reason the text fails: NotANumber for a text that does not read; else the
// reason of the step that fails (DivisionByZero, Undefined, OutOfRange for a value past the
// range, Undecided for one no enclosure decides within the text's time: see kTextTime).
numeric::Outcome<Number> evaluate_outcome(const QString& text);
// The formula `f` in one variable X (a lone X, not next to a letter) at `x`, or nullopt where
// it fails. Each call is its own text, with its own time.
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
bool is_function(QStringView name);
std::optional<double> call_function(const QString& name, double a);

// One text's time: the processor time of all its steps, exact, on balls and its function calls,
// as a key's value (numeric::kDecisionTime, 60 ms). Its exact steps work while they are short
// and within kExactTime; a step too long to work exactly (a rational past 2^20 bits, or past
// 10^+-kMaxExponent), or past kExactTime a long one with a gcd of long terms to work, is worked
// on Arb balls, and a value with such steps is finished by numeric::round_proven: the same
// steps on balls at rising precision (the exact steps and function values kept) until the
// result's ball rounds alike, within the time left. A step begun past the text's time fails, Undecided (the clock is read after every
// step but a few short exact ones in a row, microseconds in all); so does a value no precision
// decides in time. A function call begun in time ends within a key's time (kKeyTime).
inline constexpr std::chrono::milliseconds kExactTime{20}, kTextTime{60};

// The evaluator's steps on Numbers, as the reader (expression_reader.h) takes them: a token,
// a sum, a sign, * / \ ^, a named function. nullopt where the evaluator's step fails; `failed`
// then holds its reason.
struct NumberOps {
    using Value = Number;
    using R = std::optional<Number>;

    NumberOps();
    Number zero() const { return Number(); }
    R number(QStringView tok) const;
    R add(const Number& a, const Number& b) const;
    R negate(const Number& a) const { return a.negated(); }
    R apply(QChar op, const Number& a, const Number& b) const;
    bool is_function(QStringView name) const { return functions::is_function(name); }
    R call(QStringView name, const Number& a) const;

    mutable std::optional<numeric::Reason> failed;

private:
    R outcome(const numeric::Outcome<Number>& r) const;
    // Whether a step may begin: false past kTextTime (failed then Undecided).
    bool in_time() const;
    WorkClock clock_;
    QString separator_;  // the session's, looked up once
};

// The random numbers of "rnd" and of the calculator's "Alea" key, from the shared source
// (vb::Rnd) as single-precision values in [0, 1): a > 0 the next number, a = 0 the number
// last produced, a < 0 a number fixed by a.
float rnd(double a);

// x written as plain digits in the user's number format (15 significant digits), never in
// exponent form, so that the evaluator reads it back as the same value.
QString plain_number(double x);

}  // namespace functions
