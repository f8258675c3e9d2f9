#pragma once
// Molar mass of a formula: hydrate parts joined by ".", one level of brackets with a multiplier
// after them, a coefficient in front of a part or a group, and element symbols of one or two
// letters with counts ("(BeO)3.Al2O3.6(SiO2)", "Ca3(PO4)2", "CuSO4.5H2O").
//
// Counts are whole numbers written in digits. Anything else gives no result: a blank, a sign,
// a small letter where a symbol begins, leading zeros ("H02"), nested or unbalanced brackets,
// text between a coefficient and its bracket ("2Ca(OH)2"), or a number that multiplies nothing.
#include <QString>
#include <optional>
#include <vector>

namespace chem {

struct Weighable {
    QString symbol;  // empty: a slot that a formula never matches
    double mass = 0;
};

// The result text: one line per element present, in slot order, "symbol TAB count TAB share%
// TAB mass" each ending CR LF, then "Total TAB TAB TAB total". Numbers in the user's format.
// nullopt when the formula cannot be read.
std::optional<QString> molarMass(const QString& formula, const std::vector<Weighable>& table);

}  // namespace chem
