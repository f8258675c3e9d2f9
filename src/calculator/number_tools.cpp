/*
 * Turns the texts of the readout and the panel boxes into what the window writes: box texts, tape
 * lines or a French message. Each tool first reads its text with read_dot or read_box, then checks
 * that it is a number, whole and below 2^53 where it needs to be. Only after those checks does it
 * work in 64-bit integers. factorise and is_prime share isqrt and the wheel of steps prime to 30.
 * fact, fract, previous_prime and next_prime rely on them.
 */
#include "number_tools.h"

#include <cmath>

#include "core/maths.h"
#include "core/translation.h"
#include "platform/vbconv.h"
#include "special_functions.h"

namespace number_tools {

namespace {
const QString kIntegersOnly = QStringLiteral("Nombres Entiers seulement !");
const QString kNonZero = QStringLiteral("Rappeler un entier non nul !");
const QString kPositive = QStringLiteral("Nombre Positif !");
const QString kTooLarge = QStringLiteral("< 2^53 !");

// NaN is not whole, and an infinity counts as whole, so callers test finiteness where it matters.
bool whole(double v) { return std::floor(v) == v; }

// nullopt for an infinity or NaN, so an overflowing factorial or quotient becomes an empty box.
std::optional<QString> text_of(double v) {
    if (!vb::finite(v)) return std::nullopt;
    return vb::Str(v);
}

// Factors of n < 2^53, one row a prime.
std::vector<Factor> factor_rows(double n) { return factorise(static_cast<std::uint64_t>(n)); }
}  // namespace

std::optional<double> read_dot(const QString& text) { return vb::ValUser(text); }

namespace {
// The largest r with r * r <= n.
std::uint64_t isqrt(std::uint64_t n) {
    // The double square root can be off near 2^64. The first loop also brings r below 2^32 so r *
    // r cannot overflow. The second loop stops there so (r + 1) squared still fits.
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
    while (r > 0 && (r > 0xFFFFFFFFu || r * r > n)) --r;
    while (r < 0xFFFFFFFFu && (r + 1) * (r + 1) <= n) ++r;
    return r;
}

// Trial divisors past 2, 3 and 5: only the numbers prime to 30 (8 in every 30), from 7 on.
constexpr std::uint8_t kWheelSteps[8] = {4, 2, 4, 2, 4, 6, 2, 6};
}  // namespace

// One division per candidate: the bound is a square root taken again only when n shrinks.
std::vector<Factor> factorise(std::uint64_t n) {
    std::vector<Factor> rows;
    // Called only with a d that divides n, so the do-while divides at least once. For n = 360,
    // take(2) records 2^3 and leaves 45.
    const auto take = [&rows, &n](std::uint64_t d) {
        rows.push_back({d, 0});
        do {
            ++rows.back().exponent;
            n /= d;
        } while (n % d == 0);
    };
    // Every d divides 0, so the division loop in take would never end.
    if (n == 0) return rows;
    for (std::uint64_t p : {2u, 3u, 5u})
        if (n % p == 0) take(p);
    // After each found factor the bound shrinks to the new n's root. Whatever stays above 1 when d
    // passes it is prime. For 91, 7 leaves 13 with limit 3, and 13 is pushed last.
    std::uint64_t limit = isqrt(n);
    // d runs 7, 11, 13, 17, 19, 23, 29, 31, 37 and on; i wraps at 8.
    for (std::uint64_t d = 7, i = 0; n > 1 && d <= limit; d += kWheelSteps[i], i = (i + 1) & 7) {
        if (n % d == 0) {
            take(d);
            limit = isqrt(n);
        }
    }
    if (n != 1) rows.push_back({n, 1});
    return rows;
}

// 0 and 1 are not prime, and 2, 3, 5 pass through n == p. Near 2^53 a prime costs some 25 million
// divisions.
bool is_prime(std::uint64_t n) {
    if (n < 2) return false;
    for (std::uint64_t p : {2u, 3u, 5u})
        if (n % p == 0) return n == p;
    const std::uint64_t limit = isqrt(n);
    for (std::uint64_t d = 7, i = 0; d <= limit; d += kWheelSteps[i], i = (i + 1) & 7)
        if (n % d == 0) return false;
    return true;
}

Outcome fact(const QString& text) {
    Outcome out;
    const std::optional<double> x = read_box(text);
    // An empty text is asked for a non-zero integer, any other text for an integer.
    if (!x && read_dot(text)) {  // not a number (a number too large to read is refused below)
        out.message = text.trimmed().isEmpty() ? kNonZero : kIntegersOnly;
        return out;
    }
    if (x && !whole(*x)) {
        out.message = kIntegersOnly;
        return out;
    }
    if (x && *x == 0) {
        out.message = kNonZero;
        return out;
    }
    // Reached also when neither reader gives a value.
    if (!x || std::fabs(*x) >= kLimit) {
        out.message = kTooLarge;
        return out;
    }
    out.lines << Module1::trad(QString(), QStringLiteral("Factorisation de")) + QLatin1Char(' ') + text;
    // A negative number gets a -1 row, then |x| is factorised. For -12 the rows are -1, 2^2, 3.
    if (*x < 0) out.lines << QStringLiteral("-1");
    for (const Factor& f : factor_rows(std::fabs(*x))) {
        QString line = QString::number(f.prime);
        if (f.exponent > 1) line += QLatin1Char('^') + QString::number(f.exponent);
        out.lines << line;
    }
    return out;
}

Outcome fract(const QString& readout) {
    Outcome out;
    const std::optional<double> x = read_dot(readout);
    if (!x || std::fabs(*x) >= kLimit) {
        out.message = kTooLarge;
        return out;
    }
    // 0 writes nothing.
    if (*x == 0) return out;
    // The numerator goes through its text at each step, which keeps 15 significant digits:
    // 0.57 * 10 is 5.699999999999999, whose text 5.7 gives exactly 57 at the next step.
    const auto through_text = [](double v) { return vb::CDbl(vb::Str(v)).value_or(v); };
    // num is |x| times 10^k, and k counts the decimals, so the fraction is num / 10^k = num / (2^k
    // 5^k).
    double num = through_text(std::fabs(*x));
    int k = 0;
    while (!whole(num)) {
        num = through_text(num * 10);
        ++k;
    }
    int e2 = k, e5 = k;
    double reduced = 1;
    // Only 2s and 5s are shared with the denominator, and they cancel. For 0.75, num = 75 = 3 *
    // 5^2 and k = 2, so the 5s cancel, reduced = 3 and den = 2^2, giving 3/4.
    for (Factor f : factor_rows(num)) {
        int* den = f.prime == 2 ? &e2 : f.prime == 5 ? &e5 : nullptr;
        if (den) {
            const int m = std::min(f.exponent, *den);
            f.exponent -= m;
            *den -= m;
        }
        reduced = through_text(reduced * std::pow(static_cast<double>(f.prime), f.exponent));
    }
    const double den = std::pow(5.0, e5) * std::pow(2.0, e2);
    // With many decimals the powers overflow, and then nothing is written.
    if (!vb::finite(den)) return out;
    out.lines << Module1::trad(QString(), QStringLiteral("Fractionnement de")) + QLatin1Char(' ') + readout;
    out.lines << (*x < 0 ? QStringLiteral("-") : QString()) + vb::Str(reduced) + QLatin1Char('/') + vb::Str(den);
    return out;
}

Outcome binomial(const QString& readout) {
    Outcome out;
    // An unreadable text becomes infinity, which skips the whole-number test and is refused as
    // above 170.
    const double n = read_dot(readout).value_or(INFINITY);
    if (vb::finite(n) && !whole(n)) {
        out.message = kIntegersOnly;
        return out;
    }
    if (n < 0) {
        out.message = kPositive;
        return out;
    }
    if (n > kMaxBinomial) {
        out.message = QStringLiteral("< = 170 !");
        return out;
    }
    const int ni = static_cast<int>(n);
    QString text;
    if (ni == 0) {
        text = QStringLiteral("1");
    } else if (ni == 1) {
        text = QStringLiteral("x+y");
    } else {
        // For n = 2 this builds "x^2+2*x*y+y^2". A coefficient 1 is left out, along with the x or
        // y of exponent 0 and the "*" between them.
        for (int i = 0; i <= ni; ++i) {
            const QString coef = vb::Str(SpecialFunctions::combinations(ni, i));
            if (vb::CDbl(coef) != 1.0) text += coef + QLatin1Char('*');
            if (ni - i > 0) {
                text += QLatin1Char('x');
                if (ni - i > 1) text += QLatin1Char('^') + QString::number(ni - i);
            }
            if (ni - i > 0 && i > 0) text += QLatin1Char('*');
            if (i > 0) {
                text += QLatin1Char('y');
                if (i > 1) text += QLatin1Char('^') + QString::number(i);
            }
            if (i < ni) text += QLatin1Char('+');
        }
    }
    out.lines << QStringLiteral("(x+y)^") + vb::Str(n) + QLatin1Char('=') << text;
    return out;
}

PrimeOutcome previous_prime(const QString& readout) {
    PrimeOutcome out;
    const std::optional<double> x = read_dot(readout);
    if (!x || std::fabs(*x) >= kLimit) {
        out.message = kTooLarge;
        return out;
    }
    // x below 2 gives p <= 0 and nothing. x in [2, 3) gives p = 1, whose previous prime is 2.
    const double p = std::floor(*x) - 1;
    if (p <= 0) return out;
    if (p == 1) {
        out.prime = 2;
        return out;
    }
    auto c = static_cast<std::uint64_t>(p);
    while (!is_prime(c)) --c;  // ends at 2 at the latest
    out.prime = static_cast<double>(c);
    return out;
}

PrimeOutcome next_prime(const QString& readout) {
    PrimeOutcome out;
    const std::optional<double> x = read_dot(readout);
    if (!x || std::fabs(*x) >= kLimit) {
        out.message = kTooLarge;
        return out;
    }
    // For x below 0 the first candidate is at most 0, so nothing happens. From x = 0 the search
    // starts at 1 and finds 2.
    const double p = std::floor(*x) + 1;
    if (p <= 0) return out;
    const auto limit = static_cast<std::uint64_t>(kLimit);
    for (auto c = static_cast<std::uint64_t>(p); c < limit; ++c) {
        if (is_prime(c)) {
            out.prime = static_cast<double>(c);
            return out;
        }
    }
    // No prime between x and 2^53.
    out.message = kTooLarge;
    return out;
}

QString combinatorics(Comb kind, const QString& n1, const QString& m1) {
    const std::optional<double> n = read_box(n1);
    // The negated form also refuses NaN.
    if (!n || !(*n >= 0 && *n <= kMaxBinomial)) return QString();
    const double fn = SpecialFunctions::Factorielle(*n);
    if (kind == Comb::Factorial) return text_of(fn).value_or(QString());
    const std::optional<double> m = read_box(m1);
    if (!m || *m < 0) return QString();
    // Answered before the factorials, whose unsigned casts need n - m >= 0.
    if (*m > *n) return QStringLiteral("0");
    const double r = kind == Comb::Arrangements ? SpecialFunctions::arrangements(*n, *m)
                                                : SpecialFunctions::combinations(*n, *m);
    return text_of(r).value_or(QString());
}

std::optional<QString> scc0(const QString& readout) {
    const std::optional<double> x = read_dot(readout);
    if (!x) return std::nullopt;
    return text_of(vb::Round(std::fabs(*x)));
}

Powers powers(const QString& scc0_text) {
    Powers out;
    // Any non-finite value empties its box and raises the overflow flag.
    const auto shown = [&out](double v) {
        if (vb::finite(v)) return vb::Str(v);
        out.overflow = true;
        return QString();
    };
    const std::optional<double> n = read_box(scc0_text);
    if (!n) {
        // Not a number, or too large to read: every box it would fill is emptied.
        for (int i = 1; i < 10; ++i) out.boxes[i] = QString();
        out.overflow = !read_dot(scc0_text);
        return out;
    }
    const double N = *n;
    // The triangular number of N, written even for a negative N, which leaves every other box as
    // it is.
    out.boxes[5] = shown(N * (N + 1) / 2);
    if (N < 0) return out;
    // Boxes of 2 and of 3: the power <= N, the power > N, the sums up to each of them.
    constexpr int kBoxes[2][4] = {{1, 2, 6, 7}, {3, 4, 8, 9}};
    for (int b = 0; b < 2; ++b) {
        const double base = b == 0 ? 2 : 3;
        double sum = 0, above = 0;
        int i = 0;
        // Stops at the first power of the base above N, i being its exponent. For N = 10 and base
        // 2 the sum is 1 + 2 + 4 + 8 = 15 and i = 4. The boxes then get 8, 16, 15 and 31.
        for (;; ++i) {
            above = std::pow(base, i);
            if (!vb::finite(above) || above > N) break;
            sum += above;
        }
        const int* box = kBoxes[b];
        out.boxes[box[0]] = shown(std::pow(base, i - 1));
        out.boxes[box[1]] = shown(above);
        out.boxes[box[2]] = shown(sum);
        out.boxes[box[3]] = shown(sum + above);
    }
    return out;
}

}  // namespace number_tools
