// libs: platform
// The platform layer's number readers and writers; whatever reads must write back.
#include <cstring>

#include "platform/vbconv.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    vb::Val(s);
    vb::IsNumeric(s);
    for (const auto& v : {vb::ValChecked(s), vb::ValUser(s), vb::ValUser(s, QStringLiteral(",")), vb::CDbl(s)}) {
        if (!v) continue;
        vb::Str(*v);
        vb::StrPlain(*v);
        vb::StrDot(*v);
        vb::CInt(*v);
        vb::CLng(*v);
        vb::Round(*v, 2);
    }
    if (size >= 8) {
        // Any double, with the rest of the input as a Format pattern.
        double v;
        std::memcpy(&v, data, sizeof v);
        const QString pattern = QString::fromUtf8(reinterpret_cast<const char*>(data + 8), static_cast<qsizetype>(size - 8));
        vb::Str(v);
        vb::StrSingle(static_cast<float>(v));
        vb::StrPlain(v);
        vb::Format(v, pattern);
    }
    return 0;
}
