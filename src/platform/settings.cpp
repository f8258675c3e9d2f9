// The per-user settings store. Windows save at every step (the needle's counters at every
// throw), so a value is kept in memory at once and the file is written behind: at most about
// once a second, on a thread of its own so that a slow disk sync never holds the windows, and
// at once when a window closes and when the program quits. A kill loses at most the last
// second of saves, never the file: every write replaces it whole through the one writer. A file
// that cannot be read (or is no regular file, or far too large) is never opened for good and
// never replaced; a failed write is said once per file and session, the values holding meanwhile.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/stat.h>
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
    Values values;      // the file as read once, with every save on top
    Values pending;     // saved since the last write that went through
    FileOutcome unread; // why the file could not be read: it is never replaced
};

// The values of one file on their way to it.
struct Batch {
    QString app, file;
    Values values;
    FileOutcome outcome;  // after the write
};

struct Settings {
    QString folder;
    std::map<QString, Store> stores;  // by application
    QPointer<QTimer> timer;
    QPointer<QCoreApplication> hookedTo;
    QElapsedTimer lastWrite;
    std::future<std::vector<Batch>> writing;  // a write behind under way: what it could not write
    std::function<void(const QString&, const FileOutcome&)> notSavedHook;
    QSet<QString> said;  // files whose failure the session was told
    bool quitting = false;
};

FileOutcome lastSystemError() { return FileOutcome::system(errno ? errno : EIO); }

Settings& settings() {
    static Settings s;
    return s;
}

QString keyPath(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

QString fileFor(const QString& app) { return settingsFolder() + QLatin1Char('/') + app + QLatin1String(".ini"); }

// Tells the hook, once per file and session, from the event loop (never inside a save).
void sayNotSaved(const QString& file, const FileOutcome& why) {
    Settings& s = settings();
    QCoreApplication* app = QCoreApplication::instance();
    if (!s.notSavedHook || s.quitting || !app || s.said.contains(file)) return;
    s.said.insert(file);
    QTimer::singleShot(0, app, [file, why] {
        if (settings().notSavedHook) settings().notSavedHook(file, why);
    });
}

// A private scratch copy of the bytes for Qt's INI reader and writer; no sync needed.
bool scratchCopy(const QString& copy, const QByteArray& bytes) {
    QFile f(copy);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// The values of an INI text, read by Qt's own reader from a private scratch copy (the file
// itself was checked and read once, without blocking).
std::optional<Values> parse(const QByteArray& bytes) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) return std::nullopt;
    const QString copy = scratch.filePath(QStringLiteral("s.ini"));
    if (!scratchCopy(copy, bytes)) return std::nullopt;
    const QSettings file(copy, QSettings::IniFormat);
    Values out;
    for (const QString& k : file.allKeys()) out.insert(k, file.value(k).toString());
    return out;
}

Store& store(const QString& app) {
    auto& stores = settings().stores;
    auto it = stores.find(app);
    if (it == stores.end()) {
        Store s;
        s.file = fileFor(app);
        const BytesRead r = readUserBytes(s.file);
        s.unread = r.outcome;
        if (r.outcome && r.exists && !r.bytes.isEmpty()) {
            if (auto v = parse(r.bytes)) s.values = std::move(*v);
        }
        if (!s.unread) sayNotSaved(s.file, s.unread);
        it = stores.emplace(app, std::move(s)).first;
    }
    return it->second;
}

// Makes the settings folder; the system's reason when it cannot.
FileOutcome makeFolder(const QString& folder) {
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder)) return {};
    // mkpath says no more than false: the last step again, for its errno.
    errno = 0;
    const int rc = ::mkdir(QFile::encodeName(folder).constData(), 0700);
    if (rc == 0) return {};
    return FileOutcome::system(errno == EEXIST ? ENOTDIR : errno ? errno : EIO);
}

// Adds the values to the file as it stands on disk (another copy of the program may have written
// other keys meanwhile) and replaces it whole. Runs on any thread.
FileOutcome writeFile(const QString& path, const Values& values) {
    if (FileOutcome f = makeFolder(QFileInfo(path).absolutePath()); !f) return f;
    const BytesRead now = readUserBytes(path);
    if (!now.outcome) return now.outcome;
    QTemporaryDir scratch;
    if (!scratch.isValid()) return FileOutcome::system(EIO);
    const QString copy = scratch.filePath(QStringLiteral("s.ini"));
    if (!scratchCopy(copy, now.bytes)) return lastSystemError();
    {
        QSettings file(copy, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it) file.setValue(it.key(), it.value());
        file.sync();
        if (file.status() != QSettings::NoError) return FileOutcome::system(EIO);
    }
    const BytesRead merged = readUserBytes(copy, 64 * kTextFileLimit);
    if (!merged.outcome) return merged.outcome;
    return writeBytes(path, merged.bytes, kTextFileLimit);
}

// Writes each batch; returns those that could not be written whole.
std::vector<Batch> writeAll(std::vector<Batch> batches) {
    std::vector<Batch> failed;
    for (Batch& b : batches)
        if ((b.outcome = writeFile(b.file, b.values)), !b.outcome) failed.push_back(std::move(b));
    return failed;
}

std::vector<Batch> takePending() {
    std::vector<Batch> out;
    for (auto& [app, st] : settings().stores)
        if (!st.pending.isEmpty() && st.unread) out.push_back({app, st.file, std::exchange(st.pending, {}), {}});
    return out;
}

// Values that could not be written wait for the next write, unless saved again meanwhile.
void keepPending(std::vector<Batch>&& failed) {
    auto& stores = settings().stores;
    for (Batch& b : failed) {
        sayNotSaved(b.file, b.outcome);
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
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] {
            settings().quitting = true;
            flushSettings();
        });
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
    bool unread = false;
    for (const auto& [app, st] : s.stores) unread = unread || (!st.unread && !st.pending.isEmpty());
    if (s.timer) s.timer->stop();
    finishWriting();
    std::vector<Batch> batches = takePending();
    const bool wrote = !batches.empty();
    std::vector<Batch> failed = writeAll(std::move(batches));
    if (wrote) s.lastWrite.start();
    const bool all = failed.empty() && !unread;
    keepPending(std::move(failed));
    return all;
}

QString settingsFolder() {
    if (!settings().folder.isEmpty()) return settings().folder;
    return xdgConfigHome() + QStringLiteral("/tabulor");
}

void setSettingsFolder(const QString& folder) {
    flushSettings();
    settings().stores.clear();
    settings().said.clear();
    settings().folder = folder;
}

void setSettingsNotSavedHook(std::function<void(const QString&, const FileOutcome&)> hook) {
    settings().notSavedHook = std::move(hook);
}

}  // namespace vb
