// The number game's solver against a plain exhaustive search of the game's rules, timed at the
// same moments, so that the ratio holds whatever the machine's load: {100, 75, 50, 25, 6, 3}
// -> 952, and the worst of 300 seeded draws from the game's pool. Each search is run a few
// times and its fastest run kept; the two searches must list the same path.
#include <QString>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "games/numbers/numbers_engine.h"

namespace {
volatile qsizetype sink = 0;  // keeps the searches from being optimised away

// Depth first over every pair and operator, each level sorted again by exchange, every result
// a candidate, nothing skipped and no early end.
class PlainSearch {
public:
    QString run(const std::array<int64_t, 6>& drawn, int64_t target) {
        target_ = target;
        int64_t n[6];
        std::copy(drawn.begin(), drawn.end(), n);
        sort(n, 6);
        bestDist_ = 1000;
        bestSteps_ = 0;
        int64_t bestValue = 0;
        for (int64_t v : n)
            if (std::llabs(v - target) < bestDist_) {
                bestDist_ = std::llabs(v - target);
                bestValue = v;
            }
        if (bestDist_ == 0) return QStringLiteral("\r\n") + QString::number(bestValue);
        for (Step& s : best_) s = {};
        level(n, 1);
        QString out;
        static const char* const kOps[] = {"", " + ", " - ", " * ", " / "};
        for (int l = 1; l <= 5; ++l) {
            const Step& s = best_[l];
            if (s.op == 0) continue;
            out += QStringLiteral("\r\n ") + QString::number(s.x) + QLatin1String(kOps[s.op]) + QLatin1Char(' ') +
                   QString::number(s.y) + QStringLiteral(" =  ") + QString::number(apply(s.x, s.y, s.op));
        }
        return out;
    }

private:
    struct Step {
        int64_t x = 0, y = 0;
        int op = 0;
    };
    static void sort(int64_t* v, int count) {
        for (int k = 0; k < count - 1; ++k)
            for (int m = k + 1; m < count; ++m)
                if (v[k] < v[m]) std::swap(v[k], v[m]);
    }
    static int64_t apply(int64_t x, int64_t y, int op) {
        switch (op) {
        case 1: return x + y;
        case 2: return x - y;
        case 3: return x * y;
        default: return x % y == 0 ? x / y : 0;
        }
    }
    void level(const int64_t* n, int L) {
        const int count = 7 - L;
        for (int p = 0; p < count - 1; ++p)
            for (int q = p + 1; q < count; ++q)
                for (int op = 1; op <= 4; ++op) {
                    const int64_t r = apply(n[p], n[q], op);
                    if (r == 0 || r > 2000000000) continue;
                    path_[L] = {n[p], n[q], op};
                    const int64_t d = std::llabs(r - target_);
                    if (d < bestDist_ || (d == bestDist_ && L < bestSteps_)) {
                        for (int l = 1; l <= 5; ++l) best_[l] = l <= L ? path_[l] : Step{};
                        bestSteps_ = L;
                        bestDist_ = d;
                    }
                    if (L == 5) continue;
                    int64_t next[6];
                    int m = 0;
                    for (int k = 0; k < count; ++k)
                        if (k != p && k != q) next[m++] = n[k];
                    next[m++] = r;
                    sort(next, m);
                    level(next, L + 1);
                }
    }
    int64_t target_ = 0, bestDist_ = 0;
    int bestSteps_ = 0;
    Step path_[6], best_[6];
};

struct Timing {
    double solver = 1e9, plain = 1e9;
    bool same = true;
};

// The two searches alternate, so that both meet the same load.
Timing time(const std::array<int64_t, 6>& nums, int64_t target) {
    using clock = std::chrono::steady_clock;
    auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    Timing t;
    PlainSearch plain;
    for (int run = 0; run < 3; ++run) {
        const auto t0 = clock::now();
        const QString a = numbers::solve(nums, target);
        const auto t1 = clock::now();
        const QString b = plain.run(nums, target);
        const auto t2 = clock::now();
        sink = sink + a.size() + b.size();
        t.same = t.same && a == b;
        t.solver = std::min(t.solver, ms(t1 - t0));
        t.plain = std::min(t.plain, ms(t2 - t1));
    }
    return t;
}

constexpr double kGoalRatio = 0.6;

void report(const char* name, double solver, double plain) {
    std::printf("%s: %.2f ms (plain search %.2f ms, ratio %.2f, goal at most %.1f)\n", name, solver, plain,
                solver / plain, kGoalRatio);
}
}  // namespace

int main() {
    const Timing classic = time({100, 75, 50, 25, 6, 3}, 952);
    report("numbers_solve_952", classic.solver, classic.plain);
    std::mt19937 random(20261213u);
    double worst = 0, worstPlain = 0;
    int differ = classic.same ? 0 : 1;
    for (int d = 0; d < 300; ++d) {
        std::array<int64_t, 6> nums{};
        for (auto& n : nums) n = numbers::kPool[std::uniform_int_distribution<int>(0, 23)(random)];
        const int64_t target = std::uniform_int_distribution<int>(100, 1000)(random);
        const Timing t = time(nums, target);
        worst = std::max(worst, t.solver);
        worstPlain = std::max(worstPlain, t.plain);
        if (!t.same) ++differ;
    }
    report("numbers_solve_worst_of_300", worst, worstPlain);
    std::printf("numbers_solve_paths_unlike_plain_search: %d draws (goal 0)\n", differ);
}
