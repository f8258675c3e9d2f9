/*
 * Checks the vb date helpers: serial numbers that count days from 1899-12-30 and ignore the
 * fraction of a day, DateSerial's carrying of out-of-range months and days and its year limits,
 * short date text per locale and its read-back, typed date parsing, and Today following the
 * fixture's clock.
 */
#include "platform/vbdate.h"
#include "support/fixture.h"

using Dates = AppFixture;

// SerialToDate drops the time part (35852.75 is still 1998-02-26). A negative serial falls before
// the base day, and 3e6 days is out of range and gives an invalid QDate.
TEST_F(Dates, SerialNumbers) {
    EXPECT_EQ(vb::DateToSerial(QDate(1998, 2, 26)), 35852);
    EXPECT_EQ(vb::DateToSerial(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(vb::SerialToDate(35852.75), QDate(1998, 2, 26));
    EXPECT_EQ(vb::SerialToDate(-1), QDate(1899, 12, 29));
    EXPECT_FALSE(vb::SerialToDate(3e6).isValid());
}

// Overflowing parts carry: day 30 of February 2003 becomes March 2, and day 0 is the last day of
// the month before, 28 or 29 by leap year. Month 0 is December of the year before, and month -11
// (that is, 1 - 12) is January of the year before.
TEST_F(Dates, DateSerialCarries) {
    struct Case { int y, m, d; QDate expected; };
    const Case cases[] = {
        {2003, 2, 30, QDate(2003, 3, 2)},  {2003, 13, 1, QDate(2004, 1, 1)}, {2003, 0, 1, QDate(2002, 12, 1)},
        {2003, 3, 0, QDate(2003, 2, 28)},  {2004, 3, 0, QDate(2004, 2, 29)}, {2003, -11, 1, QDate(2002, 1, 1)},
        {1582, 10, 5, QDate(1582, 10, 5)},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::DateSerialDate(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(vb::DateSerial(2003, 2, 30), vb::DateToSerial(QDate(2003, 3, 2)));
    // Years outside 1..9999 fail, and a two-digit year is not widened here. Day 32 of December
    // 9999 carries into year 10000 and fails too.
    for (int y : {99, 0, 10000, -5}) EXPECT_FALSE(vb::DateSerial(y, 1, 1).has_value()) << y;
    EXPECT_FALSE(vb::DateSerial(9999, 12, 32).has_value());
}

// In each locale the short date must keep all four year digits and read back to the same date.
TEST_F(Dates, ShortDatesKeepFourDigitYearsAndReadBack) {
    for (const char* loc : {"en_US", "fr_FR", "de_DE"}) {
        setLocale(loc);
        const QDate d(2031, 7, 4);
        const QString text = vb::ShortDate(d);
        EXPECT_TRUE(text.contains("2031")) << loc << " " << text.toStdString();
        EXPECT_EQ(vb::ReadShortDate(text), d) << loc;
    }
    setLocale("fr_FR");
    // Writing pads day and month to two digits, while reading takes them unpadded. February 31 is
    // refused rather than carried.
    EXPECT_EQ(vb::ShortDate(QDate(1998, 2, 6)), "06/02/1998");
    EXPECT_EQ(vb::ReadShortDate("6/2/1998"), QDate(1998, 2, 6));
    EXPECT_FALSE(vb::ReadShortDate("31/02/1998").has_value());
    EXPECT_FALSE(vb::ReadShortDate("abc").has_value());
}

// Dates as users type them: "/", "-" or "." between day, month and year in the locale's order,
// two-digit years 00..29 in the 2000s and 30..99 in the 1900s, or four digits first for
// year-month-day.
TEST_F(Dates, TypedDatesReadAsTheOriginalPlatformReadThem) {
    const struct {
        const char* locale;
        const char* text;
        QDate expected;  // invalid: not a date
    } cases[] = {
        {"fr_FR", "14/07/94", QDate(1994, 7, 14)},
        {"fr_FR", "14-07-1794", QDate(1794, 7, 14)},
        {"fr_FR", "14.07.1794", QDate(1794, 7, 14)},
        {"fr_FR", " 14.7-1794 ", QDate(1794, 7, 14)},
        {"fr_FR", "1/2/00", QDate(2000, 2, 1)},
        {"fr_FR", "1/2/29", QDate(2029, 2, 1)},
        {"fr_FR", "1/2/30", QDate(1930, 2, 1)},
        {"fr_FR", "1/2/5", QDate(2005, 2, 1)},
        {"fr_FR", "1794-07-14", QDate(1794, 7, 14)},
        {"fr_FR", "1794/7/14", QDate(1794, 7, 14)},
        {"fr_FR", "07/14/1794", QDate(1794, 7, 14)},  // only month-day is a date
        {"en_US", "7/14/94", QDate(1994, 7, 14)},
        {"en_US", "7.4.1794", QDate(1794, 7, 4)},
        {"en_US", "14-07-1794", QDate(1794, 7, 14)},
        {"en_US", "1794-07-14", QDate(1794, 7, 14)},
        {"de_DE", "4.7.31", QDate(1931, 7, 4)},
        {"fr_FR", "31/02/1998", QDate()},
        {"fr_FR", "14/07", QDate()},
        {"fr_FR", "14/07/1794/1", QDate()},
        {"fr_FR", "14//1794", QDate()},
        {"fr_FR", "14/07/17940", QDate()},
        {"fr_FR", "14 07 1794", QDate()},
        {"fr_FR", "14/07/-5", QDate()},
        {"fr_FR", "1794-13-14", QDate()},
        {"fr_FR", "0014-07-14", QDate()},
        {"fr_FR", "abc", QDate()},
        {"fr_FR", "", QDate()},
    };
    // The locale is set for each case, since the cases mix fr_FR, en_US and de_DE.
    for (const auto& c : cases) {
        setLocale(c.locale);
        const auto d = vb::ReadShortDate(QString::fromLatin1(c.text));
        // The failure message dereferences d, and gtest builds it only when the expectation fails,
        // that is when d holds a date.
        if (c.expected.isValid()) EXPECT_EQ(d, c.expected) << c.locale << " \"" << c.text << '"';
        else EXPECT_FALSE(d.has_value()) << c.locale << " \"" << c.text << "\" read as " << d->toString().toStdString();
    }
}

// Today reads the fixture's now, so moving now by one day moves Today by one day.
TEST_F(Dates, TheClockIsTheFixturesClock) {
    EXPECT_EQ(vb::Today(), QDate(2024, 3, 15));
    now = now.addDays(1);
    EXPECT_EQ(vb::Today(), QDate(2024, 3, 16));
}
