// The equation solver of the full window, typed as a user types: the roots of the decimals
// typed, in the session's number format, and a real root clicked into the readout.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "calculator/calc_engine.h"
#include "main_window_fixture.h"

namespace {

class EquationPanelWindow : public MainWindowTest {
protected:
    static QStringList solve(Calculator* c, const std::array<const char*, 4>& k) {
        QLineEdit* boxes[] = {c->ea, c->eb, c->ec, c->ed};
        for (int i = 0; i < 4; ++i) {
            boxes[i]->clear();
            QTest::keyClicks(boxes[i], QString::fromUtf8(k[i]));
        }
        QTest::mouseClick(c->Command24, Qt::LeftButton);
        return {c->er1->text(), c->er2->text(), c->er3->text()};
    }
};

// Values: sympy's exact real roots at 60 digits, rounded to the nearest double.
TEST_F(EquationPanelWindow, RootsOfTheDecimalsTypedInFrench) {
    setLocale("fr_FR");
    Calculator* c = open();
    const struct {
        std::array<const char*, 4> k;
        QStringList roots;
    } cases[] = {
        {{"1", "-3", "3", "-1,00000001"}, {"1,00215443469003", "", ""}},
        {{"1", "-6", "12", "-7,999999"}, {"1,99", "", ""}},
        {{"1", "15,976", "58,62014", "-42,2471296"}, {"0,614", "-8,32", "-8,27"}},
        {{"0", "1E160", "3E160", "1E160"}, {"-0,381966011250105", "-2,61803398874989", ""}},
        {{"1E-110", "1", "-3", "2"}, {"2", "-1E+110", "1"}},
        {{"0", "1", "-1E200", "1"}, {"1E+200", "1E-200", ""}},
        {{"0", "-2", "1", "-3"}, {"0,25+1,19895788i", "0,25-1,19895788i", ""}},
        {{"1E-310", "1", "-3", "2"}, {"2", "", "1"}},  // -1E310 has no double
    };
    for (const auto& k : cases) EXPECT_EQ(solve(c, k.k), k.roots) << k.k[0] << " " << k.k[1] << " " << k.k[2] << " " << k.k[3];

    solve(c, {"1", "-3", "3", "-1,000000001"});
    ASSERT_EQ(c->er1->text(), QStringLiteral("1,001"));
    QTest::mouseClick(c->er1, Qt::LeftButton);
    EXPECT_EQ(c->readout->text(), QStringLiteral("1,001"));
}

TEST_F(EquationPanelWindow, RootsOfTheDecimalsTypedInEnglish) {
    setLocale("en_US");
    Calculator* c = open();
    c->ln_Click(1);  // the English flag
    EXPECT_EQ(solve(c, {"1", "-12.64", "50.296", "-60.48"}), QStringList({"5.4", "2.24", "5"}));
    EXPECT_EQ(solve(c, {"0", "-1", "0", "-1"}), QStringList({"0+1i", "0-1i", ""}));
    EXPECT_EQ(solve(c, {"1", "-2", "1", "-1E-20"}), QStringList({"1.0000000001", "1E-20", "0.9999999999"}));
    QTest::mouseClick(c->er2, Qt::LeftButton);
    EXPECT_EQ(c->readout->text(), QStringLiteral("1E-20"));
}

// Roots on a 15-digit midpoint show rounded once, half to even, in either language; one that no
// narrowing decides in time (5E-20000 beside a midpoint) leaves its boxes empty and says so.
// References: Python's fractions.
class MidpointRoots : public EquationPanelWindow, public testing::WithParamInterface<bool> {};

TEST_P(MidpointRoots, OnAMidpointAndOneUndecided) {
    const bool english = GetParam();
    setLocale(english ? "en_US" : "fr_FR");
    Calculator* c = open();
    if (english) c->ln_Click(1);  // the English flag
    const std::string far = "-1,000000000000010000000000000025" + std::string(19968, '0') + "1";
    const auto local = [english](const char* t) {
        QString s = QString::fromUtf8(t);
        return english ? s.replace(QLatin1Char(','), QLatin1Char('.')) : s;
    };
    const QByteArray a = local("-1,718281828459045").toUtf8(), b = local("-2,718281828459045").toUtf8();
    EXPECT_EQ(solve(c, {"0", "1", a.constData(), b.constData()}),
              QStringList({local("2,71828182845904"), "-1", ""}));
    const QByteArray k1 = local("-0,166666666666685").toUtf8(), k2 = local("-9,166666666666711666666666666625").toUtf8(),
                     k3 = local("8,333333333333429166666666666962500000000000125").toUtf8();
    EXPECT_EQ(solve(c, {"1", k1.constData(), k2.constData(), k3.constData()}),
              QStringList({local("2,50000000000002"), local("-3,33333333333334"), "1"}));
    EXPECT_TRUE(dialogs.empty());

    // The long coefficient pasted.
    solve(c, {"0", "1", "0", ""});
    c->ed->setText(local(far.c_str()));
    answer(vb::vbOK);
    QTest::mouseClick(c->Command24, Qt::LeftButton);
    EXPECT_EQ(QStringList({c->er1->text(), c->er2->text(), c->er3->text()}), QStringList({"", "", ""}));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, english ? QStringLiteral("No value decided within the time allowed")
                                         : QStringLiteral("Valeur non décidée dans le temps imparti"));
}
INSTANTIATE_TEST_SUITE_P(FrenchAndEnglish, MidpointRoots, testing::Bool());

}  // namespace
