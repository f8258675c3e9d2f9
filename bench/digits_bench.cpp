// Times of the triangle window's digits of pi and e to 10000 decimals, beside plain O(n^2)
// spigots, and their ratios.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tools/triangle/digits_engine.h"

namespace {
template <class F>
double seconds(F&& f, int runs = 3) {
    double best = 1e9;
    for (int k = 0; k < runs; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
        if (d.count() < best) best = d.count();
    }
    return best;
}

volatile int64_t sink;

// Rabinowitz-Wagon in base 10000: 14 cells per group, the work shrinking by 14 cells a group.
void spigot_pi(int groups) {
    int c = groups * 14;
    std::vector<int64_t> f(c + 1, 2000);
    int64_t e = 0, sum = 0;
    for (; c > 0; c -= 14) {
        int64_t d = 0;
        for (int b = c;;) {
            d += f[b] * 10000;
            const int64_t g = 2 * b - 1;
            f[b] = d % g;
            d /= g;
            if (--b == 0) break;
            d *= b;
        }
        sum += e + d / 10000;
        e = d % 10000;
    }
    sink = sum;
}

// Mixed-radix spigot for e: digits 1/2!, 1/3!, ... multiplied out by 10000 a group at a time.
void spigot_e(int groups, int terms) {
    std::vector<int32_t> a(terms + 1, 1);
    int64_t sum = 0;
    for (int k = 0; k < groups; ++k) {
        int32_t carry = 0;
        for (int i = terms; i >= 2; --i) {
            const int32_t w = a[i] * 10000 + carry;
            a[i] = w % i;
            carry = w / i;
        }
        sum += carry;
    }
    sink = sum;
}
}  // namespace

int main() {
    const int g = 2500, eTerms = 3250;
    const double pi_ours = seconds([&] { sink = dessins_digits::pi_table(g + 2)[1]; });
    const double pi_plain = seconds([&] { spigot_pi(g + 2); });
    const double e_ours = seconds([&] { sink = dessins_digits::e_table(g + 2, eTerms)[1]; });
    const double e_plain = seconds([&] { spigot_e(g + 2, eTerms); });
    std::printf("pi nested form, 10000 decimals: %.4f s\n", pi_ours);
    std::printf("pi plain spigot, 10000 decimals: %.4f s\n", pi_plain);
    std::printf("pi ratio: %.2f\n", pi_ours / pi_plain);
    std::printf("e nested form, 10000 decimals (%d terms): %.4f s\n", eTerms, e_ours);
    std::printf("e plain spigot, 10000 decimals (%d terms): %.4f s\n", eTerms, e_plain);
    std::printf("e ratio: %.2f\n", e_ours / e_plain);
}
