// The geography quiz window: games played by clicks, the grades, the bests per mode, "Passer",
// the hint and the error counters.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "geography/fgeo.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"
#include "support/fixture.h"

namespace {

const QString kApp = QStringLiteral("quor");
const QString kInit = QStringLiteral("init");

class FgeoTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("fgeo"), [] { return new fgeo; });
    }
    fgeo* open() {
        auto* w = Forms::get<fgeo>(QStringLiteral("fgeo"));
        w->show();
        return w;
    }
    static int target(fgeo* w) { return static_cast<int>(vb::Val(w->nn->text())); }
    static long count(fgeo* w) { return static_cast<long>(vb::Val(w->scg->text())); }
    // A wrong marker: any marker still red other than the target.
    static int wrong(fgeo* w) {
        for (auto& [index, m] : w->id)
            if (index != target(w) && m->Tag.toString() == QLatin1String("1")) return index;
        return 0;
    }
    static void click(fgeo* w, int index) { QTest::mouseClick(w->id.at(index), Qt::LeftButton); }
    // Finds every row, with `misses` wrong clicks first.
    static void play(fgeo* w, int misses = 0) {
        for (int k = 0; k < misses; ++k) w->id_Click(wrong(w));
        while (w->nd->isVisible()) w->id_Click(target(w));
    }
    static bool showsRed(fgeo* w, ImageControl* m) { return m->Picture().toImage() == w->ir->Picture().toImage(); }
    static QString stored(const QString& key) { return vb::GetSetting(kApp, kInit, key, QStringLiteral("none")); }
};

TEST_F(FgeoTest, OpensIdle) {
    auto* w = open();
    EXPECT_EQ(w->id.size(), 96u);
    EXPECT_EQ(w->id.count(20), 0u);
    for (auto& [index, m] : w->id) EXPECT_FALSE(m->isVisible()) << index;
    EXPECT_FALSE(w->nd->isVisible());
    EXPECT_FALSE(w->Command2->isVisible());
    EXPECT_EQ(w->scg->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lhsc->text(), QStringLiteral("0"));
    EXPECT_EQ(w->nh[0]->text(), QString());
    EXPECT_TRUE(w->chd[0]->isChecked());
    EXPECT_EQ(w->geo_tab[20][1], QStringLiteral("Ajaccio"));
    EXPECT_EQ(w->geo_marq[96], 95);
    // Idle: F10 and marker clicks do nothing.
    int f10 = 121;
    w->Form_KeyDown(f10, 0);
    w->id_Click(1);
    EXPECT_EQ(w->scg->text(), QStringLiteral("0"));
}

TEST_F(FgeoTest, ClicksCountAndGrade) {
    auto* w = open();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    for (auto& [index, m] : w->id) {
        EXPECT_TRUE(m->isVisible());
        EXPECT_EQ(m->Tag.toString(), QStringLiteral("1"));
    }
    EXPECT_TRUE(w->nd->isVisible());
    const int row = static_cast<int>(vb::Val(w->ni->text()));
    EXPECT_EQ(w->nd->text(), w->geo_tab[row][0]);
    EXPECT_EQ(target(w), w->geo_marq[row]);

    // Three wrong clicks, then the right one: 4 points, 1 found.
    for (int k = 0; k < 3; ++k) click(w, wrong(w));
    EXPECT_EQ(w->nd->text(), w->geo_tab[row][0]);
    const int found = target(w);
    click(w, found);
    EXPECT_EQ(w->scg->text(), QStringLiteral("4"));
    EXPECT_EQ(w->nh[1]->text(), QStringLiteral("5/20"));
    EXPECT_EQ(w->nh[2]->text(), QStringLiteral("3"));
    EXPECT_EQ(w->nh[3]->text(), QStringLiteral("-96"));
    EXPECT_EQ(w->id.at(found)->Tag.toString(), QStringLiteral("0"));
    EXPECT_FALSE(showsRed(w, w->id.at(found)));
    EXPECT_NE(target(w), found);
    // A blue marker counts nothing.
    click(w, found);
    EXPECT_EQ(count(w), 4);
}

TEST_F(FgeoTest, FinishedGamesAndTheBest) {
    auto* w = open();
    w->Command1_Click();
    play(w);
    EXPECT_EQ(count(w), 96);
    EXPECT_FALSE(w->nd->isVisible());
    EXPECT_FALSE(w->Command2->isVisible());
    EXPECT_EQ(w->nh[1]->text(), QStringLiteral("20/20"));
    EXPECT_EQ(w->nh[2]->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lhsc->text(), QStringLiteral("96"));
    EXPECT_EQ(w->nh[0]->text(), QStringLiteral("20/20"));
    EXPECT_EQ(stored(QStringLiteral("geo0")), QStringLiteral("96"));
    EXPECT_EQ(stored(QStringLiteral("geo1")), QStringLiteral("none"));
    for (auto& [index, m] : w->id) EXPECT_EQ(m->Tag.toString(), QStringLiteral("0"));
    // After the game: clicks and F10 count nothing.
    w->id_Click(1);
    int f10 = 121;
    w->Form_KeyDown(f10, 0);
    EXPECT_EQ(count(w), 96);

    // A stored best written as "0120": an equal game leaves it alone, a better one replaces it.
    vb::SaveSetting(kApp, kInit, QStringLiteral("geo0"), QStringLiteral("0120"));
    w->chd_Click(0);
    EXPECT_EQ(w->lhsc->text(), QStringLiteral("120"));
    EXPECT_EQ(w->nh[0]->text(), QStringLiteral("16/20"));
    play(w, 24);
    EXPECT_EQ(count(w), 120);
    EXPECT_EQ(w->nh[1]->text(), QStringLiteral("16/20"));
    EXPECT_EQ(w->nh[2]->text(), QStringLiteral("24"));
    EXPECT_EQ(stored(QStringLiteral("geo0")), QStringLiteral("0120"));
    w->Command1_Click();
    play(w, 23);
    EXPECT_EQ(stored(QStringLiteral("geo0")), QStringLiteral("119"));
    EXPECT_EQ(w->lhsc->text(), QStringLiteral("119"));
    // The errors of the best were refreshed before the save.
    EXPECT_EQ(w->nh[3]->text(), QStringLiteral("24"));
}

TEST_F(FgeoTest, ModesKeepSeparateBests) {
    vb::SaveSetting(kApp, kInit, QStringLiteral("geo0"), QStringLiteral("200"));
    vb::SaveSetting(kApp, kInit, QStringLiteral("geo1"), QStringLiteral("256"));
    auto* w = open();
    EXPECT_EQ(w->lhsc->text(), QStringLiteral("200"));
    w->Command1_Click();
    w->id_Click(wrong(w));
    QTest::mouseClick(w->chd[1], Qt::LeftButton);
    EXPECT_TRUE(w->chd[1]->isChecked());
    EXPECT_EQ(w->lhsc->text(), QStringLiteral("256"));
    EXPECT_EQ(w->nh[0]->text(), QStringLiteral("8/20"));
    EXPECT_EQ(count(w), 0);
    const int row = static_cast<int>(vb::Val(w->ni->text()));
    EXPECT_EQ(w->nd->text(), w->geo_tab[row][1]);
    play(w);
    EXPECT_EQ(stored(QStringLiteral("geo1")), QStringLiteral("96"));
    EXPECT_EQ(stored(QStringLiteral("geo0")), QStringLiteral("200"));
}

TEST_F(FgeoTest, BadStoredBestReadsZero) {
    for (const char* text : {"abc", "-5", ""}) {
        vb::SaveSetting(kApp, kInit, QStringLiteral("geo0"), QString::fromLatin1(text));
        auto* w = open();
        EXPECT_EQ(w->lhsc->text(), QStringLiteral("0")) << text;
        EXPECT_EQ(w->nh[0]->text(), QString());
        Forms::unload(QStringLiteral("fgeo"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FgeoTest, SkipAndNewGameMidway) {
    auto* w = open();
    w->Command1_Click();
    // Down to one row left: "Passer" gives it again and costs one point each time.
    for (int k = 0; k < 95; ++k) w->id_Click(target(w));
    const QString last = w->nd->text();
    for (int k = 1; k <= 2; ++k) {
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        EXPECT_EQ(w->nd->text(), last);
        EXPECT_EQ(count(w), 95 + k);
    }
    // "Go !" now: nothing saved, count 0, every marker red.
    w->Command1_Click();
    EXPECT_EQ(count(w), 0);
    EXPECT_EQ(stored(QStringLiteral("geo0")), QStringLiteral("none"));
    for (auto& [index, m] : w->id) {
        EXPECT_EQ(m->Tag.toString(), QStringLiteral("1"));
        EXPECT_TRUE(showsRed(w, m));
    }
}

TEST_F(FgeoTest, KeysThroughKeyPreview) {
    auto* w = open();
    w->Command1_Click();
    EXPECT_FALSE(w->nh[2]->isVisibleTo(w));
    QTest::keyClick(w->Command1, Qt::Key_F12);
    for (int i = 2; i <= 4; ++i) EXPECT_TRUE(w->nh[i]->isVisibleTo(w)) << i;
    const int t = target(w);
    QTest::keyClick(w->chd[0], Qt::Key_F10);
    EXPECT_EQ(count(w), 1);
    EXPECT_TRUE(showsRed(w, w->id.at(t)));
    EXPECT_EQ(target(w), t);
    QTest::keyClick(w->Command1, Qt::Key_F11);
    EXPECT_EQ(count(w), 1);
}

TEST_F(FgeoTest, BlinkStopsWhenTheTargetIsFoundOrTheWindowCloses) {
    vb::setDoEventsEnabled(true);
    auto* w = open();
    w->Command1_Click();
    const int t = target(w);
    int steps = 0;
    // The user clicks the blinking marker during the blink.
    QTimer::singleShot(0, w, [&] { ++steps; w->id_Click(t); });
    int f10 = 121;
    w->Form_KeyDown(f10, 0);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(count(w), 2);
    EXPECT_EQ(w->id.at(t)->Tag.toString(), QStringLiteral("0"));
    EXPECT_FALSE(showsRed(w, w->id.at(t)));

    // Closing the window during a blink.
    QPointer<fgeo> alive = w;
    QTimer::singleShot(0, w, [] { Forms::unload(QStringLiteral("fgeo")); });
    w->Form_KeyDown(f10, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(Forms::find(QStringLiteral("fgeo")), nullptr);
}

// During the hint's blink a second F10 ends it and blinks afresh once the first has returned
// (not a whole blink inside the first), and "Passer" ends it: the place passed over shows red
// again and blinks no more.
TEST_F(FgeoTest, F10OrPasserDuringTheBlinkEndsItFirst) {
    vb::setDoEventsEnabled(true);
    auto* w = open();
    w->Command1_Click();
    ImageControl* m = w->id.at(target(w));
    std::vector<bool> red;  // the marker at each reading of the clock, which moves 10 ms a reading
    std::function<void()> act;  // what the player does once the clock reaches actAt
    QDateTime actAt;
    vb::setClock([&] {
        now = now.addMSecs(10);
        red.push_back(showsRed(w, m));
        if (act && now >= actAt) QTimer::singleShot(0, w, std::exchange(act, nullptr));
        return now;
    });
    auto blueRuns = [&](size_t from) {
        int runs = 0;
        for (size_t k = from; k < red.size(); ++k)
            if (!red[k] && (k == from || red[k - 1])) ++runs;
        return runs;
    };

    QDateTime start = now;
    actAt = now.addMSecs(1000);
    act = [&] { QTest::keyClick(w->chd[0], Qt::Key_F10); };
    int f10 = 121;
    w->Form_KeyDown(f10, 0);
    EXPECT_LT(start.msecsTo(now), 1200) << "the second hint blinked inside the first";
    EXPECT_TRUE(showsRed(w, m));
    const size_t second = red.size();
    start = now;
    QCoreApplication::processEvents();  // the second hint blinks now, whole
    EXPECT_GE(start.msecsTo(now), 2000);
    EXPECT_EQ(blueRuns(second), 30);
    EXPECT_TRUE(showsRed(w, m));
    EXPECT_EQ(count(w), 2);

    size_t passAt = 0;
    actAt = now.addMSecs(1000);
    act = [&] {
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        passAt = red.size();
    };
    start = now;
    w->Form_KeyDown(f10, 0);
    ASSERT_GT(passAt, 0u);
    EXPECT_LT(start.msecsTo(now), 1200);
    EXPECT_EQ(count(w), 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(blueRuns(passAt), 0);
    EXPECT_TRUE(showsRed(w, m));
    EXPECT_EQ(m->Tag.toString(), QStringLiteral("1"));
    vb::setDoEventsEnabled(false);
}

// F10 during the blink, with a new game, a pass or the window's closing arriving at the same
// time: the hint that the second F10 asked for is dropped with the blink it would have ended.
// Nothing blinks for the new question's place and no point is counted for it.
TEST_F(FgeoTest, ANewGameAPassOrClosingDropsTheHintAskedDuringTheBlink) {
    const struct {
        const char* what;
        std::function<void(fgeo*)> act;
        long count;  // after it: the first hint's point, and the pass's
    } cases[] = {
        {"Go !", [](fgeo* w) { QTest::mouseClick(w->Command1, Qt::LeftButton); }, 0},
        {"Passer", [](fgeo* w) { QTest::mouseClick(w->Command2, Qt::LeftButton); }, 2},
        {"closing", [](fgeo*) { Forms::unload(QStringLiteral("fgeo")); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vb::setDoEventsEnabled(true);
        QPointer<fgeo> w = open();
        w->Command1_Click();
        int asked = 0;      // the place asked after the act
        int blueAfter = 0;  // readings of the clock that found it blue
        QDateTime actAt = now.addMSecs(1000);
        vb::setClock([&] {
            now = now.addMSecs(10);
            if (asked && w && !w->closed() && !showsRed(w, w->id.at(asked))) ++blueAfter;
            if (actAt.isValid() && now >= actAt) {
                actAt = QDateTime();
                QTimer::singleShot(0, w, [&] {
                    QTest::keyClick(w->chd[0], Qt::Key_F10);
                    c.act(w);
                    if (w && !w->closed()) asked = target(w);
                });
            }
            return now;
        });
        int f10 = 121;
        w->Form_KeyDown(f10, 0);
        for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();  // a queued hint would run now
        vb::setDoEventsEnabled(false);
        vb::setClock([this] { return now; });
        if (c.count < 0) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(w.isNull());
            continue;
        }
        ASSERT_TRUE(w);
        ASSERT_NE(asked, 0);
        EXPECT_EQ(target(w), asked);
        EXPECT_EQ(count(w), c.count) << "a hint was counted for the new place";
        EXPECT_EQ(blueAfter, 0) << "the new place blinked";
        EXPECT_TRUE(showsRed(w, w->id.at(asked)));
        Forms::unload(QStringLiteral("fgeo"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

// The hint blinks by the clock: each colour stays up long enough to be seen, however fast the
// machine lets events run, and a window closed during the blink ends it at once.
TEST_F(FgeoTest, TheHintBlinksSlowlyEnoughToBeSeenAndEndsWithTheWindow) {
    vb::setDoEventsEnabled(true);
    QPointer<fgeo> w = open();
    w->Command1_Click();
    ImageControl* m = w->id.at(target(w));
    // The clock moves 10 ms at each reading; each reading notes the colour shown then.
    const QDateTime start = now;
    std::vector<bool> red;
    qint64 closeAt = -1;
    int readsAfterClose = 0;
    vb::setClock([&] {
        now = now.addMSecs(10);
        if (w && !w->closed()) red.push_back(showsRed(w, m));
        else ++readsAfterClose;
        if (closeAt >= 0 && start.msecsTo(now) == closeAt)
            QTimer::singleShot(0, [] { Forms::unload(QStringLiteral("fgeo")); });
        return now;
    });
    int f10 = 121;
    w->Form_KeyDown(f10, 0);
    EXPECT_EQ(count(w), 1);
    EXPECT_TRUE(showsRed(w, m));
    EXPECT_GE(start.msecsTo(now), 2000) << "the 30 blinks are over too soon to be seen";
    // Runs of one colour: 30 blue ones, none shorter than 40 ms.
    int blue = 0;
    size_t shortest = red.size();
    for (size_t k = 0; k < red.size();) {
        size_t end = k;
        while (end < red.size() && red[end] == red[k]) ++end;
        if (!red[k]) ++blue;
        if (end < red.size()) shortest = std::min(shortest, end - k);  // the last red run lasts on
        k = end;
    }
    EXPECT_EQ(blue, 30);
    EXPECT_GE(shortest * 10, 40u);

    // The window closed a second into the next hint: the blink stops there.
    closeAt = start.msecsTo(now) + 1000;
    w->Form_KeyDown(f10, 0);
    EXPECT_EQ(Forms::find(QStringLiteral("fgeo")), nullptr);
    EXPECT_LE(readsAfterClose, 1);
    vb::setDoEventsEnabled(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}
