#pragma once
// The hollow-sphere model without widgets: the sizes of its drawing and the attraction on a
// small mass on the inner and on the outer surface of the shell.
#include <functional>
#include <optional>

namespace sphere_engine {

// The fineness slider moves in thousands; a value halfway goes to the even thousand.
int snapPrecision(int value);

constexpr double kDiameter = 6000;  // the outer sphere, in twips
// The core's diameter for mass share m, radius ratio q and density ratio d; 0 when it
// cannot be computed.
double coreDiameter(double m, double q, double d);

struct Inputs {
    double m = 0.2;  // the core's share of the mass
    double q = 0.8;  // inner over outer radius
    double f = 1;    // turns a day
    int n = 1000;    // steps in angle and in radius
};

// Each value is missing when the formulas cannot give a finite number.
struct Results {
    std::optional<double> shell, core, rotation, total;
    bool unit = false;  // the outer mass's total could serve as the unit
};

// `step` is called before each of the n outer steps with its index; returning false stops
// the computation and gives nullopt.
std::optional<Results> compute(const Inputs& in, const std::function<bool(int)>& step = {});

}  // namespace sphere_engine
