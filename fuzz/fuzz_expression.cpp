// libs: core
// The evaluator on any text, as typed in the display or in a formula box.
#include <cstdlib>
#include <cstring>

#include "core/expression.h"
#include "platform/vbconv.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A value is finite, and a formula that has a value somewhere reads.
    auto check = [](const std::optional<double>& v, const QString& f) {
        if (v && (!vb::finite(*v) || !functions::formula_reads(f))) std::abort();
    };
    if (size < 8) {
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        check(functions::evaluate(t), t);
        return 0;
    }
    // The first 8 bytes are the value of X, the rest the formula.
    double x;
    std::memcpy(&x, data, sizeof x);
    const QString f = QString::fromUtf8(reinterpret_cast<const char*>(data + 8), static_cast<qsizetype>(size - 8));
    check(functions::evaluate(f), f);
    check(functions::evaluate_fx(f, x), f);
    return 0;
}
