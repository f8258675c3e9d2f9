#pragma once
// The messages a window shows for a box that does not read, or a file that could not be saved,
// in the session's language.
class QString;

namespace Module1 {

// "Nombre incorrect !": a box that should hold a number does not.
void say_bad_number();

// Whether a date and a time both read. When not, says which one does not ("Date incorrecte"
// before "Heure incorrecte") in the words of the window named `form`, and answers false.
bool date_and_time_read(const QString& form, bool dateReads, bool timeReads);

// One box naming the file that could not be written and the system's reason for it
// (vb::lastWriteError()).
void say_not_saved(const QString& path);

}  // namespace Module1
