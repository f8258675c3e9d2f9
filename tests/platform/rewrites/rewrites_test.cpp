// Every rewrite of a user file, driven through the window that makes it: killed in the middle,
// on a full disk and in a read-only folder. The old file stays whole, the program goes on, and
// what the window holds stays.
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "calculator/currency_rates.h"
#include "core/startup.h"
#include "games/cell_puzzle/fkath.h"
#include "games/cryptogram/cit.h"
#include "main_window/main_window_fixture.h"
#include "main_window/widgets.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "platform/vbdate.h"
#include "support/feed_server.h"
#include "tools/biorhythms/bio.h"

namespace {

QByteArray record(const QByteArray& phrase, const QByteArray& time = {}) {
    return phrase.leftJustified(100, ' ') + QByteArray(100, ' ') + time.leftJustified(21, ' ');
}

QByteArray bmp(QColor colour) {
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return bytes;
}

// The file-size limit with SIGXFSZ ignored: every write past it fails, as on a full disk.
class FullDisk {
public:
    explicit FullDisk(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &before_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before_;
        small.rlim_cur = limit;
        ok_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit before_{};
    sighandler_t handler_{};
    bool ok_ = false;
};

bool canCreateIn(const QString& folder) {
    const QByteArray p = QFile::encodeName(folder + QStringLiteral("/.probe"));
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(p.constData());
    return true;
}

// A folder made read-only (0555) for the life of the object.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder) : folder_(std::move(folder)) {
        ::chmod(QFile::encodeName(folder_).constData(), 0555);
        if (canCreateIn(folder_)) dropped_ = dacOverride(false);
        holds_ = !canCreateIn(folder_);
    }
    ~ReadOnlyFolder() {
        if (dropped_) dacOverride(true);
        ::chmod(QFile::encodeName(folder_).constData(), 0755);
    }
    bool holds() const { return holds_; }

private:
    QString folder_;
    bool dropped_ = false, holds_ = false;
};

class Rewrites;

// One rewrite of a user file, as a window makes it.
struct Case {
    const char* name;
    QStringList files;         // below the test's root: "data/..." or "settings/..."
    const char* readOnly;      // the folder made read-only: where the program would write
    rlim_t limit;              // bytes a file may grow to: less than the new file, room for small ones
    std::function<void(Rewrites&)> prepare;  // the old files and the open window
    std::function<void(Rewrites&)> write;    // the window's own path to the rewrite
    std::function<void(Rewrites&)> kept;     // what the window must still hold when it fails
    const char* said = nullptr;              // the file a failed write names in its one box
};

class Folders : public MainWindowTest {
public:
    void SetUp() override {
        MainWindowTest::SetUp();
        Forms::registerForm(QStringLiteral("bio"), [] { return new bio; });
        Forms::registerForm(QStringLiteral("cit"), [] { return new cit; });
        Forms::registerForm(QStringLiteral("fkath"), [] { return new fkath; });
        saved_ = currency_rates::feed();
        currency_rates::feed().url = server.url();
        currency_rates::feed().timeout_ms = 3000;
        server.reply(200, feed_server::feed_xml(30));
    }
    void TearDown() override {
        currency_rates::feed() = saved_;
        MainWindowTest::TearDown();
    }

    QString root() const { return QDir::cleanPath(dir() + QStringLiteral("..")) + QLatin1Char('/'); }
    QByteArray bytes(const QString& file) const {
        QFile f(root() + file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    QStringList listing(std::initializer_list<const char*> folders = {"prog", "data", "settings"}) const {
        QStringList out;
        for (const char* folder : folders)
            for (const QString& f : QDir(root() + QLatin1String(folder)).entryList(QDir::Files | QDir::Hidden))
                out << QLatin1String(folder) + QLatin1Char('/') + f;
        return out;
    }

    // Public doors to the fixture for the cases.
    using AppFixture::answer;
    using AppFixture::dataPath;
    using AppFixture::dialogs;
    using AppFixture::now;
    using AppFixture::writeDataFile;
    using AppFixture::writeFile;
    using MainWindowTest::current;
    using MainWindowTest::start;

    feed_server::OneShotServer server;

private:
    currency_rates::Feed saved_;
};

class Rewrites : public Folders, public ::testing::WithParamInterface<const Case*> {
public:
    std::vector<QByteArray> snapshot() const {
        std::vector<QByteArray> out;
        for (const QString& f : GetParam()->files) {
            out.push_back(bytes(f));
            EXPECT_NE(out.back(), "(missing)") << f.toStdString() << ": a case needs an old file";
        }
        return out;
    }
    // One box named the file and the system's reason, when the case says one.
    void expectSaid(const QString& reason) const {
        if (!GetParam()->said) return;
        ASSERT_EQ(dialogs.size(), 1u);
        const QString file = QDir::toNativeSeparators(root() + QLatin1String(GetParam()->said));
        EXPECT_EQ(dialogs[0].prompt.toStdString(),
                  QString::fromUtf8("Le fichier « %1 » n'a pas été enregistré : %2").arg(file, reason).toStdString());
    }
    void expectOldFiles(const std::vector<QByteArray>& old) const {
        for (size_t i = 0; i < old.size(); ++i)
            EXPECT_EQ(bytes(GetParam()->files[int(i)]), old[i]) << GetParam()->files[int(i)].toStdString();
    }
};

template <class W>
W* shown(const char* name) {
    Forms::show(QLatin1String(name));
    auto* w = qobject_cast<W*>(Forms::find(QLatin1String(name)));
    if (w) Forms::activated(w);
    return w;
}

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

QStringList items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

const QByteArray kPersons = "Ann\r\n01/02/1990\r\n12:00\r\nBob\r\n03/04/1985\r\n06:30\r\n";
const QByteArray kTimed = record("Qui vivra verra.", "0.0104166666666667") + record("Petit a petit.", "0.5");

// Types the right letter under each symbol of the phrase in play.
void solve(cit* w) {
    for (int k = 1; k <= w->board.size(); ++k)
        if (w->board.cell(k).letter && w->board.cell(k).box.isEmpty())
            QTest::keyClick(w->l[k], static_cast<char>(w->solution[k - 1].unicode()));
}

const Case kCases[] = {
    {"rates", {"data/devises.dat"}, "data", 16,
     [](Rewrites& t) {
         t.writeDataFile("devises.dat", "USD\r\n1.1\r\nGBP\r\n0.85\r\n");
         t.start()->curr1_DropDown();
     },
     [](Rewrites&) { click(Rewrites::current()->curr3); },
     [](Rewrites&) {
         // The list opens on what the file kept.
         Rewrites::current()->curr1_DropDown();
         EXPECT_EQ(items(Rewrites::current()->curr1), (QStringList{"USD", "GBP"}));
     },
     "data/devises.dat"},
    {"picture", {"data/pic.bmp"}, "data", 16,
     [](Rewrites& t) {
         t.writeDataFile("pic.bmp", bmp(Qt::blue));
         t.start();
         QImage img(30, 20, QImage::Format_RGB32);
         img.fill(QColor(10, 200, 30));
         QGuiApplication::clipboard()->setImage(img);
     },
     [](Rewrites&) { QTest::keyClick(Rewrites::current()->fp[1], Qt::Key_V, Qt::ControlModifier); },
     // Shown for the session, said not to be saved.
     [](Rewrites&) { EXPECT_EQ(Rewrites::current()->fp[1]->picture().pixelColor(5, 5), QColor(10, 200, 30)); },
     "data/pic.bmp"},
    {"persons", {"data/bio.txt"}, "data", 16,
     [](Rewrites& t) {
         t.writeDataFile("bio.txt", kPersons);
         auto* w = shown<bio>("bio");
         w->x1->setText("Cid");
         w->x2->setText("05/06/2000");
         w->x3->setText("00:00");
     },
     [](Rewrites&) { click(Forms::get<bio>("bio")->Command5); },
     [](Rewrites&) {
         // Only the persons the file kept are listed.
         auto* w = Forms::get<bio>("bio");
         EXPECT_EQ(items(w->ex[0]), (QStringList{"Ann", "Bob"}));
         EXPECT_EQ(items(w->ex[1]), (QStringList{vb::ShortDate(QDate(1990, 1, 2)), vb::ShortDate(QDate(1985, 3, 4))}));
         EXPECT_EQ(items(w->ex[2]), (QStringList{"12:00", "06:30"}));
     },
     "data/bio.txt"},
    {"phrase time", {"data/cit.txt"}, "data", 16,
     [](Rewrites& t) {
         t.writeFile("cit.txt", record("Ete"));
         t.writeDataFile("cit.txt", record("Zut", "0.5"));  // a time of a phrase no longer shipped
         Forms::get<cit>("cit")->tm1->setInterval(0);
         t.now = t.now.addSecs(90);
     },
     [](Rewrites& t) {
         t.answer(vb::vbOK);  // for the message of a time that could not be stored
         solve(Forms::get<cit>("cit"));
     },
     [](Rewrites& t) {
         auto* w = Forms::get<cit>("cit");
         EXPECT_EQ(w->solution, "ETE");
         EXPECT_EQ(w->rt->text(), "0");  // the statistics read back the file as it stayed
         ASSERT_EQ(t.dialogs.size(), 1u);
         EXPECT_TRUE(t.dialogs[0].prompt.contains(t.dataPath("cit.txt"))) << t.dialogs[0].prompt.toStdString();
     }},
    {"best figure", {"data/oth.dat", "settings/QUOR_KV.ini"}, "data", 16,
     [](Rewrites& t) {
         QByteArray figure;
         for (int k = 0; k < 100; ++k) figure += (k == 0 || k == 1 || k == 2) ? " 1 \r\n" : " 0 \r\n";
         t.writeDataFile("oth.dat", figure);
         vb::SaveSetting("QUOR_KV", "oth", "msc", "3");
         ASSERT_TRUE(vb::flushSettings());
         auto* w = shown<fkath>("fkath");
         click(w->t[44]);
         click(w->t[45]);
     },
     // The settings are written behind: the write reaches the file at the next flush.
     [](Rewrites&) {
         click(Forms::get<fkath>("fkath")->cj);
         vb::flushSettings();
     },
     [](Rewrites&) {
         // The new best lasts for the session, said not to be saved.
         auto* w = Forms::get<fkath>("fkath");
         EXPECT_EQ(w->best, 6);
         EXPECT_EQ(w->t5->text(), "6");
         EXPECT_EQ(cell_puzzle::count(w->Start_Figure), 2);
     },
     "data/oth.dat"},
    // Room for Qt's small lock file beside the settings, not for the settings themselves.
    {"setting", {"settings/QUOR_KV.ini"}, "settings", 256,
     [](Rewrites& t) {
         vb::SaveSetting("QUOR_KV", "tir", "sm", QString(300, 'x'));
         vb::SaveSetting("QUOR_KV", "init", "drg", "1");
         vb::SaveSetting("QUOR_KV", "oth", "msc", "12");
         vb::SaveSetting("QUOR_KV", "tir", "tirt", "40");
         ASSERT_TRUE(vb::flushSettings());
         t.start();
         ASSERT_TRUE(vb::flushSettings());  // what the start-up saves
     },
     [](Rewrites&) {
         Rewrites::current()->os->click();
         vb::flushSettings();
     },
     [](Rewrites& t) {
         EXPECT_TRUE(Rewrites::current()->os->isChecked());
         // The value waits in memory and goes with the next write that can be made whole.
         EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "os"), "1");
         EXPECT_TRUE(vb::flushSettings());
         EXPECT_TRUE(t.bytes("settings/QUOR_KV.ini").contains("os=1")) << t.bytes("settings/QUOR_KV.ini").toStdString();
     }},
};

// Kills the write in a child: the limit with SIGXFSZ at its default action ends the process in
// the middle of writing, as a kill would.
TEST_P(Rewrites, KilledInTheMiddleLeavesTheOldFile) {
    const Case& c = *GetParam();
    c.prepare(*this);
    const auto old = snapshot();
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(30);  // a child stuck on a lock held at the fork ends instead of hanging
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = c.limit;
        setrlimit(RLIMIT_FSIZE, &small);
        c.write(*this);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended by itself, status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    expectOldFiles(old);

    // Unhindered, the same path does rewrite the file, and says nothing: an answer prepared for
    // the message of a failed write stays unused.
    c.write(*this);
    EXPECT_NE(bytes(c.files[0]), old[0]);
    EXPECT_TRUE(dialogs.empty());
    answers.clear();
}

TEST_P(Rewrites, FullDiskKeepsTheOldFileAndGoesOn) {
    const Case& c = *GetParam();
    c.prepare(*this);
    const auto old = snapshot();
    const QStringList before = listing();
    {
        FullDisk full(c.limit);
        ASSERT_TRUE(full.ok());
        if (c.said) answer(vb::vbOK);
        c.write(*this);
    }
    expectOldFiles(old);
    // A lock stands only while a write holds it: the settings' own background save may be
    // holding its lock at this instant.
    const auto scratch = [](QStringList names) {
        names.removeIf([](const QString& n) { return n.contains(QLatin1String("/.tabulor-")) && n.endsWith(QLatin1String(".lock")); });
        return names;
    };
    EXPECT_EQ(scratch(listing()), scratch(before)) << "no scratch file left behind";
    expectSaid(vb::systemReason(EFBIG));
    c.kept(*this);
}

TEST_P(Rewrites, ReadOnlyFolderKeepsTheOldFileAndGoesOn) {
    const Case& c = *GetParam();
    c.prepare(*this);
    const auto old = snapshot();
    {
        ReadOnlyFolder ro(root() + QLatin1String(c.readOnly));
        if (!ro.holds()) GTEST_SKIP() << "this user writes into a 0555 folder and cannot give that up";
        if (c.said) answer(vb::vbOK);
        c.write(*this);
    }
    expectOldFiles(old);
    expectSaid(vb::systemReason(EACCES));
    c.kept(*this);
}

// A file the user made read-only (mode 0444) in a folder the program may write is never replaced:
// the save is said once with the system's reason, and the file keeps its content and its mode.
TEST_P(Rewrites, ReadOnlyFileKeepsItsContentAndSaysWhy) {
    const Case& c = *GetParam();
    c.prepare(*this);
    const auto old = snapshot();
    const QByteArray file = QFile::encodeName(root() + c.files[0]);
    ASSERT_EQ(::chmod(file.constData(), 0444), 0);
    if (c.said) answer(vb::vbOK);
    c.write(*this);
    expectOldFiles(old);
    expectSaid(vb::systemReason(EACCES));
    struct stat st {};
    ASSERT_EQ(::stat(file.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    ::chmod(file.constData(), 0644);  // for what the window keeps to go with the next write
    c.kept(*this);
}

// Clearing the times leaves the user's copy empty, which needs no room on a full disk; a data
// folder that cannot be written keeps the old times, says so, and the window still shows them.
TEST_F(Folders, ClearedTimesNeedNoRoomAndAReadOnlyFolderKeepsThem) {
    writeFile("cit.txt", record("Qui vivra verra.") + record("Petit a petit."));
    writeDataFile("cit.txt", kTimed);
    auto* w = Forms::get<cit>(QStringLiteral("cit"));
    w->tm1->setInterval(0);
    {
        ReadOnlyFolder ro(root() + QStringLiteral("data"));
        if (!ro.holds()) GTEST_SKIP() << "this user writes into a 0555 folder and cannot give that up";
        answer(vb::vbYes);
        answer(vb::vbOK);
        w->razh_Click();
    }
    EXPECT_EQ(bytes("data/cit.txt"), kTimed);
    EXPECT_EQ(w->rt->text(), "2");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(dialogs[1].prompt.contains(dataPath("cit.txt"))) << dialogs[1].prompt.toStdString();
    dialogs.clear();
    {
        FullDisk full(16);
        ASSERT_TRUE(full.ok());
        answer(vb::vbYes);
        w->razh_Click();
    }
    EXPECT_EQ(bytes("data/cit.txt"), "");
    EXPECT_EQ(w->rt->text(), "0");
    EXPECT_EQ(dialogs.size(), 1u);  // the question only
}

// A program folder that cannot be written from the start: the files that the windows create or
// write go to the data folder, and every window opens and works without a message.
TEST_F(Folders, ReadOnlyProgramFolderFromTheStart) {
    const QStringList before = listing({"prog"});
    ReadOnlyFolder ro(root() + QStringLiteral("prog"));
    if (!ro.holds()) GTEST_SKIP() << "this user writes into a 0555 folder and cannot give that up";
    Module3::Main();
    Calculator* c = current();
    ASSERT_TRUE(c && c->isVisible());
    c->curr1_DropDown();
    EXPECT_EQ(c->curr1->count(), 0);
    c->cp->setText(QStringLiteral("75"));
    c->Command64_Click();
    EXPECT_EQ(c->cpv[0]->count(), 0);

    auto* b = shown<bio>("bio");
    b->x1->setText(QStringLiteral("Ann"));
    b->x2->setText(QStringLiteral("01/02/1990"));
    click(b->Command5);
    EXPECT_EQ(items(b->ex[0]), QStringList{"Ann"});
    auto* w = Forms::get<cit>(QStringLiteral("cit"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->t->text(), "0");
    auto* k = shown<fkath>("fkath");
    click(k->t[44]);
    click(k->Command4);  // "Meilleur" without a file keeps the figure
    EXPECT_EQ(cell_puzzle::count(k->Start_Figure), 1);

    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(listing({"prog"}), before);
    EXPECT_EQ(listing({"data"}), (QStringList{"data/bio.txt", "data/devises.dat", "data/quor.ini"}));
    EXPECT_TRUE(bytes("data/bio.txt").startsWith("Ann\r\n"));
}

// A data folder that cannot be made (a file stands where it should be): each save says so once,
// naming its file and the system's reason, and the window shows what was kept or keeps the
// change for the session.
TEST_F(Folders, BlockedDataFolderSaysEachSaveThatFails) {
    writeDataFile("blocker", "");
    vb::setDataFolder(root() + QStringLiteral("data/blocker/tabulor"));
    writeFile("bio.txt", "Ann\r\n01/02/1990\r\n12:00\r\n");  // an earlier version's persons
    struct Save {
        const char* file;
        std::function<void()> act, kept;
    };
    const Save saves[] = {
        {"bio.txt",
         [] {
             auto* w = shown<bio>("bio");
             w->x1->setText("Cid");
             w->x2->setText("05/06/2000");
             click(w->Command5);
         },
         [] { EXPECT_EQ(items(Forms::get<bio>("bio")->ex[0]), QStringList{"Ann"}); }},
        {"bio.txt",
         [] {
             auto* w = Forms::get<bio>("bio");
             w->ex[0]->setCurrentIndex(0);
             click(w->Command3);
         },
         [] { EXPECT_EQ(items(Forms::get<bio>("bio")->ex[0]), QStringList{"Ann"}); }},
        {"pic.bmp",
         [this] {
             start();
             QImage img(30, 20, QImage::Format_RGB32);
             img.fill(QColor(10, 200, 30));
             QGuiApplication::clipboard()->setImage(img);
             QTest::keyClick(current()->fp[1], Qt::Key_V, Qt::ControlModifier);
         },
         [] { EXPECT_EQ(current()->fp[1]->picture().pixelColor(5, 5), QColor(10, 200, 30)); }},
        {"devises.dat", [] { click(current()->curr3); },
         [] {
             current()->curr1_DropDown();
             EXPECT_EQ(current()->curr1->count(), 0);
         }},
        {"oth.dat",
         [] {
             auto* w = shown<fkath>("fkath");
             click(w->t[44]);
             click(w->t[45]);
             click(w->t[46]);
             click(w->cj);  // a new best: the figure is written
             click(w->cj);
             click(w->cj);
         },
         [] {
             auto* w = Forms::get<fkath>("fkath");
             // Beaten at more than one step (three cells make no 13 at once): one box all the same.
             EXPECT_EQ(w->best, 13);  // for the session
             EXPECT_EQ(w->t5->text(), "13");
             EXPECT_EQ(vb::GetSetting("QUOR_KV", "oth", "msc"), "") << "no count without its figure";
         }},
    };
    for (const Save& save : saves) {
        dialogs.clear();
        answer(vb::vbOK);
        save.act();
        ASSERT_EQ(dialogs.size(), 1u) << save.file;
        const QString file = QDir::toNativeSeparators(vb::dataFile(QLatin1String(save.file)));
        EXPECT_EQ(dialogs[0].prompt.toStdString(),
                  QString::fromUtf8("Le fichier « %1 » n'a pas été enregistré : %2")
                      .arg(file, vb::systemReason(ENOTDIR))
                      .toStdString());
        save.kept();
    }
    EXPECT_EQ(bytes("prog/bio.txt"), "Ann\r\n01/02/1990\r\n12:00\r\n");
}

INSTANTIATE_TEST_SUITE_P(EveryUserFile, Rewrites, ::testing::ValuesIn([] {
                             std::vector<const Case*> all;
                             for (const Case& c : kCases) all.push_back(&c);
                             return all;
                         }()),
                         [](const ::testing::TestParamInfo<const Case*>& info) {
                             std::string n = info.param->name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

}  // namespace
