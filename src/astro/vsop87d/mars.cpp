/*
 * Evaluates Mars's VSOP87D series. Each routine sums one block of the included term table, kept
 * file-local by the anonymous namespace. vsop_mars adds the pieces of longitude, latitude and
 * radius vector at one Julian date and formats them with lbr_text. tables::mars lists the
 * twenty-four routines in that same order.
 */
#include "astro/vsop87d/plan_det.h"
#include "astro/vsop87d/series.h"

namespace plan_det {
namespace {
#include "astro/vsop87d/mars_terms.inc"
}  // namespace

// L0 here comes in three parts, l0, l0b and l0c, and L1 in two, l1 and l1b; each part is one block
// of the series.
double mars_l0(double t) { return sum_block(mars_l0_block, t); }
double mars_l0b(double t) { return sum_block(mars_l0b_block, t); }
double mars_l0c(double t) { return sum_block(mars_l0c_block, t); }
double mars_l1(double t) { return sum_block(mars_l1_block, t); }
double mars_l1b(double t) { return sum_block(mars_l1b_block, t); }
double mars_l2(double t) { return sum_block(mars_l2_block, t); }
double mars_l3(double t) { return sum_block(mars_l3_block, t); }
double mars_l4(double t) { return sum_block(mars_l4_block, t); }
double mars_l5(double t) { return sum_block(mars_l5_block, t); }
// Latitude needs no split: one routine each for B0 to B5.
double mars_b0(double t) { return sum_block(mars_b0_block, t); }
double mars_b1(double t) { return sum_block(mars_b1_block, t); }
double mars_b2(double t) { return sum_block(mars_b2_block, t); }
double mars_b3(double t) { return sum_block(mars_b3_block, t); }
double mars_b4(double t) { return sum_block(mars_b4_block, t); }
double mars_b5(double t) { return sum_block(mars_b5_block, t); }
// R0 and R1 split like L0 and L1: three parts and two.
double mars_r0(double t) { return sum_block(mars_r0_block, t); }
double mars_r0b(double t) { return sum_block(mars_r0b_block, t); }
double mars_r0c(double t) { return sum_block(mars_r0c_block, t); }
double mars_r1(double t) { return sum_block(mars_r1_block, t); }
double mars_r1b(double t) { return sum_block(mars_r1b_block, t); }
double mars_r2(double t) { return sum_block(mars_r2_block, t); }
double mars_r3(double t) { return sum_block(mars_r3_block, t); }
double mars_r4(double t) { return sum_block(mars_r4_block, t); }
double mars_r5(double t) { return sum_block(mars_r5_block, t); }

QString vsop_mars(double jd) {
    const double t = julian_millennia(jd);
    // All nine longitude pieces already include their powers of t, so adding them gives L; the
    // list must keep every part of a split series.
    const double L = add_in_order(t, {
        mars_l0, mars_l0b, mars_l0c, mars_l1, mars_l1b, mars_l2, mars_l3, mars_l4, mars_l5});
    const double B = add_in_order(t, {
        mars_b0, mars_b1, mars_b2, mars_b3, mars_b4, mars_b5});
    const double R = add_in_order(t, {
        mars_r0, mars_r0b, mars_r0c, mars_r1, mars_r1b, mars_r2, mars_r3, mars_r4, mars_r5});
    return lbr_text(L, B, R);
}

// The static array keeps the span valid after return; its twenty-four entries follow the
// dispatcher's lists.
std::span<const tables::Routine> tables::mars() {
    static constexpr Routine list[] = {
        VSOP_ROUTINE(mars_l0),
        VSOP_ROUTINE(mars_l0b),
        VSOP_ROUTINE(mars_l0c),
        VSOP_ROUTINE(mars_l1),
        VSOP_ROUTINE(mars_l1b),
        VSOP_ROUTINE(mars_l2),
        VSOP_ROUTINE(mars_l3),
        VSOP_ROUTINE(mars_l4),
        VSOP_ROUTINE(mars_l5),
        VSOP_ROUTINE(mars_b0),
        VSOP_ROUTINE(mars_b1),
        VSOP_ROUTINE(mars_b2),
        VSOP_ROUTINE(mars_b3),
        VSOP_ROUTINE(mars_b4),
        VSOP_ROUTINE(mars_b5),
        VSOP_ROUTINE(mars_r0),
        VSOP_ROUTINE(mars_r0b),
        VSOP_ROUTINE(mars_r0c),
        VSOP_ROUTINE(mars_r1),
        VSOP_ROUTINE(mars_r1b),
        VSOP_ROUTINE(mars_r2),
        VSOP_ROUTINE(mars_r3),
        VSOP_ROUTINE(mars_r4),
        VSOP_ROUTINE(mars_r5),
    };
    return list;
}

}  // namespace plan_det
