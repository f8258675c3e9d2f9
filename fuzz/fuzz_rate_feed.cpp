// libs: core
// The downloaded rate feed, then the file the update stores from it as the currency list reads it.
#include <QStringList>
#include <cstdlib>

#include "platform/textfile.h"
// Built in: the main window's library holds the whole program.
#include "calculator/currency_rates.cpp"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto rates = currency_rates::parse_feed(fuzz::bytes(data, size));
    if (!rates || rates->empty()) return 0;
    // Stored as the update stores them: code line, rate line.
    QStringList lines;
    for (const auto& [code, rate] : *rates) lines << code << rate;
    const QString path = vb::programFile(QStringLiteral("devises.dat"));
    if (!vb::writeLines(path, lines)) std::abort();
    // Every kept rate comes back with its code, in the feed's order.
    const auto lists = currency_rates::read_file(path);
    if (lists.codes.size() != static_cast<qsizetype>(rates->size())) std::abort();
    for (size_t i = 0; i < rates->size(); ++i) {
        const auto k = static_cast<qsizetype>(i);
        if (lists.codes[k] != (*rates)[i].first || lists.rates[k] != (*rates)[i].second) std::abort();
    }
    return 0;
}
