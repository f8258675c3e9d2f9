// libs: core
// "devises.dat" as the currency list reads it each time it opens.
#include <QFile>
#include <cstdlib>

#include "platform/textfile.h"
// Built in: the main window's library holds the whole program.
#include "calculator/currency_rates.cpp"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content = fuzz::bytes(data, size);
    fuzz::putFile(QStringLiteral("devises.dat"), content);
    const QString path = vb::programFile(QStringLiteral("devises.dat"));
    const auto lists = currency_rates::read_file(path);
    // The hidden list of rates is picked by the index of the code: one rate for every code.
    if (lists.codes.size() != lists.rates.size()) std::abort();
    for (qsizetype i = 0; i < lists.codes.size(); ++i)
        if (lists.codes[i].contains(QLatin1Char('\n')) || lists.rates[i].contains(QLatin1Char('\n'))) std::abort();
    // Reading never damages the file.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != content) std::abort();
    return 0;
}
