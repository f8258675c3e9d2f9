// One-line text boxes: a text the program sets shows from its first character, and whole where
// narrower or smaller glyphs show it whole; typing keeps the cursor where it goes.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include "platform/form.h"
#include "platform/textbox.h"
#include "support/fixture.h"
#include "support/text_box.h"

namespace {

class TextBoxTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        form = std::make_unique<Form>(QStringLiteral("t"));
        a = form->add(new QLineEdit, QStringLiteral("a"));
        b = form->add(new QLineEdit, QStringLiteral("b"));
        for (QLineEdit* e : {a, b}) Form::place(e, 0, 0, 1200, 315);  // 80 px
    }
    // Box a in an 11 px font with no margins, in a French session, its window shown and active.
    bool showWithSmallFont() {
        QFont small = a->font();
        small.setPixelSize(11);
        a->setFont(small);
        a->setTextMargins(0, 0, 0, 0);
        setLocale("fr_FR");
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }
    std::unique_ptr<Form> form;
    QLineEdit* a = nullptr;
    QLineEdit* b = nullptr;
};

const QString kLong = QStringLiteral("2.43290200817664E+18 and more");

TEST_F(TextBoxTest, ProgramTextShowsItsStart) {
    a->setText(kLong);
    EXPECT_EQ(a->cursorPosition(), 0);
    EXPECT_TRUE(showsItsStart(a));
    // A second text, and one set while the user has typed in the box before.
    QTest::keyClicks(a, QStringLiteral("7"));
    a->setText(kLong + QStringLiteral("!"));
    EXPECT_TRUE(showsItsStart(a));

    // A box the window does not declare keeps Qt's way, the end in view: the check sees it.
    QLineEdit plain;
    plain.resize(a->size());
    plain.setText(kLong);
    EXPECT_FALSE(showsItsStart(&plain));
}

TEST_F(TextBoxTest, TypingKeepsTheCursorAtTheTyping) {
    QTest::keyClicks(a, QStringLiteral("123456789012345678901234567890"));
    EXPECT_EQ(a->text().size(), 30);
    EXPECT_EQ(a->cursorPosition(), 30);
    QTest::keyClick(a, Qt::Key_Left);
    QTest::keyClick(a, Qt::Key_Backspace);
    EXPECT_EQ(a->cursorPosition(), 28);
    EXPECT_EQ(a->text(), QStringLiteral("12345678901234567890123456780"));
}

// The program setting the text a box already holds raises no signal: a box the user typed a
// long text into and left shows its start, so that text set again reads from its start too.
// Leaving for another program keeps the cursor where the typing was.
TEST_F(TextBoxTest, ABoxTheUserLeavesShowsItsStart) {
    const struct {
        Qt::FocusReason reason;
        bool start;
    } cases[] = {{Qt::TabFocusReason, true}, {Qt::MouseFocusReason, true}, {Qt::OtherFocusReason, true},
                 {Qt::ActiveWindowFocusReason, false}, {Qt::PopupFocusReason, false}};
    for (const auto& c : cases) {
        a->clear();
        QTest::keyClicks(a, kLong);
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QCoreApplication::sendEvent(a, &out);
        a->setText(kLong);
        EXPECT_EQ(a->cursorPosition() == 0, c.start) << c.reason;
        EXPECT_EQ(showsItsStart(a), c.start) << c.reason;
    }
}

TEST_F(TextBoxTest, AChangeHandlerWritingBoxesWhileTheUserTypes) {
    // The handler of the typed box rewrites it (as a too-large angle is brought back in range)
    // and fills another box: the typed box keeps the typing's cursor, the other shows its start.
    QObject::connect(a, &QLineEdit::textChanged, form.get(), [this](const QString& t) {
        if (t.size() > 3) a->setText(t.left(3));
        b->setText(kLong);
    });
    QTest::keyClicks(a, QStringLiteral("1234"));
    EXPECT_EQ(a->text(), QStringLiteral("123"));
    EXPECT_EQ(a->cursorPosition(), 3);
    EXPECT_EQ(b->cursorPosition(), 0);
    EXPECT_TRUE(showsItsStart(b));
    // Later the program sets the box itself: its start again.
    a->setText(kLong);
    EXPECT_EQ(a->cursorPosition(), 0);
}

// A number wider than its box shows whole, sign and exponent included, in narrower or smaller
// glyphs; the text read back is the number as set, and a short text brings the window's font
// back. A text that no readable size shows whole keeps the window's font (see above).
TEST_F(TextBoxTest, ALongNumberInANarrowBoxShowsItsLastCharacter) {
    const struct {
        const char* text;
        int width;  // twips
        Qt::Alignment align;
        int pixels;  // a bold font of the window, 0: the program's
        int height;
    } cases[] = {{"-1.63312393531954E+16", 1800, Qt::AlignLeft, 0, 315},
                 {"-1.63312393531954E+16", 1800, Qt::AlignRight, 0, 315},
                 {"89.9999999999996", 960, Qt::AlignLeft, 0, 285},
                 {"-0.333333333333333", 1200, Qt::AlignRight, 0, 285},
                 {"0,321750554396642", 1200, Qt::AlignLeft, 0, 285},
                 {"1.224647E-16", 825, Qt::AlignLeft, 0, 285},
                 {"1E+40", 735, Qt::AlignCenter, 18, 495}};  // the number game's boxes
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        Form::place(a, 0, 0, c.width, c.height);
        a->setAlignment(c.align | Qt::AlignVCenter);
        if (c.pixels) {
            QFont f = a->font();
            f.setPixelSize(c.pixels);
            f.setBold(true);
            a->setFont(f);
        }
        const QFont own = a->font();
        a->setText(text);
        EXPECT_EQ(a->text(), text);
        EXPECT_TRUE(showsWhole(a)) << c.text;
        a->setText(QStringLiteral("12"));
        EXPECT_EQ(a->font(), own) << c.text;
        EXPECT_TRUE(showsWhole(a)) << c.text;
    }
}

// The digits of a number from its first significant one, without its sign, separator and
// exponent.
QString significantDigits(const QString& number) {
    QString digits;
    for (QChar c : number) {
        if (c == QLatin1Char('E')) break;
        if (c.isDigit() && (c != QLatin1Char('0') || !digits.isEmpty())) digits += c;
    }
    return digits;
}

// In a box too narrow for any readable size (the cells of the powers panel, page 1's angle), a
// number shows, while the box has no focus, its leading digits and an ellipsis for the digits
// left out, with its exponent where it has one or where its whole part does not fit: never a
// start that reads as another number. The text stays whole, and shows whole with the focus.
TEST_F(TextBoxTest, ANumberTooLongForAnyReadableSizeShowsShortenedButTrue) {
    const struct {
        const char* text;
        int width;  // twips
        const char* head;  // what the shortened form begins with
        const char* tail;  // and ends with
    } cases[] = {
        {"6.69692879491417E+299", 810, "6.69", "\u2026E+299"},
        {"0.333333333333333", 810, "0.333", "\u2026"},
        {"0,321750554396642", 750, "0,32", "\u2026"},
        {"-0.000123456789012", 750, "-0.0001", "\u2026"},
        {"-98765432109876.5", 750, "-9.8", "\u2026E+13"},      // not "-98765…", a thousandth of it
        {"-123456789012345", 750, "-1,2", "\u2026E+14"},      // the user's separator
        {"0.0000000123456789", 600, "1.2", "\u2026E-08"},     // not "0.00000…", which says nothing
    };
    ASSERT_TRUE(showWithSmallFont());
    b->setFocus();
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        Form::place(a, 0, 0, c.width, 255);
        a->setText(text);
        EXPECT_EQ(a->text(), text);
        const QString shown = vb::shownText(a);
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.head))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.tail))) << shown.toStdString();
        const QString digits = significantDigits(shown);
        EXPECT_TRUE(significantDigits(text).startsWith(digits)) << shown.toStdString();
        EXPECT_FALSE(showsItsStart(a));  // drawn shortened, not cut
        a->setFocus();
        ASSERT_TRUE(a->hasFocus());
        EXPECT_EQ(vb::shownText(a), text);
        b->setFocus();
        EXPECT_EQ(vb::shownText(a), shown);
    }
    // Texts that are not one number show their start.
    Form::place(a, 0, 0, 750, 255);
    for (const char* other : {"12 345 678 901,5", "1.5.2024 12:30:45", "0.3333333333333-0.5"}) {
        a->setText(QString::fromUtf8(other));
        EXPECT_EQ(vb::shownText(a), a->text()) << other;
        EXPECT_TRUE(showsItsStart(a)) << other;
    }
}

// `length` digits 1 to 9 then 0, over and over.
QString digits(int length) {
    QString s;
    for (int i = 0; i < length; ++i) s += QLatin1Char(static_cast<char>('0' + (i + 1) % 10));
    return s;
}

// A box shows a number in the same form at any length, and a box the user leaves finds it
// without measuring every cut of it: the largest narrower or smaller font, else the longest
// shortened form that fits.
TEST_F(TextBoxTest, ALeftBoxShowsTheLargestFormThatFits) {
    const QString zeros = QStringLiteral("0,") + QString(300, QLatin1Char('0'));
    const struct {
        QString text;
        int width;          // twips
        const char* shown;  // with the ellipsis as "~"; "=" the text itself
        int stretch;        // of the font the box shows
        int pixels;
    } cases[] = {
        {QStringLiteral("6.69692879491417E+299"), 810, "6.69692~E+299", 0, 11},
        {QStringLiteral("6.69692879491417E+299"), 1200, "=", 65, 8},
        {QStringLiteral("6.69692879491417E+299"), 1500, "=", 65, 10},
        {QStringLiteral("0.333333333333333"), 450, "0.333~", 0, 11},
        {QStringLiteral("0.333333333333333"), 810, "0.3333333333~", 0, 11},
        {QStringLiteral("0.333333333333333"), 1050, "=", 65, 8},
        {QStringLiteral("-0.000123456789012"), 750, "-0.00012345~", 0, 11},
        {QStringLiteral("-98765432109876.5"), 750, "-9.8765~E+13", 0, 11},
        {QStringLiteral("-123456789012345"), 750, "-1,2345~E+14", 0, 11},
        {QStringLiteral("-123456789012345"), 1200, "=", 65, 10},
        {QStringLiteral("0.0000000123456789"), 600, "1.234~E-08", 0, 11},
        {QStringLiteral("12000000000000000000000"), 750, "1,2E+22", 0, 11},
        {QStringLiteral("1E+40"), 300, "=", 0, 11},
        {QStringLiteral("-1.63312393531954E+16"), 1500, "=", 65, 10},
        {QStringLiteral("-1.63312393531954E+16"), 1800, "=", 76, 11},
        {digits(30), 1200, "1,2345678901234~E+29", 0, 11},
        {QStringLiteral("0,") + digits(300), 1200, "0,123456789012345678~", 0, 11},
        {zeros, 1200, "=", 0, 11},
        {zeros + QStringLiteral("7"), 1200, "7E-301", 0, 11},
        {QStringLiteral("-1,") + digits(1000) + QStringLiteral("E-120"), 1500, "-1,123456789012345678~E-120", 0, 11},
        {digits(2000), 1200, "1,23456789012~E+1999", 0, 11},
        {digits(2000), 3600, "1,2345678901234567890123456789012345678901234567890123456789~E+1999", 0, 11},
        {QStringLiteral("-") + digits(4000) + QStringLiteral(",5"), 2400, "-1,2345678901234567890123456789012345~E+3999", 0, 11},
        {digits(32000), 1200, "1,2345678901~E+31999", 0, 11},
    };
    ASSERT_TRUE(showWithSmallFont());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString() + " in " + std::to_string(c.width));
        Form::place(a, 0, 0, c.width, 255);
        a->setFocus();
        a->setText(c.text);
        b->setFocus();
        QString shown = vb::shownText(a);
        if (shown == c.text) shown = QStringLiteral("=");
        shown.replace(QChar(0x2026), QLatin1Char('~'));
        EXPECT_EQ(shown.toStdString(), c.shown);
        EXPECT_EQ(a->font().stretch(), c.stretch);
        EXPECT_EQ(a->font().pixelSize(), c.pixels);
        EXPECT_EQ(a->text(), c.text);
    }
}

// A box left holding the longest number it takes shows it shortened but true, at any width: its
// leading digits, an ellipsis and the exponent of its size, drawn within the box; the text stays
// whole. (What leaving such a box costs is textbox_bench's figure.)
TEST_F(TextBoxTest, TheLongestNumbersShowShortenedButTrue) {
    const struct {
        QString text;
        const char* exponent;
    } numbers[] = {{digits(32000), "E+31999"},
                   {QStringLiteral("0,") + digits(31998), nullptr},
                   {QStringLiteral("-6,") + digits(31992) + QStringLiteral("E+299"), "E+299"}};
    a->setMaxLength(32000);
    ASSERT_TRUE(showWithSmallFont());
    for (int width : {750, 1200, 6000}) {
        Form::place(a, 0, 0, width, 255);
        for (const auto& n : numbers) {
            SCOPED_TRACE(std::to_string(width) + " " + n.text.left(3).toStdString());
            a->setFocus();
            a->setText(n.text);
            b->setFocus();
            const QString shown = vb::shownText(a);
            EXPECT_EQ(a->text(), n.text);
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            if (n.exponent) {
                EXPECT_TRUE(shown.endsWith(QLatin1String(n.exponent))) << shown.toStdString();
            }
            const QString lead = significantDigits(shown);
            EXPECT_GE(lead.size(), 2) << shown.toStdString();
            EXPECT_TRUE(significantDigits(n.text).startsWith(lead)) << shown.toStdString();
            EXPECT_FALSE(showsItsStart(a));  // drawn shortened, not cut
        }
    }
}

// What the user types keeps the font under the cursor; the box leaves it showing whole.
TEST_F(TextBoxTest, TypedNumbersShowWholeOnceTheUserLeaves) {
    const QFont own = a->font();
    a->setFocus();
    QTest::keyClicks(a, QStringLiteral("-1.6331239353E+16"));
    EXPECT_EQ(a->font(), own);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(a, &out);
    EXPECT_TRUE(showsWhole(a));
    // Typing again over the narrowed text: the window's font once the text fits in it.
    a->selectAll();
    QTest::keyClicks(a, QStringLiteral("7"));
    EXPECT_EQ(a->font(), own);
}

}  // namespace
