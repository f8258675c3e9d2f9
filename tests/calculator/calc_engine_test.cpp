#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <malloc.h>

#include <cmath>
#include <vector>

#include "calculator/calc_engine.h"
#include "calculator/function_keys.h"
#include "core/expression.h"
#include "core/program_state.h"
#include "core/translation.h"
#include "platform/platform.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

namespace {

class CalcEngineTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Module1::pi = 4 * std::atan(1.0);
        eng.load();
    }

    struct KeysShown {
        const char* keys;
        const char* display;  // "" where the result is refused with one box
    };
    // Each row keyed from a fresh engine in an English and in a French session (its "." written
    // ",", the decimal key staying "."), showing the display given.
    void expect_keyed(std::initializer_list<KeysShown> cases) {
        for (const char* locale : {"en_US", "fr_FR"}) {
            setLocale(locale);
            const bool comma = QLatin1String(locale) == QLatin1String("fr_FR");
            for (const KeysShown& c : cases) {
                QString keys = QString::fromLatin1(c.keys), display = QString::fromLatin1(c.display);
                if (comma) {
                    keys.replace(QLatin1Char('.'), QLatin1Char(','));
                    keys.replace(QStringLiteral(" , "), QStringLiteral(" . "));  // the decimal key
                    keys.replace(QStringLiteral(", "), QStringLiteral(". "));
                    display.replace(QLatin1Char('.'), QLatin1Char(','));
                }
                SCOPED_TRACE(keys.toStdString());
                eng = CalcEngine();
                eng.load();
                dialogs.clear();
                if (display.isEmpty()) answer(vb::vbOK);
                press(keys);
                EXPECT_EQ(eng.display(), display);
                EXPECT_EQ(dialogs.size(), display.isEmpty() ? 1u : 0u);
            }
        }
    }

    // Keys separated by blanks: digits, "." (decimal key), the operator captions, "C", "CE",
    // "pi", "e", "+/-", "+1", "-1", "STO", "RCL", "<" (undo) and ">" (redo), the function keys
    // "1/x", "x2", "%" and "sqrt"; 'text is text typed into the display as a new number.
    void press(const QString& keys) {
        for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (k.startsWith(QLatin1Char('\''))) eng.start_entry(k.mid(1));
            else if (k == QLatin1String("1/x")) FunctionKeys::fctn(eng, 9);
            else if (k == QLatin1String("x2")) FunctionKeys::fctn(eng, 10);
            else if (k == QLatin1String("%")) FunctionKeys::fctn(eng, 11);
            else if (k == QLatin1String("sqrt")) FunctionKeys::fctn(eng, 6);
            else if (k.size() == 1 && k[0].isDigit()) eng.digit(k.toInt());
            else if (k == QLatin1String(".")) eng.decimal();
            else if (k == QLatin1String("C")) eng.clear();
            else if (k == QLatin1String("CE")) eng.clear_entry();
            else if (k == QLatin1String("pi")) eng.pi_key();
            else if (k == QLatin1String("e")) eng.e_key();
            else if (k == QLatin1String("+/-")) eng.change_sign();
            else if (k == QLatin1String("+1")) eng.plus_one();
            else if (k == QLatin1String("-1")) eng.minus_one();
            else if (k == QLatin1String("STO")) eng.sto();
            else if (k == QLatin1String("RCL")) eng.rcl0();
            else if (k == QLatin1String("<")) eng.undo();
            else if (k == QLatin1String(">")) eng.redo();
            else eng.operator_key(k);
        }
    }

    QStringList tape() const {
        QStringList lines = eng.tape().split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.first().isEmpty()) lines.removeFirst();  // the empty tape's line
        return lines;
    }

    CalcEngine eng;
};

TEST_F(CalcEngineTest, KeySequences) {
    struct {
        const char* keys;
        const char* display;
        QStringList tape;
    } cases[] = {
        {"2 + 3 x 4 =", "20", {"2.", "5", "20"}},
        {"2 + 3 x", "5", {"2.", "5"}},
        {"5 + - 3 =", "2", {"5.", "-", "2"}},   // the "-" becomes the second number's sign
        {"-", "-0.", {"-0."}},
        {"- 7", "-7.", {"-0."}},
        {"- 7 + 1 =", "-6", {"-0.", "-7.", "-6"}},
        {"5 + x 2 =", "10", {"5.", "10"}},      // the second operator replaces the first
        {". 5", "0.5", {}},
        {"- . 5", "-0.5", {"-0."}},
        {"2 + 3 = =", "5", {"2.", "5"}},        // a second "=" adds nothing
        {"2 = 3 + 4 =", "7", {"2.", "3.", "7"}},  // "=" is a pending operator giving op_b
        {"2 + 5 CE 3 =", "5", {"2.", "5"}},
        {"2 ^ 1 0 =", "1024", {"2.", "1024"}},
        {"9 / 2 =", "4.5", {"9.", "4.5"}},
        {"1 e", "1.", {}},                      // "e" right after a digit does nothing
        {"e", "2.71828182845905", {}},
        {"7 pi", "3.14159265358979", {}},
        {"3 +/-", "-3", {}},
        {"0 +/-", "0", {}},
        {"3 -1 -1", "1", {}},
        {"2 + 3 C", "0.", {"2."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        eng = CalcEngine();
        eng.load();
        press(QString::fromUtf8(c.keys));
        EXPECT_EQ(eng.display(), QString::fromUtf8(c.display));
        EXPECT_EQ(tape(), c.tape);
    }
}

TEST_F(CalcEngineTest, ClearAndClearEntryKeepWhatTheyShould) {
    press("2 + 3 C");
    EXPECT_EQ(eng.op_a().toString(), QStringLiteral("0"));
    EXPECT_EQ(eng.op_pending(), QStringLiteral(" "));
    EXPECT_EQ(eng.last_key(), QStringLiteral("NONE"));
    EXPECT_EQ(eng.history().size(), 3u);  // no history step
    press("4 + 5 CE");
    EXPECT_EQ(eng.op_a().toString(), QStringLiteral("4."));
    EXPECT_EQ(eng.op_pending(), QStringLiteral("+"));
    EXPECT_EQ(eng.nb_ops(), 1);
    EXPECT_EQ(eng.last_key(), QStringLiteral("CE"));
}

// An operation that fails shows no number: the display is emptied, the message says so, the
// tape gets nothing false, and the next keys start a new chain.
TEST_F(CalcEngineTest, AnOperationThatFailsShowsNoNumber) {
    const char* const undefined = "La fonction n'est pas définie en ce point";
    const char* const overflow = "Dépassement de capacité";
    struct {
        const char* keys;
        const char* message;
        QStringList tape;
    } cases[] = {
        {"1 0 ^ 3 0 8 x 1 0 =", overflow, {"10.", "1E+308"}},
        {"1 0 ^ 3 0 8 + 1 0 ^ 3 0 8 =", overflow, {"10.", "1E+308"}},   // (10^308 + 10)^308
        {"1 0 ^ 3 0 9 =", overflow, {"10."}},
        {"9 ^ 9 9 9 =", overflow, {"9."}},
        {"2 +/- ^ . 5 =", undefined, {"-2"}},                             // (-2)^0.5
        {"4 +/- ^ . 5 =", undefined, {"-4"}},
        {"0 ^ 1 +/- =", undefined, {}},                                     // 0^-1
        {"1 0 ^ 3 0 8 = x 1 0 0 =", overflow, {"10.", "1E+308"}},         // after "="
        {"7 / 0 =", "Division par zéro", {"7."}},
        {"5 + 2 / 0 +", "Division par zéro", {"5.", "7"}},
        {"0 1/x", "Division par zéro", {}},
        {"'1E+400 +1", overflow, {}},
        {"'1E+400 -1", overflow, {}},
        {"'1E+400 x2", overflow, {}},
        {"2 ^ '1E+10 =", overflow, {"2."}},
        {"2 +/- ^ '2E+400 =", overflow, {"-2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        eng = CalcEngine();
        eng.load();
        dialogs.clear();
        answer(vb::vbOK);
        press(QString::fromLatin1(c.keys));
        EXPECT_EQ(eng.display(), QString());
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(tape(), c.tape);
        EXPECT_EQ(eng.last_key(), QStringLiteral("CE"));
        // Nothing of the failed chain goes on: "+ 1 =" on the empty display gives 1, not the
        // first operand plus one, and a number keyed next starts afresh.
        press("+ 1 =");
        EXPECT_EQ(eng.display(), QStringLiteral("1."));
        press("2 x 3 =");
        EXPECT_EQ(eng.display(), QStringLiteral("6"));
        EXPECT_EQ(dialogs.size(), 1u);
    }
}

TEST_F(CalcEngineTest, DivisionMessageIsTranslated) {
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/trad_quor.dat"),
                            path(QStringLiteral("trad_quor.dat"))));
    Module1::charge_trad();
    Module1::des_trad = 1;
    answer(vb::vbOK);
    press("8 / 0 =");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, QStringLiteral("Division by zero"));
}

TEST_F(CalcEngineTest, OperandsThatFailNeverShowNaNOrInfinity) {
    const char* const incorrect = "Expression incorrecte";
    const char* const undefined = "La fonction n'est pas définie en ce point";
    const char* const overflow = "Dépassement de capacité";
    struct {
        const char* first;
        const char* op;
        const char* second;
        const char* message;
    } cases[] = {
        {"abc", "+", "1", incorrect},                // a first operand that is not a number
        {"8", "/", "abc", incorrect},                // a divisor that is not a number
        {"1E+300", "x", "1E+300", overflow},
        {"-8", "^", "0.5", undefined},               // undefined power
        {"0", "^", "-1", undefined},                 // infinite power
        {"2", "+", "", incorrect},                   // empty second operand
        {"1.7976931348623157E+308", "x", "10", overflow},
        {"1.7976931348623157E+308", "+", "1.7976931348623157E+308", overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        eng.clear();
        dialogs.clear();
        answer(vb::vbOK);
        eng.user_edit(QString::fromUtf8(c.first));
        eng.operator_key(QString::fromUtf8(c.op));
        eng.user_edit(QString::fromUtf8(c.second));
        eng.operator_key(QStringLiteral("="));
        EXPECT_EQ(eng.display(), QString());
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8(c.message));
    }

    // A number past the range keeps its sign change; +1 and -1 on it say their sum is past the
    // range. A text that is no decimal is left alone.
    for (const char* key : {"+1", "-1"}) {
        dialogs.clear();
        answer(vb::vbOK);
        eng.rcl1(QStringLiteral("9E+999"));
        press("+/-");
        EXPECT_EQ(eng.display(), QStringLiteral("-9E+999"));
        press(key);
        EXPECT_EQ(eng.display(), QString());
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8(overflow));
    }
    const QString hex = QStringLiteral("&H1") + QString(256, QLatin1Char('0'));
    eng.rcl1(hex);
    press("+/- +1 -1");
    EXPECT_EQ(eng.display(), hex);
    for (const QString& line : tape()) EXPECT_FALSE(line.contains(QLatin1String("inf"), Qt::CaseInsensitive)) << line.toStdString();
}

// The display shows the value rounded to 15 digits; the next key takes the value itself until
// the display's text changes.
TEST_F(CalcEngineTest, TheValueBehindTheDisplayKeepsItsPrecision) {
    struct {
        const char* keys;
        const char* display;
    } cases[] = {
        {"1 / 3 = x 3 =", "1"},                 // from the text: 0.999999999999999
        {"2 / 3 = x 3 =", "2"},
        {"1 / 3 x 3 =", "1"},
        {"1 / 3 = STO C RCL x 3 =", "1"},        // through the memory
        {"1 / 3 = +/- +/- x 3 =", "1"},          // through the sign change
        {"1 / 3 = +1 -1 x 3 =", "1"},
        {"1 0 / 3 = - 3 = x 3 =", "1"},          // 10/3 - 3 is 0.333333333333333 + 4.4E-16
        {"1 / 3 = 2", "2."},                     // a digit starts a new number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        eng = CalcEngine();
        eng.load();
        press(QString::fromLatin1(c.keys));
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.display));
    }

    // The tape and the memory list show the rounded text.
    eng = CalcEngine();
    eng.load();
    press("1 / 3 = STO");
    EXPECT_EQ(tape(), (QStringList{QStringLiteral("1."), QStringLiteral("0.333333333333333")}));
    EXPECT_EQ(eng.memory(), QStringList{QStringLiteral("0.333333333333333")});
    EXPECT_EQ(eng.mem_value(), 1.0 / 3);

    // The memory list's entry, recalled as it stands, is the value stored; its text typed is text.
    eng.clear_memory();
    press("C 2 / 3 = STO C 1 / 3 = STO");
    eng.remove_memory(0);
    eng.rcl1(eng.memory().at(0), 0);
    press("x 3 =");
    EXPECT_EQ(eng.display(), QStringLiteral("1"));
    eng.rcl1(QStringLiteral("0.333333333333333"), -1);
    press("x 3 =");
    EXPECT_EQ(eng.display(), QStringLiteral("0.999999999999999"));

    // Leaving the display without editing it keeps the value; editing makes the text the number.
    press("C 1 / 3 =");
    EXPECT_TRUE(eng.display_lost_focus());
    press("x 3 =");
    EXPECT_EQ(eng.display(), QStringLiteral("1"));
    press("C 1 / 3 =");
    eng.user_edit(eng.display());
    EXPECT_TRUE(eng.display_lost_focus());
    press("x 3 =");
    EXPECT_EQ(eng.display(), QStringLiteral("0.999999999999999"));
    // A typed expression's value too.
    press("C");
    eng.start_entry(QStringLiteral("1/3"));
    EXPECT_TRUE(eng.display_lost_focus());
    press("x 3 =");
    EXPECT_EQ(eng.display(), QStringLiteral("1"));
}

// "+", "-", "+ 1" and "- 1" add the numbers keyed as decimals (values from Python's decimal
// module); a computed value the display cannot show whole keeps its double, so 1/3 three times
// is still 1.
TEST_F(CalcEngineTest, SumsAreDecimalArithmetic) {
    expect_keyed({
        {"0 . 3 - 0 . 1 - 0 . 2 =", "0"},            // binary: -2.77555756156289E-17
        {"1 0 0 - 9 9 . 9 9 =", "0.01"},              // 0.0100000000000051
        {"1 0 . 1 - 1 0 =", "0.1"},                   // 0.0999999999999996
        {"1 0 . 1 - 1 0 - . 1 =", "0"},               // the 0.1 behind the display is 0.1
        {"0 . 1 + 0 . 2 - 0 . 3 =", "0"},
        {"1 . 1 - 1 - . 1 =", "0"},
        {"4 . 3 5 - 4 . 3 4 =", "0.01"},              // 0.00999999999999979
        {"2 . 6 7 5 - 2 . 6 =", "0.075"},             // 0.0749999999999997
        {"- 5 . 3 + 2 . 1 + 3 . 2 =", "0"},           // 4.44089209850063E-16
        {"0 . 3 +/- + 0 . 1 + 0 . 2 =", "0"},
        {"'1E16 + 1 - '1E16 =", "1"},                 // 0
        {"'1E16 + 1 = - '1E16 =", "1"},
        {"'123456789.123 - 1 2 3 4 5 6 7 8 9 =", "0.123"},
        {". 1 + . 1 + . 1 + . 1 + . 1 + . 1 + . 1 + . 1 + . 1 + . 1 - 1 =", "0"},  // -1.11E-16
        {"0 . 1 +1 -1 - . 1 =", "0"},                 // 8.32667268468867E-17
        {"2 x . 1 - . 2 =", "0"},                     // 0.2 computed, shown whole
        {"1 / 3 = STO C RCL + RCL + RCL - 1 =", "0"}, // 1/3 is its double
        {"1 / 3 = x 3 - 1 =", "0"},
        // More than 15 digits next to a 15-digit midpoint: the sum's own digits.
        {"'660442758300598 - '7002051071902.52 =", "653440707228695"},  // ...695.48
        {"6 7 . 7 8 5 +/- - '2.18504663230115 =", "-69.9700466323012"}, // -69.97004663230115
    });
}

// x, / and whole powers of the numbers keyed, every digit, and of the exact results behind the
// display give exact arithmetic rounded once, half to even (Python's fractions and decimal).
TEST_F(CalcEngineTest, ProductsQuotientsAndPowersAreExact) {
    expect_keyed({
        {"0 . 1 x 3 - 0 . 3 =", "0"},                                   // 5.55111512312578E-17
        {"1 . 1 x 1 . 1 - 1 . 2 1 =", "0"},                             // 2.22044604925031E-16
        {"0 . 7 / 0 . 1 - 7 =", "0"},
        {"4 . 4 2 6 5 5 4 5 x 5 0 5 . 4 0 9 8 7 =", "2237.22433439292"},  // 2237.22433439291
        {"0 . 0 0 0 3 8 4 7 7 1 3 2 8 6 7 x 6 8 9 7 9 5 . 3 1 9 =", "265.413461401976"},
        {"9 4 9 1 5 5 . 4 2 1 2 0 7 1 1 5 - 9 4 9 1 5 5 . 4 2 1 2 0 7 1 1 4 9 8 6 + 0 . 1 =", "0.100000000014"},
        {"1 . 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 - 1 =", "1E-16"},         // 0
        {"'1.0000000000000001 - 1 =", "1E-16"},
        {"1 / 3 x 3 =", "1"},
        {"2 / 3 = x 3 - 2 =", "0"},
        {"1 / 3 - '0.333333333333333333 =", "3.33333333333333E-19"},
        {"1 . 1 ^ 2 - 1 . 2 1 =", "0"},
        {"0 . 1 ^ 3 - 0 . 0 0 1 =", "0"},
        {"3 ^ 4 0 =", "1.21576654590569E+19"},
        {"1 / 8 - 0 . 1 2 5 =", "0"},
        {"'1.000000000000015 x 1 =", "1.00000000000002"},              // a tie, to even
        {"'1E-200 x '1E-200 x", ""},                                    // shown on the way: refused
        {"'1E-400 x '1E+400 =", "1"},
    });
}

// x², 1/x and % are the square, the quotient and the hundredth of the exact value behind the
// display, as "^ 2 =", "1 / ... =" and the operators are, and their result stays exact behind the
// display. References: Python's fractions, rounded once to 15 digits half to even; the numbers
// after the first five were drawn where the double's own square, reciprocal or hundredth (shown
// in the comment) rounds the other way.
TEST_F(CalcEngineTest, SquareReciprocalAndPercentAreTheOperators) {
    expect_keyed({
        {"'9.39277392753123 x2", "88.2242020537104"},                  // 88.2242020537105
        {"'2.84542573661205 1/x", "0.351441257852214"},                // 0.351441257852213
        {"4 9 1/x x 4 9 - 1 =", "0"},                                    // -1.11E-16
        {"'1.0000000000000001 x2 - 1 =", "2E-16"},                      // 0
        {"'1234567890123445.0000001 %", "12345678901234.5"},           // 12345678901234.4
        {"'74444149370.0277 x2", "5.541931375427E+21"},                // 5.54193137542699E+21
        {"'2.96236795439742 x2", "8.77562389724075"},                  // 8.77562389724076
        {"'78828497.2084475 1/x", "1.2685767652727E-08"},              // 1.26857676527269E-08
        {"'94712.239481197 1/x", "1.05582974859181E-05"},              // 1.05582974859182E-05
        {"'69645015535.8777450000000000000000001 %", "696450155.358777"},  // 696450155.358778
        {"'9875333479.9103444999999999999999999 %", "98753334.7991034"},   // 98753334.7991035
        {"1 / 3 = x2 x 9 =", "1"},
        {"3 1/x 1/x - 3 =", "0"},
        {"'1E-400 1/x", ""},                                            // 1E+400: past the range
        {"'1E-200 x2", ""},
        {"'1E+400 %", ""},                                              // 1E+398
        {"'1E+310 % % %", "1E+304"},
    });
}

// A function key's value goes on as that value: the next operation is exact on it (and on the
// other operand's every digit), rounded once; the double operation would end one unit off.
// References: Python's fractions on the roots' doubles (mpmath's true values agree).
TEST_F(CalcEngineTest, TheNextOperationIsExactOnAFunctionsValue) {
    expect_keyed({
        {"2 sqrt x 1 3 sqrt =", "5.09901951359278"},              // 5.09901951359279
        {"7 sqrt + 4 7 sqrt =", "9.50140591146563"},              // 9.50140591146564
        {"1 8 sqrt + '0.9758035324621104 =", "5.2184442195814"},  // 5.21844421958139
        {"6 0 sqrt / '925575.9016800416 =", "8.36880765624395E-06"},  // 8.36880765624396E-06
    });
}

// Undo and redo give back the exact values the records had: the operand behind "x" and the
// value behind the display (the same keys without the slip give the same results).
TEST_F(CalcEngineTest, UndoAndRedoGiveBackTheExactValues) {
    expect_keyed({
        {"1 / 3 = x 4 < 3 =", "1"},
        {"2 / 3 = x 4 < 3 - 2 =", "0"},
        {"1 / 3 = < > x 3 =", "1"},
        {"'1.0000000000000001 x2 < > - 1 =", "2E-16"},
        {"1 / 7 = 1/x < > - 7 =", "0"},
    });
}

// A number typed alone stays as typed, whatever its size, for the next key; a result with no
// double is refused once, with the overflow message.
TEST_F(CalcEngineTest, ANumberTypedOfAnySizeStaysForTheNextKey) {
    const struct {
        const char* typed;
        bool kept;
        const char* then;
        const char* display;
    } cases[] = {
        {"1E-310", true, "x '1E+300 =", "1E-10"},
        {"1E-400", true, "+1", "1"},
        {"1E+400", true, "/ '1E+399 =", "10"},
        {"-1E-400", true, "+/-", "1E-400"},
        {"1E-310+0", false, "", ""},
        {"1E400*1", false, "", ""},
        {"1E-400*2", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        press("C");
        eng.start_entry(QString::fromUtf8(c.typed));
        EXPECT_EQ(eng.display_lost_focus(), c.kept);
        if (c.kept) {
            EXPECT_EQ(eng.display(), QString::fromUtf8(c.typed));
        } else {
            EXPECT_EQ(eng.refusal(), numeric::Reason::OutOfRange);
        }
        press(QString::fromLatin1(c.then));
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.display));
    }
    // Stored and recalled, the number keeps its exact value.
    press("C '1E-400 STO C RCL x '1E+400 =");
    EXPECT_EQ(eng.display(), QStringLiteral("1"));
    EXPECT_EQ(eng.memory().last(), QStringLiteral("1E-400"));
}

// The display's text evaluated goes on with its decimal too.
TEST_F(CalcEngineTest, ATypedSumKeepsItsDecimal) {
    setLocale("fr_FR");
    eng.load();
    const struct {
        const char* typed;
        const char* then;
        const char* display;
    } cases[] = {
        {"0,3-0,1-0,2", "", "0"},
        {"100-99,99", "", "0,01"},
        {"1E16+1", "- '1E16 =", "1"},
        {"1,1-1", "- 0 . 1 =", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        press("C");
        eng.start_entry(QString::fromUtf8(c.typed));
        EXPECT_TRUE(eng.display_lost_focus());
        press(QString::fromLatin1(c.then));
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.display));
    }
}

// A result not 0 but below the smallest normal double is refused with the overflow message;
// an exact 0 is 0.
TEST_F(CalcEngineTest, ResultsBelowTheNormalRangeAreRefused) {
    const struct {
        const char *first, *op, *second;
        const char* display;  // empty: refused
    } cases[] = {
        {"3.3E-160", "x", "3.3E-160", ""},   // 1.089E-319
        {"1E-200", "x", "1E-200", ""},       // 0 in doubles
        {"1E-300", "/", "1E+10", ""},
        {"2.5E-308", "-", "2.4E-308", ""},
        {"0.5", "^", "2000", ""},
        {"1E-160", "x", "1E-140", "1E-300"},
        {"0", "x", "1E-200", "0"},
        {"1E-200", "-", "1E-200", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        eng.clear();
        dialogs.clear();
        if (!*c.display) answer(vb::vbOK);
        eng.user_edit(QString::fromUtf8(c.first));
        eng.operator_key(QString::fromUtf8(c.op));
        eng.user_edit(QString::fromUtf8(c.second));
        eng.operator_key(QStringLiteral("="));
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.display));
        if (*c.display) {
            EXPECT_TRUE(dialogs.empty());
        } else {
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].prompt, QStringLiteral("Dépassement de capacité"));
        }
    }
}

// The decimal key adds its separator once to the number being entered, whoever typed its digits.
TEST_F(CalcEngineTest, TheDecimalKeyIsNeverLost) {
    struct {
        const char* typed;  // into the display, then left
        const char* keys;
        const char* display;
    } cases[] = {
        {"5", ". 2", "5.2"},
        {"5", ". 2 x 2 =", "10.4"},
        {"13+1", ". 5", "14.5"},
        {"-7", ". 5", "-7.5"},
        {"2.5", ". 1", "2.51"},      // a separator already there: not a second one
        {"", "1 2 . . 5", "12.5"},
        {"", "1 2 +1 . 5", "13.5"},  // a whole number a key wrote
        {"", "3 +/- . 5", "-3.5"},
        {"", "4 . 2 +/- . 5", "-4.25"},
        // A computed value in exponent form: the separator starts a new number.
        {"", "1 0 ^ 2 0 = . 5", "0.5"},
        {"", "1 0 ^ 2 0 = +/- . 5", "0.5"},
        {"", "1 0 ^ 2 0 = +1 . 2 5 x 2 =", "0.5"},
        {"1e20", ". 5", "0.5"},
        {"2E-20/4", ". 5 x 2 =", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " | " + c.keys);
        eng = CalcEngine();
        eng.load();
        if (*c.typed) {
            eng.start_entry(QString::fromLatin1(c.typed));
            EXPECT_TRUE(eng.display_lost_focus());
        }
        press(QString::fromLatin1(c.keys));
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.display));
    }
}

// While a number is typed in exponent form, the separator has no place in it: the key is ignored
// and the next digits go on with the exponent.
TEST_F(CalcEngineTest, TheDecimalKeyIsIgnoredInATypedExponent) {
    for (const char* typed : {"1E+2", "1e2", "1,5E-1"}) {
        SCOPED_TRACE(typed);
        setLocale("fr_FR");
        eng.load();
        press("C");
        eng.start_entry(QString::fromLatin1(typed));
        const QString before = eng.display();
        press(". 5");
        EXPECT_EQ(eng.display(), before + QLatin1Char('5'));
        EXPECT_TRUE(eng.display_lost_focus());
    }
    EXPECT_EQ(eng.display(), QStringLiteral("1,5E-15"));
    press(". 5");  // now a computed value
    EXPECT_EQ(eng.display(), QStringLiteral("0,5"));
}

// A function key's result takes further digits as a typed number does, but never into an exponent.
TEST_F(CalcEngineTest, DigitsAfterAComputedExponentStartANumber) {
    struct {
        double result;  // as a function key hands it over
        bool fraction;  // the key's dec_flag
        const char* keys;
        const char* display;
    } cases[] = {
        {1.5e-7, true, "5", "5."},
        {-2.5e+20, true, "7 . 5", "7.5"},
        {1e20, false, "4 2", "42."},
        {2.5, true, "3", "2.53"},  // plain decimals still take the digit
        {4, false, ". 5", "4.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        eng = CalcEngine();
        eng.load();
        press("C");
        eng.set_result(c.result);
        eng.set_dec_flag(c.fraction);
        eng.set_last_key(QStringLiteral("NUMS"));
        press(QString::fromLatin1(c.keys));
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.display));
    }
}

TEST_F(CalcEngineTest, CommaLocaleReadsItsOwnDisplay) {
    setLocale("fr_FR");
    eng.load();
    EXPECT_EQ(eng.dec_sep(), QStringLiteral(","));
    EXPECT_EQ(eng.display(), QStringLiteral("0,"));
    press("2 . 5 + 1 =");
    EXPECT_EQ(eng.display(), QStringLiteral("3,5"));
    EXPECT_EQ(tape(), (QStringList{QStringLiteral("2,5"), QStringLiteral("3,5")}));
    press("+/-");
    EXPECT_EQ(eng.display(), QStringLiteral("-3,5"));  // not -3
    press("+1");
    EXPECT_EQ(eng.display(), QStringLiteral("-2,5"));
    press("STO");
    EXPECT_EQ(eng.memory(), QStringList{QStringLiteral("-2,5")});
    EXPECT_EQ(eng.typed(QLatin1Char('.')), QLatin1Char(','));
    EXPECT_EQ(eng.typed(QLatin1Char(',')), QLatin1Char(','));
    EXPECT_EQ(eng.typed(QLatin1Char('*')), QLatin1Char('*'));
}

// Text typed into the display counts as the number being entered; after anything but a number
// being entered it starts a new one, as a digit key does.
TEST_F(CalcEngineTest, TypedTextIsTheNumberBeingEntered) {
    struct {
        const char* keys;  // before the typing
        const char* typed;
        const char* display;  // once typed
        const char* then;     // keys after leaving the display
        const char* result;
    } cases[] = {
        {"C", "5", "5", "x 2 =", "10"},
        {"3 +", "5", "5", "=", "8"},
        {"3 + -", "5", "-5", "=", "-2"},      // after the sign of the next number
        {"C -", "7", "-7", "+ 1 =", "-6"},
        {"3 +", ".", "0.", "=", "3"},          // a lone separator: the zero display
        {"2 x 3 =", "4", "4", "+ 1 =", "5"},  // after "=" a new number
        {"4 STO", "1", "1", "+ 1 =", "2"},     // after STO a new number
        {"1 2", "3", "12.3", "x 2 =", "24.6"},  // while typing: where the caret is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        eng.load();
        press(QString::fromLatin1(c.keys));
        const QString t = QString::fromLatin1(c.typed);
        if (!eng.start_entry(t)) eng.user_edit(eng.display() + t);
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.display));
        EXPECT_EQ(eng.last_key(), QStringLiteral("NUMS"));
        EXPECT_TRUE(eng.dec_flag());
        EXPECT_TRUE(eng.display_lost_focus());
        press(QString::fromLatin1(c.then));
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.result));
    }
}

TEST_F(CalcEngineTest, MemoryStoreRecallAndList) {
    press("3 . 5 STO");
    EXPECT_EQ(eng.memory(), QStringList{QStringLiteral("3.5")});
    EXPECT_EQ(eng.last_key(), QStringLiteral("STO"));
    press("C RCL");
    EXPECT_EQ(eng.display(), QStringLiteral("3.5"));
    EXPECT_EQ(eng.last_key(), QStringLiteral("NUMS"));

    eng.rcl1(QStringLiteral("abc"));
    press("STO");  // does not convert: no entry, the value kept
    EXPECT_EQ(eng.memory().size(), 1);
    EXPECT_EQ(eng.mem_value(), 3.5);

    eng.rcl1(QStringLiteral("12"));
    EXPECT_EQ(eng.display(), QStringLiteral("12"));
    press("STO");
    eng.remove_memory(-1);
    EXPECT_EQ(eng.memory().size(), 2);
    eng.remove_memory(0);
    EXPECT_EQ(eng.memory(), QStringList{QStringLiteral("12")});
    eng.clear_memory();
    EXPECT_TRUE(eng.memory().isEmpty());
    EXPECT_EQ(eng.mem_value(), 12.0);  // the list's "C" keeps the value
    eng.rcl1(QString());  // nothing selected: the last value stored
    EXPECT_EQ(eng.display(), QStringLiteral("12"));
    EXPECT_EQ(eng.last_key(), QStringLiteral("NUMS"));
}

// STO ends the number being entered: the next digit starts a new one, and an operator still
// takes the stored number.
TEST_F(CalcEngineTest, StoEndsTheNumberBeingEntered) {
    struct {
        const char* keys;
        const char* display;
        QStringList memory;
    } cases[] = {
        {"C 2 STO 4 STO", "4.", {"2", "4"}},
        {"C 2 STO . 5 STO", "0.5", {"2", "0.5"}},
        {"C 2 STO x 3 =", "6", {"2"}},
        {"C 2 STO - 3 =", "-1", {"2"}},          // "-" subtracts, it is no sign
        {"2 + 3 = STO 4 + 1 =", "5", {"5"}},
        {"2 + STO x 3 =", "6", {"2"}},           // after an operator STO changes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        eng.clear_memory();
        press(QString::fromLatin1(c.keys));
        EXPECT_EQ(eng.display(), QString::fromLatin1(c.display));
        EXPECT_EQ(eng.memory(), c.memory);
    }
}

TEST_F(CalcEngineTest, UndoAndRedoOnAnEmptyHistoryChangeNothing) {
    eng.undo();
    eng.redo();
    EXPECT_EQ(eng.display(), QStringLiteral("0."));
    EXPECT_TRUE(eng.history().empty());
    EXPECT_EQ(eng.hist_pos(), 0);
}

TEST_F(CalcEngineTest, UndoStopsAtTheOldestAndRedoAtTheNewest) {
    press("1 2 +");
    ASSERT_EQ(eng.history().size(), 3u);
    press("<");
    EXPECT_EQ(eng.display(), QStringLiteral("12."));
    EXPECT_EQ(eng.last_key(), QStringLiteral("NUMS"));
    EXPECT_EQ(eng.op_pending(), QStringLiteral(" "));
    press("<");
    EXPECT_EQ(eng.display(), QStringLiteral("1."));
    press("<");
    EXPECT_EQ(eng.hist_pos(), 1);
    EXPECT_EQ(eng.display(), QStringLiteral("1."));
    press("> > > >");
    EXPECT_EQ(eng.hist_pos(), 3);
    EXPECT_EQ(eng.last_key(), QStringLiteral("OPS"));
    EXPECT_EQ(eng.op_pending(), QStringLiteral("+"));
    EXPECT_EQ(eng.nb_ops(), 1);
    EXPECT_EQ(tape(), QStringList{QStringLiteral("12.")});  // undo and redo leave the tape
}

TEST_F(CalcEngineTest, ARecordingKeyDropsTheRedoTail) {
    press("1 2 + < <");
    EXPECT_EQ(eng.hist_pos(), 1);
    press("5");
    ASSERT_EQ(eng.history().size(), 2u);
    EXPECT_EQ(eng.history()[1].display(), QStringLiteral("15."));
    press(">");
    EXPECT_EQ(eng.display(), QStringLiteral("15."));
}

TEST_F(CalcEngineTest, UndoBringsBackOperandsTheChainGoesOnWith) {
    press("2 + 3 x <");
    EXPECT_EQ(eng.display(), QStringLiteral("3."));
    EXPECT_EQ(eng.op_a().toString(), QStringLiteral("2."));
    press("=");
    EXPECT_EQ(eng.display(), QStringLiteral("5"));
    const auto& r = eng.history().back();
    EXPECT_EQ(r.dec_flag, QStringLiteral("0"));
    EXPECT_EQ(r.nb_ops, QStringLiteral("1"));
    EXPECT_EQ(r.op_pending, QStringLiteral("="));
}

TEST_F(CalcEngineTest, HistoryCursorGoesPast32767Steps) {
    for (int i = 0; i < 33000; ++i) press("C 1");
    EXPECT_EQ(eng.hist_pos(), 33000);
    press("<");
    EXPECT_EQ(eng.hist_pos(), 32999);
    press(">");
    EXPECT_EQ(eng.hist_pos(), 33000);
}

// Undo and redo bring back every display of a long number keyed digit by digit, also after an
// undo in its middle and other digits keyed from there.
TEST_F(CalcEngineTest, UndoBringsBackEveryDisplayOfALongNumber) {
    std::vector<QString> shown;  // the display after each key that takes a history step
    const auto key = [&](const QString& k) {
        press(k);
        if (k != QLatin1String(".")) shown.push_back(eng.display());
    };
    for (int i = 0; i < 150; ++i) key(QString::number(i % 10));
    key(QStringLiteral("."));
    for (int i = 0; i < 150; ++i) key(QString::number(i % 7));
    for (int i = 0; i < 200; ++i) press("<");
    shown.resize(shown.size() - 200);
    ASSERT_EQ(eng.display(), shown.back());
    for (int i = 0; i < 120; ++i) key(QStringLiteral("9"));
    key(QStringLiteral("+"));
    for (int i = 0; i < 100; ++i) key(QStringLiteral("3"));
    const size_t n = shown.size();
    ASSERT_EQ(eng.history().size(), n);
    for (size_t i = n - 1; i > 0; --i) {
        press("<");
        ASSERT_EQ(eng.display(), shown[i - 1]) << i;
    }
    for (size_t i = 1; i < n; ++i) {
        press(">");
        ASSERT_EQ(eng.display(), shown[i]) << i;
    }
}

// Each digit key keeps what undo needs, not a copy of the whole display: 16,000 digits keyed
// took about 128 MB in copies.
TEST_F(CalcEngineTest, LongNumbersKeepTheHistorySmall) {
    const auto in_use = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;  // small blocks and mapped ones
    };
    const size_t before = in_use();
    for (int i = 0; i < 8000; ++i) eng.digit(i % 10);
    eng.decimal();
    for (int i = 0; i < 8000; ++i) eng.digit(i % 10);
    const size_t after = in_use();
    ASSERT_EQ(eng.history().size(), 16000u);
    EXPECT_LT(after > before ? after - before : 0, size_t{32} << 20);
}

TEST_F(CalcEngineTest, DisplayIsEvaluatedWhenItLosesTheFocus) {
    eng.set_display(QStringLiteral("2*3"));
    eng.display_lost_focus();
    EXPECT_EQ(eng.display(), QStringLiteral("6"));
    EXPECT_EQ(tape(), (QStringList{QStringLiteral("2*3"), QStringLiteral("6")}));
    EXPECT_EQ(eng.history().size(), 2u);
    EXPECT_EQ(eng.last_key(), QStringLiteral("NONE"));

    press("1 2");  // a number being typed reaches no tape
    eng.display_lost_focus();
    EXPECT_EQ(eng.display(), QStringLiteral("12"));
    EXPECT_EQ(tape().size(), 2);
}

// A text that does not evaluate leaves no number: the display is emptied, the next number takes
// its place as after "CE", and undo brings the text back.
TEST_F(CalcEngineTest, ADisplayThatFailsIsEmptied) {
    press("3 +");
    eng.start_entry(QStringLiteral("1/0"));
    const size_t records = eng.history().size();
    EXPECT_FALSE(eng.display_lost_focus());
    EXPECT_EQ(eng.display(), QString());
    EXPECT_EQ(eng.last_key(), QStringLiteral("CE"));
    EXPECT_FALSE(eng.dec_flag());
    EXPECT_EQ(eng.history().size(), records + 2);
    EXPECT_EQ(tape(), QStringList{QStringLiteral("3.")});  // no empty line
    press("4 =");
    EXPECT_EQ(eng.display(), QStringLiteral("7"));
    press("< < <");
    EXPECT_EQ(eng.display(), QStringLiteral("1/0"));

    // A minus sign waiting for its number is no text to evaluate.
    press("C 5 + -");
    EXPECT_TRUE(eng.display_lost_focus());
    EXPECT_EQ(eng.display(), QStringLiteral("-"));
    press("3 =");
    EXPECT_EQ(eng.display(), QStringLiteral("2"));
}

TEST_F(CalcEngineTest, AngleModeIsSavedAndRestoredAtLoad) {
    eng.set_angle_mode(1);
    EXPECT_EQ(vb::GetSetting(QStringLiteral("QUOR_KV"), QStringLiteral("init"), QStringLiteral("drg")), QStringLiteral("1"));
    CalcEngine again;
    again.load();
    EXPECT_EQ(again.angle_mode(), 1);

    vb::SaveSetting(QStringLiteral("QUOR_KV"), QStringLiteral("init"), QStringLiteral("drg"), QStringLiteral("abc"));
    again.load();
    EXPECT_EQ(again.angle_mode(), 1);  // a stored text that is not a number keeps the mode
    again.set_angle_mode(0);
    EXPECT_EQ(vb::GetSetting(QStringLiteral("QUOR_KV"), QStringLiteral("init"), QStringLiteral("drg")), QStringLiteral("0"));
}

TEST_F(CalcEngineTest, LoadResetsTheControlsButKeepsTheMemoryValue) {
    press("4 STO 2 + 3 =");
    eng.load();
    EXPECT_EQ(eng.display(), QStringLiteral("0."));
    EXPECT_TRUE(eng.tape().isEmpty());
    EXPECT_TRUE(eng.memory().isEmpty());
    EXPECT_TRUE(eng.history().empty());
    EXPECT_EQ(eng.hist_pos(), 0);
    EXPECT_EQ(eng.last_key(), QStringLiteral("NONE"));
    EXPECT_EQ(eng.nb_ops(), 0);
    press("RCL");
    EXPECT_EQ(eng.display(), QStringLiteral("4"));
}

TEST_F(CalcEngineTest, CopyAndPasteGoThroughTheClipboard) {
    press("4 2 +");
    eng.copy();
    press("C");
    EXPECT_TRUE(eng.paste());
    EXPECT_EQ(eng.display(), QStringLiteral("42"));  // evaluated as the display is
    EXPECT_EQ(eng.last_key(), QStringLiteral("NUMS"));
    press("x 2 =");
    EXPECT_EQ(eng.display(), QStringLiteral("84"));
    // An empty clipboard pastes nothing: the display and the entry stay as they were.
    for (const QString& nothing : {QString(), QStringLiteral("  ")}) {
        QGuiApplication::clipboard()->setText(nothing);
        press("C 5 .");
        EXPECT_TRUE(eng.paste());
        EXPECT_EQ(eng.display(), QStringLiteral("5.")) << nothing.size();
        press("2");
        EXPECT_EQ(eng.display(), QStringLiteral("5.2"));
    }
}

TEST_F(CalcEngineTest, AleaDrawsASingleFromTheSharedSource) {
    press("5");
    eng.alea();
    EXPECT_EQ(eng.last_key(), QStringLiteral("NUMS"));
    const auto v = vb::CDbl(eng.display());
    ASSERT_TRUE(v);
    EXPECT_GE(*v, 0);
    EXPECT_LT(*v, 1);
    QString digits = eng.display().section(QLatin1Char('E'), 0, 0).remove(QLatin1Char('.'));
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    EXPECT_LE(digits.size(), 7) << eng.display().toStdString();  // single precision
    EXPECT_NEAR(functions::evaluate(QStringLiteral("rnd(0)")).value_or(-1), *v, 1e-7);  // "rnd" sees the same draw
}

TEST_F(CalcEngineTest, WindowIsToldOfEveryChange) {
    QStringList seen;
    eng.set_on_change([&] { seen << eng.display(); });
    press("2");
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), QStringLiteral("2."));
    seen.clear();
    eng.set_display(QStringLiteral("2."));  // the widget echoing the same text
    EXPECT_TRUE(seen.isEmpty());
    eng.append_tape(QStringLiteral("x"));
    EXPECT_FALSE(seen.isEmpty());
}

}  // namespace
