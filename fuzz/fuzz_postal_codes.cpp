// libs: calculator
// "codes_postaux.dat" searched by code or by town.
// Input: a first line that is the text typed (its first byte chooses the box), then the file.
#include <cstdlib>

#include "calculator/postal_codes.h"
#include "platform/textfile.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray in = fuzz::bytes(data, size);
    const qsizetype eol = in.indexOf('\n');
    const QByteArray typed = eol < 0 ? in : in.left(eol);
    const QByteArray file = eol < 0 ? QByteArray() : in.mid(eol + 1);
    const bool byCode = typed.isEmpty() || (typed[0] & 1);
    const QString query = vb::fromCp1252(typed.mid(1));
    fuzz::putFile(QStringLiteral("codes_postaux.dat"), file);
    const QString path = vb::programFile(QStringLiteral("codes_postaux.dat"));

    const auto matches = byCode ? postal_codes::search(path, query, {}) : postal_codes::search(path, {}, query);
    if (static_cast<qsizetype>(matches.size()) > file.size() / postal_codes::kRecord) std::abort();
    for (const auto& m : matches)
        if (m.code.size() > 5 || m.town.size() > 45) std::abort();
    return 0;
}
