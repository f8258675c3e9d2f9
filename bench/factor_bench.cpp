// "Fact" on 9007199254740881, the largest prime below 2^53: the slowest factorisation the
// number tools accept. Timed beside a plain trial-division loop (odd d while d * d <= n) on the
// same number, alternately, so that the ratio does not move with the machine's load.
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "calculator/number_tools.h"

namespace {
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The loop a first version would write: one candidate per odd number, a division each.
[[gnu::noinline]] std::uint64_t plain_smallest_factor(volatile std::uint64_t& in) {
    const std::uint64_t n = in;
    for (std::uint64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return d;
    return n;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main() {
    const QString text = QStringLiteral("9007199254740881");
    volatile std::uint64_t n = 9007199254740881ULL;
    std::vector<double> ours, plain;
    bool right = true;
    for (int run = 0; run < 5; ++run) {
        auto start = Clock::now();
        const number_tools::Outcome o = number_tools::fact(text);
        ours.push_back(ms_since(start));
        right = right && o.lines.size() == 2 && o.lines[1] == text;
        start = Clock::now();
        right = right && plain_smallest_factor(n) == n;
        plain.push_back(ms_since(start));
    }
    const double a = median(ours), b = median(plain);
    std::printf("fact_largest_prime_below_2^53: %.1f ms%s\n", a, right ? "" : " (WRONG RESULT)");
    std::printf("plain_trial_division_same_number: %.1f ms\n", b);
    std::printf("fact_vs_plain_loop: %.2f ratio (goal at most 0.60)\n", a / b);
    return right ? 0 : 1;
}
