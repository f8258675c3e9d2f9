// One evaluation of the eight bodies (what the solar-system window does every 100 ms)
// against a plain loop over the same 31,479 terms in the same run. The work is the
// cosines: the dispatchers should stay within 1.2 times the plain loop.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "astro/vsop87d/plan_det.h"
#include "astro/vsop87d/series.h"

namespace {

using Clock = std::chrono::steady_clock;

volatile double sink;

double allBodies(double jd) {
    double n = 0;
    n += plan_det::vsop_earth(jd, QStringLiteral("E")).size();
    n += plan_det::vsop_mercury(jd).size();
    n += plan_det::vsop_venus(jd).size();
    n += plan_det::vsop_mars(jd).size();
    n += plan_det::vsop_jupiter(jd).size();
    n += plan_det::vsop_saturn(jd).size();
    n += plan_det::vsop_uranus(jd).size();
    n += plan_det::vsop_neptune(jd).size();
    return n;
}

double plainLoop(const std::vector<plan_det::Term>& terms, double jd) {
    const double t = (jd - 2451545.0) / 365250;
    double s = 0;
    for (const plan_det::Term& x : terms) s += x.A * std::cos(x.C * t + x.B);
    return s;
}

// Median time of one call, in microseconds, over rounds of `reps` calls.
template <class F>
double median(F f, int rounds, int reps) {
    std::vector<double> times;
    double jd = 2460000.5;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < reps; ++i) sink = f(jd += 0.25);
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / reps);
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[rounds / 2];
}

}  // namespace

int main() {
    std::vector<plan_det::Term> terms;
    for (const auto& body : plan_det::tables::bodies())
        for (const auto& r : body.routines) terms.insert(terms.end(), r.terms.begin(), r.terms.end());

    const int rounds = 15, reps = 40;
    // Interleave the two so that clock changes hit both alike.
    std::vector<double> bodies, plain;
    for (int k = 0; k < 5; ++k) {
        bodies.push_back(median(allBodies, rounds, reps));
        plain.push_back(median([&](double jd) { return plainLoop(terms, jd); }, rounds, reps));
    }
    const double b = *std::min_element(bodies.begin(), bodies.end());
    const double p = *std::min_element(plain.begin(), plain.end());
    std::printf("vsop_terms: %zu terms\n", terms.size());
    std::printf("vsop_eight_bodies: %.1f us\n", b);
    std::printf("vsop_plain_loop: %.1f us\n", p);
    std::printf("vsop_ratio: %.3f x\n", b / p);
    return 0;
}
