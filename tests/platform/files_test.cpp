#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <optional>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/textfile.h"
#include "support/fixture.h"

using Files = AppFixture;

TEST_F(Files, ProgramFolderEndsWithSeparator) {
    EXPECT_TRUE(vb::programFolder().endsWith('/'));
    EXPECT_EQ(vb::programFile("x.dat"), dir() + "x.dat");
}

TEST_F(Files, Windows1252RoundTrip) {
    const QByteArray bytes("\x80\x85\xE9\x9C", 4);
    const QString text = vb::fromCp1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("€…éœ"));
    EXPECT_EQ(vb::toCp1252(text), bytes);
    EXPECT_EQ(vb::toCp1252(QString::fromUtf8("α")), "?");
    // Bytes the code page leaves unassigned survive a read and a rewrite.
    const QByteArray unassigned("\x81\x8D\x8F\x90\x9D", 5);
    EXPECT_EQ(vb::toCp1252(vb::fromCp1252(unassigned)), unassigned);
}

TEST_F(Files, LinesEndAtCrCrlfOrLf) {
    struct Case { QByteArray bytes; QStringList lines; };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\nb\rc\n", {"a", "", "b", "c"}},
        {"", {}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases) {
        writeFile("t.txt", c.bytes);
        EXPECT_EQ(vb::readLines(path("t.txt")), c.lines) << c.bytes.toStdString();
    }
    EXPECT_FALSE(vb::readLines(path("missing.txt")).has_value());
}

TEST_F(Files, WritesCrlfInTheCodePage) {
    ASSERT_TRUE(vb::writeLines(path("w.txt"), {QString::fromUtf8("été"), "x"}));
    EXPECT_EQ(readFile("w.txt"), QByteArray("\xE9t\xE9\r\nx\r\n"));
}

TEST_F(Files, FixedRecords) {
    writeFile("r.dat", "aaaabbbbcc");  // two records of 4 and a partial one
    vb::RecordFile f(path("r.dat"), 4);
    EXPECT_EQ(f.count(), 2);
    EXPECT_EQ(f.read(2), QByteArray("bbbb"));
    EXPECT_FALSE(f.read(3).has_value());
    EXPECT_FALSE(f.read(0).has_value());
    ASSERT_TRUE(f.write(4, "zz"));
    EXPECT_EQ(readFile("r.dat"), QByteArray("aaaabbbb    zz  "));
    ASSERT_TRUE(f.write(1, "123456"));
    EXPECT_EQ(f.read(1), QByteArray("1234"));
}

TEST_F(Files, CreateEmptyFollowsNoLink) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("target.txt");
    ASSERT_TRUE(QFile::link(target, path("dangling.txt")));
    EXPECT_FALSE(vb::createEmpty(path("dangling.txt")));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(Files, CreateEmpty) {
    EXPECT_TRUE(vb::createEmpty(path("new.ini")));
    EXPECT_TRUE(exists("new.ini"));
    writeFile("full.ini", "x");
    EXPECT_TRUE(vb::createEmpty(path("full.ini")));
    EXPECT_EQ(readFile("full.ini"), "x");
}

// The data folder is $XDG_DATA_HOME/tabulor/ and the settings' base $XDG_CONFIG_HOME; a value
// unset, empty or relative (which would follow the current folder) is ignored for ~/.local/share
// and ~/.config.
TEST_F(Files, DataAndSettingsFoldersFollowOnlyAnAbsoluteXdgValue) {
    const char* names[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
    std::vector<std::optional<QByteArray>> saved;
    for (const char* n : names) saved.push_back(qEnvironmentVariableIsSet(n) ? std::optional(qgetenv(n)) : std::nullopt);
    vb::setDataFolder({});
    qputenv("HOME", "/home/someone");
    const QString data = "/home/someone/.local/share/tabulor/", config = "/home/someone/.config";
    struct Case { const char* value; QString data, config; };  // value nullptr: unset
    const Case cases[] = {
        {"/elsewhere/base", "/elsewhere/base/tabulor/", "/elsewhere/base"},
        {"/elsewhere/base/", "/elsewhere/base/tabulor/", "/elsewhere/base"},
        {nullptr, data, config},
        {"", data, config},
        {"reldata", data, config},
        {"./reldata", data, config},
        {"~/base", data, config},  // no shell here to expand the tilde
    };
    for (const Case& c : cases) {
        for (const char* n : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            if (c.value) qputenv(n, c.value);
            else qunsetenv(n);
        }
        EXPECT_EQ(vb::dataFolder(), c.data) << (c.value ? c.value : "unset");
        EXPECT_EQ(vb::xdgConfigHome(), c.config) << (c.value ? c.value : "unset");
    }
    EXPECT_EQ(vb::dataFile("bio.txt"), "/home/someone/.local/share/tabulor/bio.txt");
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]) qputenv(names[i], *saved[i]);
        else qunsetenv(names[i]);
    }
    vb::setDataFolder(path("data"));
    EXPECT_EQ(vb::dataFolder(), dir() + "data/");
}

// A file play may change is read from the user's copy, else from the program folder; one in
// neither place is looked for in the data folder, where a file created when missing goes.
TEST_F(Files, UserFileIsTheUsersCopyElseTheShippedOne) {
    writeFile("both.txt", "shipped");
    writeDataFile("both.txt", "mine");
    writeFile("shipped.txt", "shipped");
    writeDataFile("mine.txt", "mine");
    QTemporaryDir elsewhere;
    writeFile("linked.txt", "shipped");
    ASSERT_TRUE(QFile::link(elsewhere.filePath("gone.txt"), dataPath("linked.txt")));
    struct Case { const char* name; QString path; };
    const Case cases[] = {
        {"both.txt", dataPath("both.txt")},
        {"shipped.txt", path("shipped.txt")},
        {"mine.txt", dataPath("mine.txt")},
        {"none.txt", dataPath("none.txt")},
        {"linked.txt", dataPath("linked.txt")},  // the user's entry, though it points nowhere
    };
    for (const auto& c : cases) EXPECT_EQ(vb::userFile(c.name), c.path) << c.name;
}

// The data folder is made by the first write into it, for the user alone; a write elsewhere
// makes no folder.
TEST_F(Files, AWriteIntoTheDataFolderMakesIt) {
    vb::setDataFolder(path("share/deeper/tabulor"));
    ASSERT_FALSE(QFile::exists(dataDir()));
    EXPECT_FALSE(vb::writeLines(path("nowhere/x.txt"), {"x"}));
    EXPECT_FALSE(QFile::exists(path("nowhere")));
    EXPECT_FALSE(QFile::exists(dataDir()));
    ASSERT_TRUE(vb::writeLines(vb::dataFile("w.txt"), {"x"}));
    EXPECT_EQ(readDataFile("w.txt"), "x\r\n");
    const auto mode = QFile::permissions(dataDir());
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(mode & others, 0);
    EXPECT_TRUE(mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    vb::setDataFolder(path("other"));
    EXPECT_TRUE(vb::createEmpty(vb::dataFile("e.txt")));
    EXPECT_TRUE(dataExists("e.txt"));
}

// A file left next to the program is copied into the data folder, whole, and never over an
// entry the data folder has; the program folder keeps its own.
TEST_F(Files, TakeOverCopiesOnlyWhatTheUserHasNot) {
    const QByteArray big(100000, 'b');
    writeFile("new.dat", big);
    writeFile("kept.dat", "old");
    writeDataFile("kept.dat", "users");
    writeFile("linked.dat", "old");
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.filePath("target.dat"), dataPath("linked.dat")));
    QDir().mkpath(path("folder.dat"));
    programFolderReadOnly();
    // Whether it copied; none of these fails.
    const auto copies = [](const char* name) {
        bool copied = false;
        EXPECT_TRUE(vb::takeOver(name, &copied)) << name;
        return copied;
    };
    EXPECT_TRUE(copies("new.dat"));
    EXPECT_FALSE(copies("kept.dat"));
    EXPECT_FALSE(copies("linked.dat"));
    EXPECT_FALSE(copies("folder.dat"));
    EXPECT_FALSE(copies("missing.dat"));
    EXPECT_EQ(readDataFile("new.dat"), big);
    EXPECT_EQ(readDataFile("kept.dat"), "users");
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("target.dat")));
    EXPECT_FALSE(dataExists("folder.dat"));
    EXPECT_FALSE(dataExists("missing.dat"));
    EXPECT_FALSE(copies("new.dat")) << "a second start copies nothing again";
    EXPECT_TRUE(programFolderUnchanged());
}

// Every write returns the system's reason when it fails.
TEST_F(Files, AFailedWriteKeepsTheSystemsReason) {
    writeFile("old.dat", "old");
    writeDataFile("blocker", "");
    QDir().mkpath(path("folder"));
    const QString blocked = dataPath("blocker/tabulor/");  // its parent is a file
    const QString fileAsFolder = dataPath("blocker/");     // a file stands where it should be
    struct Case {
        const char* what;
        QString folder;
        std::function<vb::FileOutcome()> write;
        int error;  // errno of the reason
    };
    const Case cases[] = {
        {"writeBytes", blocked, [&] { return vb::writeBytes(blocked + "a.dat", "a"); }, ENOTDIR},
        {"writeLines", blocked, [&] { return vb::writeLines(blocked + "a.txt", {"a"}); }, ENOTDIR},
        {"createEmpty", blocked, [&] { return vb::createEmpty(blocked + "e.txt"); }, ENOTDIR},
        {"record", blocked, [&] { return vb::RecordFile(blocked + "r.dat", 4).write(2, "ab"); }, ENOTDIR},
        {"record past a folder", blocked, [&] { return vb::RecordFile(dir() + "folder", 4).write(1, "ab"); }, EISDIR},
        {"takeOver", blocked, [&] { return vb::takeOver("old.dat"); }, ENOTDIR},
        {"writeBytes, file as folder", fileAsFolder, [&] { return vb::writeBytes(fileAsFolder + "a.dat", "a"); }, ENOTDIR},
        {"takeOver, file as folder", fileAsFolder, [&] { return vb::takeOver("old.dat"); }, ENOTDIR},
    };
    for (const Case& c : cases) {
        vb::setDataFolder(c.folder);
        EXPECT_EQ(c.write(), vb::FileOutcome::system(c.error)) << c.what;
        EXPECT_EQ(vb::reasonText(c.write()).toStdString(), std::strerror(c.error)) << c.what;
    }
    EXPECT_FALSE(QFile::exists(blocked));
    // Nothing to copy is no failure.
    bool copied = true;
    EXPECT_TRUE(vb::takeOver("missing.dat", &copied));
    EXPECT_FALSE(copied);
}

// A write that fails part-way, as on a full disk: the file-size limit refuses the bytes past it.
// The old file stays whole and the reason is returned.
TEST_F(Files, AWriteCutShortKeepsTheOldFileAndSaysTheFileIsTooLarge) {
    writeFile("keep.txt", "old\r\n");
    struct rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const vb::FileOutcome large = vb::writeLines(path("keep.txt"), QStringList(2000, "a long line of new text"));
    const vb::FileOutcome small200 = vb::writeLines(path("keep.txt"), QStringList(200, "a long line of new text"));
    const vb::FileOutcome fits = vb::writeLines(path("fits.txt"), {"short"});
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(large, vb::FileOutcome::system(EFBIG));
    EXPECT_EQ(small200, vb::FileOutcome::system(EFBIG));
    EXPECT_TRUE(fits);
    EXPECT_EQ(readFile("keep.txt"), "old\r\n");
    EXPECT_EQ(QDir(dir()).entryList({"keep.txt*"}, QDir::Files | QDir::Hidden), QStringList{"keep.txt"});
}

// A real full file system: a small tmpfs mounted in a mount namespace of a child process. The
// rewrite fails on the space it lacks, the old file stays whole and no scratch file is left.
TEST_F(Files, AFullFileSystemKeepsTheOldFileAndSaysSo) {
    const QString mountPoint = path("small");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(30);
        const QByteArray at = QFile::encodeName(mountPoint);
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", at.constData(), "tmpfs", 0, "size=64k") != 0)
            _exit(77);
        const auto fail = [](const char* why) {
            std::fprintf(stderr, "%s\n", why);
            _exit(1);
        };
        const QString file = mountPoint + "/keep.dat";
        if (!vb::writeBytes(file, "old")) fail("the first write failed");
        // Most of the room taken, so that the new file fits only part-way.
        if (!vb::writeBytes(mountPoint + "/filler", QByteArray(40 * 1024, 'f'))) fail("the filler did not fit");
        const vb::FileOutcome w = vb::writeBytes(file, QByteArray(32 * 1024, 'n'));
        if (w != vb::FileOutcome::system(ENOSPC)) fail(("reason: " + vb::reasonText(w).toStdString()).c_str());
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != "old") fail("the old file changed");
        if (QDir(mountPoint).entryList(QDir::Files | QDir::Hidden) != QStringList{"filler", "keep.dat"})
            fail("a scratch file was left");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no small file system can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
