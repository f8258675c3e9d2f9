// The astronomical-calculations window as the launcher opens it: fields from the UTC clock,
// the three tables, steps, unreadable fields, the strip, the moons chart, the animation and
// the list's width.
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>

#include "astro/jupiter_moons.h"
#include "astro/plan.h"
#include "astro/plan_gen.h"
#include "astro/plan_tables.h"
#include "core/translation.h"
#include "platform/canvas.h"
#include "platform/platform.h"
#include "platform/vbdate.h"
#include "support/fixture.h"

// Lets googletest print a QString in a failed expectation as its text in quotes.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Opens the plan window through Forms by name, the way the launcher does.
class PlanWindow : public AppFixture {
protected:
    // Fixes now at 10:30 UTC on 15 March 2024, the time the window takes for its first fields. It
    // also registers the factory Forms uses to build the window by name.
    void SetUp() override {
        AppFixture::SetUp();
        now = QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0), Qt::UTC);
        Forms::registerForm(QStringLiteral("plan"), [] { return new plan; });
    }
    // Shows the form, then reports it activated. A bare show leaves the list empty (see
    // ShowsBeforeItsTablesAndFillsThemBeforeAnythingElse), while tests that use open read full
    // tables right away.
    plan* open() {
        Forms::show(QStringLiteral("plan"));  // as the launcher's "Positions Planètes" does
        auto* w = qobject_cast<plan*>(Forms::find(QStringLiteral("plan")));
        EXPECT_TRUE(w && w->isVisible());
        Forms::activated(w);
        return w;
    }
    static QStringList rows(QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    // Width in twips, rounded, so it can be compared with plan::kWorkWide and kWorkNarrow.
    static int widthTwips(QWidget* w) { return static_cast<int>(std::lround(vb::toTwips(w->width()))); }
};

TEST_F(PlanWindow, OpensOnTheUtcClockWithThreeTables) {
    // 01:30 at UTC+2 is 23:30 of the day before in Universal Time.
    now = QDateTime(QDate(2024, 3, 15), QTime(1, 30, 0), Qt::OffsetFromUTC, 7200);
    plan* w = open();
    // The fields carry the UTC date in the locale's short form and the UTC time.
    EXPECT_EQ(w->dj->text(), vb::ShortDate(QDate(2024, 3, 14)));
    EXPECT_EQ(w->hj->text(), QStringLiteral("23:30:00"));
    EXPECT_EQ(w->zh->text(), QStringLiteral("23"));
    EXPECT_EQ(w->zm->text(), QStringLiteral("30"));
    EXPECT_EQ(w->zs->text(), QStringLiteral("00"));
    // zh stays hidden and disabled, yet still follows the hour.
    EXPECT_TRUE(w->zh->isHidden());
    EXPECT_FALSE(w->zh->isEnabled());
    EXPECT_EQ(plan_gen::cur_date, vb::ShortDate(QDate(2024, 3, 14)));
    // 2460383.5 is the Julian date at 0h on 14 March 2024; 23.5/24 adds the time of day.
    EXPECT_DOUBLE_EQ(plan_gen::cur_jd, 2460383.5 + 23.5 / 24);
    EXPECT_EQ(plan_gen::coord_mode, QStringLiteral("ALL"));
    EXPECT_EQ(plan_gen::ra_mode, QStringLiteral("HMS"));
    EXPECT_EQ(plan_gen::dist_unit, QStringLiteral("KM"));

    const QStringList list = rows(w->Work);
    ASSERT_EQ(list.size(), 36);
    // The title carries the date as shown in the field and ends with the UTC marker (TU).
    EXPECT_TRUE(list[0].startsWith(QStringLiteral("Coordonnées Géocentriques Equatoriales au 3/14/2024  à ")));
    EXPECT_TRUE(list[0].endsWith(QStringLiteral(" (TU)")));
    EXPECT_TRUE(list[13].startsWith(QStringLiteral("Coordonnées Géocentriques Ecliptiques au ")));
    EXPECT_TRUE(list[25].startsWith(QStringLiteral("Coordonnées héliocentriques au ")));
    EXPECT_TRUE(list[4].startsWith(QStringLiteral("Soleil ")));
    EXPECT_TRUE(list[35].startsWith(QStringLiteral("Neptune")));
    EXPECT_TRUE(w->Work->toolTip().isEmpty());
    // Fixed columns need a fixed-pitch face.
    EXPECT_TRUE(QFontInfo(w->Work->font()).fixedPitch());
}

TEST_F(PlanWindow, ShowsBeforeItsTablesAndFillsThemBeforeAnythingElse) {
    // Shown empty; the user's first click meets the whole tables, then acts (it widens the list).
    Forms::show(QStringLiteral("plan"));
    auto* w = qobject_cast<plan*>(Forms::find(QStringLiteral("plan")));
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(w->Work->count(), 0);
    // The click is the first event the list meets, and the tables are already there when it acts.
    QTest::mouseClick(w->Work->viewport(), Qt::LeftButton);
    EXPECT_EQ(w->Work->count(), 36);
    EXPECT_EQ(widthTwips(w->Work), plan::kWorkWide);
    // Command2 closes the window, and sending the deferred deletes destroys it, so the next show
    // builds a fresh one.
    w->Command2_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Left alone, the event loop fills them once the window has painted.
    Forms::show(QStringLiteral("plan"));
    w = qobject_cast<plan*>(Forms::find(QStringLiteral("plan")));
    ASSERT_TRUE(w);
    // Waits up to a second, ten milliseconds at a time, for the filling that follows the paint.
    for (int i = 0; i < 100 && w->Work->count() == 0; ++i) QTest::qWait(10);
    const QStringList list = rows(w->Work);
    ASSERT_EQ(list.size(), 36);
    EXPECT_TRUE(list[0].contains(QStringLiteral(" au ") + vb::ShortDate(QDate(2024, 3, 15)) + QStringLiteral("  à ")));
    EXPECT_TRUE(list[35].startsWith(QStringLiteral("Neptune")));
}

TEST_F(PlanWindow, EnglishChangesOnlyTheHeaderRowsAndTheCaptions) {
    // Copies the shipped translation file into the fixture's files and loads it. Setting des_trad
    // to 1 then selects English for the next window.
    QFile shipped(shippedFile(QStringLiteral("trad_quor.dat")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeFile(QStringLiteral("trad_quor.dat"), shipped.readAll());
    Module1::charge_trad();
    plan* w = open();
    const QStringList french = rows(w->Work);
    w->Command2_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::des_trad = 1;
    w = open();
    const QStringList english = rows(w->Work);
    ASSERT_EQ(english.size(), french.size());
    QList<int> differ;
    for (int i = 0; i < french.size(); ++i)
        if (french[i] != english[i]) differ << i;
    // Only the three table titles differ between the two languages.
    EXPECT_EQ(differ, (QList<int>{0, 13, 25}));
    EXPECT_TRUE(english[0].startsWith(QStringLiteral("Equatorial Geocentric co-ordinates with ")));
    EXPECT_EQ(w->Command1->text(), QStringLiteral("Compute!"));
    EXPECT_EQ(w->Label1[12]->text(), QStringLiteral("Time"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Astronomical Calculations"));

    // The translated caption does not stop the first press from starting the animation.
    EXPECT_EQ(w->Command7->text(), QStringLiteral("Animate!"));
    w->Command7_Click();
    // An interval of 500 ms means the animation runs; 0 means it is stopped.
    EXPECT_EQ(w->Timer1->Interval(), 500);
    EXPECT_EQ(w->Command7->text(), QStringLiteral("Stop!"));
    w->Command7_Click();
    EXPECT_EQ(w->Timer1->Interval(), 0);
    EXPECT_EQ(w->Command7->text(), QStringLiteral("Animate!"));
}

TEST_F(PlanWindow, AnimationStartsStopsAndTicksAnHour) {
    plan* w = open();
    EXPECT_EQ(w->Timer1->Interval(), 0);
    QTest::mouseClick(w->Command7, Qt::LeftButton);
    EXPECT_EQ(w->Timer1->Interval(), 500);
    EXPECT_EQ(w->Command7->text(), QStringLiteral("Stop !"));
    // One tick moves one hour: 10:30 becomes 11:30, and cur_jd becomes 2460384.5 (0h on 15 March)
    // plus 11.5/24.
    w->Timer1_Timer();
    EXPECT_EQ(w->hj->text(), QStringLiteral("11:30:00"));
    EXPECT_EQ(w->zh->text(), QStringLiteral("11"));
    EXPECT_DOUBLE_EQ(plan_gen::cur_jd, 2460384.5 + 11.5 / 24);
    QTest::mouseClick(w->Command7, Qt::LeftButton);
    EXPECT_EQ(w->Timer1->Interval(), 0);
    EXPECT_EQ(w->Command7->text(), QStringLiteral("Anim !"));
}

TEST_F(PlanWindow, StepsCrossMidnightAndLeapDays) {
    setLocale("fr_FR");
    plan* w = open();
    w->dj->setText(QStringLiteral("31/12/2023"));
    w->hj->setText(QStringLiteral("23:00:00"));
    // Command6 moves an hour forward, here across the new year, and Command5 an hour back.
    // Command3 and Command4 move a day back and forward.
    QTest::mouseClick(w->Command6, Qt::LeftButton);
    EXPECT_EQ(w->dj->text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(w->hj->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(w->zh->text(), QStringLiteral("00"));
    EXPECT_EQ(plan_gen::cur_date, QStringLiteral("01/01/2024"));
    // 2460310.5 is the Julian date at 0h on 1 January 2024.
    EXPECT_DOUBLE_EQ(plan_gen::cur_jd, 2460310.5);
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    EXPECT_EQ(w->dj->text(), QStringLiteral("31/12/2023"));
    EXPECT_EQ(w->hj->text(), QStringLiteral("23:00:00"));

    // A short date is accepted and written back with two-digit fields once stepped.
    w->dj->setText(QStringLiteral("1/3/2024"));
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_EQ(w->dj->text(), QStringLiteral("29/02/2024"));
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_EQ(w->dj->text(), QStringLiteral("01/03/2024"));
    // The step recomputes the tables too: the title shows the new date with the hour kept.
    EXPECT_TRUE(rows(w->Work)[0].contains(QStringLiteral(" au 01/03/2024  à 23:00:00 (TU)")));
}

TEST_F(PlanWindow, UnreadableFieldsAreRefusedAndTheTablesStayWithTheirHeaders) {
    setLocale("fr_FR");
    plan* w = open();
    const QStringList before = rows(w->Work);
    const double jd = plan_gen::cur_jd;
    const QString date = plan_gen::cur_date, typedDate = w->dj->text(), typedTime = w->hj->text();
    ASSERT_EQ(before.size(), 36);
    struct Case {
        const char *date, *time, *message;
    };
    const Case cases[] = {
        {"20/03/2024", "25:00", "Heure incorrecte"},
        {"20/03/2024", "midi", "Heure incorrecte"},
        {"32/13/2024", "12:00:00", "Date incorrecte"},
        {"abc", "25:99", "Date incorrecte"},
    };
    // "Calcul !", each step and an animation tick.
    const std::function<void()> roads[] = {
        [&] { QTest::mouseClick(w->Command1, Qt::LeftButton); },
        [&] { w->Command3_Click(); },
        [&] { w->Command4_Click(); },
        [&] { w->Command5_Click(); },
        [&] { w->Command6_Click(); },
        [&] {
            w->Command7_Click();
            w->Timer1_Timer();
            EXPECT_EQ(w->Timer1->Interval(), 0) << "the refusal stops the animation";
        },
    };
    for (const Case& c : cases)
        for (size_t road = 0; road < std::size(roads); ++road) {
            w->dj->setText(QString::fromUtf8(c.date));
            w->hj->setText(QString::fromUtf8(c.time));
            // dialogs is cleared so exactly one message box per road can be counted, and
            // answer(vb::vbOK) supplies its reply.
            dialogs.clear();
            answer(vb::vbOK);
            roads[road]();
            const QString where = QStringLiteral("%1 %2, road %3").arg(c.date, c.time).arg(road);
            ASSERT_EQ(dialogs.size(), 1u) << where.toStdString();
            EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8(c.message));
            // A refusal leaves the typed text, the list, and plan_gen's date and Julian date as
            // they were.
            EXPECT_EQ(w->dj->text(), QString::fromUtf8(c.date)) << "stays as typed";
            EXPECT_EQ(w->hj->text(), QString::fromUtf8(c.time));
            EXPECT_EQ(rows(w->Work), before) << where.toStdString();
            EXPECT_EQ(plan_gen::cur_date, date);
            EXPECT_DOUBLE_EQ(plan_gen::cur_jd, jd);
        }

    // Mended fields compute again; the English message comes from the table.
    w->dj->setText(typedDate);
    w->hj->setText(typedTime);
    w->Command1_Click();
    EXPECT_EQ(rows(w->Work), before);
    QFile shipped(shippedFile(QStringLiteral("trad_quor.dat")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeFile(QStringLiteral("trad_quor.dat"), shipped.readAll());
    Module1::charge_trad();
    Module1::des_trad = 1;
    // An hour of 25 with English selected brings the English message from the loaded table.
    w->hj->setText(QStringLiteral("25:00"));
    answer(vb::vbOK);
    w->Command1_Click();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().prompt, QStringLiteral("Invalid time"));
}

TEST_F(PlanWindow, StripAndMoonsChartAreRedrawnWhole) {
    plan* w = open();
    const double W = w->ch1->ScaleWidth(), H = w->ch1->ScaleHeight();
    // The strip has the same 11295 by 1395 scale the engine tests pass to stripPoint.
    EXPECT_EQ(W, 11295);
    EXPECT_EQ(H, 1395);
    // The fill of the marks, the sky and white, as Point returns them.
    const unsigned long fill = 0xC0FFFF, sky = 0x800000, white = 0xFFFFFF;
    const QStringList list = rows(w->Work);
    // Each body of the ecliptic table has its filled circle on the strip.
    for (int i = 16; i < 24; ++i) {
        const auto [x, y] = PlanTables::stripPoint(list[i], W, H);
        // Points within 60 twips of the top or bottom are skipped, since the circle there may be
        // cut by the edge.
        if (y < 60 || y > H - 60) continue;
        EXPECT_EQ(w->ch1->Point(x, y), static_cast<long>(fill)) << list[i].toStdString();
    }
    EXPECT_EQ(w->ch1->Point(W - 20, 30), static_cast<long>(sky));

    // The moons chart: the line, Jupiter's disc, the moons where the engine puts them.
    const double cw = w->ch2->ScaleWidth(), chh = w->ch2->ScaleHeight();
    // The middle of the moons chart lies inside Jupiter's disc.
    EXPECT_EQ(w->ch2->Point(std::floor(cw / 2), std::floor(chh / 2)), static_cast<long>(fill));
    auto moonsAt = [&](const QDate& d, int hour) {
        const auto r = JupiterMoons::compute(JupiterMoons::millennia(d.day(), d.month(), d.year(), hour, 30, 0));
        return JupiterMoons::marks(r, cw, chh);
    };
    const auto before = moonsAt(QDate(2024, 3, 15), 10);
    for (const auto& m : before) EXPECT_EQ(w->ch2->Point(m.x, std::floor(chh / 2)), static_cast<long>(fill)) << m.name.toStdString();
    w->Command4_Click();
    const auto after = moonsAt(QDate(2024, 3, 16), 10);
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(w->ch2->Point(after[i].x, std::floor(chh / 2)), static_cast<long>(fill));
        // After a day forward, each old moon place must be white again unless Jupiter's disc
        // (within 120 of the centre) or a new moon (within 60) covers it. A mark left from the
        // previous day fails here.
        bool covered = std::fabs(before[i].x - cw / 2) < 120;
        for (const auto& m : after) covered = covered || std::fabs(before[i].x - m.x) < 60;
        if (!covered) {
            EXPECT_EQ(w->ch2->Point(before[i].x, std::floor(chh / 2)), static_cast<long>(white));
        }
    }
}

// A moon near the chart's edge keeps its whole name on the chart.
TEST_F(PlanWindow, MoonNamesStayWholeOnTheChart) {
    setLocale("fr_FR");
    plan* w = open();
    const double cw = w->ch2->ScaleWidth(), chh = w->ch2->ScaleHeight();
    // east 1 looks for Callisto far to the right, -1 far to the left.
    for (const int east : {1, -1}) {
        // A day when Callisto stands far to one side.
        QDate day(2024, 3, 1);
        JupiterMoons::Mark callisto;
        // Tries up to 60 days from 1 March 2024, at midnight, until Callisto stands more than 0.4
        // of the width from the centre.
        for (int i = 0; i < 60; ++i, day = day.addDays(1)) {
            const auto r = JupiterMoons::compute(JupiterMoons::millennia(day.day(), day.month(), day.year(), 0, 0, 0));
            callisto = JupiterMoons::marks(r, cw, chh)[3];
            if (east * (callisto.x - cw / 2) > 0.4 * cw) break;
        }
        ASSERT_GT(east * (callisto.x - cw / 2), 0.4 * cw);
        w->dj->setText(vb::ShortDate(day));
        w->hj->setText(QStringLiteral("00:00:00"));
        w->Command1_Click();
        // The ink of "CALLISTO" in its own row (anything but the sky): where it starts and ends.
        const double textW = w->ch2->TextWidth(QStringLiteral("CALLISTO"));
        const double textH = w->ch2->TextHeight(QStringLiteral("CALLISTO"));
        double first = -1, last = -1;
        // Scans the label's row in 15-twip steps; any colour other than the sky counts as ink.
        for (double x = 0; x < cw; x += 15)
            for (double y = callisto.rowY; y < callisto.rowY + textH; y += 15)
                if (w->ch2->Point(x, y) != 0x800000) {
                    if (first < 0) first = x;
                    last = x;
                }
        ASSERT_GE(first, 0) << day.toString().toStdString();
        // The ink must stop short of the right edge and span more than 0.8 of the name's width. On
        // the right side the label starts left of the moon; on the left side it starts at the
        // moon.
        EXPECT_LE(last, cw - 15) << "cut at the right edge";
        EXPECT_GT(last - first, 0.8 * textW) << "the whole name is drawn";
        if (east > 0) EXPECT_LT(first, callisto.x) << "moved left";
        else EXPECT_NEAR(first, callisto.x, 60) << "where the moon is";
    }
}

TEST_F(PlanWindow, ListWidthTogglesAndNarrowsOnComputing) {
    plan* w = open();
    // The list opens narrow. A click widens it, computing narrows it, and the double-click and
    // click handlers toggle it.
    EXPECT_EQ(widthTwips(w->Work), plan::kWorkNarrow);
    QTest::mouseClick(w->Work->viewport(), Qt::LeftButton);
    EXPECT_EQ(widthTwips(w->Work), plan::kWorkWide);
    w->Command1_Click();
    EXPECT_EQ(widthTwips(w->Work), plan::kWorkNarrow);
    w->Work_DblClick();
    EXPECT_EQ(widthTwips(w->Work), plan::kWorkWide);
    w->Work_Click();
    EXPECT_EQ(widthTwips(w->Work), plan::kWorkNarrow);
}

TEST_F(PlanWindow, OffUnloadsAndTheNextShowLoadsAfresh) {
    plan* w = open();
    // The running animation and a typed hour are left behind when Command2 closes the window.
    w->Command7_Click();
    w->hj->setText(QStringLiteral("05:00:00"));
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_TRUE(w->closed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Forms::find(QStringLiteral("plan")), nullptr);
    plan* again = open();
    // The fresh window reads the clock again and starts with its timer stopped.
    EXPECT_EQ(again->hj->text(), QStringLiteral("10:30:00"));
    EXPECT_EQ(again->Timer1->Interval(), 0);
}

}  // namespace
