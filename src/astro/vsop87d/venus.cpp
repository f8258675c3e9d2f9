/*
 * Evaluates Venus's VSOP87D series at a Julian day into longitude, latitude and radius text.
 * vsop_venus converts the day to millennia from J2000.0 and sums six routines per coordinate, l0
 * to l5, b0 to b5 and r0 to r5. It then lets lbr_text turn the radian sums into folded degrees
 * joined with R. tables::venus lists those eighteen routines in the same order, with names, powers
 * and terms, so they can be measured one by one.
 */
#include "astro/vsop87d/plan_det.h"
#include "astro/vsop87d/series.h"

namespace plan_det {
namespace {
#include "astro/vsop87d/venus_terms.inc"
}  // namespace

// Each routine returns its block's cosine-term sum times t to the block's power. For t = 0.5 and
// power 2, the sum is multiplied by 0.25.
double venus_l0(double t) { return sum_block(venus_l0_block, t); }
double venus_l1(double t) { return sum_block(venus_l1_block, t); }
double venus_l2(double t) { return sum_block(venus_l2_block, t); }
double venus_l3(double t) { return sum_block(venus_l3_block, t); }
double venus_l4(double t) { return sum_block(venus_l4_block, t); }
double venus_l5(double t) { return sum_block(venus_l5_block, t); }
double venus_b0(double t) { return sum_block(venus_b0_block, t); }
double venus_b1(double t) { return sum_block(venus_b1_block, t); }
double venus_b2(double t) { return sum_block(venus_b2_block, t); }
double venus_b3(double t) { return sum_block(venus_b3_block, t); }
double venus_b4(double t) { return sum_block(venus_b4_block, t); }
double venus_b5(double t) { return sum_block(venus_b5_block, t); }
double venus_r0(double t) { return sum_block(venus_r0_block, t); }
double venus_r1(double t) { return sum_block(venus_r1_block, t); }
double venus_r2(double t) { return sum_block(venus_r2_block, t); }
double venus_r3(double t) { return sum_block(venus_r3_block, t); }
double venus_r4(double t) { return sum_block(venus_r4_block, t); }
double venus_r5(double t) { return sum_block(venus_r5_block, t); }

QString vsop_venus(double jd) {
    // jd 2634170 gives t = 182625 / 365250 = 0.5. Days before J2000.0 give a negative t.
    const double t = julian_millennia(jd);
    // Routines are added in power order, left to right. Reordering this list changes rounding and
    // must be mirrored in tables::venus.
    const double L = add_in_order(t, {
        venus_l0, venus_l1, venus_l2, venus_l3, venus_l4, venus_l5});
    const double B = add_in_order(t, {
        venus_b0, venus_b1, venus_b2, venus_b3, venus_b4, venus_b5});
    const double R = add_in_order(t, {
        venus_r0, venus_r1, venus_r2, venus_r3, venus_r4, venus_r5});
    // The default sun = false applies, so longitude is not shifted by 180 degrees and latitude
    // keeps its sign.
    return lbr_text(L, B, R);
}

std::span<const tables::Routine> tables::venus() {
    // The list is built at compile time and has static lifetime, so the span it returns stays
    // valid after the call.
    static constexpr Routine list[] = {
        VSOP_ROUTINE(venus_l0),
        VSOP_ROUTINE(venus_l1),
        VSOP_ROUTINE(venus_l2),
        VSOP_ROUTINE(venus_l3),
        VSOP_ROUTINE(venus_l4),
        VSOP_ROUTINE(venus_l5),
        VSOP_ROUTINE(venus_b0),
        VSOP_ROUTINE(venus_b1),
        VSOP_ROUTINE(venus_b2),
        VSOP_ROUTINE(venus_b3),
        VSOP_ROUTINE(venus_b4),
        VSOP_ROUTINE(venus_b5),
        VSOP_ROUTINE(venus_r0),
        VSOP_ROUTINE(venus_r1),
        VSOP_ROUTINE(venus_r2),
        VSOP_ROUTINE(venus_r3),
        VSOP_ROUTINE(venus_r4),
        VSOP_ROUTINE(venus_r5),
    };
    return list;
}

}  // namespace plan_det
