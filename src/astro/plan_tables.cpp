/*
 * Reads the window's date and time fields, moves them in whole seconds, builds the three tables,
 * and reads a body's place on the strip back out of its table row. rows calls geo_pos twice over
 * the same eight bodies, first with coord_mode "EQ" and then with "EC", so the shared mode must be
 * set before each loop. stripPoint depends on the character columns of the ecliptic rows, which
 * begin just after the 7-character labels.
 */
#include "plan_tables.h"

#include <QRegularExpression>
#include <cmath>

#include "apparent.h"
#include "plan_gen.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"

// Each label is padded to 7 characters so that the data columns line up; stripPoint reads from
// offset 7 because of this.
const char* const PlanTables::kLabels[8] = {"Soleil ", "Mercure", "Venus  ", "Mars   ",
                                            "Jupiter", "Saturne", "Uranus ", "Neptune"};
const char* const PlanTables::kBodies[8] = {"Sun", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
const char* const PlanTables::kShortNames[8] = {"", "Me", "Ve", "Ma", "Ju", "Sa", "Ur", "Ne"};

std::optional<QDate> PlanTables::readDate(const QString& text) { return vb::ReadShortDate(text); }

std::optional<QTime> PlanTables::readTime(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2})\s*:\s*(\d{1,2})(?:\s*:\s*(\d{1,2}))?\s*([AaPp]\.?[Mm]\.?)?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString mark = m.captured(4).toUpper();
    if (!mark.isEmpty()) {
        // With a mark, the hour must be 1 to 12; 12 PM stays 12 and 12 AM becomes 0.
        if (h < 1 || h > 12) return std::nullopt;
        if (mark.startsWith(QLatin1Char('P')) && h != 12) h += 12;
        if (mark.startsWith(QLatin1Char('A')) && h == 12) h = 0;
    }
    // The pattern allows two digits, so values like 25 or 75 are caught here.
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    return QTime(h, mi, s);
}

QString PlanTables::timeText(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

std::optional<std::pair<QDate, QTime>> PlanTables::step(const QString& date, const QString& time, double days) {
    const auto d = readDate(date);
    const auto t = readTime(time);
    if (!d || !t) return std::nullopt;
    const double v = vb::DateToSerial(*d) + t->msecsSinceStartOfDay() / 86400000.0 + days;
    // Whole seconds, so that 23:00 + 1 h is exactly midnight of the next day.
    const long long secs = std::llround(v * 86400.0);
    // This is a floor division, so negative totals round toward the earlier day: secs=-1 gives day
    // -1 and a remainder of 86399, which is 23:59:59.
    const long long day = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    const QDate nd = vb::SerialToDate(static_cast<double>(day));
    // An invalid date from the conversion ends the step with no result.
    if (!nd.isValid()) return std::nullopt;
    return std::make_pair(nd, QTime(0, 0).addSecs(static_cast<int>(secs - day * 86400)));
}

std::vector<PlanTables::Row> PlanTables::rows(const QString& date, const QString& headerTime, bool english) {
    using namespace plan_gen;
    std::vector<Row> out;
    auto add = [&out](const QString& text, int body = 0) { out.push_back({text, body}); };
    // The "à" stays in the English headers too; only the prefixes change.
    const QString when = date + QStringLiteral("  à ") + headerTime + QStringLiteral(" (TU)");
    const QString dashes(80, QLatin1Char('-'));
    auto label = [](int i) { return QString::fromLatin1(kLabels[i]); };
    auto body = [](int i) { return QString::fromLatin1(kBodies[i]); };

    coord_mode = QStringLiteral("EQ");
    add((english ? QStringLiteral("Equatorial Geocentric co-ordinates with ")
                 : QStringLiteral("Coordonnées Géocentriques Equatoriales au ")) + when);
    add(QStringLiteral("* = millions"));
    add(QStringLiteral(" "));
    add(QStringLiteral("               AD       |       Decl      |     Distance    |  Diam Ang  | VMag"));
    for (int i = 0; i < 8; ++i)
        if (const auto line = geo_pos(body(i), cur_jd)) add(label(i) + *line);
    add(dashes);

    add((english ? QStringLiteral("Ecliptic Geocentric co-ordinates with ")
                 : QStringLiteral("Coordonnées Géocentriques Ecliptiques au ")) + when);
    add(QStringLiteral(" "));
    add(QStringLiteral("           Longitude    |     Latitude    |"));
    // The mode is switched after the header rows but before the loop; geo_pos reads it while
    // building each line.
    coord_mode = QStringLiteral("EC");
    for (int i = 0; i < 8; ++i)
        if (const auto line = geo_pos(body(i), cur_jd)) add(label(i) + line->left(36), i + 1);
    add(dashes);

    add((english ? QStringLiteral("Heliocentric co-ordinates with ") : QStringLiteral("Coordonnées héliocentriques au ")) +
        when);
    add(QStringLiteral(" "));
    add(QStringLiteral("           Longitude    |     Latitude    |       Distance"));
    // The heliocentric table puts Earth in the Sun's place.
    static const char* const helioLabels[8] = {"Mercure", "Venus  ", "Terre  ", "Mars   ",
                                               "Jupiter", "Saturne", "Uranus ", "Neptune"};
    static const char* const helioBodies[8] = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
    for (int i = 0; i < 8; ++i) {
        // A non-finite cur_jd drops the whole heliocentric table, while the two geocentric loops
        // depend on geo_pos giving no line.
        if (!vb::finite(cur_jd)) break;
        add(QString::fromLatin1(helioLabels[i]) + helio_pos(QString::fromLatin1(helioBodies[i]), cur_jd));
    }
    // Leaves the mode set to "ALL" for later readers of the shared state.
    coord_mode = QStringLiteral("ALL");
    return out;
}

std::pair<int, int> PlanTables::stripPoint(const QString& row, double W, double H) {
    // An unreadable column counts as 0.
    const double lon = vb::ValChecked(row.mid(7, 17)).value_or(0);
    QString lat = row.mid(26, 17);
    lat.replace(QChar(0xB0), QLatin1Char('.'));
    const double v = vb::ValChecked(lat).value_or(0);
    const double a = std::fabs(v);
    const double sign = v > 0 ? 1 : (v < 0 ? -1 : 0);
    // The digits after the point are minutes, not decimal degrees: 2.30 gives 2 + 30/60 = 2.5°,
    // and -1.45 gives -1.75°.
    const double beta = sign * (std::floor(a) + (a - std::floor(a)) * 100 / 60);
    // With W=7200, a longitude of 90 gives x=1800.
    const double x = std::floor(W * lon / 360);
    // Latitudes from -8° to +8° fill the strip from bottom to top: with H=1600, 0° gives y=800 and
    // +8° gives y=0.
    const double y = H - std::floor(H * (beta + 8) / 16);
    // Clamping keeps the cast to int within range for huge or infinite inputs.
    auto clampInt = [](double d) { return static_cast<int>(std::fmax(-1e6, std::fmin(1e6, d))); };
    return {clampInt(x), clampInt(y)};
}
