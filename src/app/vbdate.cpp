/*
 * Converts between dates and serial day counts whose day 0 is 30 December 1899, builds dates from
 * year, month and day with out-of-range parts carried over, and writes or reads short dates and
 * long times in the current locale's formats. Dates outside the years 100 to 9999 are rejected.
 * Now and Today use the clock passed to setClock when one is set, and the system time otherwise.
 */
#include "vbdate.h"

#include <QLocale>
#include <cmath>

namespace vb {

namespace {
const qint64 kDay0 = QDate(1899, 12, 30).toJulianDay();
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}
bool inRange(const QDate& d) { return d.isValid() && d.year() >= 100 && d.year() <= 9999; }
}  // namespace

double DateToSerial(const QDate& d) { return static_cast<double>(d.toJulianDay() - kDay0); }

QDate SerialToDate(double serial) {
    // NaN fails the self-comparison, and magnitudes above 1e7 are refused before the cast to
    // qint64. floor drops the time of day and rounds negative serials down, so -0.5 gives 29
    // December 1899.
    if (!(serial == serial) || std::fabs(serial) > 1e7) return {};
    const QDate d = QDate::fromJulianDay(kDay0 + static_cast<qint64>(std::floor(serial)));
    return inRange(d) ? d : QDate();
}

std::optional<QDate> DateSerialDate(int year, int month, int day) {
    if (year < 100 || year > 9999) return std::nullopt;
    // The month is carried into the year with floor division and the day with addDays: (2003, 14,
    // 1) gives 1 February 2004, (2003, 0, 1) gives 1 December 2002, and (2003, 3, 0) gives 28
    // February 2003.
    const long long m0 = static_cast<long long>(year) * 12 + (month - 1);
    const long long y = m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12);
    const int m = static_cast<int>(m0 - y * 12) + 1;
    if (y < 100 || y > 9999) return std::nullopt;
    const QDate first(static_cast<int>(y), m, 1);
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
    if (!f.contains(QLatin1String("yyyy"))) f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString ShortDate(const QDate& d) { return QLocale().toString(d, ShortDateFormat()); }

std::optional<QDate> ReadShortDate(const QString& text) {
    const QString t = text.trimmed();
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
    f.remove(QLatin1String(" t")).remove(QLatin1Char('t'));
    return QLocale().toString(t, f.trimmed());
}

QString WeekdayName(int isoWeekday, bool abbreviate) {
    return QLocale().dayName(isoWeekday, abbreviate ? QLocale::ShortFormat : QLocale::LongFormat);
}

QDateTime Now() { return clock() ? clock()() : QDateTime::currentDateTime(); }
QDate Today() { return Now().date(); }
void setClock(std::function<QDateTime()> c) { clock() = std::move(c); }

}  // namespace vb
