// libs: core
// The evaluator on any text, as typed in the display or in a formula box.
#include <cstring>

#include "core/expression.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) {
        functions::eval_expr(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        return 0;
    }
    // The first 8 bytes are the value of X, the rest the formula.
    double x;
    std::memcpy(&x, data, sizeof x);
    const QString f = QString::fromUtf8(reinterpret_cast<const char*>(data + 8), static_cast<qsizetype>(size - 8));
    functions::eval_expr(f);
    functions::eval_fx(f, x);
    return 0;
}
