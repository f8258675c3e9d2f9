#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "calculator/algebra_tools.h"
#include "core/outcome.h"
#include "core/program_state.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace algebra_tools;

class AlgebraToolsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
    }
    static std::array<QString, 3> roots(const char* a, const char* b, const char* c, const char* d) {
        return solve(QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c), QString::fromUtf8(d));
    }
};

TEST_F(AlgebraToolsTest, Solver) {
    struct {
        const char *a, *b, *c, *d;
        std::array<const char*, 3> roots;
    } cases[] = {
        {"1", "-6", "11", "-6", {"3", "1", "2"}},                      // three roots, k = 0, 1, 2
        {"1", "0", "-7", "6", {"2", "-3", "1"}},                       // polished: a whole root is whole
        {"1", "0", "-3", "2", {"1", "-2", ""}},                        // D = 0: the double root first
        {"1", "0", "0", "-8", {"2", "", ""}},                          // p = 0
        {"1", "0", "3", "0", {"0", "", ""}},                           // D > 0: one root
        {"2", "0", "0", "-16", {"2", "", ""}},
        {"0", "1", "-3", "2", {"2", "1", ""}},
        {"0", "1", "2", "5", {"-1+2i", "-1-2i", ""}},
        {"0", "-1", "2", "-5", {"1+2i", "1-2i", ""}},                  // as x^2 - 2x + 5 writes them
        {"0", "0", "2", "-4", {"2", "", ""}},
        {"0", "0", "0", "5", {"", "", ""}},
        {"", "", "", "", {"", "", ""}},
        // A double root whose discriminant is not exactly 0 in doubles, and roots that are 0.
        {"1", "-1", "0", "0", {"0", "1", ""}},
        {"1", "1", "", "", {"0", "-1", ""}},
        {"1", "0", "-1", "0", {"1", "-1", "0"}},
        {"2", "-3", "1", "0", {"1", "0", "0.5"}},
        {"1", "-3", "3", "-1", {"1", "", ""}},  // (x - 1)^3
        {"1", "-14.7", "72.03", "-117.649", {"4.9", "", ""}},  // (x - 4.9)^3
        {"1", "-0.6", "0.09", "0", {"0.3", "0", ""}},  // x (x - 0.3)^2
        {"0", "1", "-0.2", "0.01", {"0.1", "0.1", ""}},  // (x - 0.1)^2
        // A box that is not a number gives no root, not one computed from its first digits.
        {"1,5", "0", "0", "-8", {"", "", ""}},
        {"1", "abc", "0", "-8", {"", "", ""}},
        {"1", "0", "0", "-8x", {"", "", ""}},
    };
    for (const auto& c : cases) {
        const auto r = roots(c.a, c.b, c.c, c.d);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(r[k], QString::fromUtf8(c.roots[k])) << c.a << " " << c.b << " " << c.c << " " << c.d << " er" << k + 1;
    }
}

// Roots right to their last digit (values worked out in 60-digit decimals).
TEST_F(AlgebraToolsTest, RootsToTheLastDigit) {
    struct {
        const char *a, *b, *c, *d;
        std::array<const char*, 3> roots;
    } cases[] = {
        // Small roots next to a large one.
        {"1", "-1003", "3002", "-2000", {"1000", "1", "2"}},                   // (x-1)(x-2)(x-1000)
        {"1", "-10001", "10000", "0", {"10000", "0", "1"}},                    // x(x-1)(x-10000)
        {"1", "-1000", "1", "0", {"999.998999999", "0", "0.001000001000002"}},
        {"0.1", "-0.6", "1.1", "-0.6", {"3", "1", "2"}},
        // A tiny leading coefficient keeps its three roots.
        {"1E-8", "1", "-3", "2", {"1.99999992", "-100000003", "1.00000001"}},
        {"1E-10", "1", "1", "-1", {"0.618033988739338", "-9999999999", "-1.61803398893934"}},
        {"1", "0", "1", "-1", {"0.682327803828019", "", ""}},                  // one real root
        // A double root next to a close single one: (x-1)^2 (x-1.001).
        {"1", "-3.001", "3.002", "-1.001", {"1", "1.001", ""}},
        // The quadratic: no difference of close numbers, and roots 6.3E-8 apart stay two.
        {"0", "1", "-1E8", "1", {"100000000", "1E-08", ""}},
        {"0", "1", "-2.00000003", "1.00000003", {"1.00000003", "1", ""}},
        {"0", "1", "2", "0.999999999999999", {"-0.999999968377223", "-1.00000003162278", ""}},
        {"0", "1", "2", "0.9999999999999", {"-0.999999683772234", "-1.00000031622777", ""}},
        {"0", "1", "0.2", "0.01", {"-0.1", "-0.1", ""}},
        {"0", "3", "-4.2", "1.47", {"0.7", "0.7", ""}},                        // 3(x-0.7)^2
        {"0", "1", "-2.2", "1.21", {"1.1", "1.1", ""}},
        {"0", "1", "2", "1.000000000000001", {"-1+3E-08i", "-1-3E-08i", ""}},
    };
    for (const auto& c : cases) {
        const auto r = roots(c.a, c.b, c.c, c.d);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(r[k], QString::fromUtf8(c.roots[k])) << c.a << " " << c.b << " " << c.c << " " << c.d << " er" << k + 1;
    }
}

// Each coefficient is the decimal typed, exactly: the number of real roots and their
// multiplicity are decided on it, and each root shows rounded once to 15 digits (values by sympy's
// exact real roots evaluated at 60 digits with mpmath).
TEST_F(AlgebraToolsTest, EquationsSolvedAsTyped) {
    setLocale("fr_FR");
    struct {
        const char *a, *b, *c, *d;
        std::array<const char*, 3> roots;
    } cases[] = {
        // Next to a triple root: one real root, not the triple root itself.
        {"1", "-3", "3", "-1,00000001", {"1,00215443469003", "", ""}},
        {"1", "-3", "3", "-1,000000001", {"1,001", "", ""}},
        {"1", "-3", "3", "-0,999999999", {"0,999", "", ""}},
        {"1", "-9", "27", "-27,000000001", {"3,001", "", ""}},
        {"1", "-6", "12", "-7,999999", {"1,99", "", ""}},
        {"1", "-3", "3", "-1,0000000000000001", {"1,00000464158883", "", ""}},
        {"1E-300", "-3E-300", "3E-300", "-1,000000001E-300", {"1,001", "", ""}},
        {"1E300", "-3E300", "3E300", "-1,000000001E300", {"1,001", "", ""}},
        // Short decimal roots show as such.
        {"1", "15,976", "58,62014", "-42,2471296", {"0,614", "-8,32", "-8,27"}},
        {"1", "-12,64", "50,296", "-60,48", {"5,4", "2,24", "5"}},
        // Coefficients far from 1 either way.
        {"0", "1E160", "3E160", "1E160", {"-0,381966011250105", "-2,61803398874989", ""}},
        {"0", "1,5E-160", "4,5E-160", "1,5E-160", {"-0,381966011250105", "-2,61803398874989", ""}},
        {"1E160", "3E160", "1E160", "0", {"0", "-2,61803398874989", "-0,381966011250105"}},
        {"1,5E-160", "4,5E-160", "1,5E-160", "0", {"0", "-2,61803398874989", "-0,381966011250105"}},
        {"1E-110", "1", "-3", "2", {"2", "-1E+110", "1"}},
        {"1", "1E105", "1", "1", {"-1E+105", "", ""}},
        {"1", "0", "0", "1E-300", {"-1E-100", "", ""}},
        {"0", "1", "-1E200", "1", {"1E+200", "1E-200", ""}},
        {"1E200", "-6E200", "1,1E201", "-6E200", {"3", "1", "2"}},
        {"1", "-1E100", "-1", "1E100", {"1E+100", "-1", "1"}},
        {"1", "0", "-1E-200", "0", {"1E-100", "-1E-100", "0"}},
        {"1", "0", "1E-200", "0", {"0", "", ""}},
        {"0", "1", "0", "-1E-400", {"1E-200", "-1E-200", ""}},  // below a double, still exact
        // Near a double root: two roots, or none, as the decimals typed say.
        {"1", "-2", "1", "-1E-20", {"1,0000000001", "1E-20", "0,9999999999"}},
        {"1", "-2", "1", "-1E-30", {"1", "1E-30", "0,999999999999999"}},
        {"1", "-2", "1", "1E-30", {"-1E-30", "", ""}},
        {"1", "-2,000000001", "1,000000002", "-0,000000001", {"1", "1E-09", ""}},  // (x-1)^2 (x-1E-9)
        {"3", "-6,000000000000003", "3,000000000000006", "-0,000000000000003", {"1", "1E-15", ""}},
        {"1", "-3,000000000000003", "3,000000000000006", "-1,000000000000003", {"1", "1", ""}},
        {"0", "1", "-2", "0,99999999999999999999", {"1,0000000001", "0,9999999999", ""}},
        {"0", "1", "-2", "1,00000000000000000001", {"1+0i", "1-0i", ""}},
        // (x - t)(x^2 - 2), t = 1 + 2^-53 halfway between 1 and the next double: ties to even.
        {"1", "-1,00000000000000011102230246251565404236316680908203125", "-2",
         "2,0000000000000002220446049250313080847263336181640625", {"1,4142135623731", "-1,4142135623731", "1"}},
        // Rounded by the double rule, the last digits of the double root's neighbours show.
        {"1", "0", "-7482,1", "249105,534229277", {"-99,8805953793495", "", ""}},
        // A root next to a 15-digit midpoint shows its own digits, not its nearest double's.
        {"1", "0", "0", "3E-10", {"-0,00066943295008217", "", ""}},     // -0,000669432950082169522
        {"0", "6,3", "-135,7", "402,3", {"17,9901139877123", "3,54956855197019", ""}},  // 3,549568551970194957
        {"1", "-1044,07", "313764,844", "-20640898,7842",
         {"476,604259954037", "90,8700000470469", "476,595739998917"}},  // 476,5957399989165003
        {"1", "433,296", "51557,818389", "1866230,52049423",
         {"-83,8106550575492", "-265,669999969763", "-83,8153449726878"}},  // -83,81065505754924917
        // A negative leading coefficient: the same roots, complex ones written the same way.
        {"0", "-1", "0", "-1", {"0+1i", "0-1i", ""}},
        {"0", "1", "0", "1", {"0+1i", "0-1i", ""}},
        {"0", "-2", "1", "-3", {"0,25+1,19895788i", "0,25-1,19895788i", ""}},
        {"0", "2", "-1", "3", {"0,25+1,19895788i", "0,25-1,19895788i", ""}},
        {"-1", "3", "-3", "1", {"1", "", ""}},
        {"-2", "0", "-2", "0", {"0", "", ""}},  // the cubic shows its real root only
        {"-1", "0", "0", "8", {"2", "", ""}},
        // Both separators are read, and the box reader's refusals stay.
        {"1.5", "0", "0", "-12", {"2", "", ""}},
        {"1,5", "0", "0", "-12", {"2", "", ""}},
        {"1,5E", "0", "0", "-12", {"", "", ""}},
        {"1E309", "0", "0", "-12", {"", "", ""}},
        {"1 5", "0", "0", "-12", {"", "", ""}},
    };
    for (const auto& c : cases) {
        const auto r = roots(c.a, c.b, c.c, c.d);
        EXPECT_EQ(QStringList(r.begin(), r.end()), QStringList({c.roots[0], c.roots[1], c.roots[2]}))
            << c.a << " " << c.b << " " << c.c << " " << c.d;
    }
    // Roots 1 and 1 + 1E-100 both show, as 1: (x - 1)(x - 1 - 1E-100)(x + 2).
    const QString zeros(99, QLatin1Char('0'));
    const auto close = solve(QStringLiteral("1"), QStringLiteral("-1E-100"), "-3," + zeros + "1", "2," + zeros + "2");
    EXPECT_EQ(QStringList(close.begin(), close.end()), QStringList({"1", "-2", "1"}));
}

// A root exactly on a 15-digit midpoint shows rounded once, half to even; an irrational root a
// hair (5E-101) beside one shows the digits of its own side, not its nearest double's. The
// coefficients are built from the roots with Python's fractions, the roots' digits by mpmath at
// 400 digits.
TEST_F(AlgebraToolsTest, RootsOnAndBesideFifteenDigitMidpoints) {
    setLocale("fr_FR");
    const std::string zeros(69, '0'), nines(69, '9');
    // c = m^2 +- 1E-100: the roots of x^2 - c and x^3 - c x lie 5E-101 beside +-m.
    const std::string above_1 = "1,000000000000010000000000000025" + zeros + "1",
                      below_1 = "1,000000000000010000000000000024" + nines + "9",
                      above_e = "7,389056098930648947679242312025" + zeros + "1",
                      below_e = "7,389056098930648947679242312024" + nines + "9";
    const struct {
        std::string a, b, c, d;
        std::array<const char*, 3> roots;
    } cases[] = {
        // (x - 2,718281828459045)(x + 1)
        {"0", "1", "-1,718281828459045", "-2,718281828459045", {"2,71828182845904", "-1", ""}},
        // (x - 1,000000000000015)(x + 2): 1 is odd, up
        {"0", "1", "0,999999999999985", "-2,00000000000003", {"1,00000000000002", "-2", ""}},
        // Roots 1,000000000000005, 2,500000000000015 and -3,333333333333335.
        {"1", "-0,166666666666685", "-9,166666666666711666666666666625",
         "8,333333333333429166666666666962500000000000125", {"2,50000000000002", "-3,33333333333334", "1"}},
        {"0", "1", "0", "-" + above_1, {"1,00000000000001", "-1,00000000000001", ""}},
        {"0", "1", "0", "-" + below_1, {"1", "-1", ""}},
        {"0", "1", "0", "-" + above_e, {"2,71828182845905", "-2,71828182845905", ""}},
        {"0", "1", "0", "-" + below_e, {"2,71828182845904", "-2,71828182845904", ""}},
        {"1", "0", "-" + above_1, "0", {"1,00000000000001", "-1,00000000000001", "0"}},
        {"1", "0", "-" + below_1, "0", {"1", "-1", "0"}},
        {"1", "0", "-" + below_e, "0", {"2,71828182845904", "-2,71828182845904", "0"}},
    };
    for (const auto& k : cases) {
        const Solution s = solution(QString::fromStdString(k.a), QString::fromStdString(k.b),
                                    QString::fromStdString(k.c), QString::fromStdString(k.d));
        EXPECT_EQ(QStringList(s.boxes.begin(), s.boxes.end()), QStringList({k.roots[0], k.roots[1], k.roots[2]}))
            << k.a << " " << k.b << " " << k.c << " " << k.d;
        EXPECT_EQ(s.reason, std::nullopt);
    }
    // 5E-20000 beside 1,000000000000005: no narrowing decides it in time. Its boxes stay empty
    // and the window is told.
    const Solution far = solution(QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                                  QString::fromStdString("-1,000000000000010000000000000025" + std::string(19968, '0') + "1"));
    EXPECT_EQ(QStringList(far.boxes.begin(), far.boxes.end()), QStringList({"", "", ""}));
    EXPECT_EQ(far.reason, numeric::Reason::Undecided);
}

// A root past the largest double or below the smallest normal one has no double to show: its box
// stays empty, in its place, and the roots within the range show all the same.
TEST_F(AlgebraToolsTest, RootsPastTheDoubleRangeLeaveTheirBoxEmpty) {
    struct {
        const char *a, *b, *c, *d;
        std::array<const char*, 3> roots;
    } cases[] = {
        {"1E-310", "1", "-3", "2", {"2", "", "1"}},               // -1E310, 1, 2
        {"0", "1", "-1E300", "1E-300", {"1E+300", "", ""}},       // 1E300, 1E-600
        {"0", "1E-300", "1E300", "1", {"-1E-300", "", ""}},       // -1E-300, -1E600
        {"0", "0", "1E-300", "1E300", {"", "", ""}},              // -1E600
        {"1", "0", "0", "1E-1000", {"", "", ""}},                 // -1E-333.3
        {"1E-300", "0", "0", "-1E300", {"1E+200", "", ""}},       // 1E200, within
        {"0", "1E-320", "0", "1E300", {"", "", ""}},              // 5E319 ± 1E310 i
        {"0", "1E-320", "1", "1", {"-1", "", ""}},                // -1, -1E320
    };
    for (const auto& c : cases) {
        const auto r = roots(c.a, c.b, c.c, c.d);
        EXPECT_EQ(QStringList(r.begin(), r.end()), QStringList({c.roots[0], c.roots[1], c.roots[2]}))
            << c.a << " " << c.b << " " << c.c << " " << c.d;
    }
}

// Cubics built from three decimal roots (k/1000, some equal) show each root as the decimal it
// is, whatever the leading coefficient.
TEST_F(AlgebraToolsTest, CubicsWithDecimalRoots) {
    const auto decimal = [](long long k, int places) {  // k / 10^places, written as typed
        std::string t = std::to_string(k < 0 ? -k : k);
        if (t.size() <= static_cast<size_t>(places)) t.insert(0, places + 1 - t.size(), '0');
        t.insert(t.size() - places, ".");
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
        return QString::fromStdString((k < 0 ? "-" : "") + t);
    };
    std::mt19937 random(50);
    std::uniform_int_distribution<int> pick(-20000, 20000), lead(-9, 9);
    for (int n = 0; n < 300; ++n) {
        std::array<long long, 3> k{pick(random), pick(random), pick(random)};
        if (n % 10 == 0) k[1] = k[0];           // a double root
        if (n % 30 == 0) k[2] = k[1] = k[0];    // a triple root
        long long a = lead(random);
        if (a == 0) a = 1;
        // a (x - k0/1000)(x - k1/1000)(x - k2/1000), each coefficient exact.
        const long long s1 = k[0] + k[1] + k[2], s2 = k[0] * k[1] + k[0] * k[2] + k[1] * k[2];
        const __int128 s3 = static_cast<__int128>(k[0]) * k[1] * k[2];
        const QString b = decimal(-a * s1, 3), c = decimal(a * s2, 6);
        const auto d_text = [&] {
            const __int128 v = -a * s3;
            const long long hi = static_cast<long long>(v / 1000000000), lo = static_cast<long long>(v % 1000000000);
            QString t = QString::number(hi) + QString::number(lo < 0 ? -lo : lo).rightJustified(9, QLatin1Char('0'));
            if (v < 0 && hi == 0) t.prepend(QLatin1Char('-'));
            return t + QStringLiteral("E-9");
        };
        std::array<long long, 3> sorted = k;
        std::sort(sorted.begin(), sorted.end());
        QStringList want;
        if (sorted[0] == sorted[2]) want = {decimal(sorted[0], 3), "", ""};
        else if (sorted[0] == sorted[1]) want = {decimal(sorted[0], 3), decimal(sorted[2], 3), ""};
        else if (sorted[1] == sorted[2]) want = {decimal(sorted[1], 3), decimal(sorted[0], 3), ""};
        else want = {decimal(sorted[2], 3), decimal(sorted[0], 3), decimal(sorted[1], 3)};
        const auto r = solve(QString::number(a), b, c, d_text());
        EXPECT_EQ(QStringList(r.begin(), r.end()), want) << a << " " << b.toStdString() << " " << c.toStdString() << " "
                                                         << d_text().toStdString();
    }
}

TEST_F(AlgebraToolsTest, LineAndParabola) {
    Points p{"0", "1", "1", "3", "", ""};
    Curves c = curves(p);
    EXPECT_EQ(c.da, QStringLiteral("2"));
    EXPECT_EQ(c.db, QStringLiteral("1"));
    EXPECT_EQ(c.xx3, QStringLiteral("-0.5"));
    EXPECT_EQ(c.dt, QStringLiteral("1.10714871779409"));
    EXPECT_EQ(c.dtd, QStringLiteral("(63°)"));
    EXPECT_FALSE(c.parabola);
    EXPECT_TRUE(c.da2.isEmpty());

    p.x3 = QStringLiteral("2");
    p.y3 = QStringLiteral("7");
    c = curves(p);
    EXPECT_TRUE(c.parabola);
    EXPECT_EQ(QStringList({c.da2, c.db2, c.dc2}), QStringList({"1", "1", "1"}));
    const auto r = solve(QStringLiteral("0"), c.da2, c.db2, c.dc2);
    EXPECT_EQ(r[0], QStringLiteral("-0.5+0.8660254i"));
    EXPECT_EQ(r[1], QStringLiteral("-0.5-0.8660254i"));

    // Point 3 above point 1: no parabola (D = 0) but the line is there.
    c = curves({"0", "1", "1", "3", "0", "5"});
    EXPECT_EQ(c.da, QStringLiteral("2"));
    EXPECT_FALSE(c.parabola);
    EXPECT_TRUE(c.da2.isEmpty());

    // Three points on a line: a parabola with a = 0.
    c = curves({"0", "1", "1", "3", "2", "5"});
    EXPECT_TRUE(c.parabola);
    EXPECT_EQ(QStringList({c.da2, c.db2, c.dc2}), QStringList({"0", "2", "1"}));

    // y1 = y2: a flat line, b as typed, nothing else even with point 3.
    c = curves({"0", " 0", "2", "0", "1", "1"});
    EXPECT_EQ(c.da, QStringLiteral("0"));
    EXPECT_EQ(c.db, QStringLiteral(" 0"));
    EXPECT_TRUE(c.xx3.isEmpty() && c.dt.isEmpty() && c.dtd.isEmpty());
    EXPECT_FALSE(c.parabola);

    // x1 = x2: nothing at all.
    c = curves({"1", "0", "1", "5", "2", "7"});
    EXPECT_TRUE(c.da.isEmpty() && c.db.isEmpty() && c.xx3.isEmpty() && c.dt.isEmpty() && c.da2.isEmpty());
    EXPECT_FALSE(c.parabola);

    // A point that is not a number: nothing, not a line through its first digits; a point 3
    // that is not one: the line without a parabola.
    c = curves({"0", "1", "1,5", "3", "", ""});
    EXPECT_TRUE(c.da.isEmpty() && c.db.isEmpty() && c.dtd.isEmpty());
    c = curves({"0", "1", "1", "3", "2", "7x"});
    EXPECT_EQ(c.da, QStringLiteral("2"));
    EXPECT_FALSE(c.parabola);
    EXPECT_TRUE(c.da2.isEmpty());

}

// The boxes show a and b rounded to 8 decimals; b, the root, the angle and the parabola's roots
// come from the full values (atan(1/3) = 0.32175055439664219339..., by bc).
// A line through two points and what its boxes show: a, b, the root, the angle and its degrees.
struct LineCase {
    Points p;
    const char *da, *db, *xx3, *dt, *dtd;
};
void expect_lines(std::initializer_list<LineCase> lines) {
    for (const LineCase& l : lines) {
        SCOPED_TRACE(testing::Message() << l.p.x1.toStdString() << " " << l.p.y1.toStdString() << " "
                                        << l.p.x2.toStdString() << " " << l.p.y2.toStdString());
        const Curves c = curves(l.p);
        EXPECT_EQ(QStringList({c.da, c.db, c.xx3, c.dt, c.dtd}),
                  QStringList({l.da, l.db, l.xx3, l.dt, QString::fromUtf8(l.dtd)}));
    }
}

TEST_F(AlgebraToolsTest, ValuesComputedFromOthersKeepTheirPrecision) {
    expect_lines({
        {{"0", "0", "3", "1", "", ""}, "0.33333333", "0", "0", "0.321750554396642", "(18°)"},
        {{"3", "1", "6", "2", "", ""}, "0.33333333", "0", "0", "0.321750554396642", "(18°)"},
        {{"100", "1", "103", "2", "", ""}, "0.33333333", "-32.33333333", "97", "0.321750554396642", "(18°)"},
        {{"0", "0", "7", "-1", "", ""}, "-0.14285714", "0", "0", "-0.141897054604164", "(-8°)"},
        // A slope shown as 0 still crosses y = 0 and has its angle.
        {{"0", "0", "1000000000000", "1", "", ""}, "0", "0", "0", "1E-12", "(0°)"},
    });
    // y = -x^2/7 + 8x/7 shows as -0.14285714x^2 + 1.14285714x: the roots shown are that
    // equation's, 0 and 8.00000014 (Python's fractions), which "Ok" on the same boxes gives.
    const Curves c = curves({"0", "0", "1", "1", "8", "0"});
    ASSERT_TRUE(c.parabola);
    EXPECT_EQ(QStringList({c.da2, c.db2, c.dc2}), QStringList({"-0.14285714", "1.14285714", "0"}));
    EXPECT_EQ(QStringList(c.roots.begin(), c.roots.end()), QStringList({"0", "8.00000014", ""}));
}

// The points are the decimals typed: every value is exact and each box rounds once (8 decimals,
// halves to even, at most the 15 digits a number's text has). Worked in doubles and rounded
// twice, each of these had a wrong last digit. The parabola's roots are those of the equation
// its boxes show. Reference: Python fractions, mpmath for the angle and the parabola's roots.
TEST_F(AlgebraToolsTest, LinesAndParabolasFromTheDecimalsTyped) {
    expect_lines({
        // a = -0.012109375: a half at the 8th decimal, to even (was -0.01210937).
        {{"0", "91.5", "-256", "94.6", "", ""}, "-0.01210938", "91.5", "7556.12903226", "-0.0121087831580798", "(-1°)"},
        // b = -0.391015625 (was -0.39101563).
        {{"9.8", "0.7", "-0.44", "-0.44", "", ""}, "0.11132812", "-0.39101562", "3.5122807", "0.110871583442852", "(6°)"},
        // (was -708587.80000008 and -2125763.81220023)
        {{"-2.999", "-709", "-3", "-0.4122", "", ""}, "-708587.8", "-2125763.8122", "-3.00000058", "-1.57079491553718", "(-90°)"},
        // (was -2138293.74999976 and -107838401.999988)
        {{"-50.4", "-68397", "-50.432", "28.4", "", ""}, "-2138293.75", "-107838402", "-50.43198672", "-1.5707958591323", "(-90°)"},
        // 15 digits shown of 12345678.123456749, once (was 12345678.1234568).
        {{"0", "12345678.123456749", "1", "12345679.123456749", "", ""}, "1", "12345678.1234567", "-12345678.1234567", "0.785398163397448", "(45°)"},
        // (was 229017.63481482 and 3.85549380545258E-05)
        {{"-6.206", "-8.83", "-7009.2", "-9.1", "", ""}, "3.855E-05", "-8.82976073", "229017.63481481", "3.85549380545259E-05", "(0°)"},
        // A slope past the double range has no box, but the line through 0 has b = 0 and its root
        // (was empty, from an infinite slope).
        {{"0", "0", "1E-300", "1E300", "", ""}, "", "0", "0", "1.5707963267949", "(90°)"},
    });
    const struct {
        Points p;
        std::array<const char*, 3> coefficients;
        std::array<const char*, 3> roots;
    } parabolas[] = {
        // (was -91136.99999999)
        {{"0.8", "2", "0.82", "-84.1", "0.9", "0.3"}, {"53600", "-91137", "38607.6"}, {"0.899943820106444", "0.800373344072661", ""}},
        // (was -19502.26244352, -26995.15837115, -9339.90226248; the roots those of the unrounded
        // parabola, -0.701753344077949 and -0.682453152441772)
        {{"-0.713", "-6.7", "-0.683", "0.2", "-0.7", "0.6"}, {"-19502.26244344", "-26995.15837104", "-9339.90226244"}, {"-0.701753344084315", "-0.682453152435292", ""}},
        // (was -81392.65250002 and -344725.60000007)
        {{"-8", "-1.18", "-8.2", "765", "-9", "-0.49"}, {"-4787.7625", "-81392.6525", "-344725.6"}, {"-8.99989763050937", "-8.000246486915", ""}},
        // (was -106003.33333339 and 377506.13986034; the roots 7.27283447368132 and 6.97831876981602)
        {{"6.78", "727", "7.3", "65", "7", "-44"}, {"7438.22843823", "-106003.33333333", "377506.13986014"}, {"7.27283447363248", "6.97831876986142", ""}},
    };
    for (const auto& k : parabolas) {
        SCOPED_TRACE(testing::Message() << k.p.x1.toStdString() << " " << k.p.y1.toStdString() << " "
                                        << k.p.x2.toStdString() << " " << k.p.y2.toStdString() << " "
                                        << k.p.x3.toStdString() << " " << k.p.y3.toStdString());
        const Curves c = curves(k.p);
        ASSERT_TRUE(c.parabola);
        EXPECT_EQ(QStringList({c.da2, c.db2, c.dc2}),
                  QStringList({k.coefficients[0], k.coefficients[1], k.coefficients[2]}));
        EXPECT_EQ(QStringList(c.roots.begin(), c.roots.end()), QStringList({k.roots[0], k.roots[1], k.roots[2]}));
        const auto ok = solve(QStringLiteral("0"), c.da2, c.db2, c.dc2);  // "Ok" on the boxes shown
        EXPECT_EQ(QStringList(c.roots.begin(), c.roots.end()), QStringList(ok.begin(), ok.end()));
    }
    // The solver's complex roots round the same way: 12345678.123456749 ± i (was 12345678.1234568).
    EXPECT_EQ(roots("0", "1", "-24691356.246913498", "152415768327999.555403212873649001")[0],
              QStringLiteral("12345678.1234567+1i"));
}

// The angle of a line whose slope is typed to 100 digits, within 1E-98 of a 15-digit midpoint
// in radians or of a half degree: each box decided by a bound, on the right side (mpmath at 400
// digits: atan of the slope typed).
TEST_F(AlgebraToolsTest, AnglesBesideARoundingBoundary) {
    const struct {
        const char* slope;
        const char *dt, *dtd;
    } cases[] = {
        // 1,15E-98 above 0,4636476090008065
        {"0.5000000000000004797321797106735740546500286637506312296870617482985561878977678599706483525518543",
         "0.463647609000807", "(27°)"},
        // 2,1E-100 below 0,7853981633974485
        {"1.00000000000000038076867830836032105029460564809708766455733041166891040133704138894191888615921967",
         "0.785398163397448", "(45°)"},
        // 2,6E-101 above 26,5 degrees
        {"0.49858160805343150435712797953379559884606887714869391269306176296415903337247684714840898200835708568",
         "0.462512251778497", "(27°)"},
        // 2E-99 below 10,5 degrees
        {"0.1853390449315343742459020540648249849385649577337906154198099316559409259586909939555556214425089909",
         "0.183259571459405", "(10°)"},
        // 1,1E-98 below -44,5 degrees
        {"-0.982697263115690079663297538992845977164810215381570287809322355934893636294586687908502258254416692",
         "-0.776671517137477", "(-45°)"},
    };
    for (const auto& k : cases) {
        const Curves c = curves({"0", "0", "1", QString::fromLatin1(k.slope), "", ""});
        EXPECT_EQ(QStringList({c.dt, c.dtd}), QStringList({k.dt, QString::fromUtf8(k.dtd)})) << k.slope;
        EXPECT_EQ(c.reason, std::nullopt);
    }
}

TEST_F(AlgebraToolsTest, CommaLocale) {
    setLocale("fr_FR");
    const Curves c = curves({"0", "1", "1", "3,5", "2", "7"});
    ASSERT_TRUE(c.parabola);
    EXPECT_EQ(QStringList({c.da2, c.db2, c.dc2}), QStringList({"0,5", "2", "1"}));
    const auto r = solve(QStringLiteral("0"), c.da2, c.db2, c.dc2);
    EXPECT_EQ(r[0], QStringLiteral("-0,585786437626905"));
    EXPECT_EQ(r[1], QStringLiteral("-3,4142135623731"));  // -2 - sqrt 2 = -3,414213562373095049
    EXPECT_EQ(curves({"0", "0", "2", "1", "", ""}).da, QStringLiteral("0,5"));
    EXPECT_EQ(roots("1,5", "0", "0", "-12")[0], QStringLiteral("2"));
}

TEST_F(AlgebraToolsTest, Statistics) {
    const auto all = [](const Stats& s) { return QStringList{s.mnb, s.ma, s.ra, s.rb}; };
    // What cannot be computed is empty: no mean of nothing, no line through one point.
    EXPECT_EQ(all(statistics({})), (QStringList{"0", "", "", ""}));
    EXPECT_EQ(all(statistics({"5"})), (QStringList{"1", "5", "", ""}));
    EXPECT_EQ(all(statistics({"2", "4", "6"})), (QStringList{"3", "4", "2", "0"}));
    // Single precision for the line, full precision for the mean.
    EXPECT_EQ(all(statistics({"1", "2", "4"})), (QStringList{"3", "2.33333333333333", "1.5", "-0.6666667"}));
    // The items' decimals summed exactly (values from Python's fractions): in doubles 1E16 + 1 loses
    // the 1, 1E308 + 1E308 overflows, and binary sums can miss the 15th digit.
    const struct {
        QStringList items;
        QStringList shown;
    } cases[] = {
        {{"1E+16", "1", "-1E+16"}, {"3", "0.333333333333333", "-1E+16", "2E+16"}},
        {{"1E+308", "1E+308"}, {"2", "1E+308", "0", ""}},  // b beyond single precision
        {{"-536.2", "736.091", "-220.1"}, {"3", "-6.73633333333333", "158.05", "-322.8363"}},  // not ...34
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(all(statistics(c.items)), c.shown);
    }
}

// A value with no number in its precision leaves its box empty and says why, once, as the complex
// panel does: a single below the smallest normal one (1.17549435E-38) would show wrong digits
// (9.809089E-45 for 1E-44) or 0. The memory list writes the largest double as
// 1.79769313486232E+308 and the smallest normal one as 2.2250738585072E-308: they read back as
// themselves. Values from Python's fractions.
TEST_F(AlgebraToolsTest, StatisticsRefuseWhatTheirBoxesCannotShow) {
    const auto all = [](const Stats& s) { return QStringList{s.mnb, s.ma, s.ra, s.rb}; };
    const std::optional<numeric::Reason> none, out = numeric::Reason::OutOfRange;
    const struct {
        QStringList items;
        QStringList shown;
        std::optional<numeric::Reason> reason;
    } cases[] = {
        {{"1E-44", "2E-44", "3E-44"}, {"3", "2E-44", "", "0"}, out},
        {{"1E-50", "2E-50"}, {"2", "1.5E-50", "", "0"}, out},
        {{"1E-300", "-1E-300"}, {"2", "0", "", ""}, out},
        {{"1E+308", "1E+308"}, {"2", "1E+308", "0", ""}, out},  // b past the largest single
        {{"2E-38", "4E-38"}, {"2", "3E-38", "2E-38", "0"}, none},  // above the smallest normal single
        {{"1E-38", "2E-38"}, {"2", "1.5E-38", "", "0"}, out},
        {{"1.79769313486232E+308"}, {"1", "1.79769313486232E+308", "", ""}, none},
        {{"-1.79769313486232E+308", "-1.79769313486232E+308"}, {"2", "-1.79769313486232E+308", "0", ""}, out},
        {{"2.2250738585072E-308", "2.2250738585072E-308"}, {"2", "2.2250738585072E-308", "0", ""}, out},
        {{"1.79769313486233E+308"}, {"1", "", "", ""}, out},  // past the largest double
        {{"1", "x"}, {"2", "", "", ""}, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items.join(QLatin1Char(' ')).toStdString());
        const Stats s = statistics(c.items);
        EXPECT_EQ(all(s), c.shown);
        EXPECT_EQ(s.reason, c.reason);
    }
}

}  // namespace
