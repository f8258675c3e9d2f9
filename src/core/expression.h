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
//   - Any failing step fails the whole text: a token that is not a number, a division by zero,
//     an overflow, an undefined power, a function outside its domain, a word before "(" that is
//     not a function, two operands with no operator between them, a missing operand, an
//     unbalanced parenthesis, groups nested deeper than kMaxNesting. The caller is told and
//     shows no number.
//
// The text is read again at each call: there is no cached form.
#include <QString>
#include <optional>

namespace functions {

// Groups nested deeper than this fail the text instead of exhausting the stack.
inline constexpr int kMaxNesting = 256;

// The value of `text`, or nullopt when the text fails; 0 for an empty or blank text.
std::optional<double> evaluate(const QString& text);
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
bool is_function(const QString& name);
std::optional<double> call_function(const QString& name, double a);

// The random numbers of "rnd" and of the calculator's "Alea" key, from the shared source
// (vb::Rnd) as single-precision values in [0, 1): a > 0 the next number, a = 0 the number
// last produced, a < 0 a number fixed by a.
float rnd(double a);

// x written as plain digits in the user's number format (15 significant digits), never in
// exponent form, so that the evaluator reads it back as the same value.
QString plain_number(double x);

}  // namespace functions
