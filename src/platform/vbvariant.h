#pragma once
// A variant, as far as this program uses it: empty, a number or a text.
// Operands stay texts until arithmetic converts them, so a failed step can keep and show the
// text as it was typed.
#include <QString>
#include <optional>

namespace vb {

class Variant {
public:
    enum class Kind { Empty, Number, Text };

    Variant() = default;
    Variant(double v) : kind_(Kind::Number), num_(v) {}
    Variant(const QString& s) : kind_(Kind::Text), text_(s) {}

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isText() const { return kind_ == Kind::Text; }

    // The value that arithmetic sees: empty is 0, a text goes through the user-format
    // conversion and fails when it does not convert.
    std::optional<double> toDouble() const;
    // The text shown: empty is "", a number in the user's general format, a text as it is.
    QString toString() const;

private:
    Kind kind_ = Kind::Empty;
    double num_ = 0.0;
    QString text_;
};

}  // namespace vb
