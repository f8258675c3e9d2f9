/*
 * Each edit reads the row's boxes, brings a degrees, decimal or radian value above one turn back
 * into it, and rewrites the boxes that follow from the edited one; dms splits decimal degrees into
 * degrees, minutes and seconds. A derived value that is not finite gives nullopt, so its box keeps
 * its old text.
 */
#include "angle_conv.h"

#include <cmath>

#include "number_tools.h"
#include "platform/vbconv.h"

namespace angle_conv {

namespace {
const double kPi = 4 * std::atan(1.0);

std::optional<double> read(const QString& text) { return number_tools::read_box(text, number_tools::Blank::IsZero); }

// Brings a value above `turn` down to (0, turn].
double wrap(double v, double turn) {
    // A NaN or any value at or below turn passes unchanged; an exact multiple maps to turn itself,
    // so 720 gives 360, not 0.
    if (!(v > turn)) return v;
    const double r = std::fmod(v, turn);
    return r == 0 ? turn : r;
}

std::optional<QString> text(double v) {
    if (!vb::finite(v)) return std::nullopt;
    return vb::Str(v);
}

void dms(double v, Update& u) {
    double d = std::floor(v);
    const double f = v - d;
    // Rounding to 9 decimals first keeps a float error just under a whole minute from truncating
    // one lower.
    double m = std::trunc(vb::Round(60 * f, 9));
    double s = std::trunc(vb::Round(3600 * (f - m / 60), 9));
    // A rounded 60 is one more of the unit above: π rad is 180° 0' 0", not 179° 60' 0".
    if (s >= 60) s -= 60, m += 1;
    if (m >= 60) m -= 60, d += 1;
    u.d = text(d);
    u.m = text(m);
    u.s = text(s);
}
}  // namespace

Update edit(int kind, const Row& row) {
    Update u;
    if (kind >= kDeg && kind <= kSec) {
        auto d = read(row.d), m = read(row.m), s = read(row.s);
        if (!d || !m || !s) {
            u.dc = u.r = QString();
            return u;
        }
        if (kind == kDeg && *d > 360) {
            *d = wrap(*d, 360);
            u.d = text(*d);
        }
        const double dc = *d + *m / 60 + *s / 3600;
        u.dc = text(dc);
        // A decimal value with no finite text stops here, leaving the radians box as it was.
        if (!u.dc) return u;
        u.r = text(dc * 2 * kPi / 360);
    } else if (kind == kDec) {
        auto v = read(row.dc);
        if (!v) {
            u.d = u.m = u.s = u.r = QString();
            return u;
        }
        if (*v > 360) {
            *v = wrap(*v, 360);
            u.dc = text(*v);
        }
        dms(*v, u);
        u.r = text(*v * 2 * kPi / 360);
    } else if (kind == kRad) {
        auto v = read(row.r);
        if (!v) {
            u.d = u.m = u.s = u.dc = QString();
            return u;
        }
        if (*v > 2 * kPi) {
            *v = wrap(*v, 2 * kPi);
            u.r = text(*v);
        }
        const double dc = *v * 180 / kPi;
        u.dc = text(dc);
        // d, m and s are split only from a finite decimal value.
        if (u.dc) dms(dc, u);
    }
    return u;
}

}  // namespace angle_conv
