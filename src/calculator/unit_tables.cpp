/*
 * Holds the converter's units, categories and constants as fixed tables and turns them into Qt
 * strings on request. units and categories build a fresh list on each call; constants builds its
 * vector once and hands out the same reference, which constant_entries reads to label repeated
 * names. convert reads the typed value, then either runs the Celsius, Fahrenheit and Kelvin
 * formulas or scales by the two factor texts, and renders the result in single precision.
 */
#include "unit_tables.h"

#include <array>

#include "number_tools.h"
#include "platform/vbconv.h"

namespace unit_tables {

namespace {

// One converter row: category is the 1-based category number (8 for temperatures), fr and en the
// two display names, symbol the short name, factor the value of one unit in the category's base
// unit.
struct UnitRow {
    int category;
    const char* fr;
    const char* en;
    const char* symbol;
    double factor;
};

// The imperial (mechanical) horsepower, 550 ft·lbf/s: the English name is "Horsepower" and
// the table has always meant this one (the metric cheval-vapeur is 735.49875 W).
constexpr double kHorsepower = 745.69987158227022;

// Factors in the category's base unit (gram, metre, pascal, newton, joule, watt, tesla, litre),
// exact by definition: international foot, inch and pound (0.3048 m, 0.0254 m, 0.45359237 kg),
// standard gravity 9.80665 m/s², atmosphere 101325 Pa and mm of mercury 1/760 of it, the
// thermochemical calorie "c" (4.184 J) and the international-table one "cal" (4.1868 J), each
// named by its factor, the international-table BTU, the foot-poundal "flb" (the table's
// 0.04214 J), the US gallon 3.785411784 L with its cup, pint, quart, fluid ounce and spoons, the
// imperial pint 0.56826125 L; the electronvolt and the atomic mass unit from CODATA 2018. The
// temperature rows' factors are not used.
constexpr std::array<UnitRow, kUnits> kUnitRows = {{
    {1, "Gramme", "Gram", "g", 1},
    {1, "Livre masse", "Pound mass", "lbm", 453.59237},
    {1, "Once", "Ounce", "ozm", 28.349523125},
    {1, "Slug", "Slug", "sg", 14593.902937206365},
    {1, "U (unité de masse atomique)", "U (Atomic Mass Unit)", "u", 1.66053906660e-24},
    {2, "Angstrom", "Angstrom", "ang", 1e-10},
    {2, "Pied", "Foot", "ft", 0.3048},
    {2, "Pouce", "Inch", "in", 0.0254},
    {2, "Mètre", "Metre", "m", 1},
    {2, "Mille", "Mile", "mi", 1609.344},
    {2, "Mille nautique", "Nautical Mile", "Nmi", 1852},
    {2, "Pica (1/72 in.)", "Pica (1/72 in.)", "Pica", 0.0254 / 72},
    {2, "Yard (ou Verge)", "Yard (or Verge)", "yd", 0.9144},
    {3, "Atmosphère", "Atmosphere", "atm", 101325},
    {3, "mm de mercure", "Mercury mm", "mmHg", 101325.0 / 760},
    {3, "Pascal", "Pascal", "Pa", 1},
    {4, "Dyne", "Dyne", "dyn", 1e-05},
    {4, "Livre force", "Pound force", "lbf", 4.4482216152605},
    {4, "Newton", "Newton", "N", 1},
    {5, "British Thermal Unit", "British Thermal Unit", "BTU", 1055.05585262},
    {5, "Calorie (4,184 J)", "Calorie (4.184 J)", "c", 4.184},
    {5, "Calorie (4,1868 J)", "Calorie (4.1868 J)", "cal", 4.1868},
    {5, "Erg", "Erg", "e", 1e-07},
    {5, "Electronvolt", "Electronvolt", "eV", 1.602176634e-19},
    {5, "Livre pied", "Pound foot", "flb", 0.0421401100938048},
    {5, "Cheval-heure", "Horsepower hour", "HPh", kHorsepower * 3600},
    {5, "Joule", "Joule", "J", 1},
    {5, "Watt-heure", "Watt hour", "Wh", 3600},
    {6, "Cheval", "Horsepower", "HP", kHorsepower},
    {6, "Watt", "Watt", "W", 1},
    {7, "Gauss", "Gauss", "ga", 0.0001},
    {7, "Tesla", "Tesla", "T", 1},
    {8, "Degré Celsius", "Degree Celsius", "C", 1},
    {8, "Degré Fahrenheit", "Degree Fahrenheit", "F", (1 - 32) * 5.0 / 9},
    {8, "Degré Kelvin", "Degree Kelvin", "K", -272.15},
    {9, "Tasse", "Cup", "cup", 0.2365882365},
    {9, "Gallon", "Gallon", "gal", 3.785411784},
    {9, "Litre", "Litre", "l", 1},
    {9, "Once fluide", "Fluid ounce", "oz", 0.0295735295625},
    {9, "Pinte U.S.A.", "U.S. pint", "pt", 0.473176473},
    {9, "Quart", "Quart", "qt", 0.946352946},
    {9, "Cuillère à soupe", "Soup Spoon", "tbs", 0.01478676478125},
    {9, "Cuillère à thé", "Tea Spoon", "tsp", 0.00492892159375},
    {9, "Pinte R.U.", "U.K. pint", "uk_pt", 0.56826125},
}};

// Position i holds the name of category i + 1 of the unit rows, so "Température" sits at position
// 7 (kTemperature) while its rows carry category 8; kCategories fixes the size, so a tenth name
// does not compile.
constexpr std::array<const char*, kCategories> kCategoryNames = {
    "Poids et masse", "Distance",  "Pression",    "Force",         "Energie",
    "Puissance",      "Magnétisme", "Température", "Mesures de capacité"};

// One constants row: name as displayed, value expressed in unit, unit empty for the pure ratios;
// several rows share a name, which constant_entries tells apart by unit.
struct ConstantRow {
    const char* name;
    double value;
    const char* unit;
};

// CODATA 2018 values; those fixed by the SI since 2019 (e, h, k, N_A and what follows from
// them alone) to the last digit. The blanks of rows 8, 20 and 21 are non-breaking spaces.
constexpr std::array<ConstantRow, kConstants> kConstantRows = {{
    {"Accélération gravitationnelle", 9.80665, "m/s2"},
    {"Charge élémentaire", 1.602176634e-19, "C"},
    {"Charge élémentaire sur h", 2.41798924208491816e14, "A/J-1"},
    {"Charge élémentaire sur h", 2.41798924208491816e14, "A/J-1"},
    {"Charge spécifique de l'électron", -1.75882001076e11, "C/kg-1"},
    {"Constante d'Avogadro", 6.02214076e23, "mol-1"},
    {"Constante de Boltzmann", 1.380649e-23, "J/K-1"},
    {"Constante de Faraday", 96485.3321233100184, "C\u00A0mol-1"},
    {"Constante de Loschmidt (273,15 K, 101,325 kPa)", 2.68678011179844382e25, "m-3"},
    {"Constante de masse atomique", 1.66053906660e-27, "kg"},
    {"Constante de masse atomique", 1.66053906660e-27, "kg"},
    {"Constante de Planck", 4.13566769692385865e-15, "eV/s"},
    {"Constante de Planck", 6.62607015e-34, "J/s"},
    {"Constante de Planck sur 2pi", 6.58211956950906570e-16, "eV/s"},
    {"Constante de Planck sur 2pi", 1.05457181764615639e-34, "J/s"},
    {"Constante de Rydberg", 1.0973731568160e7, "m-1"},
    {"Constante de Rydberg fois c", 3.2898419602508e15, "Hz"},
    {"Constante de Stefan-Boltzmann", 5.67037441918442945e-8, "W m-2 K-4"},
    {"Constante molaire de Planck", 3.99031271289343140e-10, "J/s/mol-1"},
    {"Constante molaire de Planck (fois c)", 0.119626565638697009, "J/m\u00A0mol-1"},
    {"Constante molaire des gaz (Gaz parfaits)", 8.31446261815324, "J\u00A0mol-1\u00A0K-1"},
    {"Constante newtonnienne de gravitation", 6.67430e-11, "m2/kg2"},
    {"Loi de Wien sur le déplacement", 2.89777195518517266e-3, "m/K"},
    {"Longueur de Planck", 1.616255e-35, "m"},
    {"Magnetic flux quantum", 2.06783384846192932e-15, "Wb"},
    {"Magneton de Bohr", 5.7883818060e-5, "eV/T-1"},
    {"Magneton de Bohr", 1.39962449361e10, "Hz/T-1"},
    {"Magneton de Bohr", 9.2740100783e-24, "J/T-1"},
    {"Magneton de Bohr", 0.67171381563, "K/T-1"},
    {"Magneton de Bohr", 46.686447783, "m-1/T-1"},
    {"Magneton nucléaire", 3.15245125844e-8, "eV/T-1"},
    {"Magneton nucléaire", 5.0507837461e-27, "J/T-1"},
    {"Magneton nucléaire", 3.6582677756e-4, "K/T-1"},
    {"Magneton nucléaire", 2.54262341353e-2, "m-1/T-1"},
    {"Magneton nucléaire", 7.6225932291, "MHz/T-1"},
    {"Masse de l'électron", 9.1093837015e-31, "kg"},
    {"Masse de Planck", 2.176434e-8, "kg"},
    {"Masse du deutron", 3.3435837724e-27, "kg"},
    {"Masse du muon", 1.883531627e-28, "kg"},
    {"Masse du neutron", 1.67492749804e-27, "kg"},
    {"Masse du proton", 1.67262192369e-27, "kg"},
    {"Masse molaire du carbone 12", 0.0119999999958, "kg/mol-1"},
    {"Perméabilité du vide", 1.25663706212e-6, "N/A-2"},
    {"Permittivity of vacuum", 8.8541878128e-12, "F/m-1"},
    {"Pression atmosphérique standard", 101.325, "kPa"},
    {"Quantized Hall conductance", 3.87404586493182532e-5, "S"},
    {"Quantized Hall resistance", 25812.8074593045067, "Ω"},
    {"Quotient fréquence/voltage de Josephson", 4.83597848416983632e14, "Hz/V-1"},
    {"Ratio de masse deuteron-électron", 3670.48296788, ""},
    {"Ratio de masse deuteron-proton", 1.99900750139, ""},
    {"Ratio de masse électron-deuteron", 2.724437107462e-4, ""},
    {"Ratio de masse électron-muon", 4.83633169e-3, ""},
    {"Ratio de masse électron-proton", 5.44617021487e-4, ""},
    {"Ratio de masse muon-électron", 206.768283, ""},
    {"Ratio de masse neutron-électron", 1838.68366173, ""},
    {"Ratio de masse neutron-proton", 1.00137841931, ""},
    {"Ratio de masse proton-électron", 1836.15267343, ""},
    {"Ratio de masse proton-muon", 8.88024337, ""},
    {"Temps de Planck", 5.391247e-44, "s"},
    {"Unité de masse atomique", 1.66053906660e-27, "kg"},
    {"Vitesse de la lumière dans le vide", 299792.458, "km/s"},
    {"Vitesse du son (0 ºC)", 331.5, "m/s"},
}};

// Pairs (from, to) of the temperature positions: 0 Celsius, 1 Fahrenheit, 2 Kelvin.
double temperature(int from, int to, double x) {
    // The same position returns x untouched, with no rounding from a round trip through Celsius.
    if (from == to) return x;
    // Only the to == 0 case uses this Celsius value; the other targets each take a single formula
    // straight from x.
    const double celsius = from == 1 ? 5 * (x - 32) / 9 : from == 2 ? x - 273.15 : x;
    if (to == 0) return celsius;
    // To Kelvin: from Fahrenheit, 212 gives 5 * 180 / 9 + 273.15 = 373.15; from Celsius, add
    // 273.15.
    if (to == 2) return from == 1 ? 5 * (x - 32) / 9 + 273.15 : x + 273.15;
    // Only Fahrenheit is left as a target: from Kelvin, 273.15 gives 9 * 0 / 5 + 32 = 32; from
    // Celsius, 100 gives 212.
    return from == 2 ? 9 * (x - 273.15) / 5 + 32 : 9 * x / 5 + 32;
}

}  // namespace

// Table order is kept, so index i is row i + 1 and its category is still 1-based; english picks
// which name fills name.
std::vector<Unit> units(bool english) {
    std::vector<Unit> out;
    out.reserve(kUnits);
    for (const UnitRow& r : kUnitRows)
        out.push_back({r.category, QString::fromUtf8(english ? r.en : r.fr), QString::fromUtf8(r.symbol), r.factor});
    return out;
}

// Always the French names, whatever language units was asked for.
QStringList categories() {
    QStringList out;
    for (const char* c : kCategoryNames) out << QString::fromUtf8(c);
    return out;
}

// A function-local static, built on the first call only (initialised once even with concurrent
// callers), so every caller shares the same vector and the reference stays valid for the program's
// life.
const std::vector<Constant>& constants() {
    static const std::vector<Constant> table = [] {
        std::vector<Constant> t;
        for (const ConstantRow& r : kConstantRows)
            t.push_back({QString::fromUtf8(r.name), r.value, QString::fromUtf8(r.unit)});
        return t;
    }();
    return table;
}

// A name equal to the one just before gets its unit in parentheses, while the first of a run keeps
// its bare name: the two Planck rows give "Constante de Planck" then "Constante de Planck (J/s)".
// Only neighbours are compared, so rows with equal names must stay adjacent.
QStringList constant_entries() {
    QStringList out;
    const auto& t = constants();
    for (size_t i = 0; i < t.size(); ++i) {
        if (i > 0 && t[i].name == t[i - 1].name) out << t[i].name + QStringLiteral(" (") + t[i].unit + QLatin1Char(')');
        else out << t[i].name;
    }
    return out;
}

// from and to are used only for temperatures; every other category scales by the factor texts
// alone.
Conversion convert(int category, int from, int to, const QString& value, const std::optional<QString>& f_from,
                   const std::optional<QString>& f_to) {
    Conversion out;
    const std::optional<double> x = number_tools::read_box(value);
    // No category (−1) or a value that does not read as a number leaves ruc empty and overflow
    // false.
    if (category < 0 || !x) return out;
    std::optional<double> r;
    if (category == kTemperature) {
        // Temperature positions outside 0..2 give no result, just as when no unit is chosen.
        if (from < 0 || from > 2 || to < 0 || to > 2) return out;
        r = temperature(from, to, *x);
    } else {
        const std::optional<double> a = f_from ? vb::CDbl(*f_from) : std::nullopt;
        const std::optional<double> b = f_to ? vb::CDbl(*f_to) : std::nullopt;
        // A missing or unreadable factor, or a zero target factor, gives no result. Example: 2 ft
        // to in is 2 * 0.3048 / 0.0254 = 24.
        if (!a || !b || *b == 0) return out;
        r = vb::checked(*x * *a / *b);
    }
    // When r holds no value it is taken as infinite, so it ends in the overflow flag, just like a
    // double too large for a float after this cast.
    const auto f = static_cast<float>(r.value_or(INFINITY));
    if (vb::finite(f)) out.ruc = vb::StrSingle(f);
    else out.overflow = true;  // the product of finite numbers went beyond a double or a single
    return out;
}

}  // namespace unit_tables
