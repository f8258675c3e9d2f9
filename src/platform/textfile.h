#pragma once
// The program folder and the user's data folder; Windows-1252 text lines, safe rewrites and
// fixed records.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>

namespace vb {

// The program folder, always ending in "/". Tests point it at their own folder.
QString programFolder();
void setProgramFolder(const QString& folder);
QString programFile(const QString& name);

// The user's base folders: $XDG_DATA_HOME and $XDG_CONFIG_HOME, each ignored when unset, empty or
// relative (a relative one would follow the current folder), for ~/.local/share and ~/.config.
QString xdgDataHome();
QString xdgConfigHome();

// The user's data folder, always ending in "/": xdgDataHome()/tabulor/, by default
// ~/.local/share/tabulor/. Every file the program writes lives there; the program folder is only
// read and may be read-only. A write through writeBytes, writeLines or createEmpty creates the
// folder when it is missing. Tests point it at their own folder (empty: the default again).
QString dataFolder();
void setDataFolder(const QString& folder);
// Where the program writes `name`: in the data folder.
QString dataFile(const QString& name);
// Where the program reads a file that play may change: the user's copy in the data folder; else
// the one shipped in the program folder; a file found in neither is looked for in the data folder,
// so that a file created when missing is created there.
QString userFile(const QString& name);
// Why a user file could not be read or written, or nothing when it could. The system's own
// reasons carry their errno; the others are the program's.
struct FileOutcome {
    enum class Problem {
        None,
        System,      // `code` is the errno
        NotRegular,  // a named pipe, a device, a socket or a link to one: never opened, never replaced
        TooLarge,    // far larger than the program ever writes of its kind: left alone
        NotItsKind,  // read, but not a file of its kind (the window decides): never replaced
        Busy,        // another copy of the program held its lock for the whole wait
    };
    Problem problem = Problem::None;
    int code = 0;

    static FileOutcome system(int err) { return {Problem::System, err}; }
    static FileOutcome of(Problem p) { return {p, 0}; }
    bool ok() const { return problem == Problem::None; }
    explicit operator bool() const { return ok(); }
    bool operator==(const FileOutcome&) const = default;
};
// The system's text for an errno, in the session's language (the C library's, as LC_MESSAGES
// says); the program's problems in French, for the caller to translate.
QString systemReason(int err);
QString reasonText(const FileOutcome& outcome);

// Makes `folder` and the missing folders above it, the last with `mode` (the others as the
// umask leaves them). What root makes inside a home owned by another account (sudo -E) is given
// to the owner of the nearest folder above it that exists in that home, as every file the program
// makes there is: the user can still read, change and delete it. The system's reason when it
// cannot; an entry that stands there and is no folder says ENOTDIR.
FileOutcome makeFolders(const QString& folder, mode_t mode);
// Gives the file just made at `path`, open as `fd`, to that owner when there is one.
FileOutcome giveToHomeOwner(int fd, const QString& path);

// The largest user file of each kind the program reads or replaces: far beyond what it writes,
// small enough to read at once. A larger one is said and left alone.
inline constexpr qint64 kTextFileLimit = 1 << 20;      // persons, rates, figure, ini, phrase copies
inline constexpr qint64 kDrawsFileLimit = 8 << 20;     // the lottery's draws, one line per draw
inline constexpr qint64 kPictureFileLimit = 128 << 20; // a pasted picture as BMP

// Copies the program folder's `name` into the data folder when the data folder has no entry of
// that name, so that a file an earlier version wrote next to the program is kept. Ok when copied
// and when there was nothing to copy (`copied` tells which).
FileOutcome takeOver(const QString& name, bool* copied = nullptr);

QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);  // characters outside the code page become "?"

// A user file as read: its bytes, or why it could not be read. A missing file is no failure
// (exists false, nothing read). Only a regular file (or a link to one) is opened, without
// blocking, and one larger than `limit` is not read: a named pipe or a device would block or
// never end, and a huge file would freeze the window.
struct BytesRead {
    QByteArray bytes;
    FileOutcome outcome;
    bool exists = false;
};
BytesRead readUserBytes(const QString& path, qint64 limit = kTextFileLimit);
// The same as lines (CR, CRLF or LF ends a line).
struct LinesRead {
    QStringList lines;
    FileOutcome outcome;
    bool exists = false;
};
LinesRead readUserLines(const QString& path, qint64 limit = kTextFileLimit);

// Lines of a shipped text file; nullopt when it cannot be read (as readUserLines says).
bool isRegularFile(const QString& path);
std::optional<QStringList> readLines(const QString& path, qint64 limit = 16 << 20);
QStringList splitLines(const QString& text);

// The files the program makes beside a user's file for its own use carry a name of their own,
// which no user's file carries: ".tabulor-<file>.XXXXXX.tmp" for the writer's scratch copy and
// ".tabulor-<file>.lock" for the lock between copies. Only these are ever removed by the program.
inline constexpr char kOwnPrefix[] = ".tabulor-";
inline constexpr char kScratchSuffix[] = ".tmp";
inline constexpr char kLockSuffix[] = ".lock";
bool isOwnLeftoverName(const QString& fileName);

// The one writer of user files: the bytes go to a scratch file beside the target, each step
// checked (create, write, sync, close), then replace the target by a rename, and the folder is
// synced. On any failure before the rename the old file stays whole and the scratch is removed;
// the scratch stays locked (flock) from its creation to the rename. Only a regular file that can
// be read, that the user may write (the mode bits decide for root) and is within `limit` is
// replaced, and the new file takes the old one's owner, group and mode; a link is followed only
// to a regular file of the same owner, which is replaced in its own folder (the link stays).
// A file it makes is the user's alone (0600), and, made by root in another account's home, that
// account's (see makeFolders).
// A missing data folder is made first. `replaced` tells whether the new file is in place, which
// it is when only the folder's sync failed.
FileOutcome writeBytes(const QString& path, const QByteArray& bytes, qint64 limit = kTextFileLimit,
                       bool* replaced = nullptr);
// Writes the lines ended by CRLF in the code page.
FileOutcome writeLines(const QString& path, const QStringList& lines, qint64 limit = kTextFileLimit,
                       bool* replaced = nullptr);
// The file a write of `path` replaces, as the writer decides: for a link to a regular file of the
// same owner, the file it names (every name of one file shares its lock); else `path` as it
// is, a folder reached through a link included.
QString writtenFile(const QString& path);
// Creates an empty file when no entry of that name exists (never through a link); ok when one exists.
FileOutcome createEmpty(const QString& path);

// Removes what a kill left in `folder`: the program's own scratch and lock files (named as
// above) that no process holds. A file of any other name is never touched, nor a link.
void clearStaleFiles(const QString& folder);

// The user's home: $HOME when absolute, else (unset, empty or relative, which would follow the
// current folder) the account database's. settleHome, called once at start, sets $HOME to it
// for Qt and the libraries too.
QString homeFolder();
void settleHome();
// The rule itself, for tests: `home` as set (null when unset) and the account's home.
QString resolveHome(const QByteArray& home, const QString& accountHome);

// For tests: each step of the writer asks the hook first; a non-zero errno makes it fail with it.
enum class WriteStep { CreateScratch, Write, Sync, Close, Rename, SyncFolder, CheckOld };
void setWriteFailHook(int (*hook)(WriteStep));

// A file of fixed-length records, numbered from 1; a trailing partial record is ignored.
class RecordFile {
public:
    RecordFile(QString path, int recordLength);
    int count() const;
    std::optional<QByteArray> read(int record) const;
    // Writes one record (padded or cut to the record length), rewriting the file safely;
    // a record past the end extends the file with blank records.
    FileOutcome write(int record, const QByteArray& data);
    QString path() const { return path_; }
    int recordLength() const { return len_; }

private:
    QString path_;
    int len_;
};

}  // namespace vb
