#pragma once
// Dates as serial day numbers (day 0 = 30/12/1899, the fraction is the time of day),
// short date texts with a 4-digit year, and a clock that tests can set.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace vb {

double DateToSerial(const QDate& d);
// The calendar date of a serial (its integer part, floor); invalid outside years 100..9999.
QDate SerialToDate(double serial);
// Year, month and day with carry (month 14 is February of the next year, day 0 the last
// day of the month before); nullopt when the year given or the result is outside 100..9999.
std::optional<double> DateSerial(int year, int month, int day);
std::optional<QDate> DateSerialDate(int year, int month, int day);

QString ShortDateFormat();                 // the locale's short date, year forced to 4 digits
QString ShortDate(const QDate& d);
// Reads the short date, and also day, month and year separated by "/", "-" or "." (a two-digit
// year in 1930..2029) or year-month-day with four digits first; nullopt when not a date.
std::optional<QDate> ReadShortDate(const QString& text);
QString LongTime(const QTime& t);
QString WeekdayName(int isoWeekday, bool abbreviate = false);  // 1 = Monday, locale's names

// The clock: Now(), Date() and Time() read it; tests fix it.
QDateTime Now();
QDate Today();
void setClock(std::function<QDateTime()> clock);  // empty = the system clock

}  // namespace vb
