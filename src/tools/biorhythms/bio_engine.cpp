#include "bio_engine.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "platform/textfile.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"

namespace bio_engine {

std::vector<Person> load(const QString& path) {
    std::vector<Person> out;
    if (!QFileInfo::exists(path)) {
        vb::createEmpty(path);
        return out;
    }
    const auto lines = vb::readLines(path);
    if (!lines) return out;
    for (qsizetype i = 0; i + 2 < lines->size(); i += 3)
        out.push_back({lines->at(i), lines->at(i + 1), lines->at(i + 2)});
    return out;
}

bool save(const QString& path, const std::vector<Person>& persons) {
    QStringList lines;
    for (const auto& p : persons) lines << p.name << p.date << p.time;
    return vb::writeLines(path, lines);
}

QString oneLine(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return QString(text).replace(breaks, QStringLiteral(" "));
}

std::optional<QTime> readTime(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})(?::(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int h = m.captured(1).toInt();
    const int mi = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    QTime t(h, mi, s);
    if (!t.isValid()) return std::nullopt;
    return t;
}

QString timeText(const QTime& t) { return t.toString(QStringLiteral("hh:mm")); }

double birthInstant(const QString& date, const QString& time) {
    double b = 0;
    if (const auto d = vb::ReadShortDate(date)) b = vb::DateToSerial(*d);
    if (const auto t = readTime(time)) b += vb::Round(t->msecsSinceStartOfDay() / 86400000.0, 4);
    return b;
}

std::vector<Row> rows(double birth, double reference) {
    constexpr double twoPi = 2 * 3.14159265358979323846;
    std::vector<Row> out;
    out.reserve(kRows);
    for (int i = 1; i <= kRows; ++i) {
        const double t = (i - 150) / 10.0;
        const double d = reference + t - birth;
        Row r;
        r.values[0] = std::sin(twoPi * d / 23);
        r.values[1] = std::sin(twoPi * d / 28);
        r.values[2] = std::sin(twoPi * d / 33);
        r.values[3] = (r.values[0] + r.values[1] + r.values[2]) / 3;
        const QDate day = vb::SerialToDate(reference + t);
        r.label = day.isValid() ? day.toString(QStringLiteral("dd/MM")) : QString();
        out.push_back(r);
    }
    return out;
}

}  // namespace bio_engine
