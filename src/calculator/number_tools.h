#pragma once
// The main window's number tools without widgets: combinatorics, factorisation, the previous
// and next prime, the binomial expansion, decimal to fraction, and the powers panel.
//
// Tools read texts and return what the window writes: texts for boxes, lines for the tape, or
// a message (French, translated by the window through Module1::trad with the empty context).
// Integers are exact as doubles only below 2^53: the tools refuse larger ones ("< 2^53 !")
// instead of factorising or searching on rounded values.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/vbconv.h"

namespace number_tools {

inline constexpr double kLimit = 9007199254740992.0;  // 2^53
inline constexpr int kMaxBinomial = 170;               // the largest finite factorial

// The dot reader, with the user's decimal separator read as "." first (as the keypad reads
// its display): "2,5" is 2.5 where the separator is ",". nullopt when the number overflows.
std::optional<double> read_dot(const QString& text);

// The panels read their boxes with the platform's box reader.
using vb::Blank;
using vb::read_box;

// Trial division: each prime once with its exponent, in increasing order (1 gives none).
struct Factor {
    std::uint64_t prime;
    int exponent;
};
std::vector<Factor> factorise(std::uint64_t n);
// Whether n has exactly one prime factor; the division stops at the first divisor found.
bool is_prime(std::uint64_t n);

// Lines for the tape, or a message; both empty when the tool does nothing.
struct Outcome {
    QStringList lines;
    QString message;
};
// "Fact": factorises `text` (the memory list's edit text), heading first; a text that is not a
// number is refused as a non-integer.
Outcome fact(const QString& text);
// "Fract": the readout as an exact fraction, only 2 and 5 cancelled.
Outcome fract(const QString& readout);
// "(x+y)^n": the expansion for n read from the readout.
Outcome binomial(const QString& readout);

// "< Prem" and "Prem >": the new readout value, or a message, or neither (nothing happens).
struct PrimeOutcome {
    std::optional<double> prime;
    QString message;
};
PrimeOutcome previous_prime(const QString& readout);
PrimeOutcome next_prime(const QString& readout);

// "n!", "Anm", "Cnm": the text of r1, empty when the computation fails (a box that is not a
// number, n outside 0..170, m below 0). m is read for Anm and Cnm only; m above n gives 0,
// the number of ways to pick more items than there are.
enum class Comb { Factorial, Arrangements, Combinations };
QString combinatorics(Comb kind, const QString& n1, const QString& m1);

// scc(0) after a change of the readout: |x| rounded half-even; nullopt keeps the box.
std::optional<QString> scc0(const QString& readout);

// "Calc": the texts of scc(1) .. scc(9) from scc(0)'s text (index 0 unused); nullopt where
// a box is not written. An N that is not a number empties every box. A value beyond a double
// (an N that does not fit, a power or sum that overflows) empties its box and sets `overflow`.
struct Powers {
    std::array<std::optional<QString>, 10> boxes;
    bool overflow = false;
};
Powers powers(const QString& scc0_text);

}  // namespace number_tools
