#include "algebra_tools.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/expression.h"
#include "core/maths.h"
#include "core/outcome.h"
#include "core/program_state.h"
#include "core/rounding.h"
#include "number_tools.h"
#include "platform/vbconv.h"

namespace algebra_tools {

namespace {
// ---- The coefficients as typed: exact rationals.

// A typed number whose first digit lies below 10^-kSmallest reads as 0, as the box reader reads
// every number below a double's range, and one past 10^kSmallest is refused: exactly, they would
// only make the integers too long to work.
constexpr long kSmallest = 20000;

// The exact decimal of a number's text (functions::read_decimal), within this tool's range.
std::optional<mpq_class> decimal_of(const QString& text) {
    const std::optional<functions::DecimalText> d = functions::read_decimal(text);
    if (!d) return std::nullopt;
    if (d->digits.empty() || d->top() < -kSmallest) return mpq_class(0);
    if (d->top() > kSmallest) return std::nullopt;
    const mpq_class q = numeric::decimal_value(mpz_class(d->digits, 10), d->exp);
    return d->minus ? mpq_class(-q) : q;
}

// A box as the exact decimal it holds; a blank box is 0. What the box reader refuses is refused.
std::optional<mpq_class> exact_box(const QString& text) {
    if (text.trimmed().isEmpty()) return mpq_class(0);
    if (!number_tools::read_box(text)) return std::nullopt;
    return decimal_of(text);
}

// ---- Exact signs at binary points.

using Root = numeric::Outcome<double>;
using numeric::Reason;

// A polynomial with integer coefficients, the highest power first.
using Poly = std::vector<mpz_class>;

// The point m * 2^e.
struct Point {
    mpz_class m;
    long e = 0;
};

using Mpfr = numeric::Big;

Point point_of(Mpfr& x) {
    Point r;
    if (!mpfr_zero_p(x)) r.e = mpfr_get_z_2exp(r.m.get_mpz_t(), x);
    return r;
}

// The double nearest to x (ties to even).
double to_double(const Point& x) {
    Mpfr r(53);
    mpfr_set_z_2exp(r, x.m.get_mpz_t(), x.e, MPFR_RNDN);
    return mpfr_get_d(r, MPFR_RNDN);
}
// x exactly, in as many bits as it has.
void set_exact(Mpfr& r, const Point& x) { mpfr_set_z_2exp(r, x.m.get_mpz_t(), x.e, MPFR_RNDN); }
mpfr_prec_t bits_of(const Point& x) {
    return std::max<mpfr_prec_t>(MPFR_PREC_MIN, static_cast<mpfr_prec_t>(mpz_sizeinbase(x.m.get_mpz_t(), 2)));
}
// The double behind x's 15-digit text rounded once (numeric::round_once).
Root rounded(const Point& x) {
    if (x.m == 0) return 0.0;
    Mpfr r(bits_of(x));
    set_exact(r, x);
    return numeric::round_once(r);
}
Root rounded(const mpq_class& q) { return numeric::round_once(q); }
// n / d in lowest terms.
mpq_class ratio(const mpz_class& n, const mpz_class& d) {
    mpq_class q(n, d);
    q.canonicalize();
    return q;
}

// The sign of P(x), exactly: 2^(n k) P(m / 2^k) is an integer.
int sign_at(const Poly& P, const Point& x) {
    mpz_class s = P[0];
    if (x.e >= 0) {
        const mpz_class X = x.m << static_cast<mp_bitcnt_t>(x.e);
        for (size_t i = 1; i < P.size(); ++i) s = s * X + P[i];
    } else {
        const auto k = static_cast<mp_bitcnt_t>(-x.e);
        for (size_t i = 1; i < P.size(); ++i) s = s * x.m + (P[i] << (i * k));
    }
    return sgn(s);
}

// floor(log2 x) for x > 0.
long log2_of(const Point& x) { return static_cast<long>(mpz_sizeinbase(x.m.get_mpz_t(), 2)) - 1 + x.e; }

// The point of (lo, hi) with the fewest binary digits: the first multiple of the largest power of
// 2 that fits. Bisecting on such points meets every root that is a binary fraction, as a root
// halfway between two doubles is.
Point simplest_between(const Point& lo, const Point& hi) {
    const long e = std::min(lo.e, hi.e);
    const mpz_class a = lo.m << static_cast<mp_bitcnt_t>(lo.e - e), b = hi.m << static_cast<mp_bitcnt_t>(hi.e - e);
    Point r;
    const mpz_class width = b - a;
    r.e = e - 1;
    r.m = a + b;  // the midpoint, when no whole multiple of 2^e lies strictly between
    for (long g = static_cast<long>(mpz_sizeinbase(width.get_mpz_t(), 2)) - 1; g >= 0; --g) {
        mpz_class j;
        mpz_fdiv_q_2exp(j.get_mpz_t(), a.get_mpz_t(), static_cast<mp_bitcnt_t>(g));
        ++j;
        if ((j << static_cast<mp_bitcnt_t>(g)) < b) {
            r.m = j;
            r.e = e + g;
            break;
        }
    }
    if (r.m != 0) {  // without trailing zero bits, which only lengthen the products
        const mp_bitcnt_t z = mpz_scan1(r.m.get_mpz_t(), 0);
        r.m >>= z;
        r.e += static_cast<long>(z);
    }
    return r;
}

// 2^k above every root's size (Cauchy: |x| < 1 + max |P[i] / P[0]|).
long upper_bound(const Poly& P) {
    mpz_class most = 0;
    for (size_t i = 1; i < P.size(); ++i) most = std::max(most, mpz_class(abs(P[i])));
    const mpz_class q = most / abs(P[0]) + 2;
    return static_cast<long>(mpz_sizeinbase(q.get_mpz_t(), 2));
}
// 2^-k below every root's size when P(0) != 0 (the same bound for x -> 1/x).
long lower_bound(const Poly& P) {
    mpz_class most = 0;
    for (size_t i = 0; i + 1 < P.size(); ++i) most = std::max(most, mpz_class(abs(P[i])));
    const mpz_class last = abs(P.back());
    const mpz_class q = (last + most + last - 1) / last;
    return static_cast<long>(mpz_sizeinbase(q.get_mpz_t(), 2));
}

// x as an exact rational.
mpq_class rational_of(const Point& x) {
    mpq_class q(x.m);
    if (x.e >= 0) mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(x.e));
    else mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-x.e));
    return q;
}

// Whether P(n / d) is 0, exactly: d^deg P(n / d) is an integer.
bool root_at(const Poly& P, const mpq_class& x) {
    const mpz_class &n = x.get_num(), &d = x.get_den();
    mpz_class s = P[0], dk = 1;
    for (size_t i = 1; i < P.size(); ++i) {
        dk *= d;
        s = s * n + P[i] * dk;
    }
    return s == 0;
}

// A 15-digit midpoint (the 16-digit decimal ending in 5 where the rounding to 15 digits turns)
// in [lo, hi], 0 < lo <= hi, when there is one on the grid of either end's decade.
std::optional<mpq_class> midpoint_within(const mpq_class& lo, const mpq_class& hi) {
    const mpq_class half(1, 2);
    for (const mpq_class* end : {&lo, &hi}) {
        const mpq_class step = numeric::power_of_ten(numeric::decimal_exponent(*end) - 14);
        const mpq_class t = lo / step - half;
        mpz_class k;
        mpz_cdiv_q(k.get_mpz_t(), t.get_num_mpz_t(), t.get_den_mpz_t());
        const mpq_class c = (mpq_class(k) + half) * step;
        if (c <= hi) return c;
    }
    return std::nullopt;
}

// The time the roots of one equation may take together: numeric::round_proven's. As there, the
// processor clock (a system call) is read only past the steps an ordinary root takes, the time
// before it counted on the cheap monotonic clock (no shorter than the processor time).
class Budget {
public:
    // Whether the time is spent, at a root's step `step` (from 1).
    bool spent(long step) {
        if (step < kFree || step % 64 != 0) return false;
        const std::chrono::nanoseconds now = numeric::thread_time();
        if (!start_) start_ = now - std::chrono::duration_cast<std::chrono::nanoseconds>(Wall::now() - wall_);
        return now - *start_ > numeric::kDecisionTime;
    }

private:
    using Wall = std::chrono::steady_clock;
    static constexpr long kFree = 256;
    Wall::time_point wall_ = Wall::now();
    std::optional<std::chrono::nanoseconds> start_;
};

// round_once's double for the one root of P in (lo, hi), 0 <= lo < hi, where P changes sign.
// The range of its binary exponent is halved first, then the interval, each step on the exact
// sign, until every point between the ends rounds to one double and one 15-digit text
// (numeric::rounds_alike): rounding keeps order, so the root does too. A root at a point tried
// is exact; so is one on the one 15-digit midpoint that an interval narrower than a double's
// spacing can hold, checked there exactly: it never rounds alike, and rounds once, half to even.
// Any other root leaves every midpoint and every point halfway between two doubles behind as the
// interval narrows; where it takes longer than numeric::round_proven's time, Undecided.
Root positive_root(const Poly& P, Point lo, Point hi, Budget& budget) {
    const int sign_hi = sign_at(P, hi);
    if (lo.m == 0) lo = Point{1, -lower_bound(P)};
    for (;;) {
        const long L = log2_of(lo), H = log2_of(hi);
        if (H < -1022 || L >= 1024) return Reason::OutOfRange;  // below DBL_MIN, past DBL_MAX
        if (H - L < 2) break;
        const long sum = L + H;
        const Point m{1, sum >= 0 ? sum / 2 : -((-sum + 1) / 2)};  // lo < 2^m < hi
        const int s = sign_at(P, m);
        if (s == 0) return rounded(m);
        (s == sign_hi ? hi : lo) = m;
    }
    bool checked = false;  // the midpoint within, once the ends are a double's spacing apart
    for (long step = 1;; ++step) {
        if (to_double(lo) == to_double(hi)) {
            Mpfr a(bits_of(lo)), b(bits_of(hi));
            set_exact(a, lo);
            set_exact(b, hi);
            if (const auto r = numeric::rounds_alike(a, b)) return *r;
            if (!checked) {
                checked = true;
                const std::optional<mpq_class> m = midpoint_within(rational_of(lo), rational_of(hi));
                if (m && root_at(P, *m)) return rounded(*m);
            }
        }
        if (budget.spent(step)) return Reason::Undecided;
        const Point m = simplest_between(lo, hi);
        const int s = sign_at(P, m);
        if (s == 0) return rounded(m);
        (s == sign_hi ? hi : lo) = m;
    }
}

// The one root of P in (lo, hi), where P changes sign.
Root root_between(Poly P, Point lo, Point hi, Budget& budget) {
    if (sgn(lo.m) < 0 && sgn(hi.m) > 0) {
        const int at_0 = sgn(P.back());
        if (at_0 == 0) return 0.0;
        (at_0 == sign_at(P, hi) ? hi : lo) = Point{0, 0};
    }
    if (sgn(hi.m) > 0) return positive_root(P, lo, hi, budget);
    // Below 0: the root of P(-x) above 0, negated.
    for (size_t i = 0; i < P.size(); ++i)
        if ((P.size() - 1 - i) % 2 == 1) P[i] = -P[i];
    const Root r = positive_root(P, Point{-hi.m, hi.e}, Point{-lo.m, lo.e}, budget);
    return r ? Root(-*r) : r;
}

// Points between the n distinct real roots of P (n = 2 or 3, P[0] > 0): P' roots worked in
// MPFR, kept once P's sign there alternates exactly (-, or +, -), else worked again in twice the
// precision. Empty only past any sensible precision.
std::vector<Point> separators(const Poly& P) {
    for (mpfr_prec_t precision = 64; precision <= (1 << 24); precision *= 2) {
        std::vector<Point> s;
        if (P.size() == 3) {  // -B / 2A
            Mpfr x(precision), two_a(precision);
            mpfr_set_z(x, P[1].get_mpz_t(), MPFR_RNDN);
            mpfr_set_z(two_a, mpz_class(2 * P[0]).get_mpz_t(), MPFR_RNDN);
            mpfr_div(x, x, two_a, MPFR_RNDN);
            mpfr_neg(x, x, MPFR_RNDN);
            s.push_back(point_of(x));
        } else {  // 3a x^2 + 2b x + c = 0, without a difference of close numbers
            const mpz_class &a = P[0], &b = P[1], &c = P[2];
            Mpfr root(precision), q(precision), x1(precision), x2(precision), t(precision);
            mpfr_set_z(root, mpz_class(b * b - 3 * a * c).get_mpz_t(), MPFR_RNDN);
            mpfr_sqrt(root, root, MPFR_RNDN);
            if (b < 0) mpfr_neg(root, root, MPFR_RNDN);
            mpfr_set_z(q, b.get_mpz_t(), MPFR_RNDN);
            mpfr_add(q, q, root, MPFR_RNDN);
            mpfr_neg(q, q, MPFR_RNDN);  // -(b + sign(b) sqrt(b^2 - 3ac))
            mpfr_set_z(t, mpz_class(3 * a).get_mpz_t(), MPFR_RNDN);
            mpfr_div(x1, q, t, MPFR_RNDN);
            mpfr_set_z(t, c.get_mpz_t(), MPFR_RNDN);
            mpfr_div(x2, t, q, MPFR_RNDN);
            if (mpfr_greater_p(x1, x2)) mpfr_swap(x1, x2);
            s.push_back(point_of(x1));
            s.push_back(point_of(x2));
        }
        bool alternate = true;
        for (size_t j = 0; j < s.size(); ++j)
            alternate = alternate && sign_at(P, s[j]) == ((s.size() - j) % 2 == 1 ? -1 : 1);
        if (alternate) return s;
    }
    return {};
}

// The real roots of P (P[0] > 0), `count` of them, all simple, in increasing order.
std::vector<Root> real_roots(const Poly& P, size_t count) {
    const long k = upper_bound(P);
    std::vector<Point> ends{Point{-1, k}};
    if (count > 1) {
        const std::vector<Point> s = separators(P);
        if (s.size() != count - 1) return std::vector<Root>(count, Reason::Undefined);
        ends.insert(ends.end(), s.begin(), s.end());
    }
    ends.push_back(Point{1, k});
    std::vector<Root> r;
    Budget budget;
    for (size_t i = 0; i < count; ++i) r.push_back(root_between(P, ends[i], ends[i + 1], budget));
    return r;
}

QString text_of(const Root& r) { return r ? vb::Str(*r) : QString(); }

// The root boxes, the first ones filled in this order, the others blank; a root with no decision
// in its time is told.
Solution boxes(std::initializer_list<Root> roots) {
    Solution s;
    size_t i = 0;
    for (const Root& r : roots) {
        s.boxes[i++] = text_of(r);
        if (!r && r.reason() == Reason::Undecided) s.reason = Reason::Undecided;
    }
    return s;
}

// ---- Rounded once to what a box shows.

// A number's text has at most 15 significant digits: x is shown with at most `decimals`
// decimals, and fewer when it is large.
long decimals_shown(long exponent, long decimals) { return std::min(decimals, 14 - exponent); }

// x rounded once (ties to even) to what its box shows, at most `decimals` decimals, as the
// double behind that text.
Root shown(const mpq_class& x, long decimals) {
    if (x == 0) return 0.0;
    return rounded(numeric::to_decimals(x, decimals_shown(numeric::decimal_exponent(x), decimals)));
}
// The same for sqrt(x), x > 0, worked on x alone.
Root shown_root(const mpq_class& x, long decimals) {
    const long e = numeric::decimal_exponent(x);
    const long d = decimals_shown(e >= 0 ? e / 2 : -((-e + 1) / 2), decimals);  // floor(log10 sqrt x)
    const mpq_class y = x * numeric::power_of_ten(2 * d);
    const mpz_class n = sqrt(mpz_class(y.get_num() / y.get_den()));  // floor(sqrt(y))
    // Compare y with (n + 1/2)^2 = (4n^2 + 4n + 1) / 4.
    const int above = cmp(mpz_class(4 * y.get_num()), mpz_class((4 * n * n + 4 * n + 1) * y.get_den()));
    return rounded(mpq_class(numeric::half_even(n, above) * numeric::power_of_ten(-d)));
}

// The coefficients, the highest power first, as integers of no common factor and a leading
// coefficient > 0: the same roots.
Poly integer_poly(const std::vector<mpq_class>& k) {
    mpz_class den = 1, common = 0;
    for (const mpq_class& q : k) mpz_lcm(den.get_mpz_t(), den.get_mpz_t(), q.get_den().get_mpz_t());
    Poly P;
    for (const mpq_class& q : k) P.push_back(q.get_num() * (den / q.get_den()));
    for (const mpz_class& v : P) mpz_gcd(common.get_mpz_t(), common.get_mpz_t(), v.get_mpz_t());
    if (P[0] < 0) common = -common;
    for (mpz_class& v : P) v /= common;
    return P;
}

// A x^2 + B x + C = 0 (A != 0), in the boxes as (-B + sqrt(D)) / 2A, then (-B - sqrt(D)) / 2A:
// the greater root first when A > 0. Complex roots as "re+imi" and "re-imi" with 8 decimals,
// im without A's sign: -x^2 - 1 writes its roots as x^2 + 1 does.
Solution quadratic(const Poly& P, bool negative) {
    const mpz_class &A = P[0], &B = P[1], &C = P[2];
    const mpz_class delta = B * B - 4 * A * C;
    if (delta == 0) {
        const Root twice = rounded(ratio(-B, 2 * A));
        return boxes({twice, twice});
    }
    if (delta > 0) {
        // A square discriminant: rational roots, rounded once from their exact values.
        const std::vector<Root> r = mpz_perfect_square_p(delta.get_mpz_t()) != 0
                                        ? std::vector<Root>{rounded(ratio(-B - sqrt(delta), 2 * A)),
                                                            rounded(ratio(-B + sqrt(delta), 2 * A))}
                                        : real_roots(P, 2);
        return boxes({r[negative ? 0 : 1], r[negative ? 1 : 0]});
    }
    const Root re = shown(ratio(-B, 2 * A), 8);
    const Root im = shown_root(ratio(-delta, 4 * A * A), 8);
    if (!re || !im) return {};
    const QString r = vb::Str(*re), i = vb::Str(*im);
    return {{r + QLatin1Char('+') + i + QLatin1Char('i'), r + QLatin1Char('-') + i + QLatin1Char('i'), QString()}, {}};
}

// a x^3 + b x^2 + c x + d = 0 (a != 0): its real roots, each once. Three distinct roots show as
// the greatest, the least, the middle one; a double root, then the single one; a triple root or
// the one real root alone. The discriminant decides which, exactly.
Solution cubic(const Poly& P) {
    const mpz_class &a = P[0], &b = P[1], &c = P[2], &d = P[3];
    const mpz_class delta = 18 * a * b * c * d - 4 * b * b * b * d + b * b * c * c - 4 * a * c * c * c - 27 * a * a * d * d;
    if (delta > 0) {
        const std::vector<Root> r = real_roots(P, 3);
        return boxes({r[2], r[0], r[1]});
    }
    if (delta < 0) return boxes({real_roots(P, 1)[0]});
    const mpz_class delta0 = b * b - 3 * a * c;
    if (delta0 == 0) return boxes({rounded(ratio(-b, 3 * a))});
    const mpq_class twice = ratio(9 * a * d - b * c, 2 * delta0);
    const mpq_class once = ratio(4 * a * b * c - 9 * a * a * d - b * b * b, a * delta0);
    return boxes({rounded(twice), rounded(once)});
}

// ---- The line's angle.

// atan(a) in degrees, to the nearest whole degree: a ball at 64 bits, then twice the bits, until
// it holds one whole number nearest to all its points; within numeric::round_proven's time, else
// Undecided. No angle lies on a half degree: tan of such an angle is irrational.
numeric::Outcome<long> whole_degrees(const mpq_class& a) {
    std::chrono::nanoseconds start{};
    for (slong bits = 64; bits <= (slong(1) << 22); bits *= 2) {
        if (bits == 128) start = numeric::thread_time();  // the clock only past the first try
        numeric::Ball t, pi;
        numeric::set_ball(t, a, bits);
        arb_atan(t, t, bits);
        arb_mul_ui(t, t, 180, bits);
        arb_const_pi(pi, bits);
        arb_div(t, t, pi, bits);
        arb_set_d(pi, 0.5);
        arb_add(t, t, pi, bits);
        arb_floor(t, t, bits);
        fmpz_t n;
        fmpz_init(n);
        const bool one = arb_get_unique_fmpz(n, t) != 0;
        const long v = one ? fmpz_get_si(n) : 0;
        fmpz_clear(n);
        if (one) return v;
        if (bits >= 128 && numeric::thread_time() - start > numeric::kDecisionTime) break;
    }
    return Reason::Undecided;
}

Solution solve_exact(const std::array<mpq_class, 4>& k) {
    size_t first = 0;
    while (first < k.size() && k[first] == 0) ++first;
    if (first >= 3) return {};  // no x in it
    const Poly P = integer_poly(std::vector<mpq_class>(k.begin() + static_cast<long>(first), k.end()));
    if (first == 2) return boxes({rounded(ratio(-P[1], P[0]))});
    return first == 1 ? quadratic(P, k[1] < 0) : cubic(P);
}
}  // namespace

Solution solution(const QString& ea, const QString& eb, const QString& ec, const QString& ed) {
    std::array<mpq_class, 4> k;
    const QString* boxes[] = {&ea, &eb, &ec, &ed};
    for (size_t i = 0; i < k.size(); ++i) {
        const std::optional<mpq_class> v = exact_box(*boxes[i]);
        if (!v) return {};
        k[i] = *v;
    }
    return solve_exact(k);
}

std::array<QString, 3> solve(const QString& ea, const QString& eb, const QString& ec, const QString& ed) {
    return solution(ea, eb, ec, ed).boxes;
}

std::array<QString, 3> solve(double a, double b, double c, double d) {
    if (!vb::finite(a) || !vb::finite(b) || !vb::finite(c) || !vb::finite(d)) return {};
    return solve_exact({mpq_class(a), mpq_class(b), mpq_class(c), mpq_class(d)}).boxes;
}

Curves curves(const Points& pt) {
    Curves r;
    const auto x1 = exact_box(pt.x1), y1 = exact_box(pt.y1), x2 = exact_box(pt.x2), y2 = exact_box(pt.y2);
    if (!x1 || !y1 || !x2 || !y2 || *x2 == *x1) return r;
    if (*y2 == *y1) {
        r.da = QStringLiteral("0");
        r.db = pt.y1;
        return r;
    }
    // Each value exact from the points; each box rounds once.
    const mpq_class a = (*y2 - *y1) / (*x2 - *x1);
    const mpq_class b = *y1 - a * *x1;
    r.da = text_of(shown(a, 8));
    r.db = text_of(shown(b, 8));
    r.xx3 = text_of(shown(-b / a, 8));
    const Root theta = numeric::round_proven([&a](arb_ptr t, slong bits) -> std::optional<Reason> {
        numeric::set_ball(t, a, bits);
        arb_atan(t, t, bits);
        return std::nullopt;
    });
    r.dt = text_of(theta);
    const numeric::Outcome<long> degrees = whole_degrees(a);
    if (degrees) r.dtd = QLatin1Char('(') + vb::Str(static_cast<double>(*degrees)) + QStringLiteral("°)");
    if (!theta && theta.reason() == Reason::Undecided) r.reason = Reason::Undecided;
    if (!degrees) r.reason = degrees.reason();

    if (pt.x3.isEmpty() && pt.y3.isEmpty()) return r;
    const auto x3 = exact_box(pt.x3), y3 = exact_box(pt.y3);
    if (!x3 || !y3) return r;
    const mpq_class &X1 = *x1, &Y1 = *y1, &X2 = *x2, &Y2 = *y2, &X3 = *x3, &Y3 = *y3;
    const mpq_class D = X1 * X1 * (X2 - X3) - X1 * (X2 * X2 - X3 * X3) + (X2 * X2 * X3 - X3 * X3 * X2);
    if (D == 0) return r;
    const mpq_class Da = Y1 * (X2 - X3) - X1 * (Y2 - Y3) + (Y2 * X3 - Y3 * X2);
    const mpq_class Db = X1 * X1 * (Y2 - Y3) - Y1 * (X2 * X2 - X3 * X3) + (X2 * X2 * Y3 - X3 * X3 * Y2);
    const mpq_class Dc =
        X1 * X1 * (X2 * Y3 - X3 * Y2) - X1 * (X2 * X2 * Y3 - X3 * X3 * Y2) + Y1 * (X2 * X2 * X3 - X3 * X3 * X2);
    const mpq_class pa = Da / D, pb = Db / D, pc = Dc / D;
    const Root sa = shown(pa, 8), sb = shown(pb, 8), sc = shown(pc, 8);
    if (!sa || !sb || !sc) return r;  // a coefficient past the double range: no parabola to solve
    r.da2 = vb::Str(*sa);
    r.db2 = vb::Str(*sb);
    r.dc2 = vb::Str(*sc);
    r.parabola = true;
    // The roots of the equation the boxes show, as "Ok" on them gives.
    const Solution roots = solution(QStringLiteral("0"), r.da2, r.db2, r.dc2);
    r.roots = roots.boxes;
    if (!r.reason) r.reason = roots.reason;
    return r;
}

Stats statistics(const QStringList& items) {
    Stats r;
    const int n = static_cast<int>(items.size());
    r.mnb = QString::number(n);
    // Sums of the items as the decimals they show, exact: 1E16, 1 and -1E16 have the mean 1/3.
    mpq_class sy, sxy;
    for (int i = 0; i < n; ++i) {
        const std::optional<mpq_class> item = decimal_of(items[i]);
        if (!item) return r;  // an item that is not a number: no mean, no line
        const mpq_class y = numeric::written_value(*item);
        sy += y;
        sxy += (i + 1) * y;
    }
    if (n == 0) return r;
    // A value that has no number to show leaves its box empty and says why, once.
    const auto refused = [&r](numeric::Reason why) {
        if (!r.reason) r.reason = why;
        return QString();
    };
    const numeric::Outcome<double> m = numeric::round_once(mpq_class(sy / n));
    r.ma = m ? vb::Str(*m) : refused(m.reason());
    // The line through the points (1, y1) ... (n, yn) by least squares, shown in single precision.
    const mpz_class sx = mpz_class(n) * (n + 1) / 2, sx2 = mpz_class(n) * (n + 1) * (2 * n + 1) / 6;
    const mpz_class den = n * sx2 - sx * sx;
    if (den == 0) return r;
    const auto single = [&](const mpq_class& num) {
        const numeric::Outcome<float> v = numeric::to_single(mpq_class(num / den));
        return v ? vb::StrSingle(*v) : refused(v.reason());
    };
    r.ra = single(n * sxy - sx * sy);
    r.rb = single(sx2 * sy - sx * sxy);
    return r;
}

}  // namespace algebra_tools
