/*
 * Both conversions switch on the kind. A text gets its number from CDbl only when asked, so it
 * stays as it was typed.
 */
#include "vbvariant.h"

#include "vbconv.h"

namespace vb {

std::optional<double> Variant::toDouble() const {
    switch (kind_) {
    case Kind::Empty: return 0.0;
    case Kind::Number: return num_;
    case Kind::Text: return CDbl(text_);
    }
    return std::nullopt;
}

QString Variant::toString() const {
    switch (kind_) {
    case Kind::Empty: return {};
    case Kind::Number: return Str(num_);
    case Kind::Text: return text_;
    }
    return {};
}

}  // namespace vb
