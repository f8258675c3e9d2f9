#include "complex_steps.h"

#include "core/complex_numbers.h"
#include "core/program_state.h"
#include "number_tools.h"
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
    Result out;
    // A blank part is 0 (3 + i·blank is 3); a part that is not a number gives no result.
    const auto part = [](const QString& t) { return number_tools::read_box(t, number_tools::Blank::IsZero); };
    const std::optional<double> parts[4] = {part(a1), part(b1), part(a2), part(b2)};
    for (const auto& v : parts)
        if (!v) return out;
    const complexe a{.im = *parts[1], .re = *parts[0]}, b{.im = *parts[3], .re = *parts[2]};
    complexe r;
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
    if (!ok) {  // 1/0, A/0, ln(0): no result; a sum or a product can only have overflowed
        out.overflow = index == 0 || index == 3 || index == 6;
        return out;
    }

    polaire p;
    if (!c_polar(r, p)) p = polaire();
    double theta = p.theta;
    const double two_pi = 2 * Module1::pi;
    while (theta > two_pi) theta -= two_pi;
    while (theta < 0) theta += two_pi;

    out.rac = single(r.re, out.overflow);
    out.rbc = single(r.im, out.overflow);
    out.rap = single(p.rho, out.overflow);
    out.rbp = single(theta / k, out.overflow);
    return out;
}

}  // namespace complex_steps
