/*
 * Matches a cosine and sine pair to an angle by scanning candidate angles and keeping the one with
 * the smallest summed absolute error of sine and cosine.
 */
#include "direction.h"

#include <cmath>
#include <numbers>

namespace direction {

double ang(double ca, double sa) {
    constexpr double kPi = std::numbers::pi;
    double best = 1;
    double result = 0;
    // Each later quarter that matches replaces an earlier one.
    int from = 0;
    if (ca >= 0 && sa >= 0) from = 0;
    if (ca <= 0 && sa >= 0) from = 90;
    if (ca <= 0 && sa <= 0) from = 180;
    if (ca >= 0 && sa <= 0) from = 270;
    for (int i = from; i <= from + 90; ++i) {
        const double e = std::fabs(sa - std::sin(2 * kPi * i / 360)) + std::fabs(ca - std::cos(2 * kPi * i / 360));
        if (e < best) {
            best = e;
            result = i;
        }
    }
    best = 1;
    // The fine search spans one degree on either side, in tenths: degree 45 gives tenths 440 to
    // 460.
    const int lo = static_cast<int>((result - 1) * 10), hi = static_cast<int>((result + 1) * 10);
    result = 0;
    for (int i = lo; i <= hi; ++i) {
        const double e =
            std::fabs(sa - std::sin(2 * kPi * i / 3600)) + std::fabs(ca - std::cos(2 * kPi * i / 3600));
        if (e < best) {
            best = e;
            // The fine result is converted to radians, while the coarse one stayed in degrees.
            result = 2 * kPi * i / 3600;
        }
    }
    return result;
}

}  // namespace direction
