#include "function_keys.h"

#include <cmath>
#include <numbers>

#include "calc_engine.h"
#include "core/maths.h"
#include "core/program_state.h"
#include "core/roman_numerals.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/vbconv.h"
#include "special_functions.h"
#include "words.h"

namespace FunctionKeys {

namespace {

using opt = std::optional<double>;

opt checked(double v) { return vb::finite(v) ? opt(v) : std::nullopt; }
opt divide(const opt& a, double b) { return a && b != 0 ? checked(*a / b) : std::nullopt; }

const char* const kCaptions[kFctnCount] = {
    "Sin",  "Cos",   "Tan",    "Asin", "Acos",   "Atan",   "\u221A", "Ln",   "e\u00D7", "1/x",  "x\u00B2",
    "%",    "FF",    "\u20AC", "Sec",  "Asec",   "Cosec",  "Acosec", "Cotan", "Arccotn", "Hsin", "Hcos",
    "Htan", "Hsec",  "Hcotan", "Hcosec", "HAsin", "HAcos", "HAtan",  "HAsec", "HAcotn", "HAcosc"};

// dec_flag is cleared when the result is a whole number, set otherwise.
void set_dec_flag_from(CalcEngine& eng, double r) { eng.set_dec_flag(r != std::floor(r)); }

const QString kUndefined = QStringLiteral("La fonction n'est pas définie en ce point");
const QString kOverflow = QStringLiteral("Dépassement de capacité");

// A key's result, or the failure that says why there is none; the history step either way.
void result(CalcEngine& eng, const opt& r, bool defined) {
    if (r) {
        eng.set_result(*r);
        set_dec_flag_from(eng, *r);
    } else {
        eng.fail(defined ? kOverflow : kUndefined);
    }
    eng.mem_op();
}

// Circular functions of an angle in degrees. The angle is reduced exactly in degrees first, to
// a number of quarter turns and at most 45 degrees, so that the multiples of 90 give exactly 0
// and +-1, the poles fail, and large angles and angles near a right angle keep their digits.
struct Quarters {
    int q;     // quarter turns, 0 to 3
    double r;  // the rest, |r| <= 45 degrees
};
Quarters quarters(double x) {
    const double t = std::remainder(x, 360.0);  // exact, in [-180, 180]
    const double n = std::nearbyint(t / 90);
    // Exact: t and n * 90 are within a factor 2 of each other whenever n is not 0.
    return {(static_cast<int>(n) + 4) % 4, t - n * 90};
}
double rad(double degrees) { return degrees * (Module1::pi / 180); }

double deg_sin(double x) {
    const Quarters a = quarters(x);
    const double s = std::sin(rad(a.r)), c = std::cos(rad(a.r));
    switch (a.q) {
    case 0: return s;
    case 1: return c;
    case 2: return -s;
    default: return -c;
    }
}

double deg_cos(double x) {
    const Quarters a = quarters(x);
    const double s = std::sin(rad(a.r)), c = std::cos(rad(a.r));
    switch (a.q) {
    case 0: return c;
    case 1: return -s;
    case 2: return -c;
    default: return s;
    }
}

// Whether x degrees is a pole of tan and sec (90 + k 180), of cotan and cosec (k 180).
bool deg_odd_right(double x) { return std::fabs(std::remainder(x, 180.0)) == 90; }
bool deg_flat(double x) { return std::remainder(x, 180.0) == 0; }

// tan(r + 90) = -1 / tan(r).
opt deg_tan(double x) {
    if (deg_odd_right(x)) return std::nullopt;
    const double t = std::remainder(x, 180.0);
    const double n = std::nearbyint(t / 90);
    const double r = t - n * 90;
    if (n == 0) return checked(std::tan(rad(r)));
    return divide(-1.0, std::tan(rad(r)));
}

opt deg_cotan(double x) {
    if (deg_flat(x)) return std::nullopt;
    const double t = std::remainder(x, 180.0);
    const double n = std::nearbyint(t / 90);
    const double r = t - n * 90;
    if (n == 0) return divide(1.0, std::tan(rad(r)));
    return checked(-std::tan(rad(r)) + 0.0);  // + 0.0: no -0
}

}  // namespace

QString fctn_caption(int index) {
    return index >= 0 && index < kFctnCount ? QString::fromUtf8(kCaptions[index]) : QString();
}

opt fctn_value(int index, double x, int angle_mode) {
    using namespace Module1;
    const bool degrees = angle_mode != 0;
    const double k = degrees ? pi / 180 : 1;
    const double kx = k * x;
    if (degrees) {
        switch (index) {
        case 0: return deg_sin(x);
        case 1: return deg_cos(x);
        case 2: return deg_tan(x);
        case 14: return divide(1.0, deg_cos(x));
        case 16: return divide(1.0, deg_sin(x));
        case 18: return deg_cotan(x);
        default: break;
        }
    }
    switch (index) {
    case 0: return checked(std::sin(kx));
    case 1: return checked(std::cos(kx));
    case 2: return checked(std::tan(kx));
    case 3: return divide(arcsin(x), k);
    case 4: return divide(arccos(x), k);
    case 5: return divide(std::atan(x), k);
    case 6: return x >= 0 ? checked(std::sqrt(x)) : std::nullopt;
    case 7: return x > 0 ? checked(std::log(x)) : std::nullopt;
    case 8: return checked(std::exp(x));
    case 9: return divide(1.0, x);
    case 10: return checked(x * x);
    case 11: return checked(x / 100);
    case 12: return checked(vb::Round(x * kFrancsPerEuro, 2));
    case 13: return checked(vb::Round(x / kFrancsPerEuro, 2));
    case 14: return sec(kx);
    case 15: return divide(arcsec(x), k);
    case 16: return cosec(kx);
    case 17: return divide(arccosec(x), k);
    case 18: return cotan(kx);
    case 19: return divide(arccotan(x), k);
    case 20: return hsin(x);
    case 21: return hcos(x);
    case 22: return htan(x);
    case 23: return hsec(x);
    case 24: return hcotan(x);
    case 25: return hcosec(x);
    case 26: return harcsin(x);
    case 27: return harccos(x);
    case 28: return harctan(x);
    case 29: return harcsec(x);
    case 30: return harccotan(x);
    case 31: return harccosec(x);
    default: return std::nullopt;
    }
}

bool fctn_defined(int index, double x, int angle_mode) {
    const bool degrees = angle_mode != 0;
    const double a = std::fabs(x);
    switch (index) {
    // In radians no double is a pole of tan or sec (pi / 2 is irrational), and only 0 one of
    // cotan and cosec.
    case 2: case 14: return !(degrees && deg_odd_right(x));
    case 16: case 18: return degrees ? !deg_flat(x) : x != 0;
    case 3: case 4: return a <= 1;                // Asin, Acos
    case 6: return x >= 0;                        // square root
    case 7: return x > 0;                         // Ln
    case 9: case 24: case 25: case 31: return x != 0;  // 1/x, Hcotan, Hcosec, HAcosc
    case 15: case 17: return a >= 1;              // Asec, Acosec
    case 27: return x >= 1;                       // HAcos
    case 28: return a < 1;                        // HAtan
    case 29: return x > 0 && x <= 1;              // HAsec
    case 30: return a > 1;                        // HAcotn
    default: return index >= 0 && index < kFctnCount;
    }
}

void fctn(CalcEngine& eng, int index) {
    const opt x = eng.display_number();
    if (!x) {
        // No number to work on (an emptied display, a text).
        eng.fail(QStringLiteral("Expression incorrecte"));
        eng.mem_op();
        return;
    }
    result(eng, fctn_value(index, *x, eng.angle_mode()), fctn_defined(index, *x, eng.angle_mode()));
}

const FormulaKey kFormulaKeys[6] = {
    {Formula::Circumference, "Command36", "2pC", "Périmètre du cercle"},
    {Formula::Disc, "Command37", "pC2", "Surface du cercle"},
    {Formula::SphereArea, "Command38", "4pC2", "Surface de la sphère"},
    {Formula::SphereVolume, "Command39", "4/3pC3", "Volume de la sphère"},
    {Formula::NormSDist, "Command35", "NormSDist", "Exp(-(x ^ 2) / 2) / Sqr(2 * PI)"},
    {Formula::Fisher, "Command34", "Fisher", "0.5 * Log((1 + x) / (1 - x))"},
};

QString formula_caption(Formula f) {
    const FormulaKey& k = kFormulaKeys[static_cast<int>(f)];
    const QString caption = QString::fromLatin1(k.caption);
    return static_cast<int>(f) < 4 ? vb::symbolText(caption) : caption;
}

opt formula_value(Formula f, double x) {
    const double pi = Module1::pi;
    switch (f) {
    case Formula::Circumference: return checked(x * (2 * pi));
    case Formula::Disc: return checked(x * (x * pi));
    case Formula::SphereArea: return checked(x * (x * (4 * pi)));
    case Formula::SphereVolume: return checked((x * (x * (x * (4 * pi)))) / 3);
    // These two in extended precision: the square rounded in doubles moves exp(-x^2 / 2) by
    // up to x^2 / 2 units of its last place, and (1 + x) / (1 - x) loses the digits of a small x.
    case Formula::NormSDist: {
        const long double v = x;
        return SpecialFunctions::in_double_range(std::exp(-(v * v) / 2) /
                                                 std::sqrt(2 * std::numbers::pi_v<long double>));
    }
    case Formula::Fisher:  // 0.5 ln((1 + x) / (1 - x)) = atanh(x)
        return SpecialFunctions::in_double_range(std::atanh(static_cast<long double>(x)));
    }
    return std::nullopt;
}

bool formula_defined(Formula f, double x) { return f != Formula::Fisher || std::fabs(x) < 1; }

void formula(CalcEngine& eng, Formula f) {
    const opt x = eng.display_value();
    if (!x) {
        eng.fail(kOverflow);  // the dot reader fails only on a number past the range
        eng.mem_op();
        return;
    }
    result(eng, formula_value(f, *x), formula_defined(f, *x));
}

void romain(CalcEngine& eng) {
    const double n = std::floor(std::fabs(eng.display_value().value_or(0)));
    if (n >= 4000) {
        vb::MsgBox(QStringLiteral("< 4000 !"), vb::vbOKOnly);
        return;
    }
    eng.append_tape(Module2::romain(static_cast<long long>(n)));
}

void en_lettres(CalcEngine& eng) {
    const opt x = vb::read_box(eng.display());
    QString t;
    if (x)
        t = Module1::des_trad == 1 ? Module4::in_words(*x, QStringLiteral("$"), QStringLiteral("cent"))
                                   : Module3::en_lettres(*x, QStringLiteral("Euro"), QStringLiteral("cent"));
    eng.append_tape(t);
}

}  // namespace FunctionKeys
