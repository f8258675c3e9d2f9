#pragma once
// The phrase file of the cryptogram. The phrases are the shipped file's, only read, so that a
// later version's new or corrected phrases reach every player. The user's copy in the data
// folder holds what the user owns: the best times, each in a record of the same layout with its
// phrase and author, matched to a shipped phrase by the phrase's text (the n-th record of a text
// to the n-th shipped phrase of that text). A phrase whose text changed thus starts without a
// time, and a time whose phrase is no longer shipped stays in the copy. No widget here.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "core/phrase_records.h"
#include "platform/textfile.h"

namespace cryptogram {

inline constexpr int kRecordLength = phrase_record::kLength;
inline constexpr int kPhraseBytes = phrase_record::kPhraseBytes;
inline constexpr int kAuthorBytes = phrase_record::kAuthorBytes;
inline constexpr int kTimeOffset = phrase_record::kTimeOffset;
inline constexpr int kTimeBytes = phrase_record::kTimeBytes;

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
    // The phrases of `shipped`, with the best times of the user's copy `times`.
    PhraseFile(QString shipped, QString times);
    QString path() const { return path_; }
    QString timesPath() const { return times_; }
    // Whether the shipped file is there; nothing is ever created in its place.
    bool exists() const;
    int count() const;
    std::optional<Phrase> read(int record) const;
    Stats stats() const;
    // The record with the greatest stored time, ties to the lowest number; 0 when none is timed.
    int worst() const;
    // Why the user's copy cannot be read (it is then never rewritten); ok when it can or is missing.
    vb::FileOutcome copyOutcome() const;
    // Stores `days` as the best time of `record` when the copy, read again under its lock, has
    // none or a greater one, rewriting the copy whole. Fails only when a better time is lost:
    // another copy of the program held the lock for `waitMs`, or the copy could not be read or
    // written.
    vb::FileOutcome storeBetter(int record, double days, int waitMs = 1000) const;
    // Forgets every best time, under the copy's lock: the copy is left holding no record. Fails
    // when it could not be rewritten.
    vb::FileOutcome clearTimes(int waitMs = 1000) const;

private:
    struct Record {
        QByteArray phrase, author, time;  // the raw fields
    };
    struct Merged {
        std::vector<Record> phrases;  // the shipped records, each with its matched time field
        std::vector<Record> orphans;  // the copy's timed records that match no shipped phrase
        vb::FileOutcome copyRead;     // failed: the copy is there but unreadable, never rewritten
    };
    Merged merged() const;
    vb::FileOutcome writeTimes(const Merged& m) const;
    QString path_, times_;
};

}  // namespace cryptogram
