#pragma once
// A computation's value, or the one reason it has none. The computation that fails knows why;
// windows show that reason and never work it out again. Each reason's text is written here once.
#include <QString>
#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>

namespace numeric {

enum class Reason {
    Undefined,       // outside the function's domain, or at a pole
    OutOfRange,      // defined, but not zero and too large or too small for a double
    NotANumber,      // the input is no number ("Expression incorrecte")
    BadNumber,       // a box that should hold a number does not ("Nombre incorrect !")
    DivisionByZero,  // the keypad's "/" by 0
    Undecided,       // no bound decided the rounding within the time of a key
};

// The French text of a reason, as the program shows it (translated when shown).
QString reason_text(Reason r);

template <class T>
class Outcome {
public:
    Outcome(T value) : value_(std::move(value)) {}  // NOLINT: a value is an outcome
    Outcome(Reason why) : why_(why) {}              // NOLINT: so is a reason
    explicit operator bool() const { return value_.has_value(); }
    bool has_value() const { return value_.has_value(); }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }
    const T& value() const { return value_.value(); }
    T value_or(T other) const { return value_.value_or(std::move(other)); }
    // The reason; meaningful only when there is no value.
    Reason reason() const { return why_; }
    std::optional<T> optional() const { return value_; }

private:
    std::optional<T> value_;
    Reason why_ = Reason::Undefined;
};

}  // namespace numeric
