#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QFocusEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cmath>

#include "core/expression.h"
#include "core/program_state.h"
#include "core/translation.h"
#include "platform/chart.h"
#include "platform/hooks.h"
#include "platform/platform.h"
#include "platform/vbconv.h"
#include "support/fixture.h"
#include "tools/plotter/fg.h"

#include "long_formulas.h"

class FgWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
        fg::state() = fg::State();
        Forms::registerForm("fg", [] { return new fg; });
        hooks::calculator_f1 = [this](const QString& s) { mainF1 << s; };
    }
    void TearDown() override {
        hooks::calculator_f1 = {};
        AppFixture::TearDown();
    }

    fg* open() {
        Forms::show("fg");
        return Forms::get<fg>("fg");
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void choose(QComboBox* c, int index) {
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    static void focus(QWidget* w) {
        QFocusEvent e(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(w, &e);
    }
    static void plot(fg* w, const QString& formula) {
        w->f1->setPlainText(formula);
        click(w->Command1);
        finish(w);
    }
    // Lets the event loop work the plot's rows to their end.
    static void finish(fg* w) {
        const QDeadlineTimer deadline(std::chrono::minutes(2));
        while (w->working() && !deadline.hasExpired()) QCoreApplication::processEvents();
        ASSERT_FALSE(w->working());
    }
    static std::vector<std::optional<double>> values(fg* w, int column) {
        std::vector<std::optional<double>> out;
        for (int r = 1; r <= w->ch1->RowCount(); ++r)
            out.push_back(w->ch1->hasValue(r, column) ? std::optional(w->ch1->value(r, column)) : std::nullopt);
        return out;
    }
    static QStringList columns(fg* w) {
        QStringList out;
        for (int c = 1; c <= w->ch1->ColumnCount(); ++c) out << w->ch1->columnLabel(c);
        return out;
    }
    static QString text(QPlainTextEdit* e) { return e->toPlainText(); }

    QStringList mainF1;  // what the plotter wrote into the main window's function box
};

namespace {
const QString kLeftForTime =
    QStringLiteral("Des points n'ont pas été décidés dans le temps imparti : ils ne sont pas tracés");
}  // namespace

TEST_F(FgWindowTest, LoadFillsTheListsAndTheRange) {
    setLocale("fr_FR");
    fg* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->x1->text(), "-1000");
    EXPECT_EQ(w->x2->text(), "1000");
    ASSERT_EQ(w->cf->count(), 31);
    EXPECT_EQ(w->cf->itemText(0), "sin");
    EXPECT_EQ(w->cf->itemText(30), "sec");
    ASSERT_EQ(w->ex[0]->count(), 7);
    EXPECT_EQ(w->ex[0]->itemText(4), "(3*x^3)+(2*x^2)-(5*x)+3");
    EXPECT_EQ(w->ex[1]->itemText(3), "0,01");  // the user's separator
    EXPECT_EQ(w->ex[1]->itemText(4), "-2,5");
    EXPECT_EQ(w->ex[2]->itemText(0), "15");
    EXPECT_FALSE(w->ex[1]->isVisible());
    EXPECT_FALSE(w->his->isVisible());
    EXPECT_FALSE(w->fourier->isVisible());
    EXPECT_EQ(w->ch1->ColumnCount(), 0);
    EXPECT_EQ(w->ch1->RowCount(), 200);
    EXPECT_EQ(w->bs->text(), QString(QChar(0x2190)));
}

TEST_F(FgWindowTest, TokensBuildTheFormulaInBothBoxes) {
    setLocale("fr_FR");
    fg* w = open();
    for (QWidget* b : {(QWidget*)w->Number[1], (QWidget*)w->Decimal, (QWidget*)w->Number[5],
                       (QWidget*)w->bf[5], (QWidget*)w->bf[2], (QWidget*)w->bf[7], (QWidget*)w->Number[2]})
        click(b);
    EXPECT_EQ(text(w->f), "1,5*x^2");
    EXPECT_EQ(text(w->f1), "1,5*x^2");
    EXPECT_EQ(w->his->count(), 7);
    click(w->bs);
    click(w->bs);
    EXPECT_EQ(text(w->f), "1,5*x");
    EXPECT_EQ(text(w->f1), "1,5*x");
    EXPECT_EQ(w->his->count(), 5);
}

TEST_F(FgWindowTest, TypedTextIsKeptByANameAndDroppedByAButton) {
    fg* w = open();
    click(w->Number[1]);
    w->f1->setFocus();
    w->f1->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->f1, "+");
    EXPECT_EQ(text(w->f), "1+");  // typed text reaches f
    choose(w->cf, 0);
    EXPECT_EQ(text(w->f), "1+sin");
    EXPECT_EQ(text(w->f1), "1+sin");
    click(w->bf[0]);
    EXPECT_EQ(text(w->f), "1+sin(");
    QTest::keyClicks(w->f1, "x");
    click(w->Number[2]);
    EXPECT_EQ(text(w->f), "1+sin(2");  // the typed x is replaced
    click(w->bs);
    EXPECT_EQ(text(w->f), "1sin(");  // the history only: the typed "+" is gone
    EXPECT_EQ(w->his->count(), 3);
}

TEST_F(FgWindowTest, BackArrowWithAnEmptyHistoryEmptiesTheBoxes) {
    fg* w = open();
    w->f1->setPlainText("abc");
    EXPECT_EQ(text(w->f), "abc");
    click(w->bs);
    EXPECT_EQ(text(w->f), "");
    EXPECT_EQ(text(w->f1), "");
    EXPECT_EQ(w->his->count(), 0);
}

TEST_F(FgWindowTest, PlotStoresEachFormulaOnceAndDrawsAllStored) {
    fg* w = open();
    click(w->Command1);  // empty f: nothing stored, nothing drawn
    EXPECT_EQ(w->ch1->ColumnCount(), 0);
    plot(w, "sin(x)");
    plot(w, "sin(x)");
    EXPECT_EQ(columns(w), QStringList({"sin(x)"}));
    plot(w, "SIN(x)");
    EXPECT_EQ(columns(w), QStringList({"sin(x)", "SIN(x)"}));
    w->f1->clear();
    click(w->Command1);  // empty again: the stored ones are redrawn
    EXPECT_EQ(columns(w), QStringList({"sin(x)", "SIN(x)"}));
    EXPECT_TRUE(w->ch1->Repaint());
    EXPECT_NEAR(w->ch1->value(1, 2), std::sin(-1000.0), 1e-12);
}

// A new formula's rows are worked once: checked, then drawn as checked. Its random numbers are
// the first of the seeded sequence, one a row.
TEST_F(FgWindowTest, ANewFormulasRowsAreWorkedOnce) {
    vb::setRandomSeed(11);
    std::vector<double> first;
    for (int r = 0; r < 200; ++r) first.push_back(static_cast<double>(functions::rnd(1)));
    vb::setRandomSeed(11);
    fg* w = open();
    plot(w, "x+rnd(1)");
    ASSERT_EQ(columns(w), QStringList({"x+rnd(1)"}));
    for (int r = 1; r <= 200; ++r) ASSERT_NEAR(w->ch1->value(r, 1), -1000 + 10.0 * (r - 1) + first[r - 1], 1e-9) << r;
}

// A long formula is drawn at every row; the press returns before its rows are worked, which are
// drawn as they come.
TEST_F(FgWindowTest, ALongFormulaIsDrawnWholeWithoutHoldingThePress) {
    fg* w = open();
    w->x1->setText("1");
    w->x2->setText("2");
    w->f1->setPlainText(harmonic(2000));
    click(w->Command1);
    EXPECT_TRUE(w->working());
    ASSERT_EQ(w->ch1->ColumnCount(), 1);  // stored at its first value
    EXPECT_TRUE(w->ch1->hasValue(1, 1));
    EXPECT_FALSE(w->ch1->hasValue(200, 1));
    EXPECT_EQ(w->ch1->rowLabel(200), "1.995");  // the range's labels at once
    finish(w);
    for (int r = 1; r <= 200; ++r) ASSERT_TRUE(w->ch1->hasValue(r, 1)) << r;
    double sum = 0;
    for (int k = 2000; k >= 1; --k) sum += 1.0 / (1 + k);
    EXPECT_NEAR(w->ch1->value(1, 1), sum, 1e-12);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(fg::state().courbes.stored(), QStringList({harmonic(2000)}));
}

// Rows left for time are said once a press's rows are worked, apart from a formula's gaps: a
// formula whose every row was left for time is refused as such, not as undefined everywhere. A
// range typed replots without a word.
TEST_F(FgWindowTest, RowsLeftForTimeAreSaidOnceNeverAsUndefined) {
    const struct {
        QString formula;
        const char* x1;
        std::vector<bool> drawn;  // of the rows x1, ..., the column's, empty where not stored
        QString said;
    } cases[] = {
        {undecided(), "0", {true, false, false, false}, kLeftForTime},
        {undecided(), "0,5", {}, kLeftForTime},
        {QStringLiteral("1/(x-1,5)"), "1", {true, true, false, true}, QString()},  // its pole
        {QStringLiteral("sqrt(x-1,5)"), "1", {false, false, true, true}, QString()},
        {QStringLiteral("log(x-5)"), "1", {}, QStringLiteral("La fonction n'est définie en aucun point de l'intervalle")},
    };
    setLocale("fr_FR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula.left(30).toStdString());
        fg::state() = fg::State();
        fg* w = open();
        w->ch1->setRowCount(4);  // four rows: x1 to 2 by fourths from 1, by eighths from 0,5
        w->x1->setText(c.x1);
        w->x2->setText(c.x1 == QStringLiteral("0") ? "1" : "2");
        dialogs.clear();
        if (!c.said.isEmpty()) answer(vb::vbOK);
        plot(w, c.formula);
        if (c.said.isEmpty()) {
            EXPECT_TRUE(dialogs.empty());
        } else {
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].prompt, c.said);
        }
        if (c.drawn.empty()) {
            EXPECT_EQ(w->ch1->ColumnCount(), 0);
            EXPECT_TRUE(fg::state().courbes.stored().isEmpty());
        } else {
            ASSERT_EQ(columns(w), QStringList({c.formula}));
            for (int r = 1; r <= 4; ++r) EXPECT_EQ(w->ch1->hasValue(r, 1), c.drawn[r - 1]) << r;
            dialogs.clear();
            w->x2->setText("3");  // replotted, not said
            finish(w);
            EXPECT_TRUE(dialogs.empty());
        }
        Forms::unload(QStringLiteral("fg"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // In English, from the shipped table.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/trad_quor.dat"),
                            path(QStringLiteral("trad_quor.dat"))));
    Module1::charge_trad();
    Module1::des_trad = 1;
    setLocale("en_US");
    fg::state() = fg::State();
    fg* w = open();
    w->ch1->setRowCount(2);
    w->x1->setText("0");
    w->x2->setText("1");
    dialogs.clear();
    answer(vb::vbOK);
    plot(w, undecided());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, "Some points were not decided within the time allowed: they are not drawn");
}

// A column already worked for the same formula and range is drawn again as it was: the random
// numbers of x+rnd(1) tell. Another range, or a new formula, is worked afresh.
TEST_F(FgWindowTest, APressWorksNoColumnAgain) {
    vb::setRandomSeed(3);
    fg* w = open();
    plot(w, "x+rnd(1)");
    const auto first = values(w, 1);
    plot(w, "x+rnd(1)");
    EXPECT_EQ(values(w, 1), first);
    for (int k = 1; k <= 9; ++k) plot(w, QStringLiteral("x+rnd(1)+%1").arg(k));
    ASSERT_EQ(w->ch1->ColumnCount(), 10);
    EXPECT_EQ(values(w, 1), first);
    const auto tenth = values(w, 10);
    for (int r = 1; r <= 200; ++r) ASSERT_NE(*tenth[r - 1], *first[r - 1] + 9) << r;  // its own numbers

    w->x2->setText("999");
    finish(w);
    w->x2->setText("1000");
    finish(w);
    const auto again = values(w, 1);
    for (int r = 1; r <= 200; ++r) ASSERT_NE(again[r - 1], first[r - 1]) << r;
}

// Work in progress gives way: a new press takes over the columns begun, CLS, the series and the
// window's closing end it, and no column of it is drawn after them.
TEST_F(FgWindowTest, WorkInProgressGivesWay) {
    fg* w = open();
    w->x1->setText("1");
    w->x2->setText("2");
    const QString slow = harmonic(500);
    const auto begin = [&](const QString& formula) {
        w->f1->setPlainText(formula);
        click(w->Command1);
        ASSERT_TRUE(w->working());
    };

    begin(slow);
    plot(w, "x");
    EXPECT_EQ(columns(w), QStringList({slow, "x"}));
    for (int r = 1; r <= 200; ++r) ASSERT_TRUE(w->ch1->hasValue(r, 1) && w->ch1->hasValue(r, 2)) << r;

    begin(slow + "+1");
    click(w->Command6);  // CLS
    EXPECT_FALSE(w->working());
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ch1->ColumnCount(), 0);
    EXPECT_TRUE(fg::state().courbes.stored().isEmpty());

    begin(slow + "+2");
    click(w->Command3);
    w->ha[0]->setValue(5);
    EXPECT_FALSE(w->working());
    QCoreApplication::processEvents();
    ASSERT_EQ(w->ch1->ColumnCount(), 1);
    EXPECT_EQ(w->ch1->columnLabel(1), "");
    for (int r = 1; r <= 200; ++r) ASSERT_EQ(w->ch1->value(r, 1), 0.5) << r;
    click(w->Command4);

    w->x1->setText("1");
    w->x2->setText("2");
    begin(slow + "+3");
    click(w->Command2);  // OFF
    EXPECT_EQ(Forms::find("fg"), nullptr);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fg::state().courbes.stored().contains(slow + "+3"));  // stored at its first value
    w = open();
    finish(w);
    EXPECT_EQ(columns(w), fg::state().courbes.stored());
}

TEST_F(FgWindowTest, AHundredCurvesAreAllThereIs) {
    fg* w = open();
    QStringList all;
    for (int i = 0; i < 100; ++i) all << QStringLiteral("x+%1").arg(i);
    fg::state().courbes.assign(all);
    plot(w, "x*2");
    EXPECT_EQ(columns(w), all);
    EXPECT_EQ(mainF1.last(), "x+99");
}

TEST_F(FgWindowTest, PointsAndRowLabelsFollowTheRange) {
    fg* w = open();
    plot(w, "x");
    for (int r : {1, 2, 100, 101, 200}) {
        const double x = -1000 + 10.0 * (r - 1);
        EXPECT_DOUBLE_EQ(w->ch1->value(r, 1), x) << r;
        EXPECT_EQ(w->ch1->rowLabel(r), vb::Str(x)) << r;
    }
    w->x1->setText("3");
    w->x2->setText("3");
    for (int r = 1; r <= 200; ++r) ASSERT_DOUBLE_EQ(w->ch1->value(r, 1), 3) << r;
    w->x1->setText("5");
    w->x2->setText("-5");
    EXPECT_DOUBLE_EQ(w->ch1->value(1, 1), 5);
    EXPECT_DOUBLE_EQ(w->ch1->value(2, 1), 4.95);
    EXPECT_DOUBLE_EQ(w->ch1->value(200, 1), -4.95);
    EXPECT_EQ(w->ch1->rowLabel(200), "-4.95");
}

TEST_F(FgWindowTest, AnUnreadableRangeKeepsTheChartAndIsSaid) {
    fg* w = open();
    plot(w, "x+1");
    w->x2->clear();
    w->x2->setFocus();
    QTest::keyClicks(w->x2, "10");
    EXPECT_EQ(columns(w), QStringList({"x+1"}));
    EXPECT_DOUBLE_EQ(w->ch1->value(200, 1), 5.95);
    QTest::keyClicks(w->x2, "a");  // "10a" does not read: no word while typing
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(columns(w), QStringList({"x+1"}));
    EXPECT_DOUBLE_EQ(w->ch1->value(200, 1), 5.95);
    EXPECT_EQ(w->ch1->rowLabel(200), "4.95");
    EXPECT_TRUE(w->ch1->Repaint());
    answer(vb::vbOK);
    QTest::keyClick(w->x2, Qt::Key_Return);  // done with it
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, "Intervalle incorrect");
    // "Tracer !" says it too, stores nothing and keeps the chart.
    answer(vb::vbOK);
    plot(w, "x*2");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].prompt, "Intervalle incorrect");
    EXPECT_EQ(columns(w), QStringList({"x+1"}));
    EXPECT_DOUBLE_EQ(w->ch1->value(200, 1), 5.95);
    EXPECT_EQ(fg::state().courbes.stored(), QStringList({"x+1"}));
}

// One mistake, one word: a bad range left by a click on a button that plots is said by the
// click alone; left any other way, it is said as it is left.
TEST_F(FgWindowTest, ABadRangeIsSaidOnce) {
    fg* w = open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    plot(w, "x+1");
    const auto typeBad = [w] {
        w->x2->setFocus();
        ASSERT_TRUE(w->x2->hasFocus());
        w->x2->selectAll();
        QTest::keyClicks(w->x2, "10a");
    };
    for (QPushButton* button : {w->Command1, w->Command7}) {
        SCOPED_TRACE(button->objectName().toStdString());
        dialogs.clear();
        typeBad();
        answer(vb::vbOK);
        click(button);
        ASSERT_TRUE(button->hasFocus());
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, "Intervalle incorrect");
    }
    // Left for the formula's box or by the keyboard: said at once, and the click that follows
    // is a second try, said again.
    dialogs.clear();
    typeBad();
    answer(vb::vbOK);
    click(w->f1);
    ASSERT_EQ(dialogs.size(), 1u);
    typeBad();
    answer(vb::vbOK);
    QTest::keyClick(w->x2, Qt::Key_Tab);
    ASSERT_EQ(dialogs.size(), 2u);
    answer(vb::vbOK);
    click(w->Command1);
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[2].prompt, "Intervalle incorrect");
}

// A formula has a gap where it fails; one that does not read or fails everywhere is refused.
TEST_F(FgWindowTest, FailingFormulasLeaveGapsOrAreRefused) {
    fg* w = open();
    w->x1->setText("-1");
    w->x2->setText("1");
    plot(w, "1/x");
    EXPECT_TRUE(dialogs.empty());
    ASSERT_EQ(w->ch1->rowLabel(101), "0");
    EXPECT_FALSE(w->ch1->hasValue(101, 1));
    EXPECT_TRUE(w->ch1->hasValue(100, 1));
    EXPECT_DOUBLE_EQ(w->ch1->value(102, 1), 100);

    const struct {
        const char* formula;
        const char* said;
    } refused[] = {
        {"sin(x", "Fonction incorrecte"},
        {"ln(x)", "Fonction incorrecte"},
        {"abc", "Fonction incorrecte"},
        {"2 x", nullptr},  // reads: 2 times x
        {"log(x-5)", "La fonction n'est définie en aucun point de l'intervalle"},
    };
    for (const auto& k : refused) {
        SCOPED_TRACE(k.formula);
        dialogs.clear();
        if (k.said) answer(vb::vbOK);
        plot(w, k.formula);
        EXPECT_EQ(text(w->f1), k.formula);  // the text stays to be mended
        if (!k.said) {
            EXPECT_TRUE(dialogs.empty());
            EXPECT_EQ(columns(w).last(), k.formula);
            continue;
        }
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8(k.said));
        EXPECT_FALSE(fg::state().courbes.stored().contains(k.formula));
        EXPECT_FALSE(columns(w).contains(k.formula));
    }
    EXPECT_EQ(columns(w), QStringList({"1/x", "2 x"}));
}

TEST_F(FgWindowTest, AnExampleSetsTheRangeAndIsStored) {
    setLocale("fr_FR");
    fg* w = open();
    plot(w, "x");
    choose(w->ex[0], 3);
    EXPECT_EQ(text(w->f), "log(x)");
    EXPECT_EQ(text(w->f1), "log(x)");
    EXPECT_EQ(w->x1->text(), "0,01");
    EXPECT_EQ(w->x2->text(), "5");
    EXPECT_EQ(columns(w), QStringList({"x", "log(x)"}));
    EXPECT_NEAR(w->ch1->value(1, 2), std::log(0.01), 1e-12);
    EXPECT_EQ(w->ch1->rowLabel(1), "0,01");
    EXPECT_EQ(mainF1.last(), "log(x)");
}

TEST_F(FgWindowTest, MainWindowBoxHoldsTheLastStoredFormula) {
    fg* w = open();
    plot(w, "x^2");
    plot(w, "x^3");
    EXPECT_EQ(mainF1.last(), "x^3");
    plot(w, "x^2");  // not stored again: the last stored is still drawn last
    EXPECT_EQ(mainF1.last(), "x^3");
}

TEST_F(FgWindowTest, RemovingFromTheCurveListKeepsExactlyWhatItShows) {
    fg* w = open();
    for (const char* s : {"x", "x^2", "x^3"}) plot(w, s);
    focus(w->ex[3]);
    ASSERT_EQ(w->ex[3]->count(), 3);
    choose(w->ex[3], 1);
    plot(w, "x^4");  // plotted after the list was filled: forgotten by ">>"
    click(w->Command7);
    EXPECT_EQ(text(w->f1), "");
    EXPECT_EQ(text(w->f), "");
    EXPECT_EQ(fg::state().courbes.stored(), QStringList({"x", "x^3"}));
    EXPECT_EQ(columns(w), QStringList({"x", "x^3"}));

    focus(w->ex[3]);
    EXPECT_EQ(w->ex[3]->currentText(), "");
    click(w->Command7);  // nothing shown: nothing removed
    EXPECT_EQ(columns(w), QStringList({"x", "x^3"}));
}

TEST_F(FgWindowTest, ClsForgetsTheCurvesButKeepsTheFormula) {
    fg* w = open();
    plot(w, "x");
    click(w->Number[7]);
    click(w->Command6);
    EXPECT_EQ(w->ch1->ColumnCount(), 0);
    EXPECT_TRUE(fg::state().courbes.stored().isEmpty());
    EXPECT_EQ(text(w->f), "7");
    EXPECT_EQ(w->his->count(), 1);
    EXPECT_EQ(w->x1->text(), "-1000");
}

TEST_F(FgWindowTest, CurvesOutliveTheWindow) {
    fg* w = open();
    plot(w, "x");
    w->x1->setText("0");
    click(w->Number[3]);
    click(w->Command1);
    click(w->Command2);  // OFF
    EXPECT_EQ(Forms::find("fg"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = open();
    EXPECT_EQ(columns(w), QStringList({"x", "3"}));
    EXPECT_EQ(w->x1->text(), "-1000");  // drawn again over the default range
    EXPECT_DOUBLE_EQ(w->ch1->value(1, 1), -1000);
    EXPECT_EQ(text(w->f), "");
    EXPECT_EQ(w->his->count(), 0);
    click(w->Number[4]);
    EXPECT_EQ(text(w->f), "4");  // the token text started again
}

// ---------------------------------------------------------------- Fourier panel

TEST_F(FgWindowTest, FourierPanelShowsAndHides) {
    fg* w = open();
    w->fourier->move(40, 40);
    click(w->Command3);
    EXPECT_TRUE(w->fourier->isVisible());
    EXPECT_EQ(w->fourier->pos(), QPoint(0, 0));
    click(w->Command4);
    EXPECT_FALSE(w->fourier->isVisible());
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(w->ha[i]->minimum(), -50);
        EXPECT_EQ(w->ha[i]->maximum(), 50);
        EXPECT_EQ(w->va[i]->text(), "0");
    }
}

TEST_F(FgWindowTest, FourierBarsWriteAndDrawTheSeries) {
    fg* w = open();
    click(w->Number[9]);
    plot(w, "x");
    click(w->Command3);
    const int stored = fg::state().courbes.stored().size();
    w->ha[1]->setValue(15);
    w->hb[2]->setValue(-3);
    EXPECT_EQ(w->va[1]->text(), "1.5");
    EXPECT_EQ(w->vb[2]->text(), "-0.3");
    EXPECT_EQ(text(w->f), "0+(1.5*cos(x))+(-0.3*sin(2*x))");
    EXPECT_EQ(text(w->f1), text(w->f));
    EXPECT_EQ(w->x1->text(), "-10");
    EXPECT_EQ(w->x2->text(), "10");
    // The first change stored the first series; the later one, with the range in place, did not.
    EXPECT_EQ(fg::state().courbes.stored().size(), stored + 1);
    EXPECT_EQ(w->ch1->ColumnCount(), 1);
    EXPECT_EQ(w->ch1->columnLabel(1), "");
    for (int r : {1, 2, 101, 200}) {
        const double x = -10 + 0.1 * (r - 1);
        EXPECT_NEAR(w->ch1->value(r, 1), 1.5 * std::cos(x) - 0.3 * std::sin(2 * x), 1e-9) << r;
        EXPECT_EQ(w->ch1->rowLabel(r), vb::Str(std::round(10 * x) / 10)) << r;
    }
    EXPECT_EQ(w->his->count(), 1);  // the token history is left alone
    click(w->Number[8]);
    EXPECT_EQ(text(w->f), "98");

    w->ha[0]->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // one step along
    EXPECT_EQ(w->va[0]->text(), "0.1");
}

TEST_F(FgWindowTest, FourierWithEveryCoefficientZeroIsFlat) {
    fg* w = open();
    click(w->Command3);
    w->ha[0]->setValue(3);
    w->ha[0]->setValue(0);
    EXPECT_EQ(text(w->f), "0");
    for (int r = 1; r <= 200; ++r) ASSERT_EQ(w->ch1->value(r, 1), 0) << r;
}

TEST_F(FgWindowTest, FourierKeepsDotsWithACommaSeparator) {
    setLocale("fr_FR");
    fg* w = open();
    click(w->Command3);
    w->ha[2]->setValue(5);
    w->hb[1]->setValue(-12);
    EXPECT_EQ(w->va[2]->text(), "0.5");
    EXPECT_EQ(w->vb[1]->text(), "-1.2");
    EXPECT_EQ(text(w->f), "0+(-1.2*sin(x))+(0.5*cos(2*x))");
    EXPECT_NEAR(w->ch1->value(1, 1), -1.2 * std::sin(-10.0) + 0.5 * std::cos(-20.0), 1e-9);
    EXPECT_EQ(w->ch1->rowLabel(2), "-9,9");
}

TEST_F(FgWindowTest, EnglishTextsComeFromTheShippedTable) {
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/trad_quor.dat"),
                            path(QStringLiteral("trad_quor.dat"))));
    Module1::charge_trad();
    Module1::des_trad = 1;
    fg* w = open();
    Forms::activated(w);
    EXPECT_EQ(w->windowTitle(), "Function Plotter");
    EXPECT_EQ(w->Command1->text(), "Plot!");
    EXPECT_EQ(w->Label1[0]->text(), "Build your function f(x):");
    EXPECT_EQ(w->Label1[6]->text(), "to x = ");
    EXPECT_EQ(w->Label4->text(), "Fourier Series");
    EXPECT_EQ(w->bf[8]->toolTip(), "Comma (not a decimal separator)");
    EXPECT_EQ(w->x2->toolTip(), "If you overlay curves, do not change the ranges!");
    EXPECT_EQ(w->cf->itemText(0), "sin");  // formulas are not translated

    setLocale("en_US");
    for (const auto& [formula, range, said] :
         {std::tuple{"x", "1,5", "Invalid range"}, std::tuple{"ln(x)", "5", "Invalid function"},
          std::tuple{"sqrt(x)", "-1", "The function is not defined anywhere in the range"}}) {
        dialogs.clear();
        answer(vb::vbOK);
        w->x1->setText("-5");
        w->x2->setText(range);
        plot(w, formula);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, said);
    }
}
