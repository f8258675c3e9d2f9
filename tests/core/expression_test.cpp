#include <cmath>
#include <random>

#include "core/expression.h"
#include "core/program_state.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

namespace {

class FunctionsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
    }
};

double eval(const char* text) { return functions::eval_expr(QString::fromUtf8(text)); }

TEST_F(FunctionsTest, ReadsLeftToRightWithTheOriginalRules) {
    struct {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"2+3*4", 14},
        {"2*3^2", 36},        // no precedence among * / \ ^
        {"2^-1", 1},          // "-" replaces the unused "^"
        {"2*-3", -1},
        {"-3^2", 9},
        {"2(5)", 5},          // the word before a group is dropped
        {"(1+2)*sin(0)", 0},
        {"1/0", 1},           // the failing step is skipped
        {"5-abc", 10},        // -abc fails: the term 5 stays and is counted twice
        {"abc*2", 0},
        {"2 3", 3},
        {"2*3 4", 24},        // blank-separated operands reuse the operator
        {"sin (1)", 1},       // the blank separates the name from its group
        {"SIN(0)", 0},
        {"Sin(0)+COS(0)", 1},
        {"7\\2", 3},
        {"3.5\\1", 4},        // half-even rounding before the integer division
        {"2.5\\1", 2},
        {"-7\\2", -3},        // truncated toward zero
        {"2147483648\\1", 2147483648.0},  // outside 32 bits: the step fails
        {"(1+2", 1},          // no ")": the last character is lost
        {"2*(", 0},
        {"()", 0},
        {"sqrt(-1)", 0},
        {"1+sqrt(-1)", 1},
        {"1E3", 1000},
        {"1E-3", -3},         // "1E" is not a number; "-3" starts a new term
        {"(-8)^(1/3)", -8},   // undefined power: the term stays
        {"1E308*10", 1e308},  // overflow: the term stays
        {"sgn(-4)+abs(-2)+int(-1.5)", -1},
        {"log(0)+exp(0)", 1},
        {"harctan(0)+arcsec(-1)", 4 * std::atan(1.0)},
        {"foo(2)*3", 6},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(eval(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_NEAR(eval("sin(3.14159265358979)"), 3.2e-15, 1e-16);
}

TEST_F(FunctionsTest, TokensAreReadInTheUserFormat) {
    setLocale("fr_FR");
    EXPECT_DOUBLE_EQ(eval("2,5*2"), 5);
    EXPECT_DOUBLE_EQ(eval("2.5*2"), 5);  // "." is a decimal point there too
    EXPECT_DOUBLE_EQ(eval("2.5,5*2"), 0);  // not a number
}

TEST_F(FunctionsTest, EvalTermReadsOneOperand) {
    const QString text = QStringLiteral("12abc+sqrt(4) x");
    qsizetype pos = 0;
    const vb::Variant tok = functions::eval_term(text, pos);
    EXPECT_TRUE(tok.isText());
    EXPECT_EQ(tok.toString(), QStringLiteral("12abc"));
    EXPECT_EQ(pos, 5);
    pos = 6;
    const vb::Variant group = functions::eval_term(text, pos);
    ASSERT_TRUE(group.isNumber());
    EXPECT_EQ(*group.toDouble(), 2.0);
    EXPECT_EQ(pos, 13);
}

TEST_F(FunctionsTest, DeepNestingIsAFailingStepNotACrash) {
    const int within = functions::kMaxNesting - 1;
    EXPECT_DOUBLE_EQ(functions::eval_expr(QString(within, QLatin1Char('(')) + QStringLiteral("7") +
                                          QString(within, QLatin1Char(')'))),
                     7);
    const QString deep = QString(10000, QLatin1Char('(')) + QStringLiteral("7") + QString(10000, QLatin1Char(')'));
    EXPECT_DOUBLE_EQ(functions::eval_expr(deep), 0);
    EXPECT_DOUBLE_EQ(functions::eval_expr(QStringLiteral("5+") + deep), 5);
    EXPECT_DOUBLE_EQ(functions::eval_expr(QString(10000, QLatin1Char('('))), 0);
}

TEST_F(FunctionsTest, OddTextsAlwaysGiveAFiniteNumber) {
    const QString alphabet = QStringLiteral("0123456789.,()+-*/\\^ eExXsinqrtlogabc£");
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> len(0, 40), pick(0, static_cast<int>(alphabet.size()) - 1);
    for (int i = 0; i < 3000; ++i) {
        QString t;
        for (int n = len(gen); n > 0; --n) t += alphabet[pick(gen)];
        const double v = functions::eval_expr(t);
        ASSERT_TRUE(vb::finite(v)) << t.toStdString();
        ASSERT_TRUE(vb::finite(functions::eval_fx(t, 1e300))) << t.toStdString();
    }
}

TEST_F(FunctionsTest, EvalFxSubstitutesALoneX) {
    struct {
        const char* f;
        double x, expected;
    } cases[] = {
        {"x", 0.00005, 0.00005},  // exponent form would read back as 5E minus 05
        {"x", 1.5e20, 1.5e20},
        {"x", -1e-7, -1e-7},
        {"2x", 3, 3},
        {"exp(-(x^2))", 0, 1},
        {"exp(-(x^2))", 1, std::exp(-1.0)},
        {"-x^2", 3, 9},
        {"x^2", -3, 9},
        {"XX", 5, 0},
        {"max(x)", 5, 5},
        {"x*x+1", 0.5, 1.25},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(functions::eval_fx(QString::fromUtf8(c.f), c.x), c.expected) << c.f << " at " << c.x;
    EXPECT_DOUBLE_EQ(functions::eval_fx(QStringLiteral("x"), std::nan("")), 0);
}

TEST_F(FunctionsTest, EvalFxWritesTheValueInTheUserFormat) {
    setLocale("fr_FR");
    EXPECT_DOUBLE_EQ(functions::eval_fx(QStringLiteral("x*2"), 1.5), 3);
    EXPECT_EQ(functions::plain_number(0.00005), QStringLiteral("0,00005"));
    EXPECT_EQ(functions::plain_number(-1.5e20), QStringLiteral("-150000000000000000000"));
}

TEST_F(FunctionsTest, RndFollowsItsArgument) {
    const double first = eval("rnd(1)");
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1);
    EXPECT_EQ(static_cast<double>(static_cast<float>(first)), first);  // single precision
    EXPECT_EQ(eval("rnd(0)"), first);
    EXPECT_NE(eval("rnd(1)"), first);
    const double fixed = eval("rnd(-2)");
    eval("rnd(1)");
    EXPECT_EQ(eval("rnd(-2)"), fixed);
    EXPECT_NE(eval("rnd(-3)"), fixed);
    EXPECT_EQ(eval("rnd(0)"), eval("rnd(-3)"));
}

}  // namespace
