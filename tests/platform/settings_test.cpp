// The settings store writes behind: a save holds at once in memory, the file follows about a
// second later, when a window closes and when the program quits.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/form.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "support/fixture.h"

namespace {

class SettingsTest : public AppFixture {
protected:
    QString file() const { return QDir::cleanPath(dir() + QStringLiteral("../settings/QUOR_KV.ini")); }
    // What the file holds, read apart from the store.
    QString onDisk(const char* key) const { return iniOnDisk(file(), QString::fromLatin1(key)); }
    static void save(const char* key, const QString& value) {
        const QString k = QString::fromLatin1(key);
        vb::SaveSetting(QStringLiteral("QUOR_KV"), k.section(QLatin1Char('/'), 0, 0), k.section(QLatin1Char('/'), 1), value);
    }
};

TEST_F(SettingsTest, ManySavesHoldAtOnceAndReachTheFileBehind) {
    for (int i = 1; i <= 1000; ++i) save("pia/nlt", QString::number(i));
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "pia", "nlt"), "1000");
    EXPECT_EQ(vb::GetSettingLong("QUOR_KV", "pia", "nlt", 0), 1000);
    EXPECT_FALSE(QFile::exists(file())) << "a save wrote the file at once";

    // The event loop writes it, once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return onDisk("pia/nlt") == "1000"; }, 5000));
    // The next saves wait for about a second after that write.
    QElapsedTimer since;
    since.start();
    save("pia/nlt", "1001");
    QCoreApplication::processEvents();
    if (since.elapsed() < 500) {
        EXPECT_EQ(onDisk("pia/nlt"), "1000");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return onDisk("pia/nlt") == "1001"; }, 5000));
}

TEST_F(SettingsTest, AClosingWindowWritesWhatWasSaved) {
    Forms::registerForm(QStringLiteral("w"), [] { return new Form(QStringLiteral("w")); });
    const struct {
        const char* how;
        void (*close)();
    } cases[] = {
        {"unload", [] { Forms::unload(QStringLiteral("w")); }},
        {"closed by the user", [] { Forms::find(QStringLiteral("w"))->close(); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        Forms::show(QStringLiteral("w"));
        save("init/os", QString::number(++n));
        ASSERT_NE(onDisk("init/os"), QString::number(n)) << c.how;
        c.close();
        EXPECT_EQ(onDisk("init/os"), QString::number(n)) << c.how;
    }
}

// The program quits through its event loop; a child process does it, so this one goes on.
TEST_F(SettingsTest, QuittingWritesWhatWasSaved) {
    ASSERT_TRUE(vb::flushSettings());
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(30);
        save("init/kk", "65");
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(onDisk("init/kk"), "65");
}

// A write behind that cannot be made whole (here a full disk: every write past 64 bytes fails)
// leaves the file as it was and keeps the values for the next write.
TEST_F(SettingsTest, AFailedWriteBehindKeepsTheFileAndTheValues) {
    save("init/os", "1");
    ASSERT_TRUE(vb::flushSettings());
    const QByteArray old = [&] {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    save("tir/sm", QString(200, 'x'));
    QTest::qWait(1500);  // the write behind comes and fails
    QFile f(file());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == old);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "tir", "sm"), QString(200, 'x'));
    ASSERT_TRUE(vb::flushSettings());
    EXPECT_EQ(onDisk("tir/sm"), QString(200, 'x'));
    EXPECT_EQ(onDisk("init/os"), "1");
}

// A write adds what was saved to the file as it stands: keys another copy of the program wrote
// meanwhile stay.
TEST_F(SettingsTest, AWriteKeepsKeysWrittenByAnotherCopy) {
    save("init/os", "1");
    ASSERT_TRUE(vb::flushSettings());
    {
        QSettings other(file(), QSettings::IniFormat);
        other.setValue(QStringLiteral("tir/tirt"), QStringLiteral("40"));
    }
    save("init/os", "0");
    ASSERT_TRUE(vb::flushSettings());
    EXPECT_EQ(onDisk("init/os"), "0");
    EXPECT_EQ(onDisk("tir/tirt"), "40");
}


// ---------------------------------------------------------------- copies of the program

// Another copy of the program: a child process with a store of its own, read afresh from the
// same folder. Its exit status is 0 when `body` answers true.
pid_t otherCopy(const QString& folder, const std::function<bool()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(60);
        vb::setSettingsFolder(folder);
        _exit(body() ? 0 : 1);
    }
    return pid;
}

bool endedWell(pid_t pid) {
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const QString kKv = QStringLiteral("QUOR_KV");

// Two copies saving at once, each write of one taking in what the other wrote: every key of
// both, the better best and the sum of the counts.
TEST_F(SettingsTest, TwoCopiesSavingAtOnceLoseNothing) {
    save("init/os", "1");
    ASSERT_TRUE(vb::flushSettings());  // nothing pending goes with the children
    const QString folder = vb::settingsFolder();
    auto copy = [&](const char* section, int step) {
        return otherCopy(folder, [=] {
            bool ok = true;
            for (int i = 0; i < 100; ++i) {
                vb::SaveSetting(kKv, QLatin1String(section), QStringLiteral("k%1").arg(i), QString::number(i));
                vb::AddSettingCount(kKv, QStringLiteral("pia"), QStringLiteral("nlt"), 1);
                vb::SaveSettingBest(kKv, QStringLiteral("init"), QStringLiteral("blocs"), i * step, vb::Better::Higher);
                ok = vb::flushSettings() && ok;
            }
            return ok;
        });
    };
    const pid_t a = copy("a", 3), b = copy("b", 5);
    EXPECT_TRUE(endedWell(a));
    EXPECT_TRUE(endedWell(b));
    const QSettings ini(file(), QSettings::IniFormat);
    int kept = 0;
    for (int i = 0; i < 100; ++i)
        for (const char* section : {"a", "b"})
            kept += ini.value(QStringLiteral("%1/k%2").arg(QLatin1String(section)).arg(i)).toString() == QString::number(i);
    EXPECT_EQ(kept, 200);
    EXPECT_EQ(ini.value("pia/nlt").toString(), "200");
    EXPECT_EQ(ini.value("init/blocs").toString(), "495");
    EXPECT_EQ(ini.value("init/os").toString(), "1");
}

// A copy open since before another saved: its lesser best leaves the other's, its throws add to
// the other's, and what it shows is what the file holds.
TEST_F(SettingsTest, ACopyOpenSinceBeforeMergesWithWhatAnotherSaved) {
    save("init/os", "1");
    ASSERT_TRUE(vb::flushSettings());
    EXPECT_EQ(vb::GetSetting(kKv, "init", "blocs", "0"), "0");
    EXPECT_TRUE(endedWell(otherCopy(vb::settingsFolder(), [] {
        vb::SaveSettingBest(kKv, "init", "blocs", 500, vb::Better::Higher);
        vb::SaveSettingBest(kKv, "init", "geo", 40, vb::Better::Lower);
        vb::AddSettingCount(kKv, "pia", "nlt", 50);
        vb::SaveSetting(kKv, "init", "drg", "2");
        return vb::flushSettings();
    })));
    // Read again as soon as the other copy wrote, before this one writes anything.
    EXPECT_EQ(vb::GetSetting(kKv, "init", "drg"), "2");
    EXPECT_EQ(vb::SaveSettingBest(kKv, "init", "blocs", 300, vb::Better::Higher), 500);
    EXPECT_EQ(vb::SaveSettingBest(kKv, "init", "geo", 55, vb::Better::Lower), 40);
    EXPECT_EQ(vb::AddSettingCount(kKv, "pia", "nlt", 10), 60);
    ASSERT_TRUE(vb::flushSettings());
    EXPECT_EQ(onDisk("init/blocs"), "500");
    EXPECT_EQ(onDisk("init/geo"), "40");
    EXPECT_EQ(onDisk("pia/nlt"), "60");
    EXPECT_EQ(onDisk("init/drg"), "2");
    EXPECT_EQ(onDisk("init/os"), "1");
    // A better one of this copy replaces it; a lowest best of 0 counts as none.
    EXPECT_EQ(vb::SaveSettingBest(kKv, "init", "blocs", 700, vb::Better::Higher), 700);
    EXPECT_EQ(vb::SaveSettingBest(kKv, "init", "geo", 30, vb::Better::Lower), 30);
    save("init/none", "0");
    EXPECT_EQ(vb::SaveSettingBest(kKv, "init", "none", 90, vb::Better::Lower), 90);
    ASSERT_TRUE(vb::flushSettings());
    EXPECT_EQ(onDisk("init/blocs"), "700");
    EXPECT_EQ(onDisk("init/geo"), "30");
    EXPECT_EQ(onDisk("init/none"), "90");
}

// Kills in the middle of settings saves: the file is always whole, and nothing is left but the
// writer's marked scratch and lock beside it, which start-up clears; the temporary folder stays
// empty.
TEST_F(SettingsTest, AKillDuringASaveLeavesTheFileWholeAndNoCopy) {
    save("init/os", "1");
    save("tir/sm", QString(20000, 'z'));
    ASSERT_TRUE(vb::flushSettings());
    const QString folder = vb::settingsFolder(), tmp = dir() + "tmp";
    ASSERT_TRUE(QDir().mkpath(tmp));
    for (int round = 0; round < 9; ++round) {
        const pid_t pid = otherCopy(folder, [&] {
            qputenv("TMPDIR", QFile::encodeName(tmp));
            for (int i = 0;; ++i) {
                vb::SaveSetting(kKv, "tir", "sm", QString(20000 + i, QChar(u'a' + i % 26)));
                vb::AddSettingCount(kKv, "pia", "nlt", 1);
                vb::flushSettings();
            }
            return false;
        });
        ASSERT_GT(pid, 0);
        QTest::qSleep(20 + 13 * round);
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        const QString sm = onDisk("tir/sm");
        ASSERT_GE(sm.size(), 20000) << round;
        EXPECT_EQ(sm, QString(sm.size(), sm[0])) << round << ": a cut value";
        EXPECT_EQ(onDisk("init/os"), "1") << round;
        EXPECT_TRUE(QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty()) << round;
        for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(f == "QUOR_KV.ini" || (f.startsWith(".tabulor-QUOR_KV.ini.") && vb::isOwnLeftoverName(f)))
                << f.toStdString();
    }
    vb::clearStaleFiles(folder);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"QUOR_KV.ini"});
}

// A temporary folder nothing can be written in: the settings are saved all the same.
TEST_F(SettingsTest, AnUnwritableTemporaryFolderDoesNotStopTheSave) {
    const QString tmp = dir() + "tmp";
    ASSERT_TRUE(QDir().mkpath(tmp));
    ASSERT_TRUE(QDir().mkpath(vb::settingsFolder()));
    ::chmod(QFile::encodeName(tmp).constData(), 0555);
    const bool dropped = dacOverride(false);
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    save("init/os", "1");
    const bool unwritable = !QFile(tmp + "/probe").open(QIODevice::WriteOnly);
    const bool flushed = vb::flushSettings();
    if (before.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", before);
    if (dropped) dacOverride(true);
    ::chmod(QFile::encodeName(tmp).constData(), 0755);
    ASSERT_TRUE(unwritable) << "the folder could be written";
    EXPECT_TRUE(flushed);
    EXPECT_EQ(onDisk("init/os"), "1");
}

// Values QSettings wrote read back the same, and the values this store writes read the same in
// QSettings: the files of earlier versions and of this one are one format.
TEST_F(SettingsTest, ValuesReadAndWriteAsQSettingsDoes) {
    const QString values[] = {"plain", "a,b", "x;y", "k=v", " lead", "trail ", "say \"hi\"", "back\\slash",
                              "tab\there", "two\nlines", "@at", "@@two", QString::fromUtf8("é ü € 😀"), "",
                              QString::fromUtf8("\x01" "A"), "#hash", "[bracket]", "%41"};
    {
        QSettings ini(file(), QSettings::IniFormat);
        for (int i = 0; i < int(std::size(values)); ++i) ini.setValue(QStringLiteral("qt/v%1").arg(i), values[i]);
    }
    vb::setSettingsFolder(vb::settingsFolder());  // read afresh, as at a start
    for (int i = 0; i < int(std::size(values)); ++i) {
        EXPECT_EQ(vb::GetSetting(kKv, "qt", QStringLiteral("v%1").arg(i), "<none>"), values[i]) << i;
        vb::SaveSetting(kKv, "mine", QStringLiteral("v%1").arg(i), values[i]);
    }
    ASSERT_TRUE(vb::flushSettings());
    const QSettings ini(file(), QSettings::IniFormat);
    EXPECT_EQ(ini.status(), QSettings::NoError);
    for (int i = 0; i < int(std::size(values)); ++i) {
        EXPECT_EQ(ini.value(QStringLiteral("mine/v%1").arg(i)).toString(), values[i]) << i;
        EXPECT_EQ(ini.value(QStringLiteral("qt/v%1").arg(i)).toString(), values[i]) << i;
    }
}

// What a settings file holds that can be read is read and kept; a line that reads as nothing is
// dropped at the next write, which goes through.
TEST_F(SettingsTest, AnOddFileIsReadAndRewrittenWithWhatItHolds) {
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray kept;     // a line still in the file after the write
        QByteArray dropped;  // never written back
    } cases[] = {
        {"byte order mark", "\xEF\xBB\xBF[init]\nos=1\n[tir]\nsm=4\n", "[init]", "\xEF\xBB\xBF"},
        {"hash comment", "# my settings\n[init]\nos=1\n[tir]\nsm=4\n", "# my settings", "<none>"},
        {"semicolon comment", "[init]\n; note\nos=1 ; the sound\n[tir]\nsm=4\n", "; note", "<none>"},
        {"line without =", "[init]\nos=1\ngarbage\n[tir]\nsm=4\n", "os=1", "garbage"},
        {"NUL bytes", QByteArray("[init]\nos=1\0\0\n\0\0\0\0\n[tir]\nsm=4\n", 31), "os=1", QByteArray(1, '\0')},
        {"CRLF lines", "[init]\r\nos=1\r\n\r\n[tir]\r\nsm=4\r\n", "sm=4", "\r"},
    };
    const QString folder = vb::settingsFolder();
    for (const auto& c : cases) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(c.bytes) == c.bytes.size());
        f.close();
        vb::setSettingsFolder(folder);
        EXPECT_EQ(vb::GetSetting(kKv, "init", "os"), "1") << c.name;
        EXPECT_EQ(vb::GetSetting(kKv, "tir", "sm"), "4") << c.name;
        save("init/kk", "65");
        EXPECT_TRUE(vb::flushSettings()) << c.name;
        QFile g(file());
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        const QByteArray now = g.readAll();
        EXPECT_TRUE(now.contains(c.kept)) << c.name << ": " << now.toStdString();
        EXPECT_FALSE(now.contains(c.dropped)) << c.name << ": " << now.toStdString();
        vb::setSettingsFolder(folder);
        EXPECT_EQ(vb::GetSetting(kKv, "init", "os"), "1") << c.name;
        EXPECT_EQ(vb::GetSetting(kKv, "tir", "sm"), "4") << c.name;
        EXPECT_EQ(vb::GetSetting(kKv, "init", "kk"), "65") << c.name;
    }
}

// A file near the reader's limit is never written past it: the save is refused and said, and the
// file reads at the next start.
TEST_F(SettingsTest, ASaveThatWouldPassTheReadersLimitIsRefusedAndSaid) {
    const QByteArray head = "[init]\nos=1\n\n[big]\nv=";
    QByteArray bytes = head + QByteArray(int(vb::kTextFileLimit) - head.size() - 20, 'x') + "\n";
    ASSERT_TRUE(QDir().mkpath(vb::settingsFolder()));
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }
    QStringList told;
    vb::setSettingsNotSavedHook([&](const QString& p, const vb::FileOutcome& why, bool unreadable) {
        told << QStringLiteral("%1 %2 %3").arg(QFileInfo(p).fileName(), vb::reasonText(why), unreadable ? "unread" : "unsaved");
    });
    vb::setSettingsFolder(vb::settingsFolder());
    EXPECT_EQ(vb::GetSetting(kKv, "init", "os"), "1");
    save("big/w", QString(100, 'y'));
    EXPECT_FALSE(vb::flushSettings());
    QCoreApplication::processEvents();
    EXPECT_EQ(told, QStringList{"QUOR_KV.ini " + vb::reasonText(vb::FileOutcome::of(vb::FileOutcome::Problem::TooLarge)) + " unsaved"});
    EXPECT_EQ(QFileInfo(file()).size(), bytes.size());
    vb::setSettingsNotSavedHook({});
    vb::setSettingsFolder(vb::settingsFolder());
    EXPECT_EQ(vb::GetSetting(kKv, "init", "os"), "1");
}

int failSync(vb::WriteStep step) { return step == vb::WriteStep::Sync ? ENOSPC : 0; }

// A write behind that fails is said as soon as it fails, not at the next save.
TEST_F(SettingsTest, AFailedWriteBehindIsSaidWithoutAnotherSave) {
    QStringList told;
    vb::setSettingsNotSavedHook([&](const QString& p, const vb::FileOutcome& why, bool) { told << p + ": " + vb::reasonText(why); });
    vb::setWriteFailHook(failSync);
    save("init/son", "0");
    const bool said = QTest::qWaitFor([&] { return !told.isEmpty(); }, 5000);
    vb::setWriteFailHook(nullptr);
    vb::setSettingsNotSavedHook({});
    EXPECT_TRUE(said);
    EXPECT_EQ(told, QStringList{file() + ": " + vb::systemReason(ENOSPC)});
}

// The program's end: its last save runs before it ends, and a failure is said while the window
// still shows.
TEST_F(SettingsTest, AFailedSaveAtTheEndIsSaidBeforeTheWindowGoes) {
    ASSERT_TRUE(vb::flushSettings());
    const QString said = dir() + "said";
    Forms::registerForm(QStringLiteral("w"), [] { return new Form(QStringLiteral("w")); });
    const pid_t pid = otherCopy(vb::settingsFolder(), [&] {
        vb::setSettingsNotSavedHook([&](const QString& p, const vb::FileOutcome& why, bool) {
            QFile f(said);
            const Form* w = Forms::find(QStringLiteral("w"));
            const QString line = QStringLiteral("%1 %2: %3").arg(w && w->isVisible() ? "shown" : "gone", p, vb::reasonText(why));
            return f.open(QIODevice::WriteOnly) && f.write(line.toUtf8());
        });
        Forms::show(QStringLiteral("w"));
        vb::setWriteFailHook(failSync);
        save("init/son", "0");
        QTimer::singleShot(0, qApp, [] { Forms::end_program(); });
        QCoreApplication::exec();
        return true;
    });
    EXPECT_TRUE(endedWell(pid));
    QFile f(said);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "nothing said";
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "shown " + file() + ": " + vb::systemReason(ENOSPC));
}
}  // namespace

// Without a folder set by the program, the settings live in $XDG_CONFIG_HOME/tabulor/; a relative
// value is ignored for ~/.config, so nothing lands under the current folder.
TEST_F(SettingsTest, ARelativeXdgConfigHomeLeavesTheSettingsInTheHomeFolder) {
    const QString home = dir() + "home", current = dir() + "current";
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(current));
    const QByteArray savedHome = qgetenv("HOME");
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    const QString savedCurrent = QDir::currentPath();
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", "relconf");
    ASSERT_TRUE(QDir::setCurrent(current));
    vb::setSettingsFolder({});
    save("init/os", "1");
    const bool flushed = vb::flushSettings();
    vb::setSettingsFolder(QDir::cleanPath(dir() + "../settings"));
    QDir::setCurrent(savedCurrent);
    qputenv("HOME", savedHome);
    if (hadXdg) qputenv("XDG_CONFIG_HOME", savedXdg);
    else qunsetenv("XDG_CONFIG_HOME");

    EXPECT_TRUE(flushed);
    EXPECT_EQ(QSettings(home + "/.config/tabulor/QUOR_KV.ini", QSettings::IniFormat).value("init/os").toString(), "1");
    EXPECT_FALSE(QFileInfo::exists(current + "/relconf")) << "the settings followed the current folder";
}
