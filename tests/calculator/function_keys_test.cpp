#include <QStringList>
#include <cmath>

#include "calculator/calc_engine.h"
#include "calculator/function_keys.h"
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

TEST_F(FunctionKeysTest, KeysInBothAngleModes) {
    struct {
        int mode, index;
        const char* display;
        QString result;
    } cases[] = {
        {1, 0, "30", "0.5"},
        {1, 3, "0.5", "30"},
        {1, 4, "-1", "180"},
        {1, 2, "90", "1.63312393531954E+16"},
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

TEST_F(FunctionKeysTest, AFailingKeyEmptiesTheDisplayAndStillTakesTheHistoryStep) {
    struct {
        int index;
        const char* display;
    } cases[] = {
        {3, "2"},       // Asin
        {18, "0"},      // Cotan
        {15, "0.5"},    // Asec
        {9, "0"},       // 1/x
        {6, "-4"},      // square root
        {7, "0"},       // Ln
        {8, "710"},     // e^x overflows
        {10, "1E+160"}, // x² overflows
        {27, "0.5"},    // HAcos
        {0, "abc"},     // not a number
    };
    angle(1);
    eng.operator_key(QStringLiteral("="));  // last_key "OPS": the history step could reach the tape
    const QString tapeBefore = eng.tape();
    for (const auto& c : cases) {
        const size_t records = eng.history().size();
        EXPECT_EQ(key(QString::fromLatin1(c.display), c.index), QString()) << c.index;
        ASSERT_EQ(eng.history().size(), records + 1) << c.index;
        EXPECT_EQ(eng.history().back().display, QString()) << c.index;
        EXPECT_TRUE(eng.dec_flag()) << c.index;  // an empty display is no whole number
    }
    EXPECT_EQ(eng.last_key(), QStringLiteral("OPS"));
    EXPECT_EQ(eng.tape(), tapeBefore);  // no empty line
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
    eng.set_angle_mode(1);
    key(QStringLiteral("90"), 2);
    EXPECT_FALSE(eng.dec_flag());

    // A display that is not a number sets dec_flag.
    eng.set_dec_flag(false);
    key(QStringLiteral("abc"), 0);
    EXPECT_TRUE(eng.dec_flag());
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
