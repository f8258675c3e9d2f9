#include "function_keys.h"

#include <cmath>
#include <arb.h>
#include <gmpxx.h>

#include <optional>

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

using numeric::Outcome;
using numeric::Reason;
using Why = std::optional<Reason>;
using numeric::value_at;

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

// A key's argument: the exact value behind the display, every digit typed, of any size.
struct Arg {
    mpq_class q;
    const mpq_class& exact() const { return q; }
    int sign() const { return sgn(q); }
    // -1, 0 or 1 as |x| is below, at or above 1.
    int size() const { return cmp(abs(q), 1); }
};

Outcome<double> at(const numeric::Function& f, const Arg& x, bool reciprocal = false) {
    return value_at(f, x.exact(), reciprocal);
}

// The circular functions of an angle in degrees.
enum class Circular { Sin, Cos, Tan, Sec, Cosec, Cotan };

// s in [0, 360).
mpq_class turn_of(const mpq_class& t) {
    const mpq_class u = t / 360;
    mpz_class turns;
    mpz_fdiv_q(turns.get_mpz_t(), u.get_num_mpz_t(), u.get_den_mpz_t());
    return t - 360 * mpq_class(turns);
}

// sin of s degrees (s in [0, 360)) where it is rational: at multiples of 30 only.
std::optional<mpq_class> rational_sin(const mpq_class& s) {
    if (s.get_den() != 1) return std::nullopt;
    switch (s.get_num().get_si()) {
    case 0: case 180: return mpq_class(0);
    case 90: return mpq_class(1);
    case 270: return mpq_class(-1);
    case 30: case 150: return mpq_class(1, 2);
    case 210: case 330: return mpq_class(-1, 2);
    default: return std::nullopt;
    }
}

// A circular function of t degrees (not a pole): exact where the value is rational, else from
// Arb's functions of t / 180 turns of pi, which the exact reduction keeps in [0, 2).
Outcome<double> circular_degrees(Circular which, const mpq_class& t) {
    const mpq_class s = turn_of(t);
    const std::optional<mpq_class> sn = rational_sin(s), cs = rational_sin(turn_of(s + 90));
    std::optional<mpq_class> v;
    const long half = s.get_den() == 1 ? s.get_num().get_si() % 180 : -1;  // in [0, 180) when whole
    switch (which) {
    case Circular::Sin: v = sn; break;
    case Circular::Cos: v = cs; break;
    case Circular::Tan: if (half == 0 || half == 45 || half == 135) v = mpq_class(half == 0 ? 0 : half == 45 ? 1 : -1); break;
    case Circular::Cotan: if (half == 45 || half == 90 || half == 135) v = mpq_class(half == 90 ? 0 : half == 45 ? 1 : -1); break;
    case Circular::Sec: if (cs && *cs != 0) v = mpq_class(1 / *cs); break;
    case Circular::Cosec: if (sn && *sn != 0) v = mpq_class(1 / *sn); break;
    }
    if (v) return numeric::round_once(*v);
    const mpq_class u = s / 180;
    return numeric::round_proven([&](arb_ptr r, slong bits) -> Why {
        numeric::Ball b;
        numeric::set_ball(b, u, bits + 16);
        switch (which) {
        case Circular::Sin: arb_sin_pi(r, b, bits); break;
        case Circular::Cos: arb_cos_pi(r, b, bits); break;
        case Circular::Tan: arb_tan_pi(r, b, bits); break;
        case Circular::Cotan: arb_cot_pi(r, b, bits); break;
        case Circular::Sec: arb_cos_pi(r, b, bits); arb_inv(r, r, bits); break;
        case Circular::Cosec: arb_sin_pi(r, b, bits); arb_inv(r, r, bits); break;
        }
        return std::nullopt;
    });
}

// arcsin, arccos or arctan (f) of x, or of 1 / x, in degrees: exact where the angle is rational
// (arcsin at 0, +-1/2, +-1; arctan at 0, +-1), else Arb's ball times 180 / pi.
Outcome<double> inverse_degrees(const numeric::Function& f, const mpq_class& x, bool reciprocal) {
    const mpq_class a = reciprocal ? mpq_class(1 / x) : x;
    const bool cosine = f.ball == numeric::Acos.ball, tangent = f.ball == numeric::Atan.ball;
    std::optional<mpq_class> v;
    const mpq_class m = abs(a);
    if (tangent) {
        if (m == 0 || m == 1) v = mpq_class(45 * m);
    } else if (m == 0 || m == 1 || m == mpq_class(1, 2)) {
        v = m == 0 ? mpq_class(0) : m == 1 ? mpq_class(90) : mpq_class(30);
    }
    if (v) {
        if (sgn(a) < 0) *v = -*v;
        return numeric::round_once(cosine ? mpq_class(90 - *v) : *v);
    }
    return numeric::round_proven([&](arb_ptr r, slong bits) -> Why {
        numeric::Ball b, pi;
        numeric::set_ball(b, a, bits + 16);
        f.ball(r, b, bits);
        arb_mul_ui(r, r, 180, bits);
        arb_const_pi(pi, bits);
        arb_div(r, r, pi, bits);
        return std::nullopt;
    });
}

// arccotan in (-pi/2, pi/2]: atan(1 / x), and a right angle at 0.
Outcome<double> arccotan(const Arg& x, bool degrees) {
    if (x.sign() == 0 && degrees) return 90.0;
    if (x.sign() == 0) return value_at(numeric::Acos, 0);  // pi / 2
    return degrees ? inverse_degrees(numeric::Atan, x.exact(), true) : at(numeric::Atan, x, true);
}

// x times a rational num / den, rounded half-even to 2 decimals on the exact product (the currency
// keys).
Outcome<double> to_cents(const Arg& x, long num, long den) {
    return numeric::round_once(numeric::to_decimals(mpq_class(x.exact() * mpq_class(num, den)), 2));
}

// x^k num pi / den: the circle and sphere keys.
Outcome<double> pi_power(const Arg& x, int k, unsigned long num, unsigned long den) {
    const mpq_class v = x.exact();
    if (sgn(v) == 0) return 0.0;
    return numeric::round_proven([=](arb_ptr r, slong bits) -> Why {
        numeric::Ball a;
        numeric::set_ball(a, v, bits + 16);
        arb_const_pi(r, bits);
        for (int i = 0; i < k; ++i) arb_mul(r, r, a, bits);
        arb_mul_ui(r, r, num, bits);
        arb_div_ui(r, r, den, bits);
        return std::nullopt;
    });
}

}  // namespace

QString fctn_caption(int index) {
    return index >= 0 && index < kFctnCount ? QString::fromUtf8(kCaptions[index]) : QString();
}

namespace {

// fctn_value at x, whose angle in degrees reduced to [-180, 180] is `turn`.
Outcome<double> fctn_at(int index, const Arg& xa, const mpq_class& turn, int angle_mode) {
    const bool degrees = angle_mode != 0;
    const int sign = xa.sign(), size = xa.size(), against_one = cmp(xa.exact(), 1);
    // Outside the domain, and at the poles: in radians no number but 0 is a pole of these keys
    // (pi / 2 is irrational): only 0, of cotan and cosec.
    const bool odd_right = degrees && abs(turn) == 90;
    const bool flat = degrees ? sgn(turn) == 0 || abs(turn) == 180 : sign == 0;
    bool undefined = false;
    switch (index) {
    case 2: case 14: undefined = odd_right; break;        // Tan, Sec
    case 16: case 18: undefined = flat; break;            // Cosec, Cotan
    case 3: case 4: undefined = size > 0; break;          // Asin, Acos
    case 6: undefined = sign < 0; break;                  // square root
    case 7: undefined = sign <= 0; break;                 // Ln
    case 9: if (sign == 0) return Reason::DivisionByZero; break;     // 1/x
    case 24: case 25: case 31: undefined = sign == 0; break;  // Hcotan, Hcosec, HAcosc
    case 15: case 17: undefined = size < 0; break;        // Asec, Acosec
    case 27: undefined = against_one < 0; break;          // HAcos
    case 28: undefined = size >= 0; break;                // HAtan
    case 29: undefined = !(sign > 0 && against_one <= 0); break;  // HAsec
    case 30: undefined = size <= 0; break;                // HAcotn
    default: undefined = index < 0 || index >= kFctnCount;
    }
    if (undefined) return Reason::Undefined;

    if (degrees) {
        const mpq_class& t = turn;
        switch (index) {
        case 0: return circular_degrees(Circular::Sin, t);
        case 1: return circular_degrees(Circular::Cos, t);
        case 2: return circular_degrees(Circular::Tan, t);
        case 3: return inverse_degrees(numeric::Asin, xa.exact(), false);
        case 4: return inverse_degrees(numeric::Acos, xa.exact(), false);
        case 5: return inverse_degrees(numeric::Atan, xa.exact(), false);
        case 14: return circular_degrees(Circular::Sec, t);
        case 15: return inverse_degrees(numeric::Acos, xa.exact(), true);
        case 16: return circular_degrees(Circular::Cosec, t);
        case 17: return inverse_degrees(numeric::Asin, xa.exact(), true);
        case 18: return circular_degrees(Circular::Cotan, t);
        case 19: return arccotan(xa, true);
        default: break;
        }
    }
    switch (index) {
    case 0: return at(numeric::Sin, xa);
    case 1: return at(numeric::Cos, xa);
    case 2: return at(numeric::Tan, xa);
    case 3: return at(numeric::Asin, xa);
    case 4: return at(numeric::Acos, xa);
    case 5: return at(numeric::Atan, xa);
    case 6: return at(numeric::Sqrt, xa);
    case 7: return at(numeric::Log, xa);
    case 8: return at(numeric::Exp, xa);
    case 9: return numeric::round_once(mpq_class(1 / xa.exact()));  // exact: its ties go to even
    case 10: return numeric::round_once(mpq_class(xa.exact() * xa.exact()));
    case 11: return numeric::round_once(mpq_class(xa.exact() / 100));  // exact: its ties go to even
    case 12: return to_cents(xa, 655957, 100000);
    case 13: return to_cents(xa, 100000, 655957);
    case 14: return at(numeric::Sec, xa);
    case 15: return at(numeric::Acos, xa, true);
    case 16: return at(numeric::Cosec, xa);
    case 17: return at(numeric::Asin, xa, true);
    case 18: return at(numeric::Cotan, xa);
    case 19: return arccotan(xa, false);
    case 20: return at(numeric::Sinh, xa);
    case 21: return at(numeric::Cosh, xa);
    case 22: return at(numeric::Tanh, xa);
    case 23: return at(numeric::Sech, xa);
    case 24: return at(numeric::Coth, xa);
    case 25: return at(numeric::Csch, xa);
    case 26: return at(numeric::Asinh, xa);
    case 27: return at(numeric::Acosh, xa);
    case 28: return at(numeric::Atanh, xa);
    case 29: return at(numeric::Acosh, xa, true);
    case 30: return at(numeric::Atanh, xa, true);
    case 31: return at(numeric::Asinh, xa, true);
    default: return Reason::Undefined;
    }
}

}  // namespace

Outcome<double> fctn_value(int index, double x, int angle_mode) {
    if (!vb::finite(x)) return Reason::NotANumber;
    return fctn_value(index, mpq_class(x), angle_mode);  // a double's own value, exactly
}

Outcome<double> fctn_value(int index, const mpq_class& x, int angle_mode) {
    mpz_class turns;  // the nearest whole number of turns
    const mpq_class shifted = x / 360 + mpq_class(1, 2);
    mpz_fdiv_q(turns.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
    return fctn_at(index, Arg{x}, x - 360 * mpq_class(turns), angle_mode);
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
    // The exact value behind the display, every digit typed (a 30-digit number is not its
    // double: its root may round apart from the double's); a function's value is its double.
    if (const auto n = eng.display_exact()) {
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
        if (abs(x.exact()) >= 40) return Reason::OutOfRange;  // below e^-800, past the range
        return numeric::round_proven([=](arb_ptr r, slong bits) -> Why {
            numeric::Ball s;
            numeric::set_ball(r, x.exact(), bits + 16);
            arb_sqr(r, r, bits);
            arb_mul_2exp_si(r, r, -1);
            arb_neg(r, r);
            arb_exp(r, r, bits);
            arb_const_pi(s, bits);
            arb_mul_2exp_si(s, s, 1);
            arb_sqrt(s, s, bits);
            arb_div(r, r, s, bits);
            return std::nullopt;
        });
    case Formula::Fisher:  // 0.5 ln((1 + x) / (1 - x)) = atanh(x)
        if (x.size() >= 0) return Reason::Undefined;
        return at(numeric::Atanh, x);
    }
    return Reason::Undefined;
}

}  // namespace

Outcome<double> formula_value(Formula f, double x) {
    if (!vb::finite(x)) return Reason::NotANumber;
    return formula_at(f, Arg{mpq_class(x)});
}

Outcome<double> formula_value(Formula f, const mpq_class& x) { return formula_at(f, Arg{x}); }

void formula(CalcEngine& eng, Formula f) {
    // The exact value behind the display, every digit typed.
    if (const auto n = eng.display_exact()) {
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
