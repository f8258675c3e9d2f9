#include <gtest/gtest.h>

#include <cmath>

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
    const complexe c{2, 1};
    EXPECT_EQ(c.im, 2);
    EXPECT_EQ(c.re, 1);
    const polaire p{3, 0.5};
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
    ASSERT_TRUE(c_rect(polaire{2, Module1::pi / 2}, r));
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
    ASSERT_TRUE(c_sqrt(z(-4, 0), r));  // the argument pi halved: cos(pi/2) in doubles
    EXPECT_DOUBLE_EQ(r.re, 2 * std::cos(Module1::pi / 2));
    EXPECT_EQ(r.im, 2);
}

TEST_F(ComplexTest, FailuresLeaveTheResultAlone) {
    const complexe zero;
    const complexe kept = z(7, 8);
    polaire p{5, 6};
    EXPECT_FALSE(c_polar(zero, p));
    EXPECT_EQ(p.rho, 5);
    struct {
        const char* what;
        bool ok;
    } cases[] = {
        {"div by 0", [&] { complexe r = kept; return c_div(z(1, 1), zero, r) || r.re != 7; }()},
        {"inv of 0", [&] { complexe r = kept; return c_inv(zero, r) || r.re != 7; }()},
        {"log of 0", [&] { complexe r = kept; return c_log(zero, r) || r.re != 7; }()},
        {"pow of 0", [&] { complexe r = kept; return c_pow(zero, z(2, 0), r) || r.re != 7; }()},
        {"sqrt of 0", [&] { complexe r = kept; return c_sqrt(zero, r) || r.re != 7; }()},
        {"exp overflow", [&] { complexe r = kept; return c_exp(z(1000, 0), r) || r.re != 7; }()},
        {"mul overflow", [&] { complexe r = kept; return c_mul(z(1e200, 0), z(1e200, 0), r) || r.re != 7; }()},
        {"abs overflow", [&] { return c_abs(z(1e200, 1e200)).has_value(); }()},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.ok) << c.what;
}

}  // namespace
