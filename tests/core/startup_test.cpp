#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <atomic>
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

TEST_F(StartUp, MissingFileIsCreatedEmptyAndTheWindowShows) {
    Module3::Main();
    EXPECT_TRUE(exists("quor.ini"));
    EXPECT_EQ(readFile("quor.ini"), "");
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
        writeFile("quor.ini", c.ini);
        Module3::Main();
        EXPECT_EQ(label(), c.label) << c.ini.toStdString();
    }
    EXPECT_EQ(readFile("quor.ini"), "url=before\r\nother\r\n");  // never rewritten
}

TEST_F(StartUp, LogoLines) {
    writePicture("logo.png");
    writeFile("quor.ini", "logo=logo.png\r\nlogo=missing.png\r\nLogo=logo.png\r\nurl=after\r\n");
    Module3::Main();
    EXPECT_EQ(main()->Image1->Picture().size(), QSize(8, 6));  // the missing one kept it
    EXPECT_EQ(label(), "after");
    EXPECT_EQ(LoadingMain::loads, 1);

    Forms::restart();
    writeFile("junk.png", "not a picture");
    writeFile("quor.ini", "logo=junk.png\r\n");
    Module3::Main();
    EXPECT_TRUE(main()->Image1->Picture().isNull());
}

TEST_F(StartUp, ReadOnlyFolderStillShowsTheWindow) {
    QFile::setPermissions(dir(), QFile::ReadOwner | QFile::ExeOwner);
    Module3::Main();
    QFile::setPermissions(dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_NE(main(), nullptr);
    EXPECT_TRUE(main()->isVisible());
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
