/*
 * Evaluates Jupiter's VSOP87D series. One routine sums each block of the included term table,
 * which the anonymous namespace keeps inside this file. vsop_jupiter adds the pieces of L, B and R
 * at one Julian date and passes them to lbr_text. tables::jupiter exposes the twenty routines in
 * the same order.
 */
#include "astro/vsop87d/plan_det.h"
#include "astro/vsop87d/series.h"

namespace plan_det {
namespace {
#include "astro/vsop87d/jupiter_terms.inc"
}  // namespace

// l0 and l0b are the two consecutive parts of the L0 series; r0 and r0b split R0 the same way.
double jupiter_l0(double t) { return sum_block(jupiter_l0_block, t); }
double jupiter_l0b(double t) { return sum_block(jupiter_l0b_block, t); }
double jupiter_l1(double t) { return sum_block(jupiter_l1_block, t); }
double jupiter_l2(double t) { return sum_block(jupiter_l2_block, t); }
double jupiter_l3(double t) { return sum_block(jupiter_l3_block, t); }
double jupiter_l4(double t) { return sum_block(jupiter_l4_block, t); }
double jupiter_l5(double t) { return sum_block(jupiter_l5_block, t); }
double jupiter_b0(double t) { return sum_block(jupiter_b0_block, t); }
double jupiter_b1(double t) { return sum_block(jupiter_b1_block, t); }
double jupiter_b2(double t) { return sum_block(jupiter_b2_block, t); }
double jupiter_b3(double t) { return sum_block(jupiter_b3_block, t); }
double jupiter_b4(double t) { return sum_block(jupiter_b4_block, t); }
// Jupiter's latitude runs to B5, one series more than the Earth's.
double jupiter_b5(double t) { return sum_block(jupiter_b5_block, t); }
double jupiter_r0(double t) { return sum_block(jupiter_r0_block, t); }
double jupiter_r0b(double t) { return sum_block(jupiter_r0b_block, t); }
double jupiter_r1(double t) { return sum_block(jupiter_r1_block, t); }
double jupiter_r2(double t) { return sum_block(jupiter_r2_block, t); }
double jupiter_r3(double t) { return sum_block(jupiter_r3_block, t); }
double jupiter_r4(double t) { return sum_block(jupiter_r4_block, t); }
double jupiter_r5(double t) { return sum_block(jupiter_r5_block, t); }

// With no body argument, this always gives the heliocentric planet and never the geocentric Sun.
QString vsop_jupiter(double jd) {
    const double t = julian_millennia(jd);
    // Each routine's result already carries its power of t, so every coordinate is the plain sum
    // of its pieces.
    const double L = add_in_order(t, {
        jupiter_l0, jupiter_l0b, jupiter_l1, jupiter_l2, jupiter_l3, jupiter_l4, jupiter_l5});
    const double B = add_in_order(t, {
        jupiter_b0, jupiter_b1, jupiter_b2, jupiter_b3, jupiter_b4, jupiter_b5});
    const double R = add_in_order(t, {
        jupiter_r0, jupiter_r0b, jupiter_r1, jupiter_r2, jupiter_r3, jupiter_r4, jupiter_r5});
    return lbr_text(L, B, R);
}

// The static array outlives the call; entries follow the dispatcher's order, L then B then R.
std::span<const tables::Routine> tables::jupiter() {
    static constexpr Routine list[] = {
        VSOP_ROUTINE(jupiter_l0),
        VSOP_ROUTINE(jupiter_l0b),
        VSOP_ROUTINE(jupiter_l1),
        VSOP_ROUTINE(jupiter_l2),
        VSOP_ROUTINE(jupiter_l3),
        VSOP_ROUTINE(jupiter_l4),
        VSOP_ROUTINE(jupiter_l5),
        VSOP_ROUTINE(jupiter_b0),
        VSOP_ROUTINE(jupiter_b1),
        VSOP_ROUTINE(jupiter_b2),
        VSOP_ROUTINE(jupiter_b3),
        VSOP_ROUTINE(jupiter_b4),
        VSOP_ROUTINE(jupiter_b5),
        VSOP_ROUTINE(jupiter_r0),
        VSOP_ROUTINE(jupiter_r0b),
        VSOP_ROUTINE(jupiter_r1),
        VSOP_ROUTINE(jupiter_r2),
        VSOP_ROUTINE(jupiter_r3),
        VSOP_ROUTINE(jupiter_r4),
        VSOP_ROUTINE(jupiter_r5),
    };
    return list;
}

}  // namespace plan_det
