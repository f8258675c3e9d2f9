/*
 * Checks the vb conversion layer: number-to-text (Str, StrSingle, StrDot), the dot reader Val with
 * its checked and user-separator forms, the locale-aware CDbl and IsNumeric, rounding and integer
 * conversions, and Format patterns. Tests switch locale through the fixture's setLocale, and each
 * expectation after that call runs under the locale just set. Tables are walked in loops that
 * stream the input into the failure message.
 */
#include <QLocale>
#include <cmath>
#include <optional>
#include <utility>

#include "core/expression.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

using Conversions = AppFixture;

// Str keeps 15 significant digits: 999999999999999 stays fixed while 1e15 turns to E notation,
// values below 0.0001 go to an exponent of at least two digits, and -0.0 prints "0". StrSingle
// keeps 7, so 12345678 becomes 1.234568E+07.
TEST_F(Conversions, GeneralTextFollowsTheRulesOfTheOriginal) {
    struct Case { double v; const char* text; };
    const Case cases[] = {
        {2.5, "2.5"},
        {1e15, "1E+15"},
        {999999999999999.0, "999999999999999"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.0 / 3, "0.333333333333333"},
        {-1.5e-5, "-1.5E-05"},
        {1.23456789012345678e20, "1.23456789012346E+20"},
        {-0.0, "0"},
        {0.0, "0"},
        {-12.5, "-12.5"},
        {100.0, "100"},
        {1e-300, "1E-300"},
        {123456789012345.6, "123456789012346"},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::Str(c.v).toStdString(), c.text) << c.v;
    EXPECT_EQ(vb::StrSingle(1.0f / 3), "0.3333333");
    EXPECT_EQ(vb::StrSingle(12345678.0f), "1.234568E+07");
}

// Under fr_FR, Str writes the comma, also in exponent form, while StrDot keeps the dot whatever
// the locale.
TEST_F(Conversions, GeneralTextUsesTheUsersSeparator) {
    setLocale("fr_FR");
    EXPECT_EQ(vb::Str(2.5), "2,5");
    EXPECT_EQ(vb::Str(1.5e-5), "1,5E-05");
    EXPECT_EQ(vb::StrDot(2.5), "2.5");
}

// Val reads the leading number and drops blanks even between digits (" 1 2.5e3x" gives 12500). It
// stops at the first character that cannot continue the number, so "1,5" gives 1 and "2e" gives 2.
// Empty text, a lone "-" or no digits read as 0.
TEST_F(Conversions, DotReader) {
    struct Case { const char* text; double v; };
    const Case cases[] = {
        {" 1 2.5e3x", 12500}, {"", 0},     {"1,5", 1},     {"1.2.3", 1.2}, {"+.5", 0.5},
        {"-3", -3},           {"abc", 0},  {"2e", 2},      {"1E+15", 1e15}, {"1.5E-05", 1.5e-5},
        {"&H1F", 31},         {"\t7\n", 7}, {"-", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(c.text)), c.v) << c.text;
    // Numbers too large for a double do not read, in any radix.
    for (const QString& big : {QStringLiteral("1e999"), QStringLiteral("&H1") + QString(256, QLatin1Char('0')),
                               QStringLiteral("&O1") + QString(342, QLatin1Char('0'))})
        EXPECT_FALSE(vb::ValChecked(big).has_value()) << big.left(6).toStdString();
    // The hex digits are a 1 and 255 zeros, which is 16^255 = 2^1020 and still fits a double. One
    // more zero (2^1024), or &O1 with 342 zeros (8^342 = 2^1026), overflows and ValChecked gives
    // nullopt.
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("&H1") + QString(255, QLatin1Char('0'))), std::ldexp(1.0, 1020));
    setLocale("fr_FR");
    EXPECT_DOUBLE_EQ(vb::Val("2,5"), 2);  // the dot reader ignores the locale
}

// CDbl must consume the whole trimmed text in the user's format. A lone separator, an exponent
// with no digits, a grouping space, a doubled sign, trailing text or an overflow all give nullopt.
TEST_F(Conversions, UserFormatReader) {
    setLocale("fr_FR");
    EXPECT_EQ(vb::CDbl("2,5"), 2.5);
    EXPECT_EQ(vb::CDbl(" -1,5E3 "), -1500);
    for (const char* bad : {"", "abc", ",", ".", "1e", "1,5x", "--1", "1 000", "1,5,", "1.,5"})
        EXPECT_FALSE(vb::CDbl(QString::fromUtf8(bad)).has_value()) << bad;
    setLocale("en_US");
    EXPECT_EQ(vb::CDbl("2.5"), 2.5);
    EXPECT_EQ(vb::CDbl(".5"), 0.5);
    EXPECT_FALSE(vb::CDbl("1e999").has_value());
}

// What the user types, read by the user-format conversion (the boxes), the dot reader that
// also takes the user's separator (angle and rate boxes) and the evaluator (the display): in a
// "," session "." is a decimal separator too, so all three agree on "1.5"; in a "." session
// "," stays unread. nullopt: the conversion or the evaluation fails.
TEST_F(Conversions, TypedNumbersReadAlikeInEverySession) {
    // conv is checked against both CDbl and IsNumeric, user_dot against ValUser, and evaluated
    // against functions::evaluate.
    struct Case {
        const char* text;
        std::optional<double> conv;
        double user_dot;
        std::optional<double> evaluated;
    };
    // An empty optional, written where a conversion or an evaluation must fail.
    const std::optional<double> fails;
    const Case french[] = {
        {"1.5", 1.5, 1.5, 1.5},   {"1,5", 1.5, 1.5, 1.5},  {"1.5E3", 1500, 1500, 1500}, {"-0.5", -0.5, -0.5, -0.5},
        {".5", 0.5, 0.5, 0.5},    {"1.2.3", fails, 1.2, fails}, {"1,2.3", fails, 1.2, fails}, {"abc", fails, 0, fails},
    };
    const Case english[] = {
        {"1.5", 1.5, 1.5, 1.5},   {"1,5", fails, 1, fails},     {"1.5E3", 1500, 1500, 1500}, {"-0.5", -0.5, -0.5, -0.5},
        {".5", 0.5, 0.5, 0.5},    {"1.2.3", fails, 1.2, fails}, {"1,2.3", fails, 1, fails}, {"abc", fails, 0, fails},
    };
    for (const auto& [locale, cases] : {std::pair{"fr_FR", &french}, std::pair{"en_US", &english}}) {
        setLocale(locale);
        for (const Case& c : *cases) {
            SCOPED_TRACE(testing::Message() << locale << " \"" << c.text << '"');
            const QString text = QString::fromLatin1(c.text);
            EXPECT_EQ(vb::CDbl(text), c.conv);
            EXPECT_EQ(vb::IsNumeric(text), c.conv.has_value());
            // A nullopt from ValUser shows up as -999, a value that no case expects.
            EXPECT_DOUBLE_EQ(vb::ValUser(text).value_or(-999), c.user_dot);
            EXPECT_EQ(functions::evaluate(text), c.evaluated);
        }
    }
    // Writing keeps the session's separator.
    setLocale("fr_FR");
    // In a "," session CDbl still reads "1.5" as 1.5, and Str writes it back with the comma.
    EXPECT_EQ(vb::Str(*vb::CDbl("1.5")), "1,5");
}

// Round sends halves to the even neighbour, so 0.125 to two places gives 0.12. CInt rounds the
// same way, then yields nullopt outside the 16-bit range: 32767.5 rounds to 32768 and overflows.
// Int floors and Fix truncates toward zero.
TEST_F(Conversions, RoundingSendsHalvesToEven) {
    EXPECT_EQ(vb::Round(2.5), 2);
    EXPECT_EQ(vb::Round(3.5), 4);
    EXPECT_EQ(vb::Round(-2.5), -2);
    EXPECT_DOUBLE_EQ(vb::Round(0.125, 2), 0.12);
    EXPECT_EQ(vb::CInt(2.5), 2);
    EXPECT_EQ(vb::CInt(32767.4), 32767);
    EXPECT_FALSE(vb::CInt(32767.5).has_value());
    EXPECT_FALSE(vb::CInt(-32769).has_value());
    EXPECT_FALSE(vb::CLng(3e9).has_value());
    EXPECT_FALSE(vb::CLng(NAN).has_value());
    EXPECT_EQ(vb::Int(-12.5), -13);
    EXPECT_EQ(vb::Fix(-12.5), -12);
}

// In these patterns Format rounds halves away from zero, unlike Round: 2.5 with "0" gives "3" and
// 7.25 with "0#.0" gives "07.3". "#" drops a leading zero (".5"), "###.#" keeps a bare point
// ("12."), and -0.04 rounded to 0.0 loses its sign.
TEST_F(Conversions, FormatPatterns) {
    struct Case { double v; const char* pattern; const char* text; };
    const Case cases[] = {
        {5, "0#", "05"},          {5, "#0", "5"},            {7.25, "0#.0", "07.3"},
        {0.5, "#.###", ".5"},     {12, "###.#", "12."},      {3.14159, "#0.0", "3.1"},
        {42, "0000", "0042"},     {2.5, "0", "3"},           {1.005, "0.00", "1.01"},
        {9.96, "#0.0", "10.0"},   {-0.04, "#0.0", "0.0"},    {-1.25, "#0.0", "-1.3"},
        {12.3456789, "#0.#######0", "12.34567890"},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::Format(c.v, c.pattern).toStdString(), c.text) << c.v << " " << c.pattern;
    setLocale("fr_FR");
    EXPECT_EQ(vb::Format(3.14159, "#0.0"), "3,1");
}
