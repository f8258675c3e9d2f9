#pragma once
// The complex panel's click without widgets: A and B from their four boxes, the operation of
// button fcpl(index), and the four result texts (Cartesian and polar).
#include <QString>
#include <array>

namespace complex_steps {

// fcpl(0..7): "A+B", "A^B", "A/B", "AxB", "1/A", "√A", "A-B", "ln(A)".
inline constexpr int kButtons = 8;
const std::array<QString, kButtons>& captions();

// A part beyond single precision cannot be shown: its text is empty and `overflow` is set.
struct Result {
    QString rac, rbc, rap, rbp;
    bool overflow = false;
};

// Boxes are read in the user's format ("." read as well), a blank box as 0. A box that is not a
// number, or an operation that fails (1/0, A/0, ln 0), gives no result: the four texts are
// empty. The parts are written in single precision; the argument is brought into [0, 2*pi)
// and shown in degrees when `degrees` is set.
Result compute(int index, const QString& a1, const QString& b1, const QString& a2, const QString& b2, bool degrees);

}  // namespace complex_steps
