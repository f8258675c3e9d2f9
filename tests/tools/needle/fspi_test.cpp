// Buffon's needle window: throws per "Lancer", the counters in the settings, "Rapide".
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <cmath>

#include "core/program_state.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "platform/vbconv.h"
#include "support/fixture.h"
#include "tools/needle/fspi.h"

namespace {

// Fixture for the needle window. Pi is set to 4*atan(1), the window is registered under "fspi" for
// Forms to build, and WILDEEP.WAV and TAC.WAV are written before any window opens so there is a
// file behind each sound the tests count.
class FspiTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
        Forms::registerForm(QStringLiteral("fspi"), [] { return new fspi; });
        soundOnMainWindow();
        for (const char* wav : {"WILDEEP.WAV", "TAC.WAV"}) writeFile(QString::fromLatin1(wav), "RIFF");
    }
    // Runs Form_Activate by hand after Forms hands back the window; the reopening test relies on
    // this to see the counters again. Returns null when Forms gives no window.
    static fspi* open() {
        auto* w = Forms::get<fspi>(QStringLiteral("fspi"));
        if (w) w->Form_Activate();
        return w;
    }
    static QString setting(const char* key) {
        return vb::GetSetting(QStringLiteral("quor"), QStringLiteral("pia"), QString::fromLatin1(key),
                              QStringLiteral("<none>"));
    }
    // Matches on "/" plus the name, so "TAC.WAV" is not counted for a path ending in "XTAC.WAV";
    // each recorded play counts once.
    int soundsNamed(const QString& name) const {
        int n = 0;
        for (const QString& s : sounds) n += s.endsWith(QLatin1Char('/') + name) ? 1 : 0;
        return n;
    }
};

TEST_F(FspiTest, FreshSettingsShowNoEstimate) {
    fspi* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Calcul Statistique de Pi"));
    EXPECT_EQ(w->nlt->text(), QStringLiteral("0"));
    EXPECT_EQ(w->nlc->text(), QStringLiteral("0"));
    EXPECT_EQ(w->erp->text(), QStringLiteral("100"));
    EXPECT_TRUE(w->pia->text().isEmpty());
}

TEST_F(FspiTest, ThrowCountsFromTheBox) {
    const struct {
        const char* nbl;
        const char* locale;
        int throws;  // 0: refused with a message
    } cases[] = {{"0", "en_US", 1},   {"-3", "en_US", 1}, {"abc", "en_US", 0}, {"2.5", "en_US", 2},
                 {"3.5", "en_US", 4}, {"2,5", "fr_FR", 2}, {"2.5", "fr_FR", 2}, {"2,5", "en_US", 0},
                 {"3x", "en_US", 0},  {"", "fr_FR", 0}};
    // "0" and "-3" still throw once. "2.5" gives 2 and "3.5" gives 4, so a half goes to the even
    // count. A comma reads only under fr_FR, while a dot reads under both locales.
    for (const auto& c : cases) {
        setLocale(c.locale);
        fspi* w = open();
        ASSERT_TRUE(w);
        w->r->setChecked(true);
        // CLS zeroes the counters first, so nlt afterwards holds exactly this case's throws.
        w->Command1_Click();
        w->nbl->setText(QString::fromLatin1(c.nbl));
        dialogs.clear();
        // An OK answer is queued only for refused input, whose message is the one dialog expected.
        if (!c.throws) answer(vb::vbOK);
        w->Command7_Click();
        EXPECT_EQ(w->nlt->text(), QString::number(c.throws)) << c.nbl << " " << c.locale;
        EXPECT_EQ(setting("nlt"), QString::number(c.throws)) << c.nbl;
        if (!c.throws) {
            ASSERT_EQ(dialogs.size(), 1u) << c.nbl;
            EXPECT_EQ(dialogs[0].prompt, QStringLiteral("Nombre incorrect !"));
        }
        // Unloading makes the next case open a new window.
        Forms::unload(QStringLiteral("fspi"));
    }
}

TEST_F(FspiTest, CountersSurviveReopeningAndClsKeepsTheEstimate) {
    fspi* w = open();
    w->r->setChecked(true);
    w->nbl->setText(QStringLiteral("10"));
    w->Command7_Click();
    const QString a = w->nlt->text(), b = w->nlc->text();
    EXPECT_EQ(a, QStringLiteral("10"));
    ASSERT_EQ(setting("nlt"), a);
    ASSERT_EQ(setting("nlc"), b);
    const QString pia = w->pia->text(), erp = w->erp->text();
    // The estimate is checked only when a needle crossed: with b = "0", 20 / b would divide by
    // zero. With b = 3 crossings, pia is 20 / 3.
    if (b != QStringLiteral("0")) {
        EXPECT_NEAR(vb::Val(pia), 20.0 / vb::Val(b), 1e-12);
        EXPECT_NE(erp, QStringLiteral("100"));
    }
    Forms::unload(QStringLiteral("fspi"));

    // The reopened window shows the same four texts as before it was unloaded.
    w = open();
    EXPECT_EQ(w->nlt->text(), a);
    EXPECT_EQ(w->nlc->text(), b);
    EXPECT_EQ(w->pia->text(), pia);
    EXPECT_EQ(w->erp->text(), erp);

    // CLS zeroes both counters on screen and in the settings, but pia and erp keep the last
    // estimate.
    w->Command1_Click();
    EXPECT_EQ(w->nlt->text(), QStringLiteral("0"));
    EXPECT_EQ(w->nlc->text(), QStringLiteral("0"));
    EXPECT_EQ(setting("nlt"), QStringLiteral("0"));
    EXPECT_EQ(w->pia->text(), pia);
    EXPECT_EQ(w->erp->text(), erp);
    // The first throw after "CLS" counts from zero.
    w->nbl->setText(QStringLiteral("1"));
    w->Command7_Click();
    EXPECT_EQ(w->nlt->text(), QStringLiteral("1"));
}

// Another copy of the program threw meanwhile: this one's throws add to the file's, and the
// window shows the totals.
TEST_F(FspiTest, AnotherCopysThrowsAddUp) {
    fspi* w = open();
    w->r->setChecked(true);
    w->nbl->setText(QStringLiteral("5"));
    w->Command7_Click();
    // This window's 5 throws are flushed to quor.ini. A second QSettings then writes 55 throws and
    // 30 more crossings, as another running copy would.
    ASSERT_TRUE(vb::flushSettings());
    const int crossed = w->nlc->text().toInt();
    {
        QSettings other(vb::settingsFolder() + QStringLiteral("/quor.ini"), QSettings::IniFormat);
        other.setValue(QStringLiteral("pia/nlt"), 55);
        other.setValue(QStringLiteral("pia/nlc"), crossed + 30);
    }
    w->nbl->setText(QStringLiteral("10"));
    // The next 10 throws add to the file's 55, not to the 5 on screen: 55 + 10 = 65. Crossings can
    // only grow from crossed + 30.
    w->Command7_Click();
    EXPECT_EQ(w->nlt->text(), QStringLiteral("65"));
    ASSERT_TRUE(vb::flushSettings());
    const QString ini = vb::settingsFolder() + QStringLiteral("/quor.ini");
    EXPECT_EQ(iniOnDisk(ini, QStringLiteral("pia/nlt")), QStringLiteral("65"));
    EXPECT_EQ(iniOnDisk(ini, QStringLiteral("pia/nlc")), w->nlc->text());
    EXPECT_GE(w->nlc->text().toInt(), crossed + 30);
}

TEST_F(FspiTest, RapideSilencesEachThrowAndElevenTicksIt) {
    fspi* w = open();
    // Typing 11 throws ticks r, and lowering the count to 2 leaves it ticked. The next series then
    // adds one WILDEEP and no TAC.
    w->Command7_Click();  // slow: the needle walks, one "TAC"
    EXPECT_EQ(soundsNamed("WILDEEP.WAV"), 1);
    EXPECT_EQ(soundsNamed("TAC.WAV"), 1);
    EXPECT_FALSE(w->r->isChecked());
    w->nbl->setText(QStringLiteral("11"));
    EXPECT_TRUE(w->r->isChecked());
    w->nbl->setText(QStringLiteral("2"));
    EXPECT_TRUE(w->r->isChecked());  // never unticked
    w->Command7_Click();
    EXPECT_EQ(soundsNamed("WILDEEP.WAV"), 2);
    EXPECT_EQ(soundsNamed("TAC.WAV"), 1);
    // The needle lies exactly on the last throw.
    EXPECT_NEAR(std::hypot(w->Line2->X2() - w->Line2->X1(), w->Line2->Y2() - w->Line2->Y1()), 600, 1);
}

// "Rapide" shows the throws at the display's pace, not at every throw; the last throw always
// shows and every throw is counted in the settings.
TEST_F(FspiTest, RapideShowsAtTheDisplaysPace) {
    fspi* w = open();
    w->r->setChecked(true);
    int shown = 0;
    // Every change of nlt's text counts as one display. For 400 ms of throwing, at most 400 / 4 +
    // 2 = 102 displays are allowed.
    QObject::connect(w->nlt, &QLineEdit::textChanged, w, [&] { ++shown; });
    w->nbl->setText(QStringLiteral("3000"));
    QElapsedTimer t;
    t.start();
    w->Command7_Click();
    const qint64 ms = t.elapsed();
    EXPECT_EQ(w->nlt->text(), QStringLiteral("3000"));
    EXPECT_EQ(setting("nlt"), QStringLiteral("3000"));
    EXPECT_EQ(setting("nlc"), w->nlc->text());
    // A display refreshes at most every 4 ms.
    EXPECT_LE(shown, ms / 4 + 2) << ms << " ms";
    // However few throws were shown, the needle drawn is the last throw's: its ends lie 600 apart.
    EXPECT_NEAR(std::hypot(w->Line2->X2() - w->Line2->X1(), w->Line2->Y2() - w->Line2->Y1()), 600, 1);
    const double a = vb::Val(w->nlt->text()), b = vb::Val(w->nlc->text());
    // pia is computed from the final counters, 2 * 3000 / crossings, and formatted by vb::Str.
    EXPECT_EQ(w->pia->text(), vb::Str(2 * a / b));
}

// Five throws in a row, well within one clock tick, must each leave the needle elsewhere. A
// repeated position would shrink the set below 5.
TEST_F(FspiTest, ThrowsDifferWithinOneClockTick) {
    fspi* w = open();
    w->r->setChecked(true);
    QSet<QString> ends;
    for (int i = 0; i < 5; ++i) {
        w->Command7_Click();
        ends << QStringLiteral("%1 %2 %3").arg(w->Line2->X1()).arg(w->Line2->Y1()).arg(w->Line2->X2());
    }
    EXPECT_EQ(ends.size(), 5);
}

// A "Lancer" during a series waits for it: its own series runs once the first is over, not
// inside it, and both count.
TEST_F(FspiTest, ALancerDuringASeriesWaitsForItAndBothCount) {
    fspi* w = open();
    w->r->setChecked(true);
    w->nbl->setText(QStringLiteral("2"));
    // With DoEvents on, the running series processes the queued click. That click must not start a
    // nested series, so nlt is still 2 when Command7_Click returns. The waiting series then runs
    // on processEvents, making 4 throws and two WILDEEP plays.
    vb::setDoEventsEnabled(true);
    int clicks = 0;
    QTimer::singleShot(0, w, [w, &clicks] {
        ++clicks;
        w->Command7->click();
    });
    w->Command7_Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w->nlt->text(), QStringLiteral("2")) << "the second series ran inside the first";
    QCoreApplication::processEvents();  // the second series
    vb::setDoEventsEnabled(false);
    EXPECT_EQ(w->nlt->text(), QStringLiteral("4"));
    EXPECT_EQ(setting("nlt"), QStringLiteral("4"));
    EXPECT_EQ(soundsNamed("WILDEEP.WAV"), 2);
}

TEST_F(FspiTest, QuittingDuringASeriesStopsIt) {
    fspi* w = open();
    QPointer<fspi> alive(w);
    w->nbl->setText(QStringLiteral("5"));
    vb::setDoEventsEnabled(true);
    // The quit click fires while the first slow throw processes events. Only that one throw
    // reaches the settings.
    QTimer::singleShot(0, w, [w] { w->Command2->click(); });
    w->Command7_Click();
    vb::setDoEventsEnabled(false);
    EXPECT_EQ(setting("nlt"), QStringLiteral("1"));
    // Running the pending deferred deletions destroys the closed window, which turns the QPointer
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

}  // namespace
