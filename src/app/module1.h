#pragma once
// Program-wide state and the shared services of Module1: translation table, first names,
// common window activation and sounds.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class Form;
class QWidget;

namespace Module1 {

inline constexpr int kTradRows = 20000;     // rows 1..20000 of trad_tb
inline constexpr int kPrenomsRows = 3000;   // rows 0..3000 of prenoms_tb

extern double pi;
extern int16_t recharge;
extern int16_t evo_xmax, evo_ymax;
extern int16_t main_ready;
extern int16_t nb_trad;
extern int16_t des_trad;
// trad_tb(row, col): columns 2 context, 3 French, 4 English; row 0 unused.
extern std::vector<std::array<QString, 6>> trad_tb;
extern std::vector<std::array<QString, 6>> prenoms_tb;
extern int nb_prenoms;  // rows of prenoms_tb in use

// The program's version, shown in the English title.
inline constexpr const char* kVersion = "3.5.11";

void charge_trad();
// Turns one line of the table file into its three fields (context, French, English).
std::array<QString, 3> split_trad_line(const QString& line);
QString trad(const QString& context, const QString& text);

void prep_form();
void prep_form(Form* form);  // the routine's work on a given window (the active one in use)
void static_edge(QWidget* control);

void joue_son(const QString& file);
void joue_son_ex(const QString& file, int flags);
// The file that a sound name stands for in the program folder, found whatever its case;
// empty when the name has a path in it or no such file exists.
QString find_sound(const QString& name);

}  // namespace Module1
