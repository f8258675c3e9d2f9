#include "complex_steps.h"

#include <cmath>

#include "core/complex_numbers.h"
#include "core/expression.h"
#include "core/program_state.h"
#include "core/rounding.h"
#include "number_tools.h"
#include "platform/vbconv.h"

namespace complex_steps {

namespace {
// The text of v (a double, or an exact rational rounded once) in single precision; empty, with
// the reason noted, when single precision has no such number: past its largest, or not 0 and
// below its smallest normal one (whose digits would be wrong, or 0).
template <class Value>
QString single(const Value& v, std::optional<numeric::Reason>& reason) {
    const numeric::Outcome<float> f = numeric::to_single(v);
    if (f) return vb::StrSingle(*f);
    if (!reason) reason = f.reason();
    return QString();
}

// A part as the exact decimal typed, every digit; one the box reads as a double but that lies
// past every exact range (1E-200000) as that double.
functions::Number exact_part(const QString& text, double read) {
    if (text.trimmed().isEmpty()) return {};
    const numeric::Outcome<functions::Number> n = functions::Number::read(text);
    return n ? *n : functions::Number::typed(read);
}

// a + b or a - b of the typed parts, exact, and its double rounded once.
struct Part {
    mpq_class exact;
    numeric::Outcome<double> shown = 0.0;
};
Part exact_sum(const functions::Number& a, const functions::Number& b, bool minus) {
    const numeric::Outcome<functions::Number> s = functions::sum(a, minus ? b.negated() : b);
    if (!s) return {0, s.reason()};
    return {s->rational(), s->shown()};
}

// The polar boxes of the result r, after its Cartesian ones in `out`.
Result polar(Result out, const Module2::complexe& r, bool degrees) {
    using namespace Module2;
    // A zero result has no angle: modulus 0, argument 0.
    const numeric::Outcome<polaire> p = r.re == 0 && r.im == 0 ? polaire() : c_polar(r);
    if (!p) {
        if (!out.reason) out.reason = p.reason();
        return out;
    }
    double theta = p->theta;
    const double two_pi = 2 * Module1::pi;
    while (theta > two_pi) theta -= two_pi;
    while (theta < 0) theta += two_pi;
    const double k = degrees ? Module1::pi / 180 : 1;
    out.rap = single(p->rho, out.reason);
    out.rbp = single(theta / k, out.reason);
    return out;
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

    // A sum or a difference is that of the decimals typed, exact and rounded once, as the
    // keypad's: 1,000000000000001 - 1 is 1E-15, not a residue to clean to 0.
    if (index == 0 || index == 6) {
        const QString* texts[4] = {&a1, &b1, &a2, &b2};
        functions::Number n[4];
        for (int i = 0; i < 4; ++i) n[i] = exact_part(*texts[i], *parts[i]);
        const Part re = exact_sum(n[0], n[2], index == 6), im = exact_sum(n[1], n[3], index == 6);
        for (const Part* p : {&re, &im})
            if (!p->shown) {
                out.reason = p->shown.reason();
                return out;
            }
        out.rac = single(re.exact, out.reason);
        out.rbc = single(im.exact, out.reason);
        return polar(out, complexe{.im = *im.shown, .re = *re.shown}, degrees);
    }

    Complex r = numeric::Reason::Undefined;
    switch (index) {
    case 1: r = c_pow(a, b); break;
    case 2: r = c_div(a, b); break;
    case 3: r = c_mul(a, b); break;
    case 4: r = c_inv(a); break;
    case 5: r = c_sqrt(a); break;
    case 7: r = c_log(a); break;
    default: return out;
    }
    if (!r) {
        out.reason = r.reason();
        return out;
    }
    out.rac = single(r->re, out.reason);
    out.rbc = single(r->im, out.reason);
    return polar(out, *r, degrees);
}

}  // namespace complex_steps
