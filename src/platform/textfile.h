#pragma once
// The program folder and the user's data folder; Windows-1252 text lines, safe rewrites and
// fixed records.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vb {

// The program folder, always ending in "/". Tests point it at their own folder.
QString programFolder();
void setProgramFolder(const QString& folder);
QString programFile(const QString& name);

// The user's base folders: $XDG_DATA_HOME and $XDG_CONFIG_HOME, each ignored when unset, empty or
// relative (a relative one would follow the current folder), for ~/.local/share and ~/.config.
QString xdgDataHome();
QString xdgConfigHome();

// The user's data folder, always ending in "/": xdgDataHome()/tabulor/, by default
// ~/.local/share/tabulor/. Every file the program writes lives there; the program folder is only
// read and may be read-only. A write through writeBytes, writeLines or createEmpty creates the
// folder when it is missing. Tests point it at their own folder (empty: the default again).
QString dataFolder();
void setDataFolder(const QString& folder);
// Where the program writes `name`: in the data folder.
QString dataFile(const QString& name);
// Where the program reads a file that play may change: the user's copy in the data folder; else
// the one shipped in the program folder; a file found in neither is looked for in the data folder,
// so that a file created when missing is created there.
QString userFile(const QString& name);
// Copies the program folder's `name` into the data folder when the data folder has no entry of
// that name, so that a file an earlier version wrote next to the program is kept. True when copied;
// false with lastWriteError() "" when there was nothing to copy.
bool takeOver(const QString& name);

QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);  // characters outside the code page become "?"

// Lines of a text file; a line ends at CR, CRLF or LF. nullopt when it cannot be read.
// Only regular files are read: a named pipe or a device would block or never end.
bool isRegularFile(const QString& path);
std::optional<QStringList> readLines(const QString& path);
QStringList splitLines(const QString& text);
// Writes the lines ended by CRLF through a safe rewrite (the old file stays whole on failure).
bool writeLines(const QString& path, const QStringList& lines);
bool writeBytes(const QString& path, const QByteArray& bytes);
// Creates an empty file when none exists; false when it cannot.
bool createEmpty(const QString& path);

// The system's reason for the last failed write on this thread through writeBytes, writeLines,
// createEmpty, RecordFile::write or takeOver; "" after one that succeeded.
QString lastWriteError();

// A file of fixed-length records, numbered from 1; a trailing partial record is ignored.
class RecordFile {
public:
    RecordFile(QString path, int recordLength);
    int count() const;
    std::optional<QByteArray> read(int record) const;
    // Writes one record (padded or cut to the record length), rewriting the file safely;
    // a record past the end extends the file with blank records.
    bool write(int record, const QByteArray& data);
    QString path() const { return path_; }
    int recordLength() const { return len_; }

private:
    QString path_;
    int len_;
};

}  // namespace vb
