/*
 * Tests the Taylor panel on page 2 of the main window, where "Calc" (Command55) reads the formula
 * in f1 and the point in tx, then fills the seven coefficient boxes ct and the polynomial text rt,
 * and "Graphe" (Command54) opens the "fg" plotter with the function and the polynomial. The
 * fixture clears the plotter's shared state, registers its form, opens the window and turns to
 * page 2 before each test. Tests then drive the panel through calc() and read back boxes(), the
 * dialogs raised and the plotter's columns and rows. A failing formula or point raises one dialog,
 * empties every box and leaves the typed point as it is.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "main_window_fixture.h"
#include "platform/chart.h"
#include "platform/hooks.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/vbconv.h"
#include "tools/plotter/fg.h"

namespace {

class TaylorWindowTest : public MainWindowTest {
protected:
    // The plotter state is reset to a default State because it outlives any one window; without
    // the reset, curves stored by an earlier test would appear in curves(). The form is registered
    // before open() so that Forms::show and Forms::find can build a "fg" on demand.
    void SetUp() override {
        MainWindowTest::SetUp();
        Module1::main_ready = 0;
        fg::state() = fg::State();
        Forms::registerForm(QStringLiteral("fg"), [] { return new fg; });
        c = open();
        c->pp12_Click();      // page 2
    }
    void TearDown() override {
        // The f1 hook is set back to an empty value before the base teardown runs, so no hook from
        // this window is left for the next test.
        hooks::calculator_f1 = {};
        MainWindowTest::TearDown();
    }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // The point is passed through as typed, so an empty string reaches Calc; the first test shows
    // Calc writing "0" back into tx in that case.
    void calc(const QString& formula, const QString& point) {
        c->f1->setText(formula);
        c->tx->setText(point);
        click(c->Command55);
    }
    // Texts in box order, degree 0 first; comparing with QStringList(7, QString()) checks that all
    // seven boxes were emptied.
    QStringList boxes() const {
        QStringList out;
        for (QLineEdit* b : c->ct) out << b->text();
        return out;
    }
    // Gives null when no "fg" form is loaded, which is how the failure tests show that no plot was
    // opened.
    static fg* plotter() { return qobject_cast<fg*>(Forms::find(QStringLiteral("fg"))); }
    // Chart columns start at 1, and Graphe adds the function before the polynomial, so the labels
    // come in that order.
    static QStringList curves(fg* g) {
        QStringList out;
        for (int k = 1; k <= g->ch1->ColumnCount(); ++k) out << g->ch1->columnLabel(k);
        return out;
    }
    // The chart row whose x is nearest to x.
    static int row_at(fg* g, double x) {
        // Linear scan over rows numbered from 1. A label that does not read as a number counts as
        // 1e9, so it is never chosen for an x near the plotted range. Because the comparison is
        // strict, a tie keeps the earlier row.
        int best = 1;
        for (int r = 1; r <= g->ch1->RowCount(); ++r)
            if (std::fabs(vb::CDbl(g->ch1->rowLabel(r)).value_or(1e9) - x) <
                std::fabs(vb::CDbl(g->ch1->rowLabel(best)).value_or(1e9) - x))
                best = r;
        return best;
    }

    Calculator* c = nullptr;
};

TEST_F(TaylorWindowTest, CalcFillsBoxesAndPolynomial) {
    ASSERT_TRUE(c->Command55->isVisible());
    // The precision control starts at 1.
    EXPECT_EQ(c->pta->Value(), 1);
    calc(QStringLiteral("exp(x)"), QString());
    EXPECT_EQ(c->tx->text(), QStringLiteral("0"));
    // These are 1/k! rounded to three decimals: 1/6 = 0.1666… becomes 0.167, 1/24 = 0.0416…
    // becomes 0.042, 1/120 = 0.0083… becomes 0.008 and 1/720 = 0.0013… becomes 0.001.
    EXPECT_EQ(boxes(), (QStringList{"1", "1", "0.5", "0.167", "0.042", "0.008", "0.001"}));
    EXPECT_EQ(c->rt->text(),
              QStringLiteral("1+(1*x)+(0.5*(x^2))+(0.167*(x^3))+(0.042*(x^4))+(0.008*(x^5))+(0.001*(x^6))"));

    // A new formula replaces every box; x^3 at 2 has exact zeros beyond degree 3.
    calc(QStringLiteral("x^3"), QStringLiteral("2"));
    EXPECT_EQ(boxes(), (QStringList{"8", "12", "6", "1", "0", "0", "0"}));
    EXPECT_EQ(c->rt->text(), QStringLiteral("8+(12*(x-2))+(6*((x-2)^2))+(1*((x-2)^3))"));
}

TEST_F(TaylorWindowTest, DoubleClickGivesTheSampleAndHighPrecisionStaysRight) {
    QTest::mouseDClick(c->f1, Qt::LeftButton);
    EXPECT_EQ(c->f1->text(), QStringLiteral("exp(-(x^2))"));
    // The lowest and highest precisions must give the same boxes and text.
    for (int p : {1, 100}) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(c->pta->setValue(p));
        c->tx->clear();
        click(c->Command55);
        EXPECT_EQ(c->tx->text(), QStringLiteral("0"));
        EXPECT_EQ(boxes(), (QStringList{"1", "0", "-1", "0", "0.5", "0", "-0.167"}));
        EXPECT_EQ(c->rt->text(), QStringLiteral("1-(1*(x^2))+(0.5*(x^4))-(0.167*(x^6))"));
    }
    // setValue refuses values outside 1 to 100 and reports it by returning false.
    EXPECT_FALSE(c->pta->setValue(0));
    EXPECT_FALSE(c->pta->setValue(101));
}

TEST_F(TaylorWindowTest, LargeCoefficientsAreExactAtEveryPrecision) {
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        for (int p : {1, 50, 100}) {
            SCOPED_TRACE(testing::Message() << locale << " p=" << p);
            ASSERT_TRUE(c->pta->setValue(p));
            // For 1/(1-x) at 0.9 the degree-j coefficient is 1/0.1^(j+1), which runs from 10 up to
            // 10^7.
            calc(QStringLiteral("1/(1-x)"), vb::Str(0.9));
            EXPECT_EQ(boxes(), (QStringList{"10", "100", "1000", "10000", "100000", "1000000", "10000000"}));
            // For 1/x at 0.3 the degree-6 coefficient is 1/0.3^7 = 1/0.0002187 ≈ 4572.474. vb::Str
            // writes it with the session's separator.
            calc(QStringLiteral("1/x"), vb::Str(0.3));
            EXPECT_EQ(c->ct[6]->text(), vb::Str(4572.474));
        }
    }
    // No precision and no locale in this test may raise a dialog.
    EXPECT_TRUE(dialogs.empty());
}

// A formula that does not read, fails at x0 or has no derivative there: the panel says which
// and shows no coefficients.
TEST_F(TaylorWindowTest, FailuresAreSaidAndNothingIsDrawn) {
    const struct {
        const char* f;
        const char* point;
        const char* said;
    } cases[] = {
        {"sqrt(x)", "0", "La fonction n'a pas de dérivée en ce point"},
        {"log(x)", "0", "La fonction n'est pas définie en ce point"},
        {"1/x", "0", "La fonction n'est pas définie en ce point"},
        {"ln(x)", "1", "Fonction incorrecte"},
        {"abc", "1", "Fonction incorrecte"},
        {"sin(x", "1", "Fonction incorrecte"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.f);
        // A good expansion is made first, so that the emptied boxes and rt show the failure
        // cleared earlier results. The queued answer closes the one expected dialog.
        calc(QStringLiteral("exp(x)"), QStringLiteral("1"));
        dialogs.clear();
        answer(vb::vbOK);
        calc(QString::fromLatin1(k.f), QString::fromLatin1(k.point));
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8(k.said));
        EXPECT_EQ(boxes(), QStringList(7, QString()));
        EXPECT_EQ(c->rt->text(), QString());
        EXPECT_EQ(c->tx->text(), QString::fromLatin1(k.point));
    }
    // "Graphe" says it too and opens no plot.
    answer(vb::vbOK);
    // Graphe checks the formula that is still in f1, the last one that failed, raises a second
    // dialog and leaves f1 untouched.
    click(c->Command54);
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(plotter(), nullptr);
    EXPECT_EQ(c->f1->text(), QStringLiteral("sin(x"));

    // Switches the panel to English, as EnglishTexts shows; the messages below are the English
    // forms.
    c->ln_Click(1);
    for (const auto& [f, said] : {std::pair{"x^(-1)", "The function is not defined at this point"},
                                  std::pair{"abs(x)", "The function has no derivative at this point"},
                                  std::pair{"ln(x)", "Invalid function"}}) {
        dialogs.clear();
        answer(vb::vbOK);
        calc(QString::fromLatin1(f), QStringLiteral("0"));
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, QString::fromLatin1(said));
    }
}

// A point that is not a number: no expansion at 0 or at the digits before the stray
// character, the previous one's boxes go, and "Graphe" opens no plot.
TEST_F(TaylorWindowTest, APointThatIsNoNumberIsSaid) {
    c->ln_Click(1);
    // "1,5" does not read in a "." session, "0.5x" has a stray character, and "1e400" does not fit
    // in a double.
    for (const char* point : {"abc", "1,5", "0.5x", "1e400"}) {
        SCOPED_TRACE(point);
        calc(QStringLiteral("exp(x)"), QStringLiteral("2"));
        ASSERT_FALSE(c->rt->text().isEmpty());
        dialogs.clear();
        answer(vb::vbOK);
        calc(QStringLiteral("exp(x)"), QString::fromLatin1(point));
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, QStringLiteral("Invalid number!"));
        EXPECT_EQ(boxes(), QStringList(7, QString()));
        EXPECT_EQ(c->rt->text(), QString());
        EXPECT_EQ(c->tx->text(), QString::fromLatin1(point));
        // A second answer is queued for the dialog that Graphe raises.
        answer(vb::vbOK);
        click(c->Command54);
        EXPECT_EQ(dialogs.size(), 2u);
        EXPECT_EQ(plotter(), nullptr);
    }
}

TEST_F(TaylorWindowTest, CommaLocaleKeepsThePointAcrossCalcs) {
    setLocale("fr_FR");
    // The point typed with "." is written back as "0,5", but inside the polynomial x0 stays "0.5".
    // Only the coefficients take ",", for example exp(0.5) = 1.6487… becomes 1,649.
    calc(QStringLiteral("exp(x)"), QStringLiteral("0.5"));
    EXPECT_EQ(c->tx->text(), QStringLiteral("0,5"));
    const QString first = c->rt->text();
    EXPECT_TRUE(first.startsWith(QStringLiteral("1,649+(1,649*(x-0.5))"))) << first.toStdString();
    click(c->Command55);  // reads back "0,5"
    EXPECT_EQ(c->tx->text(), QStringLiteral("0,5"));
    EXPECT_EQ(c->rt->text(), first);
}

TEST_F(TaylorWindowTest, PlotterWritesEachDrawnFormulaIntoF1) {
    // Each Command1 click plots the text in the plotter's own f1.
    Forms::show(QStringLiteral("fg"));
    fg* g = plotter();
    ASSERT_TRUE(g);
    for (const char* f : {"sin(x)", "cos(x)"}) {
        g->f1->setPlainText(QString::fromLatin1(f));
        click(g->Command1);
    }
    EXPECT_EQ(c->f1->text(), QStringLiteral("cos(x)"));
    // Replotting a stored curve: the last stored one stays in the box.
    g->f1->setPlainText(QStringLiteral("sin(x)"));
    click(g->Command1);
    EXPECT_EQ(c->f1->text(), QStringLiteral("cos(x)"));
}

TEST_F(TaylorWindowTest, GrapheDrawsFunctionAndPolynomialMeetingAtX0) {
    struct Case {
        const char* formula;
        const char* point;
        double x0;
        const char* x1;
        const char* x2;
        const char* locale = "en_US";
    };
    // In a "," session too: x0 typed with "." and written with "." into the polynomial.
    for (const Case& k : {Case{"exp(x)", "1", 1, "0", "2"}, Case{"sin(x)", "-1.5", -1.5, "-2.5", "-0.5"},
                          Case{"exp(x)", "0.5", 0.5, "-0,5", "1,5", "fr_FR"},
                          Case{"sin(x)", "-1.5", -1.5, "-2,5", "-0,5", "fr_FR"}}) {
        SCOPED_TRACE(testing::Message() << k.formula << " " << k.locale);
        setLocale(k.locale);
        // The plotter is unloaded, its deletion flushed and its state reset, so Graphe builds a
        // fresh form whose range is x0 - 1 to x0 + 1. For example, x0 = -1.5 gives -2.5 and -0.5.
        Forms::unload(QStringLiteral("fg"));
        flushDeletes();
        fg::state() = fg::State();
        calc(QString::fromLatin1(k.formula), QString::fromLatin1(k.point));
        const QString poly = c->rt->text();
        click(c->Command54);
        fg* g = plotter();
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->isVisible());
        EXPECT_EQ(g->x1->text(), QString::fromLatin1(k.x1));
        EXPECT_EQ(g->x2->text(), QString::fromLatin1(k.x2));
        EXPECT_EQ(curves(g), (QStringList{QString::fromLatin1(k.formula), poly}));
        EXPECT_EQ(c->f1->text(), poly);
        // The polynomial follows the function around x0 (it is read around x0, also for a
        // negative x0).
        const int at = row_at(g, k.x0);
        // At x0 only the rounding of the constant term to three decimals separates the curves,
        // hence the 0.001 tolerance. The 0.01 tolerance at x0 - 0.9 allows for the truncated
        // higher terms.
        EXPECT_NEAR(g->ch1->value(at, 1), g->ch1->value(at, 2), 0.001);
        EXPECT_NEAR(g->ch1->value(at, 1), k.formula[0] == 'e' ? std::exp(k.x0) : std::sin(k.x0), 1e-9);
        const int edge = row_at(g, k.x0 - 0.9);
        EXPECT_NEAR(g->ch1->value(edge, 1), g->ch1->value(edge, 2), 0.01);
    }
}

TEST_F(TaylorWindowTest, GrapheReadsTheFormulaBeforeThePlotterRewritesIt) {
    // A curve stored earlier is redrawn (and written into f1) as soon as the range changes.
    Forms::show(QStringLiteral("fg"));
    plotter()->f1->setPlainText(QStringLiteral("cos(x)"));
    click(plotter()->Command1);
    calc(QStringLiteral("x^2"), QStringLiteral("0"));
    click(c->Command54);
    // The cos curve stored earlier is drawn again beside the new function and its polynomial,
    // giving three columns.
    EXPECT_EQ(curves(plotter()), (QStringList{"cos(x)", "x^2", c->rt->text()}));
    EXPECT_EQ(c->f1->text(), c->rt->text());
}

TEST_F(TaylorWindowTest, PlotterClosedWhileGrapheYields) {
    // The user closes the plotter during the first pause: Graphe stops there.
    calc(QStringLiteral("exp(x)"), QStringLiteral("0"));
    Forms::show(QStringLiteral("fg"));
    // DoEvents is turned on so that the queued unload runs inside Graphe's first pause. It is
    // turned off again after the click so that later code does not pump events.
    vb::setDoEventsEnabled(true);
    QMetaObject::invokeMethod(
        plotter(),
        [] {
            Forms::unload(QStringLiteral("fg"));
            flushDeletes();
        },
        Qt::QueuedConnection);
    click(c->Command54);
    vb::setDoEventsEnabled(false);
    EXPECT_EQ(plotter(), nullptr);
    // Graphe stopped before the function was stored, so the plotter's stored curves stay empty and
    // f1 keeps its formula.
    EXPECT_EQ(fg::state().courbes.stored(), QStringList());  // the function was not plotted
    EXPECT_EQ(c->f1->text(), QStringLiteral("exp(x)"));
}

TEST_F(TaylorWindowTest, EnglishTexts) {
    c->ln_Click(1);
    EXPECT_EQ(c->lbl_taylor_f->text(), QStringLiteral("Enter a function y =  f(x):"));
    EXPECT_EQ(c->lbl_taylor_x->text(), QStringLiteral("Taylor series around x ="));
    EXPECT_EQ(c->lbl_precision->text(), QStringLiteral("Precision:"));
    EXPECT_EQ(c->lbl_degre->text(), QStringLiteral("Degree"));
    EXPECT_EQ(c->Command54->text(), QStringLiteral("Graph"));
    EXPECT_EQ(c->Command55->text(), QStringLiteral("Calc"));
}

}  // namespace
