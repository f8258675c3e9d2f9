#pragma once
// The record of a cryptogram phrase file, which start-up reads too (to tell a file holding best
// times): 221 Windows-1252 bytes, the phrase (100), its author (100) and the best time (21,
// decimal text of days, blank when never solved).
#include <QByteArray>

namespace phrase_record {

inline constexpr int kLength = 221;
inline constexpr int kPhraseBytes = 100;
inline constexpr int kAuthorBytes = 100;
inline constexpr int kTimeOffset = kPhraseBytes + kAuthorBytes;
inline constexpr int kTimeBytes = kLength - kTimeOffset;

// A time field read with the dot reader; blanks, unreadable text, overflow or a non-finite or
// non-positive value read as 0 (never solved).
double read_time(const QByteArray& field);
// Whether a time field holds a best time: the one rule for the game and for start-up.
inline bool timed(const QByteArray& field) { return read_time(field) != 0; }
// Whether any whole record of a file's bytes holds a best time.
bool any_timed(const QByteArray& records);

}  // namespace phrase_record
