#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "core/expression.h"
#include "core/maths.h"
#include "core/program_state.h"
#include "support/fixture.h"

namespace {

class MathTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
    }
};

const double PI = 4 * std::atan(1.0);

struct Case {
    const char* name;
    std::optional<double> (*fn)(double);
    double x;
    std::optional<double> expected;  // nullopt: the call fails
};

TEST_F(MathTest, EdgeValuesAndFailures) {
    const Case cases[] = {
        {"arcsin(1)", Module1::arcsin, 1, PI / 2},
        {"arcsin(-1)", Module1::arcsin, -1, -PI / 2},
        {"arcsin(0.5)", Module1::arcsin, 0.5, PI / 6},
        {"arcsin(1.0000001)", Module1::arcsin, 1.0000001, std::nullopt},
        {"arccos(1)", Module1::arccos, 1, 0.0},
        {"arccos(-1)", Module1::arccos, -1, PI},
        {"arccos(0)", Module1::arccos, 0, PI / 2},
        {"arccos(-2)", Module1::arccos, -2, std::nullopt},
        {"arccosec(2)", Module1::arccosec, 2, PI / 6},
        {"arccosec(1)", Module1::arccosec, 1, PI / 2},  // arcsin(1 / x)
        {"arccosec(-1)", Module1::arccosec, -1, -PI / 2},
        {"arccosec(0.5)", Module1::arccosec, 0.5, std::nullopt},
        {"arccotan(0)", Module1::arccotan, 0, PI / 2},
        {"arccotan(-1)", Module1::arccotan, -1, -PI / 4},
        {"arccotan(1)", Module1::arccotan, 1, PI / 4},
        {"sec(0)", Module1::sec, 0, 1.0},
        {"cosec(0)", Module1::cosec, 0, std::nullopt},
        {"cotan(0)", Module1::cotan, 0, std::nullopt},
        {"cotan(pi/4)", Module1::cotan, PI / 4, 1.0},
        {"hsin(1)", Module1::hsin, 1, std::sinh(1.0)},
        {"hcos(-2)", Module1::hcos, -2, std::cosh(2.0)},
        {"htan(0.5)", Module1::htan, 0.5, std::tanh(0.5)},
        {"hsin(711)", Module1::hsin, 711, std::nullopt},
        {"hcos(-711)", Module1::hcos, -711, std::nullopt},
        {"htan(-800)", Module1::htan, -800, -1.0},  // finite where exp(800) is not
        {"hsec(800)", Module1::hsec, 800, std::nullopt},  // not 0, below the smallest normal double
        {"hcotan(0)", Module1::hcotan, 0, std::nullopt},
        {"hcosec(0)", Module1::hcosec, 0, std::nullopt},
        {"hsec(0)", Module1::hsec, 0, 1.0},
        {"harcsin(-2)", Module1::harcsin, -2, std::asinh(-2.0)},
        {"harccos(1)", Module1::harccos, 1, 0.0},
        {"harccos(0.5)", Module1::harccos, 0.5, std::nullopt},
        {"harccos(-1)", Module1::harccos, -1, std::nullopt},
        {"harctan(0.5)", Module1::harctan, 0.5, std::atanh(0.5)},
        {"harctan(1)", Module1::harctan, 1, std::nullopt},
        {"harctan(-1)", Module1::harctan, -1, std::nullopt},
        {"harccotan(2)", Module1::harccotan, 2, std::atanh(0.5)},
        {"harccotan(1)", Module1::harccotan, 1, std::nullopt},
        {"harccotan(0.5)", Module1::harccotan, 0.5, std::nullopt},
        {"harcsec(1)", Module1::harcsec, 1, 0.0},
        {"harcsec(0.5)", Module1::harcsec, 0.5, std::acosh(2.0)},
        {"harcsec(0)", Module1::harcsec, 0, std::nullopt},
        {"harcsec(-0.5)", Module1::harcsec, -0.5, std::nullopt},
        {"harcsec(2)", Module1::harcsec, 2, std::nullopt},
        {"harccosec(-1)", Module1::harccosec, -1, -std::log(1 + std::sqrt(2.0))},
        {"harccosec(0)", Module1::harccosec, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = c.fn(c.x);
        ASSERT_EQ(r.has_value(), c.expected.has_value());
        if (r) {
            EXPECT_NEAR(*r, *c.expected, 1e-12);
        }
    }
}

// Every digit right near 0 and far from it, where the forms through exp and log lose them
// (values worked out with bc -l at 40 digits).
TEST_F(MathTest, HyperbolicFunctionsKeepTheirDigits) {
    const struct {
        const char* name;
        std::optional<double> (*fn)(double);
        double x, expected;
    } cases[] = {
        {"hsin(1E-10)", Module1::hsin, 1e-10, 1e-10},
        {"htan(1E-10)", Module1::htan, 1e-10, 1e-10},
        {"harcsin(1E-10)", Module1::harcsin, 1e-10, 1e-10},
        {"harctan(1E-10)", Module1::harctan, 1e-10, 1e-10},
        {"hsin(1E-3)", Module1::hsin, 1e-3, 1.000000166666675e-3},
        {"harctan(1E-3)", Module1::harctan, 1e-3, 1.00000033333353e-3},
        {"harcsin(-1E5)", Module1::harcsin, -1e5, -12.2060726455552},
        {"hsin(710)", Module1::hsin, 710, 1.11699738308086e308},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = c.fn(c.x);
        ASSERT_TRUE(r.has_value());
        EXPECT_NEAR(*r, c.expected, 5e-15 * std::fabs(c.expected));
    }
}

// A rational is rounded exactly, however close it lies to a midpoint between two doubles or
// between two 15-digit texts (values by Python's fractions).
TEST_F(MathTest, RationalsAreRoundedExactly) {
    const mpq_class tiny(1, mpz_class("1" + std::string(60, '0')));  // 1E-60
    const mpq_class midpoint = mpq_class(mpz_class(1) << 53) + 1;     // between 2^53 and 2^53 + 2
    EXPECT_EQ(numeric::round_once(mpq_class(midpoint - tiny)).value_or(0), 9007199254740992.0);
    EXPECT_EQ(numeric::round_once(mpq_class(midpoint + tiny)).value_or(0), 9007199254740994.0);
    EXPECT_EQ(numeric::round_once(midpoint).value_or(0), 9007199254740992.0);  // to even

    const struct {
        mpq_class q;
        const char* text;
        long exp10;
    } digits[] = {
        {mpq_class(1, 3), "333333333333333", 0},
        {mpq_class(-2, 3), "-666666666666667", 0},
        {mpq_class(1234567890123445, mpz_class("10000000000000000")), "123456789012344", 0},  // half to even
        {mpq_class(1234567890123445, mpz_class("10000000000000000")) + tiny, "123456789012345", 0},
        {mpq_class(19999999999999995, 10), "200000000000000", 16},  // the carry
        {mpq_class(1, 1000), "100000000000000", -2},
    };
    for (const auto& c : digits) {
        SCOPED_TRACE(c.text);
        const numeric::Digits d = numeric::digits15(c.q);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.exp10, c.exp10);
    }
}

// The exact value of a decimal text ("." as its separator).
mpq_class decimal(const char* text) { return functions::Number::read(QString::fromLatin1(text))->rational(); }

// A double's 15 significant digits as "d.dddddddddddddde+x", the form of the table below.
std::string digits(double v) {
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14).ptr;
    std::string s(buf, end);
    if (const auto e = s.find('e'); s[e + 2] == '0' && s.size() > e + 3) s.erase(e + 2, 1);  // e+05 -> e+5
    return s;
}

// Values on a 15-digit midpoint and a hair (about 1E-60 of the value) beside one: the square of
// a midpoint (exact: half to even), that square 1E-60 above and below, and ln, e^x, sin, cos at
// 70-digit arguments whose value lies within about 1E-70 of a midpoint. Working precisions of
// 96 and 128 bits agree on either side there; only a bound decides. References: mpmath at 400
// digits, rounded half to even to 15 digits with Python's decimal module.
TEST_F(MathTest, ValuesOnAndBesideMidpointsAreDecidedByABound) {
    const struct {
        const numeric::Function& f;
        const char* x;
        const char* shown;
    } cases[] = {
        {numeric::Sqrt, "1.5241578753238792577351411370250000", "1.23456789012346e+0"},
        {numeric::Sqrt, "1.5241578753238792577351411370250000000000000000000000000000010000", "1.23456789012346e+0"},
        {numeric::Sqrt, "1.5241578753238792577351411370249999999999999999999999999999990000", "1.23456789012345e+0"},
        {numeric::Sqrt, "9.0000000000000300000000000000250000", "3.00000000000000e+0"},
        {numeric::Sqrt, "9.0000000000000300000000000000250000000000000000000000000000010000", "3.00000000000001e+0"},
        {numeric::Sqrt, "9.0000000000000300000000000000249999999999999999999999999999990000", "3.00000000000000e+0"},
        {numeric::Sqrt, "4.9999999999999996549199496975625000E-1", "7.07106781186548e-1"},
        {numeric::Sqrt, "4.9999999999999996549199496975625000000000000000000000000000010000E-1", "7.07106781186548e-1"},
        {numeric::Sqrt, "4.9999999999999996549199496975624999999999999999999999999999990000E-1", "7.07106781186547e-1"},
        {numeric::Sqrt, "1.0000000000000100000000000000250000E-320", "1.00000000000000e-160"},
        {numeric::Sqrt, "1.0000000000000100000000000000250000000000000000000000000000010000E-320", "1.00000000000001e-160"},
        {numeric::Sqrt, "1.0000000000000100000000000000249999999999999999999999999999990000E-320", "1.00000000000000e-160"},
        {numeric::Log, "3.436893084346001855947265641322245965402124377147124508282703138997957", "1.23456789012345e+0"},
        {numeric::Exp, "2.107210223156511119549886686774552563422493848852840077051691685000338E-1", "1.23456789012345e+0"},
        {numeric::Log, "2.008553692318776816861314559317149175117602701235392760434399947103033E+1", "3.00000000000001e+0"},
        {numeric::Exp, "1.098612288668111358061911903587803482425268337143737106055680058946136", "3.00000000000000e+0"},
        {numeric::Log, "2.028114981647472401620408097113244241388417793733407369903880409047231", "7.07106781186548e-1"},
        {numeric::Exp, "-3.465735902799726892166210909728394748401612345081357688655468519685644E-1", "7.07106781186547e-1"},
        {numeric::Log, "2.202646579480660638462892661197699039928536969491221900626569946182306E+4", "9.99999999999999e+0"},
        {numeric::Exp, "2.302585092994045184017991454684239207601101488587106309366661218675906", "1.00000000000000e+1"},
        {numeric::Sin, "1.237725724391577510858738149386835265527713068942875706599085440613112E-1", "1.23456789012346e-1"},
        {numeric::Cos, "1.447023754355738868145447876701067915545813392793265339827563752092597", "1.23456789012346e-1"},
        {numeric::Sin, "9.999999999999999876874441412177944121244504406664410728315049004170456E-1", "8.41470984807896e-1"},
        {numeric::Cos, "5.707963267948966315438775504219570299741342590211118376559673957368626E-1", "8.41470984807896e-1"},
        {numeric::Sin, "-5.235987755982982957268380409209155299289460021683301507808647739757578E-1", "-5.00000000000000e-1"},
        {numeric::Cos, "2.094395102393194914958159732560666972027530701855883061268337070129666", "-5.00000000000000e-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const numeric::Outcome<double> r = numeric::value_at(c.f, decimal(c.x));
        ASSERT_TRUE(r);
        EXPECT_EQ(digits(*r), c.shown);
    }
}

// Arguments that 16384 bits do not hold are reduced by whole turns with the bits their size
// needs (mpmath at 100100 digits).
TEST_F(MathTest, HugeAnglesAreReducedWithTheirOwnBits) {
    const struct {
        const numeric::Function& f;
        const char* x;
        const char* shown;
    } cases[] = {
        {numeric::Sin, "1E8000", "8.73055290550897e-1"},  {numeric::Cos, "1E8000", "-4.87621225585074e-1"},
        {numeric::Tan, "1E8000", "-1.79043742302923e+0"}, {numeric::Sin, "1E4933", "9.85276082671971e-1"},
        {numeric::Sin, "1E100000", "1.72237674247312e-1"}, {numeric::Cos, "1E100000", "-9.85055421572754e-1"},
        {numeric::Tan, "1E100000", "-1.74850744917799e-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const numeric::Outcome<double> r = numeric::value_at(c.f, decimal(c.x));
        ASSERT_TRUE(r);
        EXPECT_EQ(digits(*r), c.shown);
    }
}

// Exact values are decided exactly, at the points where they are exact (ln 1, arccos 1, a
// square root, a rational power), and poles are undefined.
TEST_F(MathTest, ExactValuesAndPoles) {
    EXPECT_EQ(numeric::value_at(numeric::Log, 1.0).value_or(-1), 0.0);
    EXPECT_EQ(numeric::value_at(numeric::Acos, 1.0).value_or(-1), 0.0);
    EXPECT_EQ(numeric::value_at(numeric::Cos, 0.0).value_or(-1), 1.0);
    EXPECT_EQ(numeric::value_at(numeric::Sqrt, decimal("0.25")).value_or(-1), 0.5);
    EXPECT_EQ(numeric::value_at(numeric::Cotan, 0.0).reason(), numeric::Reason::Undefined);
    EXPECT_EQ(numeric::value_at(numeric::Coth, 0.0).reason(), numeric::Reason::Undefined);
    EXPECT_EQ(numeric::value_at(numeric::Exp, decimal("-1E6")).reason(), numeric::Reason::OutOfRange);
    // 8^(2/3) = 4 and 0,0016^(-1/4) = 5 exactly; 2^0,5 from its ball.
    EXPECT_EQ(numeric::power_value(mpq_class(8), mpq_class(2, 3)).value_or(-1), 4.0);
    EXPECT_EQ(numeric::power_value(decimal("0.0016"), mpq_class(-1, 4)).value_or(-1), 5.0);
    EXPECT_EQ(numeric::power_value(mpq_class(2), mpq_class(1, 2)).value_or(-1), std::sqrt(2.0));
}

TEST_F(MathTest, ArcsinAndArccosAreExactAtTheEnds) {
    EXPECT_EQ(Module1::arcsin(1), PI * 0.5);
    EXPECT_EQ(Module1::arcsin(-1), PI * -0.5);
    EXPECT_EQ(Module1::arccos(-1), PI);
}

TEST_F(MathTest, ArcsecFailsInsideMinusOneOne) {
    EXPECT_EQ(Module1::arcsec(0.5), std::nullopt);
    EXPECT_EQ(Module1::arcsec(0), std::nullopt);
    EXPECT_EQ(Module1::arcsec(-0.99), std::nullopt);
    EXPECT_EQ(Module1::arcsec(1), 0.0);
    EXPECT_EQ(Module1::arcsec(-1), PI);
    EXPECT_NEAR(*Module1::arcsec(2), PI / 3, 1e-12);
    EXPECT_NEAR(*Module1::arcsec(-2), 2 * PI / 3, 1e-12);
}

TEST_F(MathTest, Atan2TakesTheAbscissaFirst) {
    struct {
        double x, y;
        std::optional<double> expected;
    } cases[] = {
        {0, 0, std::nullopt},      {-1, 0, PI},          {1, 0, 0.0},
        {0, 2, PI / 2},            {0, -2, -PI / 2},     {1, 1, PI / 4},
        {-1, 1, 3 * PI / 4},       {-1, -1, -3 * PI / 4}, {2, -2, -PI / 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "atan2(" << c.x << ", " << c.y << ")");
        const auto r = Module1::atan2(c.x, c.y);
        ASSERT_EQ(r.has_value(), c.expected.has_value());
        if (r) {
            EXPECT_NEAR(*r, *c.expected, 1e-12);
        }
    }
    const auto near_minus_pi = Module1::atan2(-1, -0.0001);
    ASSERT_TRUE(near_minus_pi);
    EXPECT_GT(*near_minus_pi, -PI);
    EXPECT_LT(*near_minus_pi, -PI + 0.001);
}

TEST_F(MathTest, Atan2OnVariantsReadsTextsInTheUserFormat) {
    setLocale("fr_FR");
    EXPECT_NEAR(*Module1::atan2_v(vb::Variant(QStringLiteral("-1,0")), vb::Variant(1.0)), 3 * PI / 4, 1e-12);
    EXPECT_FALSE(Module1::atan2_v(vb::Variant(QStringLiteral("abc")), vb::Variant(1.0)));
    EXPECT_FALSE(Module1::atan2_v(vb::Variant(), vb::Variant()));  // empty is 0: the origin
}

TEST_F(MathTest, RemplaceReplacesEachOccurrenceOnce) {
    struct {
        const char *text, *find, *repl, *expected;
    } cases[] = {
        {"1.5E-07", "E-", "/10^", "1.5/10^07"},
        {"a.b.c", ".", ",", "a,b,c"},
        {"a.b.c", ".", ".", "a.b.c"},
        {"2E5E3", "E", "*10^", "2*10^5*10^3"},
        {"10^05", "10^0", "10^", "10^5"},
        {"£+£*£", "£", "(1.5)", "(1.5)+(1.5)*(1.5)"},
        {"abc", "x", "y", "abc"},
        {"ABC", "b", "y", "ABC"},   // case-sensitive
        {"abc", "", "y", "abc"},    // empty search text: unchanged
        {"aaa", "a", "ba", "bababa"},  // repl ending with find still ends
        {"a.b.c", ".", "", "abc"},
    };
    for (const auto& c : cases) {
        QString t = QString::fromUtf8(c.text);
        Module1::remplace(t, QString::fromUtf8(c.find), QString::fromUtf8(c.repl));
        EXPECT_EQ(t, QString::fromUtf8(c.expected)) << c.text << " / " << c.find << " / " << c.repl;
    }
}

}  // namespace
