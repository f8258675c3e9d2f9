#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "calculator/calc_engine.h"
#include "main_window_fixture.h"

namespace {

class KeypadWindow : public MainWindowTest {
protected:
    // The window shown and active, as a user has it.
    Calculator* open() {
        Calculator* c = start();
        c->show();
        c->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(c));
        return c;
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // A new run of the program in French or English, its window open.
    Calculator* reopenIn(bool english) {
        Forms::restart();
        Calculator::reset_run();
        vb::setUserLangID(english ? 0x0409 : 0x040C);
        setLocale(english ? "en_US" : "fr_FR");
        return open();
    }
    static QString hintFr() { return QStringLiteral("F1 pour afficher l'aide"); }

    // Keys by caption, separated by blanks: digits, ".", the operators, "C", "CE", "STO", "RCL".
    void keys(Calculator* c, const char* captions) {
        for (const QString& k : QString::fromLatin1(captions).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (k.size() == 1 && k[0].isDigit()) click(c->Number[k.toInt()]);
            else if (k == QLatin1String(".")) click(c->Decimal);
            else if (k == QLatin1String("C")) click(c->Cancel);
            else if (k == QLatin1String("CE")) click(c->CancelEntry);
            else if (k == QLatin1String("STO")) click(c->sto);
            else if (k == QLatin1String("RCL")) click(c->rcl0);
            else {
                const qsizetype i = QStringList{"/", "+", "x", "-", "=", "^"}.indexOf(k);
                ASSERT_GE(i, 0) << k.toStdString();
                click(c->Operator[i]);
            }
        }
    }
    // Clicks into the display at its left or right end, which puts the caret there.
    static void clickDisplay(Calculator* c, bool left) {
        QLineEdit* r = c->readout;
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(left ? 3 : r->width() - 3, r->height() / 2));
        ASSERT_TRUE(r->hasFocus());
    }
    // The message boxes shown once the click that raised them is over.
    static void settle() { QCoreApplication::processEvents(); }
};

TEST_F(KeypadWindow, ClicksThroughTheRealKeys) {
    Calculator* c = open();
    click(c->Number[2]);
    click(c->Operator[1]);
    click(c->Number[3]);
    click(c->Operator[2]);
    EXPECT_EQ(c->readout->text(), QStringLiteral("5"));
    click(c->Number[4]);
    click(c->Operator[4]);
    EXPECT_EQ(c->readout->text(), QStringLiteral("20"));
    EXPECT_EQ(c->rd1->toPlainText(), hintFr() + QStringLiteral("\n2.\n5\n20"));
    EXPECT_EQ(c->Decimal->text(), QStringLiteral("."));

    click(c->Command17);  // undo brings back the state before "="
    EXPECT_EQ(c->readout->text(), QStringLiteral("4."));
    click(c->Command18);
    EXPECT_EQ(c->readout->text(), QStringLiteral("20"));
    click(c->Command13);
    EXPECT_EQ(c->rd1->toPlainText(), QString());
    click(c->Cancel);
    EXPECT_EQ(c->readout->text(), QStringLiteral("0."));
}

TEST_F(KeypadWindow, CommaLocaleShowsItsSeparatorOnTheDecimalKey) {
    setLocale("fr_FR");
    Calculator* c = open();
    EXPECT_EQ(c->Decimal->text(), QStringLiteral(","));
    for (QPushButton* b : {c->Number[2], c->Decimal, c->Number[5], c->Operator[1], c->Number[1], c->Operator[4]}) click(b);
    EXPECT_EQ(c->readout->text(), QStringLiteral("3,5"));
}

TEST_F(KeypadWindow, TypingAnExpressionAndEnterEvaluatesIt) {
    Calculator* c = open();
    c->readout->setFocus();
    c->readout->selectAll();
    QTest::keyClicks(c->readout, QStringLiteral("2*3"));
    EXPECT_EQ(c->readout->text(), QStringLiteral("2*3"));
    QTest::keyClick(c->readout, Qt::Key_Return);
    EXPECT_TRUE(c->Operator[4]->hasFocus());
    EXPECT_EQ(c->readout->text(), QStringLiteral("6"));
    // It is the number entered: the tape has nothing of it yet, the chain takes it.
    EXPECT_EQ(c->rd1->toPlainText(), hintFr());
    keys(c, "x 2 =");
    EXPECT_EQ(c->readout->text(), QStringLiteral("12"));
    EXPECT_EQ(c->rd1->toPlainText(), hintFr() + QStringLiteral("\n6\n12"));

    // A typed "," is the user's separator.
    c->readout->setFocus();
    c->readout->selectAll();
    QTest::keyClicks(c->readout, QStringLiteral("1,5"));
    EXPECT_EQ(c->readout->text(), QStringLiteral("1.5"));
    EXPECT_EQ(c->engine().last_key(), QStringLiteral("NUMS"));
}

// An expression with "." pasted into the display of a "," session: its numbers read as typed,
// and its value is the number the chain goes on with.
TEST_F(KeypadWindow, PastedPointExpressionInACommaLocale) {
    setLocale("fr_FR");
    Calculator* c = open();
    QGuiApplication::clipboard()->setText(QStringLiteral("2.5+1"));
    click(c->Command12);
    EXPECT_EQ(c->readout->text(), QStringLiteral("3,5"));
    keys(c, "x 2 =");
    EXPECT_EQ(c->readout->text(), QStringLiteral("7"));
    // Mixed with the session's own separator.
    QGuiApplication::clipboard()->setText(QStringLiteral("0,5*1.5E2"));
    click(c->Command12);
    EXPECT_EQ(c->readout->text(), QStringLiteral("75"));
    EXPECT_TRUE(dialogs.empty());
}

// What the user types into the display is the number the next key takes; after an operator the
// first character typed starts a new number, wherever the caret stands.
TEST_F(KeypadWindow, TypedTextCountsAsTheNumberEntered) {
    const struct {
        const char* before;
        bool left;  // where the display is clicked
        const char* typed;
        const char* shown;
        const char* after;
        const char* result;
    } cases[] = {
        {"C", true, "5", "5", "x 2 =", "10"},
        {"C", false, "5", "5", "x 2 =", "10"},
        {"3 +", true, "5", "5", "=", "8"},
        {"3 +", false, "5", "5", "=", "8"},
        {"3 + -", true, "5", "-5", "=", "-2"},  // after the sign of the next number
        {"2 x 3 =", false, "4", "4", "+ 1 =", "5"},
        {"3 +", false, "2*4", "2*4", "=", "11"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.before) + (k.left ? " <" : " >") + k.typed);
        Forms::restart();
        Calculator::reset_run();
        Calculator* c = open();
        keys(c, k.before);
        clickDisplay(c, k.left);
        QTest::keyClicks(c->readout, QString::fromLatin1(k.typed));
        EXPECT_EQ(c->readout->text(), QString::fromLatin1(k.shown));
        keys(c, k.after);
        EXPECT_EQ(c->readout->text(), QString::fromLatin1(k.result));
    }
    settle();
    EXPECT_TRUE(dialogs.empty());
}

// After an operator the number typed is the number entered, wherever the click left the caret,
// also where its first character reads as the text shown (2 after "2 x"), in either format.
TEST_F(KeypadWindow, ANumberTypedAfterAnOperatorIsTheNumberTyped) {
    const struct {
        const char* before;
        const char* typed;  // "." stands for the session's separator
        const char* result;
    } cases[] = {
        {"2 x", "21", "42"},
        {"1 +", "10", "11"},
        {"3 +", "3.5", "6.5"},
        {"1 + 1 = x", "25", "50"},
        {"1 2 +", "12", "24"},
        {"1 . 5 +", "1.5", "3"},
    };
    enum Caret { Start, Middle, End };
    for (const bool english : {false, true}) {
        vb::setUserLangID(english ? 0x0409 : 0x040C);
        setLocale(english ? "en_US" : "fr_FR");
        const auto local = [english](const char* t) {
            QString s = QString::fromLatin1(t);
            return english ? s : s.replace(QLatin1Char('.'), QLatin1Char(','));
        };
        for (const auto& k : cases)
            for (const Caret caret : {Start, Middle, End}) {
                SCOPED_TRACE(std::string(english ? "en " : "fr ") + k.before + " [" + "SME"[caret] + "] " + k.typed);
                Forms::restart();
                Calculator::reset_run();
                Calculator* c = open();
                keys(c, k.before);
                QLineEdit* r = c->readout;
                const QString shown = r->text();
                // A click left of the digits, between them, or right of them.
                QPoint at(3, r->height() / 2);
                if (caret == End) at.setX(r->width() - 3);
                if (caret == Middle)
                    for (int x = 0; x < r->width(); ++x)
                        if (r->cursorPositionAt(QPoint(x, at.y())) == shown.size() / 2) at.setX(x);
                QTest::mouseClick(r, Qt::LeftButton, {}, at);
                ASSERT_TRUE(r->hasFocus());
                EXPECT_EQ(r->cursorPosition(), caret == Start ? 0 : caret == End ? shown.size() : shown.size() / 2);
                QTest::keyClicks(r, local(k.typed));
                EXPECT_EQ(r->text(), local(k.typed));
                keys(c, "=");
                EXPECT_EQ(r->text(), local(k.result));
            }
    }
    settle();
    EXPECT_TRUE(dialogs.empty());
}

// Enter in the display hands the focus to "=" and a second Enter presses it, as Space does; the
// keypad's Enter does the same.
TEST_F(KeypadWindow, EnterPressesTheFocusedKey) {
    for (const Qt::KeyboardModifiers pad : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        const Qt::Key enter = pad ? Qt::Key_Enter : Qt::Key_Return;
        SCOPED_TRACE(pad ? "keypad Enter" : "Enter");
        Forms::restart();
        Calculator::reset_run();
        Calculator* c = open();
        keys(c, "C");
        clickDisplay(c, false);
        QTest::keyClicks(c->readout, QStringLiteral("2"));
        keys(c, "x");
        clickDisplay(c, true);
        QTest::keyClicks(c->readout, QStringLiteral("5"));
        QTest::keyClick(c->readout, enter, pad);
        ASSERT_TRUE(c->Operator[4]->hasFocus());
        EXPECT_EQ(c->readout->text(), QStringLiteral("5"));
        QTest::keyClick(c->Operator[4], enter, pad);
        EXPECT_EQ(c->readout->text(), QStringLiteral("10"));
        // A digit key that has the focus is keyed again.
        click(c->Number[7]);
        ASSERT_TRUE(c->Number[7]->hasFocus());
        QTest::keyClick(c->Number[7], enter, pad);
        EXPECT_EQ(c->readout->text(), QStringLiteral("77."));
        QTest::keyClick(c->Number[7], Qt::Key_Space);
        EXPECT_EQ(c->readout->text(), QStringLiteral("777."));
    }
    settle();
    EXPECT_TRUE(dialogs.empty());
}

// Pasted text counts as typed text does: through the paste key or Ctrl+V into the display.
TEST_F(KeypadWindow, PastedTextCountsAsTheNumberEntered) {
    Calculator* c = open();
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    keys(c, "C");
    click(c->Command12);
    keys(c, "x 2 =");
    EXPECT_EQ(c->readout->text(), QStringLiteral("10"));

    keys(c, "3 +");
    clickDisplay(c, false);
    QTest::keyClick(c->readout, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(c->readout->text(), QStringLiteral("5"));
    keys(c, "=");
    EXPECT_EQ(c->readout->text(), QStringLiteral("8"));
    settle();
    EXPECT_TRUE(dialogs.empty());
}

// STO ends the number entered; page 1's RCL with nothing selected recalls the last value stored.
TEST_F(KeypadWindow, StoEndsTheEntryAndRclRecallsTheLastValue) {
    Calculator* c = open();
    c->pp21_Click();
    c->Command5_Click();
    keys(c, "C 2 STO 4 STO");
    EXPECT_EQ(c->readout->text(), QStringLiteral("4."));
    ASSERT_EQ(c->Combo1[7]->count(), 2);
    EXPECT_EQ(c->Combo1[7]->itemText(0), QStringLiteral("2"));
    EXPECT_EQ(c->Combo1[7]->itemText(1), QStringLiteral("4"));
    keys(c, "x 3 =");  // the stored number is still the operand
    EXPECT_EQ(c->readout->text(), QStringLiteral("12"));

    ASSERT_EQ(c->Combo1[7]->currentIndex(), -1);
    keys(c, "C");
    click(c->rcl1);
    EXPECT_EQ(c->readout->text(), QStringLiteral("4"));
    keys(c, "+ 1 =");
    EXPECT_EQ(c->readout->text(), QStringLiteral("5"));
    c->Combo1[7]->setCurrentIndex(0);  // a selected entry is recalled as before
    click(c->rcl1);
    EXPECT_EQ(c->readout->text(), QStringLiteral("2"));
}

// Past the exact work the display shows the value rounded once, never a false overflow, in
// French and English: texts typed or pasted, then "="; x² pressed 15 times on 1,0000001 as
// "^ 2 =" after 14 (1.0000001^32768 = 1.00328217441361 by mpmath); and a pasted text of 2,500
// costly calls says it has no value decided in the time. Values from fractions and mpmath.
TEST_F(KeypadWindow, PastTheExactWorkTheDisplayShowsTheValue) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        dialogs.clear();
        Calculator* c = reopenIn(english);
        const auto local = [&](const char* t) {
            QString s = QString::fromUtf8(t);
            if (!english) s.replace(QLatin1Char('.'), QLatin1Char(','));
            return s;
        };
        // Typed, then Enter.
        for (const auto& [text, shown] : {std::pair{"(1.0000001^16384)*(1.0000001^16384)", "1.00328217441361"},
                                          std::pair{"(1.7^100000)/(1.3^80000)*(1.3^80000)/(1.7^100000)", "1"},
                                          std::pair{"(1.01^60000)/(1.01^59999)", "1.01"}}) {
            SCOPED_TRACE(text);
            keys(c, "C");
            clickDisplay(c, false);
            c->readout->selectAll();
            QTest::keyClicks(c->readout, local(text));
            QTest::keyClick(c->readout, Qt::Key_Return);
            EXPECT_EQ(c->readout->text(), local(shown));
        }
        // Pasted: 1 + 1/2 + ... + 1/1500.
        QString harmonic = QStringLiteral("1");
        for (int k = 2; k <= 1500; ++k) harmonic += QStringLiteral("+1/%1").arg(k);
        QGuiApplication::clipboard()->setText(harmonic);
        click(c->Command12);
        EXPECT_EQ(c->readout->text(), local("7.89076934828813"));
        settle();
        EXPECT_TRUE(dialogs.empty());

        // x² fifteen times, and x² fourteen times then "^ 2 =".
        keys(c, "C 1 . 0 0 0 0 0 0 1");
        for (int i = 0; i < 15; ++i) click(c->fctn[10]);
        EXPECT_EQ(c->readout->text(), local("1.00328217441361"));
        keys(c, "C 1 . 0 0 0 0 0 0 1");
        for (int i = 0; i < 14; ++i) click(c->fctn[10]);
        keys(c, "^ 2 =");
        EXPECT_EQ(c->readout->text(), local("1.00328217441361"));
        settle();
        EXPECT_TRUE(dialogs.empty());

        // A pasted text of costly calls answers with its reason.
        QString calls;
        for (int k = 1; calls.size() < 31990; ++k) calls += (k > 1 ? QStringLiteral("+") : QString()) + QStringLiteral("sin(%1E99990)").arg(k);
        answer(vb::vbOK);
        QGuiApplication::clipboard()->setText(calls);
        click(c->Command12);
        EXPECT_EQ(c->readout->text(), QString());
        settle();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, english ? QStringLiteral("No value decided within the time allowed")
                                             : QStringLiteral("Valeur non décidée dans le temps imparti"));
    }
}

// A text that does not evaluate leaves the display empty, with one message, whether Enter or
// a key's click ends it; a number keyed next takes its place.
TEST_F(KeypadWindow, ADisplayThatFailsIsEmptiedWithOneMessage) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        Forms::restart();
        Calculator::reset_run();
        dialogs.clear();
        vb::setUserLangID(english ? 0x0409 : 0x040C);
        Calculator* c = open();
        const QString message = english ? QStringLiteral("Invalid expression") : QStringLiteral("Expression incorrecte");
        // Each text says the reason of its failing step; only a text that does not read is incorrect.
        const struct {
            const char* text;
            const char* fr;
            const char* en;
        } texts[] = {
            {"abc", "Expression incorrecte", "Invalid expression"},
            {"2 3", "Expression incorrecte", "Invalid expression"},
            {"sin(x", "Expression incorrecte", "Invalid expression"},
            {"1/0", "Division par zéro", "Division by zero"},
            {"1/(3-1-2)", "Division par zéro", "Division by zero"},
            {"exp(1000)", "Dépassement de capacité", "Overflow"},
            {"1E99999*1E99999", "Dépassement de capacité", "Overflow"},
            {"0^-1", "La fonction n'est pas définie en ce point", "The function is not defined at this point"},
        };
        for (const auto& t : texts) {
            SCOPED_TRACE(t.text);
            dialogs.clear();
            answer(vb::vbOK);
            keys(c, "C 3 +");
            clickDisplay(c, false);
            QTest::keyClicks(c->readout, QString::fromLatin1(t.text));
            QTest::keyClick(c->readout, Qt::Key_Return);
            EXPECT_EQ(c->readout->text(), QString());
            settle();
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8(english ? t.en : t.fr));
            keys(c, "4 =");
            EXPECT_EQ(c->readout->text(), QStringLiteral("7"));
        }
        // Ended by a click on "=": the key finds no number to take.
        dialogs.clear();
        answer(vb::vbOK);
        keys(c, "C 3 +");
        clickDisplay(c, false);
        QTest::keyClicks(c->readout, QStringLiteral("5-abc"));
        keys(c, "=");
        EXPECT_EQ(c->readout->text(), QString());
        settle();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, message);
        // A pasted text that fails.
        answer(vb::vbOK);
        QGuiApplication::clipboard()->setText(QStringLiteral("2*"));
        click(c->Command12);
        EXPECT_EQ(c->readout->text(), QString());
        settle();
        EXPECT_EQ(dialogs.size(), 2u);
    }
}

// An operator or "=" whose operation fails shows no number: the display is emptied, the
// message says so, the tape gets nothing false, and the next keys start afresh.
TEST_F(KeypadWindow, AnOperationThatFailsSaysSo) {
    const struct {
        const char* keys;
        bool division;  // else an overflow
        const char* tape;  // the lines the keys leave, with "." for the separator
    } cases[] = {
        {"1 0 ^ 3 0 8 x 1 0 =", false, "10.|1E+308"},
        {"1 0 ^ 3 0 8 + 1 0 ^ 3 0 8 =", false, "10.|1E+308"},
        {"1 0 ^ 3 0 9 =", false, "10."},
        {"9 ^ 9 9 9 =", false, "9."},
        {"1 0 ^ - 3 2 0 =", false, "10.|-"},  // 1E-320: below the smallest normal double
        {"7 / 0 =", true, "7."},
    };
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        Calculator* c = reopenIn(english);
        const QString sep = english ? QStringLiteral(".") : QStringLiteral(",");
        for (const auto& k : cases) {
            SCOPED_TRACE(k.keys);
            keys(c, "C");
            click(c->Command13);  // an empty tape
            dialogs.clear();
            answer(vb::vbOK);
            keys(c, k.keys);
            EXPECT_EQ(c->readout->text(), QString());
            settle();
            ASSERT_EQ(dialogs.size(), 1u);
            const QString message = k.division ? (english ? "Division by zero" : "Division par zéro")
                                               : (english ? "Overflow" : "Dépassement de capacité");
            EXPECT_EQ(dialogs[0].prompt, message);
            QString tape = QString::fromLatin1(k.tape).replace(QLatin1Char('.'), sep).replace(QLatin1Char('|'), QLatin1Char('\n'));
            EXPECT_EQ(c->rd1->toPlainText(), tape.isEmpty() ? QString() : QLatin1Char('\n') + tape);
            keys(c, "2 x 3 =");
            EXPECT_EQ(c->readout->text(), QStringLiteral("6"));
        }
        // A negative base to a fractional power, and 0 to a negative power.
        for (const char* first : {"2", "4", "0"}) {
            SCOPED_TRACE(first);
            dialogs.clear();
            answer(vb::vbOK);
            keys(c, "C");
            keys(c, first);
            if (*first != '0') click(c->Command27);  // +/-
            keys(c, "^");
            if (*first != '0') {
                keys(c, ". 5");
            } else {
                keys(c, "1");
                click(c->Command27);
            }
            keys(c, "=");
            EXPECT_EQ(c->readout->text(), QString());
            settle();
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].prompt, english ? QStringLiteral("The function is not defined at this point")
                                                 : QStringLiteral("La fonction n'est pas définie en ce point"));
        }
    }
}

// x², 1/x and % act on the exact value behind the display, as the operators do, and say the
// reason where they fail (values from Python's fractions).
TEST_F(KeypadWindow, SquareReciprocalAndPercentAreExact) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        Calculator* c = reopenIn(english);
        const auto shown = [&](const char* t) {
            return english ? QString::fromLatin1(t) : QString::fromLatin1(t).replace(QLatin1Char('.'), QLatin1Char(','));
        };
        keys(c, "C 4 9");
        click(c->fctn[9]);  // 1/x
        keys(c, "x 4 9 - 1 =");
        EXPECT_EQ(c->readout->text(), QStringLiteral("0"));  // the double gives -1.11E-16
        keys(c, "C 9 . 3 9 2 7 7 3 9 2 7 5 3 1 2 3");
        click(c->fctn[10]);  // x²
        EXPECT_EQ(c->readout->text(), shown("88.2242020537104"));
        keys(c, "C 1 2 3 4 5 6 7 8 9 0 1 2 3 4 4 5 . 0 0 0 0 0 0 1");
        click(c->fctn[11]);  // %
        EXPECT_EQ(c->readout->text(), shown("12345678901234.5"));
        click(c->Command17);  // undo, redo: the exact value comes back
        click(c->Command18);
        keys(c, "x 1 0 0 - 1 2 3 4 5 6 7 8 9 0 1 2 3 4 4 5 =");
        EXPECT_EQ(c->readout->text(), shown("1E-07"));
        dialogs.clear();
        answer(vb::vbOK);
        keys(c, "C 0");
        click(c->fctn[9]);
        EXPECT_EQ(c->readout->text(), QString());
        settle();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, english ? QStringLiteral("Division by zero") : QStringLiteral("Division par zéro"));
    }
}

// The decimal key adds its separator to the number being entered, also to digits typed into
// the display.
TEST_F(KeypadWindow, TheDecimalKeyFollowsTypedDigits) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        Calculator* c = reopenIn(english);
        const auto local = [english](const char* t) {
            QString s = QString::fromLatin1(t);
            return english ? s : s.replace(QLatin1Char('.'), QLatin1Char(','));
        };
        keys(c, "C");
        clickDisplay(c, false);
        QTest::keyClicks(c->readout, QStringLiteral("5"));
        keys(c, ". 2");
        EXPECT_EQ(c->readout->text(), local("5.2"));
        keys(c, "x 2 =");
        EXPECT_EQ(c->readout->text(), local("10.4"));

        keys(c, "C");
        clickDisplay(c, false);
        QTest::keyClicks(c->readout, QStringLiteral("13+1"));
        keys(c, ". 5");
        EXPECT_EQ(c->readout->text(), local("14.5"));
        // Typed after the key, at the end of the display.
        keys(c, "C");
        clickDisplay(c, false);
        QTest::keyClicks(c->readout, QStringLiteral("13+1"));
        keys(c, ".");
        clickDisplay(c, false);
        QTest::keyClick(c->readout, Qt::Key_End);
        QTest::keyClicks(c->readout, QStringLiteral("5"));
        EXPECT_EQ(c->readout->text(), local("14.5"));
        keys(c, "x 2 =");
        EXPECT_EQ(c->readout->text(), QStringLiteral("29"));
        settle();
        EXPECT_TRUE(dialogs.empty());
    }
}

// The chain works from the computed value, not from the 15 digits shown.
TEST_F(KeypadWindow, TheChainKeepsTheComputedValue) {
    Calculator* c = open();
    keys(c, "1 / 3 =");
    EXPECT_EQ(c->readout->text(), QStringLiteral("0.333333333333333"));
    clickDisplay(c, false);  // looked at, not edited
    keys(c, "x 3 =");
    EXPECT_EQ(c->readout->text(), QStringLiteral("1"));
    EXPECT_EQ(c->rd1->toPlainText(), hintFr() + QStringLiteral("\n1.\n0.333333333333333\n1"));
    keys(c, "1 / 3 = STO C RCL x 3 =");
    EXPECT_EQ(c->readout->text(), QStringLiteral("1"));
    // Edited, the text is the number.
    keys(c, "1 / 3 =");
    clickDisplay(c, false);
    QTest::keyClick(c->readout, Qt::Key_End);
    QTest::keyClick(c->readout, Qt::Key_Backspace);
    EXPECT_EQ(c->readout->text(), QStringLiteral("0.33333333333333"));
    QTest::keyClicks(c->readout, QStringLiteral("3"));
    EXPECT_EQ(c->readout->text(), QStringLiteral("0.333333333333333"));
    keys(c, "x 3 =");
    EXPECT_EQ(c->readout->text(), QStringLiteral("0.999999999999999"));
}

TEST_F(KeypadWindow, AngleModeIsSavedAndRestoredAtTheNextLoad) {
    Calculator* c = open();
    EXPECT_TRUE(c->dg[0]->isChecked());
    QTest::mouseClick(c->dg[1], Qt::LeftButton);
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "drg"), QStringLiteral("1"));
    EXPECT_EQ(c->engine().angle_mode(), 1);

    Forms::restart();
    Calculator::reset_run();
    c = start();
    EXPECT_TRUE(c->dg[1]->isChecked());
    EXPECT_EQ(c->engine().angle_mode(), 1);
}

TEST_F(KeypadWindow, CopyPasteAndTheMemoryList) {
    Calculator* c = open();
    click(c->Number[4]);
    click(c->Number[2]);
    click(c->Command11);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("42."));
    click(c->Cancel);
    click(c->Command12);
    EXPECT_EQ(c->readout->text(), QStringLiteral("42"));

    click(c->sto);
    ASSERT_EQ(c->Combo1[7]->count(), 1);
    EXPECT_EQ(c->Combo1[7]->itemText(0), QStringLiteral("42"));
    click(c->Cancel);
    click(c->rcl0);
    EXPECT_EQ(c->readout->text(), QStringLiteral("42"));
    c->Combo1[7]->setEditText(QStringLiteral("17"));
    click(c->rcl1);
    EXPECT_EQ(c->readout->text(), QStringLiteral("17"));
    c->Combo1[7]->setCurrentIndex(0);
    click(c->Command7);
    EXPECT_EQ(c->Combo1[7]->count(), 0);
}

// The list shows exactly what the engine holds: Enter in its edit field adds nothing, and text
// typed over the selected entry unselects it, so "CE" then removes nothing.
TEST_F(KeypadWindow, TheMemoryListIsTheEnginesList) {
    Calculator* c = open();
    c->pp21_Click();
    c->Command5_Click();
    for (const char* n : {"5", "57"}) {
        click(c->Cancel);
        for (const char* p = n; *p; ++p) click(c->Number[*p - '0']);
        click(c->sto);
    }
    QComboBox* mem = c->Combo1[7];
    const auto items = [mem] {
        QStringList out;
        for (int i = 0; i < mem->count(); ++i) out << mem->itemText(i);
        return out;
    };
    const QStringList held{QStringLiteral("5"), QStringLiteral("57")};
    ASSERT_EQ(c->engine().memory(), held);

    mem->lineEdit()->setFocus();
    mem->lineEdit()->clear();
    QTest::keyClicks(mem->lineEdit(), QStringLiteral("9"));
    QTest::keyClick(mem->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(items(), held);
    EXPECT_EQ(c->engine().memory(), held);
    click(c->rcl1);  // what was typed is still recalled
    EXPECT_EQ(c->readout->text(), QStringLiteral("9"));

    mem->setCurrentIndex(1);
    mem->lineEdit()->selectAll();
    QTest::keyClicks(mem->lineEdit(), QStringLiteral("8"));
    click(c->Command7);
    EXPECT_EQ(c->engine().memory(), held);
    EXPECT_EQ(items(), held);

    mem->setCurrentIndex(1);  // picked, not edited: "CE" removes it
    click(c->Command7);
    EXPECT_EQ(c->engine().memory(), QStringList{QStringLiteral("5")});
    EXPECT_EQ(items(), QStringList{QStringLiteral("5")});
}

}  // namespace
