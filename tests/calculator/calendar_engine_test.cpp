/*
 * Google Test cases for the calendar engine behind the date calculator window, run in a fixture
 * that starts each test in a French locale. Most cases fill a Panel the way the user leaves it,
 * then run ccok to fill the Gregorian, Julian and Republican result boxes, and compare the strings
 * and the marked box. Later cases drive step_day on such a panel. Other cases check the list
 * builders, the weekday and week-number helpers, the moon phase and its pictures, and the equinox
 * searches that place 1 Vendémiaire, using longitude functions written in the test. setLocale
 * changes the short-date format and the weekday names, so each case that switches locale either
 * switches back or leaves the reset to the next SetUp.
 */
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QImage>
#include <set>

#include "astro/plan_gen.h"
#include "calculator/calendar_engine.h"
#include "core/translation.h"
#include "main_window/moon_pictures.h"
#include "platform/vbdate.h"
#include "support/fixture.h"

namespace ce = calendar_engine;

namespace {

// Each test starts in fr_FR, so the expected short dates read day first and the weekday names come
// out in French unless a case changes the locale.
class CalendarTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        setLocale("fr_FR");
    }

    // The panel as the user leaves it: a year text, a day (1..31) and a month index.
    static ce::Panel input(const QString& year, int day, int monthIndex) {
        ce::Panel p;
        p.cca = year;
        // The panel stores the day as a zero-based index into the day list, so day 1 becomes 0. A
        // day of 0 gives -1, which the no-day check at the end of the failing-step test relies on.
        p.ccj = day - 1;
        p.ccm = monthIndex;
        // The result boxes start as "g", "j" and "r" so a test can tell whether ccok overwrote
        // them. The Gregorian/Julian table checks that ccdr no longer reads "r".
        p.ccdg = QStringLiteral("g");
        p.ccdj = QStringLiteral("j");
        p.ccdr = QStringLiteral("r");
        return p;
    }
    // Runs ccok with the fixture's month list, which decides both the calendar that a month index
    // means and the Republican month name that is written.
    ce::Panel convert(const QString& year, int day, int monthIndex) {
        ce::Panel p = input(year, day, monthIndex);
        ce::ccok(p, months);
        return p;
    }

    // Indices 0 to 11 are the Gregorian and Julian months, 12 to 23 the twelve Republican months,
    // and 24 the Sans-Culottides, as the list test checks. The conversions pick the calendar from
    // this index.
    const QStringList months = ce::month_items();
};

TEST_F(CalendarTest, ListsHoldDaysAndTheTwentyFiveMonths) {
    const QStringList days = ce::day_items();
    ASSERT_EQ(days.size(), 31);
    EXPECT_EQ(days.first(), "1");
    EXPECT_EQ(days.last(), "31");
    ASSERT_EQ(months.size(), 25);
    EXPECT_EQ(months[0], "Janvier");
    EXPECT_EQ(months[11], QString::fromUtf8("Décembre"));
    EXPECT_EQ(months[12], QString::fromUtf8("Vendémiaire"));
    EXPECT_EQ(months[21], "Messidor");
    EXPECT_EQ(months[24], "Sans-Culottides");
}

TEST_F(CalendarTest, MoonPictureFollowsTheSynodicMonth) {
    struct Case {
        QDate date;
        int k;
    };
    // The expected pictures fit rounding eight times the elapsed fraction of a lunation (about
    // 29.5 days) and wrapping 8 to 0. For example, 3 days after the reference is about 0.8 after
    // multiplying by eight and is shown as 1, and 7 days is about 1.9 and is shown as 2.
    const Case cases[] = {
        {QDate(1998, 2, 26), 0},  // the reference new moon
        {QDate(1998, 3, 13), 4},
        {QDate(2003, 4, 25), 6},
        {QDate(2000, 1, 1), 7},
        {QDate(1997, 4, 7), 0},   // ten months before: the fraction stays in [0, 1)
        {QDate(1998, 2, 25), 0},  // 8·f just below 8 counts as 0
        {QDate(1998, 3, 1), 1},
        {QDate(1998, 3, 5), 2},
    };
    for (const auto& c : cases) EXPECT_EQ(ce::moon_phase(c.date), c.k) << c.date.toString().toStdString();

    // One lunation shows every picture, each for a few days, in order.
    std::set<int> seen;
    int last = 0;
    // Thirty days cover a whole lunation from the reference new moon, so the picture may only hold
    // or move one step forward each day, wrapping from 7 to 0, and must reach all eight values.
    for (int i = 0; i < 30; ++i) {
        const int k = ce::moon_phase(QDate(1998, 2, 26).addDays(i));
        EXPECT_TRUE(k == last || k == (last + 1) % 8) << i;
        last = k;
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(CalendarTest, WeekdayIsFrenchOnlyInFrenchModeAndOnlyForEnglishNames) {
    struct Case {
        const char* locale;
        int16_t des_trad;
        const char* expected;
    };
    // des_trad 0 is the French mode: an English weekday name is replaced by a capitalised French
    // one, while names the platform already gives in French or German pass through unchanged.
    // des_trad 1 keeps the English name.
    const Case cases[] = {
        {"en_US", 0, "Vendredi"},
        {"en_US", 1, "Friday"},
        {"fr_FR", 0, "vendredi"},  // the platform's own French name is kept
        {"de_DE", 0, "Freitag"},
    };
    for (const auto& c : cases) {
        setLocale(c.locale);
        EXPECT_EQ(ce::weekday_name(QDate(2003, 4, 25), c.des_trad), QString::fromUtf8(c.expected)) << c.locale;
    }
    setLocale("en_US");
    // Sunday and Monday, the two ends of the week, are also checked in French mode under an
    // English locale.
    EXPECT_EQ(ce::weekday_name(QDate(2003, 4, 27), 0), "Dimanche");
    EXPECT_EQ(ce::weekday_name(QDate(2003, 4, 28), 0), "Lundi");
}

TEST_F(CalendarTest, DateRowFillsEveryBoxFromTheDate) {
    // The input has surrounding spaces and an unpadded month, yet it parses. d comes back as the
    // padded short date, and the panel fields come out as the year text, zero-based day 24 and
    // month index 3 for April.
    const auto r = ce::date_row(QStringLiteral(" 25/4/2003 "), 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->d, "25/04/2003");
    EXPECT_EQ(r->jr, "vendredi");
    // The week numbers fit counting from 1 January, with each new week starting on a Monday. 1
    // January 2003 was a Wednesday, so Monday 6 January opens week 2, and 25 April, 109 days
    // later, falls in week 2 + 15 = 17.
    EXPECT_EQ(r->wn, "17");
    EXPECT_EQ(r->wa, "2003");
    EXPECT_EQ(r->moon, 6);
    EXPECT_EQ(r->cca, "2003");
    EXPECT_EQ(r->ccj, 24);
    EXPECT_EQ(r->ccm, 3);

    setLocale("en_GB");
    const auto en = ce::date_row(QStringLiteral("31/12/2012"), 0);
    ASSERT_TRUE(en);
    EXPECT_EQ(en->jr, "Lundi");
    // Under the same count, 1 January 2012 was a Sunday, so Monday 2 January opens week 2, and 31
    // December, 364 days later, is week 54. The English locale still gets a French weekday here
    // because des_trad is 0.
    EXPECT_EQ(en->wn, "54");

    // Empty text, a word, an impossible day and a year past 9999 each give no row at all rather
    // than a partly filled one.
    for (const char* bad : {"", "hier", "31/02/2003", "25/04/99999"})
        EXPECT_FALSE(ce::date_row(QString::fromUtf8(bad), 0)) << bad;
}

TEST_F(CalendarTest, DateRowFeedsTheCalendarPanel) {
    const auto r = ce::date_row(QStringLiteral("14/07/1794"), 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->jr, "lundi");
    EXPECT_EQ(r->wn, "29");
    EXPECT_EQ(r->moon, 4);
    // The row's zero-based day goes back into input as a 1-based day, so the date box feeds the
    // panel unchanged, and ccok marks the result as Gregorian.
    ce::Panel p = input(r->cca, r->ccj + 1, r->ccm);
    ce::ccok(p, months);
    EXPECT_EQ(p.ccdg, "14/07/1794");
    EXPECT_EQ(p.ccdj, "03/07/1794");
    EXPECT_EQ(p.ccdr, "26 Messidor 2");
    EXPECT_EQ(p.marked, ce::Box::Gregorian);
}

TEST_F(CalendarTest, WeekAndYearGiveADate) {
    struct Case {
        const char* wn;
        const char* wa;
        QDate expected;  // null: no date
    };
    // The cases with an empty or zero year expect 2024, the same year the fixture's today reads
    // as. Week 2 of 2005 starts on Monday 3 January because 1 January 2005 was a Saturday, and
    // week 1 starts on 1 January itself. The whole trimmed text must be a whole number.
    const Case cases[] = {
        {"2", "2005", QDate(2005, 1, 3)},
        {" 1 ", "2005", QDate(2005, 1, 1)},
        {"1", "", QDate(2024, 1, 1)},      // no year: the current one
        {"3", "0", QDate(2024, 1, 15)},
        {" 1 ", " ", QDate(2024, 1, 1)},
        {"10abc", "2005", {}},  // not a number, whatever digits it starts with
        {"10", "2005x", {}},
        {"10", "abc", {}},
        {"54", "2012", {}},
        {"0", "2005", {}},
        {"", "2005", {}},
        {"2.5", "2005", {}},
        {"1", "50", {}},
        {"1", "1e30", {}},
    };
    for (const auto& c : cases) {
        const auto d = ce::week_to_date(QString::fromUtf8(c.wn), QString::fromUtf8(c.wa));
        if (c.expected.isNull())
            EXPECT_FALSE(d) << c.wn << " " << c.wa;
        else
            EXPECT_EQ(d.value_or(QDate()), c.expected) << c.wn << " " << c.wa;
    }
}

// In the fixture, today reads as 15 March 2024. In these cases plus_days lands 267 days later: 1
// January 2003, day 1 of the year, becomes day 268, which is 25 September. It gives nothing for
// text that is not a date or when the result would pass year 9999.
TEST_F(CalendarTest, TodayAndTheDaysPictureWriteShortDatesThatReadBack) {
    EXPECT_EQ(ce::today_text(), "15/03/2024");
    EXPECT_EQ(ce::plus_days(QStringLiteral("01/01/2003")).value_or(QString()), "25/09/2003");
    EXPECT_FALSE(ce::plus_days(QStringLiteral("demain")));
    EXPECT_FALSE(ce::plus_days(QStringLiteral("01/06/9999")));

    // A month-first locale: the box must read back as the same day.
    setLocale("en_US");
    // Under en_US the short date is month first. Reading today_text back with vb::ReadShortDate
    // must give the same day, so the box never holds a form the session cannot parse.
    EXPECT_EQ(vb::ReadShortDate(ce::today_text()).value_or(QDate()), QDate(2024, 3, 15));
    EXPECT_EQ(ce::plus_days(QStringLiteral("1/1/2003")).value_or(QString()), "9/25/2003");
}

TEST_F(CalendarTest, GregorianAndJulianConvertByTheCenturyCounts) {
    struct Case {
        const char* year;
        int day, monthIndex;
        ce::Box marked;
        const char* gregorian;
        const char* julian;
    };
    using B = ce::Box;
    // The Julian date lags the Gregorian by one more day on each Julian 29 February of a century
    // year that the Gregorian calendar lacks: 10 days from 1582, 11 from 1700, 12 from 1800 and 13
    // from 1900, but only 4 in 800. Input reads as Julian up to 4 October 1582 and as Gregorian
    // from the 5th on.
    const Case cases[] = {
        {"2003", 25, 11, B::Gregorian, "25/12/2003", "12/12/2003"},
        {"1582", 15, 9, B::Gregorian, "15/10/1582", "05/10/1582"},
        {"1582", 10, 9, B::Gregorian, "10/10/1582", "30/09/1582"},  // the missing days read as Gregorian
        {"1582", 4, 9, B::Julian, "14/10/1582", "04/10/1582"},
        {"1400", 1, 2, B::Julian, "10/03/1400", "01/03/1400"},
        {"800", 25, 11, B::Julian, "29/12/0800", "25/12/0800"},
        // The gap grows at the Julian 29 February of a century year, not at the new year.
        {"1700", 28, 1, B::Gregorian, "28/02/1700", "18/02/1700"},
        {"1700", 1, 2, B::Gregorian, "01/03/1700", "19/02/1700"},
        {"1700", 10, 2, B::Gregorian, "10/03/1700", "28/02/1700"},
        {"1700", 11, 2, B::Gregorian, "11/03/1700", "29/02/1700"},  // a day the Gregorian calendar lacks
        {"1700", 12, 2, B::Gregorian, "12/03/1700", "01/03/1700"},
        {"1900", 13, 2, B::Gregorian, "13/03/1900", "29/02/1900"},
        {"1900", 14, 2, B::Gregorian, "14/03/1900", "01/03/1900"},
        {"1900", 12, 2, B::Gregorian, "12/03/1900", "28/02/1900"},
        {"1500", 15, 1, B::Julian, "24/02/1500", "15/02/1500"},
        {"1500", 1, 0, B::Julian, "10/01/1500", "01/01/1500"},
        {"1500", 1, 2, B::Julian, "11/03/1500", "01/03/1500"},
        {"1500", 29, 1, B::Julian, "10/03/1500", "29/02/1500"},     // a Julian leap day
        {"1500", 30, 1, B::Julian, "11/03/1500", "01/03/1500"},     // carried by the Julian February
        {"1400", 29, 1, B::Julian, "09/03/1400", "29/02/1400"},
        {"1100", 29, 1, B::Julian, "07/03/1100", "29/02/1100"},
        {"1800", 12, 2, B::Gregorian, "12/03/1800", "29/02/1800"},
        {"1800", 13, 2, B::Gregorian, "13/03/1800", "01/03/1800"},
        {"2100", 13, 2, B::Gregorian, "13/03/2100", "28/02/2100"},
        {"2100", 14, 2, B::Gregorian, "14/03/2100", "29/02/2100"},
        {"2000", 15, 0, B::Gregorian, "15/01/2000", "02/01/2000"},
        {"2003", 30, 1, B::Gregorian, "02/03/2003", "17/02/2003"},  // 30 February carries
        {"2004", 30, 1, B::Gregorian, "01/03/2004", "17/02/2004"},
        {"1500", 31, 3, B::Julian, "11/05/1500", "01/05/1500"},     // 31 April carries as well
        {"2003.4", 25, 11, B::Gregorian, "25/12/2003", "12/12/2003"},  // the year made whole
    };
    for (const auto& c : cases) {
        const ce::Panel p = convert(QString::fromUtf8(c.year), c.day, c.monthIndex);
        EXPECT_EQ(p.marked, c.marked) << c.year << " " << c.day;
        EXPECT_EQ(p.ccdg, QString::fromUtf8(c.gregorian)) << c.year << " " << c.day;
        EXPECT_EQ(p.ccdj, QString::fromUtf8(c.julian)) << c.year << " " << c.day;
        // Here the Republican box is only checked to have been replaced; its values are covered by
        // the next test.
        EXPECT_NE(p.ccdr, "r") << c.year << " " << c.day;
    }
}

TEST_F(CalendarTest, GregorianDaysGiveTheirRepublicanDate) {
    struct Case {
        QDate date;
        const char* republican;
    };
    const Case cases[] = {
        {QDate(1792, 9, 22), "1 Vendémiaire 1"},
        {QDate(1794, 7, 14), "26 Messidor 2"},
        {QDate(1794, 7, 27), "9 Thermidor 2"},
        {QDate(1799, 11, 9), "18 Brumaire 8"},
        {QDate(1792, 9, 21), "5 Sans-Culottides 0"},
        {QDate(1793, 9, 16), "30 Fructidor 1"},
        {QDate(1793, 9, 17), "1 Sans-Culottides 1"},
        {QDate(2024, 3, 15), "25 Ventôse 232"},
    };
    for (const auto& c : cases) {
        // The Gregorian date is entered with month index 0 to 11, so ccok reads it on the
        // Gregorian or Julian side and then computes the Republican box from it.
        const ce::Panel p = convert(QString::number(c.date.year()), c.date.day(), c.date.month() - 1);
        EXPECT_EQ(p.ccdr, QString::fromUtf8(c.republican)) << c.date.toString().toStdString();
    }
    // The last Earth longitude asked for is that of 1 Vendémiaire, at 0h.
    convert(QStringLiteral("1792"), 22, 8);
    EXPECT_DOUBLE_EQ(plan_gen::cur_jd, plan_gen::julian_day(QDate(1792, 9, 22)));

    // The month names come from the list given (the window's, translated in English).
    QStringList english = months;
    // Only entry 21, Messidor, is renamed. 14 July 1794 falls in that month, so the output shows
    // that ccok takes the name by index from the list it is given.
    english[21] = QStringLiteral("Harvest");
    ce::Panel p = input(QStringLiteral("1794"), 14, 6);
    ce::ccok(p, english);
    EXPECT_EQ(p.ccdr, "26 Harvest 2");
}

TEST_F(CalendarTest, EnglishListsComeFromTheShippedTable) {
    // The translation table is copied from beside the test binary into the fixture's directory,
    // where charge_trad loads it. The test stops if the copy fails.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/trad_quor.dat"),
                            path(QStringLiteral("trad_quor.dat"))));
    Module1::charge_trad();
    // des_trad 1 switches trad to English. The month names are looked up with an empty context,
    // and window labels use the Calculator context.
    Module1::des_trad = 1;
    QStringList english;
    for (const QString& m : months) english << Module1::trad(QString(), m);
    EXPECT_EQ(english[0], "January");
    EXPECT_EQ(english[1], "February");
    EXPECT_EQ(english[11], "December");
    EXPECT_EQ(english[12], QString::fromUtf8("Vendémiaire"));  // a proper name in English too
    EXPECT_EQ(english[24], "Sansculottides");
    // 21 September 1792 is the last day of Republican year 0, so ccok writes the English list's
    // spelling of the Sans-Culottides.
    ce::Panel p = input(QStringLiteral("1792"), 21, 8);
    ce::ccok(p, english);
    EXPECT_EQ(p.ccdr, "5 Sansculottides 0");
    EXPECT_EQ(Module1::trad(QStringLiteral("Calculator"), QString::fromUtf8("Républicain")), "Republican");
}

TEST_F(CalendarTest, RepublicanInputIsConvertedBackThroughItsGregorianDay) {
    // Month index 12 makes the input Republican: 1 Vendémiaire of year 1 becomes 22 September
    // 1792. The mark moves to the Gregorian box, and the input fields are rewritten to that day:
    // year 1792, day index 21 and month index 8.
    const ce::Panel p = convert(QStringLiteral("1"), 1, 12);
    EXPECT_EQ(p.marked, ce::Box::Gregorian);
    EXPECT_EQ(p.ccdg, "22/09/1792");
    EXPECT_EQ(p.ccdj, "11/09/1792");
    EXPECT_EQ(p.ccdr, QString::fromUtf8("1 Vendémiaire 1"));
    EXPECT_EQ(p.cca, "1792");
    EXPECT_EQ(p.ccj, 21);
    EXPECT_EQ(p.ccm, 8);

    // The thirty-first day of a month is the first of the next.
    EXPECT_EQ(convert(QStringLiteral("2"), 31, 21).ccdr, QString::fromUtf8("1 Thermidor 2"));
    // A date before the first year: Julian side, year 0 or less.
    const ce::Panel old = convert(QStringLiteral("-300"), 10, 14);
    // Republican year -300 comes about three centuries before 1792, well before 1582, so the
    // computed day is marked on the Julian side and the Republican text keeps the negative year.
    EXPECT_EQ(old.marked, ce::Box::Julian);
    EXPECT_TRUE(old.ccdr.endsWith(QStringLiteral(" -300"))) << old.ccdr.toStdString();
}

TEST_F(CalendarTest, RepublicanDatesRoundTrip) {
    // Every 127th day from 20 September 1792 up to 1805 goes to Republican text and back. The text
    // is split into day, month name and year, and the name is looked up in the month list to get
    // its index. The second conversion must give back the starting Gregorian date and the same
    // Republican text.
    for (QDate d(1792, 9, 20); d < QDate(1806, 1, 1); d = d.addDays(127)) {
        const ce::Panel there = convert(QString::number(d.year()), d.day(), d.month() - 1);
        const QStringList parts = there.ccdr.split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), 3) << there.ccdr.toStdString();
        const ce::Panel back = convert(parts[2], parts[0].toInt(), months.indexOf(parts[1]));
        EXPECT_EQ(back.ccdg, vb::ShortDate(d)) << there.ccdr.toStdString();
        EXPECT_EQ(back.ccdr, there.ccdr);
    }
}

TEST_F(CalendarTest, SansCulottidesEndTheDayBeforeTheNextYear) {
    // Years of 365 and of 366 days; the first four years began on these days.
    const QDate starts[] = {QDate(1792, 9, 22), QDate(1793, 9, 22), QDate(1794, 9, 22), QDate(1795, 9, 23)};
    // vendemiaire_of_year gives the Gregorian first day of a Republican year from the equinox
    // search. Year 4 begins a day later than the others, on 23 September 1795.
    for (int a = 1; a <= 4; ++a) EXPECT_EQ(ce::vendemiaire_of_year(a).value_or(QDate()), starts[a - 1]) << a;

    std::set<int> lengths;
    for (int a = 1; a <= 3; ++a) {
        const int length = static_cast<int>(starts[a - 1].daysTo(starts[a]));
        lengths.insert(length);
        // Twelve 30-day months make 360 days, so the Sans-Culottides run for length - 360 days.
        // That is five in a 365-day year and six in year 3, which runs 366 days from 22 September
        // 1794 to 23 September 1795.
        const int last = length - 360;
        const ce::Panel p = convert(QString::number(a), last, 24);
        EXPECT_EQ(p.ccdg, vb::ShortDate(starts[a].addDays(-1))) << a;
        EXPECT_EQ(p.ccdr, QStringLiteral("%1 Sans-Culottides %2").arg(last).arg(a));
        // One day more is the next year's first day.
        EXPECT_EQ(convert(QString::number(a), last + 1, 24).ccdr, QString::fromUtf8("1 Vendémiaire %1").arg(a + 1));
    }
    // Both year lengths must occur among the first three years, so the case with six
    // Sans-Culottides is covered.
    EXPECT_EQ(lengths, (std::set<int>{365, 366}));
}

// The result boxes show what this conversion found, never a day of the previous one.
TEST_F(CalendarTest, AFailingStepEndsTheConversionAndEmptiesWhatItDidNotFind) {
    struct Case {
        const char* year;
        int day, monthIndex;
        const char* ccdg;
        const char* ccdj;
        ce::Box marked;
    };
    using B = ce::Box;
    const Case cases[] = {
        {"50", 1, 0, "", "", B::None},
        {"abc", 1, 0, "", "", B::None},
        {"2003x", 1, 0, "", "", B::None},
        {"10000", 1, 0, "", "", B::None},
        {"", 1, 0, "", "", B::None},
        {"1e300", 1, 0, "", "", B::None},
        {"9999", 31, 11, "31/12/9999", "19/10/9999", B::Gregorian},  // the search needs 1/1/10000
        {"100", 1, 0, "", "01/01/0100", B::Julian},                   // its Gregorian day is in year 99
        {"-1692", 1, 12, "", "", B::Republican},                      // 1 September of year 99
        {"8209", 1, 24, "", "", B::Republican},                       // past the last year
        {"2003", 1, -1, "", "", B::None},                             // no month picked
        {"2003", 1, 25, "", "", B::None},
    };
    for (const auto& c : cases) {
        // A year that is not a whole number in range, an unpicked month of -1, or an index past 24
        // stops ccok before any box is filled. A later failure keeps what was already found and
        // empties the rest, and ccdr is empty in every case.
        const ce::Panel p = convert(QString::fromUtf8(c.year), c.day, c.monthIndex);
        EXPECT_EQ(p.ccdg, QString::fromUtf8(c.ccdg)) << c.year;
        EXPECT_EQ(p.ccdj, QString::fromUtf8(c.ccdj)) << c.year;
        EXPECT_EQ(p.ccdr, "") << c.year;
        EXPECT_EQ(p.marked, c.marked) << c.year;
    }
    // Day 0 becomes a day index of -1, meaning no day is picked, so the Gregorian box stays empty.
    ce::Panel noDay = input(QStringLiteral("2003"), 0, 0);
    ce::ccok(noDay, months);
    EXPECT_EQ(noDay.ccdg, "");
}

TEST_F(CalendarTest, EquinoxSearchesGiveUp) {
    // A longitude that never wraps would search forever.
    const ce::Longitude rising = [](const QDate& d) { return std::optional<double>(vb::DateToSerial(d)); };
    EXPECT_FALSE(ce::vendemiaire_before(QDate(2000, 1, 1), rising));
    EXPECT_FALSE(ce::vendemiaire_of_year(200, rising));
    const ce::Longitude none = [](const QDate&) { return std::optional<double>(); };
    EXPECT_FALSE(ce::vendemiaire_before(QDate(2000, 1, 1), none));
    EXPECT_FALSE(ce::vendemiaire_of_year(200, none));
    // A wrap just inside the limit is still found.
    const QDate wrap(2000, 1, 1);
    // This longitude is 300 + 0.1·n up to the wrap day and 0.1·n after it, so it drops from 300.0
    // to 0.1 between the wrap day and the next day, and the search returns the wrap day itself.
    const ce::Longitude late = [wrap](const QDate& d) {
        return std::optional<double>((d <= wrap ? 300.0 : 0.0) + wrap.daysTo(d) * 0.1);
    };
    EXPECT_EQ(ce::vendemiaire_before(wrap.addDays(ce::kMaxSearchDays), late).value_or(QDate()), wrap);
    // Started kMaxSearchDays days after the wrap, the search still reaches it; started one day
    // later, it gives up, so the limit allows no more than that many days back.
    EXPECT_FALSE(ce::vendemiaire_before(wrap.addDays(ce::kMaxSearchDays + 1), late));
}

TEST_F(CalendarTest, DayButtonsStepTheMarkedCalendar) {
    // From the Julian side the Julian date steps, and 5 October 1582 then reads as Gregorian.
    ce::Panel p = convert(QStringLiteral("1582"), 4, 9);
    ASSERT_EQ(p.marked, ce::Box::Julian);
    // step_day moves the marked box's date by the given number of days and recomputes the other
    // boxes from it. Julian 4 October 1582 minus one is 3 October, which is 13 October in the
    // Gregorian calendar.
    ce::step_day(p, -1, months);
    EXPECT_EQ(p.ccdj, "03/10/1582");
    EXPECT_EQ(p.ccdg, "13/10/1582");
    ce::step_day(p, 1, months);
    ce::step_day(p, 1, months);
    EXPECT_EQ(p.marked, ce::Box::Gregorian);
    EXPECT_EQ(p.ccdg, "05/10/1582");
    EXPECT_EQ(p.ccdj, "25/09/1582");
    EXPECT_EQ(p.cca, "1582");
    EXPECT_EQ(p.ccj, 4);
    EXPECT_EQ(p.ccm, 9);

    p = convert(QStringLiteral("2004"), 1, 0);
    // Stepping back over a year boundary also rewrites the input fields: year text 2003,
    // zero-based day 30 and month index 11.
    ce::step_day(p, -1, months);
    EXPECT_EQ(p.ccdg, "31/12/2003");
    EXPECT_EQ(p.cca, "2003");
    EXPECT_EQ(p.ccj, 30);
    EXPECT_EQ(p.ccm, 11);

    // After a Republican input the Gregorian box carries the mark and steps.
    p = convert(QStringLiteral("1"), 1, 12);
    ce::step_day(p, 1, months);
    EXPECT_EQ(p.ccdr, QString::fromUtf8("2 Vendémiaire 1"));

    // The Julian side steps through its own leap day, which the Gregorian calendar lacks.
    p = convert(QStringLiteral("1500"), 28, 1);
    ASSERT_EQ(p.marked, ce::Box::Julian);
    ce::step_day(p, 1, months);
    EXPECT_EQ(p.ccdj, "29/02/1500");
    EXPECT_EQ(p.ccdg, "10/03/1500");
    ce::step_day(p, 1, months);
    EXPECT_EQ(p.ccdj, "01/03/1500");
    EXPECT_EQ(p.ccdg, "11/03/1500");
    ce::step_day(p, -1, months);
    ce::step_day(p, -1, months);
    EXPECT_EQ(p.ccdj, "28/02/1500");
    EXPECT_EQ(p.ccdg, "09/03/1500");
    // Gregorian days step over the Julian 29 February of 1700.
    p = convert(QStringLiteral("1700"), 10, 2);
    ce::step_day(p, 1, months);
    EXPECT_EQ(p.ccdj, "29/02/1700");
    ce::step_day(p, 1, months);
    EXPECT_EQ(p.ccdg, "12/03/1700");
    EXPECT_EQ(p.ccdj, "01/03/1700");

    // The Republican day of the Gregorian day the Julian leap day falls on.
    p = convert(QStringLiteral("1800"), 12, 2);
    EXPECT_EQ(p.ccdj, "29/02/1800");
    EXPECT_EQ(p.ccdr, QString::fromUtf8("21 Ventôse 8"));
    // In an English session the Julian leap day is written in that session's short dates.
    setLocale("en_US");
    p = convert(QStringLiteral("1700"), 11, 2);
    EXPECT_EQ(p.ccdg, "3/11/1700");
    EXPECT_EQ(p.ccdj, "2/29/1700");
    ce::step_day(p, 1, months);
    EXPECT_EQ(p.ccdj, "3/1/1700");
    p = convert(QStringLiteral("1500"), 29, 1);
    EXPECT_EQ(p.ccdj, "2/29/1500");
    ce::step_day(p, -1, months);
    EXPECT_EQ(p.ccdj, "2/28/1500");
    setLocale("fr_FR");

    // A marked box that holds no date changes nothing.
    p = convert(QStringLiteral("2004"), 1, 0);
    // 29/02/1700 does not exist in the Gregorian calendar, so the marked box holds no readable
    // date, and the step must leave every field as it was.
    p.ccdg = QStringLiteral("29/02/1700");
    const ce::Panel before = p;
    ce::step_day(p, 1, months);
    EXPECT_EQ(p.cca, before.cca);
    EXPECT_EQ(p.ccdj, before.ccdj);
    EXPECT_EQ(p.marked, before.marked);
}

TEST_F(CalendarTest, MoonPicturesShowTheLitPartOfEachPhase) {
    // A pixel counts as lit when its grey level is above 180 on the 0 to 255 scale.
    auto lit = [](const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) > 180; };
    std::vector<int> litCount;
    for (int k = 0; k < 8; ++k) {
        const QImage img = moon_pictures::picture(k).toImage();
        ASSERT_EQ(img.size(), QSize(moon_pictures::kSize, moon_pictures::kSize)) << k;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += lit(img, x, y);
        litCount.push_back(n);
    }
    const int c = moon_pictures::kSize / 2;
    const QImage first = moon_pictures::picture(2).toImage(), last = moon_pictures::picture(6).toImage();
    // Six pixels from the centre, picture 2 is lit only on the right and picture 6 only on the
    // left: the lit sides of the waxing and waning quarters.
    EXPECT_TRUE(lit(first, c + 6, c) && !lit(first, c - 6, c));
    EXPECT_TRUE(lit(last, c - 6, c) && !lit(last, c + 6, c));
    EXPECT_EQ(litCount[0], 0);
    // The lit area must grow from the dark picture 0 up to picture 4, and each picture k and 8 -
    // k, one waxing and one waning, must match within 2 pixels.
    for (int k = 0; k < 4; ++k) EXPECT_LT(litCount[k], litCount[k + 1]) << k;
    for (int k = 1; k < 4; ++k) EXPECT_NEAR(litCount[k], litCount[8 - k], 2) << k;
    // Picture 8 must equal picture 0, so an index of 8 wraps around to the new moon.
    EXPECT_EQ(moon_pictures::picture(8).toImage(), moon_pictures::picture(0).toImage());
}

}  // namespace
