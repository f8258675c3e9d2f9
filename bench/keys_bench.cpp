// The function keys of pages 1 and 2 at their hardest arguments: next to zeros and poles, huge
// and tiny numbers, Bessel orders up to +-1E6 and x up to 1E300, and typed numbers with no
// double (1E-400 to 1E+100000, decimals of 20 to 30 digits, Bessel orders such as 6000,1) at
// their exact value. Prints each key's first press in a process of its own (a fork of this one
// before any key ran: no cache of pi or of constants warm yet), in wall time and in the
// processor time of its thread (the work, whatever else the machine runs), its median time over
// 5 runs after that, and the slowest of each; each answer should come under 100 ms. An argument
// keeps only the keys whose name holds it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gmpxx.h>

#include "calculator/function_keys.h"
#include "calculator/special_functions.h"
#include "core/rounding.h"

namespace {
using Clock = std::chrono::steady_clock;

double median_ms(const std::function<void()>& f) {
    std::vector<double> t;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        f();
        t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// The wall and processor times of f's first run in a fresh process: a child forked before this
// process ran any key.
struct Press {
    double wall = -1, cpu = -1;
};
Press first_press_ms(const std::function<void()>& f) {
    int fd[2];
    if (pipe(fd) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fd[0]);
        const auto start = Clock::now();
        const auto cpu = numeric::thread_time();
        f();
        const Press t{std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                      std::chrono::duration<double, std::milli>(numeric::thread_time() - cpu).count()};
        const ssize_t n = write(fd[1], &t, sizeof t);
        _exit(n == sizeof t ? 0 : 1);
    }
    close(fd[1]);
    Press t;
    if (child < 0 || read(fd[0], &t, sizeof t) != sizeof t) t = {};
    close(fd[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return t;
}

struct Case {
    std::string name;
    std::function<numeric::Outcome<double>()> key;
};
}  // namespace

int main(int argc, char** argv) {
    using namespace SpecialFunctions;
    using FunctionKeys::Formula;
    std::vector<Case> cases;
    const double page1_args[] = {1e300, -1e22, 1e-300, 0.9999999999999999, 1.0000000000000002, 89.99999999999999, 1e10};
    for (int i = 0; i < FunctionKeys::kFctnCount; ++i)
        for (int mode : {0, 1})
            for (double x : page1_args) {
                char name[64];
                std::snprintf(name, sizeof name, "fctn(%d) %s at %.17g", i, mode ? "deg" : "rad", x);
                cases.push_back({name, [=] { return FunctionKeys::fctn_value(i, x, mode); }});
            }
    const std::pair<const char*, Formula> formulas[] = {
        {"2piC", Formula::Circumference}, {"piC2", Formula::Disc}, {"4piC2", Formula::SphereArea},
        {"4/3piC3", Formula::SphereVolume}, {"NormSDist", Formula::NormSDist}, {"Fisher", Formula::Fisher}};
    for (const auto& [name, f] : formulas)
        for (double x : {1e100, 37.0, 0.999999, 1e-300}) {
            const Formula g = f;
            cases.push_back({std::string(name) + " at " + std::to_string(x), [=] { return FunctionKeys::formula_value(g, x); }});
        }
    for (double x : {1.4616321449684, -0.504083008264455, 1e300, -1000.5, 1e-300})
        cases.push_back({"DiGamma at " + std::to_string(x), [=] { return digamma(x); }});
    for (double x : {171.62, -170.5, -2000.5, 0.5})
        cases.push_back({"Gamma at " + std::to_string(x), [=] { return SpecialFunctions::gamma(x); }});
    for (double x : {26.5, 110.0, 1e-300, -5.0}) {
        cases.push_back({"Erf at " + std::to_string(x), [=] { return cerf(x); }});
        cases.push_back({"Erfc at " + std::to_string(x), [=] { return cerfc(x); }});
    }
    cases.push_back({"Bernoulli 40", [] { return bernoulli(40); }});
    const double orders[] = {0, 1e-15, 0.5, -3, 100.25, 1000.5, -2000.5, 5000, 1e6, -1e6, 1e6 + 0.5, -1e6 + 0.25};
    const double xs[] = {1e-300, 0.3, 30.634606, 1e3, 1e4, 1e5, 1e6, 2e6, 1e15, 1e300};
    for (double n : orders)
        for (double x : xs) {
            char name[96];
            std::snprintf(name, sizeof name, "Besselj n=%.17g at %g", n, x);
            cases.push_back({name, [=] { return besselj(x, n); }});
            std::snprintf(name, sizeof name, "Bessely n=%.17g at %g", n, x);
            cases.push_back({name, [=] { return bessely(x, n); }});
        }
    // Beside the edges of the ways: order plus x 500, x the order squared, Hankel's sum's reach.
    for (const auto& [n, x] : {std::pair{1999.5, 3999.0}, {2000.0, 3999.0}, {500.5, 5499.0}, {5999.0, 1.0}, {0.25, 5999.0}, {100.0, 11000.0}, {100.5, 1e5}, {10.0, 1e5}, {0.5, 50000.0}, {3.0, 30000.0}, {70.5, 30000.0}, {2.0, 7000.0}}) {
        char name[96];
        std::snprintf(name, sizeof name, "Besselj n=%.17g at %g", n, x);
        cases.push_back({name, [=] { return besselj(x, n); }});
        std::snprintf(name, sizeof name, "Bessely n=%.17g at %g", n, x);
        cases.push_back({name, [=] { return bessely(x, n); }});
    }
    // Large fractional orders far out (Hankel's sum cancels thousands of bits), and Y of huge
    // orders at small x, past the double range.
    for (const auto& [n, x] : {std::pair{999999.5, 233586083.0}, {999999.75, 5e7}, {-999999.75, 5e7}, {500000.5, 1.17e8}, {200000.5, 4.695e7}, {-750000.25, 1.6e8}, {300000.5, 5e7}, {999999.0, 2e8}, {999999.5, 1.0}, {-999999.5, 1.0}, {999999.0, 0.5}, {500000.0, 1.0}, {750000.0, 1e-300}, {1e6, 1.0}, {-1e6, 0.5}, {-999999.25, 1.0}}) {
        char name[96];
        std::snprintf(name, sizeof name, "Besselj n=%.17g at %.17g", n, x);
        cases.push_back({name, [=] { return besselj(x, n); }});
        std::snprintf(name, sizeof name, "Bessely n=%.17g at %.17g", n, x);
        cases.push_back({name, [=] { return bessely(x, n); }});
    }
    // Just below the turning point of large orders, whole and fractional, either sign: the value
    // falls past the double range a few multiples of n^(1/3) below the order.
    for (double n : {5e4, 50000.5, 1e5, -100000.25, 250000.75, 5e5, 999999.5, -1e6, 1e6}) {
        const double a = std::fabs(n);
        for (double x : {0.9 * a, 0.96 * a, 0.99 * a, 0.998 * a, a - 1, a}) {
            char name[96];
            std::snprintf(name, sizeof name, "Besselj n=%.17g at %.17g", n, x);
            cases.push_back({name, [=] { return besselj(x, n); }});
            std::snprintf(name, sizeof name, "Bessely n=%.17g at %.17g", n, x);
            cases.push_back({name, [=] { return bessely(x, n); }});
        }
    }
    // Typed numbers with no double, taken at their exact value.
    using numeric::power_of_ten;
    for (const auto& [text, q] : {std::pair{"1E-400", power_of_ten(-400)}, {"-1E-400", -power_of_ten(-400)},
                                  {"1E-100000", power_of_ten(-100000)}, {"1E+400", power_of_ten(400)},
                                  {"-1E+400", -power_of_ten(400)}, {"1E+100000", power_of_ten(100000)},
                                  {"-1E+100000", -power_of_ten(100000)}}) {
        const std::string at = std::string(" at ") + text;
        const mpq_class x = q;
        for (int i = 0; i < FunctionKeys::kFctnCount; ++i)
            for (int mode : {0, 1})
                cases.push_back({"fctn(" + std::to_string(i) + (mode ? ") deg" : ") rad") + at,
                                 [=] { return FunctionKeys::fctn_value(i, x, mode); }});
        for (const auto& [name, f] : formulas) {
            const Formula g = f;
            cases.push_back({name + at, [=] { return FunctionKeys::formula_value(g, x); }});
        }
        cases.push_back({"DiGamma" + at, [=] { return digamma(x); }});
        cases.push_back({"Gamma" + at, [=] { return SpecialFunctions::gamma(x); }});
        cases.push_back({"Erf" + at, [=] { return cerf(x); }});
        cases.push_back({"Erfc" + at, [=] { return cerfc(x); }});
        for (double n : {0.0, 0.5, -0.3, 1.0, 2.5, 999999.5, -999999.5, -999999.25, 1e6, -1e6}) {
            char name[96];
            std::snprintf(name, sizeof name, "n=%.17g%s", n, at.c_str());
            const mpq_class order(n);
            cases.push_back({std::string("Besselj ") + name, [=] { return besselj(x, order); }});
            cases.push_back({std::string("Bessely ") + name, [=] { return bessely(x, order); }});
        }
    }

    // Typed decimals with no double, x and order taken at every digit: 0,1, 25 digits next to
    // zeros, beside the turning point of large orders, orders such as 6000,1.
    const auto decimal = [](const char* digits, long exp) { return numeric::decimal_value(mpz_class(digits), exp); };
    const std::pair<mpq_class, mpq_class> typed[] = {
        {decimal("1", -1), 0},
        {decimal("1", -1), decimal("25", -1)},
        {decimal("1", -1), 5000},
        {decimal("1", -1), decimal("9999999", -1)},
        {decimal("3063460646843197511754958", -23), 0},
        {decimal("8935769662791675215849", -22), 0},
        {decimal("25983266936577914278231575", -22), 2500},
        {decimal("24001234567890123456789012", -22), 2500},
        {decimal("49993", -1), 5000},
        {decimal("9999993", -1), 1000000},
        {decimal("23358621071078214", -8), decimal("9999995", -1)},
        {decimal("30000005883849683388", -13), decimal("3000005", -1)},
        {decimal("1000000000000000000000005", -1), 0},
        {decimal("1234567890123456789012345", -1), decimal("25", -1)},
        {7000, decimal("60001", -1)},
        {1000, decimal("9991", -1)},
        {decimal("10000003", -1), decimal("9999999", -1)},
        {decimal("9500001", -1), decimal("9999999", -1)},
        {decimal("1900687170000000000000001", -19), 190719},
        {decimal("2499999999999999999999999", -22), decimal("2500000000000000000000001", -22)},
    };
    for (const auto& [x, n] : typed) {
        const std::string at = "n=" + n.get_str() + " at typed " + x.get_str();
        cases.push_back({"Besselj " + at, [=] { return besselj(x, n); }});
        cases.push_back({"Bessely " + at, [=] { return bessely(x, n); }});
    }

    if (argc > 1)
        std::erase_if(cases, [&](const Case& c) { return c.name.find(argv[1]) == std::string::npos; });
    // First presses before anything runs in this process, so that each child starts cold.
    std::vector<Press> first;
    first.reserve(cases.size());
    for (const Case& c : cases) first.push_back(first_press_ms([&] { c.key(); }));
    double worst = 0, worst_first = 0, worst_first_cpu = 0;
    std::string worst_name, worst_first_name, worst_first_cpu_name;
    int over = 0, over100 = 0, first_over100 = 0, first_cpu_over100 = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const double t = median_ms([&] { c.key(); });
        std::printf("%s first press: %.3f ms (processor %.3f ms)\n%s: %.3f ms\n", c.name.c_str(), first[i].wall,
                    first[i].cpu, c.name.c_str(), t);
        if (t > worst) worst = t, worst_name = c.name;
        if (first[i].wall > worst_first) worst_first = first[i].wall, worst_first_name = c.name;
        if (first[i].cpu > worst_first_cpu) worst_first_cpu = first[i].cpu, worst_first_cpu_name = c.name;
        if (t > 20) ++over;
        if (t > 100) ++over100;
        if (first[i].wall > 100 || first[i].wall < 0) ++first_over100;
        if (first[i].cpu > 100 || first[i].cpu < 0) ++first_cpu_over100;
    }
    std::printf("keys timed: %zu\nslowest: %s: %.3f ms\nslowest first press: %s: %.3f ms\n"
                "slowest first press in processor time: %s: %.3f ms\nover 20 ms: %d\nover 100 ms: %d\n"
                "first presses over 100 ms: %d\nfirst presses over 100 ms of processor time: %d\n",
                cases.size(), worst_name.c_str(), worst, worst_first_name.c_str(), worst_first,
                worst_first_cpu_name.c_str(), worst_first_cpu, over, over100, first_over100, first_cpu_over100);
}
