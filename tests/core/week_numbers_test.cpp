#include <QDate>

#include "core/week_numbers.h"
#include "support/fixture.h"

namespace {

using WeeksTest = AppFixture;

TEST_F(WeeksTest, WeekNumbersStartOnMondayWithTheWeekOfFirstJanuary) {
    struct Case {
        QDate date;
        int week;
    };
    const Case cases[] = {
        {QDate(2005, 1, 1), 1},     // a Saturday: a short week 1
        {QDate(2005, 1, 2), 1},     // Sunday ends it
        {QDate(2005, 1, 3), 2},     // Monday starts week 2
        {QDate(2003, 12, 31), 53},
        {QDate(2012, 1, 1), 1},     // a leap year beginning on a Sunday...
        {QDate(2012, 1, 2), 2},
        {QDate(2012, 12, 31), 54},  // ...ends in week 54
        {QDate(2007, 1, 1), 1},     // beginning on a Monday: full weeks
        {QDate(2007, 1, 7), 1},
        {QDate(2007, 1, 8), 2},
        {QDate(2007, 12, 31), 53},
    };
    for (const auto& c : cases) EXPECT_EQ(Module2::num_sem(c.date), c.week) << c.date.toString().toStdString();
}

TEST_F(WeeksTest, NoDateMeansTodayWrittenBack) {
    QDate d;
    EXPECT_EQ(Module2::num_sem(d), 11);  // the fixture's clock: Friday 15/03/2024
    EXPECT_EQ(d, QDate(2024, 3, 15));
}

TEST_F(WeeksTest, DateOfAWeekIsItsFirstDayInTheYear) {
    struct Case {
        int week, year;
        QDate expected;  // null: no date
    };
    const Case cases[] = {
        {2, 2005, QDate(2005, 1, 3)},
        {1, 2005, QDate(2005, 1, 1)},  // whatever its weekday
        {53, 2012, QDate(2012, 12, 24)},
        {53, 2007, QDate(2007, 12, 31)},
        {53, 9999, QDate(9999, 12, 27)},
        {54, 2012, {}},                // exists, but is refused
        {0, 2005, {}},
        {-3, 2005, {}},
        {10, 99, {}},                  // outside the date range
    };
    for (const auto& c : cases) {
        int year = c.year;
        const auto d = Module2::date_sem(c.week, year);
        if (c.expected.isNull()) {
            EXPECT_FALSE(d) << c.week << "/" << c.year;
        } else {
            ASSERT_TRUE(d) << c.week << "/" << c.year;
            EXPECT_EQ(*d, c.expected);
            EXPECT_EQ(Module2::num_sem(*d), c.week);
        }
        EXPECT_EQ(year, c.year);
    }
}

TEST_F(WeeksTest, YearZeroIsTheCurrentYearWrittenBack) {
    int year = 0;
    const auto d = Module2::date_sem(2, year);
    EXPECT_EQ(year, 2024);
    ASSERT_TRUE(d);
    EXPECT_EQ(*d, QDate(2024, 1, 8));  // 2024 began on a Monday
}

}  // namespace
