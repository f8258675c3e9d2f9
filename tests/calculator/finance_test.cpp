// The loan and rate panels without widgets.
#include <gtest/gtest.h>

#include "calculator/finance.h"
#include "support/fixture.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using Boxes = std::array<QString, 4>;
class Finance : public AppFixture {};

TEST_F(Finance, LoanExample) {
    // C = 10000 at 1 % over 12 payments.
    EXPECT_EQ(finance::loan(2, {"12", "1", "", "10000"}), (Boxes{"12", "1", "888.49", "10000"}));
    EXPECT_EQ(finance::loan(3, {"12", "1", "888.49", ""}), (Boxes{"12", "1", "888.49", "10000.02"}));
    EXPECT_EQ(finance::loan(0, {"", "1", "888.49", "10000"}), (Boxes{"12", "1", "888.49", "10000"}));
    // The rate is solved exactly, not left 101 steps short at 1.001206.
    EXPECT_EQ(finance::loan(1, {"12", "", "888.49", "10000"}), (Boxes{"12", "1.000038", "888.49", "10000"}));
    // The other boxes keep their texts; the rate comes back as 100 r.
    EXPECT_EQ(finance::loan(2, {"12", "5", "x", "1000"})[1], "5");
    EXPECT_EQ(finance::loan(2, {"12", "5.0", "x", "1000"})[1], "5");
    EXPECT_EQ(finance::loan(2, {"12", "5", "x", "1000"})[0], "12");
}

TEST_F(Finance, LoanFailuresKeepTheBoxRounded) {
    // Zero rate: the payment is kept, rounded to the hundredth; the capital is n M.
    EXPECT_EQ(finance::loan(2, {"12", "0", "100.456", "1000"})[2], "100.46");
    EXPECT_EQ(finance::loan(3, {"12", "0", "100", "55"})[3], "1200");
    // The payment does not cover the interest: the count is kept, rounded.
    EXPECT_EQ(finance::loan(0, {"7.6", "10", "50", "1000"})[0], "8");
    // No capital: the rate is kept, rounded to 8 decimals of the fraction.
    EXPECT_EQ(finance::loan(1, {"12", "1.23456789", "100", "0"})[1], "1.234568");
    // A rate that the payments exactly repay: 0.
    EXPECT_EQ(finance::loan(1, {"10", "3", "100", "1000"})[1], "0");
    // Payments that repay less than the capital: a negative rate.
    EXPECT_EQ(finance::loan(1, {"10", "", "90", "1000"})[1].left(1), "-");
    EXPECT_EQ(finance::loan(9, {"1", "2", "3", "4"}), (Boxes{"1", "2", "3", "4"}));
}

TEST_F(Finance, Rates) {
    EXPECT_EQ(finance::effective_rate("12", "12"), "12.682503");
    EXPECT_EQ(finance::nominal_rate("12", "12.682503"), "12");
    EXPECT_EQ(finance::effective_rate("0", "12"), "0");
    EXPECT_EQ(finance::nominal_rate("", "12"), "0");
}

TEST_F(Finance, FrenchLocale) {
    setLocale("fr_FR");
    EXPECT_EQ(finance::loan(2, {"12", "1", "", "10000"})[2], "888,49");
    EXPECT_EQ(finance::loan(3, {"12", "1", "888,49", ""})[3], "10000,02");
    // The rate boxes are read with "," taken as ".".
    EXPECT_EQ(finance::effective_rate("12", "12"), "12,682503");
    EXPECT_EQ(finance::nominal_rate("12", "12,682503"), "12");
}

}  // namespace
