// The number game window: the draw, rows that follow the moves, F12's tools, the solver's
// box, "CLS" and "OFF", and its English.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>

#include "core/translation.h"
#include "games/numbers/lceb.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/vbdate.h"
#include "support/fixture.h"
#include "support/tab_walk.h"

namespace {

class LcebTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("lceb"), [] { return new lceb; });
    }
    static lceb* open() {
        Forms::show(QStringLiteral("lceb"));
        return qobject_cast<lceb*>(Forms::find(QStringLiteral("lceb")));
    }
    static void dbl(QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton, {}, w->rect().center()); }
    static void setDraw(lceb* w, const QStringList& six) {
        for (int i = 0; i < 6; ++i) {
            w->c[i]->setText(six[i]);
            w->cTag[i] = six[i];
        }
    }
};

void expectFreshDraw(lceb* w) {
    const QList<int> pool = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(pool.contains(w->c[i]->text().toInt())) << w->c[i]->text().toStdString();
        EXPECT_EQ(w->cTag[i], w->c[i]->text());
    }
    const int target = w->c[6]->text().toInt();
    EXPECT_GE(target, 100);
    EXPECT_LE(target, 1000);
    EXPECT_EQ(w->ht->text(), w->c[6]->text());
    for (int k = 0; k < 9; ++k) {
        EXPECT_TRUE(w->s1[k]->text().isEmpty() && w->s2[k]->text().isEmpty() && w->s3[k]->text().isEmpty());
        EXPECT_EQ(w->l[k]->currentText(), "+");
        EXPECT_TRUE(w->s1Tag[k].isEmpty() && w->s2Tag[k].isEmpty());
    }
    EXPECT_TRUE(w->rText().isEmpty());
}

TEST_F(LcebTest, LoadDrawsAndClsStartsAfresh) {
    lceb* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), "Calcul !");
    expectFreshDraw(w);
    EXPECT_TRUE(w->Command4->isHidden());
    EXPECT_TRUE(w->ht->isHidden());
    dbl(w->c[0]);
    w->r->setPlainText("x");
    w->l[3]->setCurrentIndex(2);
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    expectFreshDraw(w);
}

TEST_F(LcebTest, RowsFollowDoubleClickMoves) {
    lceb* w = open();
    setDraw(w, {"8", "2", "8", "7", "3", "100"});
    dbl(w->c[0]);  // 8 -> s1(0)
    dbl(w->c[1]);  // 2 -> s2(0)
    EXPECT_EQ(w->s1[0]->text(), "8");
    EXPECT_EQ(w->s2[0]->text(), "2");
    EXPECT_EQ(w->s3[0]->text(), "10");
    w->l[0]->setCurrentIndex(3);
    emit w->l[0]->activated(3);
    EXPECT_EQ(w->s3[0]->text(), "4");
    dbl(w->s3[0]);  // result copied to s1(1), tagged "r"
    EXPECT_EQ(w->s1[1]->text(), "4");
    EXPECT_EQ(w->s1Tag[1], "r");
    dbl(w->c[3]);  // 7 -> s2(1)
    EXPECT_EQ(w->s3[1]->text(), "11");
    dbl(w->s1[1]);  // the copy vanishes, its source row keeps its result
    EXPECT_TRUE(w->s1[1]->text().isEmpty());
    EXPECT_TRUE(w->s3[1]->text().isEmpty());
    EXPECT_EQ(w->s3[0]->text(), "4");
    dbl(w->s1[0]);  // 8 goes back to the first empty box tagged "8": c(0)
    EXPECT_EQ(w->c[0]->text(), "8");
    EXPECT_TRUE(w->s3[0]->text().isEmpty());
    w->c[6]->setText("512");
    w->ht->setText("1+1");
    dbl(w->c[6]);
    EXPECT_EQ(w->ht->text(), "512");
    // A division by zero leaves no earlier result beside the row, where a double click would take it.
    w->s1[4]->setText("4");
    w->s2[4]->setText("2");
    w->l[4]->setCurrentIndex(3);
    emit w->l[4]->activated(3);
    EXPECT_EQ(w->s3[4]->text(), "2");
    w->s2[4]->setText("0");
    EXPECT_EQ(w->s3[4]->text(), "");
    w->l[4]->setCurrentIndex(2);  // 4 x 0
    emit w->l[4]->activated(2);
    EXPECT_EQ(w->s3[4]->text(), "0");
    w->l[4]->setCurrentIndex(3);  // 4 / 0 again: not the 0 of the product
    emit w->l[4]->activated(3);
    EXPECT_EQ(w->s3[4]->text(), "");
}

TEST_F(LcebTest, F12ShowsTheHiddenToolsWhichEvaluateAndFactorise) {
    lceb* w = open();
    w->show();
    Forms::activated(w);
    QTest::keyClick(w->c[0], Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(w->Command4->isHidden());
    EXPECT_FALSE(w->ht->isHidden());
    // Enter shows the value; a text that fails to evaluate stays as typed, with no number.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"2*3+1", "7"}, {"2*-3", "-6"}, {"1/0", "1/0"}, {"abc", "abc"}, {"2 3", "2 3"}, {"sqrt(-1)", "sqrt(-1)"},
                 {"1E308*10", "1E308*10"}, {"(1+2", "(1+2"}};
    for (const auto& c : cases) {
        w->ht->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(w->ht, Qt::Key_Return);
        EXPECT_EQ(w->ht->text(), QLatin1String(c.shown)) << c.typed;
    }
    w->ht->setText("360");
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_EQ(w->rText(), "\r\nFactorisation de 360\r\n2^3\r\n3^2\r\n5");
    w->ht->setText("0");
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_EQ(w->rText(), "\r\nFactorisation de 0");
}

TEST_F(LcebTest, SolutionFillsTheBoxFromTheTagsWhateverTheRows) {
    lceb* w = open();
    setDraw(w, {"1", "3", "5", "7", "9", "100"});
    dbl(w->c[5]);  // the 100 sits in a row: the solver still reads its tag
    w->c[6]->setText("101");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(w->rText(), "\r\n 100 +  1 =  101");
    EXPECT_EQ(w->s1[0]->text(), "100");
    w->c[6]->setText("0");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_TRUE(w->rText().isEmpty());
}

TEST_F(LcebTest, ActivationKeepsTheSolutionBoxBlack) {
    lceb* w = open();
    Forms::activated(w);
    EXPECT_EQ(w->r->palette().color(QPalette::Base), QColor(0, 0, 0));
    EXPECT_EQ(w->r->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_EQ(w->c[0]->palette().color(QPalette::Base), vb::bgr(0xE3FFFE));
}

// "CLS" counts in the target box by the clock, however fast the machine lets events run: each
// value up from the first, the whole count lasting 2 ms a value, then a fresh target.
TEST_F(LcebTest, TheCountRunsByTheClock) {
    lceb* w = open();
    vb::setDoEventsEnabled(true);
    QStringList shown;  // the target box at each reading of the clock, which moves 2 ms a reading
    vb::setClock([&] {
        now = now.addMSecs(2);
        shown << w->c[6]->text();
        return now;
    });
    const QDateTime start = now;
    w->Command3_Click();
    vb::setDoEventsEnabled(false);
    ASSERT_FALSE(shown.isEmpty());
    shown.removeDuplicates();
    const int first = shown.first().toInt(), last = shown.last().toInt();
    EXPECT_LE(first, 50);
    EXPECT_GE(last, 100);
    for (int k = 1; k < shown.size(); ++k) EXPECT_EQ(shown[k].toInt(), first + k) << shown[k].toStdString();
    EXPECT_GE(start.msecsTo(now), 2 * (last - first + 1));
    expectFreshDraw(w);
}

// During the count, a second "CLS" ends it and counts afresh once the first has returned (never
// inside it), and "Solution !" ends it on a fresh target and answers for that target: nothing of
// the first count shows afterwards.
TEST_F(LcebTest, ClsOrTheSolverDuringTheCountEndsTheCountFirst) {
    lceb* w = open();
    vb::setDoEventsEnabled(true);
    vb::setClock([&] { return now = now.addMSecs(2); });
    QStringList shown;  // every text of the target box, in order
    qsizetype actAt = -1;
    std::function<void()> act;  // what the player does at the 20th value of the count
    QObject::connect(w->c[6], &QLineEdit::textChanged, w, [&](const QString& text) {
        shown << text;
        if (act && shown.size() == 20) QTimer::singleShot(0, w, [&] {
            actAt = shown.size();
            std::exchange(act, nullptr)();
        });
    });
    auto counts = [](const QStringList& values) {  // each value one above the one before
        for (qsizetype k = 1; k < values.size(); ++k)
            if (values[k].toInt() != values[k - 1].toInt() + 1) return false;
        return !values.isEmpty();
    };

    act = [&] { QTest::mouseClick(w->Command3, Qt::LeftButton); };
    w->Command3_Click();
    ASSERT_EQ(actAt, 20);
    EXPECT_EQ(shown.size(), actAt) << "the second count ran inside the first";
    QCoreApplication::processEvents();  // the second "CLS" runs now
    const QStringList second = shown.mid(actAt);
    ASSERT_GE(second.size(), 2);
    EXPECT_TRUE(counts(second.mid(0, second.size() - 1))) << second.join(' ').toStdString();
    EXPECT_LE(second.first().toInt(), 50);
    EXPECT_GE(second[second.size() - 2].toInt(), 100);
    EXPECT_EQ(w->c[6]->text(), second.last());
    expectFreshDraw(w);

    shown.clear();
    QString answered;  // the target shown as the solver answered
    act = [&] {
        // Every target from 100 to 1000 is made exactly from these six (an exhaustive search over
        // all their combinations), so the last row ends on the target whichever is drawn.
        setDraw(w, {"100", "25", "10", "9", "8", "7"});
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        answered = w->c[6]->text();
    };
    w->Command3_Click();
    QCoreApplication::processEvents();
    ASSERT_EQ(actAt, 20);
    EXPECT_EQ(shown.size(), 21) << "the count went on after the solver";
    EXPECT_EQ(w->c[6]->text(), answered);
    EXPECT_EQ(w->ht->text(), answered);
    EXPECT_GE(answered.toInt(), 100);
    EXPECT_LE(answered.toInt(), 1000);
    // The last row ends on the target, or the target alone when it is one of the six (100).
    const QString last = w->rText().split(QStringLiteral("\r\n")).last();
    EXPECT_TRUE(last.endsWith(QStringLiteral("=  ") + answered) || last == answered)
        << w->rText().toStdString() << "\nfor the target " << answered.toStdString();
    vb::setDoEventsEnabled(false);
}

TEST_F(LcebTest, ClosingWhileCountingStopsTheCount) {
    lceb* w = open();
    vb::setDoEventsEnabled(true);
    QTimer::singleShot(0, [] { Forms::unload(QStringLiteral("lceb")); });
    w->Command3_Click();  // returns once the window is closed
    vb::setDoEventsEnabled(false);
    EXPECT_EQ(Forms::find(QStringLiteral("lceb")), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(LcebTest, OffUnloadsAndEnglishComesFromTheShippedTable) {
    lceb* w = open();
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    EXPECT_EQ(Forms::find(QStringLiteral("lceb")), nullptr);
    ASSERT_TRUE(QFile::copy(shippedFile("trad_quor.dat"), path("trad_quor.dat")));
    Module1::charge_trad();
    Module1::des_trad = 1;
    w = open();
    Forms::activated(w);
    EXPECT_EQ(w->Caption(), "Calculate!");
    EXPECT_EQ(w->Command1->text(), "Solution!");
    w->ht->setText("12");
    w->Command4_Click();
    EXPECT_EQ(w->rText(), "\r\nFactorisation of 12\r\n2^2\r\n3");
    Module1::des_trad = 0;
}

// Tab moves on from the solution box to the nine rows the player fills, round the window and
// back, Shift+Tab the exact reverse; no tab lands in the box, which still takes what is typed.
// The hidden target tools join the round once F12 shows them.
TEST_F(LcebTest, TabGoesThroughTheSolutionBoxToTheRows) {
    lceb* w = open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->r->setPlainText(QStringLiteral("\n 100 +  1 =  101"));
    const QString solution = w->r->toPlainText();
    const QList<QWidget*> ring = tabStops(w->c[0], true);
    ASSERT_FALSE(ring.isEmpty());
    ASSERT_EQ(ring.last(), w->c[0]) << "the round never closes: " << names(ring).toStdString();
    EXPECT_EQ(w->r->toPlainText(), solution);
    const int solutionAt = ring.indexOf(w->r);
    ASSERT_GE(solutionAt, 0) << names(ring).toStdString();
    for (int k = 0; k < 9; ++k)
        for (QWidget* box : {static_cast<QWidget*>(w->s1[k]), static_cast<QWidget*>(w->s2[k]), static_cast<QWidget*>(w->s3[k])})
            EXPECT_GT(ring.indexOf(box), solutionAt) << box->objectName().toStdString() << " not reached after the box";
    for (QWidget* stop : ring) EXPECT_TRUE(userSees(stop)) << names({stop}).toStdString();
    EXPECT_FALSE(ring.contains(w->ht));

    QList<QWidget*> back = tabStops(w->c[0], false);
    std::reverse(back.begin(), back.end() - 1);
    EXPECT_EQ(names(back), names(ring));
    EXPECT_EQ(w->r->toPlainText(), solution);

    w->r->setFocus();
    w->r->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->r, QStringLiteral("7"));
    EXPECT_EQ(w->r->toPlainText(), solution + QLatin1Char('7'));

    QTest::keyClick(w->c[0], Qt::Key_F12);
    EXPECT_TRUE(tabStops(w->c[0], true).contains(w->ht));
}

}  // namespace
