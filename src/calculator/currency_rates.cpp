/*
 * Lists the currency file as alternating code and rate lines, and refreshes it from a fetched XML
 * feed. update takes its address, timeout and size cap from the one shared Feed that feed()
 * returns, so changes to it apply to every later update. parse_feed keeps each valid Cube, and
 * only a non-empty list is written back as code-then-rate line pairs.
 */
#include "currency_rates.h"

#include <QLocale>
#include <QXmlStreamReader>

#include "platform/textfile.h"
#include "platform/vbconv.h"
#include "platform/web.h"

namespace currency_rates {

namespace {
// Exactly three characters, each from 'A' to 'Z': "usd" and "EURO" are both rejected.
bool valid_code(const QString& c) {
    if (c.size() != 3) return false;
    for (QChar ch : c)
        if (ch < QLatin1Char('A') || ch > QLatin1Char('Z')) return false;
    return true;
}

// Read in the C locale, so a feed's "1.0865" parses with its dot whatever the user's format; zero,
// negative or unreadable texts are rejected.
bool valid_rate(const QString& r) {
    bool ok = false;
    const double v = QLocale::c().toDouble(r, &ok);
    return ok && vb::finite(v) && v > 0;
}

std::optional<QByteArray> fetch(const Feed& f) { return vb::httpGet(f.url, f.timeout_ms, f.max_bytes); }
}  // namespace

Lists read_file(const QString& path) {
    Lists out;
    const vb::LinesRead read = vb::readUserLines(path);
    if (!read.exists) vb::createEmpty(path);
    out.why = read.outcome;
    const QStringList& lines = read.lines;
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        out.codes << lines.at(i);
        out.rates << (i + 1 < lines.size() ? lines.at(i + 1) : QString());
    }
    return out;
}

std::optional<Rates> parse_feed(const QByteArray& xml) {
    Rates out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || r.name() != QLatin1String("Cube")) continue;
        const auto a = r.attributes();
        if (!a.hasAttribute(QLatin1String("currency")) || !a.hasAttribute(QLatin1String("rate"))) continue;
        const QString code = a.value(QLatin1String("currency")).toString();
        // The number reader skips blanks around the rate, line breaks included (as character
        // references): kept, they would split the rate over lines of the file.
        const QString rate = a.value(QLatin1String("rate")).toString().trimmed();
        if (valid_code(code) && valid_rate(rate)) out.emplace_back(code, rate);
    }
    // An XML error anywhere drops every rate already collected, including those read before the
    // error.
    if (r.hasError()) return std::nullopt;
    return out;
}

Feed& feed() {
    static Feed f;
    return f;
}

Updated update(const QString& path) {
    const auto body = fetch(feed());
    if (!body) return {Update::LoadFailed, {}};
    const auto rates = parse_feed(*body);
    // An empty list counts as a load failure too, so the file is never rewritten with no rates.
    if (!rates || rates->empty()) return {Update::LoadFailed, {}};
    QStringList lines;
    for (const auto& [code, rate] : *rates) lines << code << rate;
    const vb::FileOutcome written = vb::writeLines(path, lines);
    return {written ? Update::Written : Update::WriteFailed, written};
}

}  // namespace currency_rates
