#include "special_functions.h"

#include <QCursor>
#include <QGuiApplication>
#include <cmath>
#include <vector>

#include "calc_engine.h"
#include "core/program_state.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/vbconv.h"

namespace SpecialFunctions {

namespace {

using opt = std::optional<double>;

// The hourglass while a long computation runs inside one click.
class BusyPointer {
public:
    BusyPointer() : on_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (on_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyPointer() {
        if (on_) QGuiApplication::restoreOverrideCursor();
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    bool on_;
};

opt checked(double v) { return vb::finite(v) ? opt(v) : std::nullopt; }

opt divide(double a, double b) { return b == 0 ? std::nullopt : checked(a / b); }

// a ^ b as the original platform had it: 0 ^ 0 is 1, 0 to a negative power and a negative
// base with a fractional exponent fail, and so does an overflow.
opt power(double a, double b) {
    if (a == 0 && b < 0) return std::nullopt;
    return checked(std::pow(a, b));
}

opt ln(double x) { return x > 0 ? checked(std::log(x)) : std::nullopt; }

bool whole(double x) { return x == std::floor(x); }

}  // namespace

double Factorielle(double x) {
    if (x > 170 || x < 0) return 0;
    double f = 1;
    for (double i = 2; i <= x; ++i) f = i * f;
    return f;
}

opt digamma(double x) {
    const double y = x - 1;
    double psi = -0.577215664901533;
    for (int i = 1; i <= 100; ++i) {
        const opt t = divide(y, (y + i) * i);
        if (!t) return std::nullopt;
        psi += *t;
    }
    return checked(psi);
}

opt gamma(double x) {
    double s = 0;
    {
        BusyPointer busy;
        for (int i = 1; i <= 9; ++i) {
            const opt b = bernoulli(2 * i);
            const opt p = power(x, 2 * i - 1);
            if (!b || !p) return std::nullopt;
            const opt t = divide(*b, *p * (2 * i - 1) * (2 * i));
            if (!t) return std::nullopt;
            s += *t;
        }
    }
    const opt l2pi = ln(2 * Module1::pi);
    const opt lx = ln(x);
    if (!l2pi || !lx) return std::nullopt;
    const opt e = checked(std::exp(s + 0.5 * *l2pi + (x + 0.5) * *lx - x));
    if (!e) return std::nullopt;
    return divide(*e, x);
}

opt gamma1(double x) {
    if (!vb::finite(x)) return std::nullopt;
    if (whole(x)) {
        // Gamma has poles at 0 and the negative integers, and Gamma(172) overflows.
        if (x <= 0 || x > 171) return std::nullopt;
        return Factorielle(x - 1);
    }
    if (x > 0) {
        if (x < 1) {
            const opt g = gamma(x + 3);
            return g ? divide(*g, (x + 2) * ((x + 1) * x)) : std::nullopt;
        }
        if (x < 2) {
            const opt g = gamma(x + 2);
            return g ? divide(*g, (x + 1) * x) : std::nullopt;
        }
        if (x < 3) {
            const opt g = gamma(x + 1);
            return g ? divide(*g, x) : std::nullopt;
        }
        return gamma(x);
    }
    // Below about -178 |Gamma| is under the smallest double and the divisions below end at 0
    // anyway; stopping here also spares a loop that would not end for huge |x|.
    if (x < -300) return 0.0;
    double m = x;
    while (m < 3) m += 1;
    opt g = gamma(m);
    if (!g) return std::nullopt;
    for (double t = x; t < 3; t += 1) {
        g = divide(*g, t);
        if (!g) return std::nullopt;
    }
    return g;
}

opt bernoulli(double k) {
    if (k == 0) return 1.0;
    if (k == 1) return -0.5;
    if (!whole(k / 2)) return 0.0;
    if (k < 0) return divide(-1, k + 1);
    // B_2 to B_40, the recurrence's exact values rounded once: the recurrence run in doubles
    // cancels its large terms and B_40 came out wrong from its fourth digit.
    static constexpr double kExact[] = {
        0.16666666666666666, -0.03333333333333333, 0.023809523809523808, -0.03333333333333333,
        0.07575757575757576, -0.2531135531135531,  1.1666666666666667,   -7.092156862745098,
        54.971177944862156,  -529.1242424242424,   6192.123188405797,    -86580.25311355312,
        1425517.1666666667,  -27298231.067816094,  601580873.9006424,    -15116315767.092157,
        429614643061.1667,   -13711655205088.332,  488332318973593.2,    -1.9296579341940068e+16,
    };
    if (k <= 40) return kExact[static_cast<int>(k) / 2 - 1];
    // Further on B_k = (-1)^(k/2+1) 2 zeta(k) k! / (2 pi)^k, its terms all positive; the
    // factorial and the power go together, one factor at a time, and zeta(k) is 1 within 1E-12.
    if (k > 1000) return std::nullopt;  // far past the double range
    const int n = static_cast<int>(k);
    double r = 2;
    for (int i = 1; i <= n; ++i) r *= i / (2 * Module1::pi);
    double zeta = 1;
    for (int j = 2; j < 10; ++j) zeta += std::pow(j, -k);
    r *= zeta;
    return checked((n / 2) % 2 == 1 ? r : -r);
}

opt cerf(double x) {
    const double a1 = 0.0705230784, a2 = 0.0422820123, a3 = 0.0092705272, a4 = 0.0001520143,
                 a5 = 0.0002765672, a6 = 0.0000430638;
    const double p = 1 + a1 * x + a2 * std::pow(x, 2) + a3 * std::pow(x, 3) + a4 * std::pow(x, 4) +
                     a5 * std::pow(x, 5) + a6 * std::pow(x, 6);
    const opt q = power(p, 16);
    if (!q) return std::nullopt;
    const opt r = divide(1, *q);
    return r ? checked(1 - *r) : std::nullopt;
}

opt besselj(double x, double n) {
    double sum = 0;
    for (int i = 0; i <= 10; ++i) {
        const opt p = power(x / 2, 2 * i + n);
        if (!p) return std::nullopt;
        const double num = *p * (i % 2 ? -1 : 1);
        // 1/Gamma is 0 at the poles: those terms vanish (J_-n = (-1)^n J_n).
        const double a = i + n + 1;
        if (whole(a) && a <= 0) continue;
        const opt g = gamma1(a);
        if (!g) return std::nullopt;
        const opt t = divide(num, *g * Factorielle(i));
        if (!t) return std::nullopt;
        sum += *t;
    }
    return checked(sum);
}

opt bessely(double x, double n) {
    // A negative order divides by a factorial of a negative number, an order above 170 by
    // the factorial of more than 170: both 0.
    if (!(n >= 0 && n <= 170)) return std::nullopt;
    double a = 0;
    for (double i = 0; i <= n - 1; ++i) {
        const opt p = power(x * x / 4, i);
        const opt f = divide(Factorielle(n - i - 1), Factorielle(i));
        if (!p || !f) return std::nullopt;
        a += *p * *f;
    }
    const opt pneg = power(x / 2, -n);
    const opt j = besselj(x, n);
    const opt l = ln(x / 2);
    if (!pneg || !j || !l) return std::nullopt;
    const opt q = divide(*pneg, Module1::pi);
    const opt twoPi = divide(2, Module1::pi);
    if (!q || !twoPi) return std::nullopt;
    const opt p = checked(-*q * a + *j * *twoPi * *l);
    if (!p) return std::nullopt;

    double s = 0;
    for (int i = 0; i <= 30; ++i) {
        const opt z = power(-(x * x) / 4, i);
        const opt d1 = digamma(i + 1);
        const opt d2 = digamma(i + n + 1);
        if (!z || !d1 || !d2) return std::nullopt;
        const opt t = divide(*z * (*d1 + *d2), Factorielle(i) * Factorielle(i + n));
        if (!t) return std::nullopt;
        s += *t;
    }
    const opt pn = power(x / 2, n);
    if (!pn) return std::nullopt;
    const opt c = divide(*pn, Module1::pi);
    return c ? checked(*p - *c * s) : std::nullopt;
}

void key(CalcEngine& eng, Key k) {
    const opt x = eng.display_value();
    opt r;
    if (x) {
        const double sign = *x > 0 ? 1 : (*x < 0 ? -1 : 0);
        switch (k) {
        case Key::DiGamma: r = digamma(*x); break;
        case Key::Gamma: r = gamma1(*x); break;
        case Key::Erf:
            if (const opt e = cerf(std::fabs(*x))) r = checked(sign * *e);
            break;
        case Key::Erfc:
            if (const opt e = cerf(std::fabs(*x))) r = checked(1 - sign * *e);
            break;
        case Key::Bernoulli:
            if (!whole(*x)) {
                vb::MsgBox(Module1::trad(QString(), QStringLiteral("Nombres Entiers seulement !")), vb::vbOKOnly);
                return;
            }
            if (*x > 40) {
                vb::MsgBox(Module1::trad(QString(), QStringLiteral("< = 40 !")), vb::vbOKOnly);
                return;
            }
            {
                BusyPointer busy;
                r = bernoulli(*x);
            }
            break;
        }
    }
    eng.set_display(r ? vb::Str(*r) : QString());
}

void bessel_key(CalcEngine& eng, int index, const QString& bn) {
    const opt x = eng.display_value();
    const opt n = CalcEngine::read_number(bn, vb::decimalSeparator());
    opt r;
    if (x && n) r = index == 0 ? besselj(*x, *n) : bessely(*x, *n);
    eng.set_display(r ? vb::Str(*r) : QString());
    eng.set_last_key(QStringLiteral("NUMS"));
}

}  // namespace SpecialFunctions
