// The per-user settings store. Windows save at every step (the needle's counters at every
// throw), so a value is kept in memory at once and the file is written behind: at most about
// once a second, on a thread of its own so that a slow disk sync never holds the windows, and
// at once when a window closes and when the program quits. A kill loses at most the last
// second of saves, never the file: every write replaces it whole.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSettings>
#include <QTemporaryFile>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <vector>

#include "platform.h"
#include "textfile.h"
#include "vbconv.h"

namespace vb {

namespace {
constexpr int kWriteBehindMs = 1000;

using Values = QHash<QString, QString>;

struct Store {
    QString file;
    Values values;   // the file as read once, with every save on top
    Values pending;  // saved since the last write that went through
};

// The values of one file on their way to it.
struct Batch {
    QString app, file;
    Values values;
};

struct Settings {
    QString folder;
    std::map<QString, Store> stores;  // by application
    QPointer<QTimer> timer;
    QPointer<QCoreApplication> hookedTo;
    QElapsedTimer lastWrite;
    std::future<std::vector<Batch>> writing;  // a write behind under way: what it could not write
};

Settings& settings() {
    static Settings s;
    return s;
}

QString keyPath(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

QString fileFor(const QString& app) {
    if (!settings().folder.isEmpty()) return settings().folder + QLatin1Char('/') + app + QLatin1String(".ini");
    return xdgConfigHome() + QStringLiteral("/tabulor/") + app + QLatin1String(".ini");
}

Store& store(const QString& app) {
    auto& stores = settings().stores;
    auto it = stores.find(app);
    if (it == stores.end()) {
        Store s;
        s.file = fileFor(app);
        const QSettings file(s.file, QSettings::IniFormat);
        for (const QString& k : file.allKeys()) s.values.insert(k, file.value(k).toString());
        it = stores.emplace(app, std::move(s)).first;
    }
    return it->second;
}

// Qt's settings save replaces the file even when its last buffered bytes never reached the
// disk, so a full disk would leave a cut file. Room for the new file is proved first with a
// scratch file at least as large, removed at once.
bool roomFor(const QString& file, qint64 bytes) {
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    QTemporaryFile probe(file + QLatin1String(".room.XXXXXX"));
    if (!probe.open()) return false;
    const QByteArray block(4096, '\0');
    for (qint64 left = bytes; left > 0; left -= block.size())
        if (probe.write(block.constData(), std::min<qint64>(left, block.size())) < 0) return false;
    return probe.flush();
}

// Adds the values to the file as it stands on disk (another copy of the program may have written
// other keys meanwhile); false when the write could not be made whole. Runs on any thread.
bool writeFile(const QString& path, const Values& values) {
    // Each new line, every character escaped at worst, added to the file as it stands.
    qint64 grows = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it) grows += 6 * (it.key().size() + it.value().size()) + 64;
    if (!roomFor(path, QFileInfo(path).size() + grows)) return false;
    QSettings file(path, QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it) file.setValue(it.key(), it.value());
    file.sync();
    return file.status() == QSettings::NoError;
}

// Writes each batch; returns those that could not be written whole.
std::vector<Batch> writeAll(std::vector<Batch> batches) {
    std::vector<Batch> failed;
    for (Batch& b : batches)
        if (!writeFile(b.file, b.values)) failed.push_back(std::move(b));
    return failed;
}

std::vector<Batch> takePending() {
    std::vector<Batch> out;
    for (auto& [app, st] : settings().stores)
        if (!st.pending.isEmpty()) out.push_back({app, st.file, std::exchange(st.pending, {})});
    return out;
}

// Values that could not be written wait for the next write, unless saved again meanwhile.
void keepPending(std::vector<Batch>&& failed) {
    auto& stores = settings().stores;
    for (Batch& b : failed) {
        const auto it = stores.find(b.app);
        if (it == stores.end() || it->second.file != b.file) continue;
        for (auto v = b.values.cbegin(); v != b.values.cend(); ++v)
            if (!it->second.pending.contains(v.key())) it->second.pending.insert(v.key(), v.value());
    }
}

// Waits for the write behind under way, if any, and takes back what it could not write.
void finishWriting() {
    if (settings().writing.valid()) keepPending(settings().writing.get());
}

// The timer's write: on its own thread, one at a time.
void writeInBackground() {
    Settings& s = settings();
    if (s.writing.valid()) {
        if (s.writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            s.timer->start(50);
            return;
        }
        finishWriting();
    }
    std::vector<Batch> batches = takePending();
    if (batches.empty()) return;
    s.lastWrite.start();
    s.writing = std::async(std::launch::async, writeAll, std::move(batches));
}

void writeBehind() {
    Settings& s = settings();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        flushSettings();  // no event loop to come back to
        return;
    }
    if (s.hookedTo != app) {
        s.hookedTo = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { flushSettings(); });
        qAddPostRoutine([] { flushSettings(); });
        s.timer = new QTimer(app);
        s.timer->setSingleShot(true);
        QObject::connect(s.timer, &QTimer::timeout, app, [] { writeInBackground(); });
    }
    if (s.timer->isActive()) return;
    const qint64 since = s.lastWrite.isValid() ? s.lastWrite.elapsed() : kWriteBehindMs;
    s.timer->start(static_cast<int>(std::max<qint64>(0, kWriteBehindMs - since)));
}
}  // namespace

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& def) {
    const Store& s = store(app);
    const auto it = s.values.constFind(keyPath(section, key));
    return it == s.values.cend() ? def : *it;
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    Store& s = store(app);
    const QString k = keyPath(section, key);
    s.values.insert(k, value);
    s.pending.insert(k, value);
    writeBehind();
}

std::optional<long> GetSettingLong(const QString& app, const QString& section, const QString& key, long def) {
    const Store& s = store(app);
    const auto it = s.values.constFind(keyPath(section, key));
    if (it == s.values.cend()) return def;
    const auto v = CDbl(*it);
    if (!v) return std::nullopt;
    const auto l = CLng(*v);
    if (!l) return std::nullopt;
    return *l;
}

bool flushSettings() {
    Settings& s = settings();
    if (s.timer) s.timer->stop();
    finishWriting();
    std::vector<Batch> batches = takePending();
    const bool wrote = !batches.empty();
    std::vector<Batch> failed = writeAll(std::move(batches));
    if (wrote) s.lastWrite.start();
    const bool all = failed.empty();
    keepPending(std::move(failed));
    return all;
}

void setSettingsFolder(const QString& folder) {
    flushSettings();
    settings().stores.clear();
    settings().folder = folder;
}

}  // namespace vb
