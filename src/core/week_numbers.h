#pragma once
// Week numbers of the date row. Weeks begin on Monday and week 1 is the week that holds
// 1 January, however short: so 1 January is always in week 1 and the last days of a
// year fall in week 53, or 54 when a leap year begins on a Sunday. Not ISO 8601.
#include <QDate>
#include <optional>

namespace Module2 {

// The week number of a date; a null date stands for "no date given": today is used and
// written back into the caller's variable.
int num_sem(QDate& date);
inline int num_sem(const QDate& date) {
    QDate d = date;
    return num_sem(d);
}

// The first day of `year` whose week number is `week`; nothing for a week outside 1..53
// or a year outside the date range. A year of 0 means the current year, written back.
std::optional<QDate> date_sem(int week, int& year);

}  // namespace Module2
