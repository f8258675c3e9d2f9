// The loto window: the layout of the boxes, the reading of the draws file and the colours.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "core/program_state.h"
#include "core/translation.h"
#include "geography/loto.h"
#include "geography/loto_draws.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "support/fixture.h"

using namespace geography;

namespace {

// The first line of the draws file is skipped as a header, so this line alone counts nothing.
const QString kHeader = QStringLiteral("j;d;t;a;b;c;n1;n2;n3;n4;n5;n6;nc;");

class LotoTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Box places are computed from pi, so it must be set before the form is built.
        Module1::pi = 4 * std::atan(1.0);  // the main window sets it
        Forms::registerForm(QStringLiteral("loto"), [] { return new loto; });
    }
    // Loading sets each box's colour in its Base palette role.
    static QColor base(QLineEdit* box) { return box->palette().color(QPalette::Base); }
};

// These cases fit three rings of sixteen boxes around (4310, 4310), with radii 4500, 3500 and
// 2500. The boxes are 22.5° apart, turning clockwise from the right, and fractions are dropped.
// For box 48 at 337.5°, 2500 × 0.924 = 2309.7 gives left 6619. Box 13 gives 4309 because its
// cosine is a hair below zero.
TEST(LotoLayout, BoxPlaces) {
    Module1::pi = 4 * std::atan(1.0);
    struct Case { int box, left, top; };
    const Case cases[] = {{1, 8810, 4310}, {3, 7491, 7491}, {5, 4310, 8810}, {7, 1128, 7491},
                          {9, -190, 4310}, {13, 4309, -190}, {17, 7810, 4310}, {33, 6810, 4310},
                          {48, 6619, 3353}};
    for (const Case& c : cases) EXPECT_EQ(lotoBoxPlace(c.box), QPoint(c.left, c.top)) << c.box;
}

// Fields 7 to 13 of each line are read, and a field counts only when a ';' closes it. Values are
// taken with half-even rounding, and a comma stops the number, so "12,7" reads 12. A value counts
// only when it lands in 1 to 48, and at most seven data lines are read.
TEST(LotoDraws, Counting) {
    auto lines = [](std::initializer_list<const char*> rest) {
        QStringList l{kHeader};
        for (const char* s : rest) l << QString::fromLatin1(s);
        return l;
    };
    struct Case {
        const char* name;
        QStringList lines;
        std::vector<std::pair<int, int>> counts;  // (number, count); every other number 0
    };
    const Case cases[] = {
        {"empty file", {}, {}},
        {"header only", lines({}), {}},
        {"one draw", lines({"a;b;c;d;e;f;1;2;3;4;5;6;7;x"}), {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
        {"seventh number ends the line", lines({"a;b;c;d;e;f;1;2;3;4;5;6;7"}),
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {"fewer than seven ;", lines({"a;b;c;d;e;f;1", "1;2;3"}), {}},
        {"a number twice in a line", lines({"a;b;c;d;e;f;9;9;9;;;;;"}), {{9, 3}}},
        {"out of range and not numbers", lines({"a;b;c;d;e;f;0;49;-3;x;1E300;48; 2 ;"}), {{48, 1}, {2, 1}}},
        {"half-even rounding", lines({"a;b;c;d;e;f;12.5;13.5;12,7;;;;;"}), {{12, 2}, {14, 1}}},
        {"only seven draws read",
         lines({"a;b;c;d;e;f;1;", "a;b;c;d;e;f;1;", "a;b;c;d;e;f;1;", "a;b;c;d;e;f;1;",
                "a;b;c;d;e;f;1;", "a;b;c;d;e;f;1;", "a;b;c;d;e;f;1;", "a;b;c;d;e;f;1;", "a;b;c;d;e;f;1;"}),
         {{1, 7}}},
        {"beyond the thirteenth ;", lines({"a;b;c;d;e;f;1;2;3;4;5;6;7;8;9;"}),
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LotoCounts want{};
        // Counts are indexed by the number itself, so any number not listed must stay 0.
        for (auto [number, count] : c.counts) want[static_cast<size_t>(number)] = count;
        EXPECT_EQ(countDraws(c.lines), want);
    }
}

TEST(LotoDraws, Colours) {
    // A count of 0 or 1 gives -1, which leaves the box's plain colour. A count of 2 gives the
    // light value, and 3 or more give the strong one.
    EXPECT_EQ(lotoColour(0), -1);
    EXPECT_EQ(lotoColour(1), -1);
    EXPECT_EQ(lotoColour(2), 0xC0C0FF);
    EXPECT_EQ(lotoColour(3), 0x8080FF);
    EXPECT_EQ(lotoColour(7), 0x8080FF);
}

TEST_F(LotoTest, LoadsTheFileAndColoursTheBoxes) {
    auto* w = Forms::get<loto>(QStringLiteral("loto"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Loto"));
    EXPECT_EQ(w->n[13]->text(), QStringLiteral("13"));
    // Every box whole inside the window, the rings' frame moved in by the same margin on each side.
    const QPoint shift = w->n[1]->geometry().topLeft() - QPoint(vb::tw(8810), vb::tw(4310));
    EXPECT_EQ(shift.x(), shift.y());
    for (int i = 1; i <= 48; ++i) {
        EXPECT_TRUE(w->rect().contains(w->n[i]->geometry())) << i;
        EXPECT_EQ(w->n[i]->geometry().topLeft(), QPoint(vb::tw(lotoBoxPlace(i).x()), vb::tw(lotoBoxPlace(i).y())) + shift) << i;
    }
    QRect all;
    for (int i = 1; i <= 48; ++i) all |= w->n[i]->geometry();
    // The block of boxes is centred in the window, within one pixel.
    EXPECT_LE(std::abs(all.left() - (w->width() - 1 - all.right())), 1);
    EXPECT_LE(std::abs(all.top() - (w->height() - 1 - all.bottom())), 1);
    const QColor plain = base(w->n[1]);

    // CR, LF and CRLF line ends; 5 twice, 12 three times, 30 once.
    writeFile(QStringLiteral("LOTO"), "header\r"
                                      "a;b;c;d;e;f;5;12;30;;;;;\n"
                                      "a;b;c;d;e;f;5;12;;;;;;\r\n"
                                      "a;b;c;d;e;f;12;;;;;;;\r\n");
    for (int k = 0; k < 2; ++k) {  // "Load" twice gives the same
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        EXPECT_EQ(base(w->n[5]), QColor(0xFF, 0xC0, 0xC0));
        EXPECT_EQ(base(w->n[12]), QColor(0xFF, 0x80, 0x80));
        EXPECT_EQ(base(w->n[30]), plain);
        // The Tag holds each number's count as text, and numbers never drawn show "0".
        EXPECT_EQ(w->n[12]->property("Tag").toString(), QStringLiteral("3"));
        EXPECT_EQ(w->n[40]->property("Tag").toString(), QStringLiteral("0"));
    }
    EXPECT_TRUE(dialogs.empty());

    // The user's draws in the data folder come before those next to the program.
    writeDataFile(QStringLiteral("LOTO"), "header\r\na;b;c;d;e;f;30;;;;;;;\r\n");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(w->n[30]->property("Tag").toString(), QStringLiteral("1"));
    // 12 drops back to 0 because only the data-folder file is read. The counts of one load do not
    // add to the last.
    EXPECT_EQ(w->n[12]->property("Tag").toString(), QStringLiteral("0"));
    EXPECT_TRUE(dialogs.empty());

    // The file gone: the message, untranslated even in English, and the colours kept.
    Module1::des_trad = 1;
    QFile::remove(path(QStringLiteral("LOTO")));
    QFile::remove(dataPath(QStringLiteral("LOTO")));
    // This queues the OK answer for the message box that the failed load shows.
    answer(vb::vbOK);
    w->Command1_Click();
    Module1::des_trad = 0;
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, QStringLiteral("Pas de fichier trouvé !"));
    EXPECT_EQ(dialogs[0].style, vb::vbOKOnly);
    // A failed load leaves the earlier counts and colours in place.
    EXPECT_EQ(w->n[30]->property("Tag").toString(), QStringLiteral("1"));
}

}  // namespace
