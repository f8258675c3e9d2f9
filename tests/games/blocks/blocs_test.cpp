// The falling-blocks window: load and layout, steering, buttons, level, best score and the
// game-over animation. Timer handlers are called directly.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QSettings>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/translation.h"
#include "games/blocks/blocs.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "support/fixture.h"

namespace {

// The application name for every settings call here; the best score lives in its "init" section
// under the key "blocs".
const QString kApp = QStringLiteral("quor");

// Fixture for the falling-blocks window. Each test builds the window through the registered
// factory, so a test that needs a second fresh window calls Forms::restart first. The fixture's
// sounds list records each sound played.
class BlocsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("blocs"), [] { return new blocs; });
        soundOnMainWindow();
        // The three sounds the game plays are written as small files that start with "RIFF", so
        // playback finds a file for each name.
        for (const char* wav : {"BUMP.WAV", "move.WAV", "WILDEEP.WAV"}) writeFile(QString::fromLatin1(wav), "RIFF");
    }

    blocs* open() {
        // A fixed seed makes the order of pieces, and so the next-piece preview, the same on every
        // run.
        vb::setRandomSeed(11);
        auto* w = Forms::get<blocs>(QStringLiteral("blocs"));
        return w;
    }

    // A mouse move (no button) over cell image `index` at x twips inside it.
    static void moveOver(blocs* w, int index, double x) {
        // x is converted from twips to pixels, and y is 5 pixels into the cell. With no button
        // pressed, the window takes the event as steering rather than a turn or a drop.
        QMouseEvent e(QEvent::MouseMove, QPointF(vb::tw(x), 5), QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w->Grid_Image[static_cast<size_t>(index)], &e);
    }
    // The piece's columns, lowest and highest.
    static std::pair<int, int> columns(const blocs* w) {
        // The start values lie outside any column, so the first block sets both the lowest and the
        // highest.
        int lo = 99, hi = -99;
        for (const auto& b : w->engine.piece.b) lo = std::min(lo, b.col), hi = std::max(hi, b.col);
        return {lo, hi};
    }
    // A vertical bar standing in column `col` with its lowest block on row `row`.
    static void bar(blocs* w, int col, int row) {
        w->engine.piece = blocks::creation(1);
        // Overwrites the piece's four blocks with one column of rows. For example, bar(w, 6, 5)
        // puts blocks at rows 2, 3, 4 and 5 of column 6, and Move_Blocks then redraws their
        // images.
        for (int k = 0; k < 4; ++k) w->engine.piece.b[static_cast<size_t>(k)] = {col, row - 3 + k};
        w->Move_Blocks();
    }
    int soundsNamed(const QString& name) const {
        int n = 0;
        // Matches on "/" plus the name, so a sound whose file name only ends with the same letters
        // is not counted.
        for (const QString& s : sounds) n += s.endsWith(QLatin1Char('/') + name) ? 1 : 0;
        return n;
    }
    static QString setting() { return vb::GetSetting(kApp, QStringLiteral("init"), QStringLiteral("blocs"), QStringLiteral("<none>")); }
};

}  // namespace

TEST_F(BlocsTest, LoadsWithItsLayoutAndAGameRunning) {
    Forms::show(QStringLiteral("blocs"));
    auto* w = qobject_cast<blocs*>(Forms::find(QStringLiteral("blocs")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Blocs"));
    // The sizes come from 15 twips to a pixel, rounded: 4400/15 is 293.3 and 8000/15 is 533.3.
    EXPECT_EQ(w->board->size(), QSize(293, 533));  // 4400 x 8000 twips
    EXPECT_EQ(w->width(), 407);                    // 6100 twips
    // Index 0 is unused and hidden. The other 220 are 11 columns by 20 rows, so index = column +
    // (row − 1) × 11.
    ASSERT_EQ(w->Grid_Image.size(), 221u);
    // Cells meet edge to edge although a cell is 26 2/3 pixels.
    EXPECT_EQ(w->Grid_Image[1]->geometry(), QRect(0, 0, 27, 27));
    // A cell is 400 twips. Column 1 spans 0 to 26.67 pixels and rounds to 0..27. Column 2 spans
    // 26.67 to 53.33 and rounds to 27..53, which is 26 pixels wide.
    EXPECT_EQ(w->Grid_Image[2]->geometry(), QRect(27, 0, 26, 27));
    // Index 220 is row 20, column 11, and its corner is the board's size minus one.
    EXPECT_EQ(w->Grid_Image[220]->geometry().bottomRight(), QPoint(292, 532));
    EXPECT_TRUE(w->Grid_Image[0]->isHidden());
    EXPECT_TRUE(w->Grid_Image[5]->hasMouseTracking());
    EXPECT_EQ(w->Next_Picture[1]->geometry(), QRect(vb::tw(4450), 0, 100, 68));
    EXPECT_EQ(w->cmdNewGame->geometry().topLeft(), QPoint(vb::tw(4700), vb::tw(2460)));
    EXPECT_EQ(w->lblScore->y(), vb::tw(8100));
    EXPECT_EQ(w->hs->y(), vb::tw(8100));
    EXPECT_TRUE(w->tmrFall->Enabled());
    // 700 ms is the interval for level 1, the bar's starting value.
    EXPECT_EQ(w->tmrFall->Interval(), 700);
    EXPECT_EQ(w->hs->Value(), 1);
    int previews = 0;
    for (int t = 1; t <= 7; ++t) previews += w->Next_Picture[static_cast<size_t>(t)]->isVisibleTo(w) ? 1 : 0;
    // Exactly one of the seven piece previews is shown, and it matches Next_Type.
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(w->Next_Picture[static_cast<size_t>(w->engine.Next_Type)]->isVisibleTo(w));
    // The falling images let the mouse through to the cell under them.
    w->Move_Blocks();
    bar(w, 4, 6);
    // The point is the middle of column 4, row 6 (1400, 2200 twips), which lies under the bar's
    // lowest block. childAt still returns the grid cell at index 59.
    EXPECT_EQ(w->board->childAt(vb::tw(3 * 400 + 200), vb::tw(5 * 400 + 200)), w->Grid_Image[4 + 5 * 11]);
}

TEST_F(BlocsTest, EnglishCaptionsLeaveThePauseButtonAsItStands) {
    QFile::copy(shippedFile(QStringLiteral("trad_quor.dat")), path(QStringLiteral("trad_quor.dat")));
    Module1::charge_trad();
    // Setting des_trad to 1 after loading the table selects the English captions, which
    // Forms::activated applies.
    Module1::des_trad = 1;
    blocs* w = open();
    Forms::activated(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Blocks"));
    EXPECT_EQ(w->cmdNewGame->text(), QStringLiteral("Go!"));
    EXPECT_EQ(w->cmdPause->text(), QStringLiteral("Pause"));
    EXPECT_EQ(w->cmdExit->text(), QStringLiteral("OFF"));
    QTest::mouseClick(w->cmdPause, Qt::LeftButton);
    Forms::activated(nullptr);
    Forms::activated(w);
    // Activating the window again translates the captions but leaves the pause button's current
    // state, "Continue", as it is.
    EXPECT_EQ(w->cmdPause->text(), QStringLiteral("Continue"));
    // Resets the global language flag so that later tests see the default captions.
    Module1::des_trad = 0;
}

TEST_F(BlocsTest, StoredBestReadsAsZeroUnlessASixteenBitNumber) {
    const struct { const char* stored; const char* shown; } cases[] = {
        {nullptr, "0"}, {"abc", "0"}, {"40000", "0"}, {"-40000", "0"}, {"1200", "1200"}, {"-5", "-5"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case uses its own settings folder, so a value stored by an earlier case cannot be
        // read here.
        vb::setSettingsFolder(path(QStringLiteral("settings%1").arg(n++)));
        if (c.stored) vb::SaveSetting(kApp, QStringLiteral("init"), QStringLiteral("blocs"), QString::fromLatin1(c.stored));
        blocs* w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->lhsc->text(), QString::fromLatin1(c.shown)) << (c.stored ? c.stored : "missing");
        // The next open() then builds a new window, which reads the best score from the new
        // folder.
        Forms::restart();
    }
}

TEST_F(BlocsTest, PointerSteersOneColumnPerMove) {
    blocs* w = open();
    bar(w, 6, 5);
    // Inside the piece's extent (column 6: 2000 to 2400 twips): nothing.
    moveOver(w, 6, 10);
    moveOver(w, 6, 390);
    // Column 6 spans 2000 to 2400 twips, so pointer positions at 10 and 390 within it leave the
    // bar where it is.
    EXPECT_EQ(columns(w).first, 6);
    // Left of it: one column per move, until the wall.
    for (int expected : {5, 4, 3, 2, 1, 1}) {
        moveOver(w, 1, 100);
        EXPECT_EQ(columns(w).first, expected);
    }
    // In column 1 the bar's images sit at the board's left edge.
    EXPECT_EQ(w->Block_Image[1]->x(), 0);
    // Right of it, a filled cell stops the bar.
    w->engine.setGrid(5, 4, -1);
    moveOver(w, 11, 300);
    moveOver(w, 11, 300);
    EXPECT_EQ(columns(w).first, 3);
    moveOver(w, 11, 300);
    EXPECT_EQ(columns(w).first, 3);
}

TEST_F(BlocsTest, ButtonsTurnAndDrop) {
    const Qt::MouseButton drops[] = {Qt::RightButton, Qt::MiddleButton};
    for (Qt::MouseButton b : drops) {
        blocs* w = open();
        bar(w, 6, 5);
        // A left click turns the bar. State 2 is the flat bar, whose first and last blocks share
        // one y.
        QTest::mouseClick(w->Grid_Image[50], Qt::LeftButton);
        EXPECT_EQ(w->engine.piece.state, 2);
        EXPECT_EQ(w->Block_Image[1]->y(), w->Block_Image[4]->y());
        QTest::mouseClick(w->Grid_Image[50], b);
        // The flat bar lies on the last row and a new piece falls.
        for (int c = 4; c <= 7; ++c) EXPECT_EQ(w->engine.grid(20, c), -1) << c;
        // The new piece's block 3 is at row 0 or above, so it starts over the board.
        EXPECT_LE(w->engine.piece.b[3].row, 0);
        EXPECT_FALSE(w->Grid_Image[19 * 11 + 5]->Picture().isNull());
        // A fresh window with the same seed lets the second button start from the same piece.
        Forms::restart();
    }
}

TEST_F(BlocsTest, NothingActsWhilePausedOrAnimating) {
    blocs* w = open();
    bar(w, 6, 5);
    QTest::mouseClick(w->cmdPause, Qt::LeftButton);
    EXPECT_EQ(w->cmdPause->text(), QStringLiteral("Continue"));
    EXPECT_FALSE(w->tmrFall->Enabled());
    auto inert = [&](const char* when) {
        // Snapshots the piece so the check can show that steering, turning and dropping all leave
        // it unchanged.
        const auto before = w->engine.piece.b;
        moveOver(w, 1, 10);
        QTest::mouseClick(w->Grid_Image[50], Qt::LeftButton);
        QTest::mouseClick(w->Grid_Image[50], Qt::RightButton);
        EXPECT_EQ(w->engine.piece.b, before) << when;
    };
    inert("paused");
    // The level changes while paused; the timer stays off and "Continue" resumes at it.
    w->hs->setValue(3);
    EXPECT_FALSE(w->tmrFall->Enabled());
    QTest::mouseClick(w->cmdPause, Qt::LeftButton);
    EXPECT_EQ(w->cmdPause->text(), QStringLiteral("Pause"));
    EXPECT_TRUE(w->tmrFall->Enabled());
    // 300 ms is the interval for level 3, taken up when play resumes.
    EXPECT_EQ(w->tmrFall->Interval(), 300);

    // Game over: a piece sticking out above a full column.
    for (int r = 1; r <= 20; ++r) w->engine.setGrid(r, 6, -1);
    // Column 6 is full, so a bar whose lowest block is on row 0 cannot come down into the board.
    // The next tick ends the game.
    bar(w, 6, 0);
    w->tmrFall_Timer();
    EXPECT_FALSE(w->tmrFall->Enabled());
    EXPECT_TRUE(w->tmrAnimate_Ending->Enabled());
    w->tmrAnimate_Ending_Timer();
    inert("animating");
    QTest::mouseClick(w->cmdPause, Qt::LeftButton);  // "Continue" has no lasting effect
    // After "Continue" was clicked during the animation, the fall timer stays off.
    w->tmrAnimate_Ending_Timer();
    EXPECT_FALSE(w->tmrFall->Enabled());
}

TEST_F(BlocsTest, LevelBelowTheScoresShareGivesTenMilliseconds) {
    blocs* w = open();
    w->engine.score = 9500;
    w->hs->setValue(4);
    EXPECT_EQ(w->tmrFall->Interval(), 200);
    bar(w, 6, 5);
    w->tmrFall_Timer();
    // With the score at 9500, one fall tick sets 10 ms, whether the level is 4 or 9. Setting level
    // 4 alone gave 200 ms.
    EXPECT_EQ(w->tmrFall->Interval(), 10);  // runs at the platform's 16 ms floor
    w->hs->setValue(9);
    w->tmrFall_Timer();
    EXPECT_EQ(w->tmrFall->Interval(), 10);
}

TEST_F(BlocsTest, BestIsSavedAtOnceAndEveryRowPlays) {
    vb::SaveSetting(kApp, QStringLiteral("init"), QStringLiteral("blocs"), QStringLiteral("800"));
    blocs* w = open();
    EXPECT_EQ(w->lhsc->text(), QStringLiteral("800"));
    w->engine.score = 1100;
    // Value 0 leaves row 20's column 6 empty. The bar's lowest block fills it, and the tick clears
    // the row, worth 100: 1100 becomes 1200.
    for (int c = 1; c <= 11; ++c) w->engine.setGrid(20, c, c == 6 ? 0 : -1);
    bar(w, 6, 20);
    sounds.clear();
    w->tmrFall_Timer();  // rests, the row goes: 1200
    EXPECT_EQ(w->lblScore->text(), QStringLiteral("1200"));
    // The new best is stored during the tick itself, not at the end of the game.
    EXPECT_EQ(setting(), QStringLiteral("1200"));
    EXPECT_EQ(w->lhsc->text(), QStringLiteral("1200"));
    EXPECT_EQ(soundsNamed(QStringLiteral("WILDEEP.WAV")), 1);
    // A lower score changes nothing stored; the return to "0" plays too.
    QTest::mouseClick(w->cmdNewGame, Qt::LeftButton);
    EXPECT_EQ(w->lblScore->text(), QStringLiteral("0"));
    EXPECT_EQ(setting(), QStringLiteral("1200"));
    EXPECT_EQ(soundsNamed(QStringLiteral("WILDEEP.WAV")), 2);
    EXPECT_EQ(soundsNamed(QStringLiteral("move.WAV")), 1);
}

// Another copy of the program saved a better best while this one played: it stands, and the
// window shows it.
TEST_F(BlocsTest, AnotherCopysBetterBestStands) {
    vb::SaveSetting(kApp, QStringLiteral("init"), QStringLiteral("blocs"), QStringLiteral("800"));
    // Flushing puts 800 on disk before the second QSettings writes the same file.
    ASSERT_TRUE(vb::flushSettings());
    blocs* w = open();
    EXPECT_EQ(w->lhsc->text(), QStringLiteral("800"));
    {
        QSettings other(vb::settingsFolder() + QStringLiteral("/quor.ini"), QSettings::IniFormat);
        other.setValue(QStringLiteral("init/blocs"), 1500);
    }
    w->engine.score = 1100;
    for (int c = 1; c <= 11; ++c) w->engine.setGrid(20, c, c == 6 ? 0 : -1);
    bar(w, 6, 20);
    w->tmrFall_Timer();  // 1200: better than this copy's 800, not than the file's
    EXPECT_EQ(w->lblScore->text(), QStringLiteral("1200"));
    EXPECT_EQ(w->lhsc->text(), QStringLiteral("1500"));
    ASSERT_TRUE(vb::flushSettings());
    EXPECT_EQ(iniOnDisk(vb::settingsFolder() + QStringLiteral("/quor.ini"), QStringLiteral("init/blocs")), QStringLiteral("1500"));
}

TEST_F(BlocsTest, AnimationEmptiesRowsAndItsCountCarriesOver) {
    blocs* w = open();
    auto endGame = [&] {
        for (int r = 1; r <= 20; ++r) w->engine.setGrid(r, 6, -1);
        bar(w, 6, 0);
        w->tmrFall_Timer();
        ASSERT_TRUE(w->tmrAnimate_Ending->Enabled());
    };
    // Some resting cells to blank.
    bar(w, 2, 20);
    w->tmrFall_Timer();
    ASSERT_FALSE(w->Grid_Image[19 * 11 + 2]->Picture().isNull());
    endGame();
    for (int i = 0; i < 5; ++i) w->tmrAnimate_Ending_Timer();
    // Five ticks have blanked rows 1 to 5, and the falling piece's images are hidden.
    EXPECT_EQ(w->anim_row, 5);
    EXPECT_TRUE(w->Block_Image[1]->isHidden());
    QTest::mouseClick(w->cmdNewGame, Qt::LeftButton);  // "Go !" during the animation
    EXPECT_FALSE(w->tmrAnimate_Ending->Enabled());
    EXPECT_TRUE(w->tmrFall->Enabled());
    // The new game stops the animation but keeps anim_row. The next game-over animation therefore
    // resumes at row 6.
    EXPECT_EQ(w->anim_row, 5);
    bar(w, 2, 20);
    w->tmrFall_Timer();
    endGame();
    int ticks = 0;
    // The cap of 100 keeps the loop finite even if the animation never stops itself.
    while (w->tmrAnimate_Ending->Enabled() && ticks < 100) {
        w->tmrAnimate_Ending_Timer();
        ++ticks;
    }
    // Sixteen ticks take the animation from row 6 to 21. Then it resets anim_row to 0, starts a
    // new game and leaves every cell blank.
    EXPECT_EQ(ticks, 16);  // from row 6 to 21
    EXPECT_EQ(w->anim_row, 0);
    EXPECT_TRUE(w->tmrFall->Enabled());  // a new game started
    for (int i = 1; i <= 220; ++i) EXPECT_TRUE(w->Grid_Image[static_cast<size_t>(i)]->Picture().isNull()) << i;
}

TEST_F(BlocsTest, HundredSeededTicksWriteOnlyTheirKey) {
    // Its own folder lets the test list every file that play writes.
    vb::setSettingsFolder(path(QStringLiteral("store")));
    blocs* w = open();
    // Row 20 is full, so the first tick clears it and the stored best is at least 100.
    for (int c = 1; c <= 11; ++c) w->engine.setGrid(20, c, -1);  // the first tick scores 100
    for (int i = 0; i < 100; ++i) {
        if (i % 7 == 3) moveOver(w, 1 + i % 11, 100);
        if (i % 11 == 5) QTest::mouseClick(w->Grid_Image[30], Qt::LeftButton);
        if (i % 13 == 7) QTest::mouseClick(w->Grid_Image[30], Qt::RightButton);
        // Ticks the ending animation while it runs, and the fall timer otherwise, as the window's
        // own timers would.
        if (w->tmrAnimate_Ending->Enabled()) w->tmrAnimate_Ending_Timer();
        else w->tmrFall_Timer();
    }
    // Settings are written to disk later, so they must be flushed before the file is read.
    ASSERT_TRUE(vb::flushSettings());  // written behind
    const QDir store(path(QStringLiteral("store")));
    EXPECT_EQ(store.entryList(QDir::Files), QStringList{QStringLiteral("quor.ini")});
    QSettings ini(store.filePath(QStringLiteral("quor.ini")), QSettings::IniFormat);
    EXPECT_EQ(ini.allKeys(), QStringList{QStringLiteral("init/blocs")});
    EXPECT_GE(setting().toInt(), 100);
}

TEST_F(BlocsTest, ClosingWhileSteeringYieldsTouchesNothingGone) {
    // With yielding on, handling the move runs pending events, among them the queued close.
    vb::setDoEventsEnabled(true);
    blocs* w = open();
    w->show();
    bar(w, 6, 5);
    QPointer<blocs> alive(w);
    // A zero-delay timer queues the close so that it runs during the yield inside the steering
    // move.
    QTimer::singleShot(0, w, [w] { w->close(); });
    moveOver(w, 1, 10);
    EXPECT_TRUE(w->closed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the posted deletions are sent, the window is destroyed, and the move's handler has
    // touched nothing after the window was gone.
    EXPECT_TRUE(alive.isNull());
    // Yielding is switched back off so that later tests do not run events during moves.
    vb::setDoEventsEnabled(false);
}
