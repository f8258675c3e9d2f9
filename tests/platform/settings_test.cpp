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
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/form.h"
#include "platform/platform.h"
#include "support/fixture.h"

namespace {

class SettingsTest : public AppFixture {
protected:
    QString file() const { return QDir::cleanPath(dir() + QStringLiteral("../settings/QUOR_KV.ini")); }
    // What the file holds, read apart from the store.
    QString onDisk(const char* key) const {
        return QSettings(file(), QSettings::IniFormat).value(QString::fromLatin1(key), QStringLiteral("<none>")).toString();
    }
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
