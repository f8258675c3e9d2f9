#pragma once
// Files next to the program: Windows-1252 text lines, safe rewrites and fixed records.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vb {

// The program folder, always ending in "/". Tests point it at their own folder.
QString programFolder();
void setProgramFolder(const QString& folder);
QString programFile(const QString& name);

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
