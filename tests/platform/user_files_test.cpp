// The one writer and the readers of user files: every step that fails keeps the old file and
// returns the system's reason; only regular files of a sensible size are read or replaced.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <vector>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_lock.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "support/fixture.h"

using UserFiles = AppFixture;
using vb::FileOutcome;
using Problem = vb::FileOutcome::Problem;

namespace {
vb::WriteStep failing;
int failWith = 0;
int failStep(vb::WriteStep step) { return step == failing ? failWith : 0; }

// The test's fail hook, removed at the end of its scope.
struct Failing {
    Failing(vb::WriteStep step, int err) {
        failing = step;
        failWith = err;
        vb::setWriteFailHook(failStep);
    }
    ~Failing() { vb::setWriteFailHook(nullptr); }
};

// Root's way past file modes, given up by this thread for the object's life.
class DacGivenUp {
public:
    DacGivenUp() { set(false); }
    ~DacGivenUp() { set(true); }

private:
    void set(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (syscall(SYS_capget, &header, data) != 0) return;
        const __u32 bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        data[0].effective = on ? data[0].effective | (data[0].permitted & bits) : data[0].effective & ~bits;
        syscall(SYS_capset, &header, data);
    }
};

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
}  // namespace

// Each step failing, with the errors a failing disk or a full one reports: the old file stays whole,
// no scratch file is left, and the outcome is the system's reason. The folder's sync comes after
// the rename: the new file is in place, and its failure is said all the same.
TEST_F(UserFiles, EveryFailingStepKeepsTheOldFileAndGivesTheReason) {
    struct Case {
        vb::WriteStep step;
        int error;
        bool replaced;
    };
    const Case cases[] = {
        {vb::WriteStep::CheckOld, EACCES, false}, {vb::WriteStep::CreateScratch, EACCES, false},
        {vb::WriteStep::Write, ENOSPC, false},    {vb::WriteStep::Sync, EIO, false},
        {vb::WriteStep::Close, EDQUOT, false},    {vb::WriteStep::Rename, EXDEV, false},
        {vb::WriteStep::SyncFolder, EIO, true},
    };
    for (const Case& c : cases) {
        writeDataFile("bio.txt", "Ann\r\n");
        const QString what = QString::number(static_cast<int>(c.step));
        {
            Failing f(c.step, c.error);
            EXPECT_EQ(vb::writeLines(dataPath("bio.txt"), {"Bob"}), FileOutcome::system(c.error)) << what.toStdString();
        }
        EXPECT_EQ(readDataFile("bio.txt"), c.replaced ? "Bob\r\n" : "Ann\r\n") << what.toStdString();
        EXPECT_EQ(entries(dataDir()), QStringList{"bio.txt"}) << what.toStdString();
    }
    // A new file whose sync or close fails is not created.
    for (const auto step : {vb::WriteStep::Sync, vb::WriteStep::Close}) {
        Failing f(step, EIO);
        EXPECT_EQ(vb::writeBytes(dataPath("new.dat"), "x"), FileOutcome::system(EIO));
        EXPECT_EQ(vb::createEmpty(dataPath("empty.dat")), FileOutcome::system(EIO));
        EXPECT_FALSE(dataExists("new.dat"));
    }
}

// A named pipe, a link to a device, a folder, a link to nowhere, a file far larger than the
// program writes: each is said when read (without blocking) and never replaced. A link to a
// regular file of the user's is written through, in the file's own folder, and stays a link.
TEST_F(UserFiles, OnlyARegularFileOfItsSizeIsReadOrReplaced) {
    const QString fifo = dataPath("fifo.txt"), device = dataPath("device.txt"), folder = dataPath("folder.txt"),
                  nowhere = dataPath("nowhere.txt"), huge = dataPath("huge.txt");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/null", device));
    ASSERT_TRUE(QFile::link(dataPath("gone/x.txt"), nowhere));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(50 << 20));  // 50 MB, sparse
    }
    struct Case {
        QString path;
        FileOutcome why;
    };
    const Case cases[] = {
        {fifo, FileOutcome::of(Problem::NotRegular)},   {device, FileOutcome::of(Problem::NotRegular)},
        {folder, FileOutcome::system(EISDIR)},          {nowhere, FileOutcome::of(Problem::NotRegular)},
        {huge, FileOutcome::of(Problem::TooLarge)},
    };
    QElapsedTimer clock;
    clock.start();
    for (const Case& c : cases) {
        const vb::LinesRead r = vb::readUserLines(c.path);
        EXPECT_TRUE(r.exists) << c.path.toStdString();
        EXPECT_EQ(r.outcome, c.why) << c.path.toStdString();
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_EQ(vb::writeLines(c.path, {"new"}), c.why) << c.path.toStdString();
        EXPECT_EQ(vb::RecordFile(c.path, 4).write(1, "ab"), c.why) << c.path.toStdString();
    }
    EXPECT_LT(clock.elapsed(), 1000) << "a reader blocked or read the huge file";
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QFileInfo(device).symLinkTarget(), "/dev/null");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFileInfo(huge).size(), 50 << 20);
    EXPECT_FALSE(QFileInfo::exists(dataPath("gone")));
    // Missing is no failure.
    const vb::LinesRead missing = vb::readUserLines(dataPath("missing.txt"));
    EXPECT_FALSE(missing.exists);
    EXPECT_TRUE(missing.outcome);

    writeFile("kept.txt", "old\r\n");
    ASSERT_TRUE(QFile::link(path("kept.txt"), dataPath("linked.txt")));
    EXPECT_TRUE(vb::writeLines(dataPath("linked.txt"), {"new"}));
    EXPECT_EQ(readFile("kept.txt"), "new\r\n");
    EXPECT_TRUE(QFileInfo(dataPath("linked.txt")).isSymLink());
    EXPECT_EQ(entries(dir()).filter("kept.txt"), QStringList{"kept.txt"}) << "a scratch file was left";
}

// A file the user made read-only is never replaced, and says why; a new file takes the old
// one's owner, group and mode (a save made as root leaves the user's files the user's); a link
// into a folder the user cannot enter says so.
TEST_F(UserFiles, ReadOnlyFilesStayAndANewFileKeepsOwnerGroupAndMode) {
    const QByteArray file = QFile::encodeName(dataPath("bio.txt"));
    writeDataFile("bio.txt", "Ann\r\n");
    ASSERT_EQ(::chmod(file.constData(), 0444), 0);
    EXPECT_EQ(vb::writeLines(dataPath("bio.txt"), {"Bob"}), FileOutcome::system(EACCES));
    EXPECT_EQ(readDataFile("bio.txt"), "Ann\r\n");
    EXPECT_EQ(entries(dataDir()), QStringList{"bio.txt"}) << "a scratch file was left";

    struct Case {
        mode_t mode;
        uid_t uid;
        gid_t gid;
    };
    const bool root = ::geteuid() == 0;
    const Case cases[] = {{0640, ::geteuid(), ::getegid()}, {0664, ::geteuid(), ::getegid()}, {0604, 65534, 65534}};
    for (const Case& c : cases) {
        if (c.uid != ::geteuid() && !root) continue;  // only root gives a file away
        writeDataFile("bio.txt", "Ann\r\n");
        ASSERT_EQ(::chown(file.constData(), c.uid, c.gid), 0);
        ASSERT_EQ(::chmod(file.constData(), c.mode), 0);
        EXPECT_TRUE(vb::writeLines(dataPath("bio.txt"), {"Bob"})) << std::oct << c.mode;
        EXPECT_EQ(readDataFile("bio.txt"), "Bob\r\n");
        struct stat st {};
        ASSERT_EQ(::stat(file.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
    }

    // Root enters every folder: this thread gives that up for the check.
    const QString locked = QDir::cleanPath(dir() + "../locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    writeFile("../locked/bio.txt", "Ann\r\n");
    ASSERT_TRUE(QFile::link(locked + "/bio.txt", dataPath("linked.txt")));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    {
        const DacGivenUp noOverride;
        struct stat st {};
        if (::stat(QFile::encodeName(locked + "/bio.txt").constData(), &st) != 0) {
            EXPECT_EQ(vb::readUserLines(dataPath("linked.txt")).outcome, FileOutcome::system(EACCES));
            EXPECT_EQ(vb::writeLines(dataPath("linked.txt"), {"Bob"}), FileOutcome::system(EACCES));
        } else {
            ADD_FAILURE() << "this user enters a folder of mode 0 and cannot give that up";
        }
    }
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0700), 0);
    EXPECT_EQ(readFile("../locked/bio.txt"), "Ann\r\n");
}

// A file the user cannot read was never shown: it is said, and never replaced. (The superuser
// reads everything: the writer's own check of the old file stands in for it there.)
TEST_F(UserFiles, AFileThatCannotBeReadIsNeverReplaced) {
    writeDataFile("bio.txt", "Ann\r\n1990-01-02\r\n\r\n");
    const QString bio = dataPath("bio.txt");
    if (::geteuid() == 0) {
        Failing f(vb::WriteStep::CheckOld, EACCES);
        EXPECT_EQ(vb::writeLines(bio, {"Bob"}), FileOutcome::system(EACCES));
    } else {
        ASSERT_TRUE(QFile::setPermissions(bio, QFileDevice::WriteOwner));
        EXPECT_EQ(vb::readUserLines(bio).outcome, FileOutcome::system(EACCES));
        EXPECT_EQ(vb::writeLines(bio, {"Bob"}), FileOutcome::system(EACCES));
        QFile::setPermissions(bio, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    EXPECT_EQ(readDataFile("bio.txt"), "Ann\r\n1990-01-02\r\n\r\n");
}

// The reason is the C library's text for the error, in the session's language.
TEST_F(UserFiles, TheReasonIsTheSystemsTextInTheSessionsLanguage) {
    const std::string before = std::setlocale(LC_MESSAGES, nullptr);
    if (!std::setlocale(LC_MESSAGES, "fr_FR.UTF-8")) GTEST_SKIP() << "no French locale";
    const QString fr = vb::reasonText(FileOutcome::system(EACCES));
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    const QString c = vb::reasonText(FileOutcome::system(EACCES));
    std::setlocale(LC_MESSAGES, before.c_str());
    if (fr == c) GTEST_SKIP() << "the C library has no French messages here";
    EXPECT_EQ(fr.toStdString(), "Permission non accordée");
    EXPECT_EQ(c.toStdString(), "Permission denied");
}

// $HOME unset, empty or relative would put the files under / or the current folder: the account's
// home is taken instead.
TEST_F(UserFiles, HomeIsTheAccountsWhenUnsetEmptyOrRelative) {
    struct Case {
        QByteArray home;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/ann", "/home/ann"}, {"/home/ann/", "/home/ann"}, {QByteArray(), "/home/acct"},
        {"", "/home/acct"},         {"relative", "/home/acct"}, {"./x", "/home/acct"},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::resolveHome(c.home, "/home/acct").toStdString(), c.expected) << c.home.data();
    EXPECT_EQ(vb::resolveHome("", "").toStdString(), "/");

    const bool had = qEnvironmentVariableIsSet("HOME");
    const QByteArray saved = qgetenv("HOME");
    for (const QByteArray& bad : {QByteArray("rel"), QByteArray()}) {
        qputenv("HOME", bad);
        vb::settleHome();
        EXPECT_TRUE(QDir::isAbsolutePath(qEnvironmentVariable("HOME"))) << bad.data();
        EXPECT_TRUE(vb::xdgConfigHome().startsWith(qEnvironmentVariable("HOME")));
    }
    if (had) qputenv("HOME", saved);
    else qunsetenv("HOME");
}

// What a kill left: the program's own scratch and lock files that no process holds are removed at
// start. Every file of a user's name stays, whatever it looks like (an earlier version's leftovers
// cannot be told from them and stay too), and so do the program's own files still held, a link
// of the program's name (and what it points at) and a folder.
TEST_F(UserFiles, StartUpRemovesOnlyTheProgramsOwnLeftovers) {
    const QStringList stale{".tabulor-bio.txt.aB3xYz.tmp", ".tabulor-QUOR_KV.ini.Q1w2E3.tmp", ".tabulor-bio.txt.lock",
                            ".tabulor-LOTO.lock"};
    const QStringList users{"bio.txt", "bio.txt.backup", "bio.txt.copie1", "LOTO.backup", "cit.txt.202406",
                            "QUOR_KV.ini.backup", "quor.ini.Sauve1", "notes.txt.lock", "bio.txt.lock", "LOTO.lock",
                            "bio.txt.aB3xYz", ".tabulor-notes", ".tabulor-bio.txt.tmp", "tabulor-bio.txt.lock"};
    const QStringList held{".tabulor-cit.txt.lock", ".tabulor-oth.dat.Zz9Yy8.tmp"};
    for (const QString& n : stale + users + held) writeDataFile(n, "x");
    // A link and a folder of the program's names: never followed, never removed.
    writeFile("elsewhere.txt", "mine");
    ASSERT_TRUE(QFile::link(path("elsewhere.txt"), dataPath(".tabulor-linked.txt.lock")));
    ASSERT_TRUE(QDir().mkpath(dataPath(".tabulor-folder.txt.lock")));
    std::vector<int> holders;
    for (const QString& n : held) {
        holders.push_back(::open(QFile::encodeName(dataPath(n)).constData(), O_RDONLY));
        ASSERT_GE(holders.back(), 0);
        ASSERT_EQ(::flock(holders.back(), LOCK_EX), 0);
    }
    vb::clearStaleFiles(dataDir());
    for (int fd : holders) ::close(fd);
    QStringList expected = users + held + QStringList{".tabulor-linked.txt.lock", ".tabulor-folder.txt.lock"};
    expected.sort();
    QStringList left = entries(dataDir());
    left.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(readFile("elsewhere.txt"), "mine");
    // Let go, the held ones are leftovers like the others.
    vb::clearStaleFiles(dataDir());
    EXPECT_FALSE(dataExists(held[0]));
    EXPECT_FALSE(dataExists(held[1]));

    // A data folder that is a link to a folder of the user's: only the program's own files go.
    const QString documents = QDir::cleanPath(dir() + "../documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    const QStringList theirs{"rapport.txt.backup", "budget.ini.lock", "budget.ini"};
    for (const QString& n : theirs + QStringList{".tabulor-budget.ini.lock"}) {
        QFile f(documents + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString linked = QDir::cleanPath(dir() + "../linked-data");
    ASSERT_TRUE(QFile::link(documents, linked));
    vb::clearStaleFiles(linked);
    QStringList kept = entries(documents);
    kept.sort();
    QStringList sorted = theirs;
    sorted.sort();
    EXPECT_EQ(kept, sorted);
}

// The settings file that is a named pipe, a folder or far too large: the start does not hang, the
// defaults hold, saves hold for the session, and the file is never replaced; the hook is told once.
TEST_F(UserFiles, ASettingsFileThatCannotBeReadIsSaidOnceAndNeverReplaced) {
    const QString folder = QDir::cleanPath(dir() + "../settings");
    const QString file = folder + "/QUOR_KV.ini";
    QStringList told;
    vb::setSettingsNotSavedHook([&](const QString& p, const FileOutcome& why, bool) { told << p + ": " + vb::reasonText(why); });
    for (int kind = 0; kind < 3; ++kind) {
        vb::setSettingsFolder(folder);
        QFile::remove(file);
        QDir(file).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        if (kind == 0) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (kind == 1) {
            ASSERT_TRUE(QDir().mkpath(file));
        } else {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(50 << 20));
        }
        told.clear();
        vb::setSettingsFolder(folder);  // read afresh, as at a start
        EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "son", "1"), "1");
        vb::SaveSetting("QUOR_KV", "init", "son", "0");
        vb::SaveSetting("QUOR_KV", "best", "blocs", "4200");
        EXPECT_FALSE(vb::flushSettings());
        EXPECT_FALSE(vb::flushSettings());
        QCoreApplication::processEvents();
        EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "son", "1"), "0") << "the value holds for the session";
        ASSERT_EQ(told.size(), 1) << kind;
        EXPECT_TRUE(told[0].startsWith(file)) << told[0].toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(kind == 0 ? S_ISFIFO(st.st_mode) : kind == 1 ? S_ISDIR(st.st_mode) : st.st_size == (50 << 20), true)
            << kind;
    }
    QFile::remove(file);
    QDir(file).removeRecursively();
    vb::setSettingsFolder(folder);
    vb::setSettingsNotSavedHook(nullptr);
}

// A settings write whose sync fails keeps the old file, says it once with the reason, and keeps
// the values for the session and for the next write, which goes through.
TEST_F(UserFiles, AFailedSettingsWriteIsSaidOnceAndTheValuesHold) {
    const QString folder = QDir::cleanPath(dir() + "../settings");
    const QString file = folder + "/QUOR_KV.ini";
    vb::setSettingsFolder(folder);
    vb::SaveSetting("QUOR_KV", "init", "son", "1");
    ASSERT_TRUE(vb::flushSettings());
    QStringList told;
    vb::setSettingsNotSavedHook([&](const QString& p, const FileOutcome& why, bool) { told << p + ": " + vb::reasonText(why); });
    {
        Failing f(vb::WriteStep::Sync, EIO);
        vb::SaveSetting("QUOR_KV", "init", "son", "0");
        EXPECT_FALSE(vb::flushSettings());
        vb::SaveSetting("QUOR_KV", "best", "bricks", "9000");
        EXPECT_FALSE(vb::flushSettings());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(told, QStringList{file + ": " + vb::systemReason(EIO)});
    EXPECT_EQ(iniOnDisk(file, "init/son"), "1");
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "son"), "0");
    EXPECT_TRUE(vb::flushSettings());
    EXPECT_EQ(iniOnDisk(file, "init/son"), "0");
    EXPECT_EQ(iniOnDisk(file, "best/bricks"), "9000");
    EXPECT_EQ(entries(folder), QStringList{"QUOR_KV.ini"});
    vb::setSettingsNotSavedHook(nullptr);
}

// Root (sudo -E) in a home owned by another account: every folder and file the program makes
// there (the data and settings folders and what is above them, the files, the locks) goes to
// the owner of the nearest folder above it in the home, so that the user can read, change and
// delete them. In a home of root's they stay root's.
TEST_F(UserFiles, WhatRootMakesInAnotherAccountsHomeIsThatAccounts) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root gives a file away";
    struct Case {
        const char* what;
        uid_t home;
        uid_t local;  // of a ".local" already there, or 0 for none
        uid_t data, config;  // owners expected of what is made under ".local" and ".config"
    };
    const Case cases[] = {
        {"another account's home", 65534, 0, 65534, 65534},
        {"a folder of a third account in it", 65534, 4242, 4242, 65534},
        {"a home of root's", 0, 0, 0, 0},
    };
    const QByteArray savedHome = qgetenv("HOME");
    const QString savedSettings = vb::settingsFolder();
    int n = 0;
    for (const Case& c : cases) {
        const QString home = QDir::cleanPath(dir() + QStringLiteral("../home%1").arg(n++));
        ASSERT_TRUE(QDir().mkpath(home));
        ASSERT_EQ(::chown(QFile::encodeName(home).constData(), c.home, c.home), 0);
        if (c.local) {
            ASSERT_TRUE(QDir().mkpath(home + "/.local"));
            ASSERT_EQ(::chown(QFile::encodeName(home + "/.local").constData(), c.local, c.local), 0);
        }
        qputenv("HOME", QFile::encodeName(home));
        const QString data = home + "/.local/share/tabulor/";
        vb::setDataFolder(data);
        vb::setSettingsFolder(home + "/.config/tabulor");
        EXPECT_TRUE(vb::writeLines(data + "bio.txt", {"Ann"})) << c.what;
        EXPECT_TRUE(vb::createEmpty(data + "LOTO")) << c.what;
        vb::SaveSetting("QUOR_KV", "init", "os", "1");
        EXPECT_TRUE(vb::flushSettings()) << c.what;
        uid_t lockOwner = 99;
        {
            const vb::FileLock lock(data + "oth.dat");
            struct stat st {};
            if (lock.held() && ::stat(QFile::encodeName(lock.path()).constData(), &st) == 0) lockOwner = st.st_uid;
        }
        const auto owner = [](const QString& path) -> uid_t {
            struct stat st {};
            return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : 99;
        };
        for (const char* made : {"/.local/share", "/.local/share/tabulor", "/.local/share/tabulor/bio.txt",
                                 "/.local/share/tabulor/LOTO"})
            EXPECT_EQ(owner(home + made), c.data) << c.what << ": " << made;
        EXPECT_EQ(lockOwner, c.data) << c.what;
        for (const char* made : {"/.config", "/.config/tabulor", "/.config/tabulor/QUOR_KV.ini"})
            EXPECT_EQ(owner(home + made), c.config) << c.what << ": " << made;
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(data).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << c.what << ": the data folder for the user alone";
        ASSERT_EQ(::stat(QFile::encodeName(data + "bio.txt").constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u) << c.what;
    }
    qputenv("HOME", savedHome);
    vb::setDataFolder(dataDir());
    vb::setSettingsFolder(savedSettings);
}

// A run as an ordinary user gives nothing away, even in a folder of another account's that it
// may write into: what it makes is its own.
TEST_F(UserFiles, AnOrdinaryUsersFilesStayItsOwn) {
    if (::geteuid() != 0) GTEST_SKIP() << "root plays the other users";
    const QString home = QDir::cleanPath(dir() + "../home");
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_EQ(::chown(QFile::encodeName(home).constData(), 4242, 4242), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(QDir::cleanPath(dir() + "..")).constData(), 0755), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
        qputenv("HOME", QFile::encodeName(home));
        const QString data = home + "/.local/share/tabulor/";
        vb::setDataFolder(data);
        if (!vb::writeLines(data + "bio.txt", {"Ann"})) _exit(3);
        struct stat st {};
        for (const QString& made : {home + "/.local", data, data + "bio.txt"})
            if (::stat(QFile::encodeName(made).constData(), &st) != 0 || st.st_uid != 65534) _exit(4);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
