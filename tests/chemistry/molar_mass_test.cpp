// Molar masses of formulas, their exact result texts, and the formulas that give no result.
#include <QLocale>
#include <vector>

#include "chemistry/elements.h"
#include "chemistry/molar_mass.h"
#include "support/fixture.h"

using MolarMass = AppFixture;

namespace {

// Builds the symbol and mass list that molarMass weighs against, one entry per slot, including the
// empty slot with its empty symbol.
std::vector<chem::Weighable> table() {
    std::vector<chem::Weighable> t(chem::kSlots);
    for (int i = 0; i < chem::kSlots; ++i)
        t[i] = {QString::fromUtf8(chem::kElements[i].symbol), chem::kElements[i].mass};
    return t;
}

QString mm(const QString& formula) { return chem::molarMass(formula, table()).value_or(QStringLiteral("<none>")); }

}  // namespace

// Expected texts are written with dots. Under fr_FR every dot becomes a comma, so numbers and
// percentages follow the locale's decimal separator while tabs and CRLFs stay. An empty formula
// gives only a zero total.
TEST_F(MolarMass, WorkedExamplesInBothSeparators) {
    struct Case { const char* formula; const char* text; };
    const Case cases[] = {
        {"H2O", "H\t2\t11.2%\t2.01588\r\nO\t1\t88.8%\t15.9994\r\nTotal\t\t\t18.01528"},
        {"(BeO)3.Al2O3.6(SiO2)",
         "Be\t3\t5.0%\t27.036546\r\nO\t18\t53.6%\t287.9892\r\nAl\t2\t10.0%\t53.963076\r\n"
         "Si\t6\t31.4%\t168.513\r\nTotal\t\t\t537.501822"},
        {"(BaH2O)2Mn5O10",
         "H\t4\t0.5%\t4.03176\r\nO\t12\t25.8%\t191.9928\r\nMn\t5\t36.9%\t274.690245\r\n"
         "Ba\t2\t36.8%\t274.654\r\nTotal\t\t\t745.368805"},
        {"Ca(OH)2", "H\t2\t2.7%\t2.01588\r\nO\t2\t43.2%\t31.9988\r\nCa\t1\t54.1%\t40.078\r\nTotal\t\t\t74.09268"},
        {"", "Total\t\t\t0"},
    };
    for (const char* loc : {"en_US", "fr_FR"}) {
        setLocale(loc);
        for (const Case& c : cases) {
            QString expected = QString::fromLatin1(c.text);
            if (QLatin1String(loc) == QLatin1String("fr_FR")) expected.replace(QLatin1Char('.'), QLatin1Char(','));
            EXPECT_EQ(mm(QString::fromLatin1(c.formula)), expected) << c.formula << " in " << loc;
        }
    }
}

// Only the element and count columns are compared, in output order, and that order is rising
// atomic number, not the formula's order: Ca3(PO4)2 lists O, P, Ca. A count after a group or at
// the start of a dot part multiplies everything in it, and extra dots are skipped.
TEST_F(MolarMass, CountsAndTotals) {
    struct Case { const char* formula; const char* lines; const char* total; };
    const Case cases[] = {
        {"Ca3(PO4)2", "O 8|P 2|Ca 3", "310.176722"},
        {"CuSO4.5H2O", "H 10|O 9|S 1|Cu 1", "249.685"},
        {"CO", "C 1|O 1", "28.0101"},
        {"Co", "Co 1", "58.9332"},
        {"Fe2(SO4)3", "O 12|S 3|Fe 2", "399.8778"},
        {"(H2O)40000", "H 80000|O 40000", "720611.2"},  // past the old 16-bit limit
        {"..H2O..", "H 2|O 1", "18.01528"},
    };
    for (const Case& c : cases) {
        const QString text = mm(QString::fromLatin1(c.formula));
        QStringList got;
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        // The last line is the total, so i + 1 < size leaves it out.
        for (int i = 0; i + 1 < lines.size(); ++i) {
            const QStringList f = lines[i].split(QLatin1Char('\t'));
            got << f.value(0) + QLatin1Char(' ') + f.value(1);
        }
        EXPECT_EQ(got.join(QLatin1Char('|')), QString::fromLatin1(c.lines)) << c.formula;
        EXPECT_EQ(lines.last(), QStringLiteral("Total\t\t\t") + QLatin1String(c.total)) << c.formula;
    }
}

TEST_F(MolarMass, UnreadableFormulasGiveNoResult) {
    // Lower-case symbols, spaces, zero digits, nested groups, a count at the very start or after a
    // dot part, signs, unknown symbols and unbalanced brackets all give no result rather than a
    // partial one.
    for (const char* formula : {"co", "H 2O", "H02", "Uuq", "K4(Fe(CN)6)", "2Ca(OH)2", ")H(", "H-2", "2(OH)3",
                                "H2O.5", "(OH", "OH)", "2", "Xx", "H+2", "06(SiO2)"})
        EXPECT_FALSE(chem::molarMass(QString::fromLatin1(formula), table())) << formula;
}
