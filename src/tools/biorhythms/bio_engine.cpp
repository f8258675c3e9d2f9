/*
 * Keeps the persons file in ISO dates and computes the curves. load, fromLines and toLines convert
 * between the file's lines and Person values, turning dates into the session's short form on
 * reading and into the fixed form on writing. change runs a caller's edit through vb::updateLines
 * on the lines the file holds at that moment, keeping any incomplete trailing person, and then
 * re-parses the resulting lines for display. rows samples the 23-, 28- and 33-day sine cycles
 * around a reference day.
 */
#include "bio_engine.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "platform/textfile.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"

namespace bio_engine {

// `unreadable` is set only when the file exists but cannot be read; a missing file leaves it
// untouched and is created empty.
std::vector<Person> load(const QString& path, vb::FileOutcome* unreadable) {
    const vb::LinesRead read = vb::readUserLines(path);
    if (!read.exists) {
        vb::createEmpty(path);
        return {};
    }
    if (!read.outcome) {
        if (unreadable) *unreadable = read.outcome;
        return {};
    }
    return fromLines(read.lines);
}

vb::FileOutcome save(const QString& path, const std::vector<Person>& persons) {
    return vb::writeLines(path, toLines(persons));
}

namespace {
bool blank(const QString& line) { return line.trimmed().isEmpty(); }
}  // namespace

std::vector<Person> fromLines(const QStringList& lines, QStringList* tail) {
    // A blank line where a name or a date is due is skipped: no person is stored without them,
    // and a blank line put in by hand must not shift every later person by a line. The time
    // alone may be blank (a person added without one).
    std::vector<Person> out;
    QStringList fields;
    for (const QString& line : lines) {
        // With fewer than two fields collected, a name or a date is due. For example, "Ann", "",
        // "1990-01-02", "08:00" gives the one person Ann, born 08:00 on that date.
        if (fields.size() < 2 && blank(line)) continue;
        fields << line;
        if (fields.size() == 3) {
            out.push_back({fields[0], shownDate(fields[1]), fields[2]});
            fields.clear();
        }
    }
    // Holds the zero to two lines of an incomplete last person.
    if (tail) *tail = fields;
    return out;
}

QStringList toLines(const std::vector<Person>& persons, const QStringList& tail) {
    QStringList lines;
    for (const auto& p : persons) lines << p.name << fileDate(p.date) << p.time;
    // The tail goes back unchanged, so an incomplete person survives the rewrite.
    return lines + tail;
}

Change change(const QString& path, const QString& fallback, const std::function<bool(std::vector<Person>&)>& apply) {
    Change c;
    // When `apply` returns false, the lines stay as read and false reaches updateLines.
    c.update = vb::updateLines(path, fallback, [&apply](QStringList& lines) {
        QStringList tail;
        auto persons = fromLines(lines, &tail);
        if (!apply(persons)) return false;
        lines = toLines(persons, tail);
        return true;
    });
    // Parsed from the lines the update ended with, whatever its outcome; the tail is not listed.
    c.persons = fromLines(c.update.lines);
    return c;
}

QString fileDate(const QString& shown) {
    const auto d = vb::ReadShortDate(shown);
    return d ? d->toString(Qt::ISODate) : shown;
}

QString shownDate(const QString& stored) {
    // The short date reader takes four digits first as year-month-day.
    const auto d = vb::ReadShortDate(stored);
    return d ? vb::ShortDate(*d) : stored;
}

QString oneLine(const QString& text) {
    // The pattern tries "\r\n" first, so a CRLF pair becomes one blank rather than two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return QString(text).replace(breaks, QStringLiteral(" "));
}

std::optional<QTime> readTime(const QString& text) {
    // A one- or two-digit hour with optional minutes and seconds: "7:5" reads as 07:05:00. "25"
    // matches the pattern, but its QTime is invalid, so it gives nullopt.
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

std::optional<double> birthInstant(const QString& date, const QString& time) {
    const auto d = vb::ReadShortDate(date);
    if (!d) return std::nullopt;
    double b = vb::DateToSerial(*d);
    if (time.trimmed().isEmpty()) return b;
    const auto t = readTime(time);
    if (!t) return std::nullopt;
    // 12:00 adds 0.5 and 08:00 adds 0.3333.
    return b + vb::Round(t->msecsSinceStartOfDay() / 86400000.0, 4);
}

std::vector<Row> rows(double birth, double reference) {
    constexpr double twoPi = 2 * 3.14159265358979323846;
    std::vector<Row> out;
    out.reserve(kRows);
    for (int i = 1; i <= kRows; ++i) {
        // t runs from −14.9 to +15.0 days in tenths, and i = 150 gives t = 0.
        const double t = (i - 150) / 10.0;
        const double d = reference + t - birth;
        Row r;
        r.values[0] = std::sin(twoPi * d / 23);
        r.values[1] = std::sin(twoPi * d / 28);
        r.values[2] = std::sin(twoPi * d / 33);
        r.values[3] = (r.values[0] + r.values[1] + r.values[2]) / 3;
        const QDate day = vb::SerialToDate(reference + t);
        // The label is left empty when the serial gives no valid date.
        r.label = day.isValid() ? day.toString(QStringLiteral("dd/MM")) : QString();
        out.push_back(r);
    }
    return out;
}

}  // namespace bio_engine
