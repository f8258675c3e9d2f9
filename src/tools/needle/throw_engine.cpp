/*
 * Builds one throw from three uniform numbers: u1 places the first end's height, u2 its x and u3
 * the angle, and the second end lies 600 twips away. Heights stay multiplied by 100000 through the
 * crossing test and are divided back in the result.
 */
#include "throw_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/vbconv.h"

namespace fspi_throw {

bool crosses(double yA, double yB) {
    const double lo = std::min(yA, yB), hi = std::max(yA, yB);
    for (int k = 0; k <= 10; ++k) {
        const double line = kSpacing * k * kScale;
        if (lo <= line && hi > line) return true;
    }
    return false;
}

Throw make(double u1, double u2, double u3, double pi) {
    const double yA = kSpacing * kScale + vb::Int(kScale * (4800 * u1)) + 1;
    const double xA = 600 + vb::Int(8000 * u2);
    const double theta = 2 * pi * u3;
    const double xB = vb::Round(xA + kSpacing * std::sin(theta));
    const double yB = vb::Round(yA + kSpacing * kScale * std::cos(theta));
    return {xA, yA / kScale, xB, yB / kScale, crosses(yA, yB)};
}

double error(double estimate, double pi) { return vb::Round(100 * std::fabs(estimate - pi) / pi, 4); }

}  // namespace fspi_throw
