/*
 * Evaluates Mercury's VSOP87D series. Each routine sums one block of the included term table,
 * which the anonymous namespace keeps private to this file. vsop_mercury adds the pieces of L, B
 * and R at one Julian date and formats the three with lbr_text. tables::mercury exposes the same
 * twenty-five routines.
 */
#include "astro/vsop87d/plan_det.h"
#include "astro/vsop87d/series.h"

namespace plan_det {
namespace {
#include "astro/vsop87d/mercury_terms.inc"
}  // namespace

// L0 is split into three blocks, l0, l0b and l0c, and L1 into two; every part must be summed to
// get the full series.
double mercury_l0(double t) { return sum_block(mercury_l0_block, t); }
double mercury_l0b(double t) { return sum_block(mercury_l0b_block, t); }
double mercury_l0c(double t) { return sum_block(mercury_l0c_block, t); }
double mercury_l1(double t) { return sum_block(mercury_l1_block, t); }
double mercury_l1b(double t) { return sum_block(mercury_l1b_block, t); }
double mercury_l2(double t) { return sum_block(mercury_l2_block, t); }
double mercury_l3(double t) { return sum_block(mercury_l3_block, t); }
double mercury_l4(double t) { return sum_block(mercury_l4_block, t); }
double mercury_l5(double t) { return sum_block(mercury_l5_block, t); }
double mercury_b0(double t) { return sum_block(mercury_b0_block, t); }
// Unlike the other planets here, Mercury's latitude also splits B0, into b0 and b0b.
double mercury_b0b(double t) { return sum_block(mercury_b0b_block, t); }
double mercury_b1(double t) { return sum_block(mercury_b1_block, t); }
double mercury_b2(double t) { return sum_block(mercury_b2_block, t); }
double mercury_b3(double t) { return sum_block(mercury_b3_block, t); }
double mercury_b4(double t) { return sum_block(mercury_b4_block, t); }
double mercury_b5(double t) { return sum_block(mercury_b5_block, t); }
// R0 and R1 split the same way as L0 and L1, three parts and two.
double mercury_r0(double t) { return sum_block(mercury_r0_block, t); }
double mercury_r0b(double t) { return sum_block(mercury_r0b_block, t); }
double mercury_r0c(double t) { return sum_block(mercury_r0c_block, t); }
double mercury_r1(double t) { return sum_block(mercury_r1_block, t); }
double mercury_r1b(double t) { return sum_block(mercury_r1b_block, t); }
double mercury_r2(double t) { return sum_block(mercury_r2_block, t); }
double mercury_r3(double t) { return sum_block(mercury_r3_block, t); }
double mercury_r4(double t) { return sum_block(mercury_r4_block, t); }
double mercury_r5(double t) { return sum_block(mercury_r5_block, t); }

QString vsop_mercury(double jd) {
    // The same t feeds all three sums, so L, B and R describe one instant.
    const double t = julian_millennia(jd);
    // Each piece already carries its power of t, so the longitude is simply the sum of all nine
    // pieces.
    const double L = add_in_order(t, {
        mercury_l0, mercury_l0b, mercury_l0c, mercury_l1, mercury_l1b, mercury_l2, mercury_l3,
        mercury_l4, mercury_l5});
    const double B = add_in_order(t, {
        mercury_b0, mercury_b0b, mercury_b1, mercury_b2, mercury_b3, mercury_b4, mercury_b5});
    const double R = add_in_order(t, {
        mercury_r0, mercury_r0b, mercury_r0c, mercury_r1, mercury_r1b, mercury_r2, mercury_r3,
        mercury_r4, mercury_r5});
    return lbr_text(L, B, R);
}

// The array is static, so the returned span stays valid; its twenty-five entries run L, B, R, as
// in the dispatcher.
std::span<const tables::Routine> tables::mercury() {
    static constexpr Routine list[] = {
        VSOP_ROUTINE(mercury_l0),
        VSOP_ROUTINE(mercury_l0b),
        VSOP_ROUTINE(mercury_l0c),
        VSOP_ROUTINE(mercury_l1),
        VSOP_ROUTINE(mercury_l1b),
        VSOP_ROUTINE(mercury_l2),
        VSOP_ROUTINE(mercury_l3),
        VSOP_ROUTINE(mercury_l4),
        VSOP_ROUTINE(mercury_l5),
        VSOP_ROUTINE(mercury_b0),
        VSOP_ROUTINE(mercury_b0b),
        VSOP_ROUTINE(mercury_b1),
        VSOP_ROUTINE(mercury_b2),
        VSOP_ROUTINE(mercury_b3),
        VSOP_ROUTINE(mercury_b4),
        VSOP_ROUTINE(mercury_b5),
        VSOP_ROUTINE(mercury_r0),
        VSOP_ROUTINE(mercury_r0b),
        VSOP_ROUTINE(mercury_r0c),
        VSOP_ROUTINE(mercury_r1),
        VSOP_ROUTINE(mercury_r1b),
        VSOP_ROUTINE(mercury_r2),
        VSOP_ROUTINE(mercury_r3),
        VSOP_ROUTINE(mercury_r4),
        VSOP_ROUTINE(mercury_r5),
    };
    return list;
}

}  // namespace plan_det
