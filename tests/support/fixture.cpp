/*
 * Each test gets its own world: SetUp points the program, data and settings folders into a fresh
 * temp folder, fixes the locale, random seed, clock and user language, and installs hooks that
 * record dialogs, shell opens, sounds and beeps. TearDown removes those hooks again and leaves the
 * temp folder removable. The file helpers map bare names onto the program or data folder.
 * programFolderReadOnly takes a snapshot of the folder that programFolderUnchanged later compares
 * against, so the two must be called in that order.
 */
#include "fixture.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "core/program_state.h"
#include "core/translation.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/textfile.h"
#include "platform/vbdate.h"

void AppFixture::SetUp() {
    ASSERT_TRUE(tmp_.isValid());
    QDir(tmp_.path()).mkpath(QStringLiteral("prog"));
    vb::setProgramFolder(tmp_.filePath(QStringLiteral("prog")));
    vb::setDataFolder(tmp_.filePath(QStringLiteral("data")));
    vb::setSettingsNotSavedHook({});  // start-up sets it; each test starts without
    vb::setSettingsFolder(tmp_.filePath(QStringLiteral("settings")));
    setLocale("en_US");
    vb::setRandomSeed(1);
    vb::setClock([this] { return now; });
    vb::setDoEventsEnabled(false);
    vb::setUserLangID(0x040C);
    vb::setAppTitle(QStringLiteral("Tabulor"));
    // Each call is recorded before it is answered, so dialogs also lists unexpected ones. Answers
    // are used first in, first out. When none are left, the test fails without stopping and the
    // code under test gets vbCancel.
    vb::setDialogHandler([this](const vb::DialogCall& c) {
        dialogs.push_back(c);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << c.prompt.toStdString();
            return vb::DialogAnswer{vb::vbCancel, {}};
        }
        vb::DialogAnswer a = answers.front();
        answers.pop_front();
        return a;
    });
    vb::setShellHook([this](const QString& t) { shellTargets << t; });
    vb::setSoundHook([this](const QString& p) { sounds << p; });
    vb::setBeepHook([this] { ++beeps; });
    // These statics outlive a single test in the same process, so each test sets them back to
    // zero.
    Module1::des_trad = 0;
    Module1::main_ready = 0;
    Module1::recharge = 0;
    Module1::nb_trad = 0;
    Module1::pi = 0;
}

void AppFixture::TearDown() {
    Forms::reset();
    vb::setSettingsNotSavedHook({});
    vb::flushSettings();  // while the temp folder is still there
    // Answers left over mean the code showed fewer dialogs than the test prepared.
    EXPECT_TRUE(answers.empty()) << answers.size() << " prepared dialog answers were not used";
    vb::setDialogHandler({});
    vb::setShellHook({});
    vb::setSoundHook({});
    vb::setBeepHook({});
    vb::setClock({});
    QLocale::setDefault(QLocale::c());
    vb::setDataFolder({});
    programFolderWritable();  // the temp folder must go whole
}

QString AppFixture::dir() const { return vb::programFolder(); }

namespace {
// ASSERT_TRUE here only returns from this helper: the failure is recorded, but the calling test
// goes on.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A missing or unreadable file gives an empty array, the same as an empty file.
QByteArray read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}
}  // namespace

void AppFixture::writeFile(const QString& name, const QByteArray& bytes) const { write(path(name), bytes); }

QByteArray AppFixture::readFile(const QString& name) const { return read(path(name)); }

QString AppFixture::dataDir() const { return vb::dataFolder(); }

// The data folder may not exist yet, so it is made first.
void AppFixture::writeDataFile(const QString& name, const QByteArray& bytes) const {
    QDir().mkpath(dataDir());
    write(dataPath(name), bytes);
}

QByteArray AppFixture::readDataFile(const QString& name) const { return read(dataPath(name)); }

bool AppFixture::dataExists(const QString& name) const { return QFile::exists(dataPath(name)); }

namespace {
// Names map to contents, hidden and system entries included. A subfolder becomes a fixed marker,
// so its appearance or removal shows, but changes inside it do not.
std::map<QString, QByteArray> filesOf(const QString& folder) {
    std::map<QString, QByteArray> out;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        out[f.fileName()] = f.isFile() ? read(f.absoluteFilePath()) : QByteArray("(not a file)");
    return out;
}
}  // namespace

// Every write bit is stripped, from each file and then from the folder itself. The snapshot is
// taken after that.
void AppFixture::programFolderReadOnly() {
    const auto readOnly = [](const QString& p) {
        QFile(p).setPermissions(QFile(p).permissions() & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                           QFileDevice::WriteGroup | QFileDevice::WriteOther));
    };
    for (const QFileInfo& f : QDir(dir()).entryInfoList(QDir::Files)) readOnly(f.absoluteFilePath());
    readOnly(dir());
    programFiles_ = filesOf(dir());
}

// Only the owner's write bit comes back, on the folder and on each file.
void AppFixture::programFolderWritable() const {
    QFile(dir()).setPermissions(QFile(dir()).permissions() | QFileDevice::WriteOwner);
    for (const QFileInfo& f : QDir(dir()).entryInfoList(QDir::Files))
        QFile(f.absoluteFilePath()).setPermissions(f.permissions() | QFileDevice::WriteOwner);
}

::testing::AssertionResult AppFixture::programFolderUnchanged() const {
    // With a snapshot {a, b} and now {a with new bytes, c}, the maps iterate sorted, giving
    // "program folder: a changed, c added, b removed".
    const auto now = filesOf(dir());
    QStringList changes;
    for (const auto& [name, bytes] : now)
        if (!programFiles_.count(name)) changes << name + QStringLiteral(" added");
        else if (programFiles_.at(name) != bytes) changes << name + QStringLiteral(" changed");
    for (const auto& [name, bytes] : programFiles_)
        if (!now.count(name)) changes << name + QStringLiteral(" removed");
    if (changes.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "program folder: " << changes.join(QStringLiteral(", ")).toStdString();
}

void AppFixture::soundOnMainWindow() {
    // Registering the factory alone builds nothing. Forms::get below creates the form with its
    // "os" box ticked.
    Forms::registerForm(QStringLiteral("Calculator"), [] {
        auto* f = new Form(QStringLiteral("Calculator"));
        f->add(new QCheckBox(QStringLiteral("Son")), QStringLiteral("os"))->setChecked(true);
        return f;
    });
    Forms::get(QStringLiteral("Calculator"));
}

QString AppFixture::shippedFile(const QString& name) {
    // The path is only joined to the build-time source folder. Whether the file exists is not
    // checked.
    return QStringLiteral(TABULOR_SOURCE_DATA "/") + name;
}

bool AppFixture::exists(const QString& name) const { return QFile::exists(path(name)); }

void AppFixture::setLocale(const char* name) const { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }

QString iniOnDisk(const QString& file, const QString& key) {
    // The key splits at its first '/': "Main/Lang" gives section "Main" and name "Lang".
    const QString section = key.section(QLatin1Char('/'), 0, 0), name = key.section(QLatin1Char('/'), 1);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
    QString current;
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2);
        } else if (current == section && line.section(QLatin1Char('='), 0, 0).trimmed() == name) {
            QString v = line.section(QLatin1Char('='), 1).trimmed();
            // One pair of surrounding double quotes is dropped: Lang = "fr" gives fr. The first
            // matching line in the section wins.
            if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return QStringLiteral("<none>");
}

bool dacOverride(bool on) {
    // capget with version 3 fills two data words. CAP_DAC_OVERRIDE is below 32, so it sits in
    // data[0]. Pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    const __u32 bit = 1u << CAP_DAC_OVERRIDE;
    // Turning the bit on needs it in the permitted set. Turning it off is always tried, and the
    // result is whether capset succeeded.
    if (on && !(data[0].permitted & bit)) return false;
    data[0].effective = on ? data[0].effective | bit : data[0].effective & ~bit;
    return syscall(SYS_capset, &header, data) == 0;
}
