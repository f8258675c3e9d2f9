#pragma once
// The pure parts of the astronomical-calculations window: reading and stepping its date
// and time fields, the rows of its three tables, and the place of a body on the ecliptic
// strip read back from its row.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <utility>
#include <vector>

class PlanTables {
public:
    // The date field in the user's short date format; the time field as a 24-hour
    // "h:mm" or "h:mm:ss" (an AM/PM mark is read too). nullopt when it does not read.
    static std::optional<QDate> readDate(const QString& text);
    static std::optional<QTime> readTime(const QString& text);
    static QString timeText(const QTime& t);  // "hh:mm:ss"

    // The date and time fields moved by `days` (1, -1, 1/24, -1/24) as one date-time value.
    // nullopt when a field does not read or the result falls outside the years 100 to 9999.
    static std::optional<std::pair<QDate, QTime>> step(const QString& date, const QString& time, double days);

    // One row of the list; `body` is 1 (the Sun) to 8 for the rows of the ecliptic table,
    // which also go on the strip, and 0 for every other row.
    struct Row {
        QString text;
        int body = 0;
    };
    // The three tables for the astronomy state's cur_jd, with `headerTime` in the headers
    // and the headers' prefixes in English when `english`. Sets coord_mode as it goes
    // ("EQ", "EC", then "ALL"); a body whose line cannot be computed gets no row.
    static std::vector<Row> rows(const QString& date, const QString& headerTime, bool english);

    // The centre of a body on a W x H strip (twips) from its ecliptic row: longitude in
    // whole degrees from characters 8 to 24, latitude in degrees and minutes from 27 to 43.
    static std::pair<int, int> stripPoint(const QString& row, double W, double H);

    static const char* const kLabels[8];      // the row labels, 7 characters each
    static const char* const kBodies[8];      // the names given to the ephemeris lines
    static const char* const kShortNames[8];  // names on the strip ("" for the Sun)
};
