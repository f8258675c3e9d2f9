/*
 * Tests taylor::expand, which turns a formula and an expansion point x0 into seven coefficient
 * texts (boxes, degrees 0 to 6), a point text tx and a polynomial text, and tests its helpers
 * fround, fsgn, x_text and read_point. The case tables run in loops under SCOPED_TRACE, so a
 * failing row names its formula. The fixture's setLocale switches the decimal separator: boxes, tx
 * and the coefficients in the polynomial follow it, while the (x-x0) shift keeps a point. On any
 * failure the boxes and text come back empty, but tx is still filled.
 */
#include <QStringList>
#include <cmath>

#include "calculator/taylor_engine.h"
#include "core/expression.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

// Lets gtest print a QString in a failed expectation as quoted text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using TaylorEngineTest = AppFixture;

// Copies the expansion's boxes into a QStringList, so a whole row compares against the table in
// one EXPECT_EQ.
QStringList boxes(const taylor::Expansion& e) { return QStringList(e.boxes.begin(), e.boxes.end()); }


// Rows show the formatting rules. Boxes of degree 1 and up round to three decimals (1/6 gives
// "0.167"). Box 0 is shown unrounded (3.33333333333333 for 1/x at 0.3), while the polynomial
// writes it as 3.333. A coefficient's sign becomes the joining operator, and a nonzero x0 becomes
// (x-x0) or (x+|x0|).
TEST_F(TaylorEngineTest, FormulasGiveTheirBoxesAndPolynomial) {
    struct Case {
        const char* formula;
        double x0;
        QStringList boxes;
        const char* text;
    };
    const Case cases[] = {
        {"exp(x)", 0, {"1", "1", "0.5", "0.167", "0.042", "0.008", "0.001"},
         "1+(1*x)+(0.5*(x^2))+(0.167*(x^3))+(0.042*(x^4))+(0.008*(x^5))+(0.001*(x^6))"},
        // Even function: the odd coefficients are exactly 0 and have no term.
        {"exp(-(x^2))", 0, {"1", "0", "-1", "0", "0.5", "0", "-0.167"}, "1-(1*(x^2))+(0.5*(x^4))-(0.167*(x^6))"},
        {"x^3", 2, {"8", "12", "6", "1", "0", "0", "0"}, "8+(12*(x-2))+(6*((x-2)^2))+(1*((x-2)^3))"},
        {"sin(x)", 0, {"0", "1", "0", "-0.167", "0", "0.008", "0"}, "0+(1*x)-(0.167*(x^3))+(0.008*(x^5))"},
        {"x^2", -1.5, {"2.25", "-3", "1", "0", "0", "0", "0"}, "2.25-(3*(x+1.5))+(1*((x+1.5)^2))"},
        // A "-" before a power subtracts the power.
        {"1-x^2", 0.5, {"0.75", "-1", "-1", "0", "0", "0", "0"}, "0.75-(1*(x-0.5))-(1*((x-0.5)^2))"},
        {"1-x^0.5", 0.25, {"0.5", "-1", "1", "-2", "5", "-14", "42"},
         "0.5-(1*(x-0.25))+(1*((x-0.25)^2))-(2*((x-0.25)^3))+(5*((x-0.25)^4))-(14*((x-0.25)^5))+(42*((x-0.25)^6))"},
        // Degree 1 tiny but not zero: shown as 0 and kept as a term.
        {"0.00001*x+x^2", 0, {"0", "0", "1", "0", "0", "0", "0"}, "0+(0*x)+(1*(x^2))"},
        // Large coefficients keep every digit shown.
        {"1/(1-x)", 0.9, {"10", "100", "1000", "10000", "100000", "1000000", "10000000"},
         "10+(100*(x-0.9))+(1000*((x-0.9)^2))+(10000*((x-0.9)^3))+(100000*((x-0.9)^4))+(1000000*((x-0.9)^5))+"
         "(10000000*((x-0.9)^6))"},
        {"1/x", 0.3, {"3.33333333333333", "-11.111", "37.037", "-123.457", "411.523", "-1371.742", "4572.474"},
         "3.333-(11.111*(x-0.3))+(37.037*((x-0.3)^2))-(123.457*((x-0.3)^3))+(411.523*((x-0.3)^4))-"
         "(1371.742*((x-0.3)^5))+(4572.474*((x-0.3)^6))"},
        {"x^2", 1e20, {"1E+40", "2E+20", "1", "0", "0", "0", "0"},
         "10000000000000000000000000000000000000000+(200000000000000000000*(x-100000000000000000000))+"
         "(1*((x-100000000000000000000)^2))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        // The formulas are plain ASCII, so fromLatin1 reads them unchanged.
        const auto e = taylor::expand(QString::fromLatin1(c.formula), c.x0);
        EXPECT_EQ(e.failure, taylor::Failure::None);
        EXPECT_EQ(boxes(e), c.boxes);
        EXPECT_EQ(e.text, QString::fromLatin1(c.text));
    }
}

// Round trip: the polynomial text, fed back to the evaluator, must approximate exp near x0.
TEST_F(TaylorEngineTest, PolynomialReadsBackAroundX0) {
    // The evaluator reads the text as the polynomial around x0, also with a "," separator
    // and a negative x0.
    for (const char* locale : {"en_US", "fr_FR"}) {
        // Covers both a decimal point and a decimal comma; under fr_FR the evaluator must read
        // commas in the coefficients alongside the point in the shift.
        setLocale(locale);
        for (double x0 : {0.0, 0.5, -1.5}) {
            SCOPED_TRACE(testing::Message() << locale << " x0=" << x0);
            const auto e = taylor::expand(QStringLiteral("exp(x)"), x0);
            // At x0 only the degree 0 term remains, so the error is just its three-decimal
            // rounding: e^0.5 is about 1.6487, written 1.649.
            const double at_x0 = functions::evaluate_fx(e.text, x0).value();
            EXPECT_NEAR(at_x0, std::exp(x0), 0.001);
            // At x0+0.3 the cut after degree 6 and the rounding of every coefficient add up, hence
            // the looser 0.002.
            EXPECT_NEAR(functions::evaluate_fx(e.text, x0 + 0.3).value(), std::exp(x0 + 0.3), 0.002);
        }
    }
    setLocale("fr_FR");
    const auto e = taylor::expand(QStringLiteral("exp(x)"), 0.5);
    // The point text follows the locale.
    EXPECT_EQ(e.tx, QStringLiteral("0,5"));
    EXPECT_EQ(e.boxes[2], QStringLiteral("0,824"));
    // Coefficients carry the comma ("1,649", "0,824"), but the shift stays "(x-0.5)" with a point.
    EXPECT_TRUE(e.text.startsWith(QStringLiteral("1,649+(1,649*(x-0.5))+(0,824*((x-0.5)^2))"))) << e.text.toStdString();
    // x_text keeps a point under fr_FR as well, and turns a negative point into a plus.
    EXPECT_EQ(taylor::x_text(-1.25), QStringLiteral("(x+1.25)"));
}

// No boxes and no polynomial where the formula does not read, fails at x0 or has no derivative.
TEST_F(TaylorEngineTest, NoExpansionWhereItFails) {
    using taylor::Failure;
    // Each row gives a formula, a point and the Failure kind expand must report.
    const struct {
        const char* f;
        double x0;
        Failure failure;
    } cases[] = {
        {"sqrt(x)", 0, Failure::NoDerivative},
        {"abs(x)", 0, Failure::NoDerivative},
        {"1/x", 0, Failure::Undefined},
        {"log(x)", 0, Failure::Undefined},
        {"1/0*x", 1, Failure::Undefined},
        {"ln(x)", 1, Failure::Unreadable},  // not one of the names
        {"abc", 1, Failure::Unreadable},
        {"sin((", 1, Failure::Unreadable},
        {"sin(x", 1, Failure::Unreadable},
        {"x 2", 1, Failure::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " at " << c.x0);
        const auto e = taylor::expand(QString::fromLatin1(c.f), c.x0);
        EXPECT_EQ(e.failure, c.failure);
        // Even on failure, tx holds the point as vb::Str writes it.
        EXPECT_EQ(e.tx, vb::Str(c.x0));
        // A failure gives seven empty boxes, not zeros.
        EXPECT_EQ(boxes(e), QStringList(7, QString()));
        EXPECT_EQ(e.text, QString());
    }
}

// fround takes its argument by reference. It returns the three-decimal rounding, and it zeroes the
// caller's value only for the smallest magnitudes (±0.00009 here). For example, 0.0004 rounds to 0
// but keeps its value, and -2.0004 rounds to -2 and is left as is.
TEST_F(TaylorEngineTest, SmallValueRuleSignsAndPoint) {
    struct Round {
        double v, rounded, after;
    };
    for (const Round& r : {Round{0.00009, 0, 0}, Round{-0.00009, 0, 0}, Round{0.0004, 0, 0.0004},
                           Round{0.1666666, 0.167, 0.1666666}, Round{-2.0004, -2, -2.0004}}) {
        double v = r.v;
        EXPECT_DOUBLE_EQ(taylor::fround(v), r.rounded) << r.v;
        EXPECT_DOUBLE_EQ(v, r.after) << r.v;
    }
    // Zero counts as positive, so a zero coefficient joins with "+".
    EXPECT_EQ(taylor::fsgn(0), QStringLiteral("+"));
    EXPECT_EQ(taylor::fsgn(-0.001), QStringLiteral("-"));
    EXPECT_EQ(taylor::x_text(0), QStringLiteral("x"));
    EXPECT_EQ(taylor::x_text(0.5), QStringLiteral("(x-0.5)"));
    EXPECT_EQ(taylor::x_text(-1.5), QStringLiteral("(x+1.5)"));
    EXPECT_EQ(taylor::x_text(0.00001), QStringLiteral("(x-0.00001)"));  // never an exponent

    // An empty point box reads as 0.
    EXPECT_EQ(taylor::read_point(QString()), 0);
    EXPECT_EQ(taylor::read_point(QStringLiteral("1.5")), 1.5);
    // No point from the digits before a stray character, nor from 0 for a word.
    EXPECT_EQ(taylor::read_point(QStringLiteral("-2.5abc")), std::nullopt);
    EXPECT_EQ(taylor::read_point(QStringLiteral("abc")), std::nullopt);
    // Before setLocale switches to fr_FR, a comma is not a decimal separator, and the whole text
    // is refused.
    EXPECT_EQ(taylor::read_point(QStringLiteral("1,5")), std::nullopt);
    // A number beyond double range gives no point.
    EXPECT_EQ(taylor::read_point(QStringLiteral("1e400")), std::nullopt);
    setLocale("fr_FR");
    // What "Calc" writes back into the box reads as the same number.
    EXPECT_EQ(taylor::read_point(vb::Str(1.5)), 1.5);
    // Under fr_FR a point still reads, so both separators are accepted there.
    EXPECT_EQ(taylor::read_point(QStringLiteral("1.5")), 1.5);
}

}  // namespace
