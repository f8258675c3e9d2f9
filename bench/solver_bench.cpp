// The equation solver (the "Ok" of the full window) on its hardest equations: near a triple
// root, coefficients far from 1 and far apart, roots next to each other, roots past a double's
// range, long decimals, roots on and beside 15-digit midpoints. Prints the median time of one
// call for each, and the slowest of those decided (one runs to the time bound on purpose).
#include <QString>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "calculator/algebra_tools.h"

namespace {
using Clock = std::chrono::steady_clock;

struct Case {
    const char* name;
    std::array<const char*, 4> k;
    bool undecided = false;  // runs to the time bound: not counted as the slowest
};

const Case kCases[] = {
    {"near a triple root", {"1", "-3", "3", "-1.00000001"}},
    {"triple root moved by 1E-16", {"1", "-3", "3", "-1.0000000000000001"}},
    {"three decimal roots", {"1", "15.976", "58.62014", "-42.2471296"}},
    {"quadratic of 1E160", {"0", "1E160", "3E160", "1E160"}},
    {"cubic of 1E160", {"1E160", "3E160", "1E160", "0"}},
    {"tiny leading coefficient", {"1E-110", "1", "-3", "2"}},
    {"root -1E105", {"1", "1E105", "1", "1"}},
    {"root -1E-100", {"1", "0", "0", "1E-300"}},
    {"roots 1E200 and 1E-200", {"0", "1", "-1E200", "1"}},
    {"roots 1, 2, 3 times 1E200", {"1E200", "-6E200", "1.1E201", "-6E200"}},
    {"double root split by 1E-20", {"1", "-2", "1", "-1E-20"}},
    {"double root split by 1E-300", {"1", "-2", "1", "-1E-300"}},
    {"roots 1E-300 apart at 1", {"0", "1", "-2", "0.99999999999999999999"}},
    {"complex pair", {"0", "-2", "1", "-3"}},
    {"root past the range", {"1E-310", "1", "-3", "2"}},
    {"root below the range", {"1", "0", "0", "1E-1000"}},
    {"coefficients 1E-19999 to 1E300", {"1E-19999", "1E300", "-3E300", "2E300"}},
    {"root 1 + 2^-53, halfway between two doubles",
     {"1", "-1.00000000000000011102230246251565404236316680908203125", "-2",
      "2.0000000000000002220446049250313080847263336181640625"}},
    {"root 1E-6666", {"1", "0", "0", "1E-19999"}},
    {"roots on 15-digit midpoints", {"1", "-0.166666666666685", "-9.166666666666711666666666666625",
                                     "8.333333333333429166666666666962500000000000125"}},
    {"60-digit coefficients", {"1.23456789012345678901234567890123456789012345678901234567890",
                               "-9.87654321098765432109876543210987654321098765432109876543210",
                               "3.14159265358979323846264338327950288419716939937510582097494",
                               "2.71828182845904523536028747135266249775724709369995957496696"}},
};

// Equations whose coefficients are long strings of digits.
std::vector<Case> long_cases() {
    static const std::string close_b = "-1E-100", close_c = "-3." + std::string(99, '0') + "1",
                             close_d = "2." + std::string(99, '0') + "2";  // roots 1, 1 + 1E-100, -2
    static const std::string apart_b = "-3E100", apart_c = "2" + std::string(200, '9'),
                             apart_d = "-" + std::string(200, '9') + std::string(100, '0');  // 1E100, 1E100 ± 1
    // x^3 - c x, c = m^2 + 1E-100 and m^2 + 1E-19999, m = 1.000000000000005: roots 5E-101 beside
    // +-m, decided; 5E-20000 beside, past the time (Undecided).
    static const std::string beside = "-1.000000000000010000000000000025" + std::string(69, '0') + "1",
                             far = "-1.000000000000010000000000000025" + std::string(19968, '0') + "1";
    return {{"roots 1E-100 apart", {"1", close_b.c_str(), close_c.c_str(), close_d.c_str()}},
            {"roots 1 apart at 1E100", {"1", apart_b.c_str(), apart_c.c_str(), apart_d.c_str()}},
            {"roots 5E-101 beside a midpoint", {"1", "0", beside.c_str(), "0"}},
            {"roots 5E-20000 beside a midpoint", {"1", "0", far.c_str(), "0"}, true}};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main() {
    double slowest = 0;
    const char* slowest_name = "";
    std::vector<Case> cases(std::begin(kCases), std::end(kCases));
    for (const Case& c : long_cases()) cases.push_back(c);
    for (const Case& c : cases) {
        const QString a = QString::fromLatin1(c.k[0]), b = QString::fromLatin1(c.k[1]);
        const QString cc = QString::fromLatin1(c.k[2]), d = QString::fromLatin1(c.k[3]);
        std::vector<double> times;
        std::array<QString, 3> roots;
        const auto start_all = Clock::now();
        while (times.size() < 9 || (times.size() < 200 && Clock::now() - start_all < std::chrono::milliseconds(300))) {
            const auto start = Clock::now();
            roots = algebra_tools::solve(a, b, cc, d);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        const double m = median(times);
        if (m > slowest && !c.undecided) slowest = m, slowest_name = c.name;
        std::printf("solver %s: %.4f ms  [%s | %s | %s]\n", c.name, m, qPrintable(roots[0]), qPrintable(roots[1]),
                    qPrintable(roots[2]));
    }
    std::printf("solver slowest (%s): %.4f ms\n", slowest_name, slowest);
    return 0;
}
