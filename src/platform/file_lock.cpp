#include "file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "textfile.h"

namespace vb {
namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// The folder of the lock, made for the user alone when it is missing (the first save ever).
void makeFolder(const QString& path) { makeFolders(QFileInfo(path).absolutePath(), 0700); }

// Locks `fd` within `waitMs`: 1 locked, 0 the wait ran out, -1 with errno set on a failure.
// The wait blocks, so that the system hands the lock over as soon as the other copy lets it
// go (a copy that polled could miss every gap between two saves of the other). It runs on a
// thread of its own, bounded here: a wait given up lets the lock go once it comes.
int lockWithin(int fd, int waitMs) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 1;
    if (errno != EWOULDBLOCK) return -1;
    struct Wait {
        std::mutex m;
        std::condition_variable cv;
        bool done = false, abandoned = false;
        int error = 0;
    };
    const auto wait = std::make_shared<Wait>();
    const int mine = ::dup(fd);  // the thread's own descriptor of the same open file
    if (mine < 0) return -1;
    std::thread([wait, mine] {
        int error = 0;
        while (::flock(mine, LOCK_EX) != 0)
            if (errno != EINTR) {
                error = errno;
                break;
            }
        const std::lock_guard<std::mutex> g(wait->m);
        if (wait->abandoned) {
            if (error == 0) ::flock(mine, LOCK_UN);
            ::close(mine);
            return;
        }
        ::close(mine);  // the lock belongs to the open file, which `fd` keeps
        wait->done = true;
        wait->error = error;
        wait->cv.notify_one();
    }).detach();
    std::unique_lock<std::mutex> g(wait->m);
    if (!wait->cv.wait_for(g, std::chrono::milliseconds(waitMs), [&wait] { return wait->done; })) {
        wait->abandoned = true;
        return 0;
    }
    errno = wait->error;
    return wait->error == 0 ? 1 : -1;
}

}  // namespace

QString lockPathOf(const QString& path) {
    // Beside the file the writer replaces: a link to it and its own name take one lock.
    const QFileInfo file(writtenFile(path));
    return file.dir().filePath(QLatin1String(kOwnPrefix) + file.fileName() + QLatin1String(kLockSuffix));
}

FileLock::FileLock(const QString& path, int waitMs) : lockPath_(lockPathOf(path)) {
    makeFolder(lockPath_);
    const QByteArray name = native(lockPath_);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // O_NOFOLLOW and O_NONBLOCK: a link or a named pipe left where the lock file goes is
        // refused at once, never followed nor waited on. Opened for reading only, and readable by
        // all, though it holds nothing: one left by a run as root can still be locked and removed.
        const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd < 0) {
            // A link where the lock file goes is refused by O_NOFOLLOW with ELOOP.
            outcome_ = errno == ELOOP ? FileOutcome::of(FileOutcome::Problem::NotRegular) : FileOutcome::system(errno);
            return;
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            outcome_ = FileOutcome::of(FileOutcome::Problem::NotRegular);
            ::close(fd);
            return;
        }
        // One root made in another account's home is that account's, as the file it guards.
        if (held.st_uid == ::geteuid()) {
            if (FileOutcome given = giveToHomeOwner(fd, lockPath_); !given) {
                outcome_ = given;
                ::close(fd);
                return;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        const int got = lockWithin(fd, static_cast<int>(std::max<long long>(0, left.count())));
        if (got <= 0) {
            if (got < 0) outcome_ = FileOutcome::system(errno);
            else busy_ = true;
            ::close(fd);
            return;
        }
        // The copy that held the lock removed its file on the way out: this one locked a file
        // no longer there, and takes the one at the path now.
        struct stat there {};
        if (::stat(name.constData(), &there) == 0 && there.st_ino == held.st_ino && there.st_dev == held.st_dev) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

FileLock::~FileLock() {
    if (fd_ < 0) return;
    // Removed while still held, so that no lock file is left in the data folder; a copy that
    // waits on it sees it gone and takes a new one.
    ::unlink(native(lockPath_).constData());
    ::close(fd_);
    // The system wakes a copy that waits but does not hand it the lock: a pause lets it in
    // before this copy's next save could take the lock again, so neither waits out the other.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

Update updateLines(const QString& path, const QString& fallback, const std::function<bool(QStringList&)>& apply,
                   int waitMs) {
    Update u;
    const FileLock lock(path, waitMs);
    if (!lock.held()) {
        u.result = lock.busy() ? Update::Busy : Update::NotWritten;
        u.outcome = lock.busy() ? FileOutcome::of(FileOutcome::Problem::Busy) : lock.outcome();
        // An entry of the lock's name that is not a plain file is named; a folder that cannot
        // take the lock file says its reason about the file.
        if (lock.outcome().problem == FileOutcome::Problem::NotRegular) u.entry = lock.path();
        return u;
    }
    struct stat st {};
    const bool own = ::lstat(native(path).constData(), &st) == 0 || errno != ENOENT;
    const LinesRead read = readUserLines(own || fallback.isEmpty() ? path : fallback);
    if (!read.outcome) {
        u.result = Update::Unreadable;
        u.outcome = read.outcome;
        return u;
    }
    u.lines = read.lines;
    u.read = true;
    QStringList changed = read.lines;
    if (!apply(changed)) {
        u.result = Update::Unchanged;
        return u;
    }
    bool replaced = false;
    const FileOutcome written = writeLines(path, changed, kTextFileLimit, &replaced);
    u.inFile = replaced;
    if (replaced) u.lines = changed;
    if (!written) {
        u.result = Update::NotWritten;
        u.outcome = written;
        return u;
    }
    u.result = Update::Written;
    return u;
}

}  // namespace vb
