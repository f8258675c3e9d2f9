// Results wider than their boxes read from their first character and show whole, in both number
// formats, and again when the same result is worked out twice (Qt puts the cursor at the end then
// too).
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "main_window_fixture.h"
#include "platform/textbox.h"
#include "support/text_box.h"

namespace {

class ResultBoxes : public MainWindowTest {
protected:
};

void type(QLineEdit* e, const char* text) {
    e->clear();
    QTest::keyClicks(e, QString::fromLatin1(text));
}

struct Case {
    const char* name;
    std::function<QLineEdit*(Calculator*)> work;  // types the input, asks for the result
    const char* en;                               // the full result in a "." session
    const char* fr;                               // and in a "," session
    bool wider = true;                            // than its box, in the window's font
    bool whole = true;                            // shows whole in narrower, smaller glyphs, or
                                                  // else its leading digits and an ellipsis
    bool full_height = false;                     // in glyphs of the window's size, only narrower
};

// The angle of the line through (0;0) and (x2;y2).
std::function<QLineEdit*(Calculator*)> line_angle(const char* x2, const char* y2) {
    return [=](Calculator* c) {
        c->pp21_Click();
        type(c->x1, "0");
        type(c->y1, "0");
        type(c->x2, x2);
        type(c->y2, y2);
        QTest::mouseClick(c->Command33, Qt::LeftButton);
        return c->dt;
    };
}

const Case kCases[] = {
    {"20!",
     [](Calculator* c) {
         c->pp21_Click();
         type(c->n1, "20");
         QTest::mouseClick(c->Command2, Qt::LeftButton);
         return c->r1;
     },
     "2.43290200817664E+18", "2,43290200817664E+18"},
    {"170!",
     [](Calculator* c) {
         c->pp21_Click();
         type(c->n1, "170");
         QTest::mouseClick(c->Command2, Qt::LeftButton);
         return c->r1;
     },
     "7.257415615308E+306", "7,257415615308E+306"},  // 170! = 7.25741561530799897E+306
    {"first cube <= 0",
     [](Calculator* c) {
         c->pp21_Click();
         type(c->scc[0], "0");
         QTest::mouseClick(c->Command63, Qt::LeftButton);
         return c->scc[3];
     },
     "0.333333333333333", "0,333333333333333", true, false},  // 17 digits in 54 pixels
    // atan(1/3), atan(-1/3), atan(1E-6): the angle takes its row's width.
    {"the angle of the line through (0;0) and (3;1)", line_angle("3", "1"), "0.321750554396642",
     "0,321750554396642", true, true, true},
    {"the angle of the line through (0;0) and (3;-1)", line_angle("3", "-1"), "-0.321750554396642",
     "-0,321750554396642", true, true, true},
    {"the angle of the line through (0;0) and (1000000;1)", line_angle("1000000", "1"), "9.99999999999667E-07",
     "9,99999999999667E-07", true, true, true},
    {"sum up to 1000000",
     [](Calculator* c) {
         c->pp21_Click();
         type(c->scc[0], "1000000");
         QTest::mouseClick(c->Command63, Qt::LeftButton);
         return c->scc[5];
     },
     "500000500000", "500000500000"},
    {"effective rate",
     [](Calculator* c) {
         c->pp12_Click();
         type(c->tfin[4], "12");
         type(c->tfin[6], "12");
         QTest::mouseClick(c->Command31, Qt::LeftButton);
         return c->tfin[5];
     },
     "12.682503", "12,682503", false},  // the rate box now has room for it
    {"real part of the inverse of -7E-20",
     [](Calculator* c) {
         c->pp21_Click();
         type(c->a1, "-7E-20");
         type(c->b1, "0");
         QTest::mouseClick(c->fcpl[4], Qt::LeftButton);
         return c->rac;
     },
     "-1.428571E+19", "-1,428571E+19"},
};

TEST_F(ResultBoxes, ShowTheirFirstCharacters) {
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        const bool fr = QByteArray(locale) == "fr_FR";
        Calculator* c = open();
        for (const Case& k : kCases)
            for (int twice = 0; twice < 2; ++twice) {
                QLineEdit* box = k.work(c);
                EXPECT_EQ(box->text(), QString::fromLatin1(fr ? k.fr : k.en)) << k.name;
                EXPECT_EQ(box->parentWidget()->fontMetrics().horizontalAdvance(box->text()) + 8 > box->width(), k.wider)
                    << k.name;
                box->clearFocus();
                const std::string where = std::string(k.name) + " in " + locale + (twice ? ", worked out again" : "");
                EXPECT_EQ(showsWhole(box), k.whole) << where;
                if (k.full_height) {
                    EXPECT_EQ(QFontInfo(box->font()).pixelSize(), QFontInfo(box->parentWidget()->font()).pixelSize())
                        << where;
                }
                if (k.whole) {
                    EXPECT_TRUE(showsItsStart(box)) << where;
                    continue;
                }
                // Its leading digits, true as far as they go, and an ellipsis.
                const QString shown = vb::shownText(box);
                EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && shown.size() > 4 &&
                            box->text().startsWith(shown.chopped(1)))
                    << where << ": " << shown.toStdString();
                EXPECT_EQ(box->text(), QString::fromLatin1(fr ? k.fr : k.en)) << where;
            }
        Forms::restart();
    }
}

}  // namespace
