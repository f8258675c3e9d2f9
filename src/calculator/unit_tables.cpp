#include "unit_tables.h"

#include <array>

#include "number_tools.h"
#include "platform/vbconv.h"

namespace unit_tables {

namespace {

struct UnitRow {
    int category;
    const char* fr;
    const char* en;
    const char* symbol;
    double factor;
};

// Factors in the category's base unit (gram, metre, pascal, newton, joule, watt, tesla, litre);
// the temperature rows' factors are not used.
constexpr std::array<UnitRow, kUnits> kUnitRows = {{
    {1, "Gramme", "Gram", "g", 1},
    {1, "Livre masse", "Pound mass", "lbm", 453.592309748811},
    {1, "Once", "Ounce", "ozm", 28.3495152079732},
    {1, "Slug", "Slug", "sg", 14593.8424189287},
    {1, "U (unité de masse atomique)", "U (Atomic Mass Unit)", "u", 1.66053100460465e-24},
    {2, "Angstrom", "Angstrom", "ang", 1e-10},
    {2, "Pied", "Foot", "ft", 0.3048},
    {2, "Pouce", "Inch", "in", 0.0254},
    {2, "Mètre", "Metre", "m", 1},
    {2, "Mille", "Mile", "mi", 1609.344},
    {2, "Mille nautique", "Nautical Mile", "Nmi", 1852},
    {2, "Pica (1/72 in.)", "Pica (1/72 in.)", "Pica", 0.0003527777777778},
    {2, "Yard (ou Verge)", "Yard (or Verge)", "yd", 0.9144000003},
    {3, "Atmosphère", "Atmosphere", "atm", 101324.996583},
    {3, "mm de mercure", "Mercury mm", "mmHg", 133.322363925},
    {3, "Pascal", "Pascal", "Pa", 1},
    {4, "Dyne", "Dyne", "dyn", 1e-05},
    {4, "Livre force", "Pound force", "lbf", 4.448222},
    {4, "Newton", "Newton", "N", 1},
    {5, "British Thermal Unit", "British Thermal Unit", "BTU", 1055.05813786749},
    {5, "Calorie (4,183991 J)", "Calorie (4.183991 J)", "c", 4.18399101363672},
    {5, "Calorie (4,186795 J)", "Calorie (4.186795 J)", "cal", 4.18679484613929},
    {5, "Erg", "Erg", "e", 1.000000480657e-07},
    {5, "Electronvolt", "Electronvolt", "eV", 1.60219000146921e-19},
    {5, "Livre pied", "Pound foot", "flb", 0.0421400003236424},
    {5, "Cheval-heure", "Horsepower hour", "HPh", 2684517.4131617},
    {5, "Joule", "Joule", "J", 1},
    {5, "Watt-heure", "Watt hour", "Wh", 3599.9982055472},
    {6, "Cheval", "Horsepower", "HP", 745.701},
    {6, "Watt", "Watt", "W", 1},
    {7, "Gauss", "Gauss", "ga", 0.0001},
    {7, "Tesla", "Tesla", "T", 1},
    {8, "Degré Celsius", "Degree Celsius", "C", 1},
    {8, "Degré Fahrenheit", "Degree Fahrenheit", "F", -17.2222222222222},
    {8, "Degré Kelvin", "Degree Kelvin", "K", -272.15},
    {9, "Tasse", "Cup", "cup", 0.236639716032341},
    {9, "Gallon", "Gallon", "gal", 3.78623545651745},
    {9, "Litre", "Litre", "l", 1},
    {9, "Once fluide", "Fluid ounce", "oz", 0.0295799645040426},
    {9, "Pinte U.S.A.", "U.S. pint", "pt", 0.473279432064682},
    {9, "Quart", "Quart", "qt", 0.946558864129363},
    {9, "Cuillère à soupe", "Soup Spoon", "tbs", 0.0147899822520213},
    {9, "Cuillère à thé", "Tea Spoon", "tsp", 0.0049299940840071},
    {9, "Pinte R.U.", "U.K. pint", "uk_pt", 0.568260698087162},
}};

constexpr std::array<const char*, kCategories> kCategoryNames = {
    "Poids et masse", "Distance",  "Pression",    "Force",         "Energie",
    "Puissance",      "Magnétisme", "Température", "Mesures de capacité"};

struct ConstantRow {
    const char* name;
    double value;
    const char* unit;
};

// CODATA 1986 values. The blanks of rows 8, 20 and 21 are non-breaking spaces.
constexpr std::array<ConstantRow, kConstants> kConstantRows = {{
    {"Accélération gravitationnelle", 9.80665, "m/s2"},
    {"Charge élémentaire", 1.60217733e-19, "C"},
    {"Charge élémentaire sur h", 2.41798836e14, "A/J-1"},
    {"Charge élémentaire sur h", 2.41798836e14, "A/J-1"},
    {"Charge spécifique de l'électron", -1.75881962e11, "C/kg-1"},
    {"Constante d'Avogadro", 6.0221367e23, "mol-1"},
    {"Constante de Boltzmann", 1.380658e-23, "J/K-1"},
    {"Constante de Faraday", 96485.309, "C\u00A0mol-1"},
    {"Constante de Loschmidt (273,15 K, 101,325 kPa)", 2.686763e25, "m-3"},
    {"Constante de masse atomique", 1.6605402e-27, "kg"},
    {"Constante de masse atomique", 1.6605402e-27, "kg"},
    {"Constante de Planck", 4.1356692e-15, "eV/s"},
    {"Constante de Planck", 6.6260755e-34, "J/s"},
    {"Constante de Planck sur 2pi", 6.582122e-16, "eV/s"},
    {"Constante de Planck sur 2pi", 1.05457266e-34, "J/s"},
    {"Constante de Rydberg", 1.0973731534e7, "m-1"},
    {"Constante de Rydberg fois c", 3.2898419499e15, "Hz"},
    {"Constante de Stefan-Boltzmann", 5.67051e-8, "W m-2 K-4"},
    {"Constante molaire de Planck", 3.99031323e-10, "J/s/mol-1"},
    {"Constante molaire de Planck (fois c)", 0.11962658, "J/m\u00A0mol-1"},
    {"Constante molaire des gaz (Gaz parfaits)", 8.31451, "J\u00A0mol-1\u00A0K-1"},
    {"Constante newtonnienne de gravitation", 6.672e-11, "m2/kg2"},
    {"Loi de Wien sur le déplacement", 0.002897756, "m/K"},
    {"Longueur de Planck", 1.61605e-35, "m"},
    {"Magnetic flux quantum", 2.06783461e-15, "Wb"},
    {"Magneton de Bohr", 5.78838263e-5, "eV/T-1"},
    {"Magneton de Bohr", 1.39962418e10, "Hz/T-1"},
    {"Magneton de Bohr", 9.2740154e-24, "J/T-1"},
    {"Magneton de Bohr", 0.6717099, "K/T-1"},
    {"Magneton de Bohr", 46.686437, "m-1/T-1"},
    {"Magneton nucléaire", 3.15245166e-8, "eV/T-1"},
    {"Magneton nucléaire", 5.0507866e-27, "J/T-1"},
    {"Magneton nucléaire", 0.0003658246, "K/T-1"},
    {"Magneton nucléaire", 0.0254262281, "m-1/T-1"},
    {"Magneton nucléaire", 7.6225914, "MHz/T-1"},
    {"Masse de l'électron", 9.1093897e-31, "kg"},
    {"Masse de Planck", 2.17671e-8, "kg"},
    {"Masse du deutron", 3.343586e-27, "kg"},
    {"Masse du muon", 1.8835327e-28, "kg"},
    {"Masse du neutron", 1.6749286e-27, "kg"},
    {"Masse du proton", 1.6726231e-27, "kg"},
    {"Masse molaire du carbone 12", 0.012, "kg/mol-1"},
    {"Perméabilité du vide", 1.2566370614e-6, "N/A-2"},
    {"Permittivity of vacuum", 8.854187817e-12, "F/m-1"},
    {"Pression atmosphérique standard", 101.325, "kPa"},
    {"Quantized Hall conductance", 3.87404614e-5, "S"},
    {"Quantized Hall resistance", 25812.8056, "Ω"},
    {"Quotient fréquence/voltage de Josephson", 4.8359767e14, "Hz/V-1"},
    {"Ratio de masse deuteron-électron", 3670.483014, ""},
    {"Ratio de masse deuteron-proton", 1.999007496, ""},
    {"Ratio de masse électron-deuteron", 0.000272443707, ""},
    {"Ratio de masse électron-muon", 0.00483633218, ""},
    {"Ratio de masse électron-proton", 0.000544617013, ""},
    {"Ratio de masse muon-électron", 206.768262, ""},
    {"Ratio de masse neutron-électron", 1838.683662, ""},
    {"Ratio de masse neutron-proton", 1.001378404, ""},
    {"Ratio de masse proton-électron", 1836.152701, ""},
    {"Ratio de masse proton-muon", 8.8802444, ""},
    {"Temps de Planck", 5.39056e-44, "s"},
    {"Unité de masse atomique", 1.6605402e-27, "kg"},
    {"Vitesse de la lumière dans le vide", 299792.458, "km/s"},
    {"Vitesse du son (0 ºC)", 331.5, "m/s"},
}};

// Pairs (from, to) of the temperature positions: 0 Celsius, 1 Fahrenheit, 2 Kelvin.
double temperature(int from, int to, double x) {
    if (from == to) return x;
    const double celsius = from == 1 ? 5 * (x - 32) / 9 : from == 2 ? x - 273.15 : x;
    if (to == 0) return celsius;
    if (to == 2) return from == 1 ? 5 * (x - 32) / 9 + 273.15 : x + 273.15;
    return from == 2 ? 9 * (x - 273.15) / 5 + 32 : 9 * x / 5 + 32;
}

}  // namespace

std::vector<Unit> units(bool english) {
    std::vector<Unit> out;
    out.reserve(kUnits);
    for (const UnitRow& r : kUnitRows)
        out.push_back({r.category, QString::fromUtf8(english ? r.en : r.fr), QString::fromUtf8(r.symbol), r.factor});
    return out;
}

QStringList categories() {
    QStringList out;
    for (const char* c : kCategoryNames) out << QString::fromUtf8(c);
    return out;
}

const std::vector<Constant>& constants() {
    static const std::vector<Constant> table = [] {
        std::vector<Constant> t;
        for (const ConstantRow& r : kConstantRows)
            t.push_back({QString::fromUtf8(r.name), r.value, QString::fromUtf8(r.unit)});
        return t;
    }();
    return table;
}

QStringList constant_entries() {
    QStringList out;
    const auto& t = constants();
    for (size_t i = 0; i < t.size(); ++i) {
        if (i > 0 && t[i].name == t[i - 1].name) out << t[i].name + QStringLiteral(" (") + t[i].unit + QLatin1Char(')');
        else out << t[i].name;
    }
    return out;
}

Conversion convert(int category, int from, int to, const QString& value, const std::optional<QString>& f_from,
                   const std::optional<QString>& f_to) {
    Conversion out;
    const std::optional<double> x = number_tools::read_box(value);
    if (category < 0 || !x) return out;
    std::optional<double> r;
    if (category == kTemperature) {
        if (from < 0 || from > 2 || to < 0 || to > 2) return out;
        r = temperature(from, to, *x);
    } else {
        const std::optional<double> a = f_from ? vb::CDbl(*f_from) : std::nullopt;
        const std::optional<double> b = f_to ? vb::CDbl(*f_to) : std::nullopt;
        if (!a || !b || *b == 0) return out;
        r = vb::checked(*x * *a / *b);
    }
    const auto f = static_cast<float>(r.value_or(INFINITY));
    if (vb::finite(f)) out.ruc = vb::StrSingle(f);
    else out.overflow = true;  // the product of finite numbers went beyond a double or a single
    return out;
}

}  // namespace unit_tables
