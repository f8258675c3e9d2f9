// The loan and rate panels without widgets.
#include <gtest/gtest.h>

#include "calculator/finance.h"
#include "support/fixture.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using Boxes = std::array<QString, 4>;
class Finance : public AppFixture {};

TEST_F(Finance, LoanExample) {
    const auto boxes = [](int index, const Boxes& in) { return finance::loan(index, in).boxes; };
    // C = 10000 at 1 % over 12 payments.
    EXPECT_EQ(boxes(2, {"12", "1", "", "10000"}), (Boxes{"12", "1", "888.49", "10000"}));
    EXPECT_EQ(boxes(3, {"12", "1", "888.49", ""}), (Boxes{"12", "1", "888.49", "10000.02"}));
    EXPECT_EQ(boxes(0, {"", "1", "888.49", "10000"}), (Boxes{"12", "1", "888.49", "10000"}));
    // The rate is solved exactly, not left 101 steps short at 1.001206.
    EXPECT_EQ(boxes(1, {"12", "", "888.49", "10000"}), (Boxes{"12", "1.000038", "888.49", "10000"}));
    // The other boxes keep their texts; the rate comes back as 100 r; the computed box is not read.
    EXPECT_EQ(boxes(2, {"12", "5", "x", "1000"})[1], "5");
    EXPECT_EQ(boxes(2, {"12", "5.0", "x", "1000"})[1], "5");
    EXPECT_EQ(boxes(2, {"12", "5", "x", "1000"})[0], "12");
    EXPECT_EQ(boxes(9, {"1", "2", "3", "4"}), (Boxes{"1", "2", "3", "4"}));
}

// A value that cannot be computed leaves its box empty, never a value read before or a 0.
TEST_F(Finance, LoanAtAZeroRateAndFailures) {
    const struct {
        int index;
        Boxes in;
        const char* result;  // the computed box
        bool too_small = false;
    } cases[] = {
        // A zero rate: the capital shared out, the capital repaid, the count of payments.
        {2, {"12", "0", "100.456", "10000"}, "833.33"},
        {3, {"12", "0", "100", "55"}, "1200"},
        {0, {"", "0", "100", "1000"}, "10"},
        // A rate that the payments exactly repay: 0; less than the capital: a negative rate.
        {1, {"10", "3", "100", "1000"}, "0"},
        // The payment does not cover the interest: no count, a message.
        {0, {"7.6", "10", "50", "1000"}, "", true},
        {0, {"7.6", "10", "100", "1000"}, "", true},
        // No capital: no rate; no payments: no payment.
        {1, {"12", "1.23456789", "100", "0"}, ""},
        {2, {"0", "1", "", "1000"}, ""},
        {2, {"0", "0", "", "1000"}, ""},
        // A box read that is not a number, or blank: no result, whatever digits it starts with.
        {2, {"12", "abc", "5", "10000"}, ""},
        {2, {"12", "1,5", "5", "10000"}, ""},
        {2, {"12", "1", "5", ""}, ""},
        {3, {"12x", "1", "888.49", "5"}, ""},
        {0, {"5", "1", "888.49", "1E400"}, ""},
    };
    for (const auto& c : cases) {
        const finance::Loan out = finance::loan(c.index, c.in);
        EXPECT_EQ(out.boxes[c.index], QString::fromLatin1(c.result)) << c.index << " " << c.in[1].toStdString();
        EXPECT_EQ(out.message, c.too_small ? QString::fromUtf8(finance::kPaymentTooSmall) : QString());
    }
    EXPECT_EQ(finance::loan(1, {"10", "", "90", "1000"}).boxes[1].left(1), "-");
    // A rate box that is not a number stays as typed.
    EXPECT_EQ(finance::loan(2, {"12", "abc", "", "10000"}).boxes[1], "abc");
}

TEST_F(Finance, Rates) {
    EXPECT_EQ(finance::effective_rate("12", "12"), "12.682503");
    EXPECT_EQ(finance::nominal_rate("12", "12.682503"), "12");
    // No periods, or a box that is not a number: no rate rather than 0.
    EXPECT_EQ(finance::effective_rate("0", "12"), "");
    EXPECT_EQ(finance::nominal_rate("", "12"), "");
    EXPECT_EQ(finance::nominal_rate("12", "abc"), "");
    EXPECT_EQ(finance::effective_rate("12", "1,5"), "");
    EXPECT_EQ(finance::effective_rate("12x", "12"), "");
}

TEST_F(Finance, FrenchLocale) {
    setLocale("fr_FR");
    EXPECT_EQ(finance::loan(2, {"12", "1", "", "10000"}).boxes[2], "888,49");
    EXPECT_EQ(finance::loan(3, {"12", "1", "888,49", ""}).boxes[3], "10000,02");
    EXPECT_EQ(finance::loan(2, {"12", "1,5", "", "10000"}).boxes[2], "916,8");
    // The rate boxes read "," and ".".
    EXPECT_EQ(finance::effective_rate("12", "12"), "12,682503");
    EXPECT_EQ(finance::nominal_rate("12", "12,682503"), "12");
}

}  // namespace
