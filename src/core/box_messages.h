#pragma once
// The messages a window shows for a box that does not read, or a file that could not be saved,
// in the session's language.
class QString;
namespace vb {
struct Update;
}

namespace Module1 {

// "Nombre incorrect !": a box that should hold a number does not.
void say_bad_number();

// Whether a date and a time both read. When not, says which one does not ("Date incorrecte"
// before "Heure incorrecte") in the words of the window named `form`, and answers false.
bool date_and_time_read(const QString& form, bool dateReads, bool timeReads);

// One box naming the file that could not be written and the system's reason for it
// (vb::lastWriteError()).
void say_not_saved(const QString& path);
// The same for a write whose reason was taken earlier.
void say_not_saved(const QString& path, const QString& reason);
// The same for a change refused under the file's lock: another copy held it, the file could
// not be read again, or it could not be written.
void say_not_saved(const QString& path, const vb::Update& update);
// One box naming a file that exists but cannot be read, and why: the window lists nothing of
// it and never writes over it. An empty reason: it is not a regular file.
void say_not_read(const QString& path, const QString& reason);

}  // namespace Module1
