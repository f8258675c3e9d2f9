// Decimals of e and pi against references computed here by other methods.
#include <QString>
#include <cstdint>
#include <vector>

#include "support/fixture.h"
#include "tools/triangle/digits_engine.h"

namespace {

// Fixed point in base 10000 with `n` groups after the point; cell 0 the whole part.
using Big = std::vector<int64_t>;

// Carries from the last cell towards cell 0, leaving every cell after the first in 0..9999. c is
// the floor of the quotient, so a negative cell borrows: -3 gives c = -1, the cell becomes 9997
// and one is taken from the cell before. Cell 0 keeps whatever reaches it.
void normalise(Big& a) {
    for (size_t j = a.size() - 1; j > 0; --j) {
        int64_t c = a[j] / 10000;
        if (a[j] - c * 10000 < 0) --c;
        a[j] -= c * 10000;
        a[j - 1] += c;
    }
}

// Long division starting at the whole part, each remainder carried times 10000 into the next cell.
// The last remainder is dropped, so the result is truncated.
bool divide(Big& a, int64_t v) {  // true while nonzero
    int64_t r = 0;
    bool any = false;
    for (auto& x : a) {
        const int64_t w = x + r * 10000;
        x = w / v;
        r = w % v;
        any = any || x != 0;
    }
    return any;
}

// arctan(1/x) by its alternating series.
Big arctanInv(int64_t x, size_t n) {
    // power starts at 1/x and is divided by x twice per term, giving 1/x^(2k+1). The loop stops
    // once that power has truncated to zero. Terms alternate in sign, negative for odd k.
    Big sum(n + 1, 0), power(n + 1, 0);
    power[0] = 1;
    divide(power, x);
    sum = power;
    for (int64_t k = 1;; ++k) {
        divide(power, x);
        if (!divide(power, x)) break;
        Big term = power;
        divide(term, 2 * k + 1);
        for (size_t j = 0; j <= n; ++j) sum[j] += (k % 2 ? -term[j] : term[j]);
        normalise(sum);
    }
    return sum;
}

// Machin: pi = 16 arctan(1/5) - 4 arctan(1/239), as decimal text after "3".
QString machinDecimals(int decimals) {
    // Four decimals per cell, plus four guard cells for the truncation of each division: 96
    // decimals take n = 28 cells, that is 112 decimals, cut to 96.
    const size_t n = decimals / 4 + 4;
    const Big a = arctanInv(5, n), b = arctanInv(239, n);
    Big pi(n + 1);
    for (size_t j = 0; j <= n; ++j) pi[j] = 16 * a[j] - 4 * b[j];
    normalise(pi);
    QString s;
    // Each cell is padded to four digits, so 5 reads 0005.
    for (size_t j = 1; j <= n; ++j) s += QStringLiteral("%1").arg(pi[j], 4, 10, QLatin1Char('0'));
    return s.left(decimals);
}

// e by the mixed-radix spigot, digit by digit.
QString spigotE(int decimals) {
    const int terms = 400;
    // Every mixed-radix digit starts at 1, so cells 2 to terms hold e - 2 = 1/2! + 1/3! + and so
    // on. Each pass multiplies by 10 from the last cell down, and the carry out of cell 2 is the
    // next decimal; 400! is far above 10^300, so 400 terms cover 300 decimals.
    std::vector<int> a(terms + 1, 1);
    QString s;
    for (int k = 0; k < decimals; ++k) {
        int carry = 0;
        for (int i = terms; i >= 2; --i) {
            const int w = a[i] * 10 + carry;
            a[i] = w % i;
            carry = w / i;
        }
        s += QChar('0' + carry);
    }
    return s;
}

TEST(DigitsEngine, ShortCountsAndTheirTexts) {
    using namespace dessins_digits;
    const QString e = QStringLiteral("2 , ") + spigotE(96);
    const QString pi = QStringLiteral("3 , ") + machinDecimals(96);
    EXPECT_TRUE(e.startsWith(QStringLiteral("2 , 71828182")));
    EXPECT_TRUE(pi.startsWith(QStringLiteral("3 , 14159265")));
    EXPECT_EQ(e_text(100), e);
    EXPECT_EQ(pi_text(100), pi);
    // n is rounded down to whole groups of four, less one group: 100 and 103 both show 4 * (25 -
    // 1) = 96 decimals, and any n below 8 shows none.
    EXPECT_EQ(e_text(103), e);
    EXPECT_EQ(pi_text(103), pi);
    // Decimals 13 to 16 of e, after the four characters of "2 , ".
    EXPECT_EQ(e_text(100).mid(4 + 12, 4), QStringLiteral("0452"));
    const struct {
        double n;
        QString e, pi;
    } cases[] = {
        {8, "2 , 7182", "3 , 1415"},
        {4, "2 , ", "3 , "},
        {3, "2 , ", "3 , "},
        {0, "2 , ", "3 , "},
        {-5, "2 , ", "3 , "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(e_text(c.n), c.e) << c.n;
        EXPECT_EQ(pi_text(c.n), c.pi) << c.n;
    }
}

TEST(DigitsEngine, EveryShownDecimalIsRight) {
    using namespace dessins_digits;
    const QString pi = machinDecimals(10000);
    for (int n : {12, 40, 1000, 4003, 9999, 10000}) {
        const QString got = pi_text(n);
        // For example, 4003 shows 4 * (1000 - 1) = 3996 decimals, and 10000 shows 9996.
        const int shown = 4 * (n / 4 - 1);
        ASSERT_EQ(got.size(), 4 + shown) << n;
        EXPECT_EQ(got.mid(4), pi.left(shown)) << n;
    }
    const QString e = spigotE(300);
    for (int n : {52, 299, 300}) {
        const int shown = 4 * (n / 4 - 1);
        EXPECT_EQ(e_text(n), QStringLiteral("2 , ") + e.left(shown)) << n;
    }
}

}  // namespace
