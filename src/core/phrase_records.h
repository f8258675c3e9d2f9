#pragma once
// The record of a cryptogram phrase file, which start-up reads too (to tell a file holding best
// times): 221 Windows-1252 bytes, the phrase (100), its author (100) and the best time (21,
// decimal text of days, blank when never solved).
namespace phrase_record {

inline constexpr int kLength = 221;
inline constexpr int kPhraseBytes = 100;
inline constexpr int kAuthorBytes = 100;
inline constexpr int kTimeOffset = kPhraseBytes + kAuthorBytes;
inline constexpr int kTimeBytes = kLength - kTimeOffset;

}  // namespace phrase_record
