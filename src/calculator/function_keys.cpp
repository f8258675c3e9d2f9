#include "function_keys.h"

#include <cmath>
#include <gmpxx.h>
#include <mpfr.h>

#include "calc_engine.h"
#include "core/expression.h"
#include "core/maths.h"
#include "core/program_state.h"
#include "core/roman_numerals.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/vbconv.h"
#include "words.h"

namespace FunctionKeys {

namespace {

using numeric::Big;
using numeric::Outcome;
using numeric::Reason;
using Why = std::optional<Reason>;
using numeric::value_at;
using FnU = int (*)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t);

const char* const kCaptions[kFctnCount] = {
    "Sin",  "Cos",   "Tan",    "Asin", "Acos",   "Atan",   "\u221A", "Ln",   "e\u00D7", "1/x",  "x\u00B2",
    "%",    "FF",    "\u20AC", "Sec",  "Asec",   "Cosec",  "Acosec", "Cotan", "Arccotn", "Hsin", "Hcos",
    "Htan", "Hsec",  "Hcotan", "Hcosec", "HAsin", "HAcos", "HAtan",  "HAsec", "HAcotn", "HAcosc"};

// dec_flag is cleared when the result is a whole number, set otherwise.
void set_dec_flag_from(CalcEngine& eng, double r) { eng.set_dec_flag(r != std::floor(r)); }

// A key's result, or the reason there is none; the history step either way.
void result(CalcEngine& eng, const Outcome<double>& r) {
    if (r) {
        eng.set_result(*r);
        set_dec_flag_from(eng, *r);
    } else {
        eng.fail(numeric::reason_text(r.reason()));
    }
    eng.mem_op();
}

// A key's argument: a double, or the exact value of a number that has none (a typed 1E-400),
// with a double of the same sign and side of 1 for the domain checks.
struct Arg {
    double d;
    const mpq_class* q = nullptr;
    void set(mpfr_ptr a) const {
        if (q) mpfr_set_q(a, q->get_mpq_t(), MPFR_RNDN);
        else mpfr_set_d(a, d, MPFR_RNDN);
    }
    mpq_class exact() const { return q ? *q : mpq_class(d); }
};

// An exact value with no double, and its stand-in: infinite past the range, the least double
// below it.
Arg exact_arg(const mpq_class& x) { return Arg{std::copysign(abs(x) > 1 ? HUGE_VAL : DBL_TRUE_MIN, sgn(x)), &x}; }

Outcome<double> at(numeric::Function f, const Arg& x, bool reciprocal = false) {
    return x.q ? value_at(f, *x.q, reciprocal) : value_at(f, x.d, reciprocal);
}

// The same for a function of an angle in degrees (a full turn is 360), or of its reciprocal.
// The angle is first reduced exactly to [-180, 180]; MPFR reduces it further without error.
Outcome<double> at_u(FnU f, const Arg& x, bool reciprocal = false) {
    return numeric::round_once([=](mpfr_ptr r) -> Why {
        Big a(mpfr_get_prec(r));
        x.set(a);
        if (reciprocal) mpfr_d_div(a, 1.0, a, MPFR_RNDN);
        f(r, a, 360, MPFR_RNDN);
        return std::nullopt;
    });
}

// 1 / f(t) of an angle in degrees; cotan as cos / sin, so that it is exactly 0 at 90 + k 180.
Outcome<double> deg_reciprocal(FnU f, const Arg& t) {
    return numeric::round_once([=](mpfr_ptr r) -> Why {
        Big a(mpfr_get_prec(r));
        t.set(a);
        f(r, a, 360, MPFR_RNDN);
        mpfr_ui_div(r, 1, r, MPFR_RNDN);
        return std::nullopt;
    });
}
Outcome<double> deg_cotan(const Arg& t) {
    return numeric::round_once([=](mpfr_ptr r) -> Why {
        Big a(mpfr_get_prec(r)), s(mpfr_get_prec(r));
        t.set(a);
        mpfr_sinu(s, a, 360, MPFR_RNDN);
        mpfr_cosu(r, a, 360, MPFR_RNDN);
        mpfr_div(r, r, s, MPFR_RNDN);
        return std::nullopt;
    });
}

// arccotan in (-pi/2, pi/2]: atan(1 / x), and a right angle at 0.
Outcome<double> arccotan(const Arg& x, bool degrees) {
    if (x.d == 0 && degrees) return 90.0;
    if (x.d == 0) return value_at(mpfr_acos, 0);  // pi / 2
    return degrees ? at_u(mpfr_atanu, x, true) : at(mpfr_atan, x, true);
}

// x times a rational num / den, rounded half-even to 2 decimals on the exact product (the currency
// keys).
Outcome<double> to_cents(const Arg& x, long num, long den) {
    return numeric::round_once(numeric::to_decimals(mpq_class(x.exact() * mpq_class(num, den)), 2));
}

// x^k num pi / den: the circle and sphere keys.
Outcome<double> pi_power(const Arg& x, int k, unsigned long num, unsigned long den) {
    return numeric::round_once([=](mpfr_ptr r) -> Why {
        Big a(mpfr_get_prec(r));
        x.set(a);
        mpfr_const_pi(r, MPFR_RNDN);
        for (int i = 0; i < k; ++i) mpfr_mul(r, r, a, MPFR_RNDN);
        mpfr_mul_ui(r, r, num, MPFR_RNDN);
        mpfr_div_ui(r, r, den, MPFR_RNDN);
        return std::nullopt;
    });
}

}  // namespace

QString fctn_caption(int index) {
    return index >= 0 && index < kFctnCount ? QString::fromUtf8(kCaptions[index]) : QString();
}

namespace {

// fctn_value at a double, or at an exact value with no double (`xa.q`, whose angle in degrees
// reduced to [-180, 180] is `turn`).
Outcome<double> fctn_at(int index, const Arg& xa, const Arg& turn, int angle_mode) {
    const double x = xa.d;
    const bool degrees = angle_mode != 0;
    const double a = std::fabs(x);
    // Outside the domain, and at the poles: in radians no double is a pole of tan or sec (pi / 2
    // is irrational), and only 0 one of cotan and cosec.
    bool odd_right = false, flat = false;
    if (turn.q) {  // x is not 0
        odd_right = degrees && abs(*turn.q) == 90;
        flat = degrees && (sgn(*turn.q) == 0 || abs(*turn.q) == 180);
    } else {
        odd_right = degrees && std::fabs(std::remainder(x, 180.0)) == 90;
        flat = degrees ? std::remainder(x, 180.0) == 0 : x == 0;
    }
    bool undefined = false;
    switch (index) {
    case 2: case 14: undefined = odd_right; break;        // Tan, Sec
    case 16: case 18: undefined = flat; break;            // Cosec, Cotan
    case 3: case 4: undefined = a > 1; break;             // Asin, Acos
    case 6: undefined = x < 0; break;                     // square root
    case 7: undefined = x <= 0; break;                    // Ln
    case 9: if (x == 0) return Reason::DivisionByZero; break;     // 1/x
    case 24: case 25: case 31: undefined = x == 0; break;  // Hcotan, Hcosec, HAcosc
    case 15: case 17: undefined = a < 1; break;           // Asec, Acosec
    case 27: undefined = x < 1; break;                    // HAcos
    case 28: undefined = a >= 1; break;                   // HAtan
    case 29: undefined = !(x > 0 && x <= 1); break;       // HAsec
    case 30: undefined = a <= 1; break;                   // HAcotn
    default: undefined = index < 0 || index >= kFctnCount;
    }
    if (undefined) return Reason::Undefined;

    if (degrees) {
        const Arg t = turn;
        switch (index) {
        case 0: return at_u(mpfr_sinu, t);
        case 1: return at_u(mpfr_cosu, t);
        case 2: return at_u(mpfr_tanu, t);
        case 3: return at_u(mpfr_asinu, xa);
        case 4: return at_u(mpfr_acosu, xa);
        case 5: return at_u(mpfr_atanu, xa);
        case 14: return deg_reciprocal(mpfr_cosu, t);
        case 15: return at_u(mpfr_acosu, xa, true);
        case 16: return deg_reciprocal(mpfr_sinu, t);
        case 17: return at_u(mpfr_asinu, xa, true);
        case 18: return deg_cotan(t);
        case 19: return arccotan(xa, true);
        default: break;
        }
    }
    switch (index) {
    case 0: return at(mpfr_sin, xa);
    case 1: return at(mpfr_cos, xa);
    case 2: return at(mpfr_tan, xa);
    case 3: return at(mpfr_asin, xa);
    case 4: return at(mpfr_acos, xa);
    case 5: return at(mpfr_atan, xa);
    case 6: return at(mpfr_sqrt, xa);
    case 7: return at(mpfr_log, xa);
    case 8: return at(mpfr_exp, xa);
    case 9: return at(mpfr_set, xa, true);
    case 10: return at(mpfr_sqr, xa);
    case 11: return numeric::round_once(mpq_class(xa.exact() / 100));  // exact: its ties go to even
    case 12: return to_cents(xa, 655957, 100000);
    case 13: return to_cents(xa, 100000, 655957);
    case 14: return at(mpfr_sec, xa);
    case 15: return at(mpfr_acos, xa, true);
    case 16: return at(mpfr_csc, xa);
    case 17: return at(mpfr_asin, xa, true);
    case 18: return at(mpfr_cot, xa);
    case 19: return arccotan(xa, false);
    case 20: return at(mpfr_sinh, xa);
    case 21: return at(mpfr_cosh, xa);
    case 22: return at(mpfr_tanh, xa);
    case 23: return at(mpfr_sech, xa);
    case 24: return at(mpfr_coth, xa);
    case 25: return at(mpfr_csch, xa);
    case 26: return at(mpfr_asinh, xa);
    case 27: return at(mpfr_acosh, xa);
    case 28: return at(mpfr_atanh, xa);
    case 29: return at(mpfr_acosh, xa, true);
    case 30: return at(mpfr_atanh, xa, true);
    case 31: return at(mpfr_asinh, xa, true);
    default: return Reason::Undefined;
    }
}

}  // namespace

Outcome<double> fctn_value(int index, double x, int angle_mode) {
    if (!vb::finite(x)) return Reason::NotANumber;
    return fctn_at(index, Arg{x}, Arg{std::remainder(x, 360.0)}, angle_mode);  // exact
}

Outcome<double> fctn_value(int index, const mpq_class& x, int angle_mode) {
    mpz_class turns;  // the nearest whole number of turns
    const mpq_class shifted = x / 360 + mpq_class(1, 2);
    mpz_fdiv_q(turns.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
    const mpq_class t = x - 360 * mpq_class(turns);
    return fctn_at(index, exact_arg(x), Arg{t.get_d(), &t}, angle_mode);
}

namespace {

// 1/x, x² and %: the quotient, the square and the hundredth of the exact value behind the
// display, the keypad's own operations, so that "49 1/x x 49 - 1 =" is 0 as "1 / 49 = x 49 - 1 ="
// is; the result stays exact behind the display.
bool exact_key(CalcEngine& eng, int index) {
    using functions::Number;
    if (index != 9 && index != 10 && index != 11) return false;
    const std::optional<Number> x = eng.display_exact();
    if (!x) {
        eng.fail(numeric::reason_text(Reason::NotANumber));
    } else {
        const Outcome<Number> r = index == 9    ? quotient(Number::typed(1), *x)
                                  : index == 10 ? product(*x, *x)
                                                : quotient(*x, Number::typed(100));
        if (eng.set_result(r)) set_dec_flag_from(eng, r->value());
    }
    eng.mem_op();
    return true;
}

}  // namespace

void fctn(CalcEngine& eng, int index) {
    if (exact_key(eng, index)) return;
    // A number with no double (a typed 1E-400) is taken exactly.
    if (const auto n = eng.display_exact(); n && !n->normal()) {
        result(eng, fctn_value(index, n->rational(), eng.angle_mode()));
        return;
    }
    // No number to work on (an emptied display, a text) is NotANumber.
    const std::optional<double> x = eng.display_number();
    result(eng, x ? fctn_value(index, *x, eng.angle_mode()) : Outcome<double>(Reason::NotANumber));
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

namespace {

Outcome<double> formula_at(Formula f, const Arg& x) {
    switch (f) {
    case Formula::Circumference: return pi_power(x, 1, 2, 1);
    case Formula::Disc: return pi_power(x, 2, 1, 1);
    case Formula::SphereArea: return pi_power(x, 2, 4, 1);
    case Formula::SphereVolume: return pi_power(x, 3, 4, 3);
    case Formula::NormSDist:  // exp(-x^2 / 2) / sqrt(2 pi)
        return numeric::round_once([=](mpfr_ptr r) -> Why {
            Big s(mpfr_get_prec(r));
            x.set(r);
            mpfr_sqr(r, r, MPFR_RNDN);
            mpfr_div_si(r, r, -2, MPFR_RNDN);
            mpfr_exp(r, r, MPFR_RNDN);
            mpfr_const_pi(s, MPFR_RNDN);
            mpfr_mul_ui(s, s, 2, MPFR_RNDN);
            mpfr_sqrt(s, s, MPFR_RNDN);
            mpfr_div(r, r, s, MPFR_RNDN);
            return std::nullopt;
        });
    case Formula::Fisher:  // 0.5 ln((1 + x) / (1 - x)) = atanh(x)
        if (!(std::fabs(x.d) < 1)) return Reason::Undefined;
        return at(mpfr_atanh, x);
    }
    return Reason::Undefined;
}

}  // namespace

Outcome<double> formula_value(Formula f, double x) {
    if (!vb::finite(x)) return Reason::NotANumber;
    return formula_at(f, Arg{x});
}

Outcome<double> formula_value(Formula f, const mpq_class& x) { return formula_at(f, exact_arg(x)); }

void formula(CalcEngine& eng, Formula f) {
    // A number with no double (a typed 1E-400) is taken exactly.
    if (const auto n = eng.display_exact(); n && !n->normal()) {
        result(eng, formula_value(f, n->rational()));
        return;
    }
    // The dot reader fails only on a number past the range.
    const std::optional<double> x = eng.display_value();
    result(eng, x ? formula_value(f, *x) : Outcome<double>(Reason::OutOfRange));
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
    const std::optional<double> x = vb::read_box(eng.display());
    QString t;
    if (x)
        t = Module1::des_trad == 1 ? Module4::in_words(*x, QStringLiteral("$"), QStringLiteral("cent"))
                                   : Module3::en_lettres(*x, QStringLiteral("Euro"), QStringLiteral("cent"));
    eng.append_tape(t);
}

}  // namespace FunctionKeys
