/*
 * Tests the complex routines of Module2 on the records complexe (imaginary part, then real part)
 * and polaire (rho, then theta). Each routine returns an outcome that tests true when it holds a
 * value, reads its parts through -> or *, and on failure gives a numeric::Reason through reason().
 * The tests check exact values, parts that must be exactly 0, powers of 0, the reason for each
 * failure, and results whose naive intermediate steps would leave the double range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/complex_numbers.h"
#include "core/program_state.h"

namespace {

using namespace Module2;
using numeric::Reason;

class ComplexTest : public ::testing::Test {
protected:
    // The expectations compare angles exactly against Module1::pi, so it is set before each test.
    void SetUp() override { Module1::pi = 4 * std::atan(1.0); }
    // A complex from its real and imaginary parts (the record keeps the imaginary part first).
    static complexe z(double re, double im) {
        // Fields are set by name, so callers write z(re, im) in the usual order whatever the
        // record's field order.
        complexe c;
        c.re = re;
        c.im = im;
        return c;
    }
};

TEST_F(ComplexTest, ImaginaryPartComesFirst) {
    // C++20 designated initializers must follow declaration order, so this line compiles only
    // while im is declared before re.
    const complexe c{.im = 2, .re = 1};
    EXPECT_EQ(c.im, 2);
    EXPECT_EQ(c.re, 1);
    // This line compiles only while rho is declared before theta.
    const polaire p{.rho = 3, .theta = 0.5};
    EXPECT_EQ(p.rho, 3);
    EXPECT_EQ(p.theta, 0.5);
}

// Worked values: (1+2i)(3+4i) = 3+4i+6i-8 = -5+10i; (1+2i)/(3+4i) = (1+2i)(3-4i)/25 = (11+2i)/25 =
// 0.44+0.08i; 1/(3+4i) = (3-4i)/25 = 0.12-0.16i.
TEST_F(ComplexTest, Arithmetic) {
    const complexe a = z(1, 2), b = z(3, 4);
    Complex r = c_add(a, b);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->re, 4);
    EXPECT_EQ(r->im, 6);
    // The assignment inside ASSERT_TRUE replaces r and tests the new outcome in one step.
    ASSERT_TRUE(r = c_sub(a, b));
    EXPECT_EQ(r->re, -2);
    EXPECT_EQ(r->im, -2);
    ASSERT_TRUE(r = c_mul(a, b));
    EXPECT_EQ(r->re, -5);
    EXPECT_EQ(r->im, 10);
    ASSERT_TRUE(r = c_div(a, b));
    EXPECT_NEAR(r->re, 0.44, 1e-15);
    EXPECT_NEAR(r->im, 0.08, 1e-15);
    ASSERT_TRUE(r = c_inv(z(3, 4)));
    EXPECT_NEAR(r->re, 0.12, 1e-15);
    EXPECT_NEAR(r->im, -0.16, 1e-15);
    // |3-4i| = sqrt(9+16) = 5; the outcome is dereferenced without a check.
    EXPECT_DOUBLE_EQ(*c_abs(z(3, -4)), 5);
}

TEST_F(ComplexTest, PolarFormAndBack) {
    // -1 has modulus 1, and its angle lies on the boundary of (-pi, pi].
    auto p = c_polar(z(-1, 0));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->rho, 1);
    EXPECT_EQ(p->theta, Module1::pi);  // (-pi, pi]: the negative axis is +pi
    ASSERT_TRUE(p = c_polar(z(0, -2)));
    EXPECT_EQ(p->theta, -Module1::pi / 2);
    const Complex r = c_rect(polaire{.rho = 2, .theta = Module1::pi / 2});
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->re, 0, 1e-15);
    EXPECT_EQ(r->im, 2);
}

TEST_F(ComplexTest, LogExpPowerRoot) {
    Complex r = c_log(z(0, 1));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->re, 0);
    EXPECT_DOUBLE_EQ(r->im, Module1::pi / 2);
    ASSERT_TRUE(r = c_exp(z(0, Module1::pi)));
    EXPECT_DOUBLE_EQ(r->re, -1);
    // log i = i·pi/2, so i·log i = -pi/2 and exp gives about 0.2079 with no imaginary part.
    ASSERT_TRUE(r = c_pow(z(0, 1), z(0, 1)));  // i^i = e^(-pi/2)
    EXPECT_DOUBLE_EQ(r->re, std::exp(-Module1::pi / 2));
    EXPECT_NEAR(r->im, 0, 1e-16);
    ASSERT_TRUE(r = c_sqrt(z(-4, 0)));  // no cos(pi/2) residue in the real part
    EXPECT_EQ(r->re, 0);
    EXPECT_EQ(r->im, 2);
}

// Parts that are 0 within the rounding of the operands are 0; true small parts stay.
TEST_F(ComplexTest, ExactZeroParts) {
    // Each case is computed when the array is built, before any check runs.
    const struct {
        const char* what;
        Complex r;
        double re, im;
    } cases[] = {
        {"sqrt(-4)", c_sqrt(z(-4, 0)), 0, 2},
        {"sqrt(-2i)", c_sqrt(z(0, -2)), 1, -1},
        {"(1+i)^2", c_pow(z(1, 1), z(2, 0)), 0, 2},
        {"(1+i)^-2", c_pow(z(1, 1), z(-2, 0)), 0, -0.5},
        {"(-1)^0.5", c_pow(z(-1, 0), z(0.5, 0)), 0, 1},
        {"(-8)^(1/3)", c_pow(z(-8, 0), z(1.0 / 3, 0)), 1, std::sqrt(3.0)},
        {"exp(i pi)", c_exp(z(0, Module1::pi)), -1, 0},
        {"(0.1+0.3i)/(0.3+0.9i)", c_div(z(0.1, 0.3), z(0.3, 0.9)), 1.0 / 3, 0},
        {"(0.3+0.1i)(0.7+2.1i)", c_mul(z(0.3, 0.1), z(0.7, 2.1)), 0, 0.7},
        {"rect(2, pi/2)", c_rect(polaire{.rho = 2, .theta = Module1::pi / 2}), 0, 2},
        {"1E-20i + 1", c_add(z(0, 1e-20), z(1, 0)), 1, 1e-20},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.r) << c.what;
        EXPECT_NEAR(c.r->re, c.re, 1e-15) << c.what;
        EXPECT_NEAR(c.r->im, c.im, 1e-15) << c.what;
        // Exact equality applies only where the expected part is 0, so a residue such as
        // 2cos(pi/2) ≈ 1.2E-16 fails here even though it passes the 1E-15 tolerance.
        if (c.re == 0) {
            EXPECT_EQ(c.r->re, 0) << c.what;
        }
        if (c.im == 0) {
            EXPECT_EQ(c.r->im, 0) << c.what;
        }
    }
    // Index 10 is the 1E-20i + 1 case, so reordering the table breaks this check; it confirms that
    // a true small part is kept and not rounded to 0.
    EXPECT_EQ(cases[10].r->im, 1e-20);
}

// Powers and the root of 0: |0^b| = 0^Re(b), so 0 for Re(b) > 0; 0^0 is 1 (the empty product,
// as on the keypad); a pole for Re(b) < 0 and no limit for an imaginary b.
TEST_F(ComplexTest, PowersOfZero) {
    // The test treats a default-constructed complexe as 0.
    const complexe zero;
    const struct {
        const char* what;
        complexe b;
        std::optional<complexe> expected;
    } cases[] = {
        {"0^2", z(2, 0), z(0, 0)},
        {"0^1", z(1, 0), z(0, 0)},
        {"0^7", z(7, 0), z(0, 0)},
        {"0^0.5", z(0.5, 0), z(0, 0)},
        {"0^(1+i)", z(1, 1), z(0, 0)},
        {"0^0", z(0, 0), z(1, 0)},
        {"0^-1", z(-1, 0), std::nullopt},
        {"0^-0.5", z(-0.5, 0), std::nullopt},
        {"0^i", z(0, 1), std::nullopt},
        {"0^(-1+i)", z(-1, 1), std::nullopt},
    };
    for (const auto& c : cases) {
        const Complex r = c_pow(zero, c.b);
        // A missing value must agree with a missing expectation, and every missing value must give
        // Undefined.
        ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.what;
        if (c.expected) {
            EXPECT_EQ(r->re, c.expected->re) << c.what;
            EXPECT_EQ(r->im, c.expected->im) << c.what;
        } else {
            EXPECT_EQ(r.reason(), Reason::Undefined) << c.what;
        }
    }
    const Complex r = c_sqrt(zero);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->re, 0);
    EXPECT_EQ(r->im, 0);
}

// Each routine that has no value says why: no value at all, or one past the double range (too
// large, or not 0 and below the smallest normal double, which is never shown as 0).
TEST_F(ComplexTest, EachFailureHasItsReason) {
    const complexe zero;
    const struct {
        const char* what;
        Complex r;
        Reason why;
    } cases[] = {
        {"1 / 0", c_inv(zero), Reason::Undefined},
        {"(1+i) / 0", c_div(z(1, 1), zero), Reason::Undefined},
        {"ln 0", c_log(zero), Reason::Undefined},
        {"0^-2", c_pow(zero, z(-2, 0)), Reason::Undefined},
        {"exp 1000", c_exp(z(1000, 0)), Reason::OutOfRange},
        {"exp -1000", c_exp(z(-1000, 0)), Reason::OutOfRange},
        {"1E200 x 1E200", c_mul(z(1e200, 0), z(1e200, 0)), Reason::OutOfRange},
        {"1E-200 x 1E-200", c_mul(z(1e-200, 1e-200), z(1e-200, 0)), Reason::OutOfRange},
        {"1E300 / 1E-300", c_div(z(1e300, 0), z(1e-300, 0)), Reason::OutOfRange},
        {"1 / 1E308(1+i)", c_inv(z(1e308, 1e308)), Reason::OutOfRange},
        {"1E308 + 1E308", c_add(z(1e308, 0), z(1e308, 0)), Reason::OutOfRange},
        {"3E-308 - 2.9E-308", c_sub(z(3e-308, 1), z(2.9e-308, 0)), Reason::OutOfRange},
        {"(1E200)^2", c_pow(z(1e200, 0), z(2, 0)), Reason::OutOfRange},
        {"10^400.5", c_pow(z(10, 0), z(400.5, 0)), Reason::OutOfRange},
        {"0.5^2000", c_pow(z(0.5, 0), z(2000, 0)), Reason::OutOfRange},
        {"0.5^-2000", c_pow(z(0.5, 0), z(-2000, 0)), Reason::OutOfRange},
        // An angle of 1E15 radians or more has no direction in doubles: modulus e, 0 and 1E-300·e.
        {"(1E38-i)^(1E-200+1E38i)", c_pow(z(1e38, -1), z(1e-200, 1e38)), Reason::OutOfRange},
        {"(1E30i)^(1E-38+1E200i)", c_pow(z(0, 1e30), z(1e-38, 1e200)), Reason::OutOfRange},
        {"exp(-690+1E20i)", c_exp(z(-690, 1e20)), Reason::OutOfRange},
    };
    // Every case must fail, and with exactly the reason listed.
    for (const auto& c : cases) {
        ASSERT_FALSE(c.r) << c.what;
        EXPECT_EQ(c.r.reason(), c.why) << c.what;
    }
    EXPECT_EQ(c_polar(zero).reason(), Reason::Undefined);                 // no angle
    // 1.5E308·sqrt(2) ≈ 2.12E308, which exceeds the largest double, about 1.80E308.
    EXPECT_EQ(c_abs(z(1.5e308, 1.5e308)).reason(), Reason::OutOfRange);   // 2.1E308
    // atan2(1E-300, 1E300) = 1E-600, which is not 0 and lies below the smallest normal double.
    EXPECT_EQ(c_polar(z(1e300, 1e-300)).reason(), Reason::OutOfRange);    // an angle of 1E-600
}

// Values whose steps would leave the double range if worked as written (re² + im², 1/b) but that
// are in it, against mpmath at 50 digits.
TEST_F(ComplexTest, ValuesNearTheEndsOfTheRange) {
    // For example, |1E308+1E308i| ≈ 1.41E308 is in range, but 1E308² + 1E308² = 2E616 is not, so
    // these results are correct only if the modulus is found without squaring the parts.
    const struct {
        const char* what;
        Complex r;
        double re, im;
    } cases[] = {
        {"sqrt(1E200+1E200i)", c_sqrt(z(1e200, 1e200)), 1.09868411346781e+100, 4.5508986056222734e+99},
        {"sqrt(1E308+1E308i)", c_sqrt(z(1e308, 1e308)), 1.09868411346781e+154, 4.5508986056222734e+153},
        {"sqrt(1E-300+1E-300i)", c_sqrt(z(1e-300, 1e-300)), 1.09868411346781e-150, 4.5508986056222734e-151},
        {"ln(1E200+1E200i)", c_log(z(1e200, 1e200)), 460.86359218908911, 0.78539816339744831},
        {"ln(1E308+1E308i)", c_log(z(1e308, 1e308)), 709.54278223244604, 0.78539816339744831},
        {"ln(1E-200+1E-200i)", c_log(z(1e-200, 1e-200)), -460.17044500852916, 0.78539816339744831},
        {"1/(1E200+1E200i)", c_inv(z(1e200, 1e200)), 5e-201, -5e-201},
        {"1/(1E-200+1E-200i)", c_inv(z(1e-200, 1e-200)), 5e199, -5e199},
        {"1E300/(1E300+1E300i)", c_div(z(1e300, 0), z(1e300, 1e300)), 0.5, -0.5},
        {"1E-200/1E-200", c_div(z(1e-200, 0), z(1e-200, 0)), 1, 0},
        {"(0.5+0.5i)^-1000", c_pow(z(0.5, 0.5), z(-1000, 0)), 3.2733906078961419e+150, 0},
        {"(1+i)^-1023", c_pow(z(1, 1), z(-1023, 0)), 7.4583407312002067e-155, 7.4583407312002067e-155},
        {"(1+1E-160i)^0.5", c_pow(z(1, 1e-160), z(0.5, 0)), 1, 5e-161},
        {"(2+3i)^(1.5-0.5i)", c_pow(z(2, 3), z(1.5, -0.5)), 7.5281057095957084, 8.2804501035548527},
        {"(3+4i)^2.5", c_pow(z(3, 4), z(2.5, 0)), -38, 41},
        {"2^(0.5+100i)", c_pow(z(2, 0), z(0.5, 100)), 1.3861133735232584, 0.28051687246932575},
    };
    // The tolerance is relative to the expected part, so an expected 0 (for instance in
    // (0.5+0.5i)^-1000) gets no tolerance and must come out exactly 0.
    for (const auto& c : cases) {
        // On failure the reason is printed as its integer value.
        ASSERT_TRUE(c.r) << c.what << " " << static_cast<int>(c.r.reason());
        EXPECT_NEAR(c.r->re, c.re, 1e-13 * std::fabs(c.re)) << c.what;
        EXPECT_NEAR(c.r->im, c.im, 1e-13 * std::fabs(c.im)) << c.what;
    }
    // Squaring 1E200 gives 1E400, past the double range, yet the modulus sqrt(2)·1E200 is in
    // range.
    const auto m = c_abs(z(1e200, 1e200));
    ASSERT_TRUE(m);
    EXPECT_DOUBLE_EQ(*m, 1.4142135623730951e200);
    // The point lies in the second quadrant, so its angle is 3pi/4 and not -pi/4.
    const auto p = c_polar(z(-1e-200, 1e-200));
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->rho, 1.4142135623730951e-200);
    EXPECT_DOUBLE_EQ(p->theta, 3 * Module1::pi / 4);
}

}  // namespace
