#pragma once
// The date row and the calendar panel of the main window, without widgets.
//
// Date row: a date gives its weekday, its week number (Module2::num_sem), its year and
// one of eight moon pictures: k = nearest whole number to 8·frac((n − 35852) / 29.530588),
// half to even, 8 counting as 0, where n is the serial day and 35852 the new moon of
// 26/02/1998 (mean synodic month).
//
// Calendar panel, between the Gregorian, Julian and French Republican calendars. Dates are
// QDates of the proleptic Gregorian calendar; a Julian date is held as the QDate of the same
// day, month and year numbers. An input dated 4 October 1582 or earlier is read as Julian.
// The two calendars are converted through the day itself (Julian calendar rules for the
// Julian numbers), so the gap grows at the Julian 29 February of 1700, 1800, 1900..., not at
// the turn of the year. The Julian box is written from the day's Julian numbers in the short
// date format, so that Julian 29 February shows even where the Gregorian calendar has none
// (29/02/1700), and a Julian input carries a day past the month's end by Julian months.
//   Republican: 1 Vendémiaire is the day during which the Earth's heliocentric longitude at
//   0h (VSOP87D, mean equinox of date, Julian dates taken as they are) passes from 360° to
//   0°. Days are counted from it in twelve months of 30 days and the Sans-Culottides; the
//   year is the Gregorian year of 1 Vendémiaire minus 1791.
// The equinox searches step a day at a time (one Earth series each) and give up after
// kMaxSearchDays steps.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace calendar_engine {

inline constexpr unsigned long kResultColour = 0xE3FFFE;  // &HBBGGRR of a result box
inline constexpr unsigned long kMarkColour = 0xC0C0FF;    // the box the input was read in
inline constexpr double kSynodicMonth = 29.530588;
inline constexpr double kNewMoonSerial = 35852;  // 26/02/1998
inline constexpr int kMaxSearchDays = 400;
inline constexpr int kDaysPlus = 267;  // "Date + 267 jours (9 mois)"
inline constexpr int kFirstRepublicanMonth = 12;  // index of "Vendémiaire" in ccm

// Items of the day list ccj ("1".."31") and the month list ccm (twelve Gregorian months,
// twelve Republican months, "Sans-Culottides"), in French; the window translates them.
QStringList day_items();
QStringList month_items();

// ---- Date row -------------------------------------------------------------------------

// Index 0..7 of the moon picture lu(k) of a date: 0 new, 2 first quarter, 4 full, 6 last.
int moon_phase(const QDate& date);

// The locale's long weekday name; with des_trad 0 an English name becomes the French one.
QString weekday_name(const QDate& date, int16_t des_trad);

// What Command1_Click writes for the text of the date box.
struct DateRow {
    QDate date;
    QString d;   // the date rewritten in the short date format
    QString jr;  // weekday
    QString wn;  // week number
    QString wa;  // year
    int moon = 0;  // the picture lu(moon) to show
    QString cca;   // the calendar panel's input: year, day index, month index
    int ccj = 0;
    int ccm = 0;
};
// Nothing when the text is not a date: the window then says kNotADate and shows nothing of
// an earlier date.
inline const char* const kNotADate = "Date incorrecte !";
std::optional<DateRow> date_row(const QString& d, int16_t des_trad);

// Command46_Click: week (wn) and year (wa) read as numbers in the user's format; an empty or
// 0 year is the current year. Nothing for a box that is not a number, a week outside 1..53
// (or not whole) or a year outside the date range.
std::optional<QDate> week_to_date(const QString& wn, const QString& wa);

// D_DblClick: today in the short date format.
QString today_text();

// Image5_Click: the date of the box plus 267 days in the short date format; nothing when
// the box does not hold a date or the result is out of range. (The window does nothing for
// a blank box; otherwise it writes the result when there is one and runs the date row.)
std::optional<QString> plus_days(const QString& d, int days = kDaysPlus);

// ---- Calendar panel -------------------------------------------------------------------

enum class Box { None, Gregorian, Julian, Republican };

// The panel's controls: input year text, day and month list indexes, the three result
// texts and which result box carries the mark colour (the others have kResultColour).
struct Panel {
    QString cca;
    int ccj = -1;
    int ccm = -1;
    QString ccdg, ccdj, ccdr;
    Box marked = Box::None;
};

// ccok_Click. A Republican input (month index 12..24) is turned into its Gregorian day,
// written back into cca/ccj/ccm, and converted again. The three result boxes are emptied
// first; the first step that fails (a year that is not a number or not in 100..9999, a date
// out of range, a search that does not end) ends the conversion, so that only the boxes
// already found are shown.
void ccok(Panel& p, const QStringList& monthItems);

// ccplus_Click (days = −1) and ccmoins_Click (days = +1): the marked Julian date, or else
// the Gregorian box, moved by the days, written into cca/ccj/ccm and converted. A box that
// does not read as a date changes nothing.
void step_day(Panel& p, int days, const QStringList& monthItems);

// ---- Steps, exposed for tests ---------------------------------------------------------

// The day of the Julian numbers year, month, day; a day past the month's end carries into
// the next Julian month. Nothing when the day or its Gregorian year is out of 100..9999.
std::optional<QDate> julian_day(int year, int month, int day);
// The day's Julian numbers in the short date format; empty when the Julian year is out of
// 100..9999.
QString julian_text(const QDate& day);
// A Julian date text (as julian_text writes it, or any short date's numbers) to its day.
std::optional<QDate> read_julian(const QString& text);

// The Earth's heliocentric longitude in degrees at 0h of the date's numbers; sets
// plan_gen::cur_jd. Nothing when the planet road gives no number.
std::optional<double> earth_longitude(const QDate& date);

// 1 Vendémiaire of the Republican year holding the Gregorian day g, and of year a.
// Tests may pass another longitude source.
using Longitude = std::function<std::optional<double>(const QDate&)>;
std::optional<QDate> vendemiaire_before(const QDate& g, const Longitude& longitude = earth_longitude);
std::optional<QDate> vendemiaire_of_year(int a, const Longitude& longitude = earth_longitude);

struct Republican {
    int day = 0;    // 1..30 (1..6 in the Sans-Culottides)
    int month = 0;  // 1..13, 13 the Sans-Culottides
    int year = 0;
};
std::optional<Republican> republican_of(const QDate& g);
// "26 Messidor 2" with the month names from the items of ccm.
QString republican_text(const Republican& r, const QStringList& monthItems);

}  // namespace calendar_engine
