#pragma once
// Sounds by bare file name from the program folder, played only while the main window's
// "Son" box is ticked.
#include <QString>

namespace Module1 {

void joue_son(const QString& file);
void joue_son_ex(const QString& file, int flags);
// The file that a sound name stands for in the program folder, found whatever its case;
// empty when the name has a path in it or no such file exists.
QString find_sound(const QString& name);

}  // namespace Module1
