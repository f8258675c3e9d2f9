#pragma once
// The expression evaluator: + - * / \ ^, parentheses and 32 named functions, read left to
// right in two levels. "+" and "-" separate terms; "*", "/", "\" and "^" act on the current
// term in the order they come, with no precedence among them ("2*3^2" is 36).
//
//   - An operator character replaces one that no operand has used yet ("2^-1" is 1).
//   - Operands separated by blanks only reuse the last operator ("2*3 4" is 24).
//   - A word or number before "(" that is not a function name is dropped ("2(5)" is 5).
//   - Tokens are numbers in the user's format; any other token makes the step using it fail.
//   - Every failing step (bad token, division by zero, overflow, undefined power, a function
//     outside its domain, groups nested deeper than kMaxNesting) is skipped and the variable
//     it would have set keeps its value. Nothing fails to the caller.
//
// The text is read again at each call: there is no cached form.
#include <QString>
#include <optional>

#include "platform/vbvariant.h"

namespace functions {

// Groups nested deeper than this count as a failing step instead of exhausting the stack.
inline constexpr int kMaxNesting = 256;

// Value of an expression; 0 for an empty text.
double eval_expr(const QString& text);
// The value of `text`, or nullopt when the text fails to evaluate; 0 for an empty or blank text.
// Callers show no number for a failure.
std::optional<double> evaluate(const QString& text);
// The formula `f` in one variable X at `x`, or nullopt where it fails.
std::optional<double> evaluate_fx(const QString& f, double x);
// Reads one operand of `text` from index `pos` (0-based) and moves `pos` past it: a number
// from a group or function, or the operand's own text when it is a plain token.
vb::Variant eval_term(const QString& text, qsizetype& pos);
// The formula `f` in one variable X (a lone X, not next to a letter) evaluated at `x`.
double eval_fx(const QString& f, double x);
// The text eval_fx evaluates: `f` in upper case, each variable X (and each "£") replaced by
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
