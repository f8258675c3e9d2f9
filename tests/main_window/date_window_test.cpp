// The date row and the calendar panel of the main window, driven through their controls.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "calculator/calendar_engine.h"
#include "core/translation.h"
#include "main_window_fixture.h"
#include "platform/controls.h"
#include "platform/platform.h"

namespace ce = calendar_engine;

// Failures show texts, not bytes.
namespace {

class DateWindow : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        setLocale("en_GB");  // English day names, day-first short dates
    }
    // The full window on the launcher page, shown and active, as a user has it.
    Calculator* open() {
        Calculator* c = start();
        c->Command5_Click();
        c->pp13_Click();
        c->show();
        c->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(c));
        return c;
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void type(QLineEdit* e, const QString& text) {
        e->clear();
        QTest::keyClicks(e, text);
    }
    // Which moon pictures are visible, as indexes.
    static std::vector<int> moons(const Calculator* c) {
        std::vector<int> shown;
        for (int k = 0; k < static_cast<int>(c->lu.size()); ++k)
            if (c->lu[k]->isVisibleTo(c)) shown.push_back(k);
        return shown;
    }
    static QColor base(const QLineEdit* e) { return e->palette().color(QPalette::Base); }
    static void expectMark(const Calculator* c, const QLineEdit* marked) {
        for (const QLineEdit* box : {c->ccdg, c->ccdj, c->ccdr})
            EXPECT_EQ(base(box), vb::bgr(box == marked ? ce::kMarkColour : ce::kResultColour)) << box->objectName().toStdString();
    }
};

TEST_F(DateWindow, TypedDateFillsTheRowAndTheThreeCalendars) {
    Calculator* c = open();
    type(c->d, QStringLiteral("14/7/1794"));
    click(c->Command1);
    EXPECT_EQ(c->d->text(), "14/07/1794");
    EXPECT_EQ(c->jr->text(), "Lundi");
    EXPECT_EQ(c->wn->text(), "29");
    EXPECT_EQ(c->wa->text(), "1794");
    EXPECT_EQ(moons(c), std::vector<int>{4});
    EXPECT_EQ(c->cca->text(), "1794");
    EXPECT_EQ(c->ccj->currentText(), "14");
    EXPECT_EQ(c->ccm->currentText(), "Juillet");
    EXPECT_EQ(c->ccdg->text(), "14/07/1794");
    EXPECT_EQ(c->ccdj->text(), "03/07/1794");
    EXPECT_EQ(c->ccdr->text(), QString::fromUtf8("26 Messidor 2"));
    expectMark(c, c->ccdg);

    // Another date moves the moon: only one picture is ever shown.
    type(c->d, QStringLiteral("25/04/2003"));
    click(c->Command1);
    EXPECT_EQ(c->jr->text(), "Vendredi");
    EXPECT_EQ(moons(c), std::vector<int>{6});
    EXPECT_EQ(c->ccdj->text(), "12/04/2003");
}

TEST_F(DateWindow, WeekdayFollowsTheLocaleAndTheLanguage) {
    setLocale("fr_FR");
    Calculator* c = open();
    type(c->d, QStringLiteral("25/04/2003"));
    click(c->Command1);
    EXPECT_EQ(c->jr->text(), "vendredi");
    EXPECT_EQ(c->wn->text(), "17");
}

// The row reads a date as the user types it, not only in the short format, in the user's locale.
TEST_F(DateWindow, DatesAsTheUserTypesThem) {
    const struct {
        const char* locale;
        const char* typed;
        const char* shown;
        const char* weekday;
    } cases[] = {
        {"fr_FR", "14.07.1794", "14/07/1794", "lundi"},
        {"fr_FR", "14-07-1794", "14/07/1794", "lundi"},
        {"fr_FR", "14/07/94", "14/07/1994", "jeudi"},
        {"fr_FR", "1/1/30", "01/01/1930", "mercredi"},
        {"fr_FR", "1794-07-14", "14/07/1794", "lundi"},
        {"en_US", "7.14.1794", "7/14/1794", "Lundi"},  // English day names become French
        {"en_US", "7/14/29", "7/14/2029", "Samedi"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.locale) + " " + k.typed);
        Forms::restart();
        Calculator::reset_run();
        setLocale(k.locale);
        Calculator* c = open();
        type(c->d, QString::fromLatin1(k.typed));
        click(c->Command1);
        EXPECT_EQ(c->d->text(), QString::fromLatin1(k.shown));
        EXPECT_EQ(c->jr->text(), QString::fromLatin1(k.weekday));
        EXPECT_EQ(c->wa->text(), QString::fromLatin1(k.shown).right(4));
    }
}

// A text that is no date says so; nothing of the previous date stays beside it, and the text
// stays for the user to mend. The calendar panel keeps its own conversion.
TEST_F(DateWindow, TextThatIsNoDateSaysSoAndShowsNothingStale) {
    Calculator* c = open();
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        if (english) c->ln_Click(1);
        for (const char* bad : {"abc", "31/02/2003", "hello 2000", ""}) {
            type(c->d, QStringLiteral("01/01/2000"));
            click(c->Command1);
            ASSERT_EQ(moons(c), std::vector<int>{7});
            ASSERT_EQ(c->wa->text(), "2000");
            dialogs.clear();
            type(c->d, QString::fromLatin1(bad));
            answer(vb::vbOK);
            click(c->Command1);
            ASSERT_EQ(dialogs.size(), 1u) << bad;
            EXPECT_EQ(dialogs[0].prompt, english ? QStringLiteral("Invalid date!") : QStringLiteral("Date incorrecte !"));
            EXPECT_EQ(c->d->text(), QString::fromLatin1(bad));
            EXPECT_EQ(c->jr->text(), "") << bad;
            EXPECT_EQ(c->wn->text(), "") << bad;
            EXPECT_EQ(c->wa->text(), "") << bad;
            EXPECT_TRUE(moons(c).empty()) << bad;
            EXPECT_EQ(c->ccdg->text(), "01/01/2000") << bad;
        }
    }
}

TEST_F(DateWindow, WeekAndYearGiveTheirFirstDay) {
    Calculator* c = open();
    struct Case {
        const char *wn, *wa;
        const char *d, *wa_after, *jr;
    };
    const Case cases[] = {
        {"2", "2005", "03/01/2005", "2005", "Lundi"},
        {"1", "2005", "01/01/2005", "2005", "Samedi"},
        // No such week, or a box that is not a number: no date, none of the previous one.
        {"54", "2012", "", "2012", ""},
        {"0", "2012", "", "2012", ""},
        {"2", "2005", "03/01/2005", "2005", "Lundi"},
        {"10abc", "2005", "", "2005", ""},
        {"10", "2005x", "", "2005x", ""},
        {"11", "", "11/03/2024", "2024", "Lundi"},  // no year: this year (the clock's)
    };
    for (const auto& k : cases) {
        type(c->wn, QString::fromLatin1(k.wn));
        type(c->wa, QString::fromLatin1(k.wa));
        click(c->Command46);
        EXPECT_EQ(c->d->text(), QString::fromLatin1(k.d)) << k.wn << " " << k.wa;
        EXPECT_EQ(c->wa->text(), QString::fromLatin1(k.wa_after)) << k.wn << " " << k.wa;
        EXPECT_EQ(c->jr->text(), QString::fromLatin1(k.jr)) << k.wn << " " << k.wa;
        if (k.jr[0] == 0) {
            EXPECT_TRUE(moons(c).empty()) << k.wn << " " << k.wa;
        }
    }
    EXPECT_EQ(c->wn->text(), "11");
    EXPECT_EQ(c->ccdg->text(), "11/03/2024");
}

TEST_F(DateWindow, DoubleClickPutsTodayAndThePictureAddsNineMonths) {
    Calculator* c = open();
    type(c->d, QStringLiteral("01/01/2003"));
    click(c->Command1);
    QTest::mouseDClick(c->d, Qt::LeftButton);
    EXPECT_EQ(c->d->text(), "15/03/2024");
    EXPECT_EQ(c->jr->text(), "Mercredi");  // today is written, the row is not recomputed

    type(c->d, QStringLiteral("01/01/2003"));
    click(c->Image5);
    EXPECT_EQ(c->d->text(), "25/09/2003");
    EXPECT_EQ(c->jr->text(), "Jeudi");
    EXPECT_EQ(c->ccdg->text(), "25/09/2003");

    // A blank box does nothing at all; a text that is no date runs the row, which says so.
    type(c->d, QStringLiteral("  "));
    c->cca->setText(QStringLiteral("1900"));
    click(c->Image5);
    EXPECT_EQ(c->d->text(), "  ");
    EXPECT_EQ(c->ccdg->text(), "25/09/2003");
    type(c->d, QStringLiteral("soon"));
    answer(vb::vbOK);
    click(c->Image5);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(c->d->text(), "soon");
    EXPECT_EQ(c->jr->text(), "");
}

TEST_F(DateWindow, RepublicanInputIsWrittenBackAsItsGregorianDay) {
    Calculator* c = open();
    c->ccj->setCurrentIndex(0);
    c->ccm->setCurrentIndex(c->ccm->findText(QString::fromUtf8("Vendémiaire")));
    type(c->cca, QStringLiteral("1"));
    click(c->ccok);
    EXPECT_EQ(c->ccdg->text(), "22/09/1792");
    EXPECT_EQ(c->ccdj->text(), "11/09/1792");
    EXPECT_EQ(c->ccdr->text(), QString::fromUtf8("1 Vendémiaire 1"));
    EXPECT_EQ(c->cca->text(), "1792");
    EXPECT_EQ(c->ccj->currentText(), "22");
    EXPECT_EQ(c->ccm->currentText(), "Septembre");
    expectMark(c, c->ccdg);

    // The 31st day of a Republican month is the first of the next.
    c->ccj->setCurrentIndex(30);
    c->ccm->setCurrentIndex(c->ccm->findText(QStringLiteral("Messidor")));
    type(c->cca, QStringLiteral("2"));
    click(c->ccok);
    EXPECT_EQ(c->ccdr->text(), QString::fromUtf8("1 Thermidor 2"));
    EXPECT_EQ(c->ccdg->text(), "19/07/1794");
}

TEST_F(DateWindow, DayButtonsStepTheMarkedCalendar) {
    Calculator* c = open();
    // Julian 04/10/1582: its next day is read as the Gregorian 5 October.
    c->ccj->setCurrentIndex(3);
    c->ccm->setCurrentIndex(9);
    type(c->cca, QStringLiteral("1582"));
    click(c->ccok);
    EXPECT_EQ(c->ccdg->text(), "14/10/1582");
    expectMark(c, c->ccdj);
    click(c->ccmoins);
    EXPECT_EQ(c->ccdg->text(), "05/10/1582");
    EXPECT_EQ(c->ccdj->text(), "25/09/1582");
    expectMark(c, c->ccdg);
    click(c->ccplus);
    EXPECT_EQ(c->ccdj->text(), "04/10/1582");
    expectMark(c, c->ccdj);
    EXPECT_EQ(c->ccj->currentText(), "4");
    EXPECT_EQ(c->ccm->currentIndex(), 9);

    // On the Julian side the Julian date steps, through the Julian 29 February of 1500 that
    // the Gregorian calendar lacks.
    c->ccj->setCurrentIndex(27);
    c->ccm->setCurrentIndex(1);
    type(c->cca, QStringLiteral("1500"));
    click(c->ccok);
    EXPECT_EQ(c->ccdg->text(), "09/03/1500");
    click(c->ccmoins);
    EXPECT_EQ(c->ccdj->text(), "29/02/1500");
    EXPECT_EQ(c->ccdg->text(), "10/03/1500");
    expectMark(c, c->ccdj);
    click(c->ccmoins);
    EXPECT_EQ(c->ccdj->text(), "01/03/1500");
    EXPECT_EQ(c->ccdg->text(), "11/03/1500");
    click(c->ccplus);
    EXPECT_EQ(c->ccdj->text(), "29/02/1500");

    // A Gregorian day on the Julian 29 February of 1700 shows it.
    c->ccj->setCurrentIndex(10);
    c->ccm->setCurrentIndex(2);
    type(c->cca, QStringLiteral("1700"));
    click(c->ccok);
    EXPECT_EQ(c->ccdj->text(), "29/02/1700");
    click(c->ccmoins);
    EXPECT_EQ(c->ccdg->text(), "12/03/1700");
    EXPECT_EQ(c->ccdj->text(), "01/03/1700");

    // A year the date type cannot hold, or one that is not a number, ends the conversion: no
    // box shows a day of the previous one.
    for (const char* year : {"10000", "2003x"}) {
        type(c->cca, QString::fromLatin1(year));
        click(c->ccok);
        EXPECT_EQ(c->ccdg->text(), "") << year;
        EXPECT_EQ(c->ccdj->text(), "") << year;
        EXPECT_EQ(c->ccdr->text(), "") << year;
    }
}

// The Republican day of 31/12/9999 would need a day after the last one: its box is empty, not
// the day of the conversion before.
TEST_F(DateWindow, TheLastDayShowsNoRepublicanDayOfAnother) {
    Calculator* c = open();
    type(c->d, QStringLiteral("14/07/1794"));
    click(c->Command1);
    ASSERT_EQ(c->ccdr->text(), QString::fromUtf8("26 Messidor 2"));
    type(c->d, QStringLiteral("31/12/9999"));
    click(c->Command1);
    EXPECT_EQ(c->ccdg->text(), "31/12/9999");
    EXPECT_EQ(c->ccdj->text(), "19/10/9999");
    EXPECT_EQ(c->ccdr->text(), "");
}

TEST_F(DateWindow, EnglishShowsTranslatedListsAndRepublicanNames) {
    vb::setUserLangID(0x0409);
    Calculator* c = open();
    ASSERT_EQ(Module1::des_trad, 1);
    EXPECT_EQ(c->lbl_semaine->text(), "Week");
    EXPECT_EQ(c->lbl_calendriers->text(), "Calendar Conversions");
    EXPECT_EQ(c->Image5->toolTip(), "Date + 267 days (9 months)");
    EXPECT_EQ(c->ccm->itemText(6), "July");
    EXPECT_EQ(c->ccm->count(), 25);

    type(c->d, QStringLiteral("21/09/1793"));
    click(c->Command1);
    EXPECT_EQ(c->jr->text(), "Saturday");
    EXPECT_EQ(c->ccm->currentText(), "September");
    EXPECT_EQ(c->ccdr->text(), "5 Sansculottides 1");
}

}  // namespace
