#pragma once
// The complex panel's click without widgets: A and B from their four boxes, the operation of
// button fcpl(index), and the four result texts (Cartesian and polar).
#include <QString>
#include <array>
#include <optional>

#include "core/outcome.h"

namespace complex_steps {

// fcpl(0..7): "A+B", "A^B", "A/B", "AxB", "1/A", "√A", "A-B", "ln(A)".
inline constexpr int kButtons = 8;
const std::array<QString, kButtons>& captions();

// `reason`, when set, is what the window tells once: why the operation has no result, or that a
// part has no text in single precision.
struct Result {
    QString rac, rbc, rap, rbp;
    std::optional<numeric::Reason> reason;
};

// Boxes are read in the user's format ("." read as well), a blank box as 0. A box that is not a
// number gives no result and no reason. A + B and A - B are those of the decimals typed, every
// digit, exact and rounded once (1,000000000000001 - 1 is 1E-15); the other operations work on
// the parts' doubles, and a part 0 within the rounding of what it was computed from shows 0. An operation with no value (1/0, A/0, ln 0, a power of
// 0 with Re B <= 0 other than 0^0: Undefined; a part past the double range: OutOfRange) gives no
// result and its reason. The parts are written in single precision; a part past it (too large,
// or not 0 and below the smallest normal float) leaves its box empty with OutOfRange. The
// argument is brought into [0, 2*pi) and shown in degrees when `degrees` is set; a zero result
// has modulus 0 and argument 0.
Result compute(int index, const QString& a1, const QString& b1, const QString& a2, const QString& b2, bool degrees);

}  // namespace complex_steps
