/*
 * Builds the Taylor panel's expansion of a formula around x0: expand checks that the formula reads
 * and evaluates at x0, takes the coefficients from series_of, and passes them to assemble, which
 * fills the boxes and writes the polynomial text with x_text, fround and fsgn. On any failure the
 * Expansion carries only x0, tx and the failure.
 */
#include "taylor_engine.h"

#include <cmath>

#include "core/expression.h"
#include "number_tools.h"
#include "platform/vbconv.h"

namespace taylor {

std::optional<double> read_point(const QString& text) {
    return number_tools::read_box(text, number_tools::Blank::IsZero);
}

double fround(double& v) {
    // The zeroing writes back into the caller's v, so assemble gets the cleared value; for
    // example, v = 0.00005 becomes 0, while 1.23456 returns 1.235.
    if (std::fabs(v) < 0.0001) v = 0;
    return vb::Round(v, 3);
}

QString fsgn(double v) { return v >= 0 ? QStringLiteral("+") : QStringLiteral("-"); }

QString x_text(double x0) {
    if (x0 == 0) return QStringLiteral("x");
    // x0 with "." whatever the user's separator: the evaluator reads "." in every session.
    // A negative x0 is written "(x+1.5)", plainer than "(x--1.5)".
    const QString point = functions::plain_number(std::fabs(x0)).replace(vb::decimalSeparator(), QStringLiteral("."));
    return (x0 > 0 ? QStringLiteral("(x-") : QStringLiteral("(x+")) + point + QLatin1Char(')');
}

Expansion assemble(double x0, const Series& c) {
    Expansion e;
    e.x0 = x0;
    e.tx = vb::Str(x0);
    const double f0 = c[0];
    e.c[0] = f0;
    e.boxes[0] = vb::Str(f0);
    for (int j = 1; j <= kDegree; ++j) {
        const double computed = c[j];
        double v = computed;
        e.boxes[j] = vb::Str(fround(v));
        // The small-value rule drops a term of degree 3 to 6; degrees 1 and 2 keep theirs
        // (rounded to 0) unless they are exactly 0.
        e.c[j] = j <= 2 ? computed : v;
    }

    const QString X = x_text(x0);
    auto number = [](double v) { return functions::plain_number(vb::Round(v, 3)); };
    QString t = number(f0);
    for (int j = 1; j <= kDegree; ++j) {
        const double v = e.c[j];
        // A zero coefficient adds no term. For example, c[3] = -2 at x0 = 0 adds "-(2*(x^3))".
        if (v == 0) continue;
        t += fsgn(v) + QLatin1Char('(') + number(std::fabs(v)) + QLatin1Char('*');
        if (j == 1) t += X + QLatin1Char(')');
        else t += QLatin1Char('(') + X + QLatin1Char('^') + QString::number(j) + QStringLiteral("))");
    }
    e.text = t;
    return e;
}

Expansion expand(const QString& formula, double x0) {
    SeriesResult r;
    // The checks run in order, so series_of only sees a formula that reads and has a value at x0.
    if (!functions::formula_reads(formula)) r.failure = Failure::Unreadable;
    else if (!functions::evaluate_fx(formula, x0)) r.failure = Failure::Undefined;
    else r = series_of(formula, x0);
    if (r.failure == Failure::None) return assemble(x0, r.c);
    Expansion e;
    e.x0 = x0;
    e.tx = vb::Str(x0);
    e.failure = r.failure;
    return e;
}

}  // namespace taylor
