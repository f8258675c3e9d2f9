/*
 * Converts between QDate and serial day numbers counted from 30/12/1899, and builds dates from a
 * year, month and day that may carry. It also reads and writes short date texts through the
 * default QLocale. Every date these functions return is checked by inRange against years 100 to
 * 9999. ReadShortDate tries a plain numeric reading first and falls back on the locale's short
 * format. Now and Today read the clock set by setClock, or the system clock when none is set.
 */
#include "vbdate.h"

#include <QLocale>
#include <cmath>
#include <vector>

namespace vb {

namespace {
// Serial 0: DateToSerial(QDate(1900, 1, 1)) is 2.
const qint64 kDay0 = QDate(1899, 12, 30).toJulianDay();
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}
bool inRange(const QDate& d) { return d.isValid() && d.year() >= 100 && d.year() <= 9999; }
}  // namespace

double DateToSerial(const QDate& d) { return static_cast<double>(d.toJulianDay() - kDay0); }

QDate SerialToDate(double serial) {
    // NaN fails the self-comparison. Magnitudes above 1e7 days lie far outside years 100..9999 and
    // are rejected before the cast to qint64.
    if (!(serial == serial) || std::fabs(serial) > 1e7) return {};
    // floor takes the day that the time of day belongs to: 2.75 is 1/1/1900, and -0.25 is
    // 29/12/1899.
    const QDate d = QDate::fromJulianDay(kDay0 + static_cast<qint64>(std::floor(serial)));
    return inRange(d) ? d : QDate();
}

std::optional<QDate> DateSerialDate(int year, int month, int day) {
    if (year < 100 || year > 9999) return std::nullopt;
    // Months carry through a count of months from year 0. (2003, 14, 1) gives 24049, which is year
    // 2004, month 2; (2003, 0, 1) gives 24035, which is year 2002, month 12. The negative branch
    // is floor division.
    const long long m0 = static_cast<long long>(year) * 12 + (month - 1);
    const long long y = m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12);
    const int m = static_cast<int>(m0 - y * 12) + 1;
    if (y < 100 || y > 9999) return std::nullopt;
    const QDate first(static_cast<int>(y), m, 1);
    // Days carry by being added to the first of the month, so day 32 of January is 1 February.
    const QDate d = first.addDays(day - 1);
    if (!inRange(d)) return std::nullopt;
    return d;
}

std::optional<double> DateSerial(int year, int month, int day) {
    const auto d = DateSerialDate(year, month, day);
    if (!d) return std::nullopt;
    return DateToSerial(*d);
}

QString ShortDateFormat() {
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    // A short format with "yy" but no "yyyy" gets a four-digit year.
    if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString ShortDate(const QDate& d) { return QLocale().toString(d, ShortDateFormat()); }

namespace {
// The reading of a numeric date: three numbers separated by "/", "-" or
// ".", day and month in the locale's order (swapped when only the other order is a date), or
// year-month-day when the first number has four digits; a one- or two-digit year is 2000 to
// 2029 for 00 to 29, 1930 to 1999 for 30 to 99.
std::optional<QDate> readNumericDate(const QString& t) {
    std::vector<QString> parts(1);
    for (const QChar c : t) {
        // Only ASCII digits count here. A month name or any other character gives nullopt, leaving
        // the text to the locale's reader.
        if (c.isDigit() && c.unicode() < 128) parts.back() += c;
        else if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')) parts.emplace_back();
        else return std::nullopt;
    }
    if (parts.size() != 3) return std::nullopt;
    for (const QString& p : parts)
        if (p.isEmpty() || p.size() > 4) return std::nullopt;
    const auto valid = [](int y, int m, int d) -> std::optional<QDate> {
        const QDate date(y, m, d);
        if (!inRange(date)) return std::nullopt;
        return date;
    };
    // A four-digit first number means year-month-day, as in "2003-12-25".
    if (parts[0].size() == 4) return valid(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    int year = parts[2].toInt();
    // A three- or four-digit last number is the year as written. A short one is windowed: 29 gives
    // 2029, 30 gives 1930.
    if (parts[2].size() <= 2) year += year < 30 ? 2000 : 1900;
    const int a = parts[0].toInt(), b = parts[1].toInt();
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // The locale's order comes from where M and d first appear in its short format.
    const bool monthFirst = format.indexOf(QLatin1Char('M')) < format.indexOf(QLatin1Char('d'));
    const auto first = monthFirst ? valid(year, a, b) : valid(year, b, a);
    if (first) return first;
    // In a day-first locale, "12/25/2003" has no month 25, so the other order gives 25 December
    // 2003.
    return monthFirst ? valid(year, b, a) : valid(year, a, b);
}
}  // namespace

std::optional<QDate> ReadShortDate(const QString& text) {
    const QString t = text.trimmed();
    if (const auto numeric = readNumericDate(t)) return numeric;
    QDate d = QLocale().toDate(t, ShortDateFormat());
    if (!d.isValid()) {
        // Single-digit days and months read as well ("1/2/2003" against "dd/MM/yyyy").
        QString f = ShortDateFormat();
        f.replace(QLatin1String("dd"), QLatin1String("d")).replace(QLatin1String("MM"), QLatin1String("M"));
        d = QLocale().toDate(t, f);
    }
    if (!inRange(d)) return std::nullopt;
    return d;
}

QString LongTime(const QTime& t) {
    QString f = QLocale().timeFormat(QLocale::LongFormat);
    // In Qt formats 't' is the time zone; it is removed together with the space before it.
    f.remove(QLatin1String(" t")).remove(QLatin1Char('t'));
    return QLocale().toString(t, f.trimmed());
}

QString WeekdayName(int isoWeekday, bool abbreviate) {
    // QLocale::dayName numbers days from 1 = Monday, as isoWeekday does.
    return QLocale().dayName(isoWeekday, abbreviate ? QLocale::ShortFormat : QLocale::LongFormat);
}

// Today goes through Now, so a clock set by a test fixes both.
QDateTime Now() { return clock() ? clock()() : QDateTime::currentDateTime(); }
QDate Today() { return Now().date(); }
void setClock(std::function<QDateTime()> c) { clock() = std::move(c); }

}  // namespace vb
