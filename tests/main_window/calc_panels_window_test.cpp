// The number, algebra and complex panels through the real window's controls.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "calculator/calc_engine.h"
#include "main_window_fixture.h"

namespace {

class CalcPanelsWindow : public MainWindowTest {
protected:
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void type(QLineEdit* e, const QString& text) {
        e->clear();
        QTest::keyClicks(e, text);
    }
    // The tape's lines after the start hint.
    static QStringList tape(Calculator* c) { return c->rd1->toPlainText().split(QLatin1Char('\n')).mid(1); }
    static void key_in(Calculator* c, const QString& digits) {
        click(c->Cancel);
        for (QChar d : digits) click(c->Number[d.digitValue()]);
    }
};

TEST_F(CalcPanelsWindow, NumberTools) {
    Calculator* c = open();
    c->pp21_Click();
    ASSERT_TRUE(c->Command20->isVisible() && c->scc[0]->isVisible() && c->Command9->isVisible());

    // The keypad's "Fact": the readout goes to the memory list's text as it stands, no item
    // is added.
    key_in(c, QStringLiteral("360"));
    ASSERT_EQ(c->readout->text(), QStringLiteral("360."));
    EXPECT_EQ(c->scc[0]->text(), QStringLiteral("360"));
    click(c->Command9);
    EXPECT_EQ(c->Combo1[7]->currentText(), QStringLiteral("360."));
    EXPECT_EQ(c->Combo1[7]->count(), 0);
    EXPECT_EQ(tape(c), (QStringList{"Factorisation de 360.", "2^3", "3^2", "5"}));

    // A refused value: a message, nothing else changes.
    c->Combo1[7]->setEditText(QStringLiteral("0"));
    answer(vb::vbOK);
    click(c->Command20);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, QStringLiteral("Rappeler un entier non nul !"));
    EXPECT_EQ(tape(c).size(), 4);


    // Powers panel on N from the readout.
    key_in(c, QStringLiteral("10"));
    click(c->Command63);
    QStringList powers;
    for (int i = 1; i < 10; ++i) powers << c->scc[i]->text();
    EXPECT_EQ(powers, (QStringList{"8", "16", "9", "27", "55", "15", "31", "13", "40"}));

    // Page 2: primes, binomial, fraction.
    c->pp12_Click();
    ASSERT_TRUE(c->Command41->isVisible());
    key_in(c, QStringLiteral("100"));
    click(c->Command41);
    EXPECT_EQ(c->readout->text(), QStringLiteral("97"));
    EXPECT_EQ(c->engine().last_key(), QStringLiteral("NUMS"));
    click(c->Command42);
    EXPECT_EQ(c->readout->text(), QStringLiteral("101"));
    key_in(c, QStringLiteral("2"));
    click(c->Command51);
    EXPECT_EQ(tape(c).mid(4), (QStringList{"(x+y)^2=", "x^2+2*x*y+y^2"}));
    click(c->Cancel);
    for (QPushButton* b : {c->Decimal, c->Number[7], c->Number[5]}) click(b);
    click(c->Command52);
    EXPECT_EQ(tape(c).mid(6), (QStringList{"Fractionnement de 0.75", "3/4"}));
    EXPECT_TRUE(dialogs.size() == 1u);
}

// r shows the result of the last click or nothing, never the result of an earlier one.
TEST_F(CalcPanelsWindow, Combinatorics) {
    Calculator* c = open();
    c->pp21_Click();
    const struct {
        const char *n, *m;
        QPushButton* Calculator::*key;
        const char* r;
    } steps[] = {
        {"5", "2", &Calculator::Command4, "10"},
        {"200", "2", &Calculator::Command2, ""},  // 200! is beyond a double
        {"5", "2", &Calculator::Command3, "20"},
        {"5", "7", &Calculator::Command4, "0"},  // no way to pick 7 of 5
        {"5", "7", &Calculator::Command3, "0"},
        {"5", "2", &Calculator::Command4, "10"},
        {"abc", "2", &Calculator::Command4, ""},
        {"5", "2", &Calculator::Command2, "120"},
        {"5x", "2", &Calculator::Command2, ""},
        {"5", "2", &Calculator::Command4, "10"},
        {"5", "1,5", &Calculator::Command4, ""},  // "," is not this session's separator
        {"5", "-1", &Calculator::Command4, ""},
        {"", "", &Calculator::Command2, ""},
    };
    for (const auto& s : steps) {
        type(c->n1, QString::fromLatin1(s.n));
        type(c->m1, QString::fromLatin1(s.m));
        click(c->*s.key);
        EXPECT_EQ(c->r1->text(), QString::fromLatin1(s.r)) << s.n << " " << s.m << " " << (c->*s.key)->text().toStdString();
    }
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(CalcPanelsWindow, CommaLocaleFact) {
    setLocale("fr_FR");
    Calculator* c = open();
    click(c->Cancel);
    for (QPushButton* b : {c->Number[2], c->Decimal, c->Number[5]}) click(b);
    ASSERT_EQ(c->readout->text(), QStringLiteral("2,5"));
    EXPECT_EQ(c->scc[0]->text(), QStringLiteral("2"));
    answer(vb::vbOK);
    click(c->Command9);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, QStringLiteral("Nombres Entiers seulement !"));
}

TEST_F(CalcPanelsWindow, SolverLineAndStatistics) {
    Calculator* c = open();
    c->pp21_Click();
    type(c->ea, QStringLiteral("1"));
    type(c->eb, QStringLiteral("-6"));
    type(c->ec, QStringLiteral("11"));
    type(c->ed, QStringLiteral("-6"));
    click(c->Command24);
    EXPECT_EQ((QStringList{c->er1->text(), c->er2->text(), c->er3->text()}), (QStringList{"3", "1", "2"}));
    click(c->er2);
    EXPECT_EQ(c->readout->text(), QStringLiteral("1"));
    EXPECT_EQ(c->engine().last_key(), QStringLiteral("NUMS"));

    // The parabola through three points goes to the solver; its complex roots are not copied.
    for (auto [box, text] : {std::pair{c->x1, "0"}, {c->y1, "1"}, {c->x2, "1"}, {c->y2, "3"}, {c->x3, "2"}, {c->y3, "7"}})
        type(box, QString::fromUtf8(text));
    click(c->Command33);
    EXPECT_EQ(c->dtd->text(), QStringLiteral("(63°)"));
    EXPECT_EQ((QStringList{c->ea->text(), c->eb->text(), c->ec->text(), c->ed->text()}),
              (QStringList{"0", "1", "1", "1"}));
    EXPECT_EQ(c->er1->text(), QStringLiteral("-0.5+0.8660254i"));
    EXPECT_TRUE(c->er3->text().isEmpty());
    click(c->er1);
    EXPECT_EQ(c->readout->text(), QStringLiteral("1"));
    click(c->Command40);
    EXPECT_TRUE(c->x1->text().isEmpty() && c->y3->text().isEmpty());
    EXPECT_EQ(c->da->text(), QStringLiteral("2"));  // results stay

    // Statistics over the memory list, filled by STO.
    for (const char* v : {"2", "4", "6"}) {
        key_in(c, QString::fromUtf8(v));
        click(c->sto);
    }
    ASSERT_EQ(c->Combo1[7]->count(), 3);
    click(c->Command8);
    EXPECT_EQ((QStringList{c->mnb->text(), c->ma->text(), c->ra->text(), c->rb->text()}),
              (QStringList{"3", "4", "2", "0"}));
}

// Double roots are found, roots that are 0 show as 0, and a coefficient that is not a number
// gives no root rather than one computed from its first digits.
TEST_F(CalcPanelsWindow, SolverRoots) {
    Calculator* c = open();
    const struct {
        const char *a, *b, *c, *d;
        std::array<const char*, 3> roots;
    } cases[] = {
        {"1", "-1", "0", "0", {"0", "1", ""}},   // x³ - x²
        {"1", "1", "0", "0", {"0", "-1", ""}},   // x³ + x²
        {"1", "0", "-1", "0", {"1", "-1", "0"}},  // x³ - x
        {"1", "0", "-7", "6", {"2", "-3", "1"}},
        {"1", "-1003", "3002", "-2000", {"1000", "1", "2"}},  // (x-1)(x-2)(x-1000)
        {"1E-8", "1", "-3", "2", {"1.99999992", "-100000003", "1.00000001"}},
        {"0", "1", "2", "0.999999999999999", {"-0.999999968377223", "-1.00000003162278", ""}},
        {"1", "0", "0", "-8", {"2", "", ""}},
        {"1,5", "0", "0", "-12", {"", "", ""}},  // "," is not this session's separator
        {"abc", "0", "0", "-12", {"", "", ""}},
        {"1.5", "0", "0", "-12", {"2", "", ""}},
        {"1", "", "", "-8", {"2", "", ""}},  // a blank box is a missing term
    };
    for (const auto& k : cases) {
        for (auto [box, text] : {std::pair{c->ea, k.a}, {c->eb, k.b}, {c->ec, k.c}, {c->ed, k.d}})
            type(box, QString::fromUtf8(text));
        click(c->Command24);
        EXPECT_EQ((QStringList{c->er1->text(), c->er2->text(), c->er3->text()}),
                  (QStringList{k.roots[0], k.roots[1], k.roots[2]}))
            << k.a << " " << k.b << " " << k.c << " " << k.d;
    }
}

// The other panels of page 1 and the powers panel: a box that is not a number in the session's
// format gives no result, nor keeps the last one.
TEST_F(CalcPanelsWindow, BoxesThatAreNotNumbersGiveNoResult) {
    Calculator* c = open();
    c->pp21_Click();
    const auto complex_boxes = [c] { return QStringList{c->rac->text(), c->rbc->text(), c->rap->text(), c->rbp->text()}; };
    type(c->a1, QStringLiteral("3"));
    type(c->b1, QStringLiteral("4"));
    click(c->fcpl[4]);
    ASSERT_EQ(complex_boxes()[0], QStringLiteral("0.12"));
    for (const char* bad : {"1,5", "abc", "3i"}) {
        type(c->b1, QString::fromLatin1(bad));
        click(c->fcpl[4]);
        EXPECT_EQ(complex_boxes(), (QStringList{"", "", "", ""})) << bad;
    }
    // 1/0 and ln 0 have no value: no result rather than 0, and the reason told.
    type(c->a1, QStringLiteral("0"));
    type(c->b1, QString());
    answer(vb::vbOK);
    click(c->fcpl[7]);
    EXPECT_EQ(complex_boxes(), (QStringList{"", "", "", ""}));
    ASSERT_EQ(dialogs.size(), 1u);
    dialogs.clear();
    click(c->fcpl[5]);
    EXPECT_EQ(complex_boxes(), (QStringList{"0", "0", "0", "0"}));
    // No rounding residue in a part that is 0: the root of -4 is 2i.
    type(c->a1, QStringLiteral("-4"));
    click(c->fcpl[5]);
    EXPECT_EQ(complex_boxes()[0], QStringLiteral("0"));
    EXPECT_EQ(complex_boxes()[1], QStringLiteral("2"));

    // The line through two points.
    for (auto [box, text] : {std::pair{c->x1, "0"}, {c->y1, "1"}, {c->x2, "1"}, {c->y2, "3"}})
        type(box, QString::fromLatin1(text));
    click(c->Command33);
    ASSERT_EQ(c->da->text(), QStringLiteral("2"));
    type(c->x2, QStringLiteral("1,5"));
    click(c->Command33);
    EXPECT_EQ((QStringList{c->da->text(), c->db->text(), c->dtd->text()}), (QStringList{"", "", ""}));

    // The powers panel.
    type(c->scc[0], QStringLiteral("10"));
    click(c->Command63);
    ASSERT_EQ(c->scc[1]->text(), QStringLiteral("8"));
    for (const char* bad : {"abc", "10x", ""}) {
        type(c->scc[0], QString::fromLatin1(bad));
        click(c->Command63);
        for (int i = 1; i < 10; ++i) EXPECT_EQ(c->scc[i]->text(), QString()) << bad << " " << i;
    }

    // The statistics of an empty memory list: the count, and no mean or line of before.
    for (const char* v : {"2", "4", "6"}) {
        key_in(c, QString::fromUtf8(v));
        click(c->sto);
    }
    click(c->Command8);
    ASSERT_EQ(c->ra->text(), QStringLiteral("2"));
    click(c->Command6);  // empties the memory list
    ASSERT_EQ(c->Combo1[7]->count(), 0);
    click(c->Command8);
    EXPECT_EQ((QStringList{c->mnb->text(), c->ma->text(), c->ra->text(), c->rb->text()}), (QStringList{"0", "", "", ""}));

    // The Bessel order.
    c->pp12_Click();
    key_in(c, QStringLiteral("2"));
    type(c->bn, QStringLiteral("1x"));
    click(c->cbs[0]);
    EXPECT_EQ(c->readout->text(), QString());
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(CalcPanelsWindow, ComplexPanel) {
    Calculator* c = open();
    c->pp21_Click();
    c->dg[1]->setChecked(true);  // degrees
    type(c->a1, QStringLiteral("3"));
    type(c->b1, QStringLiteral("4"));
    ASSERT_EQ(c->fcpl[4]->text(), QStringLiteral("1/A"));
    click(c->fcpl[4]);
    EXPECT_EQ((QStringList{c->rac->text(), c->rbc->text(), c->rap->text(), c->rbp->text()}),
              (QStringList{"0.12", "-0.16", "0.2", "306.8699"}));
    c->dg[0]->setChecked(true);
    click(c->fcpl[4]);
    EXPECT_EQ(c->rbp->text(), QStringLiteral("5.35589"));
    EXPECT_EQ(c->fcpl[5]->text(), QStringLiteral("√A"));
}

// A value too large for its box: the boxes it would fill are emptied (never the last
// operation's values, never a "0") and the overflow is told once per click, in the user's language.
TEST_F(CalcPanelsWindow, ResultsTooLargeEmptyTheirBoxesAndSaySoOnce) {
    Calculator* c = open();
    c->pp21_Click();
    const auto pick = [](QComboBox* cb, int index) {
        cb->setCurrentIndex(index);
        emit cb->activated(index);
    };
    const auto complex_boxes = [c] { return QStringList{c->rac->text(), c->rbc->text(), c->rap->text(), c->rbp->text()}; };
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        if (english) c->ln_Click(1);
        const QString overflow = english ? QStringLiteral("Overflow") : QStringLiteral("Dépassement de capacité");
        dialogs.clear();

        // Complex: 3+4i x 1, then 1E20 x 1E20.
        c->dg[1]->setChecked(true);
        for (auto [box, text] : {std::pair{c->a1, "3"}, {c->b1, "4"}, {c->a2, "1"}, {c->b2, "0"}})
            type(box, QString::fromLatin1(text));
        click(c->fcpl[3]);
        ASSERT_EQ(complex_boxes(), (QStringList{"3", "4", "5", "53.1301"}));
        type(c->a1, QStringLiteral("1E20"));
        type(c->b1, QStringLiteral("0"));
        type(c->a2, QStringLiteral("1E20"));
        answer(vb::vbOK);
        click(c->fcpl[3]);
        EXPECT_EQ(complex_boxes(), (QStringList{"", "0", "", "0"}));
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, overflow);

        // Powers: 10.5, then 1E300 (only the sum up to N overflows), then 1E400 (nothing reads).
        type(c->scc[0], QStringLiteral("10.5"));
        click(c->Command63);
        ASSERT_EQ(c->scc[5]->text(), QStringLiteral("60.375"));
        type(c->scc[0], QStringLiteral("1E300"));
        answer(vb::vbOK);
        click(c->Command63);
        EXPECT_EQ(c->scc[5]->text(), QString());
        EXPECT_EQ(c->scc[1]->text(), QStringLiteral("6.69692879491417E+299"));
        type(c->scc[0], QStringLiteral("1E400"));
        answer(vb::vbOK);
        click(c->Command63);
        for (int i = 1; i < 10; ++i) EXPECT_EQ(c->scc[i]->text(), QString()) << i;
        ASSERT_EQ(dialogs.size(), 3u);
        EXPECT_EQ(dialogs[2].prompt, overflow);

        // Units: 100 C -> F, then 1E300 C -> F.
        pick(c->uc[0], 7);
        pick(c->uc[1], 0);
        pick(c->uc[2], 1);
        type(c->ouc, QStringLiteral("100"));
        click(c->Command15);
        ASSERT_EQ(c->ruc->text(), QStringLiteral("212"));
        type(c->ouc, QStringLiteral("1E300"));
        answer(vb::vbOK);
        click(c->Command15);
        EXPECT_EQ(c->ruc->text(), QString());
        ASSERT_EQ(dialogs.size(), 4u);
        EXPECT_EQ(dialogs[3].prompt, overflow);
    }
}

// A complex operation with no value says why, in the user's language: not defined (ln 0, A/0,
// 0^-2) or out of the double range (A^B, A/B past it); a result the old way of working lost on
// the way (re² + im² past the range) is shown.
TEST_F(CalcPanelsWindow, ComplexOperationsSayWhyTheyHaveNoResult) {
    Calculator* c = open();
    c->pp21_Click();
    c->dg[1]->setChecked(true);  // degrees
    const auto complex_boxes = [c] { return QStringList{c->rac->text(), c->rbc->text(), c->rap->text(), c->rbp->text()}; };
    enum { Add = 0, Pow = 1, Div = 2, Sqrt = 5, Ln = 7 };
    enum Why { None, Undefined, Range };
    const struct {
        int op;
        const char *a1, *b1, *a2, *b2;
        std::array<const char*, 4> boxes;
        Why why;
    } cases[] = {
        {Ln, "0", "0", "", "", {"", "", "", ""}, Undefined},
        {Div, "1", "1", "0", "0", {"", "", "", ""}, Undefined},
        {Pow, "0", "0", "-2", "0", {"", "", "", ""}, Undefined},
        {Pow, "10", "0", "400.5", "0", {"", "", "", ""}, Range},
        {Div, "1E300", "0", "1E-300", "0", {"", "", "", ""}, Range},
        {Ln, "1E200", "1E200", "", "", {"460.8636", "0.7853982", "460.8643", "0.09764268"}, None},
        {Sqrt, "1E200", "1E200", "", "", {"", "", "", "22.5"}, Range},
        {Add, "3", "4", "", "", {"3", "4", "5", "53.1301"}, None},
    };
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        if (english) c->ln_Click(1);
        const QString texts[] = {
            QString(),
            english ? QStringLiteral("The function is not defined at this point")
                    : QStringLiteral("La fonction n'est pas définie en ce point"),
            english ? QStringLiteral("Overflow") : QStringLiteral("Dépassement de capacité"),
        };
        for (const auto& k : cases) {
            SCOPED_TRACE(testing::Message() << k.op << " " << k.a1 << " " << k.b1 << " " << k.a2 << " " << k.b2);
            for (auto [box, text] : {std::pair{c->a1, k.a1}, {c->b1, k.b1}, {c->a2, k.a2}, {c->b2, k.b2}})
                type(box, QString::fromLatin1(text));
            dialogs.clear();
            if (k.why != None) answer(vb::vbOK);
            click(c->fcpl[k.op]);
            EXPECT_EQ(complex_boxes(), (QStringList{k.boxes[0], k.boxes[1], k.boxes[2], k.boxes[3]}));
            ASSERT_EQ(dialogs.size(), k.why == None ? 0u : 1u);
            if (k.why != None) {
                EXPECT_EQ(dialogs[0].prompt, texts[k.why]);
            }
        }
    }
}

// The complex panel's + and - work on the decimals typed, exactly, as the keypad does: a
// difference of close parts is not a residue to clean to 0. What a function computes still is
// (the root of -4 is 2i, 0,3 + 0,1i times 0,7 + 2,1i is 0,7i). The line's angle beside a
// rounding boundary shows on its own side. References: Python's fractions, mpmath at 400 digits.
class ComplexSumsAndLineAngle : public CalcPanelsWindow, public testing::WithParamInterface<bool> {};

TEST_P(ComplexSumsAndLineAngle, InTheSessionsLanguageAndFormat) {
    const bool english = GetParam();
    setLocale(english ? "en_US" : "fr_FR");
    Calculator* c = open();
    if (english) c->ln_Click(1);  // the English flag
    c->pp21_Click();
    c->dg[1]->setChecked(true);  // degrees
    const auto complex_boxes = [c] { return QStringList{c->rac->text(), c->rbc->text(), c->rap->text(), c->rbp->text()}; };
    enum { Add = 0, Mul = 3, Sqrt = 5, Sub = 6 };
    const struct {
        int op;
        const char *a1, *b1, *a2, *b2;
        std::array<const char*, 4> boxes;
    } cases[] = {
        {Sub, "1,000000000000001", "", "1", "", {"1E-15", "0", "1E-15", "0"}},
        {Sub, "", "2,0000000000000004", "", "2", {"0", "4E-16", "4E-16", "90"}},
        {Add, "0,1", "0,7", "0,2", "-0,7000000000000001", {"0,3", "-1E-16", "0,3", "360"}},
        {Sub, "0,3", "0,1", "0,1", "0,1", {"0,2", "0", "0,2", "0"}},
        {Sqrt, "-4", "", "", "", {"0", "2", "2", "90"}},
        {Mul, "0,3", "0,1", "0,7", "2,1", {"0", "0,7", "0,7", "90"}},
    };
    const auto local = [english](const char* t) {
        QString s = QString::fromUtf8(t);
        return english ? s.replace(QLatin1Char(','), QLatin1Char('.')) : s;
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.op << " " << k.a1 << " " << k.b1 << " " << k.a2 << " " << k.b2);
        for (auto [box, text] : {std::pair{c->a1, k.a1}, {c->a2, k.a2}, {c->b1, k.b1}, {c->b2, k.b2}})
            type(box, local(text));
        click(c->fcpl[k.op]);
        EXPECT_EQ(complex_boxes(), (QStringList{local(k.boxes[0]), local(k.boxes[1]), local(k.boxes[2]),
                                                local(k.boxes[3])}));
    }
    EXPECT_TRUE(dialogs.empty());

    // A slope typed to 100 digits: its angle 1,15E-98 above the midpoint 0,4636476090008065, its
    // degrees 2,6E-101 above 26,5.
    const struct {
        const char *slope, *dt, *dtd;
    } lines[] = {
        {"0,5000000000000004797321797106735740546500286637506312296870617482985561878977678599706483525518543",
         "0,463647609000807", "(27°)"},
        {"0,49858160805343150435712797953379559884606887714869391269306176296415903337247684714840898200835708568",
         "0,462512251778497", "(27°)"},
    };
    for (const auto& l : lines) {
        for (auto [box, text] : {std::pair{c->x1, "0"}, {c->y1, "0"}, {c->x2, "1"}, {c->y2, l.slope}})
            type(box, local(text));
        click(c->Command33);
        EXPECT_EQ((QStringList{c->dt->text(), c->dtd->text()}), (QStringList{local(l.dt), QString::fromUtf8(l.dtd)}));
    }
}
INSTANTIATE_TEST_SUITE_P(FrenchAndEnglish, ComplexSumsAndLineAngle, testing::Bool());

}  // namespace
