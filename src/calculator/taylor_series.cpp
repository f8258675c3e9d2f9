#include "taylor_series.h"

#include <QHash>
#include <cmath>
#include <functional>
#include <optional>

#include "core/expression.h"
#include "core/expression_reader.h"
#include "platform/vbconv.h"

namespace taylor {

namespace series {

Series constant(double c) {
    Series s{};
    s[0] = c;
    return s;
}

bool is_constant(const Series& a) {
    for (int k = 1; k <= kDegree; ++k)
        if (a[k] != 0) return false;
    return true;
}

Series add(const Series& a, const Series& b) {
    Series r;
    for (int k = 0; k <= kDegree; ++k) r[k] = a[k] + b[k];
    return r;
}

Series sub(const Series& a, const Series& b) {
    Series r;
    for (int k = 0; k <= kDegree; ++k) r[k] = a[k] - b[k];
    return r;
}

Series scale(const Series& a, double f) {
    Series r;
    for (int k = 0; k <= kDegree; ++k) r[k] = a[k] * f;
    return r;
}

Series mul(const Series& a, const Series& b) {
    Series r{};
    for (int k = 0; k <= kDegree; ++k)
        for (int j = 0; j <= k; ++j) r[k] += a[j] * b[k - j];
    return r;
}

Series div(const Series& a, const Series& b) {
    Series q{};
    for (int k = 0; k <= kDegree; ++k) {
        double s = a[k];
        for (int j = 1; j <= k; ++j) s -= b[j] * q[k - j];
        q[k] = s / b[0];
    }
    return q;
}

Series exp(const Series& a) {
    Series e{};
    e[0] = std::exp(a[0]);
    for (int k = 1; k <= kDegree; ++k) {
        double s = 0;
        for (int j = 1; j <= k; ++j) s += j * a[j] * e[k - j];
        e[k] = s / k;
    }
    return e;
}

Series log(const Series& a) {
    Series l{};
    l[0] = std::log(a[0]);
    for (int k = 1; k <= kDegree; ++k) {
        double s = 0;
        for (int j = 1; j < k; ++j) s += j * l[j] * a[k - j];
        l[k] = (a[k] - s / k) / a[0];
    }
    return l;
}

Series power(const Series& a, double p) {
    // From a * r' = p * a' * r.
    Series r{};
    r[0] = std::pow(a[0], p);
    for (int k = 1; k <= kDegree; ++k) {
        double s = 0;
        for (int j = 1; j <= k; ++j) s += (p * j - (k - j)) * a[j] * r[k - j];
        r[k] = s / (k * a[0]);
    }
    return r;
}

Series ipow(const Series& a, int n) {
    Series r = constant(1), b = a;
    for (; n > 0; n >>= 1) {
        if (n & 1) r = mul(r, b);
        if (n > 1) b = mul(b, b);
    }
    return r;
}

namespace {

// The pair (s, c) with s' = c a' and c' = sign * s a': sine and cosine (sign -1), or the
// hyperbolic sine and cosine (sign +1).
std::pair<Series, Series> pair_of(const Series& a, double s0, double c0, double sign) {
    Series s{}, c{};
    s[0] = s0;
    c[0] = c0;
    for (int k = 1; k <= kDegree; ++k) {
        double ss = 0, cc = 0;
        for (int j = 1; j <= k; ++j) {
            ss += j * a[j] * c[k - j];
            cc += j * a[j] * s[k - j];
        }
        s[k] = ss / k;
        c[k] = sign * cc / k;
    }
    return {s, c};
}

}  // namespace

Series sin(const Series& a) { return pair_of(a, std::sin(a[0]), std::cos(a[0]), -1).first; }
Series cos(const Series& a) { return pair_of(a, std::sin(a[0]), std::cos(a[0]), -1).second; }
Series sinh(const Series& a) { return pair_of(a, std::sinh(a[0]), std::cosh(a[0]), 1).first; }
Series cosh(const Series& a) { return pair_of(a, std::sinh(a[0]), std::cosh(a[0]), 1).second; }

Series integral(double f0, const Series& a, const Series& g) {
    Series f{};
    f[0] = f0;
    for (int k = 1; k <= kDegree; ++k) {
        double s = 0;
        for (int j = 1; j <= k; ++j) s += j * a[j] * g[k - j];
        f[k] = s / k;
    }
    return f;
}

}  // namespace series

namespace {

using namespace series;
// A series, with the evaluator's own number at x0 behind its constant term (the decimal of a sum).
struct Term {
    Series s;
    functions::Number c0;
};
using opt = std::optional<Series>;

bool all_finite(const Series& s) {
    for (double v : s)
        if (!vb::finite(v)) return false;
    return true;
}

// Near x0, a non-constant series stays above its value at x0 (+1), below it (-1), or
// crosses it (0).
int side(const Series& a) {
    for (int k = 1; k <= kDegree; ++k)
        if (a[k] != 0) return k % 2 != 0 ? 0 : (a[k] > 0 ? 1 : -1);
    return 1;
}

bool is_integer(double v) { return std::floor(v) == v; }

// What a function does to a non-constant argument. `smooth` gives the series away from the
// singular points (where the function's domain ends, it jumps or it has a kink); at a singular
// point `at_singular`, when there is one, gives the series where the function is smooth all the
// same (abs(x^2) at 0), nullopt otherwise: no derivative there.
struct Rule {
    std::function<bool(double)> singular;
    std::function<Series(const Series&)> smooth;
    std::function<std::optional<Series>(const Series&)> at_singular;
};

Series recip(const Series& a) { return div(constant(1), a); }
Series sq(const Series& a) { return mul(a, a); }
Series sqrt_of(const Series& a) { return power(a, 0.5); }
Series one_plus_sq(const Series& a) { return add(constant(1), sq(a)); }
Series one_minus_sq(const Series& a) { return sub(constant(1), sq(a)); }
Series sq_minus_one(const Series& a) { return sub(sq(a), constant(1)); }
double sgn(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }


const QHash<QString, Rule>& rules() {
    using S = const Series&;
    const auto at_zero = [](double v) { return v == 0; };
    const auto at_one = [](double v) { return std::fabs(v) == 1; };
    const auto nowhere = [](double) { return false; };
    static const QHash<QString, Rule> table = {
        {QStringLiteral("sin"), {nowhere, [](S a) { return series::sin(a); }, {}}},
        {QStringLiteral("cos"), {nowhere, [](S a) { return series::cos(a); }, {}}},
        {QStringLiteral("tan"), {nowhere, [](S a) { return div(series::sin(a), series::cos(a)); }, {}}},
        {QStringLiteral("exp"), {nowhere, [](S a) { return series::exp(a); }, {}}},
        {QStringLiteral("log"), {at_zero, [](S a) { return series::log(a); }, {}}},
        {QStringLiteral("atn"), {nowhere, [](S a) { return integral(0, a, recip(one_plus_sq(a))); }, {}}},
        {QStringLiteral("abs"), {at_zero, [](S a) { return scale(a, sgn(a[0])); },
                                 [](S a) -> std::optional<Series> {
                                     if (side(a) == 0) return std::nullopt;
                                     return scale(a, side(a));
                                 }}},
        {QStringLiteral("sgn"), {at_zero, [](S a) { return constant(sgn(a[0])); }, {}}},
        {QStringLiteral("sqr"), {at_zero, sqrt_of, {}}},
        {QStringLiteral("sqrt"), {at_zero, sqrt_of, {}}},
        {QStringLiteral("int"), {is_integer, [](S a) { return constant(std::floor(a[0])); },
                                 [](S a) -> std::optional<Series> {
                                     if (side(a) != 1) return std::nullopt;
                                     return constant(a[0]);
                                 }}},
        // A new random number at each point.
        {QStringLiteral("rnd"), {[](double) { return true; }, [](S a) { return a; }, {}}},
        {QStringLiteral("arcsin"), {at_one, [](S a) { return integral(0, a, recip(sqrt_of(one_minus_sq(a)))); }, {}}},
        {QStringLiteral("arccos"),
         {at_one, [](S a) { return integral(0, a, scale(recip(sqrt_of(one_minus_sq(a))), -1)); }, {}}},
        {QStringLiteral("arcsec"), {at_one, [](S a) {
             return integral(0, a, scale(recip(mul(a, sqrt_of(sq_minus_one(a)))), sgn(a[0])));
         }, {}}},
        {QStringLiteral("arccosec"), {at_one, [](S a) {
             return integral(0, a, scale(recip(mul(a, sqrt_of(sq_minus_one(a)))), -sgn(a[0])));
         }, {}}},
        // Jumps by pi at 0, unless the argument stays above 0.
        {QStringLiteral("arccotan"), {at_zero, [](S a) { return integral(0, a, scale(recip(one_plus_sq(a)), -1)); },
                                      [](S a) -> std::optional<Series> {
                                          if (side(a) != 1) return std::nullopt;
                                          return integral(0, a, scale(recip(one_plus_sq(a)), -1));
                                      }}},
        {QStringLiteral("sec"), {nowhere, [](S a) { return recip(series::cos(a)); }, {}}},
        {QStringLiteral("cosec"), {at_zero, [](S a) { return recip(series::sin(a)); }, {}}},
        {QStringLiteral("cotan"), {at_zero, [](S a) { return div(series::cos(a), series::sin(a)); }, {}}},
        {QStringLiteral("hsin"), {nowhere, [](S a) { return sinh(a); }, {}}},
        {QStringLiteral("hcos"), {nowhere, [](S a) { return cosh(a); }, {}}},
        {QStringLiteral("htan"), {nowhere, [](S a) { return div(sinh(a), cosh(a)); }, {}}},
        {QStringLiteral("hsec"), {nowhere, [](S a) { return recip(cosh(a)); }, {}}},
        {QStringLiteral("hcosec"), {at_zero, [](S a) { return recip(sinh(a)); }, {}}},
        {QStringLiteral("hcotan"), {at_zero, [](S a) { return div(cosh(a), sinh(a)); }, {}}},
        {QStringLiteral("harcsin"), {nowhere, [](S a) { return integral(0, a, recip(sqrt_of(one_plus_sq(a)))); }, {}}},
        {QStringLiteral("harccos"), {[](double v) { return v == 1; },
                                     [](S a) { return integral(0, a, recip(sqrt_of(sq_minus_one(a)))); }, {}}},
        {QStringLiteral("harctan"), {at_one, [](S a) { return integral(0, a, recip(one_minus_sq(a))); }, {}}},
        {QStringLiteral("harccotan"), {at_one, [](S a) { return integral(0, a, recip(one_minus_sq(a))); }, {}}},
        {QStringLiteral("harcsec"), {[](double v) { return v == 0 || v == 1; },
                                     [](S a) { return integral(0, a, scale(recip(mul(a, sqrt_of(one_minus_sq(a)))), -1)); },
                                     {}}},
        {QStringLiteral("harccosec"), {at_zero, [](S a) {
             return integral(0, a, scale(recip(mul(a, sqrt_of(one_plus_sq(a)))), -sgn(a[0])));
         }, {}}},
    };
    return table;
}

// The series path of the evaluator's reader: every step is the evaluator's own step on the
// constant terms, so it fails or works exactly where the number path does; the higher terms
// follow by the recurrences.
class SeriesOps {
public:
    using Value = Term;
    using topt = std::optional<Term>;

    // `x0`: the variable's value as the evaluator reads it back from its text.
    explicit SeriesOps(double x0) : x0_(x0) {}
    // What stands for the variable in the formula: a private use character, no number.
    static QString marker() { return QString(QChar(0xE000)); }

    Failure failure = Failure::None;

    Term zero() const { return {constant(0), steps_.zero()}; }
    topt number(QStringView tok) {
        if (tok == marker()) {
            Series s = constant(x0_);
            s[1] = 1;
            return Term{s, functions::Number::typed(x0_)};
        }
        if (const auto v = steps_.number(tok)) {
            if (!v->normal()) return out_of_range();  // series are worked in doubles
            return Term{constant(v->value()), *v};
        }
        return std::nullopt;
    }
    topt negate(const Term& a) const { return Term{scale(a.s, -1), a.c0.negated()}; }

    topt add(const Term& ta, const Term& tb) {
        const Series &a = ta.s, &b = tb.s;
        return result(steps_.add(ta.c0, tb.c0), [&] { return series::add(a, b); });
    }

    topt apply(QChar op, const Term& ta, const Term& tb) {
        const Series &a = ta.s, &b = tb.s;
        const std::optional<functions::Number> c0 = steps_.apply(op, ta.c0, tb.c0);
        const bool ac = is_constant(a), bc = is_constant(b);
        switch (op.unicode()) {
        case '*': return result(c0, [&] { return mul(a, b); });
        case '/':
            if (b[0] == 0 && !bc) return no_derivative();  // a pole, or a hole at x0
            return result(c0, [&] { return div(a, b); });
        case '\\': {
            // Piecewise constant; it jumps where an operand crosses a rounding boundary.
            auto boundary = [](const Series& s) { return std::fabs(s[0] - std::trunc(s[0])) == 0.5 && !is_constant(s); };
            if (boundary(a) || boundary(b)) return no_derivative();
            return result(c0, [&] { return constant(c0->value()); });
        }
        case '^': return power_of(c0, a, b, ac, bc);
        default: return std::nullopt;
        }
    }

    bool is_function(QStringView name) const { return functions::is_function(name); }

    topt call(QStringView name, const Term& ta) {
        const Series& a = ta.s;
        const std::optional<functions::Number> f0 = steps_.call(name, ta.c0);
        if (is_constant(a)) return result(f0, [&] { return constant(f0->value()); });
        const auto it = rules().constFind(name.toString());
        if (it == rules().constEnd()) return no_derivative();
        if (it->singular(a[0])) {
            const std::optional<Series> s = it->at_singular ? it->at_singular(a) : std::nullopt;
            if (!s || !f0) return no_derivative();
            return result(f0, [&] { return *s; });
        }
        // Away from its singular points, a step that fails at x0 fails around it too.
        return result(f0, [&] { return it->smooth(a); });
    }


private:
    // The series with the evaluator's own value at x0 as its constant term; a step that the
    // evaluator skips is skipped.
    template <class F>
    topt result(const std::optional<functions::Number>& c0, F&& higher) {
        if (!c0) return std::nullopt;
        if (!c0->normal()) return out_of_range();  // no double on the way
        Series r = higher();
        r[0] = c0->value();
        if (!all_finite(r)) {
            if (failure == Failure::None) failure = Failure::OutOfRange;
            return std::nullopt;
        }
        return Term{r, *c0};
    }

    topt out_of_range() {
        if (failure == Failure::None) failure = Failure::OutOfRange;
        return std::nullopt;
    }

    topt no_derivative() {
        if (failure == Failure::None) failure = Failure::NoDerivative;
        return std::nullopt;
    }

    topt power_of(const std::optional<functions::Number>& c0, const Series& a, const Series& b, bool ac, bool bc) {
        const double a0 = a[0], p = b[0];
        if (ac && bc) return result(c0, [&] { return constant(c0->value()); });
        if (bc) {
            if (p == 0) return result(c0, [&] { return constant(1); });
            if (a0 > 0 || (a0 < 0 && is_integer(p))) return result(c0, [&] { return power(a, p); });
            if (a0 < 0) return std::nullopt;  // not a number here nor around
            // a0 = 0: a polynomial for a natural power, no derivative otherwise.
            if (!is_integer(p) || p < 0) return no_derivative();
            return result(c0, [&] { return p > kDegree ? constant(0) : ipow(a, static_cast<int>(p)); });
        }
        if (a0 > 0) return result(c0, [&] { return series::exp(mul(b, series::log(a))); });
        if (a0 < 0) {
            if (is_integer(p)) return no_derivative();  // a number at x0 only
            return std::nullopt;
        }
        if (ac) {
            if (p > 0) return result(c0, [&] { return constant(0); });
            if (p < 0) return std::nullopt;
        }
        return no_derivative();
    }

    double x0_;
    functions::NumberOps steps_;
};

}  // namespace

SeriesResult series_of(const QString& formula, double x0) {
    SeriesResult out;
    // x0 as the evaluator reads it back from the text it writes for it.
    const auto x = vb::finite(x0) ? functions::read_token(functions::plain_number(x0)) : std::nullopt;
    if (!x) {
        out.failure = Failure::OutOfRange;
        return out;
    }
    SeriesOps ops(*x);
    const auto c = functions::Reader<SeriesOps>(ops, functions::kMaxNesting).read(functions::with_variable(formula, SeriesOps::marker()));
    out.failure = c ? Failure::None : ops.failure != Failure::None ? ops.failure : Failure::Undefined;
    if (c && out.failure == Failure::None) out.c = c->s;
    return out;
}

}  // namespace taylor
