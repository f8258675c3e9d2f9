#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/startup.h"
#include "core/translation.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/textfile.h"
#include "support/fixture.h"

namespace {
// A main window whose load step sets the label, as the real one does.
struct LoadingMain : Form {
    LoadingMain() : Form("Calculator") {
        Image1 = add(new ImageControl, "Image1");
        Label2 = add(new QLabel, "Label2");
    }
    void Form_Load() override {
        ++loads;
        Label2->setText("http://load.step/");
    }
    ImageControl* Image1;
    QLabel* Label2;
    static inline int loads = 0;
};
}  // namespace

class StartUp : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        LoadingMain::loads = 0;
        Forms::registerForm("Calculator", [] { return new LoadingMain; });
    }
    LoadingMain* main() { return static_cast<LoadingMain*>(Forms::find("Calculator")); }
    QString label() { return main()->Label2->text(); }
    void writePicture(const QString& name) {
        QPixmap p(8, 6);
        p.fill(Qt::red);
        ASSERT_TRUE(p.save(path(name), "PNG"));
    }
};

TEST_F(StartUp, MissingFileIsCreatedEmptyInTheDataFolderAndTheWindowShows) {
    programFolderReadOnly();
    Module3::Main();
    EXPECT_TRUE(programFolderUnchanged());
    EXPECT_TRUE(dataExists("quor.ini"));
    EXPECT_EQ(readDataFile("quor.ini"), "");
    EXPECT_EQ(QFile::permissions(dataDir()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0)
        << "the data folder is the user's alone";
    ASSERT_NE(main(), nullptr);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_EQ(label(), "http://load.step/");
    EXPECT_EQ(LoadingMain::loads, 1);
}

TEST_F(StartUp, UrlLines) {
    struct Case { QByteArray ini; QString label; };
    const Case cases[] = {
        {"", "http://load.step/"},
        {"nothing here\r\n", "http://load.step/"},
        {"url=\r\n", ""},
        {"url=first\r\nurl= second \r\n", " second "},
        {"url=a=b\n", "a=b"},
        {" url=x\r\nURL=y\r\nUrl=z\r\n", "http://load.step/"},
        {"url=before\r\nother\r\n", "before"},
    };
    for (const auto& c : cases) {
        Forms::restart();
        writeDataFile("quor.ini", c.ini);
        Module3::Main();
        EXPECT_EQ(label(), c.label) << c.ini.toStdString();
    }
    EXPECT_EQ(readDataFile("quor.ini"), "url=before\r\nother\r\n");  // never rewritten
}

TEST_F(StartUp, TheProgramFoldersFileIsReadWhenTheUserHasNone) {
    writeFile("quor.ini", "url=shipped\r\n");
    programFolderReadOnly();
    EXPECT_EQ(Module3::read_ini().url, "shipped");
    writeDataFile("quor.ini", "url=mine\r\n");
    EXPECT_EQ(Module3::read_ini().url, "mine");
    EXPECT_TRUE(programFolderUnchanged());
}

TEST_F(StartUp, LogoLines) {
    writePicture("logo.png");
    writeDataFile("quor.ini", "logo=logo.png\r\nlogo=missing.png\r\nLogo=logo.png\r\nurl=after\r\n");
    Module3::Main();
    EXPECT_EQ(main()->Image1->Picture().size(), QSize(8, 6));  // the missing one kept it
    EXPECT_EQ(label(), "after");
    EXPECT_EQ(LoadingMain::loads, 1);

    Forms::restart();
    writeFile("junk.png", "not a picture");
    writeDataFile("quor.ini", "logo=junk.png\r\n");
    Module3::Main();
    EXPECT_TRUE(main()->Image1->Picture().isNull());

    // A picture the user keeps beside their quor.ini, in the data folder.
    Forms::restart();
    QPixmap mine(5, 4);
    mine.fill(Qt::blue);
    ASSERT_TRUE(mine.save(dataPath("mine.png"), "PNG"));
    writeDataFile("quor.ini", "logo=mine.png\r\n");
    Module3::Main();
    EXPECT_EQ(main()->Image1->Picture().size(), QSize(5, 4));
}

// A data folder that cannot be made (its parent is a file; a read-only folder does not stop root):
// the window shows, and one box names the first file that could not be written and why.
TEST_F(StartUp, NoDataFolderShowsTheWindowAndSaysWhatIsNotSaved) {
    writeDataFile("file", "");
    const QString blocked = dataPath("file/tabulor"), data = dataDir();
    struct Case { QByteArray legacyPersons; const char* named; };
    const Case cases[] = {
        {"Ann\r\n", "bio.txt"},  // an earlier version's persons, which could not be copied
        {{}, "quor.ini"},         // nothing to copy: the empty settings file could not be made
    };
    for (const Case& c : cases) {
        Forms::restart();
        dialogs.clear();
        QFile::remove(path("bio.txt"));
        if (!c.legacyPersons.isEmpty()) writeFile("bio.txt", c.legacyPersons);
        programFolderReadOnly();
        vb::setDataFolder(blocked);
        answer(vb::vbOK);
        Module3::Main();
        ASSERT_NE(main(), nullptr);
        EXPECT_TRUE(main()->isVisible());
        EXPECT_EQ(label(), "http://load.step/");
        EXPECT_TRUE(programFolderUnchanged());
        ASSERT_EQ(dialogs.size(), 1u) << c.named;
        const QString expected = QString::fromUtf8("Le fichier « %1 » n'a pas été enregistré : %2")
                                     .arg(vb::dataFile(QLatin1String(c.named)), vb::systemReason(ENOTDIR));
        EXPECT_EQ(dialogs[0].prompt.toStdString(), expected.toStdString());
        programFolderWritable();
        vb::setDataFolder(data);
    }
}

namespace {
QByteArray phraseRecord(const QByteArray& time) {
    return QByteArray("Phrase.").leftJustified(100, ' ') + QByteArray("Author").leftJustified(100, ' ') +
           time.leftJustified(21, ' ');
}
}  // namespace

// What an earlier version wrote next to the program is copied into the data folder at every start
// that finds the data folder without it, and never over a file the data folder has.
TEST_F(StartUp, FilesLeftNextToTheProgramAreCopiedWhereverTheDataFolderLacksThem) {
    const QByteArray untimed = phraseRecord("") + phraseRecord("");
    const QByteArray timed = phraseRecord("") + phraseRecord("0.0123");
    struct Case { const char* name; QByteArray legacy; bool taken; };
    const Case cases[] = {
        {"bio.txt", "Ann\r\n1990-01-02\r\n10:00\r\n", true},
        {"oth.dat", " 1 \r\n 0 \r\n", true},
        {"LOTO", "jour;date;tirage;\r\n", true},
        {"devises.dat", "USD\r\n1.08\r\n", true},
        {"pic.bmp", "BM picture", true},
        {"quor.ini", "url=mine\r\n", true},
        {"cit.txt", timed, true},          // holds a best time
        {"cit_e.txt", untimed, false},     // as shipped: read from the program folder
    };
    for (const auto& c : cases) writeFile(c.name, c.legacy);
    writeDataFile("oth.dat", " 0 \r\n");  // the user's own already
    programFolderReadOnly();
    Module3::Main();
    for (const auto& c : cases) {
        const QByteArray expected = QByteArray(c.name) == "oth.dat" ? QByteArray(" 0 \r\n") : c.legacy;
        EXPECT_EQ(dataExists(c.name), c.taken || QByteArray(c.name) == "oth.dat") << c.name;
        if (dataExists(c.name)) {
            EXPECT_EQ(readDataFile(c.name), expected) << c.name;
        }
    }
    EXPECT_TRUE(programFolderUnchanged());

    // A later start, after the user played and a rebuild put the shipped files back, keeps the user's.
    writeDataFile("cit.txt", phraseRecord("0.001") + phraseRecord("0.0123"));
    programFolderWritable();
    writeFile("cit.txt", untimed);
    Forms::restart();
    Module3::Main();
    EXPECT_EQ(readDataFile("cit.txt"), phraseRecord("0.001") + phraseRecord("0.0123"));
    EXPECT_EQ(readDataFile("bio.txt"), "Ann\r\n1990-01-02\r\n10:00\r\n");
}

namespace {
// Opens the pipes for writing after a few seconds, so a reader stuck on one is released
// and the test fails instead of hanging.
class PipeWatchdog {
public:
    explicit PipeWatchdog(QStringList pipes) : pipes_(std::move(pipes)), thread_([this] { run(); }) {}
    ~PipeWatchdog() {
        {
            std::lock_guard lock(m_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    bool fired() const { return fired_; }

private:
    void run() {
        std::unique_lock lock(m_);
        if (cv_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; })) return;
        fired_ = true;
        for (int round = 0; round < 50 && !done_; ++round) {
            for (const QString& p : pipes_) {
                const int fd = ::open(QFile::encodeName(p).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
            cv_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; });
        }
    }
    QStringList pipes_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};
}  // namespace

TEST_F(StartUp, NamedPipesAreTreatedAsMissingFiles) {
    for (const char* name : {"trad_quor.dat", "logo.bmp", "prenoms.txt"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0) << name;
    writeFile("quor.ini", "logo=logo.bmp\r\nurl=kept\r\n");
    {
        PipeWatchdog dog({path("trad_quor.dat"), path("logo.bmp"), path("prenoms.txt")});
        Module3::Main();
        Module1::charge_trad();
        EXPECT_FALSE(dog.fired()) << "start-up blocked on a named pipe";
    }
    ASSERT_NE(main(), nullptr);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_EQ(label(), "kept");
    EXPECT_TRUE(main()->Image1->Picture().isNull());

    QFile::remove(path("quor.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("quor.ini")).constData(), 0600), 0);
    Forms::restart();
    PipeWatchdog dog({path("quor.ini")});
    Module3::Main();
    EXPECT_FALSE(dog.fired()) << "start-up blocked on a named pipe";
}
