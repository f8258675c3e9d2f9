#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/expression.h"
#include "core/program_state.h"
#include "core/rounding.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

namespace {

struct TextShown {
    const char* text;
    const char* shown;
};

class FunctionsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
    }
    // Each text shows as given in an English and in a French session (its "." written ",").
    void expect_shown(std::initializer_list<TextShown> cases) {
        for (const char* locale : {"en_US", "fr_FR"}) {
            setLocale(locale);
            const bool comma = QLatin1String(locale) == QLatin1String("fr_FR");
            for (const TextShown& c : cases) {
                QString text = QString::fromUtf8(c.text), shown = QString::fromUtf8(c.shown);
                if (comma) {
                    text.replace(QLatin1Char('.'), QLatin1Char(','));
                    shown.replace(QLatin1Char('.'), QLatin1Char(','));
                }
                SCOPED_TRACE(text.toStdString());
                const std::optional<double> v = functions::evaluate(text);
                ASSERT_TRUE(v.has_value());
                EXPECT_EQ(vb::Str(*v), shown);
            }
        }
    }
};

double eval(const char* text) { return functions::evaluate(QString::fromUtf8(text)).value(); }

std::optional<double> evaluate(const char* text) { return functions::evaluate(QString::fromUtf8(text)); }

const std::optional<double> fails;

// Every text with its value or its failure: two levels, left to right, and any failing step
// fails the whole text.
TEST_F(FunctionsTest, TextsGiveTheirValueOrFail) {
    struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"2+3*4", 14},
        {"2*3^2", 36},        // no precedence among * / \ ^
        {"8/2(2)", 8},        // nor for the product of a number and its group
        {"(1+2)*sin(0)", 0},
        {"SIN(0)", 0},
        {"Sin(0)+COS(0)", 1},
        {"sin (0)", 0},       // a name, blanks, then its group
        {"sin (1)", std::sin(1.0)},
        // A sign at the start, after an operator or an exponent's letter belongs to the number.
        {"-3^2", 9},
        {"2*-3", -6},
        {"2^-1", 0.5},
        {"2--3", 5},
        {"2+ -3", -1},
        {"-(1+2)*2", -6},
        {"1E3", 1000},
        {"1E-3", 0.001},
        {"2.5e+2", 250},
        {"1E-3*1000", 1},
        {"1E5-3", 99997},
        // A "-" between operands subtracts the whole term, its * / \ ^ steps done first.
        {"2-3^2", -7},
        {"10-3^2", 1},
        {"5-2^2", 1},
        {"1-2^2*3", -11},     // 1-((2^2)*3)
        {"2-4^0.5", 0},
        {"2-4^-0.5", 1.5},
        {"(1)-2^2", -3},
        {"2*3-2^2", 2},
        {"2-3*4", -10},
        {"2-3/4", 1.25},
        {"2-7\\2", -1},
        {"2-2(3)^2", -34},    // 2-((2*3)^2)
        {"2--3^2", -7},       // the operand's own sign, then the power, then subtracted
        {"2+-3^2", 11},
        {"-2^2-3^2", -5},
        {"1-(-2)^2", -3},
        {"8-sqrt(4)^2-1", 3},
        {"1-2^2+3", 0},
        // A number right before a group multiplies it.
        {"2(5)", 10},
        {"2 (5)", 10},
        {"-2(5)", -10},
        {"3+2(1+1)^2", 19},
        {"7\\2", 3},
        {"3.5\\1", 4},       // half-even rounding before the integer division
        {"2.5\\1", 2},
        {"-7\\2", -3},       // truncated toward zero
        {"sgn(-4)+abs(-2)+int(-1.5)", -1},
        {"harctan(0)+arcsec(-1)", 4 * std::atan(1.0)},
        // Failures of a step.
        {"1/0", fails},
        {"5-abc", fails},
        {"abc*2", fails},
        {"1E308*10", fails},  // overflow
        {"2147483648\\1", fails},  // outside 32 bits
        {"(-8)^(1/3)", fails},
        {"sqrt(-1)", fails},
        {"arcsec(0.5)", fails},
        {"1+sqrt(-1)", fails},
        {"log(0)+exp(0)", fails},
        {"foo(2)*3", fails},  // not a function
        {"sin", fails},
        // Texts that do not read.
        {"2 3", fails},
        {"2*3 4", fails},
        {"2(5)(3)", fails},
        {"(2)3", fails},
        {"sin(0)(2)", fails},
        {"sin(x", fails},
        {"(1+2", fails},
        {"1+2)", fails},
        {"2*(", fails},
        {"()", fails},
        {"2+", fails},
        {"*2", fails},
        {"2**3", fails},
        {"--3", fails},
        {"2E-", fails},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        const std::optional<double> v = evaluate(c.text);
        ASSERT_EQ(v.has_value(), c.expected.has_value()) << (v ? *v : 0);
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.expected);
        }
    }
    EXPECT_NEAR(*evaluate("sin(3.14159265358979)"), 3.2e-15, 1e-16);
}

// Sums and differences of the numbers written give what decimal arithmetic gives (values from
// Python's decimal module), in both number formats; a value the display cannot show whole keeps
// its double.
TEST_F(FunctionsTest, SumsAreDecimalArithmetic) {
    struct {
        const char* text;
        double expected;
    } cases[] = {
        {"0.3-0.1-0.2", 0},              // binary: -2.77555756156289E-17
        {"100-99.99", 0.01},             // 0.0100000000000051
        {"10.1-10", 0.1},                // 0.0999999999999996
        {"0.1+0.2", 0.3},                // 0.30000000000000004
        {"1.1-1", 0.1},
        {"1E16+1-1E16", 1},              // 0
        {"(1E16+1)-1E16", 1},
        {"1E20+0.1-1E20", 0.1},
        {"1E30+0.1-1E30", 0.1},
        // Exactly, then rounded once: just under a midpoint between two doubles (binary: the
        // midpoint itself, rounded to even, 85656752315635008).
        {"85656752315635E3-1E-50", 85656752315634992.0},
        {"-0.1+0.3-0.2", 0},
        {"-5.3+2.1+3.2", 0},             // 4.44E-16
        {"1-0.9-0.1", 0},
        {"4.35-4.34", 0.01},
        {"2.675-2.6", 0.075},
        {"123456789.123-123456789", 0.123},
        {"1E-5+1E-20-1E-5", 1e-20},
        {"0.1+0.1+0.1+0.1+0.1+0.1+0.1+0.1+0.1+0.1-1", 0},  // -1.11E-16
        {"2*0.1-0.2", 0},                // 0.2 computed is shown whole
        {"(0.1+0.2)*2-0.6", 0},
        {"1/3+1/3+1/3-1", 0},            // 1/3 is its double: three of them are 1
    };
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        for (const auto& c : cases) {
            QString text = QString::fromUtf8(c.text);
            if (QLatin1String(locale) == QLatin1String("fr_FR")) text.replace(QLatin1Char('.'), QLatin1Char(','));
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(functions::evaluate(text), c.expected);
        }
    }
    // A sum of more than 15 digits next to a 15-digit midpoint shows its own 15 digits, not
    // those of its nearest double (which lies across the midpoint).
    expect_shown({
        {"660442758300598-7002051071902.52", "653440707228695"},   // 653440707228695.48
        {"-575736704890777+0.46582", "-575736704890777"},          // -575736704890776.53418
        {"0.0793475725620645-0.42109", "-0.341742427437936"},      // -0.3417424274379355, to even
        {"-67.785-2.18504663230115", "-69.9700466323012"},         // -69.97004663230115, to even
        {"8.7195+0.5665954732505-0.000052+720000000", "720000009.286043"},  // ...2860434732505
    });
    // A product that the display does not show whole keeps its double: √2² − 2 is what doubles
    // give.
    setLocale("en_US");
    EXPECT_EQ(evaluate("sqrt(2)^2-2"), std::sqrt(2.0) * std::sqrt(2.0) - 2);
}

// + - * / and whole powers of the numbers written, every digit, give exact arithmetic rounded
// once, half to even (values from Python's fractions and decimal modules), in both number formats.
TEST_F(FunctionsTest, ProductsQuotientsAndPowersAreExact) {
    expect_shown({
        {"0.1*3-0.3", "0"},                                          // binary: 5.55111512312578E-17
        {"1.1*1.1-1.21", "0"},                                       // 2.22044604925031E-16
        {"0.7/0.1-7", "0"},                                          // -8.88178419700125E-16
        {"4.4265545*505.40987", "2237.22433439292"},                 // ...2915 to even, not ...291
        {"0.00038477132867*689795.319", "265.413461401976"},         // 265.413461401977
        {"949155.421207115-949155.421207114986+0.1", "0.100000000014"},  // 0.1000000001
        {"1.0000000000000001-1", "1E-16"},                           // 0
        {"1/3*3", "1"},
        {"2/3*3-2", "0"},
        {"7/3*3/7", "1"},
        {"(1/7)^20*(7^20)", "1"},
        {"1/3-0.333333333333333333", "3.33333333333333E-19"},
        {"3^40", "1.21576654590569E+19"},
        {"2^-3-0.125", "0"},
        {"0.1^-3", "1000"},
        {"0.1^2-0.01", "0"},
        {"1.5^3/(1.5^2)", "1.5"},
        {"1.5^3/1.5^2", "5.0625"},                                   // ((1.5^3)/1.5)^2: no precedence
        {"0.000123/0.0041", "0.03"},
        {"123456789012345678901234567890*1E-20", "1234567890.12346"},
        {"1.0000000000000001^2", "1"},
        // Ties at the 16th digit go to even on the exact value, not on its nearest double.
        {"1.000000000000015*1", "1.00000000000002"},                 // the double reads 1.00000000000001
        {"1.0000000000000051*1", "1.00000000000001"},                // the double reads 1
        {"1.000000000000005*1", "1"},
        // On the way a value may lie outside the double range.
        {"1E-200*1E-200*1E400", "1"},
        {"1E-400*1E400", "1"},
        {"1E400/1E399", "10"},
        {"9.99999999999999999E307*1.5/1.5", "1E+308"},
        {"1/5.6E-309", "1.78571428571429E+308"},
    });
    // A function's value the display does not show whole stays its double, and so does a power
    // to a fractional exponent.
    setLocale("en_US");
    EXPECT_EQ(evaluate("sqrt(2)*sqrt(2)-2"), std::sqrt(2.0) * std::sqrt(2.0) - 2);
    EXPECT_EQ(evaluate("2^0.5"), std::pow(2.0, 0.5));
}

// Whole powers past 2^31 are the exact power rounded once, the sign from the exponent's parity.
// References: mpmath.power at 2000 digits on the base read from its decimal text, rounded once
// to 15 digits half to even.
TEST_F(FunctionsTest, WholePowersOfAnyExponentAreRoundedOnce) {
    expect_shown({
        {"1.000000000001^1000000000000", "2.71828182845769"},
        {"1.0000000001^3000000000", "1.34985880755576"},
        {"(-1.0000000001)^2147483649", "-1.2395499434312"},
        {"1.0000000001^-3000000000", "0.74081822069283"},
        {"0.99999999999^5E10", "0.606530659711117"},
        {"1.00000000000000000001^1E20", "2.71828182845905"},
        {"(-1.0000000000000000000000000000000000000000001)^(1E43+1)", "-2.71828182845905"},
        {"(-1)^1E400", "1"},
        {"(-1)^(1E400+1)", "-1"},
        {"(-1)^1E10", "1"},
        {"0^1E400", "0"},
    });
    using numeric::Reason;
    const struct {
        const char* text;
        Reason why;
    } refused[] = {
        {"(-2)^2E400", Reason::OutOfRange},
        {"2^1E10", Reason::OutOfRange},
        {"0.5^3000000000", Reason::OutOfRange},
        {"1.0000000001^1E15", Reason::OutOfRange},
        {"0^-1E400", Reason::Undefined},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        const numeric::Outcome<functions::Number> r = functions::evaluate_outcome(QString::fromUtf8(c.text));
        ASSERT_FALSE(r && r->normal());
        EXPECT_EQ(r ? Reason::OutOfRange : r.reason(), c.why);
    }
}

// A text that fails says the reason of its failing step; "Expression incorrecte" (NotANumber)
// only for a text that does not read.
TEST_F(FunctionsTest, AFailingTextSaysWhy) {
    using numeric::Reason;
    const struct {
        const char* text;
        Reason why;
    } cases[] = {
        {"exp(1000)", Reason::OutOfRange},
        {"exp(-1000)", Reason::OutOfRange},
        {"1E99999*1E99999", Reason::OutOfRange},
        {"1E-100000*1E-1", Reason::OutOfRange},
        {"1E+100000/0.1", Reason::OutOfRange},
        {"3^600000/3^599999", Reason::OutOfRange},
        {"1E999999", Reason::OutOfRange},
        {"1E-200*1E-200", Reason::OutOfRange},
        {"1/0", Reason::DivisionByZero},
        {"1/(0.3-0.1-0.2)", Reason::DivisionByZero},
        {"2+3/0*4", Reason::DivisionByZero},
        {"0^-1", Reason::Undefined},
        {"(-2)^0.5", Reason::Undefined},
        {"log(-1)", Reason::Undefined},
        {"sqrt(-4)", Reason::Undefined},
        {"arcsin(2)", Reason::Undefined},
        {"hcosec(0)", Reason::Undefined},
        {"2+", Reason::NotANumber},
        {"abc", Reason::NotANumber},
        {"1/0)", Reason::NotANumber},
        {"1/0+", Reason::NotANumber},
        {"foo(1)", Reason::NotANumber},
        {"2 3", Reason::NotANumber},
    };
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        for (const auto& c : cases) {
            QString text = QString::fromUtf8(c.text);
            if (QLatin1String(locale) == QLatin1String("fr_FR")) text.replace(QLatin1Char('.'), QLatin1Char(','));
            SCOPED_TRACE(text.toStdString());
            const numeric::Outcome<functions::Number> r = functions::evaluate_outcome(text);
            // A value with no double to show is past the range.
            ASSERT_FALSE(r && r->normal());
            EXPECT_EQ(r ? Reason::OutOfRange : r.reason(), c.why);
        }
    }
}

// Past the exact work (too long a rational, past 10^+-100000 on the way, or past the time of
// exact steps) a text's value is finished on balls and rounded once, never refused as an
// overflow while it lies in the range (values from fractions or mpmath at 80 digits).
TEST_F(FunctionsTest, PastTheExactWorkTheValueIsRoundedOnce) {
    expect_shown({
        {"(1.7^100000)/(1.7^99999)", "1.7"},
        {"(1.01^60000)/(1.01^59999)", "1.01"},
        {"(1.7^100000)/(1.3^80000)*(1.3^80000)/(1.7^100000)", "1"},
        {"(1.0000001^16384)*(1.0000001^16384)", "1.00328217441361"},  // as 1.0000001^32768
        {"1.0000001^32768", "1.00328217441361"},
        {"1E99999*1E99999/1E99999/1E99990", "1000000000"},
        // Steps on balls after a step too long: functions, powers, int and \ on them.
        {"sin((1.0000001^16384)*(1.0000001^16384))", "0.843239815587775"},
        {"log(1E99999*1E99999/1E99999/1E99990)", "20.7232658369464"},
        {"(1E99999*1E99999/1E99999/1E99997)^0.5", "10"},
        {"int(1E99999*1E99999/1E99999/1E99997/3)", "33"},
        {"(1E99999*1E99999/1E99999/1E99998)\\3", "3"},
        {"sin((1.7^100000)/(1.7^99999))", "0.991664810452469"},
    });
    // 1 + 1/2 + ... + 1/1500 (its exact sum: 7.89076934828813), and 2910 terms 1 - 1E-99999
    // (2910 - 2910E-99999, shown 2910), each past the exact work the old bound allowed.
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        QString harmonic = QStringLiteral("1");
        for (int k = 2; k <= 1500; ++k) harmonic += QStringLiteral("+1/%1").arg(k);
        const numeric::Outcome<functions::Number> h = functions::evaluate_outcome(harmonic);
        ASSERT_TRUE(h && h->normal()) << locale;
        EXPECT_EQ(vb::Str(h->value()), QLatin1String(*locale == 'f' ? "7,89076934828813" : "7.89076934828813"));
        QString ones = QStringLiteral("1-1E-99999");
        while (ones.size() < 32000) ones += QStringLiteral("+1-1E-99999");
        const numeric::Outcome<functions::Number> o = functions::evaluate_outcome(ones);
        ASSERT_TRUE(o && o->normal()) << locale;
        EXPECT_EQ(vb::Str(o->value()), QLatin1String("2910"));
    }
}

// The keypad's x², x and ^ 2 are product(x, x) and power(x, 2): on an exact value too long to
// square exactly both round the exact square once (values from mpmath at 80 digits).
TEST_F(FunctionsTest, SquareAndPowerTwoAgreeOnLongValues) {
    setLocale("en_US");
    const auto n = [](const char* t) { return *functions::Number::read(QString::fromLatin1(t)); };
    const struct {
        const char* base;
        const char* exp;
        const char* square;
    } cases[] = {
        {"1.0000001", "16384", "1.00328217441361"},
        {"0.9999999", "16384", "0.996728562686555"},
        {"1.0000003", "12000", "1.00722598123233"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        const numeric::Outcome<functions::Number> x = power(n(c.base), n(c.exp));
        ASSERT_TRUE(x && !x->binary());
        const numeric::Outcome<functions::Number> p = product(*x, *x), q = power(*x, n("2"));
        ASSERT_TRUE(p && q);
        EXPECT_EQ(vb::Str(p->value()), QString::fromLatin1(c.square));
        EXPECT_EQ(p->value(), q->value());
    }
}

// Where the rule does not act: a cheap text is still exact behind the display, and a value
// truly past the range is still an overflow, whichever way it was worked.
TEST_F(FunctionsTest, ExactTextsStayExactAndOverflowsStayOverflows) {
    setLocale("en_US");
    for (const char* text : {"0.3-0.1-0.2", "0.1*3-0.3", "1E16+1-1E16-1"}) {
        const numeric::Outcome<functions::Number> r = functions::evaluate_outcome(QString::fromLatin1(text));
        ASSERT_TRUE(r) << text;
        EXPECT_TRUE(r->is_zero()) << text;
    }
    const numeric::Outcome<functions::Number> third = functions::evaluate_outcome(QStringLiteral("1/3"));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->rational(), mpq_class(1, 3));
    // Left to right, 1.7^100000/1.7^99999 is ((1.7^100000)/1.7)^99999.
    for (const char* text : {"1.7^100000/1.7^99999", "(1.7^100000)/(1.7^90000)", "1E99999*1E99999/1E99999", "(1.0000001^16384)*(1.0000001^16384)*1.8E308",
                             "(1E99999*1E99999/1E99999/1E99990)^40"}) {
        const numeric::Outcome<functions::Number> r = functions::evaluate_outcome(QString::fromLatin1(text));
        ASSERT_FALSE(r && r->normal()) << text;
        EXPECT_EQ(r ? numeric::Reason::OutOfRange : r.reason(), numeric::Reason::OutOfRange) << text;
    }
}

// 1/1+1/2+...+1/n written out, as a user pastes it: its exact work takes the text past
// kExactTime, and the steps after it are worked on balls.
QString harmonic_text(int n) {
    QString t = QStringLiteral("1/1");
    for (int k = 2; k <= n; ++k) t += QStringLiteral("+1/%1").arg(k);
    return t;
}

// A step with a function's double goes on past the range, on balls as in the exact steps: only
// the text's value past the range is refused, and a text that fails says its failing step.
TEST_F(FunctionsTest, OnlyTheTextsValueIsPastTheRange) {
    setLocale("en_US");
    const QString late = harmonic_text(12000) + QLatin1Char('+');
    const struct {
        QString text;
        std::optional<numeric::Reason> reason;
        const char* shown;
    } cases[] = {
        {QStringLiteral("sin(0.1)*1E79000/1E79000"), std::nullopt, "0.0998334166468282"},  // on balls
        {QStringLiteral("sin(0.1)*1E70000/1E70000"), std::nullopt, "0.0998334166468282"},  // exact
        {QStringLiteral("sin(0.1)*1E308*1E308/1E308/1E308"), std::nullopt, "0.0998334166468282"},
        {QStringLiteral("exp(709)*10/100"), std::nullopt, "8.21840746155497E+306"},
        {late + QStringLiteral("sin(0.1)*1E5000/1E5000"), std::nullopt, "10.0697526764065"},
        {QStringLiteral("sin(0.1)*1E-79000/0"), numeric::Reason::DivisionByZero, nullptr},
        {QStringLiteral("sqrt(cos(4.41587)-4120152^19428)"), numeric::Reason::Undefined, nullptr},
        // Where the rule must not act: the text's value past the range.
        {QStringLiteral("sin(0.1)*1E79000"), numeric::Reason::OutOfRange, nullptr},
        {QStringLiteral("sin(0.1)*1E-79000"), numeric::Reason::OutOfRange, nullptr},
        {QStringLiteral("1E308*10"), numeric::Reason::OutOfRange, nullptr},
        {QStringLiteral("sin(0.1)*1E308*1E308"), numeric::Reason::OutOfRange, nullptr},
        {QStringLiteral("exp(709)*10"), numeric::Reason::OutOfRange, nullptr},
        {late + QStringLiteral("sin(0.1)*1E5000"), numeric::Reason::OutOfRange, nullptr},
    };
    for (const auto& c : cases) {
        const std::string text = c.text.left(60).toStdString();
        const numeric::Outcome<functions::Number> r = functions::evaluate_outcome(c.text);
        if (c.reason) {
            ASSERT_FALSE(r && r->normal()) << text;
            EXPECT_EQ(r ? numeric::Reason::OutOfRange : r.reason(), *c.reason) << text;
        } else {
            ASSERT_TRUE(r) << text << " " << numeric::reason_text(r.reason()).toStdString();
            EXPECT_EQ(r->text(), QString::fromLatin1(c.shown)) << text;
        }
    }
}

// What a text decides cheaply at its start it still decides past kExactTime: the same terms in
// either order give one value (a long exact power's angle loses its turns in a millisecond, its
// ball's would not in the text's time). A text truly too long is still refused, within a key's
// time of processor time.
TEST_F(FunctionsTest, TermsInAnyOrderGiveOneOutcome) {
    setLocale("fr_FR");
    // About 25 ms of exact work: past kExactTime, with room left in the text's time for the term
    // on a loaded machine (the test programs run side by side).
    const QString harmonic = harmonic_text(10000);
    const struct {
        const char* term;
        const char* alone;
        const char* shown;
    } cases[] = {
        {"tan(1000^20000)", "-0,133497831222498", "9,65410820482188"},
        {"sin(5^50000)", "0,782139337568255", "10,5697453736126"},
        {"cos(7^60000)", "-0,0934730673202877", "9,69413296872409"},
    };
    for (const auto& c : cases) {
        const QString term = QString::fromLatin1(c.term);
        // Alone first: the thread's first long angle also works out 1/(2 pi) to its size, once.
        const numeric::Outcome<functions::Number> alone = functions::evaluate_outcome(term);
        ASSERT_TRUE(alone) << c.term << " " << numeric::reason_text(alone.reason()).toStdString();
        EXPECT_EQ(alone->text(), QString::fromLatin1(c.alone)) << c.term;
        for (const QString& text : {harmonic + QLatin1Char('+') + term, term + QLatin1Char('+') + harmonic}) {
            const numeric::Outcome<functions::Number> r = functions::evaluate_outcome(text);
            ASSERT_TRUE(r) << c.term << " " << numeric::reason_text(r.reason()).toStdString();
            EXPECT_EQ(r->text(), QString::fromLatin1(c.shown)) << c.term;
        }
    }
    // Terms k from 2 to `to`, `rounds` times over.
    const auto sum = [](const char* term, int to, int rounds = 1) {
        QString t;
        for (int r = 0; r < rounds; ++r)
            for (int k = 2; k <= to; ++k) t += (t.isEmpty() ? QString() : QStringLiteral("+")) + QString::fromLatin1(term).arg(k);
        return t;
    };
    const numeric::Outcome<functions::Number> tangents = functions::evaluate_outcome(sum("tan(%1^20000)", 81));
    ASSERT_TRUE(tangents) << numeric::reason_text(tangents.reason()).toStdString();
    EXPECT_EQ(tangents->text(), QStringLiteral("279,037953755322"));
    // Where it must not act: texts of too many costly exact calls (each about a millisecond,
    // whatever the thread worked before) are not decided in the time (longer texts under the
    // sanitizers, whose time is longer).
    for (const QString& text : {sum("tan(%1^20000)", 1001), sum("sin(%1^50000+0,5)", 36, 4 * numeric::kSlowBuild)}) {
        const auto begun = numeric::thread_time();
        const numeric::Outcome<functions::Number> r = functions::evaluate_outcome(text);
        const auto spent = numeric::thread_time() - begun;
        ASSERT_FALSE(r) << text.left(40).toStdString();
        EXPECT_EQ(r.reason(), numeric::Reason::Undecided);
        EXPECT_LT(spent, numeric::kKeyTime) << text.left(40).toStdString();
    }
}

// Every step counts against one text's time: pasted texts of thousands of costly function
// calls (a sine of a 100,000-digit number costs milliseconds) say they are not decided in the
// time, rather than hold the window for seconds; a few such calls still give their values.
TEST_F(FunctionsTest, APastedTextOfCostlyCallsSaysWhy) {
    setLocale("fr_FR");
    for (const char* name : {"sin", "tan"}) {
        QString text;
        for (int k = 1; text.size() < 31990; ++k)
            text += (k > 1 ? QStringLiteral("+") : QString()) + QStringLiteral("%1(%2E99990)").arg(QLatin1String(name)).arg(k);
        const numeric::Outcome<functions::Number> r = functions::evaluate_outcome(text);
        ASSERT_FALSE(r) << name;
        EXPECT_EQ(r.reason(), numeric::Reason::Undecided) << name;
        EXPECT_EQ(numeric::reason_text(r.reason()), QStringLiteral("Valeur non décidée dans le temps imparti"));
    }
    EXPECT_TRUE(evaluate("sin(1E99990)+sin(2E99990)").has_value());
}

// A function of a value past the exact work whose ball cannot decide it says why: e^x of a huge
// argument is past the range either way (never 0), the sine of a power of millions of bits has no
// decision in the time.
TEST_F(FunctionsTest, AFunctionOfAHugeBallSaysWhy) {
    const struct {
        const char* text;
        numeric::Reason reason;
    } cases[] = {
        {"exp(6^2771427)", numeric::Reason::OutOfRange},
        {"exp(-(6^2771427))", numeric::Reason::OutOfRange},
        {"sin(2625^57517)", numeric::Reason::Undecided},
        {"tan(5358609266708309^49590)", numeric::Reason::Undecided},
    };
    for (const auto& c : cases) {
        const numeric::Outcome<functions::Number> r = functions::evaluate_outcome(QString::fromLatin1(c.text));
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.reason(), c.reason) << c.text;
    }
    EXPECT_TRUE(evaluate("exp(6^3)").has_value());
}

// Powers and angles of any size say at once what they are. A power past e^(2^1100) either way is
// past the range as the text's value; a power with a function's double, or a fractional one, is
// rounded as a function's value is; a sine of an angle past 2^(2^18) has no decision in time.
// Where a value exists, the angle's turns are taken off its own ball. Values by mpmath at 25,000
// digits.
TEST_F(FunctionsTest, PowersAndAnglesOfAnySizeSayAtOnceWhatTheyAre) {
    const struct {
        const char* text;
        std::optional<numeric::Reason> reason;
        const char* shown;
    } cases[] = {
        {"2^(2^300000)", numeric::Reason::OutOfRange, nullptr},
        {"-2^(2^300000)", numeric::Reason::OutOfRange, nullptr},
        {"abs(1/2^(2^300000))", numeric::Reason::OutOfRange, nullptr},
        {"(-2)^(3^200000)", numeric::Reason::OutOfRange, nullptr},  // an odd power: defined
        {"3^(2^42564360713)", numeric::Reason::OutOfRange, nullptr},
        {"1.5^(59641880^7874)", numeric::Reason::OutOfRange, nullptr},
        {"(cos(53))^abs(59641880^7874-29)", numeric::Reason::OutOfRange, nullptr},
        {"7.108445279^exp(688)", numeric::Reason::OutOfRange, nullptr},
        {"4.9465825690^(366949617150128.87^535)", numeric::Reason::OutOfRange, nullptr},
        {"sin(8.563848^(9972380457293562*985094158244816))", numeric::Reason::Undecided, nullptr},
        {"sin(479^6839721)", numeric::Reason::Undecided, nullptr},
        {"tan(44.732^711017529053)", numeric::Reason::Undecided, nullptr},
        // Where the rules must not act: a power whose log is in range, and angles with a value.
        {"log(2^(2^100))", std::nullopt, "8.7866843948332E+29"},
        {"log(log(2^(2^100)))", std::nullopt, "68.9482051354129"},
        {"(-1)^exp(40)", std::nullopt, "1"},
        {"1^(366949617150128.87^535)", std::nullopt, "1"},
        {"cos(12.345678912345678912345678^1700)", std::nullopt, "-0.552783380694757"},
        {"tan(abs((-12.345678912345678912345678)^1701))", std::nullopt, "2.18513730656194"},
        {"sin(2^60000+0.5)", std::nullopt, "-0.884802047193324"},
    };
    setLocale("en_US");
    for (const auto& c : cases) {
        const numeric::Outcome<functions::Number> r = functions::evaluate_outcome(QString::fromLatin1(c.text));
        if (c.reason) {
            ASSERT_FALSE(r) << c.text;
            EXPECT_EQ(r.reason(), *c.reason) << c.text;
        } else {
            ASSERT_TRUE(r) << c.text << " " << numeric::reason_text(r.reason()).toStdString();
            EXPECT_EQ(r->text(), QString::fromLatin1(c.shown)) << c.text;
        }
    }
}

// A rational power of a perfect power is exact whatever the root's order: these values lie on
// 15-digit midpoints, shown half to even (1.000000000000005 is 1, 2.000000000000005 is 2).
TEST_F(FunctionsTest, RootsOfPerfectPowersAreExactAtAnyOrder) {
    expect_shown({
        {"1.000000000000005^100^0.01", "1"},
        {"2.000000000000005^70^(1/70)", "2"},
        {"1.000000000000015^65^(1/65)", "1.00000000000002"},
        {"(2^1000)^(1/1000)", "2"},
        {"(0.5^333)^(3/333)", "0.125"},
        {"3^(1/70)", "1.01581826615964"},  // not a 70th power: from its ball
    });
}

// A typed number is the number typed, whatever its size; a function takes its exact value where
// it has no double (values from mpmath); only a result outside the double range fails.
TEST_F(FunctionsTest, ATypedNumberOfAnySizeIsItsExactValue) {
    struct {
        const char* text;
        const char* shown;  // nullptr: fails
    } cases[] = {
        {"harcsec(1E-400)", "921.727184378178"},
        {"harcsec(1E-310)", "714.494526008714"},
        {"harccosec(1E-400)", "921.727184378178"},
        {"log(1E400)", "921.034037197618"},
        {"sin(1E400)", "-0.998538231983098"},  // 10^400 worked whole, not rounded
        {"sqrt(1E-400)", "1E-200"},
        {"exp(1E-400)", "1"},
        {"int(-1E-400)", "-1"},
        {"abs(-1E-400)*1E400", "1"},
        {"sgn(-1E-400)", "-1"},
        {"1E-400+1", "1"},
        {"(1E-400)^0.5", "1E-200"},
        {"1E-400^-1*1E-399", "10"},
        {"1E-400", nullptr},
        {"1E400", nullptr},
        {"-1E-310", nullptr},
        {"1E-400*2", nullptr},
        {"exp(1E400)", nullptr},
        {"arcsin(1E400)", nullptr},
        {"log(-1E-400)", nullptr},
        {"harccos(-1E400)", nullptr},
        {"1E999999999*1E-999999999", nullptr},  // past the exact range
        {"1.1^100000000", nullptr},
        {"1/int(1E-400)", nullptr},             // an exact 0: division by zero
        {"1/abs(0*1E-400)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> v = evaluate(c.text);
        ASSERT_EQ(v.has_value(), c.shown != nullptr);
        if (v) {
            EXPECT_EQ(vb::Str(*v), QString::fromLatin1(c.shown));
        }
    }
    // A number past the exact range still reads as a number: the text fails for its value.
    EXPECT_TRUE(functions::formula_reads(QStringLiteral("1E999999999*X")));
    // A whole power too long to keep exact is rounded once in MPFR (mpmath: 2.71828169254496627...).
    EXPECT_EQ(vb::Str(*evaluate("1.0000001^10000000")), QStringLiteral("2.71828169254497"));
}

// A result that is not 0 but below the smallest normal double fails, as an overflow does; an
// exact 0 is 0.
TEST_F(FunctionsTest, ResultsBelowTheNormalRangeFail) {
    struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"1E-160*1E-160", fails},   // 1E-320
        {"1E-160*1E-148", fails},   // 1E-308 < 2.2250738585072014E-308
        {"1E-200*1E-200", fails},   // 1E-400: 0 in doubles
        {"1E-300/1E10", fails},
        {"1E-200/1E200", fails},
        {"2^-1074", fails},
        {"0.5^2000", fails},
        {"2.5E-308-2.4E-308", fails},
        {"1E-320", fails},
        {"1E-320*0", 0},            // a typed number of any size, exactly 0 once multiplied by 0
        {"exp(-745)", fails},
        {"exp(-800)", fails},
        {"hsec(800)", fails},       // 1/cosh(800) is 0 in doubles
        {"hcosec(-720)", fails},
        {"1E-160*1E-140", 1e-300},
        {"2.2250738585072014E-308*1", 2.2250738585072014e-308},
        {"0*1E-200", 0},
        {"1E-200-1E-200", 0},
        {"0^2", 0},
        {"0/5", 0},
        {"sin(0)*1E-300", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(evaluate(c.text), c.expected);
    }
}

// A named function shows its exact value rounded once, also where its formula in doubles
// cancels (values from mpmath at 80 digits, at the decimal the text writes).
TEST_F(FunctionsTest, NamedFunctionsShowTheirExactValueRounded) {
    const struct {
        const char* text;
        const char* shown;  // 15 significant digits
    } cases[] = {
        {"arcsin(0.9999999)", "1.57034911319567"},
        {"arccos(0.9999999)", "0.000447213599226738"},
        {"arccos(0.99999999999)", "4.47213595500331e-06"},
        {"arcsec(1.00000000001)", "4.47213595498095e-06"},
        {"arcsec(-1.0000001)", "3.14114544001293"},
        {"arccosec(1.0000001)", "1.57034911321803"},
        {"arccotan(1E10)", "1e-10"},
        {"arccotan(-1E7)", "-9.99999999999997e-08"},
        {"arccotan(1000)", "0.000999999666666867"},
        {"arccotan(0)", "1.5707963267949"},
        {"harccotan(1.0000001)", "8.40562144075913"},
        {"harccotan(-1.00000000001)", "-13.0107916017497"},
        {"harcsec(0.9999999)", "0.000447213614133859"},
        {"hsec(700)", "1.97193530875195e-304"},
        {"cotan(1.5707963267)", "9.48966192313217e-11"},
        // On a 15-digit midpoint exactly (half to even), and a hair above it; a huge angle.
        {"sqrt(1.000000000000010000000000000025E-320)", "1e-160"},
        {"(1.000000000000010000000000000025E-320)^0.5", "1e-160"},
        {"sqrt(9.00000000000003000000000000002500000000000000000000000001)", "3.00000000000001"},
        {"sin(1E8000)", "0.873055290550897"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> v = evaluate(c.text);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(QString::number(*v, 'g', 15), QString::fromLatin1(c.shown));
    }
}

// An operation with a function's value is exact on that value (its double, where its 15 digits
// do not hold it) and on the other operand's every digit, then rounded once: the double
// operation would end one unit off where a 15-digit midpoint lies between. References: Python's
// fractions on the doubles of the roots (the products and sums of roots also agree with the
// true roots, mpmath).
TEST_F(FunctionsTest, AnOperationWithAFunctionsValueIsExactOnIt) {
    expect_shown({
        {"sqrt(2)*sqrt(13)", "5.09901951359278"},  // the double product: ...279
        {"sqrt(2)*sqrt(27)", "7.34846922834953"},  // ...954
        {"sqrt(2)+sqrt(45)", "8.12241749487246"},  // ...247
        {"sqrt(7)+sqrt(47)", "9.50140591146563"},  // ...564
        {"sqrt(18)+0.9758035324621104", "5.2184442195814"},  // ...139
        {"sqrt(60)/925575.9016800416", "8.36880765624395E-06"},  // ...396
        {"sqrt(85)*78429.39208154908", "723083.267054296"},  // ...297
    });
}

// A function's value is a decimal where some decimal of at most 15 digits reads back as it,
// told mostly without writing its shortest text: against the standard library's shortest text,
// on doubles one ulp either side of short decimals, beside powers of ten, past the fast check's
// range and of any bits.
TEST_F(FunctionsTest, AValuesFifteenDigitDecimalIsFoundWhereThereIsOne) {
    const auto reference = [](double v) -> std::optional<std::pair<int64_t, int>> {
        if (!std::isfinite(v)) return std::nullopt;
        char buf[40];
        const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
        const std::string t(buf, end);
        const size_t e = t.find('e');
        std::string m = t.substr(0, e);
        std::erase(m, '.');
        const bool minus = m[0] == '-';
        if (minus) m.erase(0, 1);
        if (m.size() > 15) return std::nullopt;
        const auto coef = std::stoll(m);
        return std::pair{minus ? -coef : coef, std::stoi(t.substr(e + 1)) - static_cast<int>(m.size() - 1)};
    };
    std::mt19937_64 gen(15);
    std::vector<double> values = {0.1, -0.3, 1e-7, 9.99999999999999e-8, 1e15, 123456789012345.6, 0.1 + 0.2,
                                  1e22, 1e35, 9.99999999999999e35, 1e36, 5e-324, 1.7976931348623157e308, std::nan(""), -HUGE_VAL};
    for (int i = 0; i < 50000; ++i) {
        const int digits = static_cast<int>(gen() % 15) + 1;
        const int64_t c = static_cast<int64_t>(gen() % static_cast<uint64_t>(std::pow(10, digits))) + 1;
        const int k = static_cast<int>(gen() % 60) - 30;
        const double v = static_cast<double>(c) * std::pow(10.0, k);
        values.push_back(v);
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, 1e300));
        values.push_back(std::bit_cast<double>(gen() >> 1));
    }
    for (const double v : values) {
        SCOPED_TRACE(v);
        ASSERT_EQ(functions::fifteen_digit_decimal(v), reference(v));
    }
}

// A text's clock counts the thread's processor time once it is settled, as it is before a long
// argument's value: a wait for the processor (here a sleep) is no work. Unsettled, the time
// before its first processor reading counts whole.
TEST_F(FunctionsTest, ASettledClockCountsOnlyTheWork) {
    const functions::WorkClock settled;
    settled.settle();
    const functions::WorkClock unsettled;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_LT(settled.elapsed(), std::chrono::milliseconds(30));
    EXPECT_GE(unsettled.elapsed(), std::chrono::milliseconds(60));
}

TEST_F(FunctionsTest, TokensAreReadInTheUserFormat) {
    setLocale("fr_FR");
    EXPECT_EQ(evaluate("2,5*2"), 5);
    EXPECT_EQ(evaluate("2.5*2"), 5);  // "." is a decimal point there too
    EXPECT_EQ(evaluate("2,5E-1*4"), 1);
    EXPECT_EQ(evaluate("2.5,5*2"), fails);
    EXPECT_EQ(evaluate("2-4^0,5"), 0);
    EXPECT_EQ(functions::evaluate_fx(QStringLiteral("1-x^2"), 0.5), 0.75);
    EXPECT_EQ(functions::evaluate_fx(QStringLiteral("1-x^0,5"), 0.25), 0.5);
    setLocale("en_US");
    EXPECT_EQ(evaluate("1,5"), fails);
}

TEST_F(FunctionsTest, DeepNestingFailsWithoutACrash) {
    const int within = functions::kMaxNesting;
    EXPECT_EQ(functions::evaluate(QString(within, QLatin1Char('(')) + QStringLiteral("7") +
                                  QString(within, QLatin1Char(')'))),
              7);
    const QString deep = QString(10000, QLatin1Char('(')) + QStringLiteral("7") + QString(10000, QLatin1Char(')'));
    EXPECT_EQ(functions::evaluate(deep), fails);
    EXPECT_EQ(functions::evaluate(QStringLiteral("5+") + deep), fails);
    EXPECT_EQ(functions::evaluate(QString(10000, QLatin1Char('('))), fails);
}

// A value is finite; a formula with a value somewhere reads.
TEST_F(FunctionsTest, OddTextsGiveAFiniteNumberOrFail) {
    const QString alphabet = QStringLiteral("0123456789.,()+-*/\\^ eExXsinqrtlogabc£");
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> len(0, 40), pick(0, static_cast<int>(alphabet.size()) - 1);
    int values = 0;
    for (int i = 0; i < 3000; ++i) {
        QString t;
        for (int n = len(gen); n > 0; --n) t += alphabet[pick(gen)];
        const auto v = functions::evaluate(t);
        if (v) ++values;
        ASSERT_TRUE(!v || vb::finite(*v)) << t.toStdString();
        for (double x : {1e300, -2.5, 0.0}) {
            const auto y = functions::evaluate_fx(t, x);
            ASSERT_TRUE(!y || vb::finite(*y)) << t.toStdString();
            ASSERT_TRUE(!y || functions::formula_reads(t)) << t.toStdString();
        }
    }
    EXPECT_GT(values, 0);
}

TEST_F(FunctionsTest, EvalFxSubstitutesALoneX) {
    struct {
        const char* f;
        double x;
        std::optional<double> expected;
    } cases[] = {
        {"x", 0.00005, 0.00005},  // exponent form would not read back
        {"x", 1.5e20, 1.5e20},
        {"x", -1e-7, -1e-7},
        {"2x", 3, 6},
        {"2x^2", 3, 36},
        {"exp(-(x^2))", 0, 1},
        {"exp(-(x^2))", 1, std::exp(-1.0)},
        {"-x^2", 3, 9},
        {"1-x^2", 0.5, 0.75},
        {"1-x^2", -0.5, 0.75},
        {"2-x^2", -3, -7},
        {"1-x^0.5", 0.01, 0.9},
        {"x-1", 3, 2},
        {"x-x^2", 2, -2},
        {"1-2*x^2", 1, -3},  // 1-((2x)^2)
        {"x^2", -3, 9},
        {"2^x", -1, 0.5},
        {"x*x+1", 0.5, 1.25},
        {"1/x", 2, 0.5},
        {"1/x", 0, fails},
        {"sin(x", 1, fails},
        {"XX", 5, fails},
        {"max(x)", 5, fails},
        {"x", std::nan(""), fails},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " at " << c.x);
        const auto v = functions::evaluate_fx(QString::fromUtf8(c.f), c.x);
        ASSERT_EQ(v.has_value(), c.expected.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.expected);
        }
    }
}

// The text fails, not its values at some point.
TEST_F(FunctionsTest, FormulaReadsTellsTextFromValues) {
    for (const char* f : {"", "1/x", "sqrt(x)", "log(x)", "sqrt(-1)", "2x", "1E-3*x", "sin (x)"})
        EXPECT_TRUE(functions::formula_reads(QString::fromUtf8(f))) << f;
    for (const char* f : {"sin(x", "abc", "ln(x)", "x 2", "x)", "xx", "2*", "1,5*x"})
        EXPECT_FALSE(functions::formula_reads(QString::fromUtf8(f))) << f;
}

TEST_F(FunctionsTest, EvalFxWritesTheValueInTheUserFormat) {
    setLocale("fr_FR");
    EXPECT_EQ(functions::evaluate_fx(QStringLiteral("x*2"), 1.5), 3);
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
