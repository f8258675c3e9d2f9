#pragma once
// Shared machinery of the VSOP87D series routines and dispatchers. This target is
// compiled with -ffp-contract=off: every term's argument is the product C*t rounded,
// then B added, and each sum runs from 0 in table order, so results do not depend on
// whether the compiler would fuse a multiply-add.
#include <QString>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>

namespace plan_det {

struct Term {
    double A, B, C;
};

// One series routine's terms and the power of t of its series.
template <std::size_t N>
struct Block {
    int power;
    Term terms[N];
};

template <std::size_t N>
inline double sum_block(const Block<N>& block, double t) {
    double s = 0.0;
    for (const Term& term : block.terms) s += term.A * std::cos(term.C * t + term.B);
    for (int k = 0; k < block.power; ++k) s *= t;
    return s;
}

// Julian millennia from J2000.0: the difference first, then the quotient.
inline double julian_millennia(double jd) { return (jd - 2451545.0) / 365250; }

// The routines' results added left to right, in call order.
inline double add_in_order(double t, std::initializer_list<double (*)(double)> routines) {
    auto it = routines.begin();
    double sum = (*it)(t);
    for (++it; it != routines.end(); ++it) sum += (*it)(t);
    return sum;
}

// Degrees, fold and text: "L|B|R" in the user's number format. For the Sun the
// longitude gets 180 degrees before the fold and the latitude its sign changed.
QString lbr_text(double L, double B, double R, bool sun = false);

namespace tables {

// Every series routine with its table, for checks and measurements.
struct Routine {
    const char* name;
    int power;
    std::span<const Term> terms;
    double (*evaluate)(double);
};

struct Body {
    const char* name;
    std::span<const Routine> routines;  // in the dispatcher's call order
};

std::span<const Routine> earth();
std::span<const Routine> mercury();
std::span<const Routine> venus();
std::span<const Routine> mars();
std::span<const Routine> jupiter();
std::span<const Routine> saturn();
std::span<const Routine> uranus();
std::span<const Routine> neptune();
// The eight bodies, the Earth first.
std::span<const Body> bodies();

}  // namespace tables
}  // namespace plan_det

#define VSOP_ROUTINE(name) \
    ::plan_det::tables::Routine { #name, name##_block.power, name##_block.terms, &name }
