#include <charconv>
#include <cmath>
#include <optional>
#include <random>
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

// The first try (double-double arithmetic, each rounding and each series' remainder bounded, some
// 1E-29 of the value in all) beside 15-digit midpoints and points halfway between two doubles, for
// each function that has one: at an argument of up to 28 digits the value lies 1E-26 to 1E-23 from
// the boundary, outside the bound, and the try decides; at 45 digits within about 1E-40 of it
// (exactly on it for the squares of midpoints), inside the bound, and the try must leave it to
// the balls; beside a power of ten too. References: mpmath at 300 digits, the double round_once
// gives and the text rounded half to even.
TEST_F(MathTest, TheFirstTryDecidesOnlyOutsideItsBound) {
    const struct {
        const numeric::Function& f;
        const char* x;
        double value;
        const char* shown;
        bool first;  // decided by the first try
    } cases[] = {
        {numeric::Sin, "0.9999999999999999876874441", 0x1.aed548f090cedp-1, "8.41470984807896e-1", true},  // 3e-26 of the value from a 15-digit midpoint
        {numeric::Sin, "0.999999999999999987687444141217794412124450441", 0x1.aed548f090ceep-1, "8.41470984807897e-1", false},  // 2e-46 of the value from a 15-digit midpoint
        {numeric::Sin, "1.0000000000000000994522984", 0x1.aed548f090cefp-1, "8.41470984807897e-1", true},  // 1e-26 of the value from halfway between two doubles
        {numeric::Sin, "1.00000000000000009945229837948554561042374964", 0x1.aed548f090cefp-1, "8.41470984807897e-1", false},  // 4e-46 of the value from halfway between two doubles
        {numeric::Sin, "100000.4999999999999998928744", -0x1.ca7e13c8a7c7dp-2, "-4.47746571657212e-1", true},  // 8e-23 of the value from a 15-digit midpoint
        {numeric::Sin, "100000.499999999999999892874439571458153931335", -0x1.ca7e13c8a7c7dp-2, "-4.47746571657212e-1", false},  // 9e-40 of the value from a 15-digit midpoint
        {numeric::Sin, "100000.4999999999999999734139", -0x1.ca7e13c8a7c7fp-2, "-4.47746571657213e-1", true},  // 5e-23 of the value from halfway between two doubles
        {numeric::Sin, "100000.499999999999999973413876032494027886561", -0x1.ca7e13c8a7c7ep-2, "-4.47746571657213e-1", false},  // 2e-40 of the value from halfway between two doubles
        {numeric::Cos, "1.0000000000000002583582091", 0x1.14a280fb50689p-1, "5.40302305868139e-1", true},  // 7e-26 of the value from a 15-digit midpoint
        {numeric::Cos, "1.00000000000000025835820905586479974239089928", 0x1.14a280fb50689p-1, "5.40302305868139e-1", false},  // 6e-45 of the value from a 15-digit midpoint
        {numeric::Cos, "0.9999999999999998774518680", 0x1.14a280fb5068cp-1, "5.40302305868140e-1", true},  // 7e-26 of the value from halfway between two doubles
        {numeric::Cos, "0.999999999999999877451867956155457568638704931", 0x1.14a280fb5068dp-1, "5.40302305868140e-1", false},  // 5e-46 of the value from halfway between two doubles
        {numeric::Cos, "-300000.2500000000000001062371", -0x1.facb2947aa321p-1, "-9.89831247327945e-1", true},  // 2e-24 of the value from a 15-digit midpoint
        {numeric::Cos, "-300000.250000000000000106237087778384664744036", -0x1.facb2947aa322p-1, "-9.89831247327946e-1", false},  // 7e-41 of the value from a 15-digit midpoint
        {numeric::Cos, "-300000.2500000000000006811259", -0x1.facb2947aa321p-1, "-9.89831247327945e-1", true},  // 3e-24 of the value from halfway between two doubles
        {numeric::Cos, "-300000.250000000000000681125923009402278187626", -0x1.facb2947aa320p-1, "-9.89831247327945e-1", false},  // 1e-41 of the value from halfway between two doubles
        {numeric::Tan, "-1.0000000000000008084886320", -0x1.8eb245cbee3b3p+0, "-1.55740772465491e+0", true},  // 9e-26 of the value from a 15-digit midpoint
        {numeric::Tan, "-1.00000000000000080848863195964404251328062633", -0x1.8eb245cbee3b3p+0, "-1.55740772465491e+0", false},  // 8e-45 of the value from a 15-digit midpoint
        {numeric::Tan, "-0.9999999999999999856495721", -0x1.8eb245cbee3a5p+0, "-1.55740772465490e+0", true},  // 1e-25 of the value from halfway between two doubles
        {numeric::Tan, "-0.999999999999999985649572145556747017162688362", -0x1.8eb245cbee3a5p+0, "-1.55740772465490e+0", false},  // 1e-45 of the value from halfway between two doubles
        {numeric::Tan, "1.570699999999999999585273839", 0x1.446a9e8d1a88ap+13, "1.03813274175713e+4", true},  // 3e-24 of the value from a 15-digit midpoint
        {numeric::Tan, "1.57069999999999999958527383932356096544181745", 0x1.446a9e8d1a88ap+13, "1.03813274175713e+4", false},  // 4e-41 of the value from a 15-digit midpoint
        {numeric::Tan, "1.570700000000000000002981270", 0x1.446a9e8d1a8a4p+13, "1.03813274175714e+4", true},  // 3e-24 of the value from halfway between two doubles
        {numeric::Tan, "1.57070000000000000000298126973251031366958537", 0x1.446a9e8d1a8a3p+13, "1.03813274175714e+4", false},  // 5e-41 of the value from halfway between two doubles
        {numeric::Atan, "1.000000000000000380768678", 0x1.921fb54442d19p-1, "7.85398163397448e-1", true},  // 2e-25 of the value from a 15-digit midpoint
        {numeric::Atan, "1.00000000000000038076867830836032105029460565", 0x1.921fb54442d1ap-1, "7.85398163397449e-1", false},  // 1e-45 of the value from a 15-digit midpoint
        {numeric::Atan, "1.000000000000000049789963", 0x1.921fb54442d19p-1, "7.85398163397448e-1", true},  // 3e-25 of the value from halfway between two doubles
        {numeric::Atan, "1.00000000000000004978996250514799642058005333", 0x1.921fb54442d19p-1, "7.85398163397448e-1", false},  // 2e-45 of the value from halfway between two doubles
        {numeric::Atan, "12345.67800049295380772", 0x1.921a664fe1dd2p+0, "1.57071532678843e+0", true},  // 1e-26 of the value from a 15-digit midpoint
        {numeric::Atan, "12345.6780004929538077228923639834468785219602", 0x1.921a664fe1dd3p+0, "1.57071532678844e+0", false},  // 1e-50 of the value from a 15-digit midpoint
        {numeric::Atan, "12345.6780000117175503", 0x1.921a664fe1dc5p+0, "1.57071532678843e+0", true},  // 2e-25 of the value from halfway between two doubles
        {numeric::Atan, "12345.6780000117175502587029133221395211678342", 0x1.921a664fe1dc4p+0, "1.57071532678843e+0", false},  // 1e-49 of the value from halfway between two doubles
        {numeric::Atan, "-9.999999999999998333313333E-6", -0x1.4f8b588e06852p-17, "-9.99999999966666e-6", true},  // 2e-26 of the value from a 15-digit midpoint
        {numeric::Atan, "-9.99999999999999833331333316666609523809529762E-6", -0x1.4f8b588e06853p-17, "-9.99999999966667e-6", false},  // 3e-47 of the value from a 15-digit midpoint
        {numeric::Atan, "-9.99999999999999704044615E-6", -0x1.4f8b588e06851p-17, "-9.99999999966666e-6", true},  // 1e-25 of the value from halfway between two doubles
        {numeric::Atan, "-9.99999999999999704044615109375722020705131710E-6", -0x1.4f8b588e06851p-17, "-9.99999999966666e-6", false},  // 4e-46 of the value from halfway between two doubles
        {numeric::Exp, "0.9999999999999999134157890", 0x1.5bf0a8b145769p+1, "2.71828182845905e+0", true},  // 3e-26 of the value from a 15-digit midpoint
        {numeric::Exp, "0.999999999999999913415788971088761162572033227", 0x1.5bf0a8b145769p+1, "2.71828182845905e+0", false},  // 4e-46 of the value from a 15-digit midpoint
        {numeric::Exp, "1.000000000000000028503268", 0x1.5bf0a8b145769p+1, "2.71828182845905e+0", true},  // 1e-25 of the value from halfway between two doubles
        {numeric::Exp, "1.00000000000000002850326810889529439458225726", 0x1.5bf0a8b145769p+1, "2.71828182845905e+0", false},  // 4e-45 of the value from halfway between two doubles
        {numeric::Exp, "500.2500000000000023426045119", 0x1.a23df509d4759p+721, "1.80224808238817e+217", true},  // 4e-26 of the value from a 15-digit midpoint
        {numeric::Exp, "500.250000000000002342604511862580357382159463", 0x1.a23df509d4759p+721, "1.80224808238817e+217", false},  // 1e-44 of the value from a 15-digit midpoint
        {numeric::Exp, "500.2500000000000000293741252", 0x1.a23df509d4748p+721, "1.80224808238816e+217", true},  // 2e-26 of the value from halfway between two doubles
        {numeric::Exp, "500.250000000000000029374125178890889677964117", 0x1.a23df509d4748p+721, "1.80224808238816e+217", false},  // 5e-43 of the value from halfway between two doubles
        {numeric::Exp, "-300.4999999999999999481500067", 0x1.629f5b5352a55p-434, "3.12254127723229e-131", true},  // 3e-26 of the value from a 15-digit midpoint
        {numeric::Exp, "-300.499999999999999948150006726589783456535441", 0x1.629f5b5352a54p-434, "3.12254127723228e-131", false},  // 4e-43 of the value from a 15-digit midpoint
        {numeric::Exp, "-300.4999999999999998357102000", 0x1.629f5b5352a56p-434, "3.12254127723229e-131", true},  // 4e-26 of the value from halfway between two doubles
        {numeric::Exp, "-300.499999999999999835710200041233369275244850", 0x1.629f5b5352a56p-434, "3.12254127723229e-131", false},  // 3e-43 of the value from halfway between two doubles
        {numeric::Log, "0.4999999999999999047086161", -0x1.62e42fefa39f0p-1, "-6.93147180559945e-1", true},  // 1e-25 of the value from a 15-digit midpoint
        {numeric::Log, "0.499999999999999904708616060729097364485603129", -0x1.62e42fefa39f0p-1, "-6.93147180559945e-1", false},  // 8e-46 of the value from a 15-digit midpoint
        {numeric::Log, "0.50000000000000003935080968", -0x1.62e42fefa39efp-1, "-6.93147180559945e-1", true},  // 1e-26 of the value from halfway between two doubles
        {numeric::Log, "0.500000000000000039350809684860413136551291876", -0x1.62e42fefa39eep-1, "-6.93147180559945e-1", false},  // 7e-46 of the value from halfway between two doubles
        {numeric::Log, "1.0000000000003631964017E+200", 0x1.cc845b54b54f8p+8, "4.60517018598809e+2", true},  // 2e-26 of the value from a 15-digit midpoint
        {numeric::Log, "1.00000000000036319640170912908297158699326386E+200", 0x1.cc845b54b54f8p+8, "4.60517018598809e+2", false},  // 6e-48 of the value from a 15-digit midpoint
        {numeric::Log, "1.00000000000005052055183E+200", 0x1.cc845b54b54f3p+8, "4.60517018598809e+2", true},  // 1e-26 of the value from halfway between two doubles
        {numeric::Log, "1.00000000000005052055182524726703386893442240E+200", 0x1.cc845b54b54f3p+8, "4.60517018598809e+2", false},  // 2e-49 of the value from halfway between two doubles
        {numeric::Log, "1.0000000000003526026987E-150", -0x1.5963447f87fb0p+8, "-3.45387763949107e+2", true},  // 5e-26 of the value from a 15-digit midpoint
        {numeric::Log, "1.00000000000035260269871826481896271185232572E-150", -0x1.5963447f87fb0p+8, "-3.45387763949107e+2", false},  // 9e-48 of the value from a 15-digit midpoint
        {numeric::Log, "1.00000000000004026928706E-150", -0x1.5963447f87fb5p+8, "-3.45387763949107e+2", true},  // 1e-26 of the value from halfway between two doubles
        {numeric::Log, "1.00000000000004026928706467733810047109006819E-150", -0x1.5963447f87fb5p+8, "-3.45387763949107e+2", false},  // 1e-47 of the value from halfway between two doubles
        {numeric::Sqrt, "1.999999999999999861967980", 0x1.6a09e667f3bcdp+0, "1.41421356237310e+0", true},  // 3e-26 of the value from a 15-digit midpoint
        {numeric::Sqrt, "1.99999999999999986196797987902500000000000000", 0x1.6a09e667f3bcdp+0, "1.41421356237310e+0", false},  // on a 15-digit midpoint
        {numeric::Sqrt, "2.0000000000000005874508380", 0x1.6a09e667f3bcdp+0, "1.41421356237310e+0", true},  // 1e-26 of the value from halfway between two doubles
        {numeric::Sqrt, "2.00000000000000058745083804323197373918052835", 0x1.6a09e667f3bcdp+0, "1.41421356237310e+0", false},  // 3e-46 of the value from halfway between two doubles
        {numeric::Sqrt, "1.000000000000010000000000100E-200", 0x1.bff2ee48e0558p-333, "1.00000000000001e-100", true},  // 5e-26 of the value from a 15-digit midpoint
        {numeric::Sqrt, "1.00000000000001000000000000002500000000000000E-200", 0x1.bff2ee48e0557p-333, "1.00000000000000e-100", false},  // on a 15-digit midpoint
        {numeric::Sqrt, "1.0000000000000001668808915E-200", 0x1.bff2ee48e0531p-333, "1.00000000000000e-100", true},  // 1e-26 of the value from halfway between two doubles
        {numeric::Sqrt, "1.00000000000000016688089147098823536530473391E-200", 0x1.bff2ee48e0531p-333, "1.00000000000000e-100", false},  // 2e-45 of the value from halfway between two doubles
        {numeric::Sqrt, "2.999999999999992054987869E+250", 0x1.06034270e2a9fp+416, "1.73205080756888e+125", true},  // 4e-26 of the value from a 15-digit midpoint
        {numeric::Sqrt, "2.99999999999999205498786876562500000000000000E+250", 0x1.06034270e2a9fp+416, "1.73205080756888e+125", false},  // on a 15-digit midpoint
        {numeric::Sqrt, "3.0000000000000004794057E+250", 0x1.06034270e2aa4p+416, "1.73205080756888e+125", true},  // 5e-24 of the value from halfway between two doubles
        {numeric::Sqrt, "3.00000000000000047940573005347316139060910693E+250", 0x1.06034270e2aa5p+416, "1.73205080756888e+125", false},  // 7e-46 of the value from halfway between two doubles
        // Beside a power of ten, where the digits change their place.
        {numeric::Cos, "0.00000001", 0x1.0000000000000p+0, "1.00000000000000e+0", true},  // 0.99999999999999995
        {numeric::Cos, "0.0000000447213595", 0x1.ffffffffffff7p-1, "9.99999999999999e-1", true},
        {numeric::Exp, "1E-16", 0x1.0000000000000p+0, "1.00000000000000e+0", true},  // 1.0000000000000001
        {numeric::Exp, "-3.3E-16", 0x1.ffffffffffffdp-1, "1.00000000000000e+0", true},  // 0.99999999999999967
        {numeric::Exp, "2.302585092994045", 0x1.3fffffffffffcp+3, "9.99999999999999e+0", true},  // 9.99999999999999316
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const mpq_class x = decimal(c.x);
        const std::optional<numeric::Outcome<double>> first = numeric::first_try(c.f, x);
        EXPECT_EQ(first.has_value(), c.first);
        if (first && *first) {
            EXPECT_EQ(**first, c.value);
        }
        const numeric::Outcome<double> r = numeric::value_at(c.f, x);
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, c.value);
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

// Arguments of long terms, or past 2^40 for a period's function, still have a first try: the
// angle's whole turns taken off the exact value by one product with 1 / (2 pi), a logarithm from
// the terms' leading bits and their sizes, the arctangent past 2^900 as +-pi / 2. Beside a
// midpoint (the sine 2E-230 above 0.1234567890123455, at 2 pi 1E30 plus its arcsine) the try
// must leave it to the balls. References: mpmath with the argument's bits and 400 more.
TEST_F(MathTest, LongArgumentsHaveAFirstTry) {
    const struct {
        const numeric::Function& f;
        const char* base;
        long n;  // x = base^n
        const char* shown;
        bool first;
    } cases[] = {
        {numeric::Sin, "12345678912345678", 77, "9.55344986185437e-1", true},
        {numeric::Cos, "1234567.891234567", 77, "6.54835908870073e-1", true},
        {numeric::Sin, "-12345678912345678", 77, "-9.55344986185437e-1", true},  // turns of a negative angle
        {numeric::Cos, "-1234567.891234567", 77, "6.54835908870073e-1", true},
        {numeric::Tan, "10915138826536094", 2904, "1.30621014183085e+0", true},  // 157,000 bits
        {numeric::Sin, "3.14159", 800, "9.64297461161834e-1", true},
        {numeric::Log, "1783", 96, "7.18661051314861e+2", true},
        {numeric::Log, "32245702186740", 46, "1.43080267069906e+3", true},
        {numeric::Log, "0.0000000032245702186740", 46, "-8.99413443410911e+2", true},
        {numeric::Atan, "77511155942251", 3120, "1.57079632679490e+0", true},
        {numeric::Atan, "-77511155942251", 3121, "-1.57079632679490e+0", true},
        {numeric::Sqrt, "123.456789", 120, "3.09669640661176e+125", true},
        {numeric::Exp, "1234567.891234567", -77, "1.00000000000000e+0", false},
        {numeric::Sin,
         "6283185307179586476925286766559.129540966777956501297515764827868142185583879312284826729559228295447144183158"
         "1934955525736391728795881413526324837971165025330170010562498263105497941015233049110821052390699452489051734"
         "897380710836891252252071852221664675749018",
         1, "1.23456789012346e-1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "^" + std::to_string(c.n));
        const mpq_class b = decimal(c.base);
        mpq_class x;
        mpz_pow_ui(x.get_num_mpz_t(), b.get_num_mpz_t(), static_cast<unsigned long>(std::labs(c.n)));
        mpz_pow_ui(x.get_den_mpz_t(), b.get_den_mpz_t(), static_cast<unsigned long>(std::labs(c.n)));
        if (c.n < 0) x = 1 / x;
        const std::optional<numeric::Outcome<double>> first = numeric::first_try(c.f, x);
        EXPECT_EQ(first.has_value(), c.first);
        const numeric::Outcome<double> r = numeric::value_at(c.f, x);
        ASSERT_TRUE(r);
        EXPECT_EQ(digits(*r), c.shown);
        if (first && *first) {
            EXPECT_EQ(**first, *r);
        }
    }
}

// An exact value from its text: a double in hexadecimal ("-0x1.8p-1"), a fraction ("1/3"), or a
// decimal.
mpq_class exact(const std::string& text) {
    const bool minus = text[0] == '-';
    const std::string rest = text.substr(minus ? 1 : 0);
    if (rest.starts_with("0x")) {
        double d = 0;
        std::from_chars(rest.data() + 2, rest.data() + rest.size(), d, std::chars_format::hex);
        return mpq_class(minus ? -d : d);
    }
    if (text.find('/') != std::string::npos) return mpq_class(text);
    return decimal(text.c_str());
}

// x^y: a function's value (a double) to a whole power, decimals to fractional powers, negative
// bases and exponents, bases near 1, values near the ends of the double range; and bases built
// from a boundary's root (a 15-digit midpoint, or halfway between two doubles): to 45 digits the
// power lies within about 1E-44 of the boundary, inside the first try's bound, which must leave
// it to the exact value or the balls; to 25 digits some 1E-24 from it, outside the bound, and the
// try decides. References: Python's fractions for whole and rational powers (exactly), mpmath at
// 400 digits for the others, rounded once with Python's decimal module.
TEST_F(MathTest, ThePowersFirstTryDecidesOnlyOutsideItsBound) {
    const struct {
        const char* x;
        const char* y;
        double value;
        const char* shown;  // nullptr: past the double range
        bool first;         // decided by the first try
    } cases[] = {
        {"0x1.12b9af7d765a5p-1", "77", 0x1.caeff1f58499ep-70, "1.51849610060763e-21", true},  // the double nearest sin 12
        {"0x1.12b9af7d765a5p-1", "76", 0x1.aba7f174729e2p-69, "2.82999020201464e-21", true},
        {"0x1.b70423b6ad1e4p-1", "4", 0x1.14c401732b4a2p-1, "5.40557904537895e-1", true},
        {"0x1.210386db6d55bp-3", "12", 0x1.125c815826251p-34, "6.23825482393566e-11", true},
        {"0x1.210386db6d55bp-3", "-12", 0x1.ddbc24728ad97p+33, "1.60301242610848e+10", true},
        {"0x1.210386db6d55bp-3", "7.8", 0x1.f3b6994563ccbp-23, "2.32697127494348e-7", true},
        {"0x1.14a280fb5068cp-1", "0.37", 0x1.97b45f053d645p-1, "7.96297997846246e-1", true},
        {"0x1.12b9af7d765a5p-1", "1024", 0x1.39181f34fee82p-920, "1.37987289115759e-277", true},
        {"7.5", "7.8", 0x1.985fb40efb47ep+22, "6.69079701463044e+6", true},
        {"7.5", "-7.8", 0x1.40f5f7d3a4363p-23, "1.49459025257133e-7", true},
        {"123456.789", "0.37", 0x1.3223ec0f7e31ep+6, "7.65350801869176e+1", true},
        {"2.5", "0.5", 0x1.94c583ada5b53p+0, "1.58113883008419e+0", true},
        {"2", "1/3", 0x1.428a2f98d728bp+0, "1.25992104989487e+0", true},
        {"0.001", "-2.5", 0x1.e286789a07f2fp+24, "3.16227766016838e+7", true},
        {"12345678901234567", "0.5", 0x1.a7daf1a71c71cp+26, "1.11111110611111e+8", true},
        {"98765.4321098765432", "-0.07", 0x1.c9cd4a9168396p-2, "4.47072186589190e-1", true},
        {"-7.5", "-13", -0x1.2832e835c6c7dp-38, "-4.20923890579262e-12", true},
        {"-7.5", "12", 0x1.d803b18605040p+34, "3.16763520240784e+10", true},
        {"-1.5", "1025", -0x1.806d222b7eba7p+599, "-3.11559165604995e+180", true},
        {"-0.999", "2000", 0x1.14e3b2d007fd3p-3, "1.35199925397500e-1", true},
        {"1.0000001", "9999", 0x1.00418fed5ab30p+0, "1.00100040001662e+0", true},
        {"1.0000001", "0.5", 0x1.000000d6bf948p+0, "1.00000005000000e+0", true},
        {"0.9999999999999999", "1000", 0x1.ffffffffffc7bp-1, "9.99999999999900e-1", true},
        {"1.000000000000001", "77", 0x1.000000000015bp+0, "1.00000000000008e+0", true},
        {"8", "1/3", 0x1p+1, "2.00000000000000e+0", true},
        {"2.25", "0.5", 0x1.8000000000000p+0, "1.50000000000000e+0", true},
        {"4.0000005", "2", 0x1.00000431bdec9p+4, "1.60000040000002e+1", false},  // on a 15-digit midpoint
        {"1.524157875323879257735141137025", "0.5", 0x1.3c0ca428c59f4p+0, "1.23456789012346e+0", false},  // on a 15-digit midpoint
        {"1.524157875323879257735141137025000000000000000000000000000001", "0.5", 0x1.3c0ca428c59f4p+0, "1.23456789012346e+0", false},  // 3e-61 of the value from a 15-digit midpoint
        {"1.524157875323879257735141137024999999999999999999999999999999", "0.5", 0x1.3c0ca428c59f3p+0, "1.23456789012345e+0", false},  // 3e-61 of the value from a 15-digit midpoint
        {"1.000000000000020000000000000150000000000000500000000000000625", "0.25", 0x1.0000000000016p+0, "1.00000000000000e+0", false},  // on a 15-digit midpoint
        {"1.881676372353649592334948886152846976321421375", "1/3", 0x1.3c0ca428c59f4p+0, "1.23456789012346e+0", false},  // on a 15-digit midpoint
        {"1.00274038466173561728094053899951910211016988", "77", 0x1.3c0ca428c59f3p+0, "1.23456789012345e+0", false},  // 3e-43 of the value from a 15-digit midpoint
        {"1.002740384661735617280941", "77", 0x1.3c0ca428c59f4p+0, "1.23456789012346e+0", true},  // 4e-23 of the value from a 15-digit midpoint
        {"1.22642944701258797197530906304577379600404912", "77", 0x1.985fb40efb47ep+22, "6.69079701463044e+6", false},  // 3e-43 of the value from a 15-digit midpoint
        {"1.226429447012587971975309", "77", 0x1.985fb40efb47dp+22, "6.69079701463043e+6", true},  // 4e-24 of the value from a 15-digit midpoint
        {"1.00274038466173563628323686584101773755702949", "77", 0x1.3c0ca428c59fcp+0, "1.23456789012346e+0", false},  // 1e-44 of the value from halfway between two doubles
        {"1.002740384661735636283237", "77", 0x1.3c0ca428c59fcp+0, "1.23456789012346e+0", true},  // 1e-23 of the value from halfway between two doubles
        {"1.0273837431987570238503418254841579882097262", "7.8", 0x1.3c0ca428c59f4p+0, "1.23456789012346e+0", false},  // 2e-44 of the value from a 15-digit midpoint
        {"1.027383743198757023850342", "7.8", 0x1.3c0ca428c59f4p+0, "1.23456789012346e+0", true},  // 1e-24 of the value from a 15-digit midpoint
        {"7.4999999999999999303698180616884010497795984", "7.8", 0x1.985fb40efb47dp+22, "6.69079701463043e+6", false},  // 1e-45 of the value from a 15-digit midpoint
        {"7.499999999999999930369818", "7.8", 0x1.985fb40efb47dp+22, "6.69079701463043e+6", true},  // 6e-26 of the value from a 15-digit midpoint
        {"1.02738374319875721604724778038074007020348236", "7.8", 0x1.3c0ca428c59fbp+0, "1.23456789012346e+0", false},  // 3e-44 of the value from halfway between two doubles
        {"1.027383743198757216047248", "7.8", 0x1.3c0ca428c59fcp+0, "1.23456789012346e+0", true},  // 2e-24 of the value from halfway between two doubles
        {"1.76741190600121668982284949669095396286179245", "0.37", 0x1.3c0ca428c59f3p+0, "1.23456789012345e+0", false},  // 2e-46 of the value from a 15-digit midpoint
        {"1.767411906001216689822849", "0.37", 0x1.3c0ca428c59f3p+0, "1.23456789012345e+0", true},  // 1e-25 of the value from a 15-digit midpoint
        {"1.76741190600122366000868952464959042120200837", "0.37", 0x1.3c0ca428c59fbp+0, "1.23456789012346e+0", false},  // 4e-46 of the value from halfway between two doubles
        {"1.76741190600122366000869", "0.37", 0x1.3c0ca428c59fcp+0, "1.23456789012346e+0", true},  // 1e-25 of the value from halfway between two doubles
        {"0.982593194589634879635926326574682220874757129", "-12", 0x1.3c0ca428c59f3p+0, "1.23456789012345e+0", false},  // 2e-45 of the value from a 15-digit midpoint
        {"0.9825931945896348796359263", "-12", 0x1.3c0ca428c59f4p+0, "1.23456789012346e+0", true},  // 3e-25 of the value from a 15-digit midpoint
        {"1.88167637235364959233494888615284697632142137", "1/3", 0x1.3c0ca428c59f3p+0, "1.23456789012345e+0", false},  // 9e-46 of the value from a 15-digit midpoint
        {"1.881676372353649592334949", "1/3", 0x1.3c0ca428c59f4p+0, "1.23456789012346e+0", true},  // 2e-26 of the value from a 15-digit midpoint
        {"2", "1023", 0x1p+1023, "8.98846567431158e+307", true},
        {"10", "308", 0x1.1ccf385ebc8a0p+1023, "1.00000000000000e+308", true},
        {"3", "646", 0x1.d906a378b5987p+1023, "1.66085052802334e+308", true},
        {"7.5", "350", 0x1.548beeab7effep+1017, "1.86828095675996e+306", true},
        {"3", "647", 0, nullptr, false},  // out of range
        {"2", "1024", 0, nullptr, false},  // out of range
        {"0.5", "1022", 0x1p-1022, "2.22507385850720e-308", false},
        {"0.5", "1023", 0, nullptr, false},  // out of range
        {"10", "-307", 0x1.1fa182c40c60dp-1020, "1.00000000000000e-307", false},
        {"1E300", "1.02", 0x1.6c8e5ca239029p+1016, "1.00000000000000e+306", false},
        {"1E-300", "1.02", 0x1.6789e3750f791p-1017, "1.00000000000000e-306", false},
        {"1E300", "1.1", 0, nullptr, false},  // out of range
        {"-1E300", "3", 0, nullptr, false},  // out of range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " ^ " + c.y);
        const mpq_class x = exact(c.x), y = exact(c.y);
        const std::optional<numeric::Outcome<double>> first = numeric::first_power(x, y);
        EXPECT_EQ(first.has_value(), c.first);
        if (first) {
            ASSERT_TRUE(*first);
            EXPECT_EQ(**first, c.value);
        }
        const numeric::Outcome<double> r = numeric::power_value(x, y);
        if (!c.shown) {
            EXPECT_EQ(r.reason(), numeric::Reason::OutOfRange);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, c.value);
        EXPECT_EQ(digits(*r), c.shown);
    }
}

// The power's first try beside Arb's balls alone, on seeded powers such as a user types: a
// function's value (a double) or a decimal of up to 17 digits, of either sign, to an exponent of
// 1 or 2 digits with or without a point, of either sign (whole for a negative base). Wherever the
// try decides, the balls give the same double; past the range it never decides; and it decides
// nearly all the values in range, or it would be no use.
TEST_F(MathTest, ThePowersFirstTryAgreesWithTheBalls) {
    std::mt19937_64 gen(20261215);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    // A decimal text of 1 to `most` digits, half of them with a point.
    const auto number = [&](int most, bool whole) {
        const int count = uniform(1, most);
        const int point = whole || uniform(0, 1) == 0 ? count : uniform(1, count);
        std::string n;
        for (int i = 0; i < count; ++i) {
            if (i == point) n += '.';
            n += static_cast<char>('0' + (i == 0 ? uniform(1, 9) : uniform(0, 9)));
        }
        return n;
    };
    double (*const functions[])(double) = {std::sin, std::cos, std::tan, std::atan, std::exp, std::log, std::sqrt};
    int in_range = 0, decided = 0;
    for (int i = 0; i < 4000; ++i) {
        mpq_class x = decimal(number(17, false).c_str());
        if (uniform(0, 1))
            if (const double d = functions[uniform(0, 6)](x.get_d()); std::isfinite(d) && d != 0) x = mpq_class(d);
        const bool minus = uniform(0, 3) == 0;
        if (minus) x = -x;
        mpq_class y = decimal(number(2, minus).c_str());
        if (uniform(0, 3) == 0) y = -y;
        if (sgn(x) == 0) continue;
        SCOPED_TRACE(x.get_str() + " ^ " + y.get_str());
        const std::optional<numeric::Outcome<double>> first = numeric::first_power(x, y);
        const numeric::Outcome<double> balls = numeric::proven_power(x, y);
        in_range += balls.has_value();
        if (!first) continue;
        ++decided;
        ASSERT_TRUE(*first);
        ASSERT_TRUE(balls);
        EXPECT_EQ(**first, *balls);
    }
    EXPECT_GT(decided, in_range * 95 / 100);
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
