#pragma once
// The phrase file of the cryptogram: fixed records of 221 Windows-1252 bytes (phrase 100,
// author 100, best time 21); only time fields change, each time through a safe rewrite of the
// whole file, which may go to another path than the one read (the user's copy of a shipped
// file); no widget here.
#include <QByteArray>
#include <QString>
#include <optional>

namespace cryptogram {

inline constexpr int kRecordLength = 221;
inline constexpr int kPhraseBytes = 100;
inline constexpr int kAuthorBytes = 100;
inline constexpr int kTimeOffset = 200;
inline constexpr int kTimeBytes = 21;

struct Phrase {
    QString phrase;  // as stored, padding included
    QString author;  // trimmed
    double time = 0; // days; 0 = never solved
};

// A time field read with the dot reader; blanks, unreadable text, overflow or a non-finite
// or negative value read as 0 (never solved).
double readTime(const QByteArray& field);
// The time as dot text of at most 21 characters; the reader gives the same text's value back.
QByteArray timeField(double days);
// "hh:mm:ss" of a fraction of a day, the hours within the day.
QString hms(double days);
// Trimmed and upper-cased character by character, a capital outside the code page keeping
// the small letter, so every character stays one cell.
QString solution(const QString& phrase);

struct Stats {
    int count = 0;   // whole records
    int solved = 0;
    double sum = 0;  // days
};

class PhraseFile {
public:
    explicit PhraseFile(QString path) : PhraseFile(path, path) {}
    // Reads `path` and writes the whole file, changed, to `writePath`.
    PhraseFile(QString path, QString writePath);
    QString path() const { return path_; }
    // Creates the file empty at the write path when the read path has none; false when that fails.
    bool open() const;
    int count() const;
    std::optional<Phrase> read(int record) const;
    Stats stats() const;
    // The record with the greatest stored time, ties to the lowest number; 0 when none is timed.
    int worst() const;
    // Stores `days` in the time field of `record` when it has none or a greater one.
    // Only those 21 bytes change; everything else, a trailing partial record too, stays.
    bool storeBetter(int record, double days) const;
    // Blanks every record's time field.
    bool clearTimes() const;

private:
    std::optional<QByteArray> bytes() const;
    QString path_, write_;
};

}  // namespace cryptogram
