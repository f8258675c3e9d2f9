#include "complex_steps.h"

#include "core/complex_numbers.h"
#include "core/program_state.h"
#include "platform/vbconv.h"

namespace complex_steps {

namespace {
// The text of v in single precision; empty, with the overflow noted, when it does not fit.
QString single(double v, bool& overflow) {
    const auto f = static_cast<float>(v);
    if (vb::finite(f)) return vb::StrSingle(f);
    overflow = true;
    return QString();
}
}  // namespace

const std::array<QString, kButtons>& captions() {
    static const std::array<QString, kButtons> c = {
        QStringLiteral("A+B"), QStringLiteral("A^B"), QStringLiteral("A/B"), QStringLiteral("AxB"),
        QStringLiteral("1/A"), QStringLiteral("√A"),  QStringLiteral("A-B"), QStringLiteral("ln(A)"),
    };
    return c;
}

Result compute(int index, const QString& a1, const QString& b1, const QString& a2, const QString& b2, bool degrees) {
    using namespace Module2;
    const auto part = [](const QString& t) { return vb::CDbl(t).value_or(0); };
    complexe a, b, r;
    a.re = part(a1);
    a.im = part(b1);
    b.re = part(a2);
    b.im = part(b2);
    const double k = degrees ? Module1::pi / 180 : 1;

    bool ok = false;
    switch (index) {
    case 0: ok = c_add(a, b, r); break;
    case 1: ok = c_pow(a, b, r); break;
    case 2: ok = c_div(a, b, r); break;
    case 3: ok = c_mul(a, b, r); break;
    case 4: ok = c_inv(a, r); break;
    case 5: ok = c_sqrt(a, r); break;
    case 6: ok = c_sub(a, b, r); break;
    case 7: ok = c_log(a, r); break;
    default: break;
    }
    if (!ok) r = complexe();

    polaire p;
    if (!c_polar(r, p)) p = polaire();
    double theta = p.theta;
    const double two_pi = 2 * Module1::pi;
    while (theta > two_pi) theta -= two_pi;
    while (theta < 0) theta += two_pi;

    Result out;
    out.rac = single(r.re, out.overflow);
    out.rbc = single(r.im, out.overflow);
    out.rap = single(p.rho, out.overflow);
    out.rbp = single(theta / k, out.overflow);
    return out;
}

}  // namespace complex_steps
