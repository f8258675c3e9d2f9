#pragma once
// A lock between copies of the program on one file of the data folder, and the change that
// reads the file again under it: each copy applies its user's change to what the file holds
// now, so that no copy writes over what another one saved.
#include <QString>
#include <QStringList>
#include <functional>

#include "textfile.h"

namespace vb {

// An exclusive advisory lock (flock) on the lock file of `path`, lockPathOf(path), waiting up to
// `waitMs` for another copy to let it go. The lock file is removed as the lock is let go, by
// the copy that holds it; a copy that locked a file removed meanwhile takes the new one, so two
// copies never both go ahead. A lock file left by a copy that was killed holds nothing: it is
// simply locked again, or removed by the next start. An entry of a user's own name
// ("bio.txt.lock") plays no part.
// ".tabulor-<name>.lock" beside `path`: a name of the program's own (see textfile.h).
QString lockPathOf(const QString& path);

class FileLock {
public:
    explicit FileLock(const QString& path, int waitMs = 1000);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Another copy kept the lock for the whole wait.
    bool busy() const { return busy_; }
    // Why the lock file could not be opened or locked (ok when held or busy).
    FileOutcome outcome() const { return outcome_; }
    QString path() const { return lockPath_; }

private:
    QString lockPath_;
    int fd_ = -1;
    bool busy_ = false;
    FileOutcome outcome_;
};

struct Update {
    enum Result { Written, Unchanged, Busy, Unreadable, NotWritten };
    Result result = NotWritten;
    FileOutcome outcome;  // why, for Busy, Unreadable (as readUserLines says) and NotWritten
    QStringList lines;  // what the file holds once the change is done or refused
    bool read = false;  // the file was read again: `lines` is what it holds
    // The change reached the file: also when the folder did not confirm it after the rename
    // (NotWritten with that reason), so that the window shows what the file holds.
    bool inFile = false;
    QString entry;  // what `outcome` is about when it is not the file: its lock file
    bool ok() const { return result == Written || result == Unchanged; }
};

// Under the lock of `path`: reads `path` again (or `fallback`, the shipped copy, while `path`
// does not exist), lets `apply` change its lines and writes them to `path`. `apply` returns
// false when the file is to stay as it is. A file that cannot be read is never written.
Update updateLines(const QString& path, const QString& fallback, const std::function<bool(QStringList&)>& apply,
                   int waitMs = 1000);

}  // namespace vb
