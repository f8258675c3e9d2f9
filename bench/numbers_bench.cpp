// The number game's solver: {100, 75, 50, 25, 6, 3} -> 952, and the worst of 300 seeded draws
// from the game's pool. Each search is run a few times and its fastest run kept.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "games/numbers/numbers_engine.h"

namespace {
volatile qsizetype sink = 0;  // keeps the searches from being optimised away

double fastestMs(const std::array<int64_t, 6>& nums, int64_t target) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        const QString out = numbers::solve(nums, target);
        const auto t1 = std::chrono::steady_clock::now();
        sink = sink + out.size();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
}
}  // namespace

int main() {
    constexpr double kGoalMs = 10.0;
    std::printf("numbers_solve_952: %.2f ms (goal %.0f ms)\n", fastestMs({100, 75, 50, 25, 6, 3}, 952), kGoalMs);
    std::mt19937 random(20261213u);
    double worst = 0;
    for (int d = 0; d < 300; ++d) {
        std::array<int64_t, 6> nums{};
        for (auto& n : nums) n = numbers::kPool[std::uniform_int_distribution<int>(0, 23)(random)];
        const int64_t target = std::uniform_int_distribution<int>(100, 1000)(random);
        worst = std::max(worst, fastestMs(nums, target));
    }
    std::printf("numbers_solve_worst_of_300: %.2f ms (goal %.0f ms)\n", worst, kGoalMs);
}
