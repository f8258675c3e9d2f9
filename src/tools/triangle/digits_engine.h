#pragma once
// Decimals of e and pi in whole-number arithmetic on a base-10000 table (no widgets).
#include <QString>
#include <cstdint>
#include <vector>

namespace dessins_digits {

inline constexpr int kCells = 3003;   // index 0 the whole part, then groups of four decimals
inline constexpr int kMaxE = 300;
inline constexpr int kMaxPi = 10000;

// The shown text: whole part, " , ", then groups 1 to g - 1 as four digits each.
QString text(const std::vector<int32_t>& a, int g);

// Groups g = Int(n / 4) of the table; a negative count counts as 0.
int groups(double n);

// e as 1 + (1 + 1/2 (1 + 1/3 (... (1 + 1/terms)))), on indices 0 to g.
std::vector<int32_t> e_table(int g, int terms = 180);
// pi by the nested form 2 + 1/3 (2 + 2/5 (2 + 3/7 (...))) with enough terms for g groups.
std::vector<int32_t> pi_table(int g);
int pi_terms(int g);

QString e_text(double n);   // n at most kMaxE
QString pi_text(double n);  // n at most kMaxPi

}  // namespace dessins_digits
