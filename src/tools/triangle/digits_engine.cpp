#include "digits_engine.h"

#include <algorithm>
#include <cmath>

namespace dessins_digits {

namespace {
// Divides a(0..hi) by v; the remainder past hi is dropped (that cell is never shown).
// Cells never go negative; unsigned division is the faster one.
void divide(std::vector<int32_t>& a, int hi, int32_t v) {
    const auto d = static_cast<uint32_t>(v);
    uint32_t r = 0;
    for (int j = 0; j <= hi; ++j) {
        const uint32_t w = static_cast<uint32_t>(a[j]) + 10000 * r;
        const uint32_t q = w / d;
        r = w - q * d;
        a[j] = static_cast<int32_t>(q);
    }
}

void multiply(std::vector<int32_t>& a, int hi, int32_t m) {
    const auto f = static_cast<uint32_t>(m);
    uint32_t c = 0;
    for (int j = hi; j >= 1; --j) {
        const uint32_t w = c + f * static_cast<uint32_t>(a[j]);
        c = w / 10000;
        a[j] = static_cast<int32_t>(w - 10000 * c);
    }
    a[0] = static_cast<int32_t>(c + f * static_cast<uint32_t>(a[0]));
}
}  // namespace

int groups(double n) {
    if (!(n > 0)) return 0;
    return static_cast<int>(std::min(std::floor(n / 4), double(kCells - 2)));
}

QString text(const std::vector<int32_t>& a, int g) {
    QString s = QString::number(a[0]) + QStringLiteral(" , ");
    s.reserve(s.size() + 4 * std::max(g - 1, 0));
    for (int j = 1; j < g; ++j) s += QStringLiteral("%1").arg(a[j], 4, 10, QLatin1Char('0'));
    return s;
}

std::vector<int32_t> e_table(int g, int terms) {
    std::vector<int32_t> a(std::max(g + 2, kCells), 0);
    a[0] = 1;
    for (int i = terms; i >= 2; --i) {
        divide(a, g, i);
        a[0] += 1;
    }
    a[0] += 1;
    return a;
}

// Each term halves what the cut series leaves: about log2(10) terms per decimal, for the
// shown groups and two guard groups.
int pi_terms(int g) { return static_cast<int>(std::ceil(4.0 * (g + 2) * 3.3219281)) + 8; }

std::vector<int32_t> pi_table(int g) {
    std::vector<int32_t> a(std::max(g + 2, kCells), 0);
    const int T = pi_terms(g);
    // Term i weighs under 2^-(i-1) in the result, so it needs only the groups that can
    // still reach the shown decimals (with guard groups); the full table from term ~4 on.
    auto reach = [g](int i) {
        const double decimals = 4.0 * (g + 1) - 0.30103 * (i - 1);
        return std::min(std::max(static_cast<int>(std::ceil(decimals / 4)) + 1, 1), g);
    };
    a[0] = 2 * T;
    divide(a, reach(T), 2 * T + 1);
    for (int i = T; i >= 2; --i) {
        const int hi = reach(i);
        a[0] += 2;
        divide(a, hi, 2 * i - 1);
        multiply(a, hi, i - 1);
    }
    a[0] += 2;
    return a;
}

// Two groups beyond those the count gives: with none, the truncations of every term pile
// up in the whole part (pi came out as "2 , " for a count under 4).
QString e_text(double n) {
    const int g = groups(std::min(n, double(kMaxE)));
    return text(e_table(g + 2), g);
}

QString pi_text(double n) {
    const int g = groups(std::min(n, double(kMaxPi)));
    return text(pi_table(g + 2), g);
}

}  // namespace dessins_digits
