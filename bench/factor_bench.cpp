// "Fact" on 9007199254740881, the largest prime below 2^53: the slowest factorisation the
// number tools accept (trial division up to its square root, about 4.7e7 odd divisors).
#include <QString>
#include <chrono>
#include <cstdio>

#include "calculator/number_tools.h"

int main() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const number_tools::Outcome o = number_tools::fact(QStringLiteral("9007199254740881"));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const bool right = o.lines.size() == 2 && o.lines[1] == QStringLiteral("9007199254740881");
    std::printf("fact_largest_prime_below_2^53: %.0f ms%s\n", ms, right ? "" : " (WRONG RESULT)");
    return right ? 0 : 1;
}
