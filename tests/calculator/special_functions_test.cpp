#include <QCoreApplication>
#include <QFile>
#include <cmath>

#include "calculator/calc_engine.h"
#include "calculator/special_functions.h"
#include "core/program_state.h"
#include "core/translation.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

namespace {

using namespace SpecialFunctions;

class SpecialFunctionsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
        eng.load();
    }

    // The display after key k on the given display text.
    QString press(const QString& display, Key k) {
        eng.set_display(display);
        key(eng, k);
        return eng.display();
    }
    double value(const QString& display, Key k) { return vb::Val(press(display, k)); }

    CalcEngine eng;
};

TEST_F(SpecialFunctionsTest, Factorielle) {
    EXPECT_NEAR(Factorielle(170) / 7.257415615307994e306, 1, 1e-15);
    EXPECT_EQ(Factorielle(171), 0);
    EXPECT_EQ(Factorielle(-1), 0);
    EXPECT_EQ(Factorielle(4.7), 24);
    EXPECT_EQ(Factorielle(0), 1);
    EXPECT_EQ(Factorielle(1.9), 1);
}

TEST_F(SpecialFunctionsTest, GammaKey) {
    struct {
        const char* x;
        double expected, tolerance;
    } cases[] = {
        {"5", 24, 0},
        {"1", 1, 0},
        {"171", 7.257415615307994e306, 1e292},
        {"0.5", std::sqrt(Module1::pi), 1e-9},
        {"1.5", std::sqrt(Module1::pi) / 2, 1e-9},
        {"2.5", 1.329340388179137, 1e-9},
        {"4.2", std::tgamma(4.2), 1e-8},
        {"-0.5", -3.5449077018110318, 1e-7},
        {"-1.5", 2.3632718012073545, 1e-7},
        {"-2.5", std::tgamma(-2.5), 1e-7},
        {"-1000.5", 0, 0},  // below the smallest double
    };
    for (const auto& c : cases)
        EXPECT_NEAR(value(QString::fromLatin1(c.x), Key::Gamma), c.expected, c.tolerance) << c.x;
    EXPECT_EQ(press(QStringLiteral("5"), Key::Gamma), QStringLiteral("24"));
    // The poles and the overflows empty the display.
    for (const char* x : {"0", "-1", "-2", "-170", "172", "1000", "171.5", "1e300"})
        EXPECT_EQ(press(QString::fromLatin1(x), Key::Gamma), QString()) << x;
}

TEST_F(SpecialFunctionsTest, DigammaKey) {
    EXPECT_EQ(press(QStringLiteral("1"), Key::DiGamma), QStringLiteral("-0.577215664901533"));
    // 100 terms: about 2 digits at 2 (psi(2) = 1 - gamma).
    EXPECT_NEAR(value(QStringLiteral("2"), Key::DiGamma), 0.42278433509846713, 0.011);
    for (const char* x : {"0", "-1", "-99"}) EXPECT_EQ(press(QString::fromLatin1(x), Key::DiGamma), QString()) << x;
    EXPECT_NE(press(QStringLiteral("-100"), Key::DiGamma), QString());
}

TEST_F(SpecialFunctionsTest, ErrorFunctionKeys) {
    EXPECT_EQ(press(QStringLiteral("0"), Key::Erf), QStringLiteral("0"));
    EXPECT_EQ(press(QStringLiteral("0"), Key::Erfc), QStringLiteral("1"));
    for (double x : {0.1, 0.5, 1.0, 2.0, 3.5}) {
        const QString t = vb::StrDot(x);
        EXPECT_NEAR(value(t, Key::Erf), std::erf(x), 3e-7) << x;
        EXPECT_NEAR(value(QStringLiteral("-") + t, Key::Erf), -std::erf(x), 3e-7) << x;
        EXPECT_NEAR(value(QStringLiteral("-") + t, Key::Erfc), 1 + std::erf(x), 3e-7) << x;
    }
    // The sixteenth power overflows far out.
    EXPECT_EQ(press(QStringLiteral("1e30"), Key::Erf), QString());
}

TEST_F(SpecialFunctionsTest, BernoulliKey) {
    struct {
        const char* x;
        double expected;
    } cases[] = {
        {"0", 1},          {"1", -0.5},           {"2", 1.0 / 6},  {"3", 0},
        {"4", -1.0 / 30},  {"12", -691.0 / 2730}, {"-2", 1},       {"-4", 1.0 / 3},
        {"30", 8615841276005.0 / 14322},  {"40", -261082718496449122051.0 / 13530},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(value(QString::fromLatin1(c.x), Key::Bernoulli), c.expected, std::fabs(c.expected) * 1e-14) << c.x;

    answer(vb::vbOK);
    answer(vb::vbOK);
    EXPECT_EQ(press(QStringLiteral("2.5"), Key::Bernoulli), QStringLiteral("2.5"));
    EXPECT_EQ(press(QStringLiteral("41"), Key::Bernoulli), QStringLiteral("41"));
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].prompt, QStringLiteral("Nombres Entiers seulement !"));
    EXPECT_EQ(dialogs[1].prompt, QStringLiteral("< = 40 !"));

    // Past the key's limit, to the end of the double range (exact values from the rational
    // recurrence).
    for (const auto& [k, b] : {std::pair{60.0, -2.1399949257225335e+34}, {118.0, 6.116051999495218e+100},
                               {258.0, 1.3352784187354634e+306}})
        EXPECT_NEAR(*bernoulli(k), b, std::fabs(b) * 1e-13) << k;
    EXPECT_FALSE(bernoulli(260));
    EXPECT_FALSE(bernoulli(1e9));
}

TEST_F(SpecialFunctionsTest, BernoulliMessageIsTranslated) {
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/trad_quor.dat"),
                            path(QStringLiteral("trad_quor.dat"))));
    Module1::charge_trad();
    Module1::des_trad = 1;
    answer(vb::vbOK);
    press(QStringLiteral("0.5"), Key::Bernoulli);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, QStringLiteral("Integers only!"));
}

TEST_F(SpecialFunctionsTest, BesselKeys) {
    struct {
        int index;
        const char* x;
        const char* n;
        double expected, tolerance;
    } cases[] = {
        {0, "0", "0", 1, 0},
        {0, "1", "0", 0.7651976865579666, 1e-12},
        {0, "2.5", "1", 0.4970941024642741, 1e-10},
        {0, "1", "2", 0.1149034849319005, 1e-12},
        {0, "1", "-1", -0.4400505857449335, 1e-12},  // J_-1 = -J_1
        {0, "1", "0.5", std::sqrt(2 / Module1::pi) * std::sin(1.0), 1e-8},
        // The 100-term digamma puts Y about 1e-3 off (Y_0(1) is 0.0882569642156770).
        {1, "1", "0", 0.0868692201990411, 1e-13},
        {1, "1", "1", -0.7801864677883796, 1e-13},
        {1, "2", "2", -0.6160009261303322, 1e-13},
    };
    for (const auto& c : cases) {
        eng.set_display(QString::fromLatin1(c.x));
        bessel_key(eng, c.index, QString::fromLatin1(c.n));
        EXPECT_NEAR(vb::Val(eng.display()), c.expected, c.tolerance) << c.index << " " << c.x << " " << c.n;
        EXPECT_EQ(eng.last_key(), QStringLiteral("NUMS"));
    }
    for (const char* x : {"0", "-1"}) {
        eng.set_display(QString::fromLatin1(x));
        bessel_key(eng, 1, QStringLiteral("0"));
        EXPECT_EQ(eng.display(), QString()) << x;
    }
    eng.set_display(QStringLiteral("1"));
    bessel_key(eng, 1, QStringLiteral("-1"));
    EXPECT_EQ(eng.display(), QString());
}

TEST_F(SpecialFunctionsTest, KeysLeaveTheEngineState) {
    eng.digit(5);
    const auto records = eng.history().size();
    key(eng, Key::Gamma);
    EXPECT_EQ(eng.display(), QStringLiteral("24"));
    EXPECT_TRUE(eng.dec_flag() == false);
    EXPECT_EQ(eng.history().size(), records);
    EXPECT_EQ(eng.last_key(), QStringLiteral("NUMS"));
    eng.clear();
    eng.set_display(QStringLiteral("1"));
    key(eng, Key::Erf);
    EXPECT_EQ(eng.last_key(), QStringLiteral("NONE"));
}

}  // namespace
