#include "postal_codes.h"

#include <QFile>

#include "core/trim_spaces.h"
#include "platform/textfile.h"

namespace postal_codes {

namespace {
QString field(const QByteArray& rec, int offset, int width) { return vb::fromCp1252(rec.mid(offset, width)); }
}  // namespace

std::vector<Match> search(const QString& path, const QString& code, const QString& town) {
    std::vector<Match> out;
    if (code.isEmpty() && town.isEmpty()) return out;
    // One read of the whole file: opening it again for each of its tens of thousands of
    // records made a search crawl.
    QByteArray all;
    if (QFile f(path); vb::isRegularFile(path) && f.open(QIODevice::ReadOnly)) all = f.readAll();
    const QString townLower = town.toLower();
    const qsizetype count = all.size() / kRecord;
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray rec = all.mid(i * kRecord, kRecord);
        const QString c = field(rec, 0, 5), t = field(rec, 5, 45);
        const bool hit = !code.isEmpty() ? c.left(code.size()) == code : t.left(town.size()).toLower() == townLower;
        if (!hit) continue;
        using strings::trim_spaces;  // the records are padded with spaces
        out.push_back({trim_spaces(t), trim_spaces(c),
                       trim_spaces(field(rec, 50, 3)) + QLatin1Char(' ') + trim_spaces(field(rec, 53, 30)),
                       trim_spaces(field(rec, 83, 30))});
    }
    return out;
}

}  // namespace postal_codes
