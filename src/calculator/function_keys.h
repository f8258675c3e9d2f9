#pragma once
// The calculator's scientific function keys without widgets: the 32 keys fctn(0) .. fctn(31),
// the six formula keys of page 2, and the two keys that write onto the tape ("Romain" and
// "€L"). Each key reads the display of the engine and writes back into it (or onto the tape).
//
// The fctn and formula keys take the exact value behind the display (CalcEngine::display_exact:
// a computed value, or the typed text with every digit, of any size: a 30-digit number is not
// its double); without one, fctn keys read the display by the user-format conversion, the
// formula keys by the dot reader with the display's own separator. Each value is the exact
// function value at that number rounded once (numeric::value_at's first try, else Arb's balls by
// numeric::round_proven). A key
// whose function has no value says the reason the computation gives (CalcEngine::fail,
// numeric::reason_text):
// Undefined outside the function's domain or at a pole, OutOfRange where the value is past the
// largest double or not 0 but below the smallest normal one, NotANumber when the display is no
// number; the display is emptied and the next number starts afresh. The fctn and page-2 keys
// take the history step either way; a result leaves last_key as it was.
//
// In degrees the circular keys reduce the angle exactly in degrees: the multiples of 90 give
// exactly 0 and +-1, and Tan, Sec at 90 + k 180, Cotan, Cosec at k 180 are Undefined.
#include <QString>
#include <gmpxx.h>
#include <optional>

#include "core/outcome.h"

class CalcEngine;

namespace FunctionKeys {

constexpr int kFctnCount = 32;
constexpr double kFrancsPerEuro = 6.55957;

// Caption of fctn(index) as shown (the square-root key as "√").
QString fctn_caption(int index);
// The value of fctn(index) at x, or why there is none; angle_mode 0 radians, else degrees (the
// hyperbolic keys and the logarithms ignore it). Key 11 ("%") is x / 100 worked exactly, its
// 15-digit ties to even; keys 12 and 13 are rounded to 2 decimals, half-even, on the exact product.
// On the keypad (fctn), keys 9, 10 and 11 (1/x, x², %) take the exact value behind the display and
// leave their exact result behind it, as the operators do; 1/x of 0 is DivisionByZero.
numeric::Outcome<double> fctn_value(int index, double x, int angle_mode);
// The same at an exact value of any size.
numeric::Outcome<double> fctn_value(int index, const mpq_class& x, int angle_mode);
// fctn_Click(index).
void fctn(CalcEngine& eng, int index);

// The formula keys of page 2.
enum class Formula {
    Circumference,  // Command36 "2πΧ": x * (2 pi)
    Disc,           // Command37 "πΧ2": x * (x * pi)
    SphereArea,     // Command38 "4πΧ2": x * (x * (4 pi))
    SphereVolume,   // Command39 "4/3πΧ3": x * (x * (x * (4 pi))) / 3
    NormSDist,      // Command35: exp(-x^2 / 2) / sqrt(2 pi)
    Fisher,         // Command34: 0.5 ln((1 + x) / (1 - x))
};
struct FormulaKey {
    Formula formula;
    const char* control;  // the control's name
    const char* caption;  // as stored; the first four are drawn in the Symbol face
    const char* tooltip;
};
// In the order above.
extern const FormulaKey kFormulaKeys[6];
// The caption as shown (the Symbol face's letters as their Greek characters).
QString formula_caption(Formula f);
numeric::Outcome<double> formula_value(Formula f, double x);
// The same at an exact value of any size.
numeric::Outcome<double> formula_value(Formula f, const mpq_class& x);
// Command36_Click .. Command34_Click.
void formula(CalcEngine& eng, Formula f);

// Command45_Click "Romain": the Roman numeral of the integer part of |display| appended to the
// tape; from 4000 up the message "< 4000 !" instead.
void romain(CalcEngine& eng);
// Command10_Click "€L": the amount in the display in words appended to the tape (English when
// Module1::des_trad is 1); an empty line when the display is not a number.
void en_lettres(CalcEngine& eng);

}  // namespace FunctionKeys
