// libs: platform
// The platform layer's dates: typed short dates and serial numbers from files.
#include <cstring>

#include "platform/vbdate.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto d = vb::ReadShortDate(s)) vb::ShortDate(*d);
    // Twelve bytes are needed: eight for the double serial and four for the two int16 arguments
    // read from offset 8; the last arguments reuse data[0] and data[1] as signed bytes, so they
    // overlap the serial.
    if (size >= 12) {
        double serial;
        std::memcpy(&serial, data, sizeof serial);
        const QDate d = vb::SerialToDate(serial);
        // Only a valid date goes back to a serial; the result is discarded.
        if (d.isValid()) vb::DateToSerial(d);
        int16_t ymd[2];
        std::memcpy(ymd, data + 8, sizeof ymd);
        vb::DateSerial(ymd[0], ymd[1], static_cast<int8_t>(data[0]));
        vb::DateSerialDate(ymd[0], ymd[1], static_cast<int8_t>(data[1]));
    }
    return 0;
}
