/*
 * Evaluates the Earth's VSOP87D series. Each routine sums one block from the term table, which is
 * included inside an anonymous namespace and so stays private to this file. vsop_earth adds the
 * pieces of longitude, latitude and radius vector for one date and formats them. tables::earth
 * lists the same nineteen routines.
 */
#include "astro/vsop87d/plan_det.h"
#include "astro/vsop87d/series.h"

namespace plan_det {
namespace {
#include "astro/vsop87d/earth_terms.inc"
}  // namespace

// l0b carries the L0 series on past l0's block, and the two together make the whole of L0; r0b
// does the same for R0.
double earth_l0(double t) { return sum_block(earth_l0_block, t); }
double earth_l0b(double t) { return sum_block(earth_l0b_block, t); }
double earth_l1(double t) { return sum_block(earth_l1_block, t); }
double earth_l2(double t) { return sum_block(earth_l2_block, t); }
double earth_l3(double t) { return sum_block(earth_l3_block, t); }
double earth_l4(double t) { return sum_block(earth_l4_block, t); }
double earth_l5(double t) { return sum_block(earth_l5_block, t); }
double earth_b0(double t) { return sum_block(earth_b0_block, t); }
double earth_b1(double t) { return sum_block(earth_b1_block, t); }
double earth_b2(double t) { return sum_block(earth_b2_block, t); }
double earth_b3(double t) { return sum_block(earth_b3_block, t); }
double earth_b4(double t) { return sum_block(earth_b4_block, t); }
double earth_r0(double t) { return sum_block(earth_r0_block, t); }
double earth_r0b(double t) { return sum_block(earth_r0b_block, t); }
double earth_r1(double t) { return sum_block(earth_r1_block, t); }
double earth_r2(double t) { return sum_block(earth_r2_block, t); }
double earth_r3(double t) { return sum_block(earth_r3_block, t); }
double earth_r4(double t) { return sum_block(earth_r4_block, t); }
double earth_r5(double t) { return sum_block(earth_r5_block, t); }

QString vsop_earth(double jd, const QString& body) {
    const QString name = body.trimmed();
    // Only the first character after trimming counts: " soleil" gives the Sun, and an empty or
    // blank text gives the Earth.
    const bool sun = !name.isEmpty() && name.at(0).toUpper() == QLatin1Char('S');
    const double t = julian_millennia(jd);
    // Each piece is already scaled by its power of t, so L is the pieces added together: L0 in two
    // parts, then L1 to L5.
    const double L = add_in_order(t, {
        earth_l0, earth_l0b, earth_l1, earth_l2, earth_l3, earth_l4, earth_l5});
    const double B = add_in_order(t, {
        earth_b0, earth_b1, earth_b2, earth_b3, earth_b4});
    const double R = add_in_order(t, {
        earth_r0, earth_r0b, earth_r1, earth_r2, earth_r3, earth_r4, earth_r5});
    return lbr_text(L, B, R, sun);
}

// The array is static, so the span stays valid after return; it runs L, B, then R, as the
// dispatcher does.
std::span<const tables::Routine> tables::earth() {
    static constexpr Routine list[] = {
        VSOP_ROUTINE(earth_l0),
        VSOP_ROUTINE(earth_l0b),
        VSOP_ROUTINE(earth_l1),
        VSOP_ROUTINE(earth_l2),
        VSOP_ROUTINE(earth_l3),
        VSOP_ROUTINE(earth_l4),
        VSOP_ROUTINE(earth_l5),
        VSOP_ROUTINE(earth_b0),
        VSOP_ROUTINE(earth_b1),
        VSOP_ROUTINE(earth_b2),
        VSOP_ROUTINE(earth_b3),
        VSOP_ROUTINE(earth_b4),
        VSOP_ROUTINE(earth_r0),
        VSOP_ROUTINE(earth_r0b),
        VSOP_ROUTINE(earth_r1),
        VSOP_ROUTINE(earth_r2),
        VSOP_ROUTINE(earth_r3),
        VSOP_ROUTINE(earth_r4),
        VSOP_ROUTINE(earth_r5),
    };
    return list;
}

}  // namespace plan_det
