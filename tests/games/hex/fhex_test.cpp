// The Hex window: its places, clicks on the cells, the locks, "CLS", "OFF" and its English.
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <random>
#include <vector>

#include "core/translation.h"
#include "games/hex/fhex.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/shapes.h"
#include "support/fixture.h"

namespace {

// Each test gets a fresh app from AppFixture and registers a factory for "fhex", so Forms::show
// can build the window by name. The helpers reach into the window's public cells c, whose Tag
// holds "r" for red, "b" for blue, or an empty string for a free cell.
class FhexTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("fhex"), [] { return new fhex; });
    }

    // The form is shown first and then looked up. qobject_cast gives null if the object found is
    // not an fhex, and every test checks for that with ASSERT_TRUE before using the pointer.
    static fhex* open() {
        Forms::show(QStringLiteral("fhex"));
        return qobject_cast<fhex*>(Forms::find(QStringLiteral("fhex")));
    }

    // A real left click at the centre of the cell widget, so the window's own mouse handling
    // decides what happens, lock checks included.
    static void click(fhex* w, int i, int j) {
        ImageControl* cell = w->c[hex::index(i, j)];
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    }

    static QString tag(fhex* w, int i, int j) { return w->c[hex::index(i, j)]->Tag.toString(); }

    // Counts the cells whose Tag equals mark. After the first click of a fresh game, stones(w,
    // "r") is 1 and stones(w, "b") is 1.
    static int stones(fhex* w, const QString& mark) {
        int n = 0;
        for (ImageControl* cell : w->c) n += cell->Tag.toString() == mark ? 1 : 0;
        return n;
    }

    // Writes a position into the cells as the window itself would.
    static void setPosition(fhex* w, const char* rows) {
        // The Tag and the picture are set together because tests read the Tag while the window
        // shows the picture. Stone images are copied from ir and ib, and free cells get a null
        // pixmap, as "CLS" leaves them.
        bool ok = false;
        const hex::Board b = hex::parse(rows, &ok);
        ASSERT_TRUE(ok);
        for (int n = 0; n < hex::kCells; ++n) {
            const bool red = b[n] == hex::kRed, blue = b[n] == hex::kBlue;
            w->c[n]->Tag = red ? QStringLiteral("r") : blue ? QStringLiteral("b") : QString();
            w->c[n]->setPicture(red ? w->ir->Picture() : blue ? w->ib->Picture() : QPixmap());
        }
    }
};

// The expected places fit left = 5160 + 480·(j − i) and top = 240 + 240·(i + j) twips. For
// example, (2, 7) gives 5160 + 480·5 = 7560 and 240 + 240·9 = 2400. vb::tw turns twips into the
// pixels the widget uses.
TEST_F(FhexTest, ControlsStandAtTheirPlacesInsideTheWindow) {
    fhex* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Hex !"));
    // 11 rows of 11 cells.
    ASSERT_EQ(w->c.size(), 121u);
    const struct {
        int i, j, left, top;
    } cells[] = {{0, 0, 5160, 240}, {0, 10, 9960, 2640}, {10, 0, 360, 2640}, {10, 10, 5160, 5040}, {5, 5, 5160, 2640},
                 {2, 7, 7560, 2400}};
    for (const auto& p : cells) {
        const QWidget* cell = w->c[hex::index(p.i, p.j)];
        EXPECT_EQ(cell->pos(), QPoint(vb::tw(p.left), vb::tw(p.top))) << p.i << ", " << p.j;
        // Each cell's object name carries its flat index from hex::index, not its row and column.
        EXPECT_EQ(cell->objectName(), QStringLiteral("c(%1)").arg(hex::index(p.i, p.j)));
    }
    // Every widget the window places is wholly inside it.
    for (const auto& ctl : w->controls()) {
        auto* wid = qobject_cast<QWidget*>(ctl.data());
        // Only direct children are checked, because a nested widget's geometry is relative to its
        // own parent and not to the window.
        if (wid && wid->parentWidget() == w) {
            EXPECT_TRUE(w->rect().contains(wid->geometry())) << qPrintable(wid->objectName());
        }
    }
    EXPECT_TRUE(w->KeyPreview);
    EXPECT_TRUE(w->ir->isHidden());
    EXPECT_TRUE(w->ib->isHidden());
    EXPECT_FALSE(w->l1[0]->Visible());
    EXPECT_FALSE(w->l1[1]->Visible());
    EXPECT_EQ(w->Line1[3]->BorderColor(), 0x0000C0u);
    EXPECT_EQ(w->Line1[0]->BorderColor(), 0xC00000u);
    EXPECT_EQ(w->Image2->size(), QSize(89, 62));
}

// Red's first stone at (5, 5) draws the opening reply (0, 0). Once the computer has answered,
// verrou is back to 0 and nb_coups counts the one exchange.
TEST_F(FhexTest, ClicksPlaceRedAndTheComputerAnswers) {
    fhex* w = open();
    ASSERT_TRUE(w);
    click(w, 5, 5);
    EXPECT_EQ(tag(w, 5, 5), QStringLiteral("r"));
    EXPECT_EQ(tag(w, 0, 0), QStringLiteral("b"));
    EXPECT_FALSE(w->c[hex::index(0, 0)]->Picture().isNull());
    EXPECT_EQ(w->verrou, 0);
    EXPECT_EQ(w->nb_coups, 1);

    // Taken cells, red or blue: nothing, and no reply.
    click(w, 5, 5);
    click(w, 0, 0);
    EXPECT_EQ(stones(w, QStringLiteral("r")), 1);
    EXPECT_EQ(stones(w, QStringLiteral("b")), 1);
    EXPECT_EQ(w->nb_coups, 1);
    EXPECT_EQ(tag(w, 0, 0), QStringLiteral("b"));

    // The second red stone (2, 4) draws the second opening reply (6, 4), the same cell the engine
    // test expects for it.
    click(w, 2, 4);
    EXPECT_EQ(tag(w, 6, 4), QStringLiteral("b"));
    // Up to six more turns, each on the first free cell in index order. Each must add exactly one
    // blue stone unless red has just won, and l1[0] must carry the current rule number as text.
    for (int k = 0; k < 6; ++k) {
        const int before = stones(w, QStringLiteral("b"));
        for (int n = 0; n < hex::kCells; ++n)
            if (w->c[n]->Tag.toString().isEmpty()) {
                click(w, hex::row(n), hex::col(n));
                break;
            }
        // verrou 1 is the lock set once a side has won, and no blue reply follows.
        if (w->verrou == 1) break;  // red has won
        EXPECT_EQ(stones(w, QStringLiteral("b")), before + 1);
        EXPECT_EQ(w->l1[0]->Caption(), QString::number(w->regle));
    }
    // The label holds the rule number but stays hidden throughout.
    EXPECT_FALSE(w->l1[0]->Visible());

    // Keys, F12 included, change nothing.
    const hex::Board before = w->snapshot();
    for (Qt::Key key : {Qt::Key_F12, Qt::Key_Space, Qt::Key_Return, Qt::Key_A}) QTest::keyClick(w, key);
    EXPECT_EQ(w->snapshot(), before);
    EXPECT_FALSE(w->l1[0]->Visible());
    EXPECT_FALSE(w->l1[1]->Visible());
}

// Red holds column 5 from row 0 to row 9, and the click on (10, 5) joins row 0 to row 10. nb_coups
// and regle are preset so that "CLS" can be seen to reset the one and keep the other.
TEST_F(FhexTest, RedWinLocksTheBoardUntilCls) {
    fhex* w = open();
    ASSERT_TRUE(w);
    setPosition(w,
                "b . . . . r . . . . ."
                ". . . . . r . . . . ."
                ". . . . . r b . . . ."
                ". . . . . r . . . . ."
                ". . . . b r . . . . ."
                ". . . . . r . . . . ."
                ". . . . . r b . . . ."
                ". . . . . r . . . . ."
                ". . . b . r . . . . ."
                ". . . . . r . . . . ."
                ". . . . . . . . . . b");
    w->nb_coups = 5;
    w->regle = 14;
    // The winning stone shows the red marker, brings no reply and leaves nb_coups at 5.
    click(w, 10, 5);
    EXPECT_FALSE(w->ir->isHidden());
    EXPECT_TRUE(w->ib->isHidden());
    EXPECT_EQ(stones(w, QStringLiteral("b")), 6);  // no reply
    EXPECT_EQ(w->verrou, 1);
    EXPECT_EQ(w->nb_coups, 5);

    // With the lock set, a click on a free cell places nothing.
    click(w, 7, 7);
    EXPECT_EQ(tag(w, 7, 7), QString());

    // "CLS" clears stones and markers, keeps H and the rule, and restarts the openings.
    QTest::mouseClick(w->Command6, Qt::LeftButton);
    EXPECT_EQ(stones(w, QStringLiteral("r")) + stones(w, QStringLiteral("b")), 0);
    for (ImageControl* cell : w->c) EXPECT_TRUE(cell->Picture().isNull());
    EXPECT_TRUE(w->ir->isHidden());
    EXPECT_EQ(w->verrou, 0);
    EXPECT_EQ(w->nb_coups, 0);
    // hum_i and hum_j still hold the last human click, (10, 5).
    EXPECT_EQ(w->hum_i, 10);
    EXPECT_EQ(w->hum_j, 5);
    EXPECT_EQ(w->regle, 14);
    // With nb_coups back at 0, the first stone again draws the opening reply (0, 0).
    click(w, 7, 7);
    EXPECT_EQ(tag(w, 0, 0), QStringLiteral("b"));
}

// Blue holds row 5 from column 0 to column 9, so a blue stone at (5, 10) joins column 0 to column
// 10.
TEST_F(FhexTest, AfterABlueWinOneMoreRedStoneThenLocked) {
    fhex* w = open();
    ASSERT_TRUE(w);
    setPosition(w,
                ". . . . . . . . . . ."
                ". . r . . . . . . . ."
                ". . . . . . . r . . ."
                ". r . . . . . . . . ."
                ". . . . r . . . . . ."
                "b b b b b b b b b b ."
                ". . . . . r . . . . ."
                ". . . . . . . . r . ."
                ". . . . . . . . . . ."
                ". . . r . . . . . . ."
                ". . . . . . . . . . .");
    // bclick is called directly here, so no red click runs first.
    w->verrou = 1;  // as after the user's click, while the computer plays
    w->bclick(5, 10);
    EXPECT_FALSE(w->ib->isHidden());
    EXPECT_TRUE(w->ir->isHidden());
    // After blue's win the lock is cleared, so red still gets one more stone.
    EXPECT_EQ(w->verrou, 0);

    click(w, 8, 8);
    EXPECT_EQ(tag(w, 8, 8), QStringLiteral("r"));
    // Ten blue stones from the position plus the one bclick placed. The extra red stone brings no
    // reply and sets the lock.
    EXPECT_EQ(stones(w, QStringLiteral("b")), 11);  // no reply
    EXPECT_EQ(w->verrou, 1);
    click(w, 9, 9);
    EXPECT_EQ(tag(w, 9, 9), QString());
    EXPECT_FALSE(w->ib->isHidden());

    QTest::mouseClick(w->Command6, Qt::LeftButton);
    EXPECT_TRUE(w->ib->isHidden());
    EXPECT_EQ(w->verrou, 0);
}

// Whole games through clicks on random free cells: each click brings exactly one blue stone
// until one side has joined its sides, and then exactly that side's marker shows.
TEST_F(FhexTest, GamesPlayedByClicksEndWithOneMarker) {
    fhex* w = open();
    ASSERT_TRUE(w);
    for (unsigned seed : {5u, 11u, 123u}) {
        // "CLS" starts each seed's game from an empty, unlocked board.
        QTest::mouseClick(w->Command6, Qt::LeftButton);
        std::mt19937 random(seed);
        int clicks = 0;
        // At most 121 clicks, so a game that never locks still ends the loop.
        while (w->verrou == 0 && clicks < hex::kCells) {
            std::vector<int> free;
            for (int n = 0; n < hex::kCells; ++n)
                if (w->c[n]->Tag.toString().isEmpty()) free.push_back(n);
            ASSERT_FALSE(free.empty()) << "seed " << seed;
            const int n = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(random)];
            const int blueBefore = stones(w, QStringLiteral("b"));
            const bool blueHadWon = !w->ib->isHidden();
            click(w, hex::row(n), hex::col(n));
            ++clicks;
            EXPECT_EQ(tag(w, hex::row(n), hex::col(n)), QStringLiteral("r")) << "seed " << seed;
            // A reply means exactly one new blue stone, and the test expects one exactly while the
            // board is still unlocked.
            const bool replied = stones(w, QStringLiteral("b")) == blueBefore + 1;
            EXPECT_EQ(replied, w->verrou == 0) << "seed " << seed;
            // The red marker shows only once the board is locked, and stays hidden when blue had
            // already won before this click.
            EXPECT_EQ(w->ir->isHidden(), w->verrou == 0 || blueHadWon) << "seed " << seed;
        }
        // gagne gives 1 for red and 2 for blue, so exactly the winner's marker must show.
        const int winner = hex::gagne(w->snapshot());
        EXPECT_EQ(w->ir->isHidden(), winner != 1) << "seed " << seed;
        EXPECT_EQ(w->ib->isHidden(), winner != 2) << "seed " << seed;
        EXPECT_EQ(w->verrou, 1) << "seed " << seed;
    }
}

TEST_F(FhexTest, OffUnloadsAndTheNextOpeningStartsAfresh) {
    fhex* w = open();
    ASSERT_TRUE(w);
    click(w, 4, 4);
    // "OFF" unloads the window, so w must not be used again until open() returns the new instance.
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(Forms::find(QStringLiteral("fhex")), nullptr);
    w = open();
    ASSERT_TRUE(w);
    // The new instance starts with no stones and no moves counted.
    EXPECT_EQ(stones(w, QStringLiteral("r")) + stones(w, QStringLiteral("b")), 0);
    EXPECT_EQ(w->nb_coups, 0);
}

TEST_F(FhexTest, EnglishTextsComeFromTheShippedTable) {
    // The shipped table is copied into the fixture's folder and loaded from there.
    ASSERT_TRUE(QFile::copy(shippedFile(QStringLiteral("trad_quor.dat")), path(QStringLiteral("trad_quor.dat"))));
    Module1::charge_trad();
    // des_trad selects the translated texts, and Forms::activated applies them to the open window.
    Module1::des_trad = 1;
    fhex* w = open();
    ASSERT_TRUE(w);
    Forms::activated(w);
    EXPECT_EQ(w->Caption(), QStringLiteral("Hex!"));
    EXPECT_EQ(w->Command6->text(), QStringLiteral("CLS"));
    EXPECT_EQ(w->Command2->text(), QStringLiteral("OFF"));
    EXPECT_EQ(w->Label1->Caption(), QStringLiteral("Join the red sides with a continuous line!"));
    // des_trad is static, so it is set back to 0 for the tests that follow.
    Module1::des_trad = 0;
}

}  // namespace
