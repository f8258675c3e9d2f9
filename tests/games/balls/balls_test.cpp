// The Balls! window: the new game and the best score, clicks and their scores, the keys, and
// clicks or closing during a removal.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <string>

#include "games/balls/balls.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "support/fixture.h"

using balls_game::kCells;
using balls_game::kRows;

namespace {

class BallsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("balls"), [] { return new balls; });
        soundOnMainWindow();
        writeFile(QStringLiteral("BGDIE.WAV"), "RIFF");
    }
    balls* open() {
        auto* w = Forms::get<balls>(QStringLiteral("balls"));
        if (w) w->show();
        return w;
    }
    static QString best() { return vb::GetSetting(QStringLiteral("quor"), QStringLiteral("init"), QStringLiteral("balls"), QStringLiteral("<none>")); }
    // Rows of text from the top ('.' empty), laid on the window's board.
    static void lay(balls* w, std::initializer_list<std::string> rows) {
        if (!w) return;
        auto& tag = w->board.tag;
        tag.fill(0);
        int r = 0;
        for (const std::string& line : rows) {
            for (size_t col = 0; col < line.size(); ++col) tag[kRows * col + r] = line[col] == '.' ? 0 : line[col];
            ++r;
        }
        for (int k = 0; k < kCells; ++k) w->board.cellChanged(k);
    }
    static int cell(int row, int col) { return kRows * col + row; }
    static void click(balls* w, int k) { QTest::mouseClick(w->c[k], Qt::LeftButton, {}, QPoint(10, 10)); }
};

}  // namespace

TEST_F(BallsTest, ANewGameFillsTheBoardAndReadsTheBestScore) {
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {{nullptr, "0"}, {"120", "120"}, {"lots", "0"}};
    for (const Case& c : cases) {
        if (c.stored) vb::SaveSetting(QStringLiteral("quor"), QStringLiteral("init"), QStringLiteral("balls"), QString::fromLatin1(c.stored));
        balls* w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->hsc->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(w->sc->text(), QStringLiteral("0"));
        int red = 0;
        for (ImageControl* cell : w->c) {
            EXPECT_FALSE(cell->Picture().isNull());
            red += cell->Tag.toString() == QLatin1String("r");
        }
        EXPECT_EQ(red, 84);
        Forms::unload(QStringLiteral("balls"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BallsTest, AGroupScoresItsTriangularNumber) {
    struct Case {
        std::initializer_list<std::string> rows;
        int row, col;
        const char* score;
        const char* size;
    } cases[] = {
        {{"rr", "bv", "vb"}, 0, 0, "3", "2 b"},
        {{"rrr", "bvb", "vbv"}, 0, 1, "6", "3 b"},
        {{"rrrrr", "rrrrr", "bvbvb"}, 1, 4, "55", "10 b"},
        {{"rr"}, 0, 1, "503", "2 b"},  // the last group clears the board: 500 more
    };
    for (const Case& c : cases) {
        balls* w = open();
        ASSERT_TRUE(w);
        sounds.clear();
        lay(w, c.rows);
        click(w, cell(c.row, c.col));
        EXPECT_EQ(w->sc->text(), QString::fromLatin1(c.score));
        EXPECT_EQ(w->l1[0]->text(), QString::fromLatin1(c.size));
        EXPECT_EQ(sounds.size(), 1);
        EXPECT_EQ(w->hsc->text(), w->sc->text());
        EXPECT_EQ(best(), w->sc->text());
        Forms::unload(QStringLiteral("balls"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vb::SaveSetting(QStringLiteral("quor"), QStringLiteral("init"), QStringLiteral("balls"), QStringLiteral("0"));
    }
}

TEST_F(BallsTest, ALoneBallOrAnEmptyCellDoesNothing) {
    balls* w = open();
    ASSERT_TRUE(w);
    lay(w, {"rb", "br", "rr"});
    w->l1[0]->setText(QStringLiteral("4 b"));
    sounds.clear();
    click(w, cell(0, 0));             // red with a red diagonal only
    click(w, cell(5, 5));             // empty
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_EQ(w->sc->text(), QStringLiteral("0"));
    EXPECT_EQ(w->l1[0]->text(), QStringLiteral("4 b"));
    EXPECT_EQ(w->board.tag[0], 'r');
    // The group at the bottom falls and closes; nothing floats over a gap.
    click(w, cell(2, 0));
    EXPECT_EQ(w->sc->text(), QStringLiteral("6"));
    EXPECT_EQ(w->c[cell(9, 0)]->Tag.toString(), QStringLiteral("b"));
    EXPECT_EQ(w->c[cell(8, 0)]->Tag.toString(), QStringLiteral("r"));
    EXPECT_EQ(w->c[cell(9, 1)]->Tag.toString(), QStringLiteral("b"));
    EXPECT_TRUE(w->c[cell(7, 0)]->Tag.toString().isEmpty());
}

TEST_F(BallsTest, KeysAndCls) {
    balls* w = open();
    ASSERT_TRUE(w);
    lay(w, {"rrr", "bvb", "vbv"});
    click(w, cell(0, 0));
    EXPECT_TRUE(w->l1[0]->isHidden());
    QTest::keyClick(w, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_FALSE(w->l1[0]->isHidden());
    EXPECT_EQ(w->l1[1]->text(), QStringLiteral("6 pts"));
    EXPECT_EQ(best(), QStringLiteral("6"));
    QTest::keyClick(w, Qt::Key_F11);
    EXPECT_EQ(w->hsc->text(), QStringLiteral("6"));
    QTest::keyClick(w, Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_EQ(w->hsc->text(), QStringLiteral("0"));
    EXPECT_EQ(best(), QStringLiteral("0"));
    // "CLS": a new game; the best score stays, the labels are emptied and stay shown.
    w->Command6->click();
    EXPECT_EQ(w->sc->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->l1[0]->text().isEmpty());
    EXPECT_FALSE(w->l1[0]->isHidden());
    // The next score above 0 becomes the best.
    lay(w, {"vv"});
    click(w, cell(0, 1));
    EXPECT_EQ(best(), QStringLiteral("503"));
}

TEST_F(BallsTest, ClicksAndClosingDuringARemoval) {
    QPointer<balls> w = open();
    ASSERT_TRUE(w);
    lay(w, {"rrrrrb", "vvvvvb"});
    int yields = 0;
    w->onYield = [&] {
        if (++yields == 2) click(w, cell(1, 2));  // the green group, inside the red removal
    };
    click(w, cell(0, 0));
    // The green group went at once and the board settled under the red removal, which then
    // found no red next to where it stood: three reds stay, fallen and moved left with the blues.
    EXPECT_EQ(w->sc->text(), QStringLiteral("18"));  // 5 greens (15) and 2 reds (3)
    std::string bottom;
    for (int col = 0; col < 5; ++col) bottom += w->board.tag[cell(9, col)] ? w->board.tag[cell(9, col)] : '.';
    EXPECT_EQ(bottom, "rrrb.");
    EXPECT_EQ(w->board.tag[cell(8, 3)], 'b');
    int balls = 0;
    for (char t : w->board.tag) balls += t != 0;
    EXPECT_EQ(balls, 5);
    // Closing in the middle of a removal stops it; the window goes once the removal has returned.
    lay(w, {"rrrrrr"});
    yields = 0;
    w->onYield = [&] {
        if (++yields == 2) {
            w->close();
            // The deletion comes due under the removal: it waits for the removal's end.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    click(w, cell(0, 0));
    EXPECT_EQ(yields, 2);
    EXPECT_EQ(w->board.tag[cell(0, 5)], 'r');
    ASSERT_FALSE(w.isNull());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isNull());
}

TEST_F(BallsTest, TheWindowKeepsItsSize) {
    balls* w = open();
    ASSERT_TRUE(w);
    const QSize size = w->size();
    EXPECT_EQ(w->minimumSize(), size);
    EXPECT_EQ(w->maximumSize(), size);
}
