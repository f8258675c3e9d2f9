/*
 * Evaluates Uranus's VSOP87D series at a Julian day. vsop_uranus turns the day into millennia from
 * J2000.0, sums six longitude routines and five each for latitude and radius, and passes the three
 * totals to lbr_text for degrees and text. tables::uranus exposes the same sixteen routines, named
 * and in call order, so each can be checked alone.
 */
#include "astro/vsop87d/plan_det.h"
#include "astro/vsop87d/series.h"

namespace plan_det {
namespace {
#include "astro/vsop87d/uranus_terms.inc"
}  // namespace

// Each wrapper only passes its block to sum_block. The blocks from uranus_terms.inc sit in an
// unnamed namespace, private to this file. The function pointer is what both add_in_order and the
// Routine table use.
double uranus_l0(double t) { return sum_block(uranus_l0_block, t); }
double uranus_l1(double t) { return sum_block(uranus_l1_block, t); }
double uranus_l2(double t) { return sum_block(uranus_l2_block, t); }
double uranus_l3(double t) { return sum_block(uranus_l3_block, t); }
double uranus_l4(double t) { return sum_block(uranus_l4_block, t); }
double uranus_l5(double t) { return sum_block(uranus_l5_block, t); }
double uranus_b0(double t) { return sum_block(uranus_b0_block, t); }
double uranus_b1(double t) { return sum_block(uranus_b1_block, t); }
double uranus_b2(double t) { return sum_block(uranus_b2_block, t); }
double uranus_b3(double t) { return sum_block(uranus_b3_block, t); }
double uranus_b4(double t) { return sum_block(uranus_b4_block, t); }
double uranus_r0(double t) { return sum_block(uranus_r0_block, t); }
double uranus_r1(double t) { return sum_block(uranus_r1_block, t); }
double uranus_r2(double t) { return sum_block(uranus_r2_block, t); }
double uranus_r3(double t) { return sum_block(uranus_r3_block, t); }
double uranus_r4(double t) { return sum_block(uranus_r4_block, t); }

QString vsop_uranus(double jd) {
    const double t = julian_millennia(jd);
    // add_in_order takes the first routine's result as its starting value, so each list must be
    // nonempty. The remaining results are added left to right.
    const double L = add_in_order(t, {
        uranus_l0, uranus_l1, uranus_l2, uranus_l3, uranus_l4, uranus_l5});
    const double B = add_in_order(t, {
        uranus_b0, uranus_b1, uranus_b2, uranus_b3, uranus_b4});
    const double R = add_in_order(t, {
        uranus_r0, uranus_r1, uranus_r2, uranus_r3, uranus_r4});
    // L and B are still radians. lbr_text converts both, folds only L, and passes R through
    // unchanged.
    return lbr_text(L, B, R);
}

std::span<const tables::Routine> tables::uranus() {
    // VSOP_ROUTINE takes each name's power and terms from its _block at compile time. The static
    // lifetime keeps the returned span valid.
    static constexpr Routine list[] = {
        VSOP_ROUTINE(uranus_l0),
        VSOP_ROUTINE(uranus_l1),
        VSOP_ROUTINE(uranus_l2),
        VSOP_ROUTINE(uranus_l3),
        VSOP_ROUTINE(uranus_l4),
        VSOP_ROUTINE(uranus_l5),
        VSOP_ROUTINE(uranus_b0),
        VSOP_ROUTINE(uranus_b1),
        VSOP_ROUTINE(uranus_b2),
        VSOP_ROUTINE(uranus_b3),
        VSOP_ROUTINE(uranus_b4),
        VSOP_ROUTINE(uranus_r0),
        VSOP_ROUTINE(uranus_r1),
        VSOP_ROUTINE(uranus_r2),
        VSOP_ROUTINE(uranus_r3),
        VSOP_ROUTINE(uranus_r4),
    };
    return list;
}

}  // namespace plan_det
