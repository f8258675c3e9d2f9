#pragma once
// The unit converter and the physical constants without widgets: the three tables as data,
// the conversion of the "Ok" button and the entries of the constants list.
//
// Conversion: x * f_from / f_to with the factors read back from the hidden factor lists,
// except for temperatures, which go through the six formulas of the pair (Celsius, Fahrenheit,
// Kelvin at positions 0, 1, 2). The result is given in single precision. No category, no unit
// or a value that is not a number gives no result; a result beyond single precision gives none
// either, and says so.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace unit_tables {

inline constexpr int kCategories = 9, kUnits = 44, kConstants = 62;
inline constexpr int kTemperature = 7;  // position of "Température" in the category list

struct Unit {
    int category;  // 1..9
    QString name, symbol;
    double factor;  // value of one unit in the category's base unit
};
// unit_tb rows 1..44 (index 0 is row 1), French or English names.
std::vector<Unit> units(bool english);
// unit_cat_tb: the 9 French category names, in order.
QStringList categories();

struct Constant {
    QString name;
    double value;
    QString unit;  // empty for the pure ratios
};
// cst_tb rows 1..62 (index 0 is row 1).
const std::vector<Constant>& constants();
// The items of chl1: the name, followed by " (unit)" when it repeats the previous name.
QStringList constant_entries();

// The "Ok" button. category: position in uc(0) (−1 none); from/to: positions in uc(1)/uc(2);
// the factor texts are those beside the chosen units (nullopt when none is chosen).
struct Conversion {
    QString ruc;  // empty when there is no result
    bool overflow = false;
};
Conversion convert(int category, int from, int to, const QString& value, const std::optional<QString>& f_from,
                const std::optional<QString>& f_to);

}  // namespace unit_tables
