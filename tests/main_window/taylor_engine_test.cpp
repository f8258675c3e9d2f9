#include <QStringList>
#include <cmath>

#include "app/functions.h"
#include "app/vbconv.h"
#include "main_window/taylor_engine.h"
#include "support/fixture.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using TaylorEngineTest = AppFixture;

QStringList boxes(const taylor::Expansion& e) { return QStringList(e.boxes.begin(), e.boxes.end()); }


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
        // Degree 1 tiny but not zero: shown as 0 and kept as a term.
        {"0.00001*x+x^2", 0, {"0", "0", "1", "0", "0", "0", "0"}, "0+(0*x)+(1*(x^2))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const auto e = taylor::expand(QString::fromLatin1(c.formula), c.x0, 1);
        EXPECT_EQ(boxes(e), c.boxes);
        EXPECT_EQ(e.text, QString::fromLatin1(c.text));
    }
}

TEST_F(TaylorEngineTest, TrueCoefficientsAtEveryPrecision) {
    struct Case {
        const char* name;
        double (*f)(double);
        double x0;
        double c[7];
    };
    const double e5 = std::exp(5.0), s = std::sin(1e4), co = std::cos(1e4);
    const Case cases[] = {
        {"exp", [](double x) { return std::exp(x); }, 0, {1, 1, 1. / 2, 1. / 6, 1. / 24, 1. / 120, 1. / 720}},
        {"exp at 5", [](double x) { return std::exp(x); }, 5,
         {e5, e5, e5 / 2, e5 / 6, e5 / 24, e5 / 120, e5 / 720}},
        {"log(1+x)", [](double x) { return std::log1p(x); }, 0, {0, 1, -1. / 2, 1. / 3, -1. / 4, 1. / 5, -1. / 6}},
        {"1/x at 1", [](double x) { return 1 / x; }, 1, {1, -1, 1, -1, 1, -1, 1}},
        {"atan", [](double x) { return std::atan(x); }, 0, {0, 1, 0, -1. / 3, 0, 1. / 5, 0}},
        {"sqrt at 1", [](double x) { return std::sqrt(x); }, 1,
         {1, 1. / 2, -1. / 8, 1. / 16, -5. / 128, 7. / 256, -21. / 1024}},
        // Large values: rounding must not show up as higher terms.
        {"x^3 at 10", [](double x) { return x * x * x; }, 10, {1000, 300, 30, 1, 0, 0, 0}},
        {"sin at 10000", [](double x) { return std::sin(x); }, 1e4,
         {s, co, -s / 2, -co / 6, s / 24, co / 120, -s / 720}},
    };
    for (int p : {1, 12, 50, 100}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " p=" << p);
            const auto got = taylor::coefficients(c.f, c.x0, p);
            for (int j = 0; j <= taylor::kDegree; ++j) {
                ASSERT_TRUE(got[j].has_value()) << j;
                EXPECT_NEAR(*got[j], c.c[j], 5e-6 * std::max(1.0, std::fabs(c.c[j]))) << "degree " << j;
            }
        }
    }
}

TEST_F(TaylorEngineTest, NearASingularitySmallStepsWin) {
    // Large steps leave the domain of log (the evaluator then gives what it can); the
    // coefficients -(-10)^j / j stay exact to about six digits.
    const auto e = taylor::expand(QStringLiteral("log(x)"), 0.1, 1);
    EXPECT_NEAR(e.c[0], std::log(0.1), 1e-12);
    for (int j = 1; j <= taylor::kDegree; ++j) {
        const double truth = -std::pow(-10.0, j) / j;
        EXPECT_NEAR(e.c[j], truth, 1e-5 * std::fabs(truth)) << j;
    }
    // 1/x near its pole, from a plain function: the sixth coefficient is 1/0.3^7.
    const auto c = taylor::coefficients([](double x) { return 1 / x; }, 0.3, 1);
    for (int j = 0; j <= taylor::kDegree; ++j) {
        const double truth = std::pow(-1.0, j) / std::pow(0.3, j + 1);
        EXPECT_NEAR(*c[j], truth, 1e-5 * std::fabs(truth)) << j;
    }
}

TEST_F(TaylorEngineTest, PolynomialReadsBackAroundX0) {
    // The evaluator reads the text as the polynomial around x0, also with a "," separator
    // and a negative x0.
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        for (double x0 : {0.0, 0.5, -1.5}) {
            SCOPED_TRACE(testing::Message() << locale << " x0=" << x0);
            const auto e = taylor::expand(QStringLiteral("exp(x)"), x0, 1);
            const double at_x0 = functions::eval_fx(e.text, x0);
            EXPECT_NEAR(at_x0, std::exp(x0), 0.001);
            EXPECT_NEAR(functions::eval_fx(e.text, x0 + 0.3), std::exp(x0 + 0.3), 0.002);
        }
    }
    setLocale("fr_FR");
    const auto e = taylor::expand(QStringLiteral("exp(x)"), 0.5, 1);
    EXPECT_EQ(e.tx, QStringLiteral("0,5"));
    EXPECT_EQ(e.boxes[2], QStringLiteral("0,824"));
    EXPECT_TRUE(e.text.startsWith(QStringLiteral("1,649+(1,649*(x-0,5))+(0,824*((x-0,5)^2))"))) << e.text.toStdString();
}

TEST_F(TaylorEngineTest, FailuresCountAsZero) {
    // So far out that x0 + k*h is x0 for the evaluator: no coefficient beyond degree 0.
    const auto far = taylor::expand(QStringLiteral("x^2"), 1e20, 1);
    EXPECT_EQ(boxes(far), (QStringList{"1E+40", "0", "0", "0", "0", "0", "0"}));
    EXPECT_FALSE(far.text.contains(QLatin1Char('*')));
    // Values that are not numbers: every rung fails, and nothing non-finite reaches a text.
    const auto nan = taylor::coefficients([](double) { return std::nan(""); }, 0, 1);
    for (const auto& c : nan) EXPECT_FALSE(c.has_value());
    const auto e = taylor::assemble(0, nan);
    EXPECT_EQ(boxes(e), (QStringList{"0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(e.text, QStringLiteral("0"));
    // An unreadable formula gives whatever the evaluator gives, as finite texts.
    for (const QString& f : {QStringLiteral("sin(("), QStringLiteral("1/0*x"), QStringLiteral("abc")}) {
        const auto u = taylor::expand(f, 1, 1);
        for (const QString& b : u.boxes) EXPECT_TRUE(vb::CDbl(b).has_value()) << b.toStdString();
        EXPECT_FALSE(u.text.contains(QLatin1String("nan"), Qt::CaseInsensitive));
        EXPECT_FALSE(u.text.contains(QLatin1String("inf"), Qt::CaseInsensitive));
    }
}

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
    EXPECT_EQ(taylor::fsgn(0), QStringLiteral("+"));
    EXPECT_EQ(taylor::fsgn(-0.001), QStringLiteral("-"));
    EXPECT_EQ(taylor::x_text(0), QStringLiteral("x"));
    EXPECT_EQ(taylor::x_text(0.5), QStringLiteral("(x-0.5)"));
    EXPECT_EQ(taylor::x_text(-1.5), QStringLiteral("(x+1.5)"));
    EXPECT_EQ(taylor::x_text(0.00001), QStringLiteral("(x-0.00001)"));  // never an exponent

    EXPECT_EQ(taylor::read_point(QString()), 0);
    EXPECT_EQ(taylor::read_point(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(taylor::read_point(QStringLiteral("-2.5abc")), -2.5);
    setLocale("fr_FR");
    // What "Calc" writes back into the box reads as the same number.
    EXPECT_EQ(taylor::read_point(vb::Str(1.5)), 1.5);
    EXPECT_EQ(taylor::read_point(QStringLiteral("1.5")), 1.5);
}

}  // namespace
