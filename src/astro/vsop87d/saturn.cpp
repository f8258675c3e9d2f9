/*
 * Sums Saturn's VSOP87D series tables at a Julian day into longitude L, latitude B and radius R,
 * and lists those same routines for checks. vsop_saturn turns the day into millennia from J2000.0
 * once, evaluates every routine at that t, and adds each coordinate's routines left to right. It
 * hands the three totals to lbr_text for degrees and text. tables::saturn names the same
 * twenty-four routines with their powers and terms, in exactly the order the dispatcher calls
 * them.
 */
#include "astro/vsop87d/plan_det.h"
#include "astro/vsop87d/series.h"

namespace plan_det {
namespace {
#include "astro/vsop87d/saturn_terms.inc"
}  // namespace

// Each routine feeds one block from saturn_terms.inc to sum_block. The cosine terms are summed in
// table order, then multiplied by t as many times as the block's power, so at t = 0 any block of
// power 1 or more gives 0.
double saturn_l0(double t) { return sum_block(saturn_l0_block, t); }
double saturn_l0b(double t) { return sum_block(saturn_l0b_block, t); }
double saturn_l0c(double t) { return sum_block(saturn_l0c_block, t); }
double saturn_l1(double t) { return sum_block(saturn_l1_block, t); }
double saturn_l1b(double t) { return sum_block(saturn_l1b_block, t); }
double saturn_l2(double t) { return sum_block(saturn_l2_block, t); }
double saturn_l3(double t) { return sum_block(saturn_l3_block, t); }
double saturn_l4(double t) { return sum_block(saturn_l4_block, t); }
double saturn_l5(double t) { return sum_block(saturn_l5_block, t); }
double saturn_b0(double t) { return sum_block(saturn_b0_block, t); }
double saturn_b1(double t) { return sum_block(saturn_b1_block, t); }
double saturn_b2(double t) { return sum_block(saturn_b2_block, t); }
double saturn_b3(double t) { return sum_block(saturn_b3_block, t); }
double saturn_b4(double t) { return sum_block(saturn_b4_block, t); }
double saturn_b5(double t) { return sum_block(saturn_b5_block, t); }
double saturn_r0(double t) { return sum_block(saturn_r0_block, t); }
double saturn_r0b(double t) { return sum_block(saturn_r0b_block, t); }
double saturn_r0c(double t) { return sum_block(saturn_r0c_block, t); }
double saturn_r1(double t) { return sum_block(saturn_r1_block, t); }
double saturn_r1b(double t) { return sum_block(saturn_r1b_block, t); }
double saturn_r2(double t) { return sum_block(saturn_r2_block, t); }
double saturn_r3(double t) { return sum_block(saturn_r3_block, t); }
double saturn_r4(double t) { return sum_block(saturn_r4_block, t); }
double saturn_r5(double t) { return sum_block(saturn_r5_block, t); }

QString vsop_saturn(double jd) {
    // jd 2816795 gives t = 365250 / 365250 = 1, and jd 2451545 gives t = 0.
    const double t = julian_millennia(jd);
    // The b and c routines are separate tables, added right after their base routine. add_in_order
    // keeps this sequence, so moving a routine changes how the sum rounds. L and B are in radians
    // here.
    const double L = add_in_order(t, {
        saturn_l0, saturn_l0b, saturn_l0c, saturn_l1, saturn_l1b, saturn_l2, saturn_l3, saturn_l4,
        saturn_l5});
    const double B = add_in_order(t, {
        saturn_b0, saturn_b1, saturn_b2, saturn_b3, saturn_b4, saturn_b5});
    const double R = add_in_order(t, {
        saturn_r0, saturn_r0b, saturn_r0c, saturn_r1, saturn_r1b, saturn_r2, saturn_r3, saturn_r4,
        saturn_r5});
    // Saturn uses the default sun = false, so there is no 180-degree shift and no sign change.
    return lbr_text(L, B, R);
}

std::span<const tables::Routine> tables::saturn() {
    // Static constexpr storage keeps the returned span valid after the call. Its order must stay
    // matched to vsop_saturn's calls, as tables::Body expects.
    static constexpr Routine list[] = {
        VSOP_ROUTINE(saturn_l0),
        VSOP_ROUTINE(saturn_l0b),
        VSOP_ROUTINE(saturn_l0c),
        VSOP_ROUTINE(saturn_l1),
        VSOP_ROUTINE(saturn_l1b),
        VSOP_ROUTINE(saturn_l2),
        VSOP_ROUTINE(saturn_l3),
        VSOP_ROUTINE(saturn_l4),
        VSOP_ROUTINE(saturn_l5),
        VSOP_ROUTINE(saturn_b0),
        VSOP_ROUTINE(saturn_b1),
        VSOP_ROUTINE(saturn_b2),
        VSOP_ROUTINE(saturn_b3),
        VSOP_ROUTINE(saturn_b4),
        VSOP_ROUTINE(saturn_b5),
        VSOP_ROUTINE(saturn_r0),
        VSOP_ROUTINE(saturn_r0b),
        VSOP_ROUTINE(saturn_r0c),
        VSOP_ROUTINE(saturn_r1),
        VSOP_ROUTINE(saturn_r1b),
        VSOP_ROUTINE(saturn_r2),
        VSOP_ROUTINE(saturn_r3),
        VSOP_ROUTINE(saturn_r4),
        VSOP_ROUTINE(saturn_r5),
    };
    return list;
}

}  // namespace plan_det
