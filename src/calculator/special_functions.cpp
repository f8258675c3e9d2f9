#include "special_functions.h"

#include <acb_hypgeom.h>
#include <arb_hypgeom.h>
#include <gmpxx.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "calc_engine.h"
#include "core/maths.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/vbconv.h"

namespace SpecialFunctions {

namespace {

using numeric::Big;
using numeric::Reason;
using numeric::round_once;
using Why = std::optional<Reason>;

bool whole(double x) { return x == std::floor(x); }
bool odd(double n) { return std::fmod(n, 2.0) != 0; }
bool whole(const mpq_class& x) { return mpz_cmp_ui(x.get_den_mpz_t(), 1) == 0; }

// x's fraction x - floor(x), in [0, 1), exactly.
mpq_class fraction(const mpq_class& x, mpz_class& floor) {
    mpz_fdiv_q(floor.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
    return x - mpq_class(floor);
}

Outcome<double> rounded(mpq_class q) {
    q.canonicalize();
    return round_once(q);
}

mpz_class factorial(unsigned long k) {
    mpz_class f;
    mpz_fac_ui(f.get_mpz_t(), k);
    return f;
}

// x's size in bits (0 below 2): the more bits its phase needs than the value's own.
slong size_bits(const mpq_class& x) {
    return std::max<slong>(0, static_cast<slong>(mpz_sizeinbase(x.get_num_mpz_t(), 2)) -
                                  static_cast<slong>(mpz_sizeinbase(x.get_den_mpz_t(), 2)));
}

// q's whole part, toward 0.
mpz_class truncated(const mpq_class& q) {
    mpz_class t;
    mpz_tdiv_q(t.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    return t;
}

// Where Arb's own series and expansions take long (below their large-x expansion, x beyond the
// order squared, their work grows with the order plus the argument: Y of a fractional order
// some 30 ms at 1000, 45 ms at 1900) and the recurrences below are shorter.
bool costly(double nu, double x) {
    const double a = std::fabs(nu);
    return x > 1 && x < a * a && a + x > 500;
}

// J_nu(x) or Y_nu(x) from Arb's balls at rising precision (numeric::round_proven), x and the
// order held with as many more bits as x's size needs.
// `spent`: the key's time on other ways before.
Outcome<double> bessel_ball(const mpq_class& nu, const mpq_class& x, bool y, std::chrono::nanoseconds spent = {}) {
    const slong scale = size_bits(x);
    return numeric::round_proven([&](arb_ptr r, slong bits) -> Why {
        const slong prec = bits + scale;
        numeric::Ball order, z;
        numeric::set_ball(order, nu, prec + 16);
        numeric::set_ball(z, x, prec + 16);
        if (y) arb_hypgeom_bessel_y(r, order, z, prec);
        else arb_hypgeom_bessel_j(r, order, z, prec);
        return std::nullopt;
    }, numeric::kDecisionTime, spent);
}

using numeric::Ball;
// A complex ball (real and imaginary parts each an Arb ball), freed when it goes out of scope.
struct ComplexBall {
    ComplexBall() { acb_init(v); }
    ~ComplexBall() { acb_clear(v); }
    ComplexBall(const ComplexBall&) = delete;
    ComplexBall& operator=(const ComplexBall&) = delete;
    acb_t v;
};

// Hankel's expansion of H1_nu(x) = J_nu(x) + i Y_nu(x), sum_k (1/2 + nu)_k (1/2 - nu)_k /
// (k! (2ix)^k), grows up to its largest term before it falls: that term's bits are the bits its
// sum cancels. Counted up to cap (past it, more than cap is returned).
double hankel_bits(double nu, double x, double cap) {
    double sum = 0, most = 0;
    for (double k = 0;; ++k) {
        const double ratio = std::fabs(nu * nu - (k + 0.5) * (k + 0.5)) / (2 * x * (k + 1));
        if (ratio <= 1) break;
        sum += std::log2(ratio);
        most = std::max(most, sum);
        if (most > cap) break;
    }
    return most;
}

// Beyond these bits the sum takes longer than the recurrence below (about 35 ms at 12000 bits).
constexpr double kHankelBits = 12000;

// H1_nu(x) = J_nu(x) + i Y_nu(x) = 2 / (pi i) e^(-i nu pi / 2) K_nu(-i x) for x > 0: Arb sums
// K's large-argument expansion with a rigorous bound, both functions at once. The order and x
// are held with x's size more bits (a point where they have no more: a double's order or x).
void hankel_h1(acb_t h, const mpq_class& nu, const mpq_class& x, slong prec) {
    const slong held = prec + size_bits(x) + 16;
    ComplexBall order, z, k, turn;
    numeric::set_ball(acb_realref(order.v), nu, held);
    numeric::set_ball(acb_imagref(z.v), x, held);
    arb_neg(acb_imagref(z.v), acb_imagref(z.v));
    acb_hypgeom_bessel_k(k.v, order.v, z.v, prec);
    Ball t;
    arb_mul_2exp_si(t, acb_realref(order.v), -1);
    arb_neg(t, t);  // -nu / 2
    arb_sin_cos_pi(acb_imagref(turn.v), acb_realref(turn.v), t, prec);
    acb_mul(h, k.v, turn.v, prec);
    arb_const_pi(t, prec);
    acb_div_arb(h, h, t, prec);
    acb_mul_2exp_si(h, h, 1);
    acb_div_onei(h, h);
}

// J_nu(x) (y false) or Y_nu(x) for x > 0 from H1, at the bits Hankel's sum cancels and 128
// more, a second time with 640 more where the value lies too close to a rounding boundary.
// Nullopt where the sum would take too long, or the rounding stays in doubt.
std::optional<Outcome<double>> bessel_hankel(const mpq_class& nu, const mpq_class& x, bool y) {
    // An order with no binary point value (a typed 6000,1) leaves Arb's sum a ball too wide to
    // decide past some hundreds of bits: the recurrence serves there.
    const bool point = mpz_popcount(nu.get_den_mpz_t()) == 1;
    const double cap = point ? kHankelBits : 400;
    const double cancelled = hankel_bits(nu.get_d(), x.get_d(), cap);
    if (cancelled > cap) return std::nullopt;
    for (const slong extra : {128, 640}) {
        const slong prec = static_cast<slong>(cancelled) + extra;
        ComplexBall h;
        hankel_h1(h.v, nu, x, prec);
        if (auto r = numeric::rounds_alike(y ? acb_imagref(h.v) : acb_realref(h.v))) return r;
    }
    return std::nullopt;
}

// The recurrence's start for orders mu and mu + s (s = +-1) near 0 at x: C_mu and C_mu+s as
// multiples of 2^-200 (within 2^-199, from Arb), 2 (mu + s) / x and the step 2 / x as multiples
// of 2^-256 (each rounded once from the exact quotient). False where Arb's balls are too wide.
bool recurrence_start(const mpq_class& mu, int s, const mpq_class& x, bool y, mpz_class (&c)[2], mpz_class& q,
                      mpz_class& d) {
    constexpr int S = 200, T = 256;
    Big m(2 * T);
    for (int i : {0, 1}) {
        ComplexBall h;
        constexpr slong prec = 2 * T;
        hankel_h1(h.v, mpq_class(mu + i * s), x, prec);
        const arb_struct* v = y ? acb_imagref(h.v) : acb_realref(h.v);
        if (!arb_is_finite(v) || mag_cmp_2exp_si(arb_radref(v), -S - 8) > 0) return false;
        arf_get_mpfr(m, arb_midref(v), MPFR_RNDN);
        mpfr_mul_2si(m, m, S, MPFR_RNDN);
        mpfr_get_z(c[i].get_mpz_t(), m, MPFR_RNDN);
    }
    mpz_class unit;
    mpz_setbit(unit.get_mpz_t(), T + 1);
    const mpq_class step = mpq_class(unit) / x;
    q = numeric::half_even(mpq_class((mu + s) * step));
    d = numeric::half_even(step);
    return true;
}

// The three-term recurrence C_k+1 = (2k / x) C_k - C_k-1 in integers, `steps` times: C as
// multiples of 2^-200 (prev, cur: the last two), 2k / x as q, a multiple of 2^-256 that moves by
// step (+-2 / x) each time. `each` sees every new value and may end the run (false): then false.
template <class Each>
bool recurrence_steps(mpz_class& prev, mpz_class& cur, mpz_class& q, const mpz_class& step, double steps, Each each) {
    constexpr int T = 256;
    mpz_class next;
    for (double i = 0; i < steps; ++i) {
        mpz_mul(next.get_mpz_t(), q.get_mpz_t(), cur.get_mpz_t());
        mpz_fdiv_q_2exp(next.get_mpz_t(), next.get_mpz_t(), T);
        next -= prev;
        mpz_swap(prev.get_mpz_t(), cur.get_mpz_t());
        mpz_swap(cur.get_mpz_t(), next.get_mpz_t());
        q += step;
        if (!each(cur)) return false;
    }
    return true;
}

// J_nu(x) or Y_nu(x) for x beyond the order, where Hankel's sum is too long and Arb's series
// take long: from orders mu and mu +- 1 near 0 (Arb, far more
// digits than needed) up (or down) to nu by the recurrence C_k-1 + C_k+1 = (2k / x) C_k, in
// integers: C as a multiple of 2^-200, 2k / x of 2^-256 (GMP, about 30 ms for a million
// steps). Every order on the way lies below x, where J and Y both oscillate within the envelope
// E_k^2 = J_k^2 + Y_k^2 <= 2 / (pi sqrt(x^2 - k^2)), which grows with |k|: an error d made at
// order j reaches nu as d (pi x / 2) (J_j Y_nu - Y_j J_nu) (the Casoratian is 2 / (pi x)), at
// most d G with G = x / sqrt(x^2 - nu^2). The steps' truncations and the starting values'
// roundings, each below 2^-199, leave the value within (steps + 2) G 2^-198 (twice that), which
// decides the rounding but for a value that close to a rounding boundary. Nullopt below order 2
// or for x up to the order.
std::optional<Outcome<double>> bessel_recurrence(const mpq_class& nu, const mpq_class& x, bool y) {
    constexpr int S = 200;
    const mpz_class whole_part = truncated(nu);
    const mpq_class mu = nu - whole_part, a = abs(nu);
    const int s = nu < 0 ? -1 : 1;
    const double steps = std::fabs(whole_part.get_d()) - 1;
    if (steps < 1 || !(x > a)) return std::nullopt;
    // G, a little above its value in doubles.
    const double gain =
        x.get_d() / std::sqrt(mpq_class(x - a).get_d() * mpq_class(x + a).get_d()) * (1 + 0x1p-40);
    mpz_class c[2], q, d;
    if (!recurrence_start(mu, s, x, y, c, q, d)) return std::nullopt;
    mpz_class prev = c[0], cur = c[1];
    recurrence_steps(prev, cur, q, s > 0 ? d : mpz_class(-d), steps, [](const mpz_class&) { return true; });
    Big mid(S + 64), lo(S + 64), hi(S + 64), bound(64);
    mpfr_set_z_2exp(mid, cur.get_mpz_t(), -S, MPFR_RNDN);  // exact
    mpfr_set_d(bound, steps + 2, MPFR_RNDU);
    mpfr_mul_d(bound, bound, gain, MPFR_RNDU);
    mpfr_mul_2si(bound, bound, -198, MPFR_RNDU);
    mpfr_sub(lo, mid, bound, MPFR_RNDD);
    mpfr_add(hi, mid, bound, MPFR_RNDU);
    if (auto r = numeric::rounds_alike(lo, hi)) return *r;
    return Outcome<double>(Reason::Undecided);  // that close to a rounding boundary
}

// Y_nu(x) and, where asked, J_nu(x) for nu >= 2 and x up to nu, just below the turning point
// of a large order, each as a value and a bound
// on its error. Y, the solution that grows with the order past x, by the same recurrence in
// integers from orders mu and mu + 1 near 0 up to nu and nu + 1: it keeps its relative
// accuracy. An error d made at order j reaches nu as d (pi x / 2) (J_j Y_nu - Y_j J_nu); with
// |J| <= 1 and |Y_j| <= M, the largest value met, the truncations leave Y_nu within
// (steps + 2) 2^-198 x (|Y_nu| + M), and 2k / x's own rounding (below k 2^-256) within
// steps^2 2^-254 x |Y_nu|. J from the ratio r = J_nu+1 / J_nu, by the recurrence run backward
// from far enough above nu (J falls there, so the start's error fades), and the Wronskian
// J_nu+1 Y_nu - J_nu Y_nu+1 = 2 / (pi x): J_nu = 2 / (pi x (r Y_nu - Y_nu+1)), with no
// cancellation as 0 < r < 1 and -Y_nu+1 > -Y_nu > 0. Past 2^1200 Y is past the double range,
// and J, below 1 / |Y|, under it: Past.
enum class Band { None, Past, Values };
constexpr mpfr_prec_t kBandBits = 320;

Band band_values(const mpq_class& nu, const mpq_class& x, bool want_j, mpfr_ptr yv, mpfr_ptr ey, mpfr_ptr jv,
                 mpfr_ptr ej) {
    constexpr int S = 200;
    constexpr mpfr_prec_t P = kBandBits;
    if (!(nu >= 2) || !(x > 0) || !(x <= nu)) return Band::None;
    const mpz_class whole_part = truncated(nu);
    const mpq_class mu = nu - whole_part;
    const double steps = whole_part.get_d();  // up to nu + 1
    const double xu = x.get_d() * (1 + 0x1p-50);  // at least x
    mpz_class c[2], q, d;
    if (!recurrence_start(mu, 1, x, true, c, q, d)) return Band::None;
    mpz_class prev = c[0], cur = c[1], most = abs(c[0]) > abs(c[1]) ? abs(c[0]) : abs(c[1]), cap;
    mpz_setbit(cap.get_mpz_t(), S + 1200);
    const bool within = recurrence_steps(prev, cur, q, d, steps, [&](const mpz_class& v) {
        if (mpz_cmpabs(v.get_mpz_t(), most.get_mpz_t()) <= 0) return true;
        if (mpz_cmpabs(v.get_mpz_t(), cap.get_mpz_t()) > 0) return false;
        most = abs(v);
        return true;
    });
    if (!within) return Band::Past;
    // Y_nu and Y_nu+1 (exact as written) and their error bounds.
    Big yn(P + 1400), yn1(P + 1400), m(P), en(64), en1(64), t(64);
    mpfr_set_z_2exp(yn, prev.get_mpz_t(), -S, MPFR_RNDN);
    mpfr_set_z_2exp(yn1, cur.get_mpz_t(), -S, MPFR_RNDN);
    mpfr_set_z_2exp(m, most.get_mpz_t(), -S, MPFR_RNDU);
    const auto error_of = [&](mpfr_ptr err, mpfr_srcptr v) {
        mpfr_abs(t, v, MPFR_RNDU);
        mpfr_add(err, t, m, MPFR_RNDU);
        mpfr_mul_d(err, err, (steps + 2) * xu, MPFR_RNDU);
        mpfr_mul_2si(err, err, -198, MPFR_RNDU);
        mpfr_mul_d(t, t, (steps + 1) * (steps + 1) * xu, MPFR_RNDU);
        mpfr_mul_2si(t, t, -254, MPFR_RNDU);
        mpfr_add(err, err, t, MPFR_RNDU);
    };
    error_of(en, yn);
    error_of(en1, yn1);
    mpfr_set(yv, yn, MPFR_RNDN);
    mpfr_abs(t, yn, MPFR_RNDU);
    mpfr_mul_2si(t, t, -static_cast<long>(mpfr_get_prec(yv)) + 1, MPFR_RNDU);
    mpfr_add(ey, en, t, MPFR_RNDU);
    if (!want_j) return Band::Values;
    // Far enough above nu that the falling solution's ratio to the growing one, the product of
    // the smaller roots l_i of l + 1 / l = 2 (nu + i) / x, squared, is below 2^-400.
    const double nd = nu.get_d(), xd = x.get_d();
    double fade = 0, top = 0;
    while (fade < 400 * std::numbers::ln2 && top < 1e7) {
        ++top;
        const double b = (nd + top) / xd;
        fade -= 2 * std::log(b - std::sqrt((b - 1) * (b + 1)));
    }
    if (!(top < 1e7)) return Band::None;
    // r_k = J_k+1 / J_k = x / (2 (k + 1) - x r_k+1), from r_top = 0 down to r_nu, k = nu + j - 1;
    // x and 2 nu rounded to P bits, one more rounding of each step's kind.
    Big r(P), u(P), xf(P), twice(P);
    mpfr_set_q(xf, x.get_mpq_t(), MPFR_RNDN);
    mpfr_set_q(twice, nu.get_mpq_t(), MPFR_RNDN);
    mpfr_mul_2ui(twice, twice, 1, MPFR_RNDN);
    mpfr_set_ui(r, 0, MPFR_RNDN);
    for (double j = top; j >= 1; --j) {
        mpfr_mul(u, r, xf, MPFR_RNDN);
        mpfr_d_sub(u, 2 * j, u, MPFR_RNDN);
        mpfr_add(u, u, twice, MPFR_RNDN);
        mpfr_div(r, xf, u, MPFR_RNDN);
    }
    if (!(mpfr_cmp_ui(r, 0) > 0 && mpfr_cmp_ui(r, 1) < 0)) return Band::None;
    // D = r Y_nu - Y_nu+1 > 0, within r en + en1 + |Y_nu| 2^-300 (r's error, far below it) and
    // D's own roundings.
    Big dd(P), e(64);
    mpfr_mul(dd, r, yn, MPFR_RNDN);
    mpfr_sub(dd, dd, yn1, MPFR_RNDN);
    if (mpfr_cmp_ui(dd, 0) <= 0) return Band::None;
    mpfr_mul(e, r, en, MPFR_RNDU);
    mpfr_add(e, e, en1, MPFR_RNDU);
    mpfr_abs(t, yn, MPFR_RNDU);
    mpfr_mul_2si(t, t, -300, MPFR_RNDU);
    mpfr_add(e, e, t, MPFR_RNDU);
    mpfr_abs(t, yn1, MPFR_RNDU);
    mpfr_mul_2si(t, t, -P + 4, MPFR_RNDU);
    mpfr_add(e, e, t, MPFR_RNDU);
    mpfr_div(e, e, dd, MPFR_RNDU);  // D's relative error, and J's within twice that
    mpfr_mul_2si(e, e, 1, MPFR_RNDU);
    if (mpfr_cmp_d(e, 0x1p-60) > 0) return Band::None;
    Big pi(P);
    mpfr_const_pi(pi, MPFR_RNDN);
    mpfr_mul(dd, dd, xf, MPFR_RNDN);
    mpfr_mul(dd, dd, pi, MPFR_RNDN);
    mpfr_ui_div(jv, 2, dd, MPFR_RNDN);
    mpfr_add_d(e, e, 0x1p-300, MPFR_RNDU);
    mpfr_mul(ej, e, jv, MPFR_RNDU);
    return Band::Values;
}

// J_nu(x) (y false) or Y_nu(x) for |nu| >= 2 and x up to |nu| from the values above; for a
// negative order (not a multiple of 1/2, which the callers reflect) by
// J_-a = cos(a pi) J_a - sin(a pi) Y_a and Y_-a = sin(a pi) J_a + cos(a pi) Y_a. Nullopt elsewhere.
std::optional<Outcome<double>> bessel_band(const mpq_class& nu, const mpq_class& x, bool y) {
    constexpr mpfr_prec_t P = kBandBits;
    const mpq_class a = abs(nu);
    if (nu < 0 && (whole(mpq_class(2 * nu)) || a >= 0x1p20)) return std::nullopt;
    if (nu < 0) {
        // Past 2^1200, Y times sin or cos of a pi (each at least the distance of 2a to the
        // nearest whole number) passes 2^1024 when that distance is 2^-150 or more.
        const mpq_class twice = 2 * a;
        if (abs(mpq_class(twice - numeric::half_even(twice))) < mpq_class(1, mpz_class(1) << 150)) return std::nullopt;
    }
    Big yv(P), ey(64), jv(P), ej(64);
    switch (band_values(a, x, !y || nu < 0, yv, ey, jv, ej)) {
    case Band::None:
        return std::nullopt;
    case Band::Past:
        return Outcome<double>(Reason::OutOfRange);
    case Band::Values:
        break;
    }
    Big mid(P), e(64), lo(P), hi(P);
    if (nu > 0) {
        mpfr_set(mid, y ? yv : jv, MPFR_RNDN);
        mpfr_set(e, y ? ey : ej, MPFR_RNDU);
    } else {
        Big c(P), s(P), t(P), u(P), w(64);
        mpfr_set_q(t, a.get_mpq_t(), MPFR_RNDN);  // within a 2^-P: cos and sin within pi a 2^-P
        mpfr_cospi(c, t, MPFR_RNDN);
        mpfr_sinpi(s, t, MPFR_RNDN);
        if (y) {
            mpfr_mul(t, s, jv, MPFR_RNDN);
            mpfr_mul(u, c, yv, MPFR_RNDN);
            mpfr_add(mid, t, u, MPFR_RNDN);
        } else {
            mpfr_mul(t, c, jv, MPFR_RNDN);
            mpfr_mul(u, s, yv, MPFR_RNDN);
            mpfr_sub(mid, t, u, MPFR_RNDN);
        }
        // Within ej + ey (|cos|, |sin| <= 1) and the roundings of a, the factors, products and sum.
        mpfr_abs(e, jv, MPFR_RNDU);
        mpfr_abs(w, yv, MPFR_RNDU);
        mpfr_add(e, e, w, MPFR_RNDU);
        mpfr_mul_d(e, e, 16 + 4 * a.get_d(), MPFR_RNDU);
        mpfr_mul_2si(e, e, -P, MPFR_RNDU);
        mpfr_add(e, e, ej, MPFR_RNDU);
        mpfr_add(e, e, ey, MPFR_RNDU);
    }
    mpfr_sub(lo, mid, e, MPFR_RNDD);
    mpfr_add(hi, mid, e, MPFR_RNDU);
    if (auto r = numeric::rounds_alike(lo, hi)) return *r;
    return Outcome<double>(Reason::Undecided);  // that close to a rounding boundary
}

// Y_nu(x) for 0 < x < |nu|, |nu| >= 1 (or J_nu(x) for a negative nu), past the largest double:
// from DLMF 10.9.7,
// Y_nu(x) = 1/pi int_0^pi sin(x sin t - nu t) dt - 1/pi int_0^inf (e^(nu t) + e^(-nu t) cos(nu pi)) e^(-x sinh t) dt,
// and sinh t <= e^t / 2, |Y_nu(x)| >= Gamma(nu) (2/x)^nu / pi - 1 - 2 / (pi nu) for nu > 0; for a
// negative order Y_-nu = cos(nu pi) Y_nu + sin(nu pi) J_nu and J_-nu = cos(nu pi) J_nu -
// sin(nu pi) Y_nu, with |J_nu| <= 1. Worked in Arb on logarithms, so it decides at once where
// the series take a second or fail.
bool past_range(const arb_t nu, const arb_t x, bool y) {
    constexpr slong prec = 64;
    Ball n, bound, t;
    arb_abs(n, nu);
    arb_one(t);
    if (!arb_ge(n, t) || !arb_lt(x, n) || (!y && !arb_is_negative(nu))) return false;
    arb_lgamma(bound, n, prec);
    arb_log(t, x, prec);
    arb_neg(t, t);
    {
        Ball two;
        arb_set_ui(two, 2);
        arb_log(two, two, prec);
        arb_add(t, t, two, prec);  // log(2 / x)
    }
    arb_addmul(bound, n, t, prec);
    arb_const_pi(t, prec);
    arb_log(t, t, prec);
    arb_sub(bound, bound, t, prec);
    if (arb_is_negative(nu)) {
        if (y) arb_cos_pi(t, n, prec);
        else arb_sin_pi(t, n, prec);
        arb_abs(t, t);
        arb_log(t, t, prec);  // not finite when the factor may be 0
        arb_add(bound, bound, t, prec);
    }
    // e^711 - 4 is past 2^1024.
    arb_set_ui(t, 711);
    return arb_is_finite(bound) && arb_gt(bound, t);
}

// J_nu(x) (y false) or Y_nu(x) for x > 0 in the double range, each value from a ball or a bound:
// past the range by the bound above at once; outside the costly region Arb's balls at rising
// precision; inside it Hankel's sum where it is short, else the recurrence in integers for x
// past the order, and up to it from below (about the turning point of a large order) with J
// from the Wronskian; else Arb's balls, within a key's time. Far out (order plus argument past
// 1E5) the balls would take far longer than a key: the rare value the recurrence leaves
// undecided stays so.
Outcome<double> bessel(const mpq_class& nu, const mpq_class& x, bool y) {
    {
        Ball order, z;
        numeric::set_ball(order, nu, 64);
        numeric::set_ball(z, x, 64);
        if (past_range(order, z, y)) return Reason::OutOfRange;
    }
    const double n = nu.get_d(), xd = x.get_d();
    if (!costly(n, xd)) return bessel_ball(nu, x, y);
    const auto begun = numeric::thread_time();
    if (auto r = bessel_hankel(nu, x, y)) return *r;
    const bool far = std::fabs(n) + xd > 1e5;
    const auto taken = [far](const std::optional<Outcome<double>>& r) {
        return r && (far || *r || r->reason() != Reason::Undecided);
    };
    if (auto r = bessel_recurrence(nu, x, y); taken(r)) return *r;
    if (auto r = bessel_band(nu, x, y); taken(r)) return *r;
    return bessel_ball(nu, x, y, numeric::thread_time() - begun);  // within the key's time still
}

// J_nu(x) or Y_nu(x) for x far beyond the order (log2 x past twice the order's bits and 70):
// H1_nu(x) = 2 / (pi i) sqrt(pi / (2 z)) U*(nu + 1/2, 2 nu + 1, 2 z) e^(i (x - nu pi / 2)) with
// z = -i x. Only the phase needs x's own bits, and takes them from x reduced by whole turns;
// the rest, a few terms of an asymptotic sum with Arb's bound, at the bits the rounding needs.
// Nullopt where the order is too large for it or the rounding stays in doubt.
std::optional<Outcome<double>> bessel_far(const mpq_class& nu, const mpq_class& x, bool y, slong scale) {
    const double n = std::fabs(nu.get_d());
    const slong order_bits = std::isfinite(n) ? static_cast<slong>(std::log2(n + 2)) + 1 : LONG_MAX / 4;
    const slong gain = scale - 2 * order_bits - 4;  // bits each term of the sum falls by, at least
    if (gain < 66) return std::nullopt;
    for (slong prec = 64; prec <= 1024; prec *= 4) {
        const slong bits = prec + 32;
        ComplexBall a, b, z, h, turn;
        Ball order, t;
        numeric::set_ball(order, nu, bits);
        acb_set_arb(a.v, order);
        acb_mul_2exp_si(b.v, a.v, 1);
        acb_add_ui(b.v, b.v, 1, bits);
        arb_set_d(t, 0.5);
        acb_add_arb(a.v, a.v, t, bits);
        numeric::set_ball(t, x, bits);
        arb_neg(acb_imagref(z.v), t);  // z = -i x
        acb_mul_2exp_si(h.v, z.v, 1);
        acb_hypgeom_u_asymp(h.v, a.v, b.v, h.v, bits / gain + 2, bits);
        acb_mul_2exp_si(z.v, z.v, 1);
        acb_rsqrt(z.v, z.v, bits);
        acb_mul(h.v, h.v, z.v, bits);
        arb_const_sqrt_pi(t, bits);
        acb_div_arb(h.v, h.v, t, bits);
        acb_mul_2exp_si(h.v, h.v, 1);
        acb_div_onei(h.v, h.v);  // 2 / (pi i) sqrt(pi / (2 z)) = 2 / (i sqrt(pi) sqrt(2 z))
        Ball phase;
        numeric::reduced_angle(phase, x, bits);
        arb_const_pi(t, bits);
        arb_mul(t, t, order, bits);
        arb_mul_2exp_si(t, t, -1);
        arb_sub(phase, phase, t, bits);
        arb_sin_cos(acb_imagref(turn.v), acb_realref(turn.v), phase, bits);
        acb_mul(h.v, h.v, turn.v, bits);
        if (auto r = numeric::rounds_alike(y ? acb_imagref(h.v) : acb_realref(h.v))) return r;
    }
    return std::nullopt;
}

// J_nu(x) (y false) or Y_nu(x) for an x > 0 outside the double range (a typed number with no
// double): far beyond the order by Hankel's sum, its phase alone at x's bits; else Arb's balls
// at rising precision, x held with its own bits and more. Near 0 a large order is decided by the
// bound on |Y| at once.
Outcome<double> bessel_exact(const mpq_class& nu, const mpq_class& x, bool y) {
    Ball order, z;
    numeric::set_ball(order, nu, 64);
    numeric::set_ball(z, x, 64);
    if (past_range(order, z, y)) return Reason::OutOfRange;
    if (auto r = bessel_far(nu, x, y, size_bits(x))) return *r;
    return bessel_ball(nu, x, y);
}

}  // namespace

double Factorielle(double x) {
    if (x > 170 || x < 0) return 0;
    return rounded(mpq_class(factorial(static_cast<unsigned long>(x)))).value_or(0);
}

double arrangements(double n, double m) {
    const auto a = static_cast<unsigned long>(n), b = static_cast<unsigned long>(n - m);
    return rounded(mpq_class(factorial(a), factorial(b))).value_or(0);
}

double combinations(double n, double m) {
    const auto a = static_cast<unsigned long>(n), k = static_cast<unsigned long>(m),
               b = static_cast<unsigned long>(n - m);
    return rounded(mpq_class(factorial(a), factorial(k) * factorial(b))).value_or(0);
}

Outcome<double> digamma(double x) {
    if (!std::isfinite(x)) return Reason::Undefined;
    return digamma(mpq_class(x));
}

Outcome<double> gamma(double x) {
    if (!std::isfinite(x)) return Reason::Undefined;
    return gamma(mpq_class(x));
}

Outcome<double> bernoulli(double k) {
    if (!(k >= 0) || !whole(k)) return Reason::Undefined;
    if (k == 1) return -0.5;
    if (odd(k)) return 0.0;
    if (k > 300) return Reason::OutOfRange;  // |B_k| passes the largest double from B_262 on
    const int n = static_cast<int>(k);
    // Akiyama-Tanigawa in exact rationals; it gives B_1 = +1/2, the other numbers as they are.
    std::vector<mpq_class> a(n + 1);
    for (int m = 0; m <= n; ++m) {
        a[m] = mpq_class(1, m + 1);
        for (int j = m; j >= 1; --j) {
            a[j - 1] = j * (a[j - 1] - a[j]);
        }
    }
    return rounded(a[0]);
}

Outcome<double> cerf(double x) {
    if (std::isnan(x)) return Reason::Undefined;
    return numeric::value_at(numeric::Erf, x);
}

Outcome<double> cerfc(double x) {
    if (std::isnan(x)) return Reason::Undefined;
    return numeric::value_at(numeric::Erfc, x);
}

Outcome<double> digamma(const mpq_class& x) {
    if (x <= 0 && whole(x)) return Reason::Undefined;
    if (x >= -1) return numeric::value_at(numeric::Digamma, x);
    // Far below 0 x's own bits would not reach its fraction f, where the poles lie:
    // psi(x) = psi(1 - x) - pi cot(pi f), and cot(pi f) = -cot(pi (1 - f)) for f above 1/2.
    mpz_class below;
    mpq_class f = fraction(x, below);
    const bool upper = f > mpq_class(1, 2);
    if (upper) f = 1 - f;
    const mpq_class w = 1 - x;
    return numeric::round_proven([&](arb_ptr r, slong bits) -> Why {
        numeric::Ball a, c;
        numeric::set_ball(a, w, bits + 16);
        arb_digamma(r, a, bits);
        numeric::set_ball(c, f, bits + 16);
        arb_cot_pi(c, c, bits);
        arb_const_pi(a, bits);
        arb_mul(c, c, a, bits);
        if (upper) arb_add(r, r, c, bits);
        else arb_sub(r, r, c, bits);
        return std::nullopt;
    });
}

Outcome<double> gamma(const mpq_class& x) {
    if (x <= 0 && whole(x)) return Reason::Undefined;
    // A whole number's Gamma is a factorial, exactly (past 171 beyond the range).
    if (whole(x) && x <= 200) return rounded(mpq_class(factorial(x.get_num().get_ui() - 1)));
    if (x >= -1) return numeric::value_at(numeric::Gamma, x);
    // As for psi: Gamma(x) = pi / (sin(pi x) Gamma(1 - x)), sin(pi x) = (-1)^floor(x) sin(pi f),
    // and sin(pi f) = sin(pi (1 - f)).
    mpz_class below;
    mpq_class f = fraction(x, below);
    if (f > mpq_class(1, 2)) f = 1 - f;
    const bool negative = mpz_odd_p(below.get_mpz_t()) != 0;
    const mpq_class w = 1 - x;
    // |sin(pi f)| >= 2 f is no smaller than 1 / f's denominator, and Gamma(w) >= sqrt(2 pi / w)
    // (w / e)^w: past 2^1100 times that denominator, the value lies below the range at once.
    const double wd = w.get_d(), den_bits = static_cast<double>(mpz_sizeinbase(f.get_den_mpz_t(), 2));
    if (wd > 100 && (std::isinf(wd) || wd * std::log2(wd / std::numbers::e) - std::log2(wd) > den_bits + 1100))
        return Reason::OutOfRange;
    return numeric::round_proven([&](arb_ptr r, slong bits) -> Why {
        numeric::Ball a, s;
        numeric::set_ball(a, w, bits + 16);
        arb_gamma(r, a, bits);
        numeric::set_ball(s, f, bits + 16);
        arb_sin_pi(s, s, bits);
        arb_mul(r, r, s, bits);
        arb_const_pi(a, bits);
        arb_div(r, a, r, bits);
        if (negative) arb_neg(r, r);
        return std::nullopt;
    });
}

Outcome<double> cerf(const mpq_class& x) { return numeric::value_at(numeric::Erf, x); }

Outcome<double> cerfc(const mpq_class& x) { return numeric::value_at(numeric::Erfc, x); }

namespace {
// J_nu(x) or Y_nu(x) for x > 0: the paths that make their choices on doubles where x lies in the
// double range, else Arb's at x's own bits.
Outcome<double> bessel_at(const mpq_class& nu, const mpq_class& x, bool y) {
    if (x >= DBL_MIN && x <= DBL_MAX) return bessel(nu, x, y);
    return bessel_exact(nu, x, y);
}
}  // namespace

Outcome<double> besselj(const mpq_class& x, const mpq_class& n) {
    if (x == 0) {
        if (n == 0) return 1.0;
        if (n > 0 || whole(n)) return 0.0;
        return Reason::Undefined;  // infinite
    }
    if (whole(n)) {
        // J_-n = (-1)^n J_n and J_n(-x) = (-1)^n J_n(x).
        const Outcome<double> j = bessel_at(abs(n), abs(x), false);
        const bool odd_order = mpz_odd_p(n.get_num_mpz_t()) != 0;
        return j && odd_order && ((n < 0) != (x < 0)) ? Outcome<double>(-*j) : j;
    }
    if (x < 0) return Reason::Undefined;  // a complex value
    if (const mpq_class m = -n - mpq_class(1, 2); m >= 0 && whole(m)) {
        // J_-(m+1/2) = (-1)^(m+1) Y_m+1/2
        const Outcome<double> y = bessel_at(-n, x, true);
        return y && !mpz_odd_p(m.get_num_mpz_t()) ? Outcome<double>(-*y) : y;
    }
    return bessel_at(n, x, false);
}

Outcome<double> bessely(const mpq_class& x, const mpq_class& n) {
    if (!(x > 0)) return Reason::Undefined;  // infinite at 0, complex below
    if (whole(n)) {
        const Outcome<double> y = bessel_at(abs(n), x, true);  // Y_-n = (-1)^n Y_n
        return y && n < 0 && mpz_odd_p(n.get_num_mpz_t()) ? Outcome<double>(-*y) : y;
    }
    if (const mpq_class m = -n - mpq_class(1, 2); m >= 0 && whole(m)) {
        // Y_-(m+1/2) = (-1)^m J_m+1/2: tiny where J is, however large Y_m+1/2 grows
        const Outcome<double> j = bessel_at(-n, x, false);
        return j && mpz_odd_p(m.get_num_mpz_t()) ? Outcome<double>(-*j) : j;
    }
    return bessel_at(n, x, true);
}

Outcome<double> besselj(double x, double n) {
    if (!vb::finite(x) || !vb::finite(n)) return Reason::Undefined;
    return besselj(mpq_class(x), mpq_class(n));
}

Outcome<double> bessely(double x, double n) {
    if (!vb::finite(x) || !vb::finite(n)) return Reason::Undefined;
    return bessely(mpq_class(x), mpq_class(n));
}

namespace {
// The value into the display, where it stays behind the rounded text for the next key; or the
// reason there is none, said once.
void result(CalcEngine& eng, const Outcome<double>& r) {
    if (r) eng.set_result(*r);
    else eng.fail(numeric::reason_text(r.reason()));
}
}  // namespace

void key(CalcEngine& eng, Key k) {
    // The exact value behind the display, every digit typed, of any size.
    const std::optional<functions::Number> n = eng.display_exact();
    const std::optional<double> shown = n ? std::nullopt : eng.display_value();
    if (!n && !shown) {
        eng.fail(numeric::reason_text(Reason::OutOfRange));  // the dot reader fails only past the range
        return;
    }
    const mpq_class x = n ? n->rational() : mpq_class(*shown);
    switch (k) {
    case Key::DiGamma: return result(eng, digamma(x));
    case Key::Gamma: return result(eng, gamma(x));
    case Key::Erf: return result(eng, cerf(x));
    case Key::Erfc: return result(eng, cerfc(x));
    case Key::Bernoulli:
        if (!whole(x)) {
            vb::MsgBox(Module1::trad(QString(), QStringLiteral("Nombres Entiers seulement !")), vb::vbOKOnly);
            return;
        }
        if (x > 40) {
            vb::MsgBox(Module1::trad(QString(), QStringLiteral("< = 40 !")), vb::vbOKOnly);
            return;
        }
        return result(eng, bernoulli(x.get_d()));  // a whole number up to 40, or one below 0
    }
}

void bessel_key(CalcEngine& eng, int index, const QString& bn) {
    const std::optional<double> n = vb::read_box(bn);
    if (!n || std::fabs(*n) > kMaxOrder) {
        eng.fail(numeric::reason_text(Reason::BadNumber));
        return;
    }
    Outcome<double> r = Reason::OutOfRange;
    if (const auto v = eng.display_exact()) {
        // x is the exact value behind the display, every digit, and the order is taken as typed
        // too: next to 0 the value moves with the order's last bits (the log of x / 2, some 900,
        // times the double's error).
        const auto typed = functions::Number::read(bn);
        const mpq_class order = typed && typed->value() == *n ? typed->rational() : mpq_class(*n);
        r = index == 0 ? besselj(v->rational(), order) : bessely(v->rational(), order);
    } else if (const std::optional<double> x = eng.display_value()) {
        r = index == 0 ? besselj(*x, *n) : bessely(*x, *n);
    }
    result(eng, r);
    if (r) eng.set_last_key(QStringLiteral("NUMS"));
}

}  // namespace SpecialFunctions
