#pragma once
// The biorhythms without widgets: the persons file and the values of the curves.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "platform/textfile.h"

namespace bio_engine {

struct Person {
    QString name, date, time;
};

// The file is shared by every session language, so its birth dates are year-month-day with
// four digits ("1995-06-05"), which read the same in every session. Dates written by an
// earlier version in the session's short format are still read that way.
//
// Reads the persons three lines at a time, their dates as the fields show them (the
// session's short format); a date that does not read stays as it is. A missing file is
// created empty. A trailing incomplete person is left out and the file is not touched.
std::vector<Person> load(const QString& path);
// Rewrites the file whole (the old content stays when the write fails), dates that read
// in the fixed form, others as they stand.
vb::FileOutcome save(const QString& path, const std::vector<Person>& persons);
QString fileDate(const QString& shown);
QString shownDate(const QString& stored);
// Line breaks become blanks, so a field always stays on its one line of the file.
QString oneLine(const QString& text);

// A time of day typed as "h", "h:mm" or "h:mm:ss".
std::optional<QTime> readTime(const QString& text);
QString timeText(const QTime& t);  // "hh:mm"

// The birth instant: the day serial of the date plus the time as a fraction of a day
// rounded to 4 decimals; an empty time is midnight. nullopt when the date or a time that
// is typed does not read.
std::optional<double> birthInstant(const QString& date, const QString& time);

constexpr int kRows = 300;
struct Row {
    QString label;       // "dd/mm" of the row's day
    double values[4];    // physical, emotional, intellectual, their mean
};
// Rows 1..300 around the reference day serial `reference` (row 150 is its 0h).
std::vector<Row> rows(double birth, double reference);

}  // namespace bio_engine
