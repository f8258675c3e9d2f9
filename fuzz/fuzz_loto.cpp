// libs: geography
// "LOTO" as "Load" reads it: the counts of the first seven draws and the colours they give.
#include <cstdlib>

#include "geography/loto_draws.h"
#include "platform/textfile.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::putFile(QStringLiteral("LOTO"), fuzz::bytes(data, size));
    const auto lines = vb::readLines(vb::programFile(QStringLiteral("LOTO")));
    if (!lines) std::abort();
    const auto counts = geography::countDraws(*lines);
    int total = counts[0];
    for (int i = 1; i <= 48; ++i) {
        if (counts[static_cast<size_t>(i)] < 0) std::abort();
        total += counts[static_cast<size_t>(i)];
        geography::lotoColour(counts[static_cast<size_t>(i)]);
    }
    // Seven draws of seven numbers at most; nothing outside 1 to 48 is counted.
    if (counts[0] != 0 || total > 49) std::abort();
    return 0;
}
