#include <QStringList>
#include <cmath>

#include "calculator/calc_engine.h"
#include "calculator/function_keys.h"
#include "calculator/special_functions.h"
#include "core/program_state.h"
#include "core/translation.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

namespace {

using FunctionKeys::Formula;

class FunctionKeysTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
        Module1::des_trad = 0;
        eng.load();
    }
    void TearDown() override {
        Module1::des_trad = 0;
        AppFixture::TearDown();
    }

    void angle(int mode) { eng.set_angle_mode(mode); }

    QString key(const QString& display, int index) {
        eng.set_display(display);
        FunctionKeys::fctn(eng, index);
        return eng.display();
    }

    QStringList tape() const {
        QStringList lines = eng.tape().split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.first().isEmpty()) lines.removeFirst();
        return lines;
    }

    CalcEngine eng;
};

// A number typed beyond the double range stays in the display as typed, and the next key takes
// its exact value: no message on the way (values from mpmath).
TEST_F(FunctionKeysTest, ANumberTypedBeyondTheRangeIsTheKeysArgument) {
    const struct {
        const char* typed;
        int index;
        const char* shown;
    } cases[] = {
        {"1E-310", 29, "714.494526008714"},  // HAsec
        {"1E-400", 29, "921.727184378178"},
        {"5.6E-309", 9, "1.78571428571429E+308"},
        {"-1E+400", 5, "-1.5707963267949"},  // Atan
        {"1E-400", -1, "0.398942280401433"},  // the NormSDist key: 1 / sqrt(2 pi)
        // Radians reduced with the bits the angle's size needs; a square root exactly on a
        // 15-digit midpoint (1,000000000000005E-160), half to even.
        {"1E+8000", 0, "0.873055290550897"},
        {"1E+8000", 1, "-0.487621225585074"},
        {"1E+100000", 0, "0.172237674247312"},
        {"1.000000000000010000000000000025E-320", 6, "1E-160"},
        {"1.000000000000010000000000000025000000000000000000000000000001E-320", 6, "1.00000000000001E-160"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        eng.clear();
        eng.start_entry(QString::fromLatin1(c.typed));
        EXPECT_TRUE(eng.display_lost_focus());
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.typed));
        if (c.index < 0) FunctionKeys::formula(eng, Formula::NormSDist);
        else FunctionKeys::fctn(eng, c.index);
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(dialogs.empty());
    }
    // A result with no double is refused by the display; the key that took its focus says no
    // second reason. A later key on the empty display does.
    dialogs.clear();
    eng.clear();
    eng.start_entry(QStringLiteral("1E-310+0"));
    EXPECT_FALSE(eng.display_lost_focus());
    EXPECT_EQ(eng.refusal(), numeric::Reason::OutOfRange);
    FunctionKeys::fctn(eng, 29);
    EXPECT_TRUE(dialogs.empty());
    answer(vb::vbOK);
    FunctionKeys::fctn(eng, 29);
    EXPECT_EQ(dialogs.size(), 1u);
}

// A typed number with more digits than its double holds is the keys' argument, every digit: each
// of these 32-digit numbers lies a hair beside a 15-digit midpoint of the key's value, on the
// other side from its nearest double's value. References: mpmath at 80 digits, the value at the
// decimal rounded half to even to 15 digits (the double's value would end one unit away).
TEST_F(FunctionKeysTest, ATypedNumberIsTheKeysArgumentEveryDigit) {
    enum Page { Fctn, Circumference, DiGamma, Erf };
    const struct {
        Page page;
        int index, mode;
        const char* typed;
        const char* shown;
    } cases[] = {
        {Fctn, 6, 0, "1.5241578753238792577351411370249", "1.23456789012345"},  // the double's: ...346
        {Fctn, 6, 0, "133728430344.81025101338519519656", "365688.980343693"},
        {Fctn, 7, 0, "397892518.00617235221712171047054", "19.8016924715163"},
        {Fctn, 8, 0, "21.898322875677354534385402018824", "3238327648.6697"},
        {Fctn, 0, 0, "0.42888692476943612518312374703333", "0.415858797138538"},
        {Fctn, 0, 1, "21.042859973781545786058321658518", "0.359066211866529"},
        {Fctn, 5, 1, "0.69015682144872077901471521866135", "34.611762231738"},
        {Fctn, 20, 0, "11.078555031414844962995244294365", "32383.6145669338"},
        {Circumference, 0, 0, "51.647200616146710950139526064855", "324.508932068329"},
        {Erf, 0, 0, "0.22596985281831388236553178213420", "0.250705400667279"},
        {DiGamma, 0, 0, "3.6377470105856699808167145025044", "1.14766552966632"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        eng.clear();
        angle(c.mode);
        eng.start_entry(QString::fromLatin1(c.typed));
        EXPECT_TRUE(eng.display_lost_focus());
        switch (c.page) {
        case Fctn: FunctionKeys::fctn(eng, c.index); break;
        case Circumference: FunctionKeys::formula(eng, Formula::Circumference); break;
        case DiGamma: SpecialFunctions::key(eng, SpecialFunctions::Key::DiGamma); break;
        case Erf: SpecialFunctions::key(eng, SpecialFunctions::Key::Erf); break;
        }
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.shown));
    }
}

TEST_F(FunctionKeysTest, KeysInBothAngleModes) {
    struct {
        int mode, index;
        const char* display;
        QString result;
    } cases[] = {
        {1, 0, "30", "0.5"},
        {1, 3, "0.5", "30"},
        {1, 4, "-1", "180"},
        {1, 2, "89", "57.2899616307594"},      // bc -l: 57.28996163075942468...
        {1, 18, "1", "57.2899616307594"},      // Cotan
        {1, 1, "60", "0.5"},
        {1, 5, "1", "45"},
        {1, 17, "2", "30"},     // Acosec
        {1, 21, "1", vb::Str(std::cosh(1.0))},  // Hcos ignores the angle mode
        {0, 3, "1", vb::Str(Module1::pi / 2)},
        {0, 4, "-1", vb::Str(Module1::pi)},
        {0, 0, "30", vb::Str(std::sin(30.0))},
        {0, 6, "2", vb::Str(std::sqrt(2.0))},
        {0, 7, "1", "0"},
        {0, 8, "1", vb::Str(std::exp(1.0))},
        {0, 9, "4", "0.25"},
        {0, 10, "-3", "9"},
        {0, 11, "5", "0.05"},
        {0, 12, "10", "65.6"},  // 65.5957
        {0, 13, "100", "15.24"},
        {0, 21, "0", "1"},
        {0, 28, "0.5", vb::Str(std::atanh(0.5))},
    };
    for (const auto& c : cases) {
        angle(c.mode);
        EXPECT_EQ(key(QString::fromLatin1(c.display), c.index), c.result)
            << "fctn(" << c.index << ") on " << c.display << " in mode " << c.mode;
    }
}

// Each key at the typed decimal, against mpmath at 50 digits (400 where the decimal and its
// double differ) rounded once to 15 digits: next to the zeros and poles, where a formula would
// cancel (Arccotn of a large x, HAsec next to 1), huge and tiny arguments, in both angle modes.
TEST_F(FunctionKeysTest, KeysShowTheExactValueRoundedOnce) {
    struct {
        int index;
        const char* display;
        int mode;
        const char* expected;  // "!O": refused as past the range
    } cases[] = {
        {19, "1E+10", 0, "1E-10"},
        {19, "1E+10", 1, "5.72957795130823E-09"},
        {19, "-1E+07", 0, "-9.99999999999997E-08"},
        {19, "-1E+07", 1, "-5.72957795130821E-06"},
        {19, "1000", 0, "0.000999999666666867"},
        {19, "1000", 1, "0.0572957604145006"},
        {19, "250", 0, "0.00399997866687146"},
        {19, "250", 1, "0.2291818957541"},
        {19, "0", 0, "1.5707963267949"},
        {19, "0", 1, "90"},
        {30, "1.0000001", 0, "8.40562144075913"},
        {29, "0.9999999999999999", 0, "1.4142135623731E-08"},
        {29, "1E-310", 0, "714.494526008714"},
        {29, "1E-320", 0, "737.520376938655"},  // 1 / x past the largest double, its acosh is not
        {29, "1E-400", 0, "921.727184378178"},  // the typed number, not the 0 it would round to
        {9, "5.6E-309", 0, "1.78571428571429E+308"},
        {7, "1E-400", 0, "-921.034037197618"},
        {6, "1E-400", 0, "1E-200"},
        {12, "1E-400", 0, "0"},
        {9, "-1E-400", 0, "!O"},                // -1E+400
        {0, "1E+400", 1, "-0.984807753012208"},  // 10^400 is 280 degrees past whole turns
        {18, "9E+400", 1, "!O"},                // a whole number of half turns
        {3, "1E+400", 0, "!O"},
        {18, "90", 1, "0"},
        {31, "1E-310", 0, "714.494526008714"},
        {0, "3.141592653589793", 0, "2.3846264338328E-16"},
        {0, "1E+22", 0, "-0.852200849767189"},
        {0, "1E+300", 0, "-0.985750425160377"},
        {1, "1.5707963267948966", 0, "1.92313216916398E-17"},
        {2, "1.5707963267948966", 0, "5.19985061887203E+16"},
        {0, "180.0000001", 1, "-1.74532925199433E-09"},
        {0, "1E-300", 1, "1.74532925199433E-302"},
        {0, "1E+20", 1, "-0.984807753012208"},
        {1, "89.9999999999", 1, "1.74532925199433E-12"},
        {2, "89.99999999999999", 1, "5.72957795130823E+15"},
        {2, "-45", 1, "-1"},
        {0, "30", 1, "0.5"},
        {3, "1E-10", 0, "1E-10"},
        {4, "0.9999999999999999", 0, "1.4142135623731E-08"},
        {4, "-0.9999999999999999", 0, "3.14159263944766"},
        {3, "0.5", 1, "30"},
        {4, "0.9999999999999999", 1, "8.10284684541395E-07"},
        {5, "1E+300", 1, "90"},
        {15, "1.0000000000000002", 0, "2E-08"},
        {15, "1.0000000000000002", 1, "1.14591559026165E-06"},
        {17, "1E+300", 0, "1E-300"},
        {17, "-2", 1, "-30"},
        {7, "1.0000000000000002", 0, "2E-16"},
        {7, "0.9999999999999999", 0, "-1E-16"},
        {8, "1E-10", 0, "1.0000000001"},
        {8, "-708", 0, "3.30755300363841E-308"},
        {8, "709.78", 0, "1.79282279439456E+308"},
        {6, "2", 0, "1.4142135623731"},
        {6, "1E-300", 0, "1E-150"},
        {9, "3", 0, "0.333333333333333"},
        {10, "1.5E-154", 0, "2.25E-308"},
        {10, "0.1", 0, "0.01"},
        {11, "0.7", 0, "0.007"},
        {12, "10", 0, "65.6"},
        {13, "100", 0, "15.24"},
        {12, "0.07", 0, "0.46"},
        {20, "1E-05", 0, "1.00000000001667E-05"},
        {21, "710.4", 0, "1.66636428328069E+308"},
        {22, "20", 0, "1"},
        {22, "1E-08", 0, "1E-08"},
        {23, "700", 0, "1.97193530875195E-304"},
        {24, "1E-300", 0, "1E+300"},
        {26, "1E-300", 0, "1E-300"},
        {27, "1.0000000000000002", 0, "2E-08"},
        {28, "0.9999999999999999", 0, "18.7672543342323"},
        {28, "1E-08", 0, "1E-08"},
        {30, "1E+300", 0, "1E-300"},
        {31, "1E+300", 0, "1E-300"},
        {25, "0.001", 0, "999.999833333353"},
        {18, "1E-300", 0, "1E+300"},
        {16, "3.141592653589793", 0, "4.19352895620094E+15"},
        {14, "1.5707963267948966", 0, "5.19985061887203E+16"},
        {18, "1.5707963267948966", 0, "1.92313216916398E-17"},
        {18, "89.9999999", 1, "1.74532925199433E-09"},
        {14, "60", 1, "2"},
        {16, "30", 1, "2"},
        {14, "1E+300", 0, "-5.94479269434907"},
        {0, "1E+300", 1, "-0.984807753012208"},
        {1, "1E+22", 1, "0.17364817766693"},
        {2, "1E+22", 1, "-5.67128181961771"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " on " + c.display + " in mode " + std::to_string(c.mode));
        angle(c.mode);
        dialogs.clear();
        answer(vb::vbOK);
        const QString shown = key(QString::fromLatin1(c.display), c.index);
        if (dialogs.empty()) {
            answers.clear();
            EXPECT_EQ(shown, QString::fromLatin1(c.expected));
        } else {
            EXPECT_EQ(QStringLiteral("!O"), QString::fromLatin1(c.expected)) << dialogs[0].prompt.toStdString();
        }
    }
    // A computed value whose 15 digits do not hold it (the double nearest pi, and pi / 2) is its
    // double: Sin and Cos there are the doubles' distances to pi and pi / 2 (mpmath).
    angle(0);
    eng.set_result(Module1::pi);
    FunctionKeys::fctn(eng, 0);
    EXPECT_EQ(eng.display(), QStringLiteral("1.22464679914735E-16"));
    eng.set_result(Module1::pi / 2);
    FunctionKeys::fctn(eng, 1);
    EXPECT_EQ(eng.display(), QStringLiteral("6.12323399573677E-17"));
}

// "%" rounds x / 100 exactly: a tie at the 15th digit goes to even, whichever side the binary
// value of x / 100 lies on (values from Python's decimal, half to even).
TEST_F(FunctionKeysTest, PercentTiesGoToEven) {
    const struct {
        const char *display, *expected;
    } cases[] = {
        {"1000000000000015", "10000000000000.2"}, {"1000000000000025", "10000000000000.2"},
        {"2000000000000025", "20000000000000.2"}, {"5000000000000005", "50000000000000"},
        {"1234567890123455", "12345678901234.6"}, {"9007199254740985", "90071992547409.8"},
        {"4503599627370495", "45035996273705"},   {"100000000000001.5", "1000000000000.02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(key(QString::fromLatin1(c.display), 11), QString::fromLatin1(c.expected));
    }
}

// A key that fails says why, empties the display, takes the history step and leaves the
// display open to the next number, as after "CE".
TEST_F(FunctionKeysTest, AFailingKeySaysWhy) {
    const char* const undefined = "La fonction n'est pas définie en ce point";
    const char* const overflow = "Dépassement de capacité";
    struct {
        int mode, index;
        const char* display;
        const char* message;
    } cases[] = {
        {0, 3, "2", undefined},         // Asin
        {0, 3, "1.00000000000000001", undefined},  // above 1, though its double is 1
        {0, 4, "-1.5", undefined},      // Acos
        {0, 18, "0", undefined},        // Cotan
        {0, 16, "0", undefined},        // Cosec
        {0, 15, "0.5", undefined},      // Asec
        {0, 17, "0.5", undefined},      // Acosec
        {0, 9, "0", "Division par zéro"},  // 1/x, as 1 / 0 =
        {0, 6, "-4", undefined},        // square root
        {0, 7, "0", undefined},         // Ln
        {0, 7, "-1", undefined},
        {0, 25, "0", undefined},        // Hcosec
        {0, 24, "0", undefined},        // Hcotan
        {0, 27, "0.5", undefined},      // HAcos
        {0, 28, "1", undefined},        // HAtan
        {0, 29, "1.5", undefined},      // HAsec
        {0, 29, "0", undefined},
        {0, 30, "-1", undefined},       // HAcotn
        {0, 31, "0", undefined},        // HAcosc
        {1, 2, "90", undefined},        // Tan 90 + k 180
        {1, 2, "-270", undefined},
        {1, 14, "270", undefined},      // Sec
        {1, 16, "180", undefined},      // Cosec
        {1, 18, "-360", undefined},     // Cotan
        {0, 8, "710", overflow},        // e^x
        {0, 10, "1E+160", overflow},    // x²
        {0, 9, "1E-320", overflow},     // 1/x of a number below the normal range
        {0, 10, "3.3E-160", overflow},  // x² not 0 but below the smallest normal double
        {0, 11, "1E-306", overflow},    // %
        {0, 8, "-746", overflow},       // e^x
        {1, 0, "1E-306", overflow},     // Sin in degrees
        {0, 23, "800", overflow},       // Hsec
        {0, 25, "1E-309", overflow},    // Hcosec
        {0, 16, "1E-309", overflow},    // Cosec
        {1, 14, "-90", undefined},      // Sec
        {1, 18, "-3.6E+300", undefined},  // Cotan: a multiple of 180
        {0, 30, "1", undefined},        // HAcotn
        {0, 27, "0.9999999999999999", undefined},
        {0, 20, "800", overflow},       // Hsin
        {0, 21, "-800", overflow},      // Hcos
        {0, 12, "1E+308", overflow},    // FF
        {0, 0, "abc", "Expression incorrecte"},  // no number
    };
    eng.operator_key(QStringLiteral("="));  // last_key "OPS": the history step could reach the tape
    const QString tapeBefore = eng.tape();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " on " + c.display);
        angle(c.mode);
        dialogs.clear();
        answer(vb::vbOK);
        const size_t records = eng.history().size();
        EXPECT_EQ(key(QString::fromLatin1(c.display), c.index), QString());
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8(c.message));
        ASSERT_EQ(eng.history().size(), records + 1);
        EXPECT_EQ(eng.history().back().display(), QString());
        EXPECT_EQ(eng.last_key(), QStringLiteral("CE"));
        eng.digit(4);  // the next digit starts a number
        EXPECT_EQ(eng.display(), QStringLiteral("4."));
        eng.clear_entry();
    }
    EXPECT_EQ(eng.tape(), tapeBefore);  // no empty line
}

// The page-2 keys fail the same way.
TEST_F(FunctionKeysTest, AFailingFormulaKeySaysWhy) {
    const struct {
        Formula f;
        const char* display;
        const char* message;
    } cases[] = {
        {Formula::Fisher, "1", "La fonction n'est pas définie en ce point"},
        {Formula::Fisher, "-2", "La fonction n'est pas définie en ce point"},
        {Formula::Disc, "1E+200", "Dépassement de capacité"},
        {Formula::SphereVolume, "1E+103", "Dépassement de capacité"},
        {Formula::Circumference, "1E-400", "Dépassement de capacité"},  // not 0: no double
        {Formula::Fisher, "1E+400", "La fonction n'est pas définie en ce point"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        dialogs.clear();
        answer(vb::vbOK);
        const size_t records = eng.history().size();
        eng.set_display(QString::fromLatin1(c.display));
        FunctionKeys::formula(eng, c.f);
        EXPECT_EQ(eng.display(), QString());
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(eng.history().size(), records + 1);
    }
}

// In degrees the angle is reduced exactly: the multiples of 90 give exactly 0 and +-1, however
// large the angle (10^20 is 280 modulo 360).
TEST_F(FunctionKeysTest, DegreesGiveExactValuesAtRightAngles) {
    struct {
        int index;
        const char* display;
        double value;
    } cases[] = {
        {0, "360", 0},   {0, "180", 0},   {0, "90", 1},     {0, "270", -1},   {0, "-90", -1},
        {0, "-540", 0},  {0, "1E+20", -0.984807753012208},  {0, "450", 1},
        {1, "90", 0},    {1, "270", 0},   {1, "-90", 0},    {1, "180", -1},   {1, "720", 1},
        {1, "1E+20", 0.17364817766693},
        {2, "180", 0},   {2, "-360", 0},  {2, "1E+20", -5.67128181961771},
        {14, "180", -1}, {14, "360", 1},  {16, "90", 1},    {16, "-90", -1},  {16, "270", -1},
        {18, "90", 0},   {18, "270", 0},  {18, "-90", 0},
    };
    angle(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " on " + c.display);
        eng.set_display(QString::fromLatin1(c.display));
        FunctionKeys::fctn(eng, c.index);
        const auto v = eng.display_number();
        ASSERT_TRUE(v.has_value());
        if (c.value == 0 || std::fabs(c.value) == 1) EXPECT_EQ(*v, c.value);  // exactly
        else EXPECT_NEAR(*v, c.value, 1e-14 * std::fabs(c.value));
    }
    // The inverse keys answer right angles exactly, so a chain through them stays exact.
    const struct {
        int inverse;
        const char* display;
        double angle;
        int direct;
        double back;
    } chains[] = {{4, "0", 90, 1, 0}, {3, "1", 90, 0, 1}, {4, "-1", 180, 0, 0}, {3, "-1", -90, 1, 0}};
    for (const auto& c : chains) {
        SCOPED_TRACE(std::to_string(c.inverse) + " on " + c.display);
        eng.set_display(QString::fromLatin1(c.display));
        FunctionKeys::fctn(eng, c.inverse);
        EXPECT_EQ(eng.display_number(), c.angle);
        FunctionKeys::fctn(eng, c.direct);
        EXPECT_EQ(eng.display_number(), c.back);
    }
    EXPECT_TRUE(dialogs.empty());
}

// The key takes the value behind the display, not its 15 digits.
TEST_F(FunctionKeysTest, KeysTakeTheComputedValue) {
    eng.set_display(QStringLiteral("2"));
    FunctionKeys::fctn(eng, 6);  // square root: 1.4142135623731 shown
    FunctionKeys::fctn(eng, 10);
    EXPECT_EQ(eng.display(), QStringLiteral("2"));  // from the text: 1.99999999999999
    EXPECT_EQ(eng.display_number(), 2 * (1 + 2.220446049250313e-16));  // sqrt(2)^2 in doubles
    eng.set_display(QStringLiteral("2"));
    FunctionKeys::fctn(eng, 6);
    eng.user_edit(eng.display());  // typed over with the same text: the text is the number
    FunctionKeys::fctn(eng, 10);
    EXPECT_EQ(eng.display(), QStringLiteral("2.00000000000001"));  // 1.4142135623731 squared
}

TEST_F(FunctionKeysTest, DecFlagFollowsTheResultAndLastKeyStays) {
    // An integer result shows no separator: the next digit is ignored.
    eng.digit(9);
    FunctionKeys::fctn(eng, 10);
    EXPECT_EQ(eng.display(), QStringLiteral("81"));
    EXPECT_FALSE(eng.dec_flag());
    EXPECT_EQ(eng.last_key(), QStringLiteral("NUMS"));
    eng.digit(1);
    EXPECT_EQ(eng.display(), QStringLiteral("81"));

    // A fractional result has dec_flag set: digits are appended to it.
    eng.clear();
    eng.digit(2);
    FunctionKeys::fctn(eng, 9);
    EXPECT_EQ(eng.display(), QStringLiteral("0.5"));
    EXPECT_TRUE(eng.dec_flag());
    eng.digit(7);
    EXPECT_EQ(eng.display(), QStringLiteral("0.57"));

    // A whole result in exponent form clears it.
    eng.set_dec_flag(true);
    EXPECT_EQ(key(QStringLiteral("1E+10"), 10), QStringLiteral("1E+20"));
    EXPECT_FALSE(eng.dec_flag());
}

TEST_F(FunctionKeysTest, ResultGoesOnTheTapeUnlessANumberIsBeingTyped) {
    angle(1);
    key(QStringLiteral("30"), 0);
    EXPECT_EQ(tape(), QStringList{QStringLiteral("0.5")});
    eng.digit(4);  // typing: the result stays off the tape
    FunctionKeys::fctn(eng, 10);
    EXPECT_EQ(eng.display(), QStringLiteral("16"));
    EXPECT_EQ(tape(), QStringList{QStringLiteral("0.5")});
}

TEST_F(FunctionKeysTest, CommaLocale) {
    setLocale("fr_FR");
    eng.load();
    // The function keys read the user's format, the page-2 keys the display's own separator.
    EXPECT_EQ(key(QStringLiteral("2,5"), 10), QStringLiteral("6,25"));
    eng.set_display(QStringLiteral("2,5"));
    FunctionKeys::formula(eng, Formula::Circumference);
    EXPECT_EQ(eng.display(), vb::Str(2.5 * (2 * Module1::pi)));
    EXPECT_TRUE(eng.display().contains(QLatin1Char(',')));
    EXPECT_EQ(key(QStringLiteral("10"), 12), QStringLiteral("65,6"));
}

TEST_F(FunctionKeysTest, FormulaKeys) {
    const double pi = Module1::pi;
    struct {
        Formula f;
        const char* display;
        double value;
    } cases[] = {
        {Formula::Circumference, "1", 2 * pi},
        {Formula::Disc, "2", 2 * (2 * pi)},
        {Formula::SphereArea, "3", 3 * (3 * (4 * pi))},
        {Formula::SphereVolume, "3", (3 * (3 * (3 * (4 * pi)))) / 3},
        {Formula::NormSDist, "0", 1 / std::sqrt(2 * pi)},
        {Formula::Fisher, "0.5", 0.5 * std::log(3.0)},
    };
    for (const auto& c : cases) {
        eng.set_display(QString::fromLatin1(c.display));
        FunctionKeys::formula(eng, c.f);
        EXPECT_EQ(eng.display(), vb::Str(c.value)) << c.display;
    }
    // Fisher fails at 1 and beyond: the display is emptied, the history step taken.
    for (const char* d : {"1", "2"}) {
        answer(vb::vbOK);
        const size_t records = eng.history().size();
        eng.set_display(QString::fromLatin1(d));
        FunctionKeys::formula(eng, Formula::Fisher);
        EXPECT_EQ(eng.display(), QString());
        EXPECT_EQ(eng.history().size(), records + 1);
    }
    EXPECT_EQ(FunctionKeys::formula_caption(Formula::SphereVolume), QStringLiteral("4/3πΧ3"));
    EXPECT_EQ(FunctionKeys::fctn_caption(6), QStringLiteral("√"));
}

TEST_F(FunctionKeysTest, Romain) {
    eng.set_display(QStringLiteral("3999.9"));
    FunctionKeys::romain(eng);
    eng.set_display(QStringLiteral("-12"));
    FunctionKeys::romain(eng);
    EXPECT_EQ(tape(), (QStringList{QStringLiteral("MMMCMXCIX"), QStringLiteral("XII")}));
    EXPECT_EQ(eng.display(), QStringLiteral("-12"));
    EXPECT_TRUE(eng.history().empty());

    answer(vb::vbOK);
    eng.set_display(QStringLiteral("4000"));
    FunctionKeys::romain(eng);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, QStringLiteral("< 4000 !"));
    EXPECT_EQ(tape().size(), 2);
}

TEST_F(FunctionKeysTest, AmountInWords) {
    eng.set_display(QStringLiteral("0"));
    FunctionKeys::en_lettres(eng);
    eng.set_display(QStringLiteral("abc"));
    FunctionKeys::en_lettres(eng);
    Module1::des_trad = 1;
    eng.set_display(QStringLiteral("1234.56"));
    FunctionKeys::en_lettres(eng);
    EXPECT_EQ(tape(), (QStringList{QString::fromUtf8("Zéro Euro"), QString(),
                                   QStringLiteral("Thousand two hundred thirty four $ and fifty six cent")}));
    EXPECT_EQ(eng.display(), QStringLiteral("1234.56"));
    EXPECT_TRUE(eng.history().empty());
}

}  // namespace
