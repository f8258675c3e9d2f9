#pragma once
// The translation table and the first names, both read from files next to the program.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace Module1 {

inline constexpr int kTradRows = 20000;     // rows 1..20000 of trad_tb
inline constexpr int kPrenomsRows = 3000;   // rows 0..3000 of prenoms_tb

extern int16_t nb_trad;
extern int16_t des_trad;  // 0 French, 1 English
// trad_tb(row, col): columns 2 context, 3 French, 4 English; row 0 unused.
extern std::vector<std::array<QString, 6>> trad_tb;
extern std::vector<std::array<QString, 6>> prenoms_tb;
extern int nb_prenoms;  // rows of prenoms_tb in use

void charge_trad();
// Turns one line of the table file into its three fields (context, French, English).
std::array<QString, 3> split_trad_line(const QString& line);
QString trad(const QString& context, const QString& text);

}  // namespace Module1
