#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/complex_numbers.h"
#include "core/program_state.h"

namespace {

using namespace Module2;

class ComplexTest : public ::testing::Test {
protected:
    void SetUp() override { Module1::pi = 4 * std::atan(1.0); }
    // A complex from its real and imaginary parts (the record keeps the imaginary part first).
    static complexe z(double re, double im) {
        complexe c;
        c.re = re;
        c.im = im;
        return c;
    }
};

TEST_F(ComplexTest, ImaginaryPartComesFirst) {
    const complexe c{.im = 2, .re = 1};
    EXPECT_EQ(c.im, 2);
    EXPECT_EQ(c.re, 1);
    const polaire p{.rho = 3, .theta = 0.5};
    EXPECT_EQ(p.rho, 3);
    EXPECT_EQ(p.theta, 0.5);
}

TEST_F(ComplexTest, Arithmetic) {
    const complexe a = z(1, 2), b = z(3, 4);
    complexe r;
    ASSERT_TRUE(c_add(a, b, r));
    EXPECT_EQ(r.re, 4);
    EXPECT_EQ(r.im, 6);
    ASSERT_TRUE(c_sub(a, b, r));
    EXPECT_EQ(r.re, -2);
    EXPECT_EQ(r.im, -2);
    ASSERT_TRUE(c_mul(a, b, r));
    EXPECT_EQ(r.re, -5);
    EXPECT_EQ(r.im, 10);
    ASSERT_TRUE(c_div(a, b, r));
    EXPECT_NEAR(r.re, 0.44, 1e-15);
    EXPECT_NEAR(r.im, 0.08, 1e-15);
    ASSERT_TRUE(c_inv(z(3, 4), r));
    EXPECT_NEAR(r.re, 0.12, 1e-15);
    EXPECT_NEAR(r.im, -0.16, 1e-15);
    EXPECT_DOUBLE_EQ(*c_abs(z(3, -4)), 5);
}

TEST_F(ComplexTest, PolarFormAndBack) {
    polaire p;
    ASSERT_TRUE(c_polar(z(-1, 0), p));
    EXPECT_EQ(p.rho, 1);
    EXPECT_EQ(p.theta, Module1::pi);  // (-pi, pi]: the negative axis is +pi
    ASSERT_TRUE(c_polar(z(0, -2), p));
    EXPECT_EQ(p.theta, -Module1::pi / 2);
    complexe r;
    ASSERT_TRUE(c_rect(polaire{.rho = 2, .theta = Module1::pi / 2}, r));
    EXPECT_NEAR(r.re, 0, 1e-15);
    EXPECT_EQ(r.im, 2);
}

TEST_F(ComplexTest, LogExpPowerRoot) {
    complexe r;
    ASSERT_TRUE(c_log(z(0, 1), r));
    EXPECT_EQ(r.re, 0);
    EXPECT_DOUBLE_EQ(r.im, Module1::pi / 2);
    ASSERT_TRUE(c_exp(z(0, Module1::pi), r));
    EXPECT_DOUBLE_EQ(r.re, -1);
    ASSERT_TRUE(c_pow(z(0, 1), z(0, 1), r));  // i^i = e^(-pi/2)
    EXPECT_DOUBLE_EQ(r.re, std::exp(-Module1::pi / 2));
    EXPECT_NEAR(r.im, 0, 1e-16);
    ASSERT_TRUE(c_sqrt(z(-4, 0), r));  // no cos(pi/2) residue in the real part
    EXPECT_EQ(r.re, 0);
    EXPECT_EQ(r.im, 2);
}

// Parts that are 0 within the rounding of the operands are 0; true small parts stay.
TEST_F(ComplexTest, ExactZeroParts) {
    struct {
        const char* what;
        complexe r;
        bool ok;
        double re, im;
    } cases[] = {
        {"sqrt(-4)", {}, false, 0, 2},
        {"sqrt(-2i)", {}, false, 1, -1},
        {"(1+i)^2", {}, false, 0, 2},
        {"(1+i)^-2", {}, false, 0, -0.5},
        {"(-1)^0.5", {}, false, 0, 1},
        {"(-8)^(1/3)", {}, false, 1, std::sqrt(3.0)},
        {"exp(i pi)", {}, false, -1, 0},
        {"(0.1+0.3i)/(0.3+0.9i)", {}, false, 1.0 / 3, 0},
        {"(0.3+0.1i)(0.7+2.1i)", {}, false, 0, 0.7},
        {"rect(2, pi/2)", {}, false, 0, 2},
        {"1E-20i + 1", {}, false, 1, 1e-20},
    };
    cases[0].ok = c_sqrt(z(-4, 0), cases[0].r);
    cases[1].ok = c_sqrt(z(0, -2), cases[1].r);
    cases[2].ok = c_pow(z(1, 1), z(2, 0), cases[2].r);
    cases[3].ok = c_pow(z(1, 1), z(-2, 0), cases[3].r);
    cases[4].ok = c_pow(z(-1, 0), z(0.5, 0), cases[4].r);
    cases[5].ok = c_pow(z(-8, 0), z(1.0 / 3, 0), cases[5].r);
    cases[6].ok = c_exp(z(0, Module1::pi), cases[6].r);
    cases[7].ok = c_div(z(0.1, 0.3), z(0.3, 0.9), cases[7].r);
    cases[8].ok = c_mul(z(0.3, 0.1), z(0.7, 2.1), cases[8].r);
    cases[9].ok = c_rect(polaire{.rho = 2, .theta = Module1::pi / 2}, cases[9].r);
    cases[10].ok = c_add(z(0, 1e-20), z(1, 0), cases[10].r);
    for (const auto& c : cases) {
        ASSERT_TRUE(c.ok) << c.what;
        EXPECT_NEAR(c.r.re, c.re, 1e-15) << c.what;
        EXPECT_NEAR(c.r.im, c.im, 1e-15) << c.what;
        if (c.re == 0) {
            EXPECT_EQ(c.r.re, 0) << c.what;
        }
        if (c.im == 0) {
            EXPECT_EQ(c.r.im, 0) << c.what;
        }
    }
    EXPECT_EQ(cases[10].r.im, 1e-20);
}

// Powers and the root of 0: |0^b| = 0^Re(b), so 0 for Re(b) > 0; 0^0 is 1 (the empty product,
// as on the keypad); a pole for Re(b) < 0 and no limit for an imaginary b.
TEST_F(ComplexTest, PowersOfZero) {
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
        complexe r = z(7, 8);
        const bool ok = c_pow(zero, c.b, r);
        ASSERT_EQ(ok, c.expected.has_value()) << c.what;
        EXPECT_EQ(r.re, c.expected ? c.expected->re : 7) << c.what;
        EXPECT_EQ(r.im, c.expected ? c.expected->im : 8) << c.what;
    }
    complexe r = z(7, 8);
    ASSERT_TRUE(c_sqrt(zero, r));
    EXPECT_EQ(r.re, 0);
    EXPECT_EQ(r.im, 0);
}

TEST_F(ComplexTest, FailuresLeaveTheResultAlone) {
    const complexe zero;
    const complexe kept = z(7, 8);
    polaire p{.rho = 5, .theta = 6};
    EXPECT_FALSE(c_polar(zero, p));
    EXPECT_EQ(p.rho, 5);
    struct {
        const char* what;
        bool ok;
    } cases[] = {
        {"div by 0", [&] { complexe r = kept; return c_div(z(1, 1), zero, r) || r.re != 7; }()},
        {"inv of 0", [&] { complexe r = kept; return c_inv(zero, r) || r.re != 7; }()},
        {"log of 0", [&] { complexe r = kept; return c_log(zero, r) || r.re != 7; }()},
        {"0^-2", [&] { complexe r = kept; return c_pow(zero, z(-2, 0), r) || r.re != 7; }()},
        {"exp overflow", [&] { complexe r = kept; return c_exp(z(1000, 0), r) || r.re != 7; }()},
        {"mul overflow", [&] { complexe r = kept; return c_mul(z(1e200, 0), z(1e200, 0), r) || r.re != 7; }()},
        {"abs overflow", [&] { return c_abs(z(1e200, 1e200)).has_value(); }()},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.ok) << c.what;
}

}  // namespace
