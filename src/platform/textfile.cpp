#include "textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::atomic<int (*)(WriteStep)> failHook{nullptr};

// The test hook's errno for a step, 0 to go on.
int injected(WriteStep step) {
    const auto hook = failHook.load();
    return hook ? hook(step) : 0;
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// The errno of the last call, never 0 (a failing call that sets none reads as an I/O error).
FileOutcome lastSystemError() { return FileOutcome::system(errno ? errno : EIO); }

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
FileOutcome makeFolderFor(const QString& path) {
    const QString data = dataFolder();
    if (!path.startsWith(data) || QFileInfo(data).isDir()) return {};
    return makeFolders(data, 0700);
}

// Who gets what root makes at `path` (sudo -E): the owner of the nearest folder above it that
// exists inside the home, when that is another account. None for any other run.
struct Owner {
    uid_t uid;
    gid_t gid;
};
std::optional<Owner> homeOwnerFor(const QString& path) {
    if (::geteuid() != 0) return std::nullopt;
    const QString home = QDir::cleanPath(homeFolder());
    QString at = QDir::cleanPath(path);
    if (!at.startsWith(home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/'))) return std::nullopt;
    struct stat st {};
    do {
        at = QFileInfo(at).path();
        if (::stat(QFile::encodeName(at).constData(), &st) == 0) {
            if (st.st_uid == 0) return std::nullopt;
            return Owner{st.st_uid, st.st_gid};
        }
    } while (at.size() > home.size());
    return std::nullopt;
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

QString resolveHome(const QByteArray& home, const QString& accountHome) {
    const QString set = QFile::decodeName(home);
    if (QDir::isAbsolutePath(set)) return QDir::cleanPath(set);
    if (QDir::isAbsolutePath(accountHome)) return QDir::cleanPath(accountHome);
    return QStringLiteral("/");
}

QString homeFolder() {
    const QByteArray set = qgetenv("HOME");
    if (QDir::isAbsolutePath(QFile::decodeName(set))) return QDir::cleanPath(QFile::decodeName(set));
    QString account;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) account = QFile::decodeName(pw->pw_dir);
    return resolveHome(set, account);
}

void settleHome() {
    const QString h = homeFolder();
    // Qt and the libraries read $HOME too: a relative one would follow the current folder.
    if (qgetenv("HOME") != native(h)) qputenv("HOME", native(h));
}

namespace {
QString xdgHome(const char* variable, const QString& underHome) {
    const QString set = QFile::decodeName(qgetenv(variable));
    if (QDir::isAbsolutePath(set)) return QDir::cleanPath(set);
    return QDir::cleanPath(homeFolder() + QLatin1Char('/') + underHome);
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

FileOutcome takeOver(const QString& name, bool* copied) {
    if (copied) *copied = false;
    const QString from = programFile(name), to = dataFile(name);
    if (!isRegularFile(from) || anyEntry(to)) return {};
    const BytesRead old = readUserBytes(from, kPictureFileLimit);
    if (!old.outcome) return old.outcome;
    const FileOutcome w = writeBytes(to, old.bytes, kPictureFileLimit);
    if (copied) *copied = w.ok();
    return w;
}

QString systemReason(int err) {
    char buf[256];
    // The GNU form: the text, in the language LC_MESSAGES names; safe on any thread.
    return QString::fromLocal8Bit(::strerror_r(err, buf, sizeof buf));
}

QString reasonText(const FileOutcome& o) {
    switch (o.problem) {
    case FileOutcome::Problem::None: return {};
    case FileOutcome::Problem::System: return systemReason(o.code);
    case FileOutcome::Problem::NotRegular: return QStringLiteral("ce n'est pas un fichier ordinaire");
    case FileOutcome::Problem::TooLarge: return QStringLiteral("le fichier est bien trop grand");
    case FileOutcome::Problem::NotItsKind: return QString::fromUtf8("le contenu du fichier n'est pas reconnu");
    case FileOutcome::Problem::Busy: return QStringLiteral("une autre copie du programme le tient");
    }
    return {};
}

FileOutcome makeFolders(const QString& folder, mode_t mode) {
    const QString target = QDir::cleanPath(folder);
    const std::optional<Owner> owner = homeOwnerFor(target);
    QStringList missing;
    for (QString at = target; !QFileInfo(at).isDir(); at = QFileInfo(at).path()) {
        missing.prepend(at);
        if (QFileInfo(at).path() == at) break;
    }
    for (const QString& f : missing) {
        const QByteArray p = native(f);
        if (::mkdir(p.constData(), f == missing.last() ? mode : 0777) != 0) {
            // Made meanwhile by another copy: fine; something other than a folder: "exists" would
            // not tell the user why.
            if (errno == EEXIST && QFileInfo(f).isDir()) continue;
            return FileOutcome::system(errno == EEXIST ? ENOTDIR : errno);
        }
        if (owner && ::chown(p.constData(), owner->uid, owner->gid) != 0) return lastSystemError();
    }
    return {};
}

FileOutcome giveToHomeOwner(int fd, const QString& path) {
    const std::optional<Owner> owner = homeOwnerFor(path);
    if (!owner) return {};
    return ::fchown(fd, owner->uid, owner->gid) == 0 ? FileOutcome{} : lastSystemError();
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
    return !path.isEmpty() && ::stat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {
// Reads a whole open file up to `limit` bytes.
FileOutcome readAll(int fd, qint64 limit, QByteArray& out) {
    out.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastSystemError();
        if (n == 0) return {};
        if (out.size() + n > limit) return FileOutcome::of(FileOutcome::Problem::TooLarge);
        out.append(buf, n);
    }
}
}  // namespace

BytesRead readUserBytes(const QString& path, qint64 limit) {
    BytesRead r;
    const QByteArray p = native(path);
    struct stat st {};
    if (path.isEmpty() || ::lstat(p.constData(), &st) != 0) {
        // A path through a file names nothing: missing too.
        if (!path.isEmpty() && errno != ENOENT && errno != ENOTDIR) {
            r.exists = true;
            r.outcome = lastSystemError();
        }
        return r;
    }
    r.exists = true;
    if (::stat(p.constData(), &st) != 0) {
        // A link to nothing (or a loop) is no file; one into a folder the user cannot enter says so.
        r.outcome = errno == ENOENT || errno == ELOOP ? FileOutcome::of(FileOutcome::Problem::NotRegular)
                                                      : lastSystemError();
        return r;
    }
    if (S_ISDIR(st.st_mode)) {
        r.outcome = FileOutcome::system(EISDIR);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.outcome = FileOutcome::of(FileOutcome::Problem::NotRegular);
        return r;
    }
    if (st.st_size > limit) {
        r.outcome = FileOutcome::of(FileOutcome::Problem::TooLarge);
        return r;
    }
    // Without blocking: a pipe put there since the check must not hold the window.
    const int fd = ::open(p.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        r.outcome = lastSystemError();
        return r;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        r.outcome = S_ISREG(st.st_mode) ? lastSystemError() : FileOutcome::of(FileOutcome::Problem::NotRegular);
    else
        r.outcome = readAll(fd, limit, r.bytes);
    ::close(fd);
    if (!r.outcome) r.bytes.clear();
    return r;
}

LinesRead readUserLines(const QString& path, qint64 limit) {
    BytesRead b = readUserBytes(path, limit);
    LinesRead r;
    r.exists = b.exists;
    r.outcome = b.outcome;
    if (r.outcome) r.lines = splitLines(fromCp1252(b.bytes));
    return r;
}

std::optional<QStringList> readLines(const QString& path, qint64 limit) {
    LinesRead r = readUserLines(path, limit);
    if (!r.exists || !r.outcome) return std::nullopt;
    return std::move(r.lines);
}

namespace {
// Closes a descriptor, its result checked (a network file system reports a late write error here).
FileOutcome closeChecked(int fd, WriteStep step) {
    const int injectedErr = injected(step);
    const int rc = ::close(fd);  // never retried: the descriptor is gone either way
    if (injectedErr) return FileOutcome::system(injectedErr);
    return rc == 0 ? FileOutcome{} : lastSystemError();
}

// Where a write of `path` lands and what the new file takes over from the old one: the path
// itself, or for a link to a regular file of the same owner the file it points at. Refuses what
// must not be replaced: anything not a regular file, a file that cannot be read (it was never
// shown, so its contents would be lost), one the user made read-only and one larger than `limit`.
struct Target {
    QByteArray path;
    bool exists = false;
    struct stat old {};  // owner, group and mode of the file replaced
};

FileOutcome targetOf(const QString& path, qint64 limit, Target& t) {
    t.path = native(path);
    struct stat& st = t.old;
    if (::lstat(t.path.constData(), &st) != 0) return errno == ENOENT ? FileOutcome{} : lastSystemError();
    if (S_ISLNK(st.st_mode)) {
        char* real = ::realpath(t.path.constData(), nullptr);
        if (!real) {
            // A link to nothing or a loop is no file; a folder the user cannot enter says so.
            if (errno == ENOENT || errno == ELOOP) return FileOutcome::of(FileOutcome::Problem::NotRegular);
            return lastSystemError();
        }
        t.path = real;
        std::free(real);
        if (::stat(t.path.constData(), &st) != 0) return lastSystemError();
        if (S_ISREG(st.st_mode) && st.st_uid != ::geteuid()) return FileOutcome::system(EPERM);
    }
    if (S_ISDIR(st.st_mode)) return FileOutcome::system(EISDIR);
    if (!S_ISREG(st.st_mode)) return FileOutcome::of(FileOutcome::Problem::NotRegular);
    if (st.st_size > limit) return FileOutcome::of(FileOutcome::Problem::TooLarge);
    t.exists = true;
    if (const int e = injected(WriteStep::CheckOld)) return FileOutcome::system(e);
    // A file the user made read-only stays as it is, though the folder would let a rename
    // replace it. Root passes every access test: for it the mode bits decide.
    if (::geteuid() == 0 ? (st.st_mode & 0222) == 0
                         : ::faccessat(AT_FDCWD, t.path.constData(), W_OK, AT_EACCESS) != 0)
        return ::geteuid() == 0 ? FileOutcome::system(EACCES) : lastSystemError();
    const int fd = ::open(t.path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return lastSystemError();
    ::close(fd);
    return {};
}

FileOutcome syncFolderOf(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : file.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return lastSystemError();
    FileOutcome o;
    if (const int e = injected(WriteStep::SyncFolder)) o = FileOutcome::system(e);
    else if (::fsync(fd) != 0 && errno != EINVAL) o = lastSystemError();  // EINVAL: a folder that cannot sync
    const FileOutcome c = closeChecked(fd, WriteStep::SyncFolder);
    return o ? c : o;
}

FileOutcome writeAllBytes(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        if (const int e = injected(WriteStep::Write)) return FileOutcome::system(e);
        const ssize_t n = ::write(fd, at, static_cast<size_t>(std::min<qsizetype>(left, 1 << 20)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastSystemError();
        if (n == 0) return FileOutcome::system(EIO);
        at += n;
        left -= n;
    }
    return {};
}

QByteArray folderOf(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    return slash < 0 ? QByteArray() : file.left(slash + 1);
}

QByteArray baseName(const QByteArray& file) { return file.mid(file.lastIndexOf('/') + 1); }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `fd` is still the file `path` names: a start-up's cleaning may have removed it.
bool stillThere(int fd, const QByteArray& path) {
    struct stat open {}, there {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &there) == 0 && sameFile(open, there);
}

// A scratch file beside `target`, created and locked: the lock marks it as being written, so that
// a start-up's cleaning leaves it. One the cleaning took first is left to it and another made,
// for as long as a lock is waited for: a copy slowed down on a busy machine can lose several
// such races in a row.
int createScratch(const QByteArray& target, QByteArray& scratch) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (int attempt = 0; attempt < 8 || std::chrono::steady_clock::now() < until; ++attempt) {
        scratch = folderOf(target) + kOwnPrefix + baseName(target) + ".XXXXXX" + kScratchSuffix;
        if (const int e = injected(WriteStep::CreateScratch)) {
            errno = e;
            return -1;
        }
        const int fd = ::mkostemps(scratch.data(), static_cast<int>(std::strlen(kScratchSuffix)), O_CLOEXEC);
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillThere(fd, scratch)) return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Gives the scratch the old file's owner, group and mode, so that a save (one made as root
// too) changes what the file holds, never who may read or write it.
FileOutcome takeOwnership(int fd, const Target& t) {
    if (!t.exists) {
        if (::fchmod(fd, 0600) != 0) return lastSystemError();  // the user's alone
        return giveToHomeOwner(fd, QFile::decodeName(t.path));
    }
    struct stat mine {};
    if (::fstat(fd, &mine) != 0) return lastSystemError();
    if ((mine.st_uid != t.old.st_uid || mine.st_gid != t.old.st_gid) && ::fchown(fd, t.old.st_uid, t.old.st_gid) != 0)
        return lastSystemError();
    return ::fchmod(fd, t.old.st_mode & 07777) == 0 ? FileOutcome{} : lastSystemError();
}
}  // namespace

FileOutcome writeBytes(const QString& path, const QByteArray& bytes, qint64 limit, bool* replaced) {
    if (replaced) *replaced = false;
    const FileOutcome folder = makeFolderFor(path);
    Target target;
    if (FileOutcome t = targetOf(path, limit, target); !t) return t;
    QByteArray scratch;
    const int fd = createScratch(target.path, scratch);
    // A missing data folder says why it could not be made rather than that it is missing.
    if (fd < 0) return folder ? lastSystemError() : folder;
    // The lock stays with this second descriptor until the rename: the scratch is never taken
    // for a leftover while it exists.
    const int held = ::dup(fd);
    FileOutcome o = held >= 0 ? takeOwnership(fd, target) : lastSystemError();
    if (o) o = writeAllBytes(fd, bytes);
    if (o) {
        if (const int e = injected(WriteStep::Sync)) o = FileOutcome::system(e);
        else if (::fsync(fd) != 0) o = lastSystemError();
    }
    const FileOutcome closed = closeChecked(fd, WriteStep::Close);
    if (o) o = closed;
    if (o) {
        if (const int e = injected(WriteStep::Rename)) o = FileOutcome::system(e);
        else if (::rename(scratch.constData(), target.path.constData()) != 0) o = lastSystemError();
    }
    if (!o) ::unlink(scratch.constData());  // still ours: only a holder of its lock removes it
    if (held >= 0) ::close(held);
    if (!o) return o;
    if (replaced) *replaced = true;
    // The new file is in place; a folder that does not confirm it is said all the same.
    return syncFolderOf(target.path);
}

QString writtenFile(const QString& path) {
    const QByteArray p = native(path);
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(p.constData(), nullptr);
    if (!real) return path;
    const QByteArray file(real);
    std::free(real);
    // As targetOf follows it: only to a regular file of the same owner.
    if (::stat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return path;
    return QFile::decodeName(file);
}

FileOutcome writeLines(const QString& path, const QStringList& lines, qint64 limit, bool* replaced) {
    QByteArray bytes;
    for (const QString& l : lines) bytes += toCp1252(l) + "\r\n";
    return writeBytes(path, bytes, limit, replaced);
}

FileOutcome createEmpty(const QString& path) {
    if (anyEntry(path)) return isRegularFile(path) ? FileOutcome{} : FileOutcome::of(FileOutcome::Problem::NotRegular);
    const FileOutcome folder = makeFolderFor(path);
    const QByteArray p = native(path);
    // Never empties a file that another copy of the program wrote since the check, and never
    // follows a link to create a file elsewhere.
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST && isRegularFile(path)) return {};
        if (errno == EEXIST) return FileOutcome::of(FileOutcome::Problem::NotRegular);
        return folder ? lastSystemError() : folder;
    }
    FileOutcome o = giveToHomeOwner(fd, path);
    if (o) {
        if (const int e = injected(WriteStep::Sync)) o = FileOutcome::system(e);
        else if (::fsync(fd) != 0) o = lastSystemError();
    }
    const FileOutcome closed = closeChecked(fd, WriteStep::Close);
    if (o) o = closed;
    if (!o) {
        ::unlink(p.constData());  // the empty file of ours the system did not confirm
        return o;
    }
    return syncFolderOf(p);
}

bool isOwnLeftoverName(const QString& name) {
    static const QRegularExpression own(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QLatin1String(kOwnPrefix)) + QStringLiteral(".+(\\.[A-Za-z0-9]{6}") +
        QRegularExpression::escape(QLatin1String(kScratchSuffix)) + QLatin1Char('|') +
        QRegularExpression::escape(QLatin1String(kLockSuffix)) + QStringLiteral(")")));
    return own.match(name).hasMatch();
}

void clearStaleFiles(const QString& folder) {
    // The folder is opened once (it may be a link the user made) and each entry is taken in it
    // by name, never through a link.
    const int dir = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    const int listed = ::dup(dir);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0) ::close(listed);
        ::close(dir);
        return;
    }
    QList<QByteArray> names;
    while (const dirent* e = ::readdir(entries))
        if (isOwnLeftoverName(QFile::decodeName(e->d_name))) names << QByteArray(e->d_name);
    ::closedir(entries);
    for (const QByteArray& name : names) {
        const int fd = ::openat(dir, name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat held {}, there {};
        // Removed only while no process holds it (its writer, or the copy holding the lock), and
        // only when the name still means the file locked here: another copy may have removed it
        // and made a new one meanwhile, which is never touched.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dir, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, there))
            ::unlinkat(dir, name.constData(), 0);
        ::close(fd);
    }
    ::close(dir);
}

void setWriteFailHook(int (*hook)(WriteStep)) { failHook = hook; }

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

FileOutcome RecordFile::write(int record, const QByteArray& data) {
    if (record < 1 || len_ <= 0) return FileOutcome::system(EINVAL);
    BytesRead old = readUserBytes(path_);
    if (!old.outcome) return old.outcome;
    QByteArray& all = old.bytes;
    all.truncate(static_cast<qsizetype>(all.size() / len_) * len_);
    const qsizetype need = static_cast<qsizetype>(record) * len_;
    if (all.size() < need) all.append(need - all.size(), ' ');
    QByteArray rec = data.left(len_);
    rec.append(len_ - rec.size(), ' ');
    all.replace(static_cast<qsizetype>(record - 1) * len_, len_, rec);
    return writeBytes(path_, all);
}

}  // namespace vb
