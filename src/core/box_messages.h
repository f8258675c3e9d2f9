#pragma once
// The messages a window shows for a box that does not read, or a file that could not be saved,
// in the session's language.
class QString;
namespace vb {
struct FileOutcome;
struct Update;
}

namespace Module1 {

// "Nombre incorrect !": a box that should hold a number does not.
void say_bad_number();

// Whether a date and a time both read. When not, says which one does not ("Date incorrecte"
// before "Heure incorrecte") in the words of the window named `form`, and answers false.
bool date_and_time_read(const QString& form, bool dateReads, bool timeReads);

// Why a file could not be read or written, in the session's language: the system's own text
// for its error, else the program's reason through the translation table.
QString reason_text(const vb::FileOutcome& why);
// One box naming the file once that could not be written, with the reason.
void say_not_saved(const QString& path, const vb::FileOutcome& why);
// One box naming a user file that exists but cannot be read (it is left alone), with the reason.
void say_not_read(const QString& path, const vb::FileOutcome& why);
// The same for a change refused under the file's lock: another copy held it, the file could
// not be read again, or it could not be written.
void say_not_saved(const QString& path, const vb::Update& update);

}  // namespace Module1
