/*
 * Tests taylor::series_of, which returns a Series c of kDegree+1 Taylor coefficients of a formula
 * at x0, together with a Failure. Expected coefficients come from closed forms built with
 * binomial, geometric and scaled, and from central differences of functions::evaluate_fx. Further
 * checks use random formulas compared against the same evaluator, so the series must keep the
 * evaluator's own reading of the text, including its left-to-right operator order. The fixture
 * sets Module1::pi before each test, and the atn and exp(sin) cases read it back. Failure rows
 * also require every coefficient to be zero.
 */
#include <cmath>
#include <random>

#include "calculator/taylor_series.h"
#include "core/expression.h"
#include "core/program_state.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

namespace {

using taylor::Failure;
using taylor::kDegree;
using taylor::Series;

class TaylorSeriesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // 4*atan(1) is pi. Setting it in SetUp gives every test the same value, whatever ran
        // before.
        Module1::pi = 4 * std::atan(1.0);
    }
};

// (a + h)^p as a series in h, from the binomial coefficients.
Series binomial(double a, double p) {
    // The coefficient of h^k is C(p,k)*a^(p-k). For a=4, p=2.5 this gives 32, then 2.5*8=20, then
    // 1.875*2=3.75.
    Series s{};
    double c = 1;
    for (int k = 0; k <= kDegree; ++k) {
        s[k] = c * std::pow(a, p - k);
        // Advances C(p,k) to C(p,k+1) by one multiply, so no factorials are formed.
        c *= (p - k) / (k + 1);
    }
    return s;
}

// The coefficients of a sum (-1)^k r^k q-series: q * r^k alternating, e.g. 1/x.
Series geometric(double first, double ratio) {
    // Gives first*ratio^k. For 1/x at -2, first=-0.5 and ratio=0.5 give -0.5, -0.25, -0.125 and so
    // on.
    Series s{};
    for (int k = 0; k <= kDegree; ++k) s[k] = first * std::pow(ratio, k);
    return s;
}

// Multiplies every coefficient by f; for example, exp at 2 is e^2 times exp's series at 0.
Series scaled(double f, Series s) {
    for (double& v : s) v *= f;
    return s;
}

TEST_F(TaylorSeriesTest, KnownCoefficientsAtZeroAndElsewhere) {
    const double s1 = std::sin(1.0), c1 = std::cos(1.0), e = std::exp(1.0), e2 = std::exp(2.0);
    // Uses the pi set in SetUp, so atn at 1 is compared with the same pi/4.
    const double pi = Module1::pi;
    struct Case {
        const char* formula;
        double x0;
        Series c;
    };
    const Case cases[] = {
        {"sin(x)", 0, {0, 1, 0, -1. / 6, 0, 1. / 120, 0}},
        {"sin(x)", 1, {s1, c1, -s1 / 2, -c1 / 6, s1 / 24, c1 / 120, -s1 / 720}},
        {"cos(x)", 0, {1, 0, -1. / 2, 0, 1. / 24, 0, -1. / 720}},
        {"cos(x)", 1, {c1, -s1, -c1 / 2, s1 / 6, c1 / 24, -s1 / 120, -c1 / 720}},
        {"exp(x)", 0, {1, 1, 1. / 2, 1. / 6, 1. / 24, 1. / 120, 1. / 720}},
        {"exp(x)", 2, scaled(e2, {1, 1, 1. / 2, 1. / 6, 1. / 24, 1. / 120, 1. / 720})},
        {"log(1+x)", 0, {0, 1, -1. / 2, 1. / 3, -1. / 4, 1. / 5, -1. / 6}},
        {"log(1+x)", 1, {std::log(2.0), 1. / 2, -1. / 8, 1. / 24, -1. / 64, 1. / 160, -1. / 384}},
        {"log(x)", 0.1, {std::log(0.1), 10, -50, 1000. / 3, -2500, 20000, -1e6 / 6}},
        {"1/x", 0.3, geometric(1 / 0.3, -1 / 0.3)},
        {"1/x", -2, geometric(-0.5, 0.5)},
        {"1/(1-x)", 0, {1, 1, 1, 1, 1, 1, 1}},
        {"1/(1-x)", 0.9, {10, 100, 1e3, 1e4, 1e5, 1e6, 1e7}},
        {"x^2.5", 4, binomial(4, 2.5)},
        {"x^2.5", 1, binomial(1, 2.5)},
        {"sqrt(x)", 1, binomial(1, 0.5)},
        {"atn(x)", 0, {0, 1, 0, -1. / 3, 0, 1. / 5, 0}},
        {"atn(x)", 1, {pi / 4, 1. / 2, -1. / 4, 1. / 12, 0, -1. / 40, 1. / 48}},
        {"exp(sin(x))", 0, {1, 1, 1. / 2, 0, -1. / 8, -1. / 15, -1. / 240}},
        {"exp(sin(x))", pi / 2, scaled(e, {1, 0, -1. / 2, 0, 1. / 6, 0, -31. / 720})},
        // Large arguments and values: nothing is lost to the size of the numbers.
        {"sin(x)", 1e4, {std::sin(1e4), std::cos(1e4), -std::sin(1e4) / 2, -std::cos(1e4) / 6, std::sin(1e4) / 24,
                         std::cos(1e4) / 120, -std::sin(1e4) / 720}},
        {"x^3", 10, {1000, 300, 30, 1, 0, 0, 0}},
        {"x^2", 1e20, {1e40, 2e20, 1, 0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.formula << " at " << k.x0);
        const auto r = taylor::series_of(QString::fromLatin1(k.formula), k.x0);
        ASSERT_EQ(r.failure, Failure::None);
        for (int j = 0; j <= kDegree; ++j)
            EXPECT_NEAR(r.c[j], k.c[j], 1e-9 * std::fabs(k.c[j]) + 1e-13) << "degree " << j;
    }
}

// Degree 2 is f''/2, so the second difference (p-2z+m)/h^2 is halved through the 2*h*h
// denominator.
TEST_F(TaylorSeriesTest, EveryNamedFunctionAgreesWithItsDerivatives) {
    // Each of the 32 functions at a point of its domain: the series against central
    // differences of the evaluator itself (degrees 1 and 2).
    const struct {
        const char* name;
        double x0;
    } cases[] = {
        {"sin", 0.7},      {"cos", 0.7},      {"tan", 0.7},       {"exp", 0.7},      {"log", 0.7},
        {"atn", 0.7},      {"abs", -0.7},     {"sgn", -0.7},      {"sqr", 0.7},      {"sqrt", 0.7},
        {"int", 0.7},      {"arcsin", 0.7},   {"arccos", 0.7},    {"arcsec", 1.7},   {"arcsec", -1.7},
        {"arccosec", 1.7}, {"arccosec", -1.7}, {"arccotan", 0.7}, {"arccotan", -0.7},
        {"sec", 0.7},      {"cosec", 0.7},    {"cotan", 0.7},     {"hsin", 0.7},     {"hcos", 0.7},
        {"htan", 0.7},     {"hsec", 0.7},     {"hcosec", 0.7},    {"hcotan", 0.7},   {"harcsin", -0.7},
        {"harccos", 1.7},  {"harctan", 0.7},  {"harccotan", 1.7}, {"harcsec", 0.7},  {"harccosec", -0.7},
        {"harccosec", 0.7},
    };
    // One step for every case; the second difference loses more digits at this step, hence its
    // 1e-4 tolerance against 1e-6 for the slope.
    const double h = 1e-4;
    for (const auto& k : cases) {
        const QString f = QString::fromLatin1(k.name) + QStringLiteral("(x)");
        SCOPED_TRACE(testing::Message() << k.name << " at " << k.x0);
        const auto r = taylor::series_of(f, k.x0);
        ASSERT_EQ(r.failure, Failure::None);
        const double m = *functions::evaluate_fx(f, k.x0 - h), z = *functions::evaluate_fx(f, k.x0),
                     p = *functions::evaluate_fx(f, k.x0 + h);
        // Degree 0 is compared exactly: the series must give the evaluator's value bit for bit.
        EXPECT_EQ(r.c[0], z);
        EXPECT_NEAR(r.c[1], (p - m) / (2 * h), 1e-6 * std::max(1.0, std::fabs(r.c[1])));
        EXPECT_NEAR(r.c[2], (p - 2 * z + m) / (2 * h * h), 1e-4 * std::max(1.0, std::fabs(r.c[2])));
    }
}

// At x0=1 each column is a coefficient in h=x-1. For example, "3(x+1)^2" read as (3(x+1))^2 is
// 9(2+h)^2 = 36+36h+9h^2.
TEST_F(TaylorSeriesTest, SameReadingAsTheEvaluator) {
    // The evaluator's left-to-right rules give these polynomials (coefficients at 1).
    const double l2 = std::log(2.0);
    struct Case {
        const char* formula;
        Series c;
    };
    const Case cases[] = {
        {"2*x^2", {4, 8, 4, 0, 0, 0, 0}},     // (2x)^2: no precedence
        {"x^2*3", {3, 6, 3, 0, 0, 0, 0}},
        {"-x^2", {1, 2, 1, 0, 0, 0, 0}},      // (-x)^2
        {"2^-x", scaled(0.5, {1, -l2, l2 * l2 / 2, -l2 * l2 * l2 / 6, std::pow(l2, 4) / 24, -std::pow(l2, 5) / 120,
                              std::pow(l2, 6) / 720})},  // the sign belongs to the operand
        {"x*-x", {-1, -2, -1, 0, 0, 0, 0}},
        {"x--x", {2, 2, 0, 0, 0, 0, 0}},
        {"2x", {2, 2, 0, 0, 0, 0, 0}},        // a number before the variable multiplies it
        {"3(x+1)^2", {36, 36, 9, 0, 0, 0, 0}},  // (3(x+1))^2: left to right
        {"1E-1*x", {0.1, 0.1, 0, 0, 0, 0, 0}},
        {"exp (x-1)", {1, 1, 1. / 2, 1. / 6, 1. / 24, 1. / 120, 1. / 720}},  // a name, a blank, its group
        {"x\\1+x", {2, 1, 0, 0, 0, 0, 0}},
        {"abs(x^2-4)", {3, -2, -1, 0, 0, 0, 0}},
        // A "-" between operands subtracts the whole term after it.
        {"1-x^2", {0, -2, -1, 0, 0, 0, 0}},
        {"2-x^2*3", {-1, -6, -3, 0, 0, 0, 0}},  // 2-((x^2)*3)
        {"x-x^3", {0, -2, -3, -1, 0, 0, 0}},
        {"1-x^0.5", {0, -1. / 2, 1. / 8, -1. / 16, 5. / 128, -7. / 256, 21. / 1024}},
        {"x--x^2", {0, -1, -1, 0, 0, 0, 0}},    // x-((-x)^2): the operand's own sign first
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.formula);
        const QString f = QString::fromLatin1(k.formula);
        const auto r = taylor::series_of(f, 1);
        ASSERT_EQ(r.failure, Failure::None);
        // Compares with the evaluator's optional result directly; an empty optional would fail the
        // equality.
        EXPECT_EQ(r.c[0], functions::evaluate_fx(f, 1));
        // An absolute 1e-12 is enough, since every expected coefficient here is of modest size.
        for (int j = 0; j <= kDegree; ++j) EXPECT_NEAR(r.c[j], k.c[j], 1e-12) << "degree " << j;
    }
}

// A random formula of the evaluator's pieces, mostly well formed.
QString random_formula(std::mt19937& gen, int depth) {
    static const char* const names[] = {"sin", "cos", "tan", "exp", "log", "atn", "abs", "sgn", "sqr", "sqrt",
                                        "int", "arcsin", "arccos", "arcsec", "arccosec", "arccotan", "sec",
                                        "cosec", "cotan", "hsin", "hcos", "htan", "hsec", "hcosec", "hcotan",
                                        "harcsin", "harccos", "harctan", "harccotan", "harcsec", "harccosec"};
    // "x" appears three times to weight the variable, "2x" exercises a number before the variable,
    // and "ab" is an unknown name, so some texts fail to read.
    static const char* const atoms[] = {"x", "x", "x", "2", "0.5", "3", "2x", "ab"};
    // "*-" and "^-" give signed operands, and " " puts two operands side by side with a blank,
    // which the failure table below expects to be Undefined for "x x".
    static const char* const ops[] = {"+", "-", "*", "/", "\\", "^", "*-", "^-", " "};
    // A uniform index in [0, n) from the shared generator, so the sequence depends only on the
    // seed.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
    auto operand = [&]() -> QString {
        // Beyond depth 3 only atoms are drawn, which bounds the recursion.
        const int kind = depth > 3 ? 0 : pick(4);
        if (kind == 0) return QString::fromLatin1(atoms[pick(std::size(atoms))]);
        if (kind == 1) return QLatin1Char('(') + random_formula(gen, depth + 1) + QLatin1Char(')');
        if (kind == 2) return QStringLiteral("-(") + random_formula(gen, depth + 1) + QLatin1Char(')');
        return QString::fromLatin1(names[pick(std::size(names))]) + QLatin1Char('(') + random_formula(gen, depth + 1) +
               QLatin1Char(')');
    };
    QString t = operand();
    // Adds 0 to 3 further operator and operand pairs.
    for (int n = pick(4); n > 0; --n) t += QString::fromLatin1(ops[pick(std::size(ops))]) + operand();
    return t;
}

TEST_F(TaylorSeriesTest, RandomTextsKeepTheEvaluatorsValue) {
    // Whatever the text, the series fails where the evaluator fails at x0; elsewhere degree 0
    // is bit for bit what the evaluator gives, and the slope follows the evaluator's values
    // around x0.
    std::mt19937 gen(11);
    const double h = 1e-6;
    int smooth = 0, checked = 0;
    for (double x0 : {0.37, 0.0, 1.0, -1.3, 2.5}) {
        for (int i = 0; i < 4000; ++i) {
            const QString t = random_formula(gen, 0);
            SCOPED_TRACE(testing::Message() << t.toStdString() << " at " << x0);
            const auto r = taylor::series_of(t, x0);
            const auto v = functions::evaluate_fx(t, x0);
            if (!v) {
                // Wherever the evaluator fails at x0, the series must fail too.
                ASSERT_NE(r.failure, Failure::None);
                continue;
            }
            // The reverse does not hold: the series may refuse a point the evaluator can compute
            // (a corner, a pole one step away), and such texts are skipped.
            if (r.failure != Failure::None) continue;
            ++smooth;
            for (double c : r.c) ASSERT_TRUE(vb::finite(c));
            ASSERT_EQ(r.c[0], *v);
            // The slope from difference quotients, where two steps agree (not across a
            // singular point a step away) and the values are not so large that their
            // rounding (or a staircase of int) shows at the step.
            if (std::fabs(r.c[0]) > 1e9) continue;
            auto slope = [&](double step) -> std::optional<double> {
                const auto p = functions::evaluate_fx(t, x0 + step), m = functions::evaluate_fx(t, x0 - step);
                if (!p || !m) return std::nullopt;
                return (*p - *m) / (2 * step);
            };
            // Two steps a factor of 10 apart must agree; disagreement means a singular point or a
            // jump near x0, and the text is skipped.
            const auto d = slope(h), d10 = slope(h / 10);
            if (!d || !d10) continue;
            // 1e-4 relative to the slope, plus the rounding of values of size |c0| magnified by
            // 1/h. For c0=1e6 that adds 1e-14*1e6/1e-6 = 0.01.
            const double tol = 1e-4 * std::max(1.0, std::fabs(*d)) + 1e-14 * std::fabs(r.c[0]) / h;
            if (std::fabs(*d - *d10) > tol) continue;
            ++checked;
            ASSERT_NEAR(r.c[1], *d, tol);
        }
    }
    // Keeps the test from passing by skipping: over 1000 texts must be smooth, and at least half
    // of those must get a slope check.
    EXPECT_GT(smooth, 1000);
    EXPECT_GT(checked, smooth / 2);
}

// Covers each Failure kind: NoDerivative at poles, holes, corners and steps; OutOfRange when a
// coefficient or an intermediate leaves double range; Undefined wherever the evaluator fails; and
// None where the point is smooth after all.
TEST_F(TaylorSeriesTest, FailuresAreSaid) {
    struct Case {
        const char* formula;
        double x0;
        Failure failure;
    };
    const Case cases[] = {
        {"1/x", 0, Failure::NoDerivative},              // a pole
        {"1/(1-x)", 1, Failure::NoDerivative},
        {"x^(-2)", 0, Failure::NoDerivative},
        {"sin(x)/x", 0, Failure::NoDerivative},         // a hole
        {"sqrt(x)", 0, Failure::NoDerivative},
        {"log(x)", 0, Failure::NoDerivative},
        {"x^2.5", 0, Failure::NoDerivative},
        {"abs(x)", 0, Failure::NoDerivative},
        {"sgn(x)", 0, Failure::NoDerivative},
        {"int(x)", 2, Failure::NoDerivative},
        {"int(0-x*x)", 0, Failure::NoDerivative},
        {"arcsin(x)", 1, Failure::NoDerivative},
        {"arccotan(x)", 0, Failure::NoDerivative},
        {"harctan(x)", -1, Failure::NoDerivative},
        {"cotan(x)", 0, Failure::NoDerivative},
        {"(-2)^x", 3, Failure::NoDerivative},           // a number at integers only
        {"x\\1", 2.5, Failure::NoDerivative},           // a rounding boundary
        {"rnd(x)", 0.5, Failure::NoDerivative},
        {"1/x", 1e-300, Failure::OutOfRange},           // 1/x^2 = 1E+600
        {"1E400/1E399*x", 1, Failure::OutOfRange},      // worked in doubles, 1E400 has none
        {"1E-200*1E-200*1E200*1E200*x", 1, Failure::OutOfRange},
        // The evaluator fails at x0: so does the expansion.
        {"sqrt(-1)*x", 0, Failure::Undefined},
        {"log(x)", -1, Failure::Undefined},
        {"arcsec(x)", 0.7, Failure::Undefined},
        {"1/0+x", 1, Failure::Undefined},
        {"x/(x-x)", 1, Failure::Undefined},
        {"5-abc*x", 1, Failure::Undefined},
        {"x x", 1, Failure::Undefined},
        {"(x+1", 1, Failure::Undefined},
        {"XX+x", 1, Failure::Undefined},
        // Where the function is smooth all the same.
        {"abs(x^2)", 0, Failure::None},
        {"int(x^2)", 0, Failure::None},
        {"x^2", 0, Failure::None},
        {"0^x", 1, Failure::None},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.formula << " at " << k.x0);
        const auto r = taylor::series_of(QString::fromLatin1(k.formula), k.x0);
        EXPECT_EQ(r.failure, k.failure);
        if (k.failure != Failure::None) {
            // On failure no partial series is left: every coefficient is 0.
            for (double v : r.c) EXPECT_EQ(v, 0);
        }
    }
}

// The same formula written with a comma under fr_FR and a point under en_US must give
// 0.5*(4+h)^2.5.
TEST_F(TaylorSeriesTest, DecimalCommaReadsTheSameFormula) {
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        SCOPED_TRACE(locale);
        const QString f = QString::fromLatin1(locale[0] == 'f' ? "x^2,5*0,5" : "x^2.5*0.5");
        const auto r = taylor::series_of(f, 4);
        ASSERT_EQ(r.failure, Failure::None);
        const Series want = scaled(0.5, binomial(4, 2.5));
        for (int j = 0; j <= kDegree; ++j) EXPECT_NEAR(r.c[j], want[j], 1e-12 * std::fabs(want[j]) + 1e-15);
    }
}

}  // namespace
