#pragma once
// The biorhythms without widgets: the persons file and the values of the curves.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

#include "platform/file_lock.h"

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
// created empty. A trailing incomplete person is left out and the file is not touched. A file
// that exists but cannot be read lists nobody and gives its reason in `unreadable`.
std::vector<Person> load(const QString& path, vb::FileOutcome* unreadable = nullptr);
// Rewrites the file whole (the old content stays when the write fails), dates that read
// in the fixed form, others as they stand.
vb::FileOutcome save(const QString& path, const std::vector<Person>& persons);

// The persons of the file's lines, a blank line where a name or a date is due skipped (only the
// time may be blank); the lines of a trailing incomplete person go to `tail`.
std::vector<Person> fromLines(const QStringList& lines, QStringList* tail = nullptr);
// The file's lines: each person on three lines, then `tail` as it was read.
QStringList toLines(const std::vector<Person>& persons, const QStringList& tail = {});

// One change of a user, made under the file's lock on what the file holds now (`path`, else
// the shipped copy `fallback`), so that what another copy of the program saved meanwhile
// stays. `apply` returns false when it changes nothing. `persons` is what the file holds
// after the change, or without it when it was refused (when the file could be read again);
// an incomplete last person is kept at the end of the file.
struct Change {
    vb::Update update;
    std::vector<Person> persons;
};
Change change(const QString& path, const QString& fallback, const std::function<bool(std::vector<Person>&)>& apply);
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
