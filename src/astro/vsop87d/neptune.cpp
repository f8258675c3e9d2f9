/*
 * Evaluates Neptune's VSOP87D series. Each series has a single routine that sums its block from
 * the included term table, which the anonymous namespace keeps inside this file. vsop_neptune adds
 * the series of L, B and R at one Julian date and formats them. tables::neptune lists the
 * seventeen routines.
 */
#include "astro/vsop87d/plan_det.h"
#include "astro/vsop87d/series.h"

namespace plan_det {
namespace {
#include "astro/vsop87d/neptune_terms.inc"
}  // namespace

// No series is split here, so each of L0 to L5 is one routine over its whole block.
double neptune_l0(double t) { return sum_block(neptune_l0_block, t); }
double neptune_l1(double t) { return sum_block(neptune_l1_block, t); }
double neptune_l2(double t) { return sum_block(neptune_l2_block, t); }
double neptune_l3(double t) { return sum_block(neptune_l3_block, t); }
double neptune_l4(double t) { return sum_block(neptune_l4_block, t); }
double neptune_l5(double t) { return sum_block(neptune_l5_block, t); }
double neptune_b0(double t) { return sum_block(neptune_b0_block, t); }
double neptune_b1(double t) { return sum_block(neptune_b1_block, t); }
double neptune_b2(double t) { return sum_block(neptune_b2_block, t); }
double neptune_b3(double t) { return sum_block(neptune_b3_block, t); }
double neptune_b4(double t) { return sum_block(neptune_b4_block, t); }
double neptune_b5(double t) { return sum_block(neptune_b5_block, t); }
// The radius vector stops at R4, one power of t short of the longitude and latitude.
double neptune_r0(double t) { return sum_block(neptune_r0_block, t); }
double neptune_r1(double t) { return sum_block(neptune_r1_block, t); }
double neptune_r2(double t) { return sum_block(neptune_r2_block, t); }
double neptune_r3(double t) { return sum_block(neptune_r3_block, t); }
double neptune_r4(double t) { return sum_block(neptune_r4_block, t); }

QString vsop_neptune(double jd) {
    // Each routine already multiplies by its power of t, so every coordinate is the plain sum of
    // its series.
    const double t = julian_millennia(jd);
    const double L = add_in_order(t, {
        neptune_l0, neptune_l1, neptune_l2, neptune_l3, neptune_l4, neptune_l5});
    const double B = add_in_order(t, {
        neptune_b0, neptune_b1, neptune_b2, neptune_b3, neptune_b4, neptune_b5});
    const double R = add_in_order(t, {
        neptune_r0, neptune_r1, neptune_r2, neptune_r3, neptune_r4});
    return lbr_text(L, B, R);
}

// The static array outlives the call; its seventeen entries are six for L, six for B and five for
// R, in the dispatcher's order.
std::span<const tables::Routine> tables::neptune() {
    static constexpr Routine list[] = {
        VSOP_ROUTINE(neptune_l0),
        VSOP_ROUTINE(neptune_l1),
        VSOP_ROUTINE(neptune_l2),
        VSOP_ROUTINE(neptune_l3),
        VSOP_ROUTINE(neptune_l4),
        VSOP_ROUTINE(neptune_l5),
        VSOP_ROUTINE(neptune_b0),
        VSOP_ROUTINE(neptune_b1),
        VSOP_ROUTINE(neptune_b2),
        VSOP_ROUTINE(neptune_b3),
        VSOP_ROUTINE(neptune_b4),
        VSOP_ROUTINE(neptune_b5),
        VSOP_ROUTINE(neptune_r0),
        VSOP_ROUTINE(neptune_r1),
        VSOP_ROUTINE(neptune_r2),
        VSOP_ROUTINE(neptune_r3),
        VSOP_ROUTINE(neptune_r4),
    };
    return list;
}

}  // namespace plan_det
