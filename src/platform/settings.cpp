// The per-user settings store. Windows save at every step (the needle's counters at every
// throw), so a value is kept in memory at once and the file is written behind: at most about
// once a second, when a window closes and when the program quits. A kill loses at most the
// last second of saves, never the file: every write replaces it whole.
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
#include <map>

#include "platform.h"
#include "vbconv.h"

namespace vb {

namespace {
constexpr int kWriteBehindMs = 1000;

struct Store {
    QString file;
    QHash<QString, QString> values;   // the file as read once, with every save on top
    QHash<QString, QString> pending;  // saved since the last write that went through
};

struct Settings {
    QString folder;
    std::map<QString, Store> stores;  // by application
    QPointer<QTimer> timer;
    QPointer<QCoreApplication> hookedTo;
    QElapsedTimer lastWrite;
};

Settings& settings() {
    static Settings s;
    return s;
}

QString keyPath(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

QString fileFor(const QString& app) {
    if (!settings().folder.isEmpty()) return settings().folder + QLatin1Char('/') + app + QLatin1String(".ini");
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tabulor"), app).fileName();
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

// Adds the pending values to the file as it stands on disk (another copy of the program may
// have written other keys meanwhile). A write that cannot go through whole keeps them pending.
bool write(Store& s) {
    if (s.pending.isEmpty()) return true;
    // Each new line, every character escaped at worst, added to the file as it stands.
    qint64 grows = 0;
    for (auto it = s.pending.cbegin(); it != s.pending.cend(); ++it)
        grows += 6 * (it.key().size() + it.value().size()) + 64;
    if (!roomFor(s.file, QFileInfo(s.file).size() + grows)) return false;
    QSettings file(s.file, QSettings::IniFormat);
    for (auto it = s.pending.cbegin(); it != s.pending.cend(); ++it) file.setValue(it.key(), it.value());
    file.sync();
    if (file.status() != QSettings::NoError) return false;
    s.pending.clear();
    return true;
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
        QObject::connect(s.timer, &QTimer::timeout, app, [] { flushSettings(); });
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
    bool all = true, wrote = false;
    for (auto& [app, st] : s.stores) {
        if (st.pending.isEmpty()) continue;
        wrote = true;
        all = write(st) && all;
    }
    if (wrote) s.lastWrite.start();
    return all;
}

void setSettingsFolder(const QString& folder) {
    flushSettings();
    settings().stores.clear();
    settings().folder = folder;
}

}  // namespace vb
