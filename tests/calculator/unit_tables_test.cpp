// The unit converter and the constants without widgets.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "calculator/unit_tables.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

// Lets gtest print a QString in a failed expectation as quoted text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
using namespace unit_tables;

class UnitTables : public AppFixture {
protected:
    // Positions in the category's list, in table order, and their factor texts.
    struct Pick {
        int category, from, to;
    };
    // Finds the 1-based category of the from unit, then the positions of from and to among that
    // category's units in table order. The category is returned 0-based; a name that is not found
    // leaves its position at -1, and an unknown from gives category -1.
    static Pick pick(const QString& from, const QString& to) {
        const auto t = units(false);
        int cat = 0;
        for (const auto& u : t)
            if (u.name == from) cat = u.category;
        Pick p{cat - 1, -1, -1};
        int pos = 0;
        for (const auto& u : t) {
            if (u.category != cat) continue;
            if (u.name == from) p.from = pos;
            if (u.name == to) p.to = pos;
            ++pos;
        }
        return p;
    }
    // category is 0-based here while Unit::category is 1-based, hence the +1. The factor is
    // returned as vb::Str text, and a position past the category's end gives an empty text.
    static QString factor(int category, int pos) {
        int i = 0;
        for (const auto& u : units(false))
            if (u.category == category + 1 && i++ == pos) return vb::Str(u.factor);
        return {};
    }
    // Resolves both names and their factor texts, then returns convert's result text ruc.
    static QString run(const QString& from, const QString& to, const QString& value) {
        const Pick p = pick(from, to);
        return convert(p.category, p.from, p.to, value, factor(p.category, p.from), factor(p.category, p.to)).ruc;
    }
};

// Temperature rows go through offset formulas rather than factors; a unit converted to itself
// returns its input.
TEST_F(UnitTables, Conversions) {
    const struct {
        const char *from, *to, *value, *result;
    } cases[] = {
        {"Mille", "Mètre", "1", "1609.344"},
        {"Livre masse", "Gramme", "1", "453.5924"},  // 453.59237 g
        {"Atmosphère", "mm de mercure", "1", "760"},
        {"Degré Celsius", "Degré Fahrenheit", "100", "212"},
        {"Degré Celsius", "Degré Kelvin", "0", "273.15"},
        {"Degré Kelvin", "Degré Celsius", "300", "26.85"},
        {"Degré Fahrenheit", "Degré Kelvin", "32", "273.15"},
        {"Degré Fahrenheit", "Degré Celsius", "212", "100"},
        {"Degré Kelvin", "Degré Fahrenheit", "273.15", "32"},
        {"Degré Celsius", "Degré Celsius", "25", "25"},
        {"Pied", "Pouce", "1", "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.from), QString::fromUtf8(c.to), QString::fromLatin1(c.value)),
                  QString::fromLatin1(c.result))
            << c.from << " -> " << c.to;
}

// Nothing chosen, or a value that is not a number: no result (an empty text, no overflow).
TEST_F(UnitTables, NothingChosenOrBadValueGivesNoResult) {
    // In category 1 (length), position 3 has factor 1 and position 4 has factor 1609.344, per the
    // factor table below.
    const QString mile = factor(1, 4), metre = factor(1, 3);
    const struct {
        int category, from, to;
        const char* value;
        // nullopt stands for a unit with no factor text.
        std::optional<QString> f_from, f_to;
    } cases[] = {
        {-1, 0, 0, "1", mile, metre},  // no category
        {1, -1, 3, "1", std::nullopt, metre},  // no unit
        {1, 4, -1, "1", mile, std::nullopt},
        {1, 4, 3, "abc", mile, metre},  // value
        {1, 4, 3, "1,5", mile, metre},
        {1, 4, 3, "2x", mile, metre},
        {1, 4, 3, "", mile, metre},
        {kTemperature, -1, 1, "100", std::nullopt, std::nullopt},
        {kTemperature, 0, 1, "", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const Conversion r = convert(c.category, c.from, c.to, QString::fromLatin1(c.value), c.f_from, c.f_to);
        EXPECT_EQ(r.ruc, QString()) << c.category << " " << c.from << " " << c.to << " " << c.value;
        // Every row here is a refusal, so the overflow flag stays false.
        EXPECT_FALSE(r.overflow);
    }
}

// Every factor against its definition (international foot, inch, pound; standard gravity; the
// US gallon; the SI's electronvolt; CODATA 2018's atomic mass unit), worked out with exact
// fractions; the temperature rows are formulas and have none.
TEST_F(UnitTables, FactorsAreTheirDefinitions) {
    // One value per unit, in table order; the NaN temperature rows are skipped. The relative 4e-16
    // is under twice the double epsilon.
    const double expected[kUnits] = {
        1, 453.59237, 28.349523125, 14593.902937206365, 1.66053906660e-24,                     // mass, g
        1e-10, 0.3048, 0.0254, 1, 1609.344, 1852, 0.00035277777777777776, 0.9144,              // length, m
        101325, 133.32236842105263, 1,                                                         // pressure, Pa
        1e-5, 4.4482216152605, 1,                                                              // force, N
        1055.05585262, 4.184, 4.1868, 1e-7, 1.602176634e-19, 0.0421401100938048,               // energy, J
        2684519.537696173, 1, 3600,                                                            //
        745.6998715822702, 1,                                                                  // power, W
        1e-4, 1,                                                                               // magnetism, T
        NAN, NAN, NAN,                                                                         // temperature
        0.2365882365, 3.785411784, 1, 0.0295735295625, 0.473176473, 0.946352946,               // volume, L
        0.01478676478125, 0.00492892159375, 0.56826125,
    };
    const auto t = units(false);
    for (int i = 0; i < kUnits; ++i) {
        if (std::isnan(expected[i])) continue;
        EXPECT_NEAR(t[i].factor, expected[i], 4e-16 * expected[i]) << t[i].name.toStdString();
    }
    // As the panel shows them (7 digits).
    const struct {
        const char *from, *to, *value, *result;
    } cases[] = {
        {"Watt-heure", "Joule", "1", "3600"},
        {"Gallon", "Litre", "1", "3.785412"},
        {"Electronvolt", "Joule", "1", "1.602177E-19"},
        {"Cheval", "Watt", "1", "745.6999"},
        {"Cheval-heure", "Watt-heure", "1", "745.6999"},
        {"Cheval-heure", "Joule", "1", "2684520"},
        {"Tasse", "Once fluide", "1", "8"},
        {"Gallon", "Tasse", "1", "16"},
        {"Cuillère à soupe", "Cuillère à thé", "1", "3"},
        {"Livre masse", "Once", "1", "16"},
        {"Slug", "Livre masse", "1", "32.17405"},
        {"Yard (ou Verge)", "Pied", "1", "3"},
        {"Pica (1/72 in.)", "Pouce", "72", "1"},
        {"Livre force", "Newton", "1", "4.448222"},
        {"British Thermal Unit", "Joule", "1", "1055.056"},
        {"Calorie (4,184 J)", "Joule", "1000", "4184"},
        {"Calorie (4,1868 J)", "Joule", "1000", "4186.8"},
        {"Erg", "Joule", "1E7", "1"},
        {"Pinte R.U.", "Litre", "8", "4.54609"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.from), QString::fromUtf8(c.to), QString::fromLatin1(c.value)),
                  QString::fromLatin1(c.result))
            << c.from << " -> " << c.to << " " << c.value;
}

// A name that shows a value shows the one the unit converts with, in both languages: by
// definition the thermochemical calorie is 4.184 J, the international-table calorie 4.1868 J,
// and 1/72 inch is 0.0254 m / 72. Every name with a figure between brackets must be one of these.
TEST_F(UnitTables, NamesShowTheirFactor) {
    const struct {
        const char *fr, *en;
        double factor;
    } defined[] = {
        {"Calorie (4,184 J)", "Calorie (4.184 J)", 4.184},
        {"Calorie (4,1868 J)", "Calorie (4.1868 J)", 4.1868},
        {"Pica (1/72 in.)", "Pica (1/72 in.)", 0.0254 / 72},
    };
    const auto fr = units(false), en = units(true);
    // Matches an opening bracket followed, anywhere later, by a digit.
    const QRegularExpression figure_in_brackets(QStringLiteral("\\(.*[0-9]"));
    for (size_t i = 0; i < fr.size(); ++i) {
        // A unit counts as showing a figure if either language's name does.
        const bool shows = fr[i].name.contains(figure_in_brackets) || en[i].name.contains(figure_in_brackets);
        const auto d = std::find_if(std::begin(defined), std::end(defined),
                                    [&](const auto& x) { return fr[i].name == QString::fromUtf8(x.fr); });
        // A name shows a figure exactly when it is one of the defined rows.
        EXPECT_EQ(shows, d != std::end(defined)) << fr[i].name.toStdString();
        if (d == std::end(defined)) continue;
        EXPECT_EQ(en[i].name, QString::fromUtf8(d->en));
        EXPECT_NEAR(fr[i].factor, d->factor, 4e-16 * d->factor) << d->fr;
    }
    // Each defined row must name a unit that exists in the table.
    for (const auto& d : defined)
        EXPECT_TRUE(std::any_of(fr.begin(), fr.end(), [&](const Unit& u) { return u.name == QString::fromUtf8(d.fr); }))
            << d.fr;
}

// The constants: CODATA 2018, the SI's exact values where it fixes them.
TEST_F(UnitTables, ConstantsAreCurrent) {
    const struct {
        int row;  // 1-based
        double value;
    } cases[] = {
        {2, 1.602176634e-19},     {3, 2.417989242084918e14}, {6, 6.02214076e23},    {7, 1.380649e-23},
        {8, 96485.33212331002},   {9, 2.686780111798444e25}, {10, 1.6605390666e-27}, {13, 6.62607015e-34},
        {15, 1.054571817646156e-34}, {18, 5.670374419184429e-8}, {21, 8.31446261815324}, {22, 6.6743e-11},
        {23, 2.897771955185173e-3}, {28, 9.2740100783e-24}, {36, 9.1093837015e-31},  {41, 1.67262192369e-27},
        {43, 1.25663706212e-6},   {44, 8.8541878128e-12},    {47, 25812.80745930451}, {57, 1836.15267343},
        {61, 299792.458},
    };
    const auto& c = constants();
    // Relative 1e-15; row is 1-based, hence row - 1.
    for (const auto& k : cases)
        EXPECT_NEAR(c[k.row - 1].value, k.value, 1e-15 * std::fabs(k.value)) << c[k.row - 1].name.toStdString();
}

// A result that single precision cannot hold is not a "0" (which means "nothing chosen"): the
// text is empty and the panel says why.
TEST_F(UnitTables, ResultBeyondSinglePrecisionIsEmpty) {
    // Only the result is held to single range, about 3.4E+38. 1E36 miles is 1.6E+39 and gives an
    // empty text, while 1E39 metres, beyond that range as input, gives 6.2E+35 miles and is shown.
    const struct {
        const char *from, *to, *value, *result;
    } cases[] = {
        {"Degré Celsius", "Degré Fahrenheit", "1E300", ""},
        {"Degré Kelvin", "Degré Celsius", "-1E39", ""},
        {"Mille", "Mètre", "1E35", "1.609344E+38"},
        {"Mille", "Mètre", "1E36", ""},
        {"Mètre", "Mètre", "3E38", "3E+38"},
        {"Mètre", "Angstrom", "1E300", ""},
        {"Mètre", "Angstrom", "1E29", ""},
        {"Mètre", "Mille", "1E39", "6.213712E+35"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.from), QString::fromUtf8(c.to), QString::fromLatin1(c.value)),
                  QString::fromLatin1(c.result))
            << c.from << " -> " << c.to << " " << c.value;
}

TEST_F(UnitTables, FrenchLocaleReadsAndWritesComma) {
    // Under fr_FR the input "2,5" reads as 2.5, and the result comes back with a comma.
    setLocale("fr_FR");
    EXPECT_EQ(run("Degré Kelvin", "Degré Celsius", "300"), "26,85");
    EXPECT_EQ(run("Pied", "Mètre", "2,5"), "0,762");
}

// The two language tables run in parallel: index by index, the category, factor and symbol match,
// and only the names differ.
TEST_F(UnitTables, Tables) {
    const auto fr = units(false), en = units(true);
    ASSERT_EQ(fr.size(), size_t(kUnits));
    ASSERT_EQ(en.size(), size_t(kUnits));
    for (size_t i = 0; i < fr.size(); ++i) {
        EXPECT_EQ(fr[i].category, en[i].category);
        EXPECT_EQ(fr[i].factor, en[i].factor);
        EXPECT_EQ(fr[i].symbol, en[i].symbol);
    }
    EXPECT_EQ(en[1].name, "Pound mass");
    EXPECT_EQ(en[10].name, "Nautical Mile");
    // categories() is indexed 0-based, and kTemperature is that index.
    EXPECT_EQ(categories().size(), kCategories);
    EXPECT_EQ(categories()[kTemperature], "Température");

    const QStringList e = constant_entries();
    ASSERT_EQ(e.size(), kConstants);
    EXPECT_EQ(e[2], "Charge élémentaire sur h");
    EXPECT_EQ(e[3], "Charge élémentaire sur h (A/J-1)");
    EXPECT_EQ(e[25], "Magneton de Bohr");
    EXPECT_EQ(e[26], "Magneton de Bohr (Hz/T-1)");
    const auto& c = constants();
    // The unit text uses a no-break space (U+00A0) between its parts.
    EXPECT_EQ(c[7].unit, QString::fromUtf8("C\u00A0mol-1"));
    EXPECT_EQ(c[17].unit, "W m-2 K-4");
    EXPECT_EQ(c[46].unit, "Ω");
    // vb::Str writes this value without an exponent, while 1.602176634E-19 gets one.
    EXPECT_EQ(vb::Str(c[60].value), "299792.458");
    EXPECT_EQ(vb::Str(c[1].value), "1.602176634E-19");
}

}  // namespace
