// The function keys, formula keys, tape keys and special-function keys clicked in the real window.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "calculator/calc_engine.h"
#include "core/program_state.h"
#include "core/translation.h"
#include "main_window_fixture.h"

// Failures show texts, not bytes.
namespace {

enum Page { Keypad, Page1, Page2 };

class FunctionWindow : public MainWindowTest {
protected:
    // The window shown and active, in the given language, as a user has it.
    Calculator* open(bool english = false) {
        vb::setUserLangID(english ? 0x0409 : 0x040C);
        Module1::main_ready = 0;
        Calculator* c = start();
        c->show();
        c->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(c));
        return c;
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Brings the key's page to the front with the window's own buttons.
    void show(Calculator* c, Page page) {
        if (page == Keypad) return;
        if (!c->full_layout()) click(c->Command5);
        click(page == Page1 ? c->pp21 : c->pp12);
    }
    // The tape's last line.
    static QString lastLine(const Calculator* c) { return c->rd1->toPlainText().section(QLatin1Char('\n'), -1); }

    void TearDown() override {
        Module1::des_trad = 0;
        MainWindowTest::TearDown();
    }
};

TEST_F(FunctionWindow, OneKeyOfEachKindInBothAngleModes) {
    using Key = std::function<QPushButton*(Calculator*)>;
    const struct {
        const char* what;
        Page page;
        Key key;
        const char* display;
        const char* order;  // typed into bn first, when given
        const char* radians;
        const char* degrees;
        bool history;  // the key takes a history step, which writes its result on the tape
    } cases[] = {
        {"Sin", Keypad, [](Calculator* c) { return c->fctn[0]; }, "30", nullptr, "-0.988031624092862", "0.5", true},
        {"Atan", Keypad, [](Calculator* c) { return c->fctn[5]; }, "1", nullptr, "0.785398163397448", "45", true},
        {"Sec", Page1, [](Calculator* c) { return c->fctn[14]; }, "60", nullptr, "-1.04996469027974", "2", true},
        {"Hsin", Page1, [](Calculator* c) { return c->fctn[20]; }, "1", nullptr, "1.1752011936438", "1.1752011936438",
         true},
        {"2piC", Page2, [](Calculator* c) { return c->Command36; }, "1", nullptr, "6.28318530717959",
         "6.28318530717959", true},
        {"Gamma", Page2, [](Calculator* c) { return c->Command47; }, "5", nullptr, "24", "24", false},
        {"Besselj n=0", Page2, [](Calculator* c) { return c->cbs[0]; }, "0", "0", "1", "1", false},
        {"Besselj n=1", Page2, [](Calculator* c) { return c->cbs[0]; }, "0", "1", "0", "0", false},
        {"Bessely", Page2, [](Calculator* c) { return c->cbs[1]; }, "0", "0", "", "", false},
    };
    Calculator* c = open();
    for (int mode : {0, 1}) {
        click(c->dg[mode]);
        ASSERT_EQ(c->engine().angle_mode(), mode);
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (mode ? " in degrees" : " in radians"));
            click(c->Cancel);
            show(c, k.page);
            if (k.order) c->bn->setText(QLatin1String(k.order));
            c->readout->setText(QLatin1String(k.display));
            const QString tape = c->rd1->toPlainText();
            QPushButton* b = k.key(c);
            ASSERT_TRUE(b->isVisible());
            click(b);
            const QString expected = QLatin1String(mode ? k.degrees : k.radians);
            EXPECT_EQ(c->readout->text(), expected);
            if (k.history) EXPECT_EQ(lastLine(c), expected);
            else EXPECT_EQ(c->rd1->toPlainText(), tape);
        }
    }
}

// Every key family reads the display (and the Bessel order box) with the user's separator:
// "2,5" is 2.5 in a French session, not 2.
TEST_F(FunctionWindow, KeysReadTheUsersDecimalSeparator) {
    const struct {
        const char* what;
        Page page;
        std::function<QPushButton*(Calculator*)> key;
        const char* display;  // written with "."; with "," in a "," locale
        const char* order;    // typed into bn first, when given
        const char* result;   // the display after the key, or the tape's last line for "Romain"
    } cases[] = {
        {"+/-", Keypad, [](Calculator* c) { return c->Command27; }, "2.5", nullptr, "-2.5"},
        {"Sin", Keypad, [](Calculator* c) { return c->fctn[0]; }, "0.5", nullptr, "0.479425538604203"},
        {"Hcos", Page1, [](Calculator* c) { return c->fctn[21]; }, "0.5", nullptr, "1.12762596520638"},
        {"disc", Page2, [](Calculator* c) { return c->Command37; }, "2.5", nullptr, "19.6349540849362"},
        {"NormSDist", Page2, [](Calculator* c) { return c->Command35; }, "0.5", nullptr, "0.352065326764299"},
        {"Gamma", Page2, [](Calculator* c) { return c->Command47; }, "2.5", nullptr, "1.32934038817914"},
        {"Erf", Page2, [](Calculator* c) { return c->Command49; }, "0.5", nullptr, "0.520499877813047"},
        {"Besselj order", Page2, [](Calculator* c) { return c->cbs[0]; }, "2", "1.5", "0.491293778687162"},
        {"Romain", Page2, [](Calculator* c) { return c->Command45; }, "1.994E3", nullptr, "MCMXCIV"},
    };
    for (const char* locale : {"fr_FR", "en_US"}) {
        Forms::restart();
        Calculator::reset_run();
        setLocale(locale);
        const bool comma = QLatin1String(locale) == QLatin1String("fr_FR");
        const auto local = [comma](const char* t) {
            QString s = QString::fromLatin1(t);
            return comma ? s.replace(QLatin1Char('.'), QLatin1Char(',')) : s;
        };
        Calculator* c = open();
        ASSERT_EQ(c->Decimal->text(), comma ? QStringLiteral(",") : QStringLiteral("."));
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(locale) + " " + k.what);
            show(c, k.page);
            if (k.order) c->bn->setText(local(k.order));
            c->readout->setText(local(k.display));
            click(k.key(c));
            const bool onTape = QLatin1String(k.what) == QLatin1String("Romain");
            EXPECT_EQ(onTape ? lastLine(c) : c->readout->text(), local(k.result));
        }
    }
}

TEST_F(FunctionWindow, TypedNumbersAndExpressionsReachTheKeys) {
    Calculator* c = open();
    click(c->dg[1]);
    // Digits clicked, then "Sin": the result stands in for the number being typed.
    for (QPushButton* b : {c->Number[3], c->Number[0], c->fctn[0]}) click(b);
    EXPECT_EQ(c->readout->text(), QStringLiteral("0.5"));
    EXPECT_EQ(c->engine().last_key(), QStringLiteral("NUMS"));
    click(c->Number[1]);
    EXPECT_EQ(c->readout->text(), QStringLiteral("0.51"));

    // An expression typed into the display is worked out when the key takes the focus.
    c->readout->setFocus();
    c->readout->selectAll();
    QTest::keyClicks(c->readout, QStringLiteral("2*15"));
    click(c->fctn[0]);
    EXPECT_EQ(c->readout->text(), QStringLiteral("0.5"));
}

// A key with no result empties the display and says why: the argument never stays as if it
// were the result, and the next digit starts a new number.
TEST_F(FunctionWindow, FailingKeysSayWhy) {
    enum Why { Undefined, Overflow, BadOrder, ByZero };
    const struct {
        Page page;
        std::function<QPushButton*(Calculator*)> key;
        const char* display;
        Why why;
        bool degrees = false;
        const char* order = nullptr;
    } cases[] = {
        {Keypad, [](Calculator* c) { return c->fctn[6]; }, "-4", Undefined},      // square root
        {Keypad, [](Calculator* c) { return c->fctn[7]; }, "0", Undefined},       // Ln
        {Keypad, [](Calculator* c) { return c->fctn[8]; }, "710", Overflow},      // e^x
        {Keypad, [](Calculator* c) { return c->fctn[9]; }, "0", ByZero},          // 1/x, as 1 / 0 =
        {Keypad, [](Calculator* c) { return c->fctn[10]; }, "1E+160", Overflow},  // x²
        {Keypad, [](Calculator* c) { return c->fctn[3]; }, "2", Undefined},       // Asin
        {Keypad, [](Calculator* c) { return c->fctn[2]; }, "90", Undefined, true},  // Tan 90°
        {Keypad, [](Calculator* c) { return c->fctn[2]; }, "-270", Undefined, true},
        {Page1, [](Calculator* c) { return c->fctn[18]; }, "0", Undefined},       // Cotan
        {Page1, [](Calculator* c) { return c->fctn[16]; }, "180", Undefined, true},  // Cosec 180°
        {Page1, [](Calculator* c) { return c->fctn[25]; }, "0", Undefined},       // Hcosec
        {Page1, [](Calculator* c) { return c->fctn[20]; }, "1000", Overflow},     // Hsin
        {Page2, [](Calculator* c) { return c->Command34; }, "1", Undefined},      // Fisher
        {Page2, [](Calculator* c) { return c->Command37; }, "1E+200", Overflow},  // πr²
        {Page2, [](Calculator* c) { return c->Command53; }, "0", Undefined},      // DiGamma
        {Page2, [](Calculator* c) { return c->Command47; }, "-2", Undefined},     // a pole of Gamma
        {Page2, [](Calculator* c) { return c->Command47; }, "171.7", Overflow},
        {Page2, [](Calculator* c) { return c->cbs[1]; }, "0", Undefined, false, "0"},  // Y0(0)
        {Page2, [](Calculator* c) { return c->cbs[0]; }, "2", BadOrder, false, "n"},
        {Page2, [](Calculator* c) { return c->cbs[1]; }, "-1", Undefined, false, "0.5"},    // complex
        {Page2, [](Calculator* c) { return c->cbs[1]; }, "1E-300", Overflow, false, "-3"},  // Y about 5E+900
        {Page2, [](Calculator* c) { return c->Command48; }, "-2", Undefined},     // no Bernoulli number
        {Page2, [](Calculator* c) { return c->Command50; }, "110", Overflow},     // Erfc: not 0, below the range
        {Page2, [](Calculator* c) { return c->Command35; }, "152", Overflow},     // NormSDist
        {Page2, [](Calculator* c) { return c->Command47; }, "-2000.5", Overflow},
        {Keypad, [](Calculator* c) { return c->fctn[10]; }, "3.3E-160", Overflow},  // x² about 1.089E-319
    };
    const struct {
        bool english;
        const char* texts[4];
    } languages[] = {
        {false, {"La fonction n'est pas définie en ce point", "Dépassement de capacité", "Nombre incorrect !", "Division par zéro"}},
        {true, {"The function is not defined at this point", "Overflow", "Invalid number!", "Division by zero"}},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.english ? "English" : "French");
        Forms::restart();
        Calculator::reset_run();
        Calculator* c = open(l.english);
        for (const auto& k : cases) {
            SCOPED_TRACE(k.display);
            dialogs.clear();
            answer(vb::vbOK);
            click(c->dg[k.degrees ? 1 : 0]);
            show(c, k.page);
            if (k.order) c->bn->setText(QLatin1String(k.order));
            click(c->Operator[4]);  // after "=": a history step could write on the tape
            c->readout->setText(QLatin1String(k.display));
            click(k.key(c));
            EXPECT_EQ(c->readout->text(), QString());
            QCoreApplication::processEvents();
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8(l.texts[k.why]));
            click(c->Number[7]);
            EXPECT_EQ(c->readout->text(), QStringLiteral("7."));
        }
        EXPECT_FALSE(c->rd1->toPlainText().endsWith(QLatin1Char('\n')));  // no empty line on the tape
    }
}

// In degrees the right angles give exact values, which the chain goes on with.
TEST_F(FunctionWindow, RightAnglesInDegreesAreExact) {
    Calculator* c = open();
    click(c->dg[1]);
    const struct {
        int index;
        const char* display, *result;
    } cases[] = {{0, "360", "0"}, {1, "90", "0"}, {0, "180", "0"}, {0, "270", "-1"}, {1, "180", "-1"}, {2, "180", "0"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.display);
        c->readout->setText(QLatin1String(k.display));
        click(c->fctn[k.index]);
        EXPECT_EQ(c->readout->text(), QLatin1String(k.result));
    }
    // Cos 90 x 1E+300 stays 0 (from 6.1E-17 it would be 6.1E+283).
    for (QPushButton* b : {c->Number[9], c->Number[0], c->fctn[1]}) click(b);
    click(c->Operator[2]);
    c->readout->setFocus();
    QTest::keyClicks(c->readout, QStringLiteral("1E+300"));
    click(c->Operator[4]);
    EXPECT_EQ(c->readout->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialogs.empty());
}

// "€L", "Romain" and Bernoulli's messages, and the panel's texts, in French and in English.
TEST_F(FunctionWindow, TapeKeysMessagesAndTextsInBothLanguages) {
    const struct {
        bool english;
        const char* words;
        const char* roman, *integers, *trigo, *hyper, *amountTip, *circleTip;
    } languages[] = {
        {false, "Mille deux cent trente-quatre Euros et cinquante-six cents", "Romain", "Nombres Entiers seulement !",
         "Autres Trigo", "Hyperboliques", "Montant en lettres", "Périmètre du cercle"},
        {true, "Thousand two hundred thirty four $ and fifty six cent", "Roman", "Integers only!", "Other trig",
         "Hyperbolic", "Amount in words", "Circumference of the circle"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.english ? "English" : "French");
        Forms::restart();
        Calculator::reset_run();
        dialogs.clear();
        Calculator* c = open(l.english);
        EXPECT_EQ(c->Command45->text(), QString::fromUtf8(l.roman));
        EXPECT_EQ(c->lbl_trigo->text(), QString::fromUtf8(l.trigo));
        EXPECT_EQ(c->lbl_hyper->text(), QString::fromUtf8(l.hyper));
        EXPECT_EQ(c->Command10->toolTip(), QString::fromUtf8(l.amountTip));
        EXPECT_EQ(c->Command36->toolTip(), QString::fromUtf8(l.circleTip));
        // The Symbol-face captions read as their characters in both languages.
        EXPECT_EQ(c->fctn[6]->text(), QStringLiteral("√"));
        EXPECT_EQ(c->Command36->text(), QStringLiteral("2πΧ"));
        EXPECT_EQ(c->Command39->text(), QStringLiteral("4/3πΧ3"));
        EXPECT_EQ(c->Command10->text(), QStringLiteral("€L"));

        c->readout->setText(QStringLiteral("1234.56"));
        click(c->Command10);
        EXPECT_EQ(lastLine(c), QString::fromUtf8(l.words));
        show(c, Page2);
        c->readout->setText(QStringLiteral("3999.9"));
        click(c->Command45);
        EXPECT_EQ(lastLine(c), QStringLiteral("MMMCMXCIX"));
        EXPECT_EQ(c->readout->text(), QStringLiteral("3999.9"));

        // The Roman limit's message is the same in both languages; Bernoulli's are translated.
        const QString tape = c->rd1->toPlainText();
        answer(vb::vbOK);
        answer(vb::vbOK);
        c->readout->setText(QStringLiteral("4000"));
        click(c->Command45);
        c->readout->setText(QStringLiteral("2.5"));
        click(c->Command48);
        ASSERT_EQ(dialogs.size(), 2u);
        EXPECT_EQ(dialogs[0].prompt, QStringLiteral("< 4000 !"));
        EXPECT_EQ(dialogs[1].prompt, QString::fromUtf8(l.integers));
        EXPECT_EQ(c->rd1->toPlainText(), tape);
        EXPECT_EQ(c->readout->text(), QStringLiteral("2.5"));
    }
}

}  // namespace
