/*
 * Tests of the number tools, each run on a readout string. Each returns what the panel would show:
 * text lines plus a message for `fact`, `binomial` and `fract`, an optional prime for the prime
 * searches, a string for `combinatorics`, optional box texts for `powers`. The fixture resets the
 * shared globals before every test, and `check` drives the tools that return an `Outcome`. Tests
 * that call `setLocale("fr_FR")` part-way through switch the decimal separator, so only the cases
 * after that call read commas.
 */
#include <cmath>

#include "calculator/number_tools.h"
#include "core/program_state.h"
#include "core/translation.h"
#include "support/fixture.h"

// Lets googletest print a failing QString as quoted text instead of raw bytes.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace number_tools;

class NumberToolsTest : public AppFixture {
protected:
    // `pi` and `des_trad` are program-wide globals, so each test starts from the double nearest π
    // and `des_trad` 0, whatever an earlier test left there.
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
        Module1::des_trad = 0;
    }
    // Builds expected lines from UTF-8 literals, so accented text such as "Factorisation" headers
    // compares as the tools produce it.
    static QStringList L(std::initializer_list<const char*> lines) {
        QStringList out;
        for (const char* l : lines) out << QString::fromUtf8(l);
        return out;
    }
    // An empty message with lines is a success; an empty line list with a message is a refusal.
    struct Case {
        const char* input;
        QStringList lines;
        const char* message;
    };
    // Compares lines and message separately and streams the input, so a failure names the case.
    static void check(Outcome (*tool)(const QString&), const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const Outcome o = tool(QString::fromUtf8(c.input));
            EXPECT_EQ(o.lines, c.lines) << c.input;
            EXPECT_EQ(o.message, QString::fromUtf8(c.message)) << c.input;
        }
    }
};

TEST_F(NumberToolsTest, Fact) {
    // Rows are `prime^exponent` in ascending order after a header that repeats the input as typed,
    // with -1 first for a negative input. 9007199254740992 is 2^53 itself, so it is refused.
    check(fact, {
                    {"360", L({"Factorisation de 360", "2^3", "3^2", "5"}), ""},
                    {"1", L({"Factorisation de 1"}), ""},
                    {"97", L({"Factorisation de 97", "97"}), ""},
                    {"1024", L({"Factorisation de 1024", "2^10"}), ""},
                    {"-12", L({"Factorisation de -12", "-1", "2^2", "3"}), ""},
                    {"-1", L({"Factorisation de -1", "-1"}), ""},
                    // A factor from 10^15 on keeps every digit.
                    {"2000000000000074", L({"Factorisation de 2000000000000074", "2", "1000000000000037"}), ""},
                    {"0", {}, "Rappeler un entier non nul !"},
                    {"", {}, "Rappeler un entier non nul !"},
                    {"2.5", {}, "Nombres Entiers seulement !"},
                    {"9007199254740992", {}, "< 2^53 !"},
                    {"1E+16", {}, "< 2^53 !"},
                    {"-1E+16", {}, "< 2^53 !"},
                    {"1E+400", {}, "< 2^53 !"},
                    // A text that is not a number is no integer, whatever digits it starts with.
                    {"2,5", {}, "Nombres Entiers seulement !"},
                    {"12abc", {}, "Nombres Entiers seulement !"},
                    {"abc", {}, "Nombres Entiers seulement !"},
                });
    // With a comma separator, "12,0" reads as the integer 12, while "2,5" is 2.5 and not an
    // integer.
    setLocale("fr_FR");
    check(fact, {{"2,5", {}, "Nombres Entiers seulement !"}, {"12,0", L({"Factorisation de 12,0", "2^2", "3"}), ""}});
}

TEST_F(NumberToolsTest, FactorisationAndPrimality) {
    EXPECT_TRUE(factorise(1).empty());
    // 2·2·3·1000003·1000003 gives the rows (2,2), (3,1), (1000003,2), so `rows[2]` is the repeated
    // large prime.
    const auto rows = factorise(2ULL * 2 * 3 * 1000003 * 1000003);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].prime, 2u);
    EXPECT_EQ(rows[0].exponent, 2);
    EXPECT_EQ(rows[2].prime, 1000003u);
    EXPECT_EQ(rows[2].exponent, 2);
    for (std::uint64_t n : {2ULL, 3ULL, 97ULL, 1000003ULL, 1000000000000037ULL}) EXPECT_TRUE(is_prime(n)) << n;
    for (std::uint64_t n : {0ULL, 1ULL, 4ULL, 9ULL, 1000003ULL * 1000003ULL, 1000000000000035ULL})
        EXPECT_FALSE(is_prime(n)) << n;
}

// Every n up to 30,000 against plain trial division: the skipped candidates and the square-root
// bound (squares of primes, numbers just past a square) are where a faster search goes wrong.
TEST_F(NumberToolsTest, FactorisationAgreesWithPlainTrialDivision) {
    // Reference test by trial division up to the square root; d·d cannot overflow for n ≤ 30000.
    const auto plain_prime = [](std::uint64_t n) {
        if (n < 2) return false;
        for (std::uint64_t d = 2; d * d <= n; ++d)
            if (n % d == 0) return false;
        return true;
    };
    // For each n, the rows must multiply back to n. `product` starts at 1, so n = 1 with no rows
    // passes.
    for (std::uint64_t n = 1; n <= 30000; ++n) {
        ASSERT_EQ(is_prime(n), plain_prime(n)) << n;
        std::uint64_t product = 1, last = 1;
        for (const Factor& f : factorise(n)) {
            ASSERT_TRUE(plain_prime(f.prime)) << n;
            // Strictly rising primes mean no prime is split across two rows.
            ASSERT_GT(f.prime, last) << n;
            for (int e = 0; e < f.exponent; ++e) product *= f.prime;
            last = f.prime;
        }
        ASSERT_EQ(product, n);
    }
    // Near 2^53: a prime, the square of a prime and a product of two primes close together.
    EXPECT_TRUE(is_prime(9007199254740881ULL));
    // sqrt(2^53) is about 94906265.6, so both products here lie just below the 2^53 limit.
    EXPECT_FALSE(is_prime(94906249ULL * 94906249ULL));
    const auto rows = factorise(94906247ULL * 94906249ULL);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].prime, 94906247u);
    EXPECT_EQ(rows[1].prime, 94906249u);
}

TEST_F(NumberToolsTest, PreviousAndNextPrime) {
    // A prime of 0 stands for no prime found; with an empty message nothing is shown at all.
    struct {
        const char* readout;
        bool next;
        double prime;  // 0: nothing happens
        const char* message;
    } cases[] = {
        {"2.7", false, 2, ""},
        {"3", false, 2, ""},
        {"2", false, 2, ""},
        {"100", false, 97, ""},
        {"1.5", false, 0, ""},
        {"-7", false, 0, ""},
        {"0.5", true, 2, ""},
        {"1.5", true, 2, ""},
        {"97", true, 101, ""},
        {"-0.5", true, 0, ""},
        {"1000000", true, 1000003, ""},
        {"1000000000000000", true, 1000000000000037, ""},
        {"9007199254740991", true, 0, "< 2^53 !"},   // the search would reach 2^53
        {"9007199254740992", false, 0, "< 2^53 !"},  // refused at once
        {"-1E+20", true, 0, "< 2^53 !"},
    };
    // `value_or(0)` folds "no prime" into the same column as a found prime.
    for (const auto& c : cases) {
        const QString r = QString::fromUtf8(c.readout);
        const PrimeOutcome o = c.next ? next_prime(r) : previous_prime(r);
        EXPECT_EQ(o.prime.value_or(0), c.prime) << c.readout << (c.next ? " >" : " <");
        EXPECT_EQ(o.message, QString::fromUtf8(c.message)) << c.readout;
    }
}

TEST_F(NumberToolsTest, Binomial) {
    // Lines are a header "(x+y)^n=" and the expansion, with coefficient 1 and exponent 1 left
    // unwritten; 171 and above are refused.
    check(binomial, {
                        {"0", L({"(x+y)^0=", "1"}), ""},
                        {"1", L({"(x+y)^1=", "x+y"}), ""},
                        {"2", L({"(x+y)^2=", "x^2+2*x*y+y^2"}), ""},
                        {"3", L({"(x+y)^3=", "x^3+3*x^2*y+3*x*y^2+y^3"}), ""},
                        {"2.5", {}, "Nombres Entiers seulement !"},
                        {"-1", {}, "Nombre Positif !"},
                        {"171", {}, "< = 170 !"},
                        {"1E+400", {}, "< = 170 !"},
                    });
    // For n = 170 the second coefficient is 170 and the third is 170·169/2 = 14365, checked at the
    // start; the end is checked for symmetry.
    const Outcome big = binomial(QStringLiteral("170"));
    ASSERT_EQ(big.lines.size(), 2);
    EXPECT_TRUE(big.lines[1].startsWith(QStringLiteral("x^170+170*x^169*y+14365*x^168*y^2+"))) << big.lines[1].left(80).toStdString();
    EXPECT_TRUE(big.lines[1].endsWith(QStringLiteral("+170*x*y^169+y^170")));
}

TEST_F(NumberToolsTest, Fract) {
    // The decimal becomes digits over a power of ten reduced by their common divisor: 0.75 =
    // 75/100 = 3/4. 57/100 has no common factor. A denominator of 10^15 is shown in exponent form,
    // and 0 gives neither lines nor message.
    check(fract, {
                     {"0.75", L({"Fractionnement de 0.75", "3/4"}), ""},
                     {"0.57", L({"Fractionnement de 0.57", "57/100"}), ""},
                     {"0.125", L({"Fractionnement de 0.125", "1/8"}), ""},
                     {"2.5", L({"Fractionnement de 2.5", "5/2"}), ""},
                     {"12", L({"Fractionnement de 12", "12/1"}), ""},
                     {"0.333333333333333", L({"Fractionnement de 0.333333333333333", "333333333333333/1E+15"}), ""},
                     {"-0.75", L({"Fractionnement de -0.75", "-3/4"}), ""},
                     {"0", {}, ""},
                     {"1E+16", {}, "< 2^53 !"},
                     {"1E-310", {}, ""},  // 10^310 is not a finite denominator
                 });
    // The header repeats the readout with its comma, and the comma is read as the decimal point.
    setLocale("fr_FR");
    check(fract, {{"0,75", L({"Fractionnement de 0,75", "3/4"}), ""}, {"0,5", L({"Fractionnement de 0,5", "1/2"}), ""}});
}

TEST_F(NumberToolsTest, Combinatorics) {
    // An empty `r` means no result. The cases show the factorial reads only `n` and takes the
    // whole part: 4.7 gives 4! = 24.
    struct {
        Comb kind;
        const char *n, *m, *r;  // r "": no result
    } cases[] = {
        {Comb::Factorial, "5", "2", "120"},
        {Comb::Arrangements, "5", "2", "20"},
        {Comb::Combinations, "5", "2", "10"},
        {Comb::Factorial, "4.7", "", "24"},
        {Comb::Factorial, "5", "abc", "120"},  // n! does not read m
        {Comb::Factorial, "170", "", "7.257415615308E+306"},  // 170! = 7.25741561530799897E+306
        // More items picked than there are: no way to do it.
        {Comb::Arrangements, "2", "5", "0"},
        {Comb::Combinations, "5", "7", "0"},
        // No result: a box that is not a number, a blank one, a factorial beyond 170 or below 0.
        {Comb::Factorial, "", "", ""},
        {Comb::Factorial, "abc", "", ""},
        {Comb::Factorial, "5abc", "", ""},
        {Comb::Combinations, "5", "", ""},
        {Comb::Combinations, "5", "2x", ""},
        {Comb::Combinations, "5", "-1", ""},
        {Comb::Factorial, "171", "", ""},
        {Comb::Factorial, "200", "", ""},
        {Comb::Factorial, "-1", "", ""},
        {Comb::Combinations, "171", "1", ""},
    };
    // n and m are streamed so a failing pair is named.
    for (const auto& c : cases)
        EXPECT_EQ(combinatorics(c.kind, QString::fromUtf8(c.n), QString::fromUtf8(c.m)), QString::fromUtf8(c.r))
            << c.n << " " << c.m;
    // Where "," is not the decimal separator, "1,5" is not a number.
    EXPECT_EQ(combinatorics(Comb::Factorial, QStringLiteral("1,5"), QString()), QString());
    // Under fr_FR the same "4,7" text now reads as 4.7.
    setLocale("fr_FR");
    EXPECT_EQ(combinatorics(Comb::Factorial, QStringLiteral("4,7"), QString()), QStringLiteral("24"));
}

TEST_F(NumberToolsTest, PowersPanel) {
    // Box 0 is never written; `nullptr` means the box stays untouched, while "" means it was
    // emptied. For N = 10.5, box 5 is 10.5·11.5/2 = 60.375; for N = -3 it is (-3)(-2)/2 = 3, the
    // only box a negative N writes.
    struct {
        const char* n;
        std::array<const char*, 10> boxes;  // scc(1..9); nullptr: not written
        bool overflow = false;
    } cases[] = {
        {"10", {nullptr, "8", "16", "9", "27", "55", "15", "31", "13", "40"}},
        {"0", {nullptr, "0.5", "1", "0.333333333333333", "1", "0", "0", "1", "0", "1"}},
        {"1", {nullptr, "1", "2", "1", "3", "1", "1", "3", "1", "4"}},
        {"-3", {nullptr, nullptr, nullptr, nullptr, nullptr, "3", nullptr, nullptr, nullptr, nullptr}},
        {"10.5", {nullptr, "8", "16", "9", "27", "60.375", "15", "31", "13", "40"}},
        // The sum up to N no longer fits a double: only its box is emptied.
        {"1E300",
         {nullptr, "6.69692879491417E+299", "1.33938575898283E+300", "4.2869455157374E+299", "1.28608365472122E+300",
          "", "1.33938575898283E+300", "2.67877151796567E+300", "6.43041827360611E+299", "1.92912548208183E+300"},
         true},
        // 2^1024, the sums of the powers of 2 and the sum up to 3^646 are not finite.
        {"1E+308",
         {nullptr, "8.98846567431158E+307", "", "5.53616842674448E+307", "1.66085052802334E+308", "", "", "",
          "8.30425264011671E+307", ""},
         true},
        {"-1E300", {nullptr, nullptr, nullptr, nullptr, nullptr, "", nullptr, nullptr, nullptr, nullptr}, true},
        // An N that does not read as a double empties every box.
        {"1E400", {nullptr, "", "", "", "", "", "", "", "", ""}, true},
        // So does one that is not a number, without an overflow.
        {"abc", {nullptr, "", "", "", "", "", "", "", "", ""}},
        {"10x", {nullptr, "", "", "", "", "", "", "", "", ""}},
        {"", {nullptr, "", "", "", "", "", "", "", "", ""}},
    };
    // `overflow` is set only when a value read as a number but a sum was not finite; text that is
    // not a number empties the boxes without it.
    for (const auto& c : cases) {
        const auto out = powers(QString::fromUtf8(c.n));
        EXPECT_FALSE(out.boxes[0]);
        EXPECT_EQ(out.overflow, c.overflow) << c.n;
        for (int i = 1; i < 10; ++i) {
            // googletest streams the message only when `EXPECT_FALSE` fails, that is when the box
            // holds a value, so the dereference there reads a filled optional.
            if (c.boxes[i])
                EXPECT_EQ(out.boxes[i].value_or(QStringLiteral("<none>")), QString::fromUtf8(c.boxes[i])) << c.n << " " << i;
            else
                EXPECT_FALSE(out.boxes[i]) << c.n << " scc(" << i << ") = " << out.boxes[i]->toStdString();
        }
    }
    // Results take the locale's separator on the way out as well as on the way in.
    setLocale("fr_FR");
    EXPECT_EQ(powers(QStringLiteral("10,5")).boxes[5].value_or(QString()), QStringLiteral("60,375"));
}

TEST_F(NumberToolsTest, Scc0FollowsTheReadout) {
    // The cases show the magnitude rounded half to even: -3.4 gives 3, 2.5 gives 2, 3.5 gives 4,
    // and an empty readout gives 0.
    const std::pair<const char*, const char*> cases[] = {{"-3.4", "3"}, {"2.5", "2"}, {"3.5", "4"}, {"-0.4", "0"}, {"", "0"}};
    for (const auto& [readout, n] : cases) EXPECT_EQ(scc0(QString::fromUtf8(readout)), QString::fromUtf8(n)) << readout;
    setLocale("fr_FR");
    // Under fr_FR, "3,5" rounds to 4 like "3.5" does.
    EXPECT_EQ(scc0(QStringLiteral("3,5")), QStringLiteral("4"));
}

}  // namespace
