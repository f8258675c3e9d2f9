// The per-user settings store. Windows save at every step (the needle's counters at every
// throw), so a save holds in memory at once and the file is written behind: at most about once
// a second, on a thread of its own so that a slow disk sync never holds the windows, and at once
// when a window closes and when the program quits.
//
// Several copies of the program share the file. Each keeps only what its session changed: a
// value set, a best score, a counter's count since the last write. A write takes the file's
// lock, reads the file again, applies those changes to what it holds now (a best kept only when
// it beats the file's, a count added to the file's) and replaces it whole through the one
// writer: nothing another copy saved is lost, and a kill loses at most the last second of saves,
// never the file. The text is read and written here, in the INI form QSettings wrote for earlier
// versions, with no copy anywhere else. A file that cannot be read is never replaced; a failed
// write is said once per file and session, the changes waiting for the next write meanwhile.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <map>
#include <sys/stat.h>
#include <vector>

#include "file_lock.h"
#include "platform.h"
#include "textfile.h"
#include "vbconv.h"

namespace vb {

namespace {
constexpr int kWriteBehindMs = 1000;
constexpr int kWatchMs = 50;

using Values = QHash<QString, QString>;

// ---------------------------------------------------------------- the INI text

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// A section or key name: "%XX" and "%UXXXX" escapes, "\" for "/".
QString unescapeKey(const QByteArray& k) {
    QString out;
    for (qsizetype i = 0; i < k.size(); ++i) {
        const char c = k[i];
        if (c == '\\') {
            out += QLatin1Char('/');
        } else if (c == '%' && i + 5 < k.size() && k[i + 1] == 'U' && isHex(k[i + 2]) && isHex(k[i + 3]) &&
                   isHex(k[i + 4]) && isHex(k[i + 5])) {
            int v = 0;
            for (int j = 2; j <= 5; ++j) v = v * 16 + hexValue(k[i + j]);
            out += QChar(static_cast<char16_t>(v));
            i += 5;
        } else if (c == '%' && i + 2 < k.size() && isHex(k[i + 1]) && isHex(k[i + 2])) {
            out += QChar(static_cast<char16_t>(hexValue(k[i + 1]) * 16 + hexValue(k[i + 2])));
            i += 2;
        } else {
            // Runs of plain bytes are UTF-8.
            qsizetype j = i;
            while (j < k.size() && k[j] != '\\' && k[j] != '%') ++j;
            if (j == i) ++j;
            out += QString::fromUtf8(k.mid(i, j - i));
            i = j - 1;
        }
    }
    return out;
}

QByteArray escapeKey(const QString& k) {
    QByteArray out;
    for (QChar qc : k) {
        const char16_t c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                   c == '.') {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += QByteArray("%") + QByteArray::number(uint(c), 16).toUpper().rightJustified(2, '0');
        } else {
            out += QByteArray("%U") + QByteArray::number(uint(c), 16).toUpper().rightJustified(4, '0');
        }
    }
    return out;
}

QByteArray escapeSection(const QString& s) {
    if (s.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) return QByteArray("%") + s.toLatin1();
    return escapeKey(s);
}

// A value as QSettings reads one: blanks around it dropped, quotes removed, backslash escapes,
// ";" outside quotes starting a comment. A comma (which QSettings would read as a list) stays text.
QString unescapeValue(const QByteArray& v) {
    static const char codes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
                                    {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QString out;
    qsizetype i = 0;
    while (i < v.size() && (v[i] == ' ' || v[i] == '\t')) ++i;
    bool quoted = false, anyQuote = false;
    qsizetype keep = 0;  // trailing blanks before this length are kept (escaped or quoted)
    while (i < v.size()) {
        const char c = v[i];
        if (c == '\\') {
            if (++i >= v.size()) break;
            const char e = v[i++];
            bool done = false;
            for (const auto& code : codes)
                if (e == code[0]) {
                    out += QLatin1Char(code[1]);
                    done = true;
                    break;
                }
            if (!done && e == 'x') {
                char16_t x = 0;
                while (i < v.size() && isHex(v[i])) x = static_cast<char16_t>(x * 16 + hexValue(v[i++]));
                out += QChar(x);
            } else if (!done && e >= '0' && e <= '7') {
                char16_t o = static_cast<char16_t>(e - '0');
                while (i < v.size() && v[i] >= '0' && v[i] <= '7') o = static_cast<char16_t>(o * 8 + (v[i++] - '0'));
                out += QChar(o);
            }
            keep = out.size();
        } else if (c == '"') {
            quoted = !quoted;
            anyQuote = true;
            ++i;
            keep = out.size();
            if (!quoted)
                while (i < v.size() && (v[i] == ' ' || v[i] == '\t')) ++i;
        } else if (c == ';' && !quoted) {
            break;
        } else {
            qsizetype j = i + 1;
            while (j < v.size() && v[j] != '\\' && v[j] != '"' && v[j] != ';') ++j;
            out += QString::fromUtf8(v.mid(i, j - i));
            if (quoted) keep = out.size();
            i = j;
        }
    }
    if (!anyQuote || !quoted) {
        qsizetype end = out.size();
        while (end > keep && (out[end - 1] == QLatin1Char(' ') || out[end - 1] == QLatin1Char('\t'))) --end;
        out.truncate(end);
    }
    // QSettings' marks for what is not plain text.
    if (out.startsWith(QLatin1String("@@"))) return out.mid(1);
    for (const char* mark : {"@String(", "@ByteArray("})
        if (out.startsWith(QLatin1String(mark)) && out.endsWith(QLatin1Char(')')))
            return out.mid(int(qstrlen(mark)), out.size() - int(qstrlen(mark)) - 1);
    if (out == QLatin1String("@Invalid()")) return {};
    return out;
}

QByteArray escapeValue(const QString& value) {
    QString s = value;
    if (s.contains(QChar::Null)) s = QStringLiteral("@String(") + s + QLatin1Char(')');
    else if (s.startsWith(QLatin1Char('@'))) s.prepend(QLatin1Char('@'));
    QByteArray out;
    bool quotes = false, hexBefore = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c == ';' || c == ',' || c == '=') quotes = true;
        if (hexBefore && c < 0x80 && isHex(static_cast<char>(c))) {
            out += QByteArray("\\x") + QByteArray::number(uint(c), 16);
            continue;
        }
        hexBefore = false;
        switch (c) {
        case 0: out += "\\0"; hexBefore = true; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\': out += '\\'; out += static_cast<char>(c); break;
        default:
            if (c <= 0x1F) {
                out += QByteArray("\\x") + QByteArray::number(uint(c), 16);
                hexBefore = true;
            } else {
                // A character beyond the basic plane is a pair: written as one.
                const qsizetype n = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
                out += QStringView(s).mid(i, n).toUtf8();
                i += n - 1;
            }
        }
    }
    if (quotes || out.startsWith(' ') || out.endsWith(' ')) out = QByteArray("\"") + out + '"';
    return out;
}

// The settings file as lines: what can be read is kept, each line as written unless changed.
// Blank lines and lines that read as nothing (no "=", a NUL byte's run) are dropped; comments stay.
class IniText {
public:
    explicit IniText(QByteArray bytes) {
        if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
        sections_.push_back({});
        qsizetype at = 0;
        while (at <= bytes.size()) {
            qsizetype end = at;
            while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r' && bytes[end] != '\0') ++end;
            addLine(bytes.mid(at, end - at));
            at = end + 1;
        }
    }

    const Values& values() const { return values_; }

    void set(const QString& path, const QString& value) {
        const qsizetype slash = path.indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : path.left(slash);
        const QByteArray raw = escapeKey(slash < 0 ? path : path.mid(slash + 1)) + '=' + escapeValue(value);
        values_.insert(path, value);
        Line* last = nullptr;
        for (Section& s : sections_)
            for (Line& l : s.lines)
                if (l.path == path) last = &l;
        if (last) {
            last->raw = raw;
            // Earlier lines of the same key read as nothing: gone.
            for (Section& s : sections_)
                s.lines.erase(std::remove_if(s.lines.begin(), s.lines.end(),
                                             [&](const Line& l) { return l.path == path && &l != last; }),
                              s.lines.end());
            return;
        }
        Section* into = nullptr;
        for (Section& s : sections_)
            if (s.name == section && (!s.header.isEmpty() || section.isEmpty())) into = &s;
        if (!into) {
            const QByteArray name = section.isEmpty() ? QByteArray("General") : escapeSection(section);
            sections_.push_back({section, QByteArray("[") + name + ']', {}});
            into = &sections_.back();
        }
        into->lines.push_back({raw, path});
    }

    QByteArray bytes() const {
        QByteArray out;
        for (const Section& s : sections_) {
            if (!s.header.isEmpty()) {
                if (!out.isEmpty()) out += '\n';
                out += s.header + '\n';
            }
            for (const Line& l : s.lines) out += l.raw + '\n';
        }
        return out;
    }

private:
    struct Line {
        QByteArray raw;
        QString path;  // section/key of a key line; empty for a comment
    };
    struct Section {
        QString name;       // empty: keys without a section
        QByteArray header;  // empty for what comes before the first header
        std::vector<Line> lines;
    };

    void addLine(const QByteArray& line) {
        const QByteArray t = line.trimmed();
        if (t.isEmpty()) return;
        if (t.startsWith(';') || t.startsWith('#')) {
            sections_.back().lines.push_back({t, {}});
            return;
        }
        if (t.startsWith('[')) {
            const qsizetype close = t.indexOf(']');
            const QByteArray name = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
            QString section;
            if (name.compare("general", Qt::CaseInsensitive) == 0) section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0) section = QString::fromLatin1(name.mid(1));
            else section = unescapeKey(name);
            sections_.push_back({section, t, {}});
            return;
        }
        const qsizetype eq = t.indexOf('=');
        if (eq <= 0) return;
        const QString key = unescapeKey(t.left(eq).trimmed());
        if (key.isEmpty()) return;
        const QString& section = sections_.back().name;
        const QString path = section.isEmpty() ? key : section + QLatin1Char('/') + key;
        values_.insert(path, unescapeValue(t.mid(eq + 1)));
        sections_.back().lines.push_back({t, path});
    }

    std::vector<Section> sections_;
    Values values_;
};

// ---------------------------------------------------------------- this session's changes

// What the session did to one key since the last write that went through.
struct Change {
    enum Kind { Set, Best, Count } kind = Set;
    QString text;        // Set
    double number = 0;   // Best: the score; Count: what to add
    Better better = Better::Higher;
};

using Changes = QHash<QString, Change>;

std::optional<double> numberOf(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const auto v = ValChecked(*text);
    if (!v || !finite(*v) || text->trimmed().isEmpty()) return std::nullopt;
    return v;
}

// A best stands against a stored one; a lowest best counts only when positive (0 is "none yet").
bool beats(double mine, std::optional<double> stored, Better better) {
    if (better == Better::Lower && stored && *stored <= 0) stored.reset();
    if (!stored) return true;
    return better == Better::Higher ? mine > *stored : mine < *stored;
}

// The key's text once the change is applied to what the file holds; nullopt: the file's stays.
std::optional<QString> applied(const Change& c, const std::optional<QString>& stored) {
    switch (c.kind) {
    case Change::Set: return c.text;
    case Change::Best:
        if (!beats(c.number, numberOf(stored), c.better)) return std::nullopt;
        return StrDot(c.number);
    case Change::Count: {
        if (c.number == 0) return std::nullopt;
        const double total = numberOf(stored).value_or(0) + c.number;
        return finite(total) ? std::optional<QString>(StrDot(total)) : std::nullopt;
    }
    }
    return std::nullopt;
}

std::optional<QString> valueIn(const Values& v, const QString& key) {
    const auto it = v.constFind(key);
    return it == v.cend() ? std::nullopt : std::optional<QString>(*it);
}

// One change after another on the same key.
Change combined(const Change& first, const Change& then) {
    if (then.kind == Change::Set) return then;
    if (then.kind == first.kind && then.kind == Change::Count) return {Change::Count, {}, first.number + then.number, {}};
    if (then.kind == first.kind && then.better == first.better)
        return beats(then.number, first.number, then.better) ? then : first;
    // Anything else: the count or best taken on what the first leaves, as a set value.
    Change c;
    c.text = applied(then, applied(first, std::nullopt)).value_or(applied(first, std::nullopt).value_or(QString()));
    return c;
}

void addChanges(Changes& into, const Changes& later) {
    for (auto it = later.cbegin(); it != later.cend(); ++it) {
        const auto at = into.find(it.key());
        if (at == into.end()) into.insert(it.key(), *it);
        else *at = combined(*at, *it);
    }
}

// ---------------------------------------------------------------- the stores

// Tells whether the file changed since it was read: another copy wrote it.
struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const QString& path) {
    struct stat st {};
    Stamp s;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return s;
}

struct Store {
    QString file;
    Values base;       // the file as last read or written
    Stamp stamp;       // of that file
    bool read = false;
    Changes pending;   // saved since the last write that went through
    Changes writing;   // handed to the write under way
};

// The changes of one file on their way to it, and what came of them.
struct Batch {
    QString app, file;
    Changes changes;
    FileOutcome outcome;
    bool unreadable = false;  // the file could not be read again: never replaced
    bool written = false;     // the file holds the changes (even when a later step failed)
    bool read = false;
    Values now;               // what the file holds after, when read
    Stamp stamp;
};

enum class Say { Later, Now, Never };

struct Settings {
    QString folder;
    std::map<QString, Store> stores;  // by application
    QPointer<QTimer> timer, watch;
    QPointer<QCoreApplication> hookedTo;
    QElapsedTimer lastWrite;
    std::future<std::vector<Batch>> writing;  // the write behind under way
    std::function<void(const QString&, const FileOutcome&, bool)> notSavedHook;
    QSet<QString> said;  // files whose failure the session was told
    bool ended = false;  // the application is going: no box any more
};

Settings& settings() {
    static Settings s;
    return s;
}

QString keyPath(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

QString fileFor(const QString& app) { return settingsFolder() + QLatin1Char('/') + app + QLatin1String(".ini"); }

// Tells the hook, once per file and session: from the event loop, or at once when no event loop
// follows (the program's end).
void sayProblem(const QString& file, const FileOutcome& why, bool unreadable, Say when) {
    Settings& s = settings();
    QCoreApplication* app = QCoreApplication::instance();
    if (when == Say::Never || s.ended || !s.notSavedHook || !app || s.said.contains(file)) return;
    s.said.insert(file);
    if (when == Say::Now) {
        s.notSavedHook(file, why, unreadable);
        return;
    }
    QTimer::singleShot(0, app, [file, why, unreadable] {
        if (settings().notSavedHook) settings().notSavedHook(file, why, unreadable);
    });
}

// Reads the file again when another copy changed it since (never while a write of this copy is
// under way: its changes would count twice).
void refresh(Store& st) {
    if (settings().writing.valid() && !st.writing.isEmpty()) return;
    const Stamp now = stampOf(st.file);
    if (st.read && now == st.stamp) return;
    const bool first = !st.read;
    st.read = true;
    st.stamp = now;
    const BytesRead r = readUserBytes(st.file);
    if (r.outcome) {
        st.base = r.exists ? IniText(r.bytes).values() : Values{};
    } else if (first) {
        sayProblem(st.file, r.outcome, true, Say::Later);
    }
}

Store& store(const QString& app) {
    auto& stores = settings().stores;
    auto it = stores.find(app);
    if (it == stores.end()) {
        Store s;
        s.file = fileFor(app);
        it = stores.emplace(app, std::move(s)).first;
    }
    refresh(it->second);
    return it->second;
}

// What a key holds for this session: the file's, with what is being written and what waits on top.
std::optional<QString> view(const Store& st, const QString& key) {
    std::optional<QString> v = valueIn(st.base, key);
    for (const Changes* c : {&st.writing, &st.pending}) {
        const auto it = c->constFind(key);
        if (it == c->cend()) continue;
        if (const auto next = applied(*it, v)) v = next;
    }
    return v;
}

// Makes the settings folder; the system's reason when it cannot.
FileOutcome makeFolder(const QString& folder) { return makeFolders(folder, 0777); }

// Under the file's lock: reads it again, applies the changes to what it holds now and replaces it
// whole. A text the reader would refuse is never written. Runs on any thread.
void writeFile(Batch& b) {
    if (FileOutcome f = makeFolder(QFileInfo(b.file).absolutePath()); !f) {
        b.outcome = f;
        return;
    }
    const FileLock lock(b.file);
    if (!lock.held()) {
        b.outcome = lock.busy() ? FileOutcome::of(FileOutcome::Problem::Busy) : lock.outcome();
        return;
    }
    const BytesRead now = readUserBytes(b.file);
    if (!now.outcome) {
        b.outcome = now.outcome;
        b.unreadable = true;
        return;
    }
    IniText ini(now.bytes);
    b.read = true;
    b.now = ini.values();
    b.stamp = stampOf(b.file);
    for (auto it = b.changes.cbegin(); it != b.changes.cend(); ++it)
        if (const auto v = applied(*it, valueIn(ini.values(), it.key())); v && v != valueIn(ini.values(), it.key()))
            ini.set(it.key(), *v);
    const QByteArray bytes = ini.bytes();
    if (bytes == now.bytes) {
        b.written = true;
        return;
    }
    if (bytes.size() > kTextFileLimit) {
        b.outcome = FileOutcome::of(FileOutcome::Problem::TooLarge);
        return;
    }
    b.outcome = writeBytes(b.file, bytes, kTextFileLimit);
    // A failure after the rename (the folder's sync) leaves the new file in place: its counts
    // must not be added a second time.
    b.written = b.outcome.ok() || readUserBytes(b.file).bytes == bytes;
    if (b.written) {
        b.now = ini.values();
        b.stamp = stampOf(b.file);
    }
}

std::vector<Batch> writeAll(std::vector<Batch> batches) {
    for (Batch& b : batches) writeFile(b);
    return batches;
}

std::vector<Batch> takePending() {
    std::vector<Batch> out;
    for (auto& [app, st] : settings().stores)
        if (!st.pending.isEmpty()) {
            st.writing = std::exchange(st.pending, {});
            out.push_back({app, st.file, st.writing, {}, false, false, false, {}, {}});
        }
    return out;
}

// Takes in what the writes did: the file as it now stands; changes not written wait for the next
// write, before those saved meanwhile. Whether every batch went through.
bool takeBack(std::vector<Batch>&& done, Say say) {
    bool all = true;
    auto& stores = settings().stores;
    for (Batch& b : done) {
        const auto it = stores.find(b.app);
        const bool same = it != stores.end() && it->second.file == b.file;
        if (same) {
            Store& st = it->second;
            st.writing.clear();
            if (b.read) {
                st.base = b.now;
                st.stamp = b.stamp;
                st.read = true;
            }
            if (!b.written) {
                Changes again = b.changes;
                addChanges(again, st.pending);
                st.pending = std::move(again);
            }
        }
        if (!b.outcome) {
            all = false;
            sayProblem(b.file, b.outcome, b.unreadable, say);
        }
    }
    return all;
}

// Waits for the write behind under way, if any, and takes in what it did.
bool finishWriting(Say say) {
    if (!settings().writing.valid()) return true;
    return takeBack(settings().writing.get(), say);
}

// The timer's write: on its own thread, one at a time; a watch takes in its end.
void writeInBackground() {
    Settings& s = settings();
    if (s.writing.valid()) {
        if (s.writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            s.timer->start(kWatchMs);
            return;
        }
        finishWriting(Say::Later);
    }
    std::vector<Batch> batches = takePending();
    if (batches.empty()) return;
    s.lastWrite.start();
    s.writing = std::async(std::launch::async, writeAll, std::move(batches));
    s.watch->start(kWatchMs);
}

// Said as soon as a write behind fails, not at the next save.
void watchWriting() {
    Settings& s = settings();
    if (!s.writing.valid()) return;
    if (s.writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        s.watch->start(kWatchMs);
        return;
    }
    finishWriting(Say::Later);
}

bool flush(Say say);

void writeBehind() {
    Settings& s = settings();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        flush(Say::Never);  // no event loop to come back to
        return;
    }
    if (s.hookedTo != app) {
        s.hookedTo = app;
        // The last save of the session, and its failure said while the program still shows.
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { flush(Say::Now); });
        qAddPostRoutine([] {
            flush(Say::Never);
            settings().ended = true;
        });
        s.timer = new QTimer(app);
        s.timer->setSingleShot(true);
        QObject::connect(s.timer, &QTimer::timeout, app, [] { writeInBackground(); });
        s.watch = new QTimer(app);
        s.watch->setSingleShot(true);
        QObject::connect(s.watch, &QTimer::timeout, app, [] { watchWriting(); });
    }
    if (s.timer->isActive()) return;
    const qint64 since = s.lastWrite.isValid() ? s.lastWrite.elapsed() : kWriteBehindMs;
    s.timer->start(static_cast<int>(std::max<qint64>(0, kWriteBehindMs - since)));
}

Change& changeOf(Store& st, const QString& key, Change c) {
    const auto it = st.pending.find(key);
    if (it == st.pending.end()) return *st.pending.insert(key, c);
    *it = combined(*it, c);
    return *it;
}

bool flush(Say say) {
    Settings& s = settings();
    if (s.timer) s.timer->stop();
    if (s.watch) s.watch->stop();
    finishWriting(say);  // what it could not write goes again now
    std::vector<Batch> batches = takePending();
    const bool wrote = !batches.empty();
    const bool all = takeBack(writeAll(std::move(batches)), say);
    if (wrote) s.lastWrite.start();
    return all;
}
}  // namespace

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& def) {
    return view(store(app), keyPath(section, key)).value_or(def);
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    changeOf(store(app), keyPath(section, key), {Change::Set, value, 0, {}});
    writeBehind();
}

double SaveSettingBest(const QString& app, const QString& section, const QString& key, double value, Better better) {
    Store& st = store(app);
    const QString k = keyPath(section, key);
    if (finite(value)) {
        changeOf(st, k, {Change::Best, {}, value, better});
        writeBehind();
    }
    const auto v = numberOf(view(st, k));
    return v && !beats(value, v, better) ? *v : value;
}

double AddSettingCount(const QString& app, const QString& section, const QString& key, double delta) {
    Store& st = store(app);
    const QString k = keyPath(section, key);
    if (finite(delta) && delta != 0) {
        changeOf(st, k, {Change::Count, {}, delta, {}});
        writeBehind();
    }
    return numberOf(view(st, k)).value_or(0);
}

std::optional<long> GetSettingLong(const QString& app, const QString& section, const QString& key, long def) {
    const auto stored = view(store(app), keyPath(section, key));
    if (!stored) return def;
    const auto v = CDbl(*stored);
    if (!v) return std::nullopt;
    const auto l = CLng(*v);
    if (!l) return std::nullopt;
    return *l;
}

bool flushSettings(bool sayNow) { return flush(sayNow ? Say::Now : Say::Later); }

QString settingsFolder() {
    if (!settings().folder.isEmpty()) return settings().folder;
    return xdgConfigHome() + QStringLiteral("/tabulor");
}

void setSettingsFolder(const QString& folder) {
    flush(Say::Never);
    settings().stores.clear();
    settings().said.clear();
    settings().folder = folder;
}

void setSettingsNotSavedHook(std::function<void(const QString&, const FileOutcome&, bool)> hook) {
    settings().notSavedHook = std::move(hook);
}

}  // namespace vb
