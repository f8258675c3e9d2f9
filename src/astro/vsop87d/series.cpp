/*
 * Finishes each dispatcher's result: radians become degrees, the longitude is folded into 0 to
 * 360, and the three values are joined as text. It also lists every body's routines.
 */
#include "astro/vsop87d/series.h"

#include "astro/vsop87d/plan_det.h"
#include "platform/vbconv.h"

namespace plan_det {

double fold_longitude(double degrees) {
    double L = degrees;
    // Only magnitudes of 360 or more are reduced here: 725 gives 725 - 720 = 5, and -725 gives
    // -725 + 1080 = 355.
    if (std::fabs(L) >= 360) L = L - 360 * std::floor(L / 360);
    if (L < 0) L = L + 360;
    return L;
}

QString lbr_text(double L, double B, double R, bool sun) {
    // (x * 45) / atan(1), in that order: a stored 180/pi differs in the last bit.
    L = (L * 45) / std::atan(1.0);
    if (sun) L = L + 180;
    L = fold_longitude(L);
    B = (B * 45) / std::atan(1.0);
    if (sun) B = -B;
    return vb::Str(L) + QLatin1Char('|') + vb::Str(B) + QLatin1Char('|') + vb::Str(R);
}

namespace tables {

std::span<const Body> bodies() {
    static const Body list[] = {
        {"earth", earth()},     {"mercury", mercury()}, {"venus", venus()},   {"mars", mars()},
        {"jupiter", jupiter()}, {"saturn", saturn()},   {"uranus", uranus()}, {"neptune", neptune()},
    };
    return list;
}

}  // namespace tables
}  // namespace plan_det
