#pragma once
// One throw of Buffon's needle over lines 600 twips apart (no widgets).
namespace fspi_throw {

inline constexpr double kScale = 100000;  // y in 1/100000 twip while the crossing is decided
inline constexpr double kSpacing = 600;

struct Throw {
    double xA, yA, xB, yB;  // twips
    bool crosses;
};

// The throw that three uniform numbers in [0, 1) give.
Throw make(double u1, double u2, double u3, double pi);

// Whether a line y = 600 k (k = 0 to 10) lies between two ends given in 1/100000 twip: the
// lower end at most on the line, the upper end past it.
bool crosses(double yA, double yB);

// Error of an estimate in per cent, to 4 decimals.
double error(double estimate, double pi);

}  // namespace fspi_throw
