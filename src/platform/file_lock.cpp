#include "file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
void makeFolder(const QString& path) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.exists()) return;
    QDir().mkpath(folder.dir().path());
    ::mkdir(native(folder.filePath()).constData(), 0700);
}

}  // namespace

FileLock::FileLock(const QString& path, int waitMs) {
    const QString lockPath = path + QStringLiteral(".lock");
    makeFolder(lockPath);
    // O_NOFOLLOW and O_NONBLOCK: a link or a named pipe left where the lock file goes is refused
    // at once, never followed nor waited on.
    const int fd = ::open(native(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        reason_ = qt_error_string(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason_ = qt_error_string(EINVAL);
        ::close(fd);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return;
    }
    if (errno != EWOULDBLOCK) {
        reason_ = qt_error_string(errno);
        ::close(fd);
        return;
    }
    // A blocking wait, so that the system hands the lock over as soon as the other copy lets
    // it go (a copy that polled could miss every gap between two saves of the other). It runs
    // on a thread of its own, bounded here: a wait given up lets the lock go once it comes.
    struct Wait {
        std::mutex m;
        std::condition_variable cv;
        bool done = false, abandoned = false;
        int error = 0;
    };
    const auto wait = std::make_shared<Wait>();
    std::thread([wait, fd] {
        int error = 0;
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                error = errno;
                break;
            }
        }
        const std::lock_guard<std::mutex> g(wait->m);
        if (wait->abandoned) {
            ::close(fd);
            return;
        }
        wait->done = true;
        wait->error = error;
        wait->cv.notify_one();
    }).detach();
    std::unique_lock<std::mutex> g(wait->m);
    if (!wait->cv.wait_for(g, std::chrono::milliseconds(waitMs), [&wait] { return wait->done; })) {
        wait->abandoned = true;
        busy_ = true;
        return;
    }
    if (wait->error != 0) {
        reason_ = qt_error_string(wait->error);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

std::optional<QStringList> readExisting(const QString& path, QString* reason) {
    auto fail = [reason](const QString& why) -> std::optional<QStringList> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    const QByteArray name = native(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        if (errno == ENOENT) return QStringList();
        return fail(qt_error_string(errno));
    }
    if (::stat(name.constData(), &st) != 0) return fail(qt_error_string(errno));  // a link to nothing
    if (S_ISDIR(st.st_mode)) return fail(qt_error_string(EISDIR));
    if (!S_ISREG(st.st_mode)) return fail(QString());
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(qt_error_string(errno));
    ::close(fd);
    auto lines = readLines(path);
    if (!lines) return fail(qt_error_string(EIO));
    return lines;
}

Update updateLines(const QString& path, const QString& fallback, const std::function<bool(QStringList&)>& apply,
                   int waitMs) {
    Update u;
    const FileLock lock(path, waitMs);
    if (!lock.held()) {
        u.result = lock.busy() ? Update::Busy : Update::NotWritten;
        u.reason = lock.reason();
        return u;
    }
    struct stat st {};
    const bool own = ::lstat(native(path).constData(), &st) == 0 || errno != ENOENT;
    const auto lines = readExisting(own || fallback.isEmpty() ? path : fallback, &u.reason);
    if (!lines) {
        u.result = Update::Unreadable;
        return u;
    }
    u.lines = *lines;
    u.read = true;
    QStringList changed = *lines;
    if (!apply(changed)) {
        u.result = Update::Unchanged;
        return u;
    }
    if (!writeLines(path, changed)) {
        u.result = Update::NotWritten;
        u.reason = lastWriteError();
        return u;
    }
    u.result = Update::Written;
    u.lines = changed;
    return u;
}

}  // namespace vb
