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

}  // namespace
