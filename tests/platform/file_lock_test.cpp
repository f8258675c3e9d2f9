// The lock between copies of the program and the change that reads the file again under it.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QSet>
#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/file_lock.h"
#include "platform/textfile.h"
#include "support/fixture.h"

using FileLocks = AppFixture;

namespace {
QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool appendLine(const QString& path, const QString& line) {
    const auto u = vb::updateLines(path, QString(), [&line](QStringList& lines) {
        lines << line;
        return true;
    });
    return u.result == vb::Update::Written;
}
}  // namespace

// Two processes append their own lines to one file at once, each line a whole read-change-write,
// while a third cleans the folder as a start does: every line of both is there at the end.
TEST_F(FileLocks, TwoProcessesChangingOneFileLoseNothing) {
    const QString file = dataPath("shared.txt");
    constexpr int kEach = 150;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failed = 0;
        for (int i = 0; i < kEach; ++i) failed += appendLine(file, QStringLiteral("child %1").arg(i)) ? 0 : 1;
        _exit(failed == 0 ? 0 : 1);
    }
    // Starts of other copies clean the folder all along: they never take a lock or a scratch
    // file in use, and a scratch file they take as it is made only costs another one.
    std::vector<pid_t> cleaners;
    for (int k = 0; k < 3; ++k) {
        const pid_t cleaner = fork();
        ASSERT_GE(cleaner, 0);
        if (cleaner == 0) {
            for (;;) vb::clearStaleFiles(dataDir());
        }
        cleaners.push_back(cleaner);
    }
    int failed = 0;
    for (int i = 0; i < kEach; ++i) failed += appendLine(file, QStringLiteral("parent %1").arg(i)) ? 0 : 1;
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    for (const pid_t cleaner : cleaners) {
        ::kill(cleaner, SIGKILL);
        waitpid(cleaner, nullptr, 0);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(failed, 0);
    const auto lines = vb::readLines(file);
    ASSERT_TRUE(lines);
    const QSet<QString> distinct(lines->begin(), lines->end());
    EXPECT_EQ(lines->size(), 2 * kEach);
    EXPECT_EQ(distinct.size(), 2 * kEach);
}

// While another copy holds the lock, a change waits about the given time, then gives up with
// the file as it was.
TEST_F(FileLocks, AHeldLockRefusesTheChangeAfterTheWait) {
    writeDataFile("shared.txt", "kept\r\n");
    const vb::FileLock other(dataPath("shared.txt"));
    ASSERT_TRUE(other.held());
    QElapsedTimer clock;
    clock.start();
    bool applied = false;
    const auto u = vb::updateLines(dataPath("shared.txt"), QString(), [&applied](QStringList&) { return applied = true; },
                                   300);
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(u.result, vb::Update::Busy);
    EXPECT_FALSE(u.read);
    EXPECT_FALSE(applied);
    EXPECT_EQ(readDataFile("shared.txt"), "kept\r\n");
}

// An entry that exists but cannot be read is never replaced; its reason is the system's, or
// "not a regular file". A missing file reads as no lines, from the shipped copy
// when there is one.
TEST_F(FileLocks, OnlyARegularFileItCouldReadIsRewritten) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        vb::Update::Result result;
        vb::FileOutcome outcome;
    };
    const auto notRegular = vb::FileOutcome::of(vb::FileOutcome::Problem::NotRegular);
    const Case cases[] = {
        {"a folder", [](const QString& p) { QDir().mkpath(p); }, vb::Update::Unreadable, vb::FileOutcome::system(EISDIR)},
        {"a named pipe", [](const QString& p) { ASSERT_EQ(::mkfifo(native(p).constData(), 0600), 0); },
         vb::Update::Unreadable, notRegular},
        {"a link to a device", [](const QString& p) { ASSERT_EQ(::symlink("/dev/null", native(p).constData()), 0); },
         vb::Update::Unreadable, notRegular},
        {"a link to nothing", [](const QString& p) { ASSERT_EQ(::symlink("nowhere", native(p).constData()), 0); },
         vb::Update::Unreadable, notRegular},
        {"missing", [](const QString&) {}, vb::Update::Written, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString file = dataPath(QStringLiteral("f%1.txt").arg(n++));
        QDir().mkpath(dataDir());
        c.make(file);
        struct stat before {};
        ::lstat(native(file).constData(), &before);
        const auto u = vb::updateLines(file, QString(), [](QStringList& lines) {
            lines << "new";
            return true;
        });
        EXPECT_EQ(u.result, c.result) << c.what;
        EXPECT_TRUE(u.outcome == c.outcome) << c.what;
        if (c.result == vb::Update::Unreadable) {
            struct stat after {};
            ASSERT_EQ(::lstat(native(file).constData(), &after), 0) << c.what;
            EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
            EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        } else {
            EXPECT_EQ(readDataFile(QFileInfo(file).fileName()), "new\r\n") << c.what;
        }
    }
    // The shipped copy is read while the data folder has none; the change goes to the data folder.
    writeFile("shipped.txt", "a\r\nb\r\n");
    const auto u = vb::updateLines(dataPath("shipped.txt"), path("shipped.txt"), [](QStringList& lines) {
        lines.removeAll("a");
        return true;
    });
    EXPECT_EQ(u.result, vb::Update::Written);
    EXPECT_EQ(readDataFile("shipped.txt"), "b\r\n");
    EXPECT_EQ(readFile("shipped.txt"), "a\r\nb\r\n");
}

// An entry of a user's name where an earlier version put its lock ("a.txt.lock": a named pipe, a
// link, a folder, a file) plays no part: the change goes ahead and the entry stays. The
// program's own lock file must be a plain file: a named pipe or a link in its place is neither
// waited on nor followed, and the change names that entry, not the file.
TEST_F(FileLocks, OnlyTheProgramsOwnLockEntryCounts) {
    QDir().mkpath(dataDir());
    ASSERT_EQ(::mkfifo(native(dataPath("a.txt.lock")).constData(), 0600), 0);
    ASSERT_EQ(::symlink(native(dataPath("target")).constData(), native(dataPath("b.txt.lock")).constData()), 0);
    ASSERT_TRUE(QDir().mkpath(dataPath("c.txt.lock")));
    writeDataFile("d.txt.lock", "the user's");
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
        EXPECT_TRUE(appendLine(dataPath(name), "one")) << name;
        EXPECT_EQ(readDataFile(name), "one\r\n") << name;
    }
    EXPECT_EQ(readDataFile("d.txt.lock"), "the user's");
    EXPECT_TRUE(QFileInfo(dataPath("c.txt.lock")).isDir());

    ASSERT_EQ(::mkfifo(native(vb::lockPathOf(dataPath("e.txt"))).constData(), 0600), 0);
    ASSERT_EQ(::symlink(native(dataPath("target")).constData(), native(vb::lockPathOf(dataPath("f.txt"))).constData()), 0);
    for (const char* name : {"e.txt", "f.txt"}) {
        const vb::FileLock lock(dataPath(name));
        EXPECT_FALSE(lock.held()) << name;
        EXPECT_FALSE(lock.busy()) << name;
        EXPECT_FALSE(lock.outcome()) << name;
        const auto u = vb::updateLines(dataPath(name), QString(), [](QStringList&) { return true; });
        EXPECT_EQ(u.result, vb::Update::NotWritten) << name;
        EXPECT_EQ(u.entry, vb::lockPathOf(dataPath(name))) << name;
    }
    EXPECT_FALSE(dataExists("target"));
}

// The lock file goes with the lock: none is left in the data folder, and one left by a copy
// that was killed holds nothing.
TEST_F(FileLocks, NoLockFileStaysAndALeftOneHoldsNothing) {
    const QString lockFile = QFileInfo(vb::lockPathOf(dataPath("shared.txt"))).fileName();
    EXPECT_EQ(lockFile, ".tabulor-shared.txt.lock");
    writeDataFile(lockFile, "");
    EXPECT_TRUE(appendLine(dataPath("shared.txt"), "one"));
    EXPECT_FALSE(dataExists(lockFile));
    EXPECT_TRUE(appendLine(dataPath("shared.txt"), "two"));
    EXPECT_FALSE(dataExists(lockFile));
    EXPECT_EQ(readDataFile("shared.txt"), "one\r\ntwo\r\n");
}

// A folder sync that fails after the rename: the file holds the change, and so does what the
// change hands back, with the reason.
TEST_F(FileLocks, AChangeInTheFileIsHandedBackThoughTheFolderSyncFailed) {
    writeDataFile("shared.txt", "Ann\r\n");
    vb::setWriteFailHook([](vb::WriteStep step) { return step == vb::WriteStep::SyncFolder ? EIO : 0; });
    const auto u = vb::updateLines(dataPath("shared.txt"), QString(), [](QStringList& lines) {
        lines << "Bob";
        return true;
    });
    vb::setWriteFailHook(nullptr);
    EXPECT_EQ(u.result, vb::Update::NotWritten);
    EXPECT_EQ(u.outcome, vb::FileOutcome::system(EIO));
    EXPECT_TRUE(u.inFile);
    EXPECT_EQ(u.lines, (QStringList{"Ann", "Bob"}));
    EXPECT_EQ(readDataFile("shared.txt"), "Ann\r\nBob\r\n");
}

// Every name of one file takes its one lock: a link to it, beside it or from another folder,
// locks beside the file it names (where the writer replaces it), so that a copy using the link
// and one using the file never both go ahead; the holder removes that lock file. A folder
// reached through a link is no link to a file: the lock keeps the folder as named, the same
// folder. A link the writer does not follow (to a folder, to another owner's file) keeps its
// lock beside it.
TEST_F(FileLocks, EveryNameOfOneFileTakesOneLock) {
    const QString away = QDir::cleanPath(dir() + "../away") + "/";
    const QString dataLink = QDir::cleanPath(dir() + "../datalink") + "/";
    ASSERT_TRUE(QDir().mkpath(away));
    writeDataFile("bio.txt", "Ann\r\n");
    writeFile("../away/people.txt", "Ann\r\n");
    ASSERT_EQ(::symlink("bio.txt", native(dataPath("link.txt")).constData()), 0);
    ASSERT_EQ(::symlink(native(away + "people.txt").constData(), native(dataPath("far.txt")).constData()), 0);
    ASSERT_EQ(::symlink(native(dataDir()).constData(), native(dataLink.chopped(1)).constData()), 0);

    struct Case {
        const char* what;
        QString held, changed, lock;
    };
    const QString besideBio = dataPath(".tabulor-bio.txt.lock");
    const Case cases[] = {
        {"a link beside the file", dataPath("bio.txt"), dataPath("link.txt"), besideBio},
        {"the file while its link is held", dataPath("link.txt"), dataPath("bio.txt"), besideBio},
        {"a link to a file in another folder", away + "people.txt", dataPath("far.txt"),
         away + ".tabulor-people.txt.lock"},
        {"the data folder through a link", dataPath("bio.txt"), dataLink + "bio.txt",
         dataLink + ".tabulor-bio.txt.lock"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vb::lockPathOf(c.changed), c.lock) << c.what;
        {
            const vb::FileLock held(c.held);
            ASSERT_TRUE(held.held()) << c.what;
            EXPECT_TRUE(QFileInfo::exists(c.lock)) << c.what;
            const auto u = vb::updateLines(c.changed, QString(), [](QStringList& lines) {
                lines << "Bob";
                return true;
            }, 100);
            EXPECT_EQ(u.result, vb::Update::Busy) << c.what;
        }
        EXPECT_FALSE(QFileInfo::exists(c.lock)) << c.what << ": the holder removes its lock";
    }
    EXPECT_EQ(readDataFile("bio.txt"), "Ann\r\n");
    EXPECT_TRUE(QFileInfo(dataPath("link.txt")).isSymLink());

    // Links the writer does not follow.
    ASSERT_EQ(::symlink(native(away).constData(), native(dataPath("folder.txt")).constData()), 0);
    EXPECT_EQ(vb::lockPathOf(dataPath("folder.txt")), dataPath(".tabulor-folder.txt.lock"));
    if (::geteuid() == 0) {
        writeFile("../away/theirs.txt", "Ann\r\n");
        ASSERT_EQ(::chown(native(away + "theirs.txt").constData(), 65534, 65534), 0);
        ASSERT_EQ(::symlink(native(away + "theirs.txt").constData(), native(dataPath("theirs.txt")).constData()), 0);
        EXPECT_EQ(vb::lockPathOf(dataPath("theirs.txt")), dataPath(".tabulor-theirs.txt.lock"));
        EXPECT_EQ(vb::writeLines(dataPath("theirs.txt"), {"Bob"}), vb::FileOutcome::system(EPERM));
    }
}
