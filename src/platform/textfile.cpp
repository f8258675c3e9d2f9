#include "textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>

namespace vb {

namespace {
QString& folderOverride() {
    static QString f;
    return f;
}

QString& dataOverride() {
    static QString f;
    return f;
}

thread_local QString writeError;

// Records the outcome of a write for lastWriteError(); answers whether it succeeded.
bool wrote(bool ok, const QString& reason) {
    writeError = ok ? QString() : reason;
    return ok;
}

QString withSlash(QString f) {
    if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}

// A file, a folder or a link, even one that points nowhere.
bool anyEntry(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Creates the data folder (only the user may enter it) before a write into it; the system's
// reason when it cannot, which tells more than the failed open that follows.
QString makeFolderFor(const QString& path) {
    const QString data = dataFolder();
    if (!path.startsWith(data) || QFileInfo(data).isDir()) return {};
    const QFileInfo folder(data.chopped(1));
    QDir parent = folder.dir();
    if (!parent.exists()) QDir().mkpath(parent.path());
    errno = 0;
    if (parent.mkdir(folder.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return {};
    // Something other than a folder already stands there: "exists" would not tell the user why.
    const int err = errno == EEXIST ? ENOTDIR : errno;
    return err ? qt_error_string(err) : QString();
}

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned codes.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QString programFolder() {
    const QString f = folderOverride();
    return withSlash(f.isEmpty() ? QCoreApplication::applicationDirPath() : f);
}

void setProgramFolder(const QString& folder) { folderOverride() = folder; }

QString programFile(const QString& name) { return programFolder() + name; }

namespace {
QString xdgHome(const char* variable, const QString& underHome) {
    const QString set = QFile::decodeName(qgetenv(variable));
    if (QDir::isAbsolutePath(set)) return QDir::cleanPath(set);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + underHome);
}
}  // namespace

QString xdgDataHome() { return xdgHome("XDG_DATA_HOME", QStringLiteral(".local/share")); }

QString xdgConfigHome() { return xdgHome("XDG_CONFIG_HOME", QStringLiteral(".config")); }

QString dataFolder() {
    if (!dataOverride().isEmpty()) return withSlash(dataOverride());
    return withSlash(xdgDataHome()) + QStringLiteral("tabulor/");
}

void setDataFolder(const QString& folder) { dataOverride() = folder; }

QString dataFile(const QString& name) { return dataFolder() + name; }

QString userFile(const QString& name) {
    const QString user = dataFile(name);
    if (anyEntry(user)) return user;
    const QString shipped = programFile(name);
    return QFileInfo::exists(shipped) ? shipped : user;
}

bool takeOver(const QString& name) {
    const QString from = programFile(name), to = dataFile(name);
    if (!isRegularFile(from) || anyEntry(to)) return wrote(false, QString());
    QFile f(from);
    if (!f.open(QIODevice::ReadOnly)) return wrote(false, f.errorString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) return wrote(false, f.errorString());
    return writeBytes(to, bytes);
}

QString fromCp1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0)
            out += QChar(kHigh[b - 0x80]);
        else
            out += QChar(static_cast<char16_t>(b));
    }
    return out;
}

QByteArray toCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // The five bytes the code page leaves unassigned were read as themselves: write them back.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (u >= 0x80 && u < 0xA0 && kHigh[u - 0x80] == 0)) {
            out += static_cast<char>(u);
            continue;
        }
        char r = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u && u != 0) r = static_cast<char>(0x80 + i);
        out += r;
    }
    return out;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    QString cur;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << cur;
            cur.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.isEmpty()) lines << cur;
    return lines;
}

bool isRegularFile(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<QStringList> readLines(const QString& path) {
    if (!isRegularFile(path)) return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return splitLines(fromCp1252(f.readAll()));
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    const QString folderError = makeFolderFor(path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return wrote(false, folderError.isEmpty() ? f.errorString() : folderError);
    // The commit ignores a failed flush of buffered bytes: flush here to see it. Qt's text for
    // a failed flush is "Unknown error": the system's own reason is taken at once.
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const int err = errno;
        const QString reason = err ? qt_error_string(err) : f.errorString();
        f.cancelWriting();
        return wrote(false, reason);
    }
    const bool ok = f.commit();
    return wrote(ok, f.errorString());
}

bool writeLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& l : lines) bytes += toCp1252(l) + "\r\n";
    return writeBytes(path, bytes);
}

bool createEmpty(const QString& path) {
    if (QFile::exists(path)) return wrote(true, {});
    const QString folderError = makeFolderFor(path);
    QFile f(path);
    // Never empties a file that another copy of the program wrote since the check, and never
    // follows a link to create a file elsewhere.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return wrote(QFile::exists(path), folderError.isEmpty() ? f.errorString() : folderError);
    f.close();
    return wrote(true, {});
}

RecordFile::RecordFile(QString path, int recordLength) : path_(std::move(path)), len_(recordLength) {}

int RecordFile::count() const {
    if (len_ <= 0) return 0;
    return static_cast<int>(QFileInfo(path_).size() / len_);
}

std::optional<QByteArray> RecordFile::read(int record) const {
    if (record < 1 || !isRegularFile(path_) || record > count()) return std::nullopt;
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(static_cast<qint64>(record - 1) * len_)) return std::nullopt;
    QByteArray data = f.read(len_);
    if (data.size() != len_) return std::nullopt;
    return data;
}

bool RecordFile::write(int record, const QByteArray& data) {
    if (record < 1 || len_ <= 0) return wrote(false, qt_error_string(EINVAL));
    QByteArray all;
    {
        QFile f(path_);
        if (f.exists()) {
            if (!isRegularFile(path_)) return wrote(false, qt_error_string(QFileInfo(path_).isDir() ? EISDIR : EINVAL));
            if (!f.open(QIODevice::ReadOnly)) return wrote(false, f.errorString());
            all = f.readAll();
            if (f.error() != QFileDevice::NoError) return wrote(false, f.errorString());
        }
    }
    all.truncate(static_cast<qsizetype>(all.size() / len_) * len_);
    const qsizetype need = static_cast<qsizetype>(record) * len_;
    if (all.size() < need) all.append(need - all.size(), ' ');
    QByteArray rec = data.left(len_);
    rec.append(len_ - rec.size(), ' ');
    all.replace(static_cast<qsizetype>(record - 1) * len_, len_, rec);
    return writeBytes(path_, all);
}

QString lastWriteError() { return writeError; }

}  // namespace vb
