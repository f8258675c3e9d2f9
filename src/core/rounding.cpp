#include "rounding.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include <flint/fmpz.h>

namespace numeric {

// ---- Exact decimals.

mpz_class whole_power_of_ten(unsigned long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

mpq_class power_of_ten(long e) {
    const mpz_class p = whole_power_of_ten(static_cast<unsigned long>(std::labs(e)));
    return e >= 0 ? mpq_class(p) : mpq_class(mpz_class(1), p);
}

mpq_class decimal_value(const mpz_class& coef, long exp) {
    if (exp >= 0) return mpq_class(coef * whole_power_of_ten(static_cast<unsigned long>(exp)));
    mpq_class q(coef, whole_power_of_ten(static_cast<unsigned long>(-exp)));
    q.canonicalize();
    return q;
}

long decimal_exponent(const mpq_class& x) {
    const mpq_class m = abs(x);
    // An estimate from the leading bits of the terms, of any size (no logarithm to work).
    long n_exp = 0, d_exp = 0;
    const double n = mpz_get_d_2exp(&n_exp, m.get_num_mpz_t()), d = mpz_get_d_2exp(&d_exp, m.get_den_mpz_t());
    long e = static_cast<long>(std::floor(std::log10(n / d) + static_cast<double>(n_exp - d_exp) * 0.30102999566398120));
    while (m >= power_of_ten(e + 1)) ++e;  // the estimate may be one off near a power of 10
    while (m < power_of_ten(e)) --e;
    return e;
}

mpz_class half_even(const mpz_class& n, int above) {
    if (above > 0 || (above == 0 && mpz_odd_p(n.get_mpz_t()))) return n + 1;
    return n;
}

mpz_class half_even(const mpq_class& x) {
    mpz_class n, rest;
    mpz_fdiv_qr(n.get_mpz_t(), rest.get_mpz_t(), x.get_num().get_mpz_t(), x.get_den().get_mpz_t());
    return half_even(n, cmp(mpz_class(2 * rest), x.get_den()));
}

mpq_class to_decimals(const mpq_class& x, long decimals) {
    mpq_class r = half_even(mpq_class(x * power_of_ten(decimals))) * power_of_ten(-decimals);
    r.canonicalize();
    return r;
}

// ---- 15 significant digits.

Digits digits15(mpfr_srcptr v) {
    Digits out;
    char* s = mpfr_get_str(nullptr, &out.exp10, 10, 15, v, MPFR_RNDN);
    out.text = s;
    mpfr_free_str(s);
    return out;
}

Digits digits15(const mpq_class& q) {
    Digits out;
    if (q == 0) return out;
    long first = decimal_exponent(q);
    mpz_class n = half_even(mpq_class(abs(q) * power_of_ten(14 - first)));
    const mpq_class high = power_of_ten(15);
    if (n == high.get_num()) {  // 9,99...95 carried to 10
        n /= 10;
        ++first;
    }
    out.text = (q < 0 ? "-" : "") + n.get_str();
    out.exp10 = first + 1;
    return out;
}

// ---- The ends of the ranges.

Outcome<float> to_single(const mpq_class& exact) {
    if (exact == 0) return 0.0F;
    Big f(24);
    mpfr_set_q(f, exact.get_mpq_t(), MPFR_RNDN);
    // A single's normal range: [2^-126, 2^128), MPFR's exponent one more than IEEE's.
    const mpfr_exp_t e = mpfr_get_exp(f);
    if (e > 128 || e < -125) return Reason::OutOfRange;
    return mpfr_get_flt(f, MPFR_RNDN);
}

Outcome<float> to_single(double v) {
    if (std::isnan(v)) return Reason::Undefined;
    if (std::isinf(v)) return Reason::OutOfRange;
    return to_single(mpq_class(v));
}

mpq_class written_value(const mpq_class& text_value) {
    const mpq_class a = abs(text_value);
    for (const double end : {DBL_MAX, DBL_MIN}) {
        const mpq_class e(end);
        const bool outside = end == DBL_MAX ? a > e : (a != 0 && a < e);
        if (outside && digits15(a) == digits15(e)) return text_value < 0 ? mpq_class(-e) : e;
    }
    return text_value;
}

// ---- Rounded once.

namespace {

// Defined with the balls below: a ball's rounding where double arithmetic tells it.
std::optional<Outcome<double>> quick_rounding(arb_srcptr ball);

// One precision's answer: a reason, or the double and the exact value's 15 digits.
struct Rounded {
    std::optional<Reason> why;
    double d = 0;
    Digits digits;  // the exact value's 15 significant digits, "" for 0
    bool operator==(const Rounded&) const = default;
};

Rounded settle(mpfr_srcptr r) {
    Rounded out;
    if (mpfr_nan_p(r)) out.why = Reason::Undefined;
    else if (mpfr_inf_p(r)) out.why = mpfr_divby0_p() ? Reason::Undefined : Reason::OutOfRange;
    else if (mpfr_zero_p(r)) out.why = mpfr_underflow_p() ? std::optional(Reason::OutOfRange) : std::nullopt;
    else if (mpfr_overflow_p() || mpfr_underflow_p()) out.why = Reason::OutOfRange;
    if (out.why || mpfr_zero_p(r)) return out;
    Big d(53);
    mpfr_set(d, r, MPFR_RNDN);
    // A double's normal range: [2^-1022, 2^1024), MPFR's exponent one more than IEEE's.
    const mpfr_exp_t e = mpfr_get_exp(d);
    if (e > 1024 || e < -1021) {
        out.why = Reason::OutOfRange;
        return out;
    }
    out.d = mpfr_get_d(d, MPFR_RNDN);
    out.digits = digits15(r);
    return out;
}

Digits digits_of(double v) {
    Big d(53);
    mpfr_set_d(d, v, MPFR_RNDN);
    return digits15(d);
}

// The nearest double, or the next one toward the exact value where only that one writes as the
// exact value's 15 digits. `side` is the sign of the exact value minus a double.
Outcome<double> finish(const Rounded& a, const std::function<int(double)>& side) {
    if (a.why) return *a.why;
    if (a.digits.text.empty()) return 0.0;
    if (digits_of(a.d) == a.digits) return in_range(a.d);
    const int s = side(a.d);
    if (s == 0) return in_range(a.d);
    const double n = std::nextafter(a.d, s > 0 ? HUGE_VAL : -HUGE_VAL);
    if (digits_of(n) == a.digits) return in_range(n);
    return in_range(a.d);
}

}  // namespace

Outcome<double> round_once(const mpq_class& exact) {
    if (exact == 0) return 0.0;
    {
        // A ball of 128 bits around it decides but within 2^-128 of a boundary, in double
        // arithmetic, where the text conversions below are slow.
        Ball b;
        set_ball(b, exact, 128);
        if (const auto d = quick_rounding(b)) return *d;
    }
    // Straight to the double (MPFR rounds a rational correctly) and to 15 digits: a rational
    // can lie closer to a rounding midpoint than any working precision tells.
    Big d(53);
    mpfr_clear_flags();
    mpfr_set_q(d, exact.get_mpq_t(), MPFR_RNDN);
    Rounded a = settle(d);
    if (!a.why) a.digits = digits15(exact);
    return finish(a, [&](double v) { return cmp(exact, mpq_class(v)); });
}

Outcome<double> round_once(mpfr_srcptr exact) {
    mpfr_clear_flags();
    const Rounded a = settle(exact);
    return finish(a, [&](double d) { return mpfr_cmp_d(exact, d); });
}

// ---- The double behind the display of an exact number.

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

// The double nearest to coef * 10^exp.
double nearest(i128 coef, long exp) {
    if (coef == 0) return 0;
    const bool minus = coef < 0;
    const u128 m = minus ? -static_cast<u128>(coef) : static_cast<u128>(coef);
    // Both factors exact as doubles: one rounding.
    static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (m <= (u128(1) << 53) && exp >= -22 && exp <= 22) {
        const double x = static_cast<double>(m);
        const double r = exp >= 0 ? x * kExact[exp] : x / kExact[-exp];
        return minus ? -r : r;
    }
    char buf[64];
    char* p = buf + 40;
    char* const digits_end = p;
    for (u128 n = m; n > 0; n /= 10) *--p = static_cast<char>('0' + static_cast<int>(n % 10));
    if (minus) *--p = '-';
    char* e = digits_end;
    *e++ = 'e';
    e = std::to_chars(e, buf + sizeof buf, exp).ptr;
    double r = 0;
    const auto [ptr, ec] = std::from_chars(p, e, r);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Past the double range either way: an infinity or a 0 that the caller refuses.
        const double big = exp > 0 ? HUGE_VAL : 0.0;
        return minus ? -big : big;
    }
    return r;
}

}  // namespace

mpz_class to_mpz(__int128 v) {
    const u128 m = v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v);
    mpz_class z = static_cast<unsigned long>(m >> 64);
    z <<= 64;
    z += static_cast<unsigned long>(static_cast<uint64_t>(m));
    return v < 0 ? mpz_class(-z) : z;
}

long decimal_magnitude(const mpq_class& q) {
    const long bits = size_in_bits(q);
    return static_cast<long>(static_cast<double>(bits) * 0.30103);
}

std::pair<double, bool> shown_double(const mpq_class& q) {
    {
        // The nearest double, when every value within half an ulp of it has its 15 digits
        // (rounding to 15 digits never goes down as the value goes up): what round_once gives.
        Big d(53);
        mpfr_set_q(d, q.get_mpq_t(), MPFR_RNDN);
        const double v = mpfr_get_d(d, MPFR_RNDN);
        if (in_range(v) && v != 0) {
            char lo[32], hi[32];
            const auto e1 = std::to_chars(lo, lo + sizeof lo, std::nextafter(v, -HUGE_VAL), std::chars_format::scientific, 14).ptr;
            const auto e2 = std::to_chars(hi, hi + sizeof hi, std::nextafter(v, HUGE_VAL), std::chars_format::scientific, 14).ptr;
            if (e1 - lo == e2 - hi && std::memcmp(lo, hi, static_cast<size_t>(e1 - lo)) == 0 &&
                in_range(std::nextafter(v, -HUGE_VAL)) && in_range(std::nextafter(v, HUGE_VAL)))
                return {v, true};
        }
    }
    if (const Outcome<double> r = round_once(q)) return {*r, true};
    const long m = decimal_magnitude(q);
    if (m > 0) return {sgn(q) < 0 ? -DBL_MAX : DBL_MAX, false};
    if (m < -400) return {0.0, false};
    return {mpq_class(q).get_d(), false};
}

std::pair<double, bool> shown_double(__int128 coef, long exp) {
    // Up to 15 digits the nearest double writes the decimal itself.
    constexpr i128 k15 = 1000000000000000;
    if (coef < k15 && coef > -k15) {
        const double v = nearest(coef, exp);
        return {std::isinf(v) ? std::copysign(DBL_MAX, v) : v, v != 0 && in_range(v)};
    }
    return shown_double(decimal_value(to_mpz(coef), exp));
}

// ---- Decided by a bound.

namespace {

void set_fmpz(fmpz_t out, const mpz_class& z) { fmpz_set_mpz(out, z.get_mpz_t()); }

// An Arb number's exact value in an MPFR number of as many bits.
class Exactly {
public:
    explicit Exactly(const arf_t a) : v_(std::max<slong>(arf_bits(a), 2)) { arf_get_mpfr(v_, a, MPFR_RNDN); }
    operator mpfr_srcptr() const { return v_; }  // NOLINT

private:
    Big v_;
};

// Past the double range by far, either way: MPFR's own exponents end before Arb's.
enum class Far { No, Above, Below };
Far far_from_doubles(const arf_t a) {
    if (arf_is_zero(a)) return Far::No;
    if (arf_cmpabs_2exp_si(a, 2000) > 0) return Far::Above;
    if (arf_cmpabs_2exp_si(a, -2000) < 0) return Far::Below;
    return Far::No;
}

}  // namespace

void set_ball(arb_ptr r, const mpq_class& q, slong bits) {
    fmpz_t n, d;
    fmpz_init(n);
    fmpz_init(d);
    set_fmpz(n, q.get_num());
    set_fmpz(d, q.get_den());
    if (fmpz_is_one(d)) {
        arb_set_round_fmpz(r, n, bits);
    } else if (const slong twos = fmpz_val2(d); fmpz_bits(d) == static_cast<flint_bitcnt_t>(twos) + 1) {
        arb_set_round_fmpz(r, n, bits);  // a power of two below: no division
        arb_mul_2exp_si(r, r, -twos);
    } else {
        arb_fmpz_div_fmpz(r, n, d, bits);
    }
    fmpz_clear(n);
    fmpz_clear(d);
}

Turns turns_of(const mpq_class& x, slong w) {
    // x / (2 pi) 2^p = n c / d + n e / d for c = floor(2^p / (2 pi)) and |e| < 2: its floor t
    // less whole turns leaves t mod 2^p, off by at most 1 + 2 |x| < 2^(size + 2), 2^-(w + 4) of a
    // turn with p = size + w + 6. One product where a quotient of 2^p by pi would take three.
    const long size = std::max<long>(size_in_bits(x) + 1, 0);
    Turns t;
    t.p = size + w + 6;
    // c for the largest p asked so far (rounded up to a multiple of 4096, so that a few sizes
    // share it), shifted down: floor(floor(y) / 2^k) = floor(y / 2^k).
    thread_local mpz_class c_most;
    thread_local slong p_most = 0;
    if (t.p > p_most) {
        p_most = (t.p / 4096 + 1) * 4096;
        Ball y;
        arb_const_pi(y, p_most + 64);
        arb_inv(y, y, p_most + 64);
        arb_mul_2exp_si(y, y, p_most - 1);  // within 2^-60 of 2^p / (2 pi)
        fmpz_t c;
        fmpz_init(c);
        arf_get_fmpz(c, arb_midref(static_cast<arb_srcptr>(y)), ARF_RND_FLOOR);
        fmpz_get_mpz(c_most.get_mpz_t(), c);
        fmpz_clear(c);
    }
    mpz_class c;
    mpz_fdiv_q_2exp(c.get_mpz_t(), c_most.get_mpz_t(), static_cast<mp_bitcnt_t>(p_most - t.p));
    mpz_mul(t.f.get_mpz_t(), x.get_num_mpz_t(), c.get_mpz_t());
    if (mpz_cmp_ui(x.get_den_mpz_t(), 1) != 0) mpz_fdiv_q(t.f.get_mpz_t(), t.f.get_mpz_t(), x.get_den_mpz_t());
    mpz_fdiv_r_2exp(t.f.get_mpz_t(), t.f.get_mpz_t(), static_cast<mp_bitcnt_t>(t.p));
    return t;
}

void reduced_angle(arb_ptr r, const mpq_class& x, slong bits) {
    const long size = size_in_bits(x);
    if (size < 8) {
        set_ball(r, x, bits + 16);
        return;
    }
    const slong w = bits + 64;
    const Turns t = turns_of(x, w);
    fmpz_t f;
    fmpz_init(f);
    fmpz_set_mpz(f, t.f.get_mpz_t());
    arb_set_fmpz(r, f);
    fmpz_clear(f);
    arb_mul_2exp_si(r, r, -t.p);
    arb_set_round(r, r, w + 8);
    arb_add_error_2exp_si(r, -(w + 4));
    Ball turn;
    arb_const_pi(turn, bits + 32);
    arb_mul_2exp_si(turn, turn, 1);
    arb_mul(r, r, turn, bits + 16);
}

bool every_point_past(arb_srcptr x, slong e) {
    mag_t m;
    mag_init(m);
    arb_get_mag_lower(m, x);
    const bool past = mag_cmp_2exp_si(m, e) > 0;
    mag_clear(m);
    return past;
}

int far_power(arb_srcptr x, arb_srcptr y) {
    if (arb_contains_zero(x)) return 0;
    Ball size;
    arb_abs(size, x);
    arb_log(size, size, 64);
    arb_mul(size, size, y, 64);
    if (!every_point_past(size, kFarBits)) return 0;
    return arb_is_positive(size) ? 1 : -1;
}

void reduced_angle(arb_ptr r, arb_srcptr x, slong bits) {
    const slong size = arf_abs_bound_lt_2exp_si(arb_midref(x));
    if (size < 8 || size > (slong(1) << 24)) {
        arb_set(r, x);
        return;
    }
    // No more bits than the ball holds below its turns. Its midpoint, a dyadic number, loses
    // whole turns as an exact angle does; the radius stays.
    const slong good = std::min(bits, std::max<slong>(arb_rel_accuracy_bits(x) - size, 0) + 64);
    fmpz_t m, e;
    fmpz_init(m);
    fmpz_init(e);
    arf_get_fmpz_2exp(m, e, arb_midref(x));
    mpq_class mid;
    fmpz_get_mpz(mid.get_num_mpz_t(), m);
    const slong shift = fmpz_get_si(e);
    if (shift >= 0) mpz_mul_2exp(mid.get_num_mpz_t(), mid.get_num_mpz_t(), static_cast<mp_bitcnt_t>(shift));
    else mpz_mul_2exp(mid.get_den_mpz_t(), mid.get_den_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
    fmpz_clear(m);
    fmpz_clear(e);
    mag_t radius;
    mag_init_set(radius, arb_radref(x));
    reduced_angle(r, mid, good);
    arb_add_error_mag(r, radius);
    mag_clear(radius);
}

namespace {


// Whether m = (2 t + s) 10^k / 2 lies below |x| (1), on it (0) or above it (-1), exactly: k of
// either sign, t a whole number below 10^15, s = +-1.
int above_midpoint(mpfr_srcptr x, std::uint64_t t, int s, long k) {
    const unsigned long j = static_cast<unsigned long>(std::labs(k));
    const unsigned long odd = 2 * t + s;
    const auto fives_bits = static_cast<mpfr_prec_t>(2.33 * static_cast<double>(j)) + 64;
    Big fives(fives_bits);
    mpfr_ui_pow_ui(fives, 5, j, MPFR_RNDN);  // exact at these bits
    if (k >= 0) {
        Big m(fives_bits + 64);
        mpfr_mul_ui(m, fives, odd, MPFR_RNDN);  // exact
        mpfr_mul_2si(m, m, k - 1, MPFR_RNDN);
        return mpfr_cmpabs(x, m);
    }
    // |x| 10^j 2 against 2 t + s.
    Big y(mpfr_get_prec(x) + fives_bits);
    mpfr_abs(y, x, MPFR_RNDN);
    mpfr_mul(y, y, fives, MPFR_RNDN);  // exact
    mpfr_mul_2si(y, y, static_cast<long>(j) + 1, MPFR_RNDN);
    return mpfr_cmp_ui(y, odd);
}

// Every value from lo to hi nearest to one normal double d and strictly between the two 15-digit
// midpoints around d's own 15 digits: each has d's 15 digits, so d is what round_once gives them
// all. Decided with exact products, where the test in doubles (near_double) cannot tell and the
// text conversions of round_once would be slow.
std::optional<Outcome<double>> between_midpoints(mpfr_srcptr lo, mpfr_srcptr hi, double d) {
    const double a = std::fabs(d);
    if (!(a > 0x1p-1000 && a < 0x1p1000)) return std::nullopt;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, a, std::chars_format::scientific, 14).ptr;
    // "d.dddddddddddddde+XX": the 15 digits t and the power of ten of the last, k.
    if (end - text < 18 || text[1] != '.' || text[16] != 'e') return std::nullopt;
    std::uint64_t t = static_cast<std::uint64_t>(text[0] - '0');
    for (int i = 2; i < 16; ++i) t = 10 * t + static_cast<std::uint64_t>(text[i] - '0');
    long e = 0;
    if (std::from_chars(text[17] == '+' ? text + 18 : text + 17, end, e).ec != std::errc()) return std::nullopt;
    // At a power of ten the neighbouring midpoints lie one digit further apart: left to round_once.
    if (t == 100000000000000ULL || t == 999999999999999ULL) return std::nullopt;
    const long k = e - 14;
    const bool minus = d < 0;
    mpfr_srcptr smaller = minus ? hi : lo, larger = minus ? lo : hi;  // in size
    if (above_midpoint(smaller, t, -1, k) > 0 && above_midpoint(larger, t, 1, k) < 0) return Outcome<double>(d);
    return std::nullopt;
}

}  // namespace

std::optional<Outcome<double>> rounds_alike(mpfr_srcptr lo, mpfr_srcptr hi) {
    if (mpfr_nan_p(lo) || mpfr_nan_p(hi)) return std::nullopt;
    if (mpfr_sgn(lo) != mpfr_sgn(hi)) return std::nullopt;  // 0 or a change of sign inside
    if (mpfr_zero_p(lo)) return Outcome<double>(0.0);
    // Both ends nearest to one normal double d, between the midpoints around its 15 digits.
    if (const double a = mpfr_get_d(lo, MPFR_RNDN); a == mpfr_get_d(hi, MPFR_RNDN))
        if (const auto d = between_midpoints(lo, hi, a)) return d;
    const Outcome<double> a = round_once(lo), b = round_once(hi);
    if (a && b) {
        if (*a == *b && digits15(lo) == digits15(hi)) return a;
        return std::nullopt;
    }
    // Both past the same end: above the largest double, or below the smallest normal one.
    if (!a && !b && a.reason() == b.reason() && (mpfr_get_exp(lo) > 0) == (mpfr_get_exp(hi) > 0)) return a;
    return std::nullopt;
}

namespace {

// 10^-k as a double-double within 2^-105 of it, for k in [-310, 300].
struct Tens {
    double hi, lo;
};
const Tens& tens(long k) {
    static const std::vector<Tens> table = [] {
        std::vector<Tens> t;
        Big v(256), rest(256);
        for (long e = -310; e <= 300; ++e) {
            mpfr_set_ui(v, 10, MPFR_RNDN);
            mpfr_pow_si(v, v, -e, MPFR_RNDN);
            const double hi = mpfr_get_d(v, MPFR_RNDN);
            mpfr_sub_d(rest, v, hi, MPFR_RNDN);
            t.push_back({hi, mpfr_get_d(rest, MPFR_RNDN)});
        }
        return t;
    }();
    return table[static_cast<size_t>(k + 310)];
}

// The same as between_midpoints in double arithmetic whose every rounding is bounded: the
// values |d| + low .. |d| + high (low <= high, bounds worked outward) lie within half the spacing
// of the doubles around d and, scaled by 10^-k, inside the distances from |d| to the midpoints
// (t +- 1/2) 10^k around d's 15 digits t. Each figure is exact but for two or three roundings
// of 2^-53 relative, counted as 2^-50.
std::optional<Outcome<double>> near_double(double d, double lo, double hi) {
    const double a = std::fabs(d);
    if (!(a > 0x1p-960 && a < 0x1p1000) || !std::isfinite(lo) || !std::isfinite(hi)) return std::nullopt;
    const double low = lo - 0x1p-50 * std::fabs(lo), high = hi + 0x1p-50 * std::fabs(hi);
    // The spacing of the doubles above |d|, and below it (half that at a power of two).
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const std::uint64_t biased = bits >> 52;
    const double ulp = std::bit_cast<double>((biased - 52) << 52);
    const double ulp_below = (bits & ((std::uint64_t(1) << 52) - 1)) == 0 ? ulp / 2 : ulp;
    if (!(-low < ulp_below / 2 && high < ulp / 2)) return std::nullopt;

    // |d| 10^-k = q + r exactly (r tiny beside q), q in [10^14, 10^15): by a product and its
    // error for k <= 0, by a quotient and its remainder above. Past the powers of ten that are
    // doubles, by a product with 10^-k as a double-double: then within 2^-54 + 2^-53 |r| of it
    // (`inexact`), and only where |d| keeps that far from its own digits' midpoints.
    static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const long twos = static_cast<long>(biased) - 1023;  // |d| in [2^twos, 2^(twos + 1))
    long k = static_cast<long>(std::floor(static_cast<double>(twos) * 0.30102999566398120)) - 14;
    double q = 0, r = 0, p = 1;
    bool inexact = false;
    const auto scale = [&] {
        inexact = k < -22 || k > 22;
        if (inexact) {
            const Tens& ten = tens(k);
            p = ten.hi;
            q = a * p;
            r = std::fma(a, p, -q) + a * ten.lo;
            return;
        }
        p = kTens[std::labs(k)];
        if (k <= 0) {
            q = a * p;
            r = std::fma(a, p, -q);
        } else {
            q = a / p;
            r = std::fma(-q, p, a) / p;
        }
    };
    if (k < -310 || k > 299) return std::nullopt;
    scale();
    if (q >= 1e15) {
        ++k;
        scale();
    }
    if (q < 1e14 || q >= 1e15) return std::nullopt;
    // The 15 digits nearest q: |d|'s own when |d| lies between the midpoints around them, as
    // shown below.
    // q + r decides a tie of q itself (its last bits may be a half).
    double t = std::nearbyint(q);
    if (q - t == 0.5 && r > 0) t += 1;
    else if (t - q == 0.5 && r < 0) t -= 1;
    if (t < 1e14 || t > 1e15) return std::nullopt;
    const auto scaled = [&](double v) { return (inexact || k <= 0 ? v * p : v / p) * (1 + 0x1p-50); };  // above v 10^-k
    // The midpoints lie half a unit from t, but a tenth of that below 10^14 (the digits below a
    // power of ten go a place further) and ten times it above 10^15. q - t is exact.
    const double half_below = t == 1e14 ? 0.05 : 0.5, half_above = t == 1e15 ? 5 : 0.5;
    const double below = ((q - t) + half_below) + r;
    const double above = ((t - q) + half_above) - r;
    const double extra = inexact ? 0x1p-52 : 0;
    const double slack = 0x1p-50 * (std::fabs(below) + std::fabs(above) + std::fabs(r)) + extra;
    if (inexact && !(below > slack && above > slack)) return std::nullopt;  // t may be off by one
    const double down = low < 0 ? scaled(-low) : 0, up = high > 0 ? scaled(high) : 0;
    if (below - slack > down && above - slack > up) return Outcome<double>(d);
    // Or all past one of those midpoints and short of the next one: their 15 digits are t + 1 (or
    // t - 1), not d's, and round_once gives the next double toward them where that double writes
    // as those digits, else d. Only where both midpoints lie a unit apart (no power of ten near).
    const auto scaled_down = [&](double v) { return (inexact || k <= 0 ? v * p : v / p) * (1 - 0x1p-50); };  // below v 10^-k
    int step = 0;
    if (low > 0 && t + 1 < 1e15) {
        const double next = ((t - q) + 1.5) - r;  // up to t + 3/2
        if (scaled_down(low) > above + slack && up < next - 0x1p-50 * (std::fabs(next) + std::fabs(r)) - extra) step = 1;
    } else if (high < 0 && t - 2 >= 1e14) {
        const double next = ((q - t) + 1.5) + r;  // down to t - 3/2
        if (scaled_down(-high) > below + slack && down < next - 0x1p-50 * (std::fabs(next) + std::fabs(r)) - extra) step = -1;
    }
    if (step == 0) return std::nullopt;
    // The next double's 15 digits, as t is |d|'s: n 10^-k = qn + rn, qn rounded and rn exact but
    // for one rounding that keeps its sign.
    const double n = std::nextafter(a, step > 0 ? HUGE_VAL : 0.0);
    double qn = 0, rn = 0;
    if (inexact) {
        qn = n * p;
        rn = std::fma(n, p, -qn) + n * tens(k).lo;
    } else if (k <= 0) {
        qn = n * p;
        rn = std::fma(n, p, -qn);
    } else {
        qn = n / p;
        rn = std::fma(-qn, p, n) / p;
    }
    double tn = std::nearbyint(qn);
    if (qn - tn == 0.5 && rn > 0) tn += 1;
    else if (tn - qn == 0.5 && rn < 0) tn -= 1;
    if (inexact) {  // tn may be off by one near a midpoint
        const double bn = ((qn - tn) + 0.5) + rn, an = ((tn - qn) + 0.5) - rn;
        const double slack_n = 0x1p-50 * (std::fabs(bn) + std::fabs(an) + std::fabs(rn)) + extra;
        if (!(bn > slack_n && an > slack_n)) return std::nullopt;
    }
    const double chosen = tn == t + step ? n : a;
    return Outcome<double>(d < 0 ? -chosen : chosen);
}

// A ball's points as offsets from its midpoint's nearest double: mid - d (exact in Arb, then
// rounded outward) -+ the radius (an upper bound).
std::optional<Outcome<double>> quick_rounding(arb_srcptr ball) {
    const double d = arf_get_d(arb_midref(ball), ARF_RND_NEAR);
    arf_t gap, nearest;
    arf_init(gap);
    arf_init(nearest);
    arf_set_d(nearest, d);
    arf_sub(gap, arb_midref(ball), nearest, ARF_PREC_EXACT, ARF_RND_DOWN);
    const double g_lo = arf_get_d(gap, ARF_RND_FLOOR), g_hi = arf_get_d(gap, ARF_RND_CEIL);
    arf_clear(gap);
    arf_clear(nearest);
    const double rad = mag_get_d(arb_radref(ball));
    return rounds_alike(d, g_lo - rad, g_hi + rad);
}

}  // namespace

std::optional<Outcome<double>> rounds_alike(double d, double low, double high) {
    if (!(low <= high)) return std::nullopt;
    // In size: from |d|, the offsets turn with a negative d.
    return d > 0 ? near_double(d, low, high) : near_double(d, -high, -low);
}

std::optional<Outcome<double>> rounds_alike(arb_srcptr ball) {
    if (!arb_is_finite(ball)) return std::nullopt;
    if (arb_is_zero(ball)) return Outcome<double>(0.0);
    if (const auto d = quick_rounding(ball)) return d;
    arf_t lo, hi;
    arf_init(lo);
    arf_init(hi);
    const slong bits = arf_bits(arb_midref(ball)) + 64;
    arb_get_lbound_arf(lo, ball, bits);
    arb_get_ubound_arf(hi, ball, bits);
    std::optional<Outcome<double>> out;
    const Far a = far_from_doubles(lo), b = far_from_doubles(hi);
    if (a != Far::No || b != Far::No) {
        if (a == b && arf_sgn(lo) == arf_sgn(hi)) out = Outcome<double>(Reason::OutOfRange);
    } else {
        out = rounds_alike(Exactly(lo), Exactly(hi));
    }
    arf_clear(lo);
    arf_clear(hi);
    return out;
}

namespace {
thread_local const SharedTime* innermost = nullptr;
}

SharedTime::SharedTime(std::function<std::chrono::nanoseconds()> spent) : spent_(std::move(spent)), outer_(innermost) {
    innermost = this;
}

SharedTime::~SharedTime() { innermost = outer_; }

std::chrono::nanoseconds SharedTime::spent() { return innermost ? innermost->spent_() : std::chrono::nanoseconds{0}; }

std::chrono::nanoseconds thread_time() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

Outcome<double> round_proven(const Enclosure& f, std::chrono::milliseconds time, std::chrono::nanoseconds spent) {
    // The thread's own processor time measures the work done, whatever else the machine runs; but
    // reading it costs a system call, more than a first ball at 64 bits that decides: that one is
    // timed on the cheap monotonic clock (no shorter than its processor time), the processor
    // clock read only for the next ones.
    using std::chrono::steady_clock;
    const auto before = SharedTime::spent();  // the time of the work this value is part of
    const auto wall = steady_clock::now();
    Ball r;
    if (const std::optional<Reason> why = f(r, 64)) return *why;
    if (const auto d = rounds_alike(r)) return *d;
    spent = std::max(spent, before);
    auto first = std::chrono::duration_cast<std::chrono::nanoseconds>(steady_clock::now() - wall) + spent;
    // No next precision, at least twice as long as the last, that would end past a key's time.
    const auto too_long = [&] { return first > time || first + 2 * (first - spent) > kKeyTime; };
    if (too_long()) {
        // The wall clock also counts the time the thread waited for a processor: on a busy
        // machine the first ball is timed again, on the processor clock, before giving up.
        if (first - spent > 4 * kKeyTime) return Reason::Undecided;
        const auto begun = thread_time();
        if (const std::optional<Reason> why = f(r, 64)) return *why;
        first = thread_time() - begun + spent;
        if (too_long()) return Reason::Undecided;
    }
    const auto start = thread_time() - first;
    for (slong bits = 128; bits <= (slong(1) << 22); bits *= 2) {
        const auto begun = thread_time();
        if (const std::optional<Reason> why = f(r, bits)) return *why;
        if (const auto d = rounds_alike(r)) return *d;
        const auto now = thread_time();
        if (now - start > time || now - start + 2 * (now - begun) > kKeyTime) break;
    }
    return Reason::Undecided;
}

}  // namespace numeric
