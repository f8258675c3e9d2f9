#include <QCoreApplication>
#include <QFile>
#include <cmath>

#include "calculator/calc_engine.h"
#include "calculator/function_keys.h"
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
    // n! from python's math.factorial, rounded once to the double.
    EXPECT_EQ(Factorielle(170), 7.257415615307999e306);
    EXPECT_EQ(Factorielle(100), 9.3326215443944153e157);
    EXPECT_EQ(Factorielle(25), 1.5511210043330986e25);
    EXPECT_EQ(Factorielle(171), 0);
    EXPECT_EQ(Factorielle(-1), 0);
    EXPECT_EQ(Factorielle(4.7), 24);
    EXPECT_EQ(Factorielle(0), 1);
    EXPECT_EQ(Factorielle(1.9), 1);
}

// Each key on a display, against values from mpmath at 40 digits (python3-mpmath).
TEST_F(SpecialFunctionsTest, KeysAgainstIndependentValues) {
    struct {
        Key key;
        const char* x;
        double expected;
    } cases[] = {
        {Key::DiGamma, "2.5", 0.70315664064524319},
        {Key::DiGamma, "100", 4.6001618527380874},
        {Key::DiGamma, "1", -0.57721566490153286},
        {Key::DiGamma, "0.5", -1.9635100260214235},
        {Key::DiGamma, "1.5", 0.036489973978576521},  // near the root: no cancellation
        {Key::DiGamma, "1e-8", -100000000.57721565},
        {Key::DiGamma, "-0.5", 0.036489973978576521},
        {Key::DiGamma, "-2.5", 1.1031566406452432},
        {Key::DiGamma, "-10.3", 4.6624034935820977},
        {Key::DiGamma, "-100.5", 4.6151246013380641},
        {Key::DiGamma, "1e10", 23.025850929890457},
        {Key::Gamma, "0.5", 1.772453850905516},
        {Key::Gamma, "2.5", 1.329340388179137},
        {Key::Gamma, "4.2", 7.7566895357931776},
        {Key::Gamma, "0.001", 999.42377248459547},
        {Key::Gamma, "1e-5", 99999.422794225568},
        {Key::Gamma, "30.5", 4.8226969334909086e31},
        {Key::Gamma, "100.5", 9.3209631040827166e156},
        {Key::Gamma, "171.5", 9.4833675668247993e307},
        {Key::Gamma, "171.6", 1.5858969096673029e308},
        {Key::Gamma, "171", 7.257415615307999e306},
        {Key::Gamma, "-0.5", -3.5449077018110321},
        {Key::Gamma, "-1.5", 2.3632718012073547},
        {Key::Gamma, "-170.5", -3.3127395215386073e-308},
        {Key::Erf, "0.5", 0.52049987781304654},
        {Key::Erf, "1", 0.84270079294971487},
        {Key::Erf, "-1", -0.84270079294971487},
        {Key::Erf, "2", 0.99532226501895273},
        {Key::Erf, "0.001", 0.0011283787909692364},
        {Key::Erf, "1e-10", 1.1283791670955126e-10},
        {Key::Erf, "1e300", 1},
        {Key::Erfc, "0.5", 0.47950012218695346},
        {Key::Erfc, "-1", 1.8427007929497149},
        {Key::Erfc, "3.5", 7.4309837234141275e-7},
        {Key::Erfc, "5", 1.5374597944280349e-12},  // 1 - erf(5) keeps 4 digits of it
        {Key::Erfc, "10", 2.0884875837625448e-45},
        {Key::Erfc, "26", 5.6631924088561428e-296},
        {Key::Bernoulli, "0", 1},
        {Key::Bernoulli, "1", -0.5},
        {Key::Bernoulli, "2", 0.16666666666666667},
        {Key::Bernoulli, "3", 0},
        {Key::Bernoulli, "12", -0.25311355311355311},
        {Key::Bernoulli, "30", 601580873.90064237},
        {Key::Bernoulli, "40", -19296579341940068.0},
    };
    for (const auto& c : cases) {
        const QString shown = press(QString::fromLatin1(c.x), c.key);
        ASSERT_NE(shown, QString()) << static_cast<int>(c.key) << " " << c.x;
        EXPECT_NEAR(vb::Val(shown), c.expected, std::fabs(c.expected) * 1e-13) << static_cast<int>(c.key) << " " << c.x;
    }
    EXPECT_EQ(press(QStringLiteral("5"), Key::Gamma), QStringLiteral("24"));
    EXPECT_EQ(press(QStringLiteral("0"), Key::Erf), QStringLiteral("0"));
    EXPECT_EQ(press(QStringLiteral("0"), Key::Erfc), QStringLiteral("1"));
    EXPECT_EQ(press(QStringLiteral("1"), Key::DiGamma), QStringLiteral("-0.577215664901533"));
}

// Where the function is undefined (a pole, no Bernoulli number below 0) or its value lies past
// the double range (above it, or below the smallest normal double), the display is emptied.
TEST_F(SpecialFunctionsTest, KeysFailOnlyWhereUndefinedOrOutOfRange) {
    struct {
        Key key;
        const char* x;
    } cases[] = {
        {Key::DiGamma, "0"},     {Key::DiGamma, "-1"},    {Key::DiGamma, "-2"},   {Key::DiGamma, "-1000"},
        {Key::Gamma, "0"},       {Key::Gamma, "-1"},      {Key::Gamma, "-170"},   {Key::Gamma, "172"},
        {Key::Gamma, "171.7"},   {Key::Gamma, "1e300"},   {Key::Gamma, "-180.5"}, {Key::Gamma, "-1000.5"},
        {Key::Erfc, "27"},       {Key::Erfc, "30"},       {Key::Bernoulli, "-2"}, {Key::Bernoulli, "-3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(press(QString::fromLatin1(c.x), c.key), QString()) << static_cast<int>(c.key) << " " << c.x;
    EXPECT_FALSE(bernoulli(42));  // past the key's limit
}

TEST_F(SpecialFunctionsTest, BernoulliKeyMessages) {
    answer(vb::vbOK);
    answer(vb::vbOK);
    EXPECT_EQ(press(QStringLiteral("2.5"), Key::Bernoulli), QStringLiteral("2.5"));
    EXPECT_EQ(press(QStringLiteral("41"), Key::Bernoulli), QStringLiteral("41"));
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].prompt, QStringLiteral("Nombres Entiers seulement !"));
    EXPECT_EQ(dialogs[1].prompt, QStringLiteral("< = 40 !"));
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

// J_n(x) and Y_n(x) against mpmath: small and large x (Hankel's range, where the phase must
// hold), orders whole, fractional and negative, large orders on both sides of x.
TEST_F(SpecialFunctionsTest, BesselKeys) {
    struct {
        const char* x;
        const char* n;
        double j, y;  // NAN: the key fails
    } cases[] = {
        {"10", "0", -0.24593576445134834, 0.055671167283599391},
        {"2.5", "0", -0.048383776468197996, 0.49807035961523189},
        {"2.5", "1", 0.49709410246427404, 0.1459181379667858},
        {"1", "0", 0.76519768655796655, 0.088256964215676958},
        {"1", "1", 0.44005058574493352, -0.78121282130028872},
        {"1", "2", 0.11490348493190048, -1.6506826068162544},
        {"1", "-1", -0.44005058574493352, 0.78121282130028872},
        {"1", "0.5", 0.67139670714180309, -0.43109886801837608},
        {"1", "-0.5", 0.43109886801837608, 0.67139670714180309},
        {"2", "1.5", 0.49129377868716235, -0.39562328135870352},
        {"2", "-1.5", -0.39562328135870352, -0.49129377868716235},
        {"3", "-2.5", 0.3690407300737979, 0.41271003220971599},
        {"4", "-13.5", -65023.540980128043, -3.7978815448650151e-7},
        {"5", "2.7", 0.29977887486530135, 0.24119815767237196},
        {"5", "-2.7", -0.37133901016353197, 0.10075348436069449},
        {"2", "-3", -0.12894324947440205, 1.1277837768404278},
        {"-2", "3", -0.12894324947440205, NAN},  // Y is complex below 0
        {"-2", "-3", 0.12894324947440205, NAN},
        {"50", "5", -0.08140024769656964, -0.078548413913081653},
        {"12", "10", 0.30047603527126931, -0.022876314070499701},
        {"0.001", "0", 0.99999975000001562, -4.4714166113759233},
        {"0.5", "40", 1.0122626959003594e-72, -7.8619604848825331e69},
        {"1000.5", "0", 0.019486559987130137, 0.016017974964604327},
        {"5000", "1", -0.0091174057136461595, 0.0066480726106254194},
        {"1e7", "0", -8.6837348641917017e-5, 0.00023689924465392499},
        {"1e10", "2", -2.1755917517821934e-6, 7.6765081753578183e-6},
        {"1e15", "0.5", 2.1655359972129043e-8, 1.294855809907391e-8},
        {"1500", "100", 0.013333726584477644, 0.015734395077920251},
        {"2000", "300", 0.0025418216026659141, -0.01776208288909819},
        {"2100", "2000", 0.01743576905843471, 0.026269094126084153},
        {"1500", "2000", 5.1519435564308909e-119, -4.6704682337347772e114},
        {"0", "0", 1, NAN},
        {"0", "1", 0, NAN},
        {"0", "-0.5", NAN, NAN},     // infinite
        {"-2", "0.5", NAN, NAN},     // complex
        {"1e-5", "100", NAN, NAN},   // J about 8E-689, Y about -4E+685
        {"0.5", "200", NAN, NAN},
    };
    for (const auto& c : cases) {
        for (int index : {0, 1}) {
            const double expected = index == 0 ? c.j : c.y;
            eng.set_display(QString::fromLatin1(c.x));
            bessel_key(eng, index, QString::fromLatin1(c.n));
            const QString where = QStringLiteral("%1 x=%2 n=%3").arg(index ? "Y" : "J", c.x, c.n);
            EXPECT_EQ(eng.last_key(), QStringLiteral("NUMS"));
            if (std::isnan(expected)) {
                EXPECT_EQ(eng.display(), QString()) << where.toStdString();
            } else {
                ASSERT_NE(eng.display(), QString()) << where.toStdString();
                EXPECT_NEAR(vb::Val(eng.display()), expected, std::fabs(expected) * 1e-13) << where.toStdString();
            }
        }
    }
    EXPECT_EQ(besselj(0, 1), 0.0);
    EXPECT_FALSE(std::signbit(*besselj(0, -1)));  // no "-0"
}

// The two statistics keys of page 2 beside them (formula keys), against mpmath: NormSDist far
// out in its tail, Fisher (atanh) at a small x where (1 + x) / (1 - x) would lose its digits.
TEST_F(SpecialFunctionsTest, NormSDistAndFisherKeys) {
    using FunctionKeys::Formula;
    struct {
        Formula f;
        const char* x;
        double expected;  // NAN: the key fails
    } cases[] = {
        {Formula::NormSDist, "0.5", 0.35206532676429948},
        {Formula::NormSDist, "3", 0.0044318484119380072},
        {Formula::NormSDist, "30", 1.4736461348785475e-196},
        {Formula::NormSDist, "37", 2.1200065515246056e-298},
        {Formula::NormSDist, "38.5", NAN},  // 5.4E-323, below the smallest normal double
        {Formula::Fisher, "0.5", 0.54930614433405485},
        {Formula::Fisher, "1e-10", 1e-10},
        {Formula::Fisher, "-0.3", -0.30951960420311172},
        // Near 1 atanh magnifies the input's own rounding: mpmath's value at the double 0.999999.
        {Formula::Fisher, "0.999999", 7.2543286192476694},
        {Formula::Fisher, "1", NAN},
        {Formula::Fisher, "-1", NAN},
        {Formula::Fisher, "2", NAN},
    };
    for (const auto& c : cases) {
        eng.set_display(QString::fromLatin1(c.x));
        dialogs.clear();
        if (std::isnan(c.expected)) answer(vb::vbOK);
        FunctionKeys::formula(eng, c.f);
        if (std::isnan(c.expected)) {
            EXPECT_EQ(eng.display(), QString()) << c.x;
            EXPECT_EQ(dialogs.size(), 1u) << c.x;
        } else {
            ASSERT_NE(eng.display(), QString()) << c.x;
            EXPECT_NEAR(vb::Val(eng.display()), c.expected, std::fabs(c.expected) * 1e-13) << c.x;
        }
    }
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
