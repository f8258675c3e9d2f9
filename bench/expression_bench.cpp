// The expression evaluator from text to value, beside muParser (the text set and evaluated each
// time, as the calculator reads a text once, and its compiled form evaluated again): five kinds of
// text, then a seeded random mix of 100,000 typed texts with functions among them; then the
// sum of two decimals behind the keypad and the evaluator beside the decimal types it could have
// used. Every figure is the median of several runs, in nanoseconds per call.
// `expression_bench --texts SEED` prints instead each text of the three random mixes of that seed
// with its outcome (the 15-digit text or the failure's reason), one a line, to compare two builds
// text by text; `expression_bench --each` does the same for the texts read from the input, one a
// line, with the time each took.
#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <boost/multiprecision/cpp_dec_float.hpp>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <decimal/decimal>
#include <gmpxx.h>
#include <iostream>
#include <mpfr.h>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/expression.h"

#ifdef TABULOR_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {
using Clock = std::chrono::steady_clock;

volatile double sink;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median over `runs` runs of the time of one call of f(i), i from 0 to calls - 1.
template <class F>
double ns_per_call(F&& f, int calls, int runs = 11) {
    std::vector<double> t;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) f(i);
        t.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls);
    }
    return median(t);
}

// The shortest text of v that reads back as v: its digits as an integer and the power of ten.
struct Digits {
    int64_t coef;
    int exp;
};
Digits shortest(double v) {
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
    const char* p = buf;
    const bool minus = *p == '-';
    if (minus) ++p;
    int64_t coef = 0;
    int digits = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.') coef = coef * 10 + (*p - '0'), ++digits;
    int exp = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exp);
    return {minus ? -coef : coef, exp - (digits - 1)};
}
std::string shortest_text(double v) {
    char buf[40];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Exact sums through GMP rationals, rounded once to a double by MPFR.
mpq_class rational(double v) {
    const Digits d = shortest(v);
    mpz_class p10;
    mpz_ui_pow_ui(p10.get_mpz_t(), 10, static_cast<unsigned long>(d.exp < 0 ? -d.exp : d.exp));
    mpq_class q(mpz_class(static_cast<long>(d.coef)));
    if (d.exp < 0) q /= p10;
    else q *= p10;
    return q;
}
double nearest(const mpq_class& q) {
    mpfr_t f;
    mpfr_init2(f, 53);
    mpfr_set_q(f, q.get_mpq_t(), MPFR_RNDN);
    const double r = mpfr_get_d(f, MPFR_RNDN);
    mpfr_clear(f);
    return r;
}

// Random texts such as a user types: 3 to 40 tokens, numbers of 1 to 17 digits (half of them with
// a decimal point), + - * / ^, groups, and the functions sin, cos, tan, atn, exp, log, sqrt, abs
// in about one token of four. Each text in the evaluator's words and in muParser's (atan for
// atn, ln for the natural log). Powers: an exponent a number of 1 or 2 digits, as a user types
// one; or any number (then the exact powers of long numbers, up to the evaluator's bound on exact
// work, take most of the time); or none (the same texts' other work).
enum class Powers { Typed, Any, None };
struct Texts {
    std::vector<QString> ours;
    std::vector<std::string> muparser;
    size_t tokens = 0, functions = 0;
};
constexpr const char* kNames[][2] = {{"sin", "sin"}, {"cos", "cos"}, {"tan", "tan"}, {"atn", "atan"},
                                     {"exp", "exp"}, {"log", "ln"},   {"sqrt", "sqrt"}, {"abs", "abs"}};
constexpr char kOps[] = {'+', '-', '*', '/', '^'};
Texts random_texts(int count, uint64_t seed, Powers powers) {
    std::mt19937_64 gen(seed);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    Texts out;
    std::string a, b;
    const auto number = [&](int most) {
        const int digits = uniform(1, most);
        const int point = uniform(0, 1) ? uniform(1, digits) : digits;
        std::string n;
        for (int i = 0; i < digits; ++i) {
            if (i == point) n += '.';
            n += static_cast<char>('0' + (i == 0 ? uniform(1, 9) : uniform(0, 9)));
        }
        a += n, b += n;
        ++out.tokens;
    };
    // An expression of about `budget` tokens onto a (ours) and b (muParser's).
    const auto expression = [&](auto&& self, int budget) -> void {
        const int r = uniform(0, 99);
        if (budget >= 4 && r < 60) {
            const auto& f = kNames[uniform(0, 7)];
            a += f[0], b += f[1], a += '(', b += '(';
            out.tokens += 3, ++out.functions;
            self(self, budget - 3);
            a += ')', b += ')';
        } else if (budget >= 3 && r < 70) {
            a += '(', b += '(';
            out.tokens += 2;
            self(self, budget - 2);
            a += ')', b += ')';
        } else if (budget >= 3) {
            const char op = kOps[uniform(0, powers == Powers::None ? 3 : 4)];
            if (op == '^' && powers == Powers::Typed) {
                // A number or a group to the power, never a power itself: x^2^3 reads x^(2^3).
                if (budget >= 5 && uniform(0, 1)) {
                    a += '(', b += '(';
                    out.tokens += 2;
                    self(self, budget - 4);
                    a += ')', b += ')';
                } else {
                    number(17);
                }
                a += op, b += op;
                ++out.tokens;
                number(2);
                return;
            }
            const int left = uniform(1, budget - 2);
            self(self, left);
            a += op, b += op;
            ++out.tokens;
            self(self, budget - 1 - left);
        } else {
            number(17);
        }
    };
    for (int i = 0; i < count; ++i) {
        a.clear(), b.clear();
        expression(expression, uniform(3, 40));
        out.ours.push_back(QString::fromLatin1(a));
        out.muparser.push_back(b);
    }
    return out;
}

// The median over `runs` runs of the time of one text of the set, every text in turn.
template <class F>
double ns_per_text(F&& f, size_t texts, int runs) {
    std::vector<double> t;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        for (size_t i = 0; i < texts; ++i) f(i);
        t.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(texts));
    }
    return median(t);
}

void evaluators() {
    const struct {
        const char* name;
        const char* text;
        const char* muparser_text;  // the same in muParser's words
    } kinds[] = {
        {"sums", "0.3-0.1-0.2+100-99.99+10.1-10", nullptr},
        {"arithmetic", "2*3+4/5-6+7*8/9", nullptr},
        {"functions", "sin(0.5)*cos(0.25)+sqrt(2)-exp(1)+log(3)", "sin(0.5)*cos(0.25)+sqrt(2)-exp(1)+ln(3)"},
        {"groups", "((1+2)*(3+4)-(5-6)*(7+8))/((9+10)*(11-12))", nullptr},
        // thirds and sevenths kept exact (GMP rationals), a long decimal product
        {"exact", "1/3*3+2/7*0.35-(4.4265545*505.40987)+0.00038477132867*689795.319", nullptr},
    };
    const int calls = 20000;
    for (const auto& k : kinds) {
        const QString text = QString::fromLatin1(k.text);
        const double ours = ns_per_call([&](int) { sink = functions::evaluate(text).value_or(0); }, calls);
        std::printf("evaluate_%s_ours: %.0f ns (value %.17g)\n", k.name, ours, functions::evaluate(text).value_or(0));
#ifdef TABULOR_HAVE_MUPARSER
        const std::string s = k.muparser_text ? k.muparser_text : k.text;
        mu::Parser parser;
        const double text_to_value = ns_per_call(
            [&](int) {
                parser.SetExpr(s);
                sink = parser.Eval();
            },
            calls);
        parser.SetExpr(s);
        const double compiled = ns_per_call([&](int) { sink = parser.Eval(); }, calls);
        std::printf("evaluate_%s_muparser: %.0f ns (value %.17g)\n", k.name, text_to_value, parser.Eval());
        std::printf("evaluate_%s_muparser_compiled_again: %.0f ns\n", k.name, compiled);
        std::printf("evaluate_%s_ours_faster_by: %.2f times\n", k.name, text_to_value / ours);
#endif
    }
    // The random mixes, every text set and evaluated once a run.
    for (const Powers powers : {Powers::Typed, Powers::None, Powers::Any}) {
        const char* name = powers == Powers::Typed ? "random_mix"
                           : powers == Powers::None ? "random_mix_no_powers"
                                                    : "random_mix_any_powers";
        const Texts mix = random_texts(100000, 20261215, powers);
        std::printf("%s: %zu texts, %.1f tokens a text, %.1f%% of them functions\n", name, mix.ours.size(),
                    static_cast<double>(mix.tokens) / static_cast<double>(mix.ours.size()),
                    100.0 * static_cast<double>(mix.functions) / static_cast<double>(mix.tokens));
        const int runs = powers == Powers::Any ? 3 : 5;
        size_t values = 0;
        for (const QString& t : mix.ours) values += functions::evaluate(t).has_value();
        const double ours = ns_per_text([&](size_t i) { sink = functions::evaluate(mix.ours[i]).value_or(0); },
                                        mix.ours.size(), runs);
        std::printf("evaluate_%s_ours: %.0f ns (%zu texts with a value)\n", name, ours, values);
#ifdef TABULOR_HAVE_MUPARSER
        mu::Parser parser;
        size_t finite = 0;
        for (const std::string& t : mix.muparser) {
            parser.SetExpr(t);
            finite += std::isfinite(parser.Eval());
        }
        const double theirs = ns_per_text(
            [&](size_t i) {
                parser.SetExpr(mix.muparser[i]);
                sink = parser.Eval();
            },
            mix.muparser.size(), runs);
        std::printf("evaluate_%s_muparser: %.0f ns (%zu texts with a finite value)\n", name, theirs, finite);
        std::printf("evaluate_%s_ours_faster_by: %.2f times\n", name, theirs / ours);
#endif
    }
#ifndef TABULOR_HAVE_MUPARSER
    std::printf("muparser: not installed (Debian libmuparser-dev)\n");
#endif
    std::printf("exprtk: not packaged in Debian\n");
}

void decimal_sums() {
    // Pairs of short decimals such as a user keys: up to 7 digits, 0 to 4 decimals, either sign.
    std::mt19937_64 gen(5);
    std::uniform_int_distribution<int64_t> coef(-9999999, 9999999);
    std::uniform_int_distribution<int> decimals(0, 4);
    const int n = 4096;
    std::vector<double> a(n), b(n);
    for (int i = 0; i < n; ++i) {
        for (double* v : {&a[i], &b[i]}) {
            const std::string text = std::to_string(coef(gen)) + "e-" + std::to_string(decimals(gen));
            std::from_chars(text.data(), text.data() + text.size(), *v);
        }
    }
    using functions::Number;
    std::vector<double> ours(n), dec128(n), cdf(n), gmp(n);
    const double t_double = ns_per_call([&](int i) { sink = a[i % n] + b[i % n]; }, n * 8);
    const double t_ours = ns_per_call(
        [&](int i) {
            const auto s = sum(Number::typed(a[i % n]), Number::typed(b[i % n]));
            ours[i % n] = s ? s->value() : 0;
        },
        n * 8);
    const double t_dec128 = ns_per_call(
        [&](int i) {
            const Digits x = shortest(a[i % n]), y = shortest(b[i % n]);
            const auto s = std::decimal::make_decimal128(static_cast<long long>(x.coef), x.exp) +
                           std::decimal::make_decimal128(static_cast<long long>(y.coef), y.exp);
            dec128[i % n] = std::decimal::decimal128_to_double(s);
        },
        n * 8);
    using boost::multiprecision::cpp_dec_float_50;
    const double t_cdf = ns_per_call(
        [&](int i) {
            const cpp_dec_float_50 s = cpp_dec_float_50(shortest_text(a[i % n])) + cpp_dec_float_50(shortest_text(b[i % n]));
            cdf[i % n] = s.convert_to<double>();
        },
        n);
    const double t_gmp = ns_per_call([&](int i) { gmp[i % n] = nearest(rational(a[i % n]) + rational(b[i % n])); }, n);
    int differ128 = 0, differ_cdf = 0, differ_gmp = 0;
    for (int i = 0; i < n; ++i) {
        differ128 += dec128[i] != ours[i];
        differ_cdf += cdf[i] != ours[i];
        differ_gmp += gmp[i] != ours[i];
    }
    std::printf("decimal_sum_double: %.1f ns (binary, for scale)\n", t_double);
    std::printf("decimal_sum_ours: %.1f ns (shortest texts, 128-bit integer sum, nearest double)\n", t_ours);
    std::printf("decimal_sum_decimal128: %.1f ns (%d of %d sums differ from ours)\n", t_dec128, differ128, n);
    std::printf("decimal_sum_cpp_dec_float_50: %.1f ns (%d of %d differ)\n", t_cdf, differ_cdf, n);
    std::printf("decimal_sum_gmp_rational: %.1f ns (%d of %d differ)\n", t_gmp, differ_gmp, n);
}
// Texts of 32,000 characters whose every step works a long exact rational, and pasted texts of
// costly calls (a sine or tangent of a 100,000-digit number): each must answer, a value or its
// reason, within a text's time (under 100 ms). One run each, the first in the process.
void long_texts() {
    const auto run = [](const char* name, const QString& text) {
        const auto start = Clock::now();
        const numeric::Outcome<functions::Number> r = functions::evaluate_outcome(text);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("long_text_%s: %.1f ms (%s)\n", name, ms,
                    r ? "a value" : qPrintable(numeric::reason_text(r.reason())));
    };
    for (const char* term : {"1E99999-1E-99999", "1-1E-99999", "X+1E-99999-1E-99999"}) {
        QString text = QString::fromLatin1(term);
        while (text.size() < 32000) text += QLatin1Char('-') + QString::fromLatin1(term);
        run(term, functions::with_variable(text, QStringLiteral("1.5")));
    }
    QString harmonic = QStringLiteral("1");
    for (int k = 2; k <= 1500; ++k) harmonic += QStringLiteral("+1/%1").arg(k);
    run("1+1/2+...+1/1500", harmonic);
    for (const char* name : {"sin", "tan"}) {
        QString calls;
        for (int k = 1; calls.size() < 31990; ++k)
            calls += (k > 1 ? QStringLiteral("+") : QString()) + QStringLiteral("%1(%2E99990)").arg(QLatin1String(name)).arg(k);
        run(name == std::string("sin") ? "pasted_costly_calls_sin(kE99990)" : "pasted_costly_calls_tan(kE99990)", calls);
    }
    // The same terms in either order, a long exact power's angle past the exact work's time or
    // before it; sums of costly exact calls, decided or refused within the text's time.
    QString h12000 = QStringLiteral("1/1");
    for (int k = 2; k <= 12000; ++k) h12000 += QStringLiteral("+1/%1").arg(k);
    run("1/1+...+1/12000+tan(1000^20000)", h12000 + QStringLiteral("+tan(1000^20000)"));
    run("tan(1000^20000)+1/1+...+1/12000", QStringLiteral("tan(1000^20000)+") + h12000);
    run("1/1+...+1/12000+sin(0.1)*1E5000/1E5000", h12000 + QStringLiteral("+sin(0.1)*1E5000/1E5000"));
    for (const auto& [name, term, count] : {std::tuple{"80_tan(k^20000)", "tan(%1^20000)", 80},
                                            std::tuple{"400_tan(k^20000)", "tan(%1^20000)", 400},
                                            std::tuple{"35_sin(k^50000+0.5)", "sin(%1^50000+0.5)", 35}}) {
        QString sum;
        for (int k = 2; k < count + 2; ++k) sum += (k > 2 ? QStringLiteral("+") : QString()) + QString::fromLatin1(term).arg(k);
        run(name, sum);
    }
    // The plotter's column: 1000 points, each its own text.
    const QString f = QStringLiteral("X+1E-99999-1E-99999");
    int values = 0;
    const auto start = Clock::now();
    for (int i = 0; i < 1000; ++i) values += functions::evaluate_fx(f, i / 100.0).has_value();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("column_1000_points_X+1E-99999-1E-99999: %.1f ms (%d values)\n", ms, values);
}

// A text's outcome as the display says it: its 15 digits, or the reason it fails.
QString outcome_text(const QString& text) {
    const numeric::Outcome<functions::Number> r = functions::evaluate_outcome(text);
    if (!r) return numeric::reason_text(r.reason());
    const numeric::Outcome<double> shown = r->shown();
    return shown ? r->text() : numeric::reason_text(shown.reason());
}

void each_text(uint64_t seed) {
    for (const Powers powers : {Powers::Typed, Powers::None, Powers::Any})
        for (const QString& t : random_texts(100000, seed, powers).ours)
            std::printf("%s\t%s\n", qPrintable(t), qPrintable(outcome_text(t)));
}

void each_input_text() {
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString t = QString::fromStdString(line).trimmed();
        const auto start = Clock::now();
        const QString r = outcome_text(t);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("%.1f ms\t%s\t%s\n", ms, qPrintable(r), qPrintable(t.left(60)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    if (argc == 3 && std::string(argv[1]) == "--texts") {
        each_text(std::stoull(argv[2]));
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--each") {
        each_input_text();
        return 0;
    }
    long_texts();
    evaluators();
    decimal_sums();
    return 0;
}
