#pragma once
// The currency rates without widgets: "devises.dat" (line pairs: code, then units for one
// euro as text) and its update from the central bank's daily reference-rate feed.
//
// The update fetches the feed (https, a timeout, a size cap), parses all of it, keeps each
// Cube's currency and rate in order when the code is three capital letters and the rate a
// positive number (its text kept as in the feed, blanks around it left out), and rewrites the
// file safely only when at least one rate was kept; otherwise the old file stays and the update
// reports a failure. A rewrite that fails (a full disk, a read-only folder) also keeps the old
// file whole.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "platform/textfile.h"

namespace currency_rates {

struct Lists {
    QStringList codes, rates;  // an odd line count lists the last code with an empty rate
    vb::FileOutcome why;       // a file there that cannot be read: nothing listed, never rewritten
};
// Reads the file; a missing one is created empty. Reading never changes the file.
Lists read_file(const QString& path);

using Rates = std::vector<std::pair<QString, QString>>;
// The valid rates of a feed; nullopt when the XML is not well formed.
std::optional<Rates> parse_feed(const QByteArray& xml);

struct Feed {
    QString url = QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml");
    int timeout_ms = 20000;
    qint64 max_bytes = 1 << 20;
};
Feed& feed();  // tests point it at a local server

// Fetches the feed (waiting without user input) and rewrites the file.
enum class Update { Written, LoadFailed, WriteFailed };
// The update's outcome, and when the write failed, why.
struct Updated {
    Update update;
    vb::FileOutcome why;
};
Updated update(const QString& path);

}  // namespace currency_rates
