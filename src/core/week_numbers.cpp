/*
 * Converts between dates and week numbers: num_sem counts from the weekday of 1 January, and
 * date_sem walks forward from 1 January until num_sem matches.
 */
#include "week_numbers.h"

#include "platform/vbdate.h"

namespace Module2 {

int num_sem(QDate& date) {
    if (date.isNull()) date = vb::Today();
    const int jan1 = QDate(date.year(), 1, 1).dayOfWeek();  // 1 = Monday
    // For example, 1 January on a Sunday (jan1 = 7) gives (0 + 6) / 7 + 1 = 1, and the next day,
    // Monday 2 January, gives (1 + 6) / 7 + 1 = 2.
    return (date.dayOfYear() - 1 + jan1 - 1) / 7 + 1;
}

std::optional<QDate> date_sem(int week, int& year) {
    if (week > 53 || week <= 0) return std::nullopt;
    if (year == 0) year = vb::Today().year();
    auto first = vb::DateSerialDate(year, 1, 1);
    if (!first) return std::nullopt;
    QDate d = *first;
    for (int i = 0; i < 366 && num_sem(d) != week; ++i) d = d.addDays(1);
    return d;
}

}  // namespace Module2
