#pragma once
// The postal-code search without widgets, over "codes_postaux.dat": records of 113 bytes
// (code 5, town 45, department number 3, department name 30, region 30), Windows-1252,
// blank-padded. A code matches by exact prefix; a town by prefix ignoring case (not accents).
// A missing file is created empty; a partial last record is ignored.
#include <QString>
#include <vector>

namespace postal_codes {

inline constexpr int kRecord = 113;

struct Match {
    QString town, code, department, region;  // trimmed; department is "number name"
};

// A non-empty code takes precedence over the town; both empty: nothing.
std::vector<Match> search(const QString& path, const QString& code, const QString& town);

}  // namespace postal_codes
