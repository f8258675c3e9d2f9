/*
 * Computes the main window's date row and the calendar panel's conversions between Gregorian,
 * Julian and Republican days on plain QDates, with no widgets. Julian numbers go through one
 * static Julian QCalendar, so a single QDate stands for a day whichever calendar labels it, and
 * days that are shifted or built from Julian numbers are refused outside years 100..9999.
 * Republican dates rest on 1 Vendémiaire, found by stepping a day at a time and comparing the
 * Earth's longitude at 0h of two neighbouring days. ccok drives the panel: it clears the three
 * boxes and converts the input, and for a Republican input it writes the Gregorian numbers back
 * and calls itself once. step_day moves the marked date and runs ccok again.
 */
#include "calendar_engine.h"

#include <QCalendar>
#include <QLocale>
#include <array>
#include <cmath>

#include "astro/plan_gen.h"
#include "core/week_numbers.h"
#include "number_tools.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"

namespace calendar_engine {

namespace {

// The year range of the date type; an invalid QDate fails here as well.
bool inRange(const QDate& d) { return d.isValid() && d.year() >= 100 && d.year() <= 9999; }

// Every day move in this file goes through here, so that a step leaving years 100..9999 ends a
// search or a conversion instead of giving a day the other steps cannot show.
std::optional<QDate> shifted(const QDate& d, long long days) {
    if (!d.isValid()) return std::nullopt;
    const QDate r = d.addDays(days);
    if (!inRange(r)) return std::nullopt;
    return r;
}

// A text box read as a whole number: a number in the user's format, rounded half to even.
std::optional<int> wholeNumber(const QString& text, number_tools::Blank blank = number_tools::Blank::Fails) {
    const auto v = number_tools::read_box(text, blank);
    if (!v) return std::nullopt;
    // CLng rounds half to even, so "2,5" gives 2 and "3,5" gives 4; a value past the Long range
    // gives nothing.
    const auto n = vb::CLng(*v);
    if (!n) return std::nullopt;
    return static_cast<int>(*n);
}

// The last day of the Julian calendar's use; an input on or before it is read as Julian numbers by
// ccok.
const QDate kLastJulianDay(1582, 10, 4);

}  // namespace

QStringList day_items() {
    QStringList items;
    for (int i = 1; i <= 31; ++i) items << QString::number(i);
    return items;
}

// Indexes 0..11 are the Gregorian months, 12..23 the Republican months and 24 the Sans-Culottides;
// ccok and republican_text rely on this order through kFirstRepublicanMonth.
QStringList month_items() {
    return {QStringLiteral("Janvier"),     QStringLiteral("Février"),  QStringLiteral("Mars"),
            QStringLiteral("Avril"),       QStringLiteral("Mai"),      QStringLiteral("Juin"),
            QStringLiteral("Juillet"),     QStringLiteral("Août"),     QStringLiteral("Septembre"),
            QStringLiteral("Octobre"),     QStringLiteral("Novembre"), QStringLiteral("Décembre"),
            QStringLiteral("Vendémiaire"), QStringLiteral("Brumaire"), QStringLiteral("Frimaire"),
            QStringLiteral("Nivôse"),      QStringLiteral("Pluviôse"), QStringLiteral("Ventôse"),
            QStringLiteral("Germinal"),    QStringLiteral("Floréal"),  QStringLiteral("Prairial"),
            QStringLiteral("Messidor"),    QStringLiteral("Thermidor"), QStringLiteral("Fructidor"),
            QStringLiteral("Sans-Culottides")};
}

// ---- Date row -------------------------------------------------------------------------

int moon_phase(const QDate& date) {
    const double x = (vb::DateToSerial(date) - kNewMoonSerial) / kSynodicMonth;
    const double f = x - std::floor(x);
    // 8·f lies in 0..8, so k can reach 8 only when the frac is 0.9375 or more, which is the coming
    // new moon: f = 0.95 gives 7.6, then 8, then 0, while f = 0.5 gives 4, full.
    const int k = static_cast<int>(vb::Round(8 * f));
    return k == 8 ? 0 : k;
}

QString weekday_name(const QDate& date, int16_t des_trad) {
    const QString name = vb::WeekdayName(date.dayOfWeek());
    // With des_trad 0, a name that is not one of the seven English names passes through unchanged.
    if (des_trad != 0) return name;
    // Indexed by Qt's day of the week, 1 = Monday.
    static const std::array<const char*, 7> english = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                       "Friday", "Saturday", "Sunday"};
    static const std::array<const char*, 7> french = {"Lundi",    "Mardi",  "Mercredi", "Jeudi",
                                                      "Vendredi", "Samedi", "Dimanche"};
    for (size_t i = 0; i < english.size(); ++i)
        if (name == QLatin1String(english[i])) return QString::fromUtf8(french[i]);
    return name;
}

std::optional<DateRow> date_row(const QString& d, int16_t des_trad) {
    const auto date = vb::ReadShortDate(d);
    if (!date) return std::nullopt;
    DateRow r;
    r.date = *date;
    r.d = vb::ShortDate(*date);
    r.jr = weekday_name(*date, des_trad);
    r.wn = vb::Str(Module2::num_sem(*date));
    r.wa = vb::Str(date->year());
    r.moon = moon_phase(*date);
    // cca, ccj and ccm take the Gregorian numbers as 0-based list indexes (ccm 0..11), ready for
    // ccok.
    r.cca = r.wa;
    r.ccj = date->day() - 1;
    r.ccm = date->month() - 1;
    return r;
}

std::optional<QDate> week_to_date(const QString& wn, const QString& wa) {
    const auto week = number_tools::read_box(wn);
    // The week is read as a real number first, so that 2.5 is refused instead of being rounded as
    // the year is.
    if (!week || *week != std::floor(*week) || *week < 1 || *week > 53) return std::nullopt;
    auto year = wholeNumber(wa, number_tools::Blank::IsZero);
    if (!year) return std::nullopt;
    return Module2::date_sem(static_cast<int>(*week), *year);
}

QString today_text() { return vb::ShortDate(vb::Today()); }

std::optional<QString> plus_days(const QString& d, int days) {
    const auto date = vb::ReadShortDate(d);
    if (!date) return std::nullopt;
    const auto r = shifted(*date, days);
    if (!r) return std::nullopt;
    return vb::ShortDate(*r);
}

// ---- Steps ----------------------------------------------------------------------------

namespace {
const QCalendar& julianCalendar() {
    static const QCalendar c(QCalendar::System::Julian);
    return c;
}
bool julianInRange(const QDate& day) {
    const auto j = julianCalendar().partsFromDate(day);
    return j.isValid() && j.year >= 100 && j.year <= 9999;
}
// Day `day` of a Julian month, a day past the month's end carried into the next months; an
// invalid QDate when the month is not one.
QDate julianCarried(int year, int month, int day) {
    // The first of the month must exist, so that a month outside 1..12 gives an invalid date; the
    // day is then carried by adding days, e.g. (1500, 2, 31) gives Julian 2 March 1500, since
    // Julian 1500 has a 29 February.
    const QDate first(year, month, 1, julianCalendar());
    return first.isValid() ? first.addDays(day - 1) : QDate();
}
}  // namespace

std::optional<QDate> julian_day(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const QDate d = julianCarried(year, month, day);
    // Both years must lie in 100..9999, the Gregorian one for the date type and the Julian one for
    // julian_text.
    if (!d.isValid() || !inRange(d) || !julianInRange(d)) return std::nullopt;
    return d;
}

QString julian_text(const QDate& day) {
    if (!julianInRange(day)) return QString();
    return QLocale().toString(day, vb::ShortDateFormat(), julianCalendar());
}

std::optional<QDate> read_julian(const QString& text) {
    const QString t = text.trimmed();
    QDate d = QLocale().toDate(t, vb::ShortDateFormat(), julianCalendar());
    if (!d.isValid()) {
        QString f = vb::ShortDateFormat();
        // The second try accepts days and months written without a leading zero, e.g. "5/3/1500"
        // where the format is dd/MM/yyyy.
        f.replace(QLatin1String("dd"), QLatin1String("d")).replace(QLatin1String("MM"), QLatin1String("M"));
        d = QLocale().toDate(t, f, julianCalendar());
    }
    if (d.isValid()) {
        // A text that reads as Julian but is out of range is refused here without trying the other
        // spellings.
        if (!inRange(d) || !julianInRange(d)) return std::nullopt;
        return d;
    }
    // Other spellings of a date: the same numbers, read as Julian.
    const auto g = vb::ReadShortDate(t);
    if (!g) return std::nullopt;
    return julian_day(g->year(), g->month(), g->day());
}

std::optional<double> earth_longitude(const QDate& date) {
    // cur_jd is shared state of plan_gen, set before the series is read; each call overwrites it.
    plan_gen::cur_jd = plan_gen::julian_day(date);
    const auto l = plan_gen::lbr_field(QStringLiteral("L"), plan_gen::body_lbr(QStringLiteral("Earth"), plan_gen::cur_jd));
    if (!l.isNumber()) return std::nullopt;
    return l.toDouble();
}

// The longitude rises from day to day except where it wraps from 360° to 0°; going back from g
// while L(x) < L(x + 1) stops at the day x whose next midnight is past the wrap. When g is that
// day itself, no step is taken.
std::optional<QDate> vendemiaire_before(const QDate& g, const Longitude& longitude) {
    QDate x = g;
    const auto next = shifted(x, 1);
    if (!next) return std::nullopt;
    auto l1 = longitude(*next);
    auto l0 = longitude(x);
    for (int steps = 0; l0 && l1 && *l0 < *l1; ++steps) {
        if (steps == kMaxSearchDays) return std::nullopt;
        const auto before = shifted(x, -1);
        if (!before) return std::nullopt;
        x = *before;
        l1 = l0;
        l0 = longitude(x);
    }
    // A missing longitude ends the loop as well; this tells it apart from reaching the wrap.
    if (!l0 || !l1) return std::nullopt;
    return x;
}

std::optional<QDate> vendemiaire_of_year(int a, const Longitude& longitude) {
    // Computed in long long so that an extreme a cannot overflow before the range check; a = 1
    // starts the search on 1 September 1792.
    const long long y = 1791LL + a;
    if (y < 100 || y > 9999) return std::nullopt;
    auto x = vb::DateSerialDate(static_cast<int>(y), 9, 1);
    if (!x) return std::nullopt;
    const auto before = shifted(*x, -1);
    if (!before) return std::nullopt;
    auto l0 = longitude(*before);
    auto l1 = longitude(*x);
    // Steps forward while the longitude still rises; the loop stops on the first day x whose 0h
    // longitude is not above the day before, so the wrap happened during x − 1, the day returned.
    for (int steps = 0; l0 && l1 && *l1 > *l0; ++steps) {
        if (steps == kMaxSearchDays) return std::nullopt;
        x = shifted(*x, 1);
        if (!x) return std::nullopt;
        l0 = l1;
        l1 = longitude(*x);
    }
    if (!l0 || !l1) return std::nullopt;
    return shifted(*x, -1);
}

std::optional<Republican> republican_of(const QDate& g) {
    const auto x = vendemiaire_before(g);
    if (!x) return std::nullopt;
    // n is 1 on 1 Vendémiaire; n = 30 first gives month 2, day 0, fixed below to 30 Vendémiaire; n
    // = 31 gives 1 Brumaire and n = 361 gives 1 of month 13, the Sans-Culottides.
    const int n = static_cast<int>(x->daysTo(g)) + 1;
    Republican r;
    r.month = 1 + n / 30;
    r.day = n - 30 * (r.month - 1);
    if (r.day == 0) {
        r.day = 30;
        r.month -= 1;
    }
    r.year = x->year() - 1791;
    return r;
}

QString republican_text(const Republican& r, const QStringList& monthItems) {
    // Month 1 maps to item 12, Vendémiaire; a month index past the list gives an empty name.
    return vb::Str(r.day) + QLatin1Char(' ') + monthItems.value(kFirstRepublicanMonth - 1 + r.month) +
           QLatin1Char(' ') + vb::Str(r.year);
}

// ---- Calendar panel -------------------------------------------------------------------

void ccok(Panel& p, const QStringList& monthItems) {
    p.marked = Box::None;
    // Each box shows what this conversion finds, or nothing: never a day of an earlier one.
    p.ccdg.clear();
    p.ccdj.clear();
    p.ccdr.clear();
    // ccj is the day list's index, 0 for "1"; with no day selected (−1) nothing is converted and
    // the mark stays off.
    if (p.ccj < 0 || p.ccj > 30) return;
    if (p.ccm >= 0 && p.ccm < kFirstRepublicanMonth) {
        const auto year = wholeNumber(p.cca);
        if (!year) return;
        const int m = p.ccm + 1;
        const int d = p.ccj + 1;
        const auto t = vb::DateSerialDate(*year, m, d);
        if (!t) return;
        // A date the Gregorian numbers place on or before 4 October 1582 is taken as those numbers
        // in the Julian calendar.
        if (*t <= kLastJulianDay) {
            // The numbers are a Julian date: its own months carry the day (29/02/1500 exists).
            p.marked = Box::Julian;
            const auto day = julian_day(*year, m, d);
            if (!day) {
                // Only the Julian box: the Gregorian day is out of the date type's years.
                const QDate j = julianCarried(*year, m, d);
                if (j.isValid()) p.ccdj = julian_text(j);
                return;
            }
            p.ccdj = julian_text(*day);
            p.ccdg = vb::ShortDate(*day);
        } else {
            p.marked = Box::Gregorian;
            p.ccdg = vb::ShortDate(*t);
            p.ccdj = julian_text(*t);
            // With no Julian text the Republican box is left empty as well.
            if (p.ccdj.isEmpty()) return;
        }
        // The Republican day is counted from the Gregorian box as written.
        const auto g = vb::ReadShortDate(p.ccdg);
        // Reading the box back gives the same day that was just written, in the form the user
        // sees.
        if (!g) return;
        const auto r = republican_of(*g);
        if (!r) return;
        p.ccdr = republican_text(*r, monthItems);
    } else if (p.ccm >= kFirstRepublicanMonth && p.ccm <= kFirstRepublicanMonth + 12) {
        p.marked = Box::Republican;
        const auto a = wholeNumber(p.cca);
        if (!a) return;
        const auto first = vendemiaire_of_year(*a);
        if (!first) return;
        // Each Republican month is 30 days from 1 Vendémiaire: Brumaire (ccm 13) with ccj 4 gives
        // the first day plus 34, 5 Brumaire.
        const auto g = shifted(*first, 30LL * (p.ccm - kFirstRepublicanMonth) + p.ccj);
        if (!g) return;
        p.cca = vb::Str(g->year());
        p.ccj = g->day() - 1;
        p.ccm = g->month() - 1;
        // The written-back ccm is 0..11, so this call takes the Gregorian branch and does not
        // recurse again.
        ccok(p, monthItems);
    }
}

void step_day(Panel& p, int days, const QStringList& monthItems) {
    // Without a Julian mark, the Gregorian box is the source, also after a Republican input.
    const bool julian = p.marked == Box::Julian;
    const auto from = julian ? read_julian(p.ccdj) : vb::ReadShortDate(p.ccdg);
    if (!from) return;
    const auto t = shifted(*from, days);
    if (!t) return;
    // The input takes the numbers of the calendar that steps.
    const auto parts = julian ? julianCalendar().partsFromDate(*t) : QCalendar().partsFromDate(*t);
    if (!parts.isValid()) return;
    p.cca = vb::Str(parts.year);
    p.ccj = parts.day - 1;
    p.ccm = parts.month - 1;
    ccok(p, monthItems);
}

}  // namespace calendar_engine
