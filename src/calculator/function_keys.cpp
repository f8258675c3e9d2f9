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

// dec_flag is cleared when the display is a whole number, set otherwise (also when it is not
// a number at all).
void set_dec_flag_from_display(CalcEngine& eng) {
    const opt v = vb::CDbl(eng.display());
    eng.set_dec_flag(!(v && *v == std::floor(*v)));
}

}  // namespace

QString fctn_caption(int index) {
    return index >= 0 && index < kFctnCount ? QString::fromUtf8(kCaptions[index]) : QString();
}

opt fctn_value(int index, double x, int angle_mode) {
    using namespace Module1;
    const double k = angle_mode != 0 ? pi / 180 : 1;
    const double kx = k * x;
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

void fctn(CalcEngine& eng, int index) {
    const opt x = vb::CDbl(eng.display());
    const opt r = x ? fctn_value(index, *x, eng.angle_mode()) : std::nullopt;
    // No result: the argument must not stay as if it were one.
    eng.set_display(r ? vb::Str(*r) : QString());
    set_dec_flag_from_display(eng);
    eng.mem_op();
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

void formula(CalcEngine& eng, Formula f) {
    const opt x = eng.display_value();
    const opt r = x ? formula_value(f, *x) : std::nullopt;
    eng.set_display(r ? vb::Str(*r) : QString());
    set_dec_flag_from_display(eng);
    eng.mem_op();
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
    const opt x = vb::CDbl(eng.display());
    QString t;
    if (x)
        t = Module1::des_trad == 1 ? Module4::in_words(*x, QStringLiteral("$"), QStringLiteral("cent"))
                                   : Module3::en_lettres(*x, QStringLiteral("Euro"), QStringLiteral("cent"));
    eng.append_tape(t);
}

}  // namespace FunctionKeys
