// The cryptogram: the phrase file, the layout, typing, solving and the window's buttons.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QCheckBox>
#include <QFocusEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <thread>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "core/translation.h"
#include "games/cryptogram/board.h"
#include "games/cryptogram/cit.h"
#include "games/cryptogram/phrase_file.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/textfile.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"
#include "support/fixture.h"

namespace {

using cryptogram::Board;

QByteArray record(const QByteArray& phrase, const QByteArray& author = {}, const QByteArray& time = {}) {
    return phrase.leftJustified(100, ' ') + author.leftJustified(100, ' ') + time.leftJustified(21, ' ');
}

// Author, no author, timed (a quarter of an hour).
QByteArray threeRecords() {
    return record("Qui vivra verra.", "") + record("Je pense, donc je suis.", "Descartes") +
           record("Petit a petit.", "", "0.0104166666666667");
}

class CryptogramTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("cit"), [] { return new cit; });
    }
    // The phrases as shipped, without times; a file holding times is also the user's copy, as an
    // earlier version kept it (the whole file).
    void install(const QByteArray& file) {
        QByteArray shipped = file;
        for (qsizetype at = 0; at + 221 <= shipped.size(); at += 221) shipped.replace(at + 200, 21, QByteArray(21, ' '));
        writeFile(QStringLiteral("cit.txt"), shipped);
        if (shipped != file) writeDataFile(QStringLiteral("cit.txt"), file);
    }
    cit* open(const QByteArray& file) {
        install(file);
        auto* w = Forms::get<cit>(QStringLiteral("cit"));
        w->tm1->setInterval(0);
        return w;
    }
    // Types one key into box k as the user would.
    static void typeKey(cit* w, int k, char key) { QTest::keyClick(w->l[k], key); }
    static QWidget* focusedButton(cit* w) { return w->focusWidget(); }
    static int focused(cit* w) {
        for (int k = 1; k < 112; ++k)
            if (w->focusWidget() == w->l[k]) return k;
        return 0;
    }
    // Types the right letter under every symbol.
    static void solve(cit* w) {
        for (int k = 1; k <= w->board.size(); ++k)
            if (w->board.cell(k).letter && w->board.cell(k).box.isEmpty())
                typeKey(w, k, static_cast<char>(w->solution[k - 1].unicode()));
    }
};

TEST_F(CryptogramTest, StatisticsOfTheFile) {
    auto* w = open(threeRecords());
    EXPECT_EQ(w->t->text(), "3");
    EXPECT_EQ(w->rt->text(), "1");
    EXPECT_EQ(w->tm->text(), "00:15:00");
    // Times read with "." whatever the locale; unreadable ones count as never solved.
    setLocale("fr_FR");
    install(record("A", "", "0.5") + record("B", "", "abc") + record("C", "", "0,25") + record("D", "", "1.25") +
            QByteArray("partial"));
    w->charge();
    EXPECT_EQ(w->t->text(), "4");
    EXPECT_EQ(w->rt->text(), "2");  // 0.5 and 1.25; "0,25" reads as 0
    EXPECT_EQ(w->tm->text(), "21:00:00");  // mean 0.875 day
}

TEST_F(CryptogramTest, WorstReplayTakesTheGreatestTimeTiesToTheLowest) {
    auto* w = open(record("AAA", "", "0.1") + record("BBB", "", "0.3") + record("CCC") + record("DDD", "", "0.3"));
    w->Check2->setChecked(true);
    w->Command2_Click(1);
    EXPECT_EQ(w->n->text(), "2");
    EXPECT_EQ(w->solution, "BBB");
    EXPECT_EQ(w->ms->text(), "07:12:00");
    EXPECT_FALSE(w->Check2->isChecked());
}

// The shipped file is read from the program folder, which stays as it is; the solve writes the
// best time into the user's copy in the data folder, which holds the solved record alone.
TEST_F(CryptogramTest, SolvingStoresOnlyABetterTimeInTheUsersCopy) {
    const QByteArray file = record("\xC9t\xE9 !", "Anon") + "half a record";  // "Été !" in Windows-1252
    auto* w = open(file);
    programFolderReadOnly();
    EXPECT_FALSE(dataExists("cit.txt"));
    ASSERT_EQ(w->solution, QString::fromUtf8("ÉTÉ !"));
    ASSERT_EQ(w->board.size(), 5);
    EXPECT_TRUE(w->c[1]->text() == QString::fromUtf8("É") && !w->l[1]->isEnabled());  // shown, not typed
    now = now.addSecs(90);
    answers.clear();
    typeKey(w, 2, 't');
    EXPECT_TRUE(programFolderUnchanged());
    const QByteArray after = readDataFile("cit.txt");
    ASSERT_EQ(after.size(), 221);
    EXPECT_EQ(after.left(200), file.left(200));
    const double stored = vb::Val(QString::fromLatin1(after.mid(200, 21)));
    EXPECT_NEAR(stored * 86400, 90, 1e-6);
    EXPECT_EQ(cryptogram::timeField(stored).trimmed(), after.mid(200, 21).trimmed());
    EXPECT_EQ(w->rt->text(), "1");  // read back from the user's copy
    EXPECT_EQ(w->tm->text(), "00:01:30");
    EXPECT_EQ(w->focusWidget(), w->Command2[0]);

    // A slower solve keeps the stored time; a faster one replaces it.
    w->Command2_Click(0);
    now = now.addSecs(200);
    typeKey(w, 2, 't');
    EXPECT_EQ(readDataFile("cit.txt"), after);
    w->Command2_Click(0);
    now = now.addSecs(30);
    typeKey(w, 2, 't');
    EXPECT_NEAR(vb::Val(QString::fromLatin1(readDataFile("cit.txt").mid(200, 21))) * 86400, 30, 1e-6);
    EXPECT_TRUE(programFolderUnchanged());
}

// The phrases are always the shipped file's: a later version's new and corrected phrases reach a
// player whose copy holds best times. Each time follows its phrase by the phrase's text, a
// corrected phrase starts without one, and the copy keeps the times alone (one whose phrase is no
// longer shipped too).
TEST_F(CryptogramTest, ALaterVersionsPhrasesReachAPlayerWhoseCopyHoldsTimes) {
    auto phrase = [](int i) { return QByteArray("Phrase numero ") + QByteArray::number(i) + " ."; };
    // The earlier version's 18 phrases, and the user's copy of that whole file timing 2, 3 and 5.
    QByteArray old;
    for (int i = 1; i <= 18; ++i)
        old += record(phrase(i), "Auteur", i == 2 ? "0.01" : i == 3 ? "0.02" : i == 5 ? "0.03" : "");
    // This version: a new phrase first, phrase 3 corrected, another new phrase last: 20.
    const QByteArray corrected("Phrase corrigee 3 .");
    QByteArray shipped = record("Nouvelle phrase.");
    for (int i = 1; i <= 18; ++i) shipped += record(i == 3 ? corrected : phrase(i), "Auteur");
    shipped += record("Autre nouvelle.");
    writeFile("cit.txt", shipped);
    writeDataFile("cit.txt", old);
    programFolderReadOnly();
    auto* w = Forms::get<cit>(QStringLiteral("cit"));
    w->tm1->setInterval(0);
    EXPECT_EQ(w->t->text(), "20");
    EXPECT_EQ(w->rt->text(), "2");         // phrases 2 and 5
    EXPECT_EQ(w->tm->text(), "00:28:48");  // their mean, 0.02 day
    w->Command2_Click(1);                  // the slowest: phrase 5, now record 6
    EXPECT_EQ(w->num, 6);
    EXPECT_EQ(w->solution, "PHRASE NUMERO 5 .");
    EXPECT_EQ(w->ms->text(), "00:43:12");

    const cryptogram::PhraseFile file(path("cit.txt"), dataPath("cit.txt"));
    const struct { int record; QByteArray text; double time; } shown[] = {
        {1, "Nouvelle phrase.", 0}, {3, phrase(2), 0.01}, {4, corrected, 0}, {6, phrase(5), 0.03},
        {19, phrase(18), 0}, {20, "Autre nouvelle.", 0},
    };
    for (const auto& c : shown) {
        const auto p = file.read(c.record);
        ASSERT_TRUE(p) << c.record;
        EXPECT_EQ(p->phrase.trimmed(), QString::fromLatin1(c.text)) << c.record;
        EXPECT_EQ(p->time, c.time) << c.record;
    }

    // The corrected phrase solved in a minute: the copy holds the timed phrases in the shipped
    // order, then the time of the phrase that went.
    vb::setRandomSeed(3);
    for (int i = 0; i < 400 && w->num != 4; ++i) w->Command2_Click(0);
    ASSERT_EQ(w->num, 4);
    now = now.addSecs(60);
    solve(w);
    EXPECT_EQ(w->rt->text(), "3");
    EXPECT_EQ(readDataFile("cit.txt"), record(phrase(2), "Auteur", "0.01") +
                                           record(corrected, "Auteur", cryptogram::timeField(60.0 / 86400)) +
                                           record(phrase(5), "Auteur", "0.03") + record(phrase(3), "Auteur", "0.02"));
    EXPECT_TRUE(programFolderUnchanged());
}

namespace {
int pausedFd = -1, goFd = -1;
// In the child: the rename waits until the parent says go.
int pauseBeforeRename(vb::WriteStep step) {
    if (step != vb::WriteStep::Rename) return 0;
    char c = 'p';
    if (::write(pausedFd, &c, 1) != 1 || ::read(goFd, &c, 1) != 1) return EIO;
    return 0;
}
}  // namespace

// Best times are stored as the persons are: under the copy's lock, on what the copy holds now,
// keeping the better time of each phrase. Two processes storing times at once lose none; a store
// paused between its read and its rename never puts a worse time back over a better one that
// another process stored meanwhile.
TEST_F(CryptogramTest, BestTimesAreStoredUnderTheCopysLock) {
    constexpr int kPhrases = 12, kRounds = 4;
    QByteArray shipped;
    for (int k = 1; k <= kPhrases; ++k) shipped += record("Phrase " + QByteArray::number(k));
    writeFile("cit.txt", shipped);
    const cryptogram::PhraseFile file(path("cit.txt"), dataPath("cit.txt"));
    // Each process improves the times of its own phrases round after round, and both phrase 1.
    const auto storeAll = [&file](int parity) {
        int failed = 0;
        for (int round = 0; round < kRounds; ++round)
            for (int k = 1; k <= kPhrases; ++k)
                if (k % 2 == parity || k == 1)
                    failed += file.storeBetter(k, (kRounds - round) * 0.01 + k * 1e-4 + parity * 1e-5) ? 0 : 1;
        return failed;
    };
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(storeAll(0) == 0 ? 0 : 1);
    EXPECT_EQ(storeAll(1), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int k = 1; k <= kPhrases; ++k) {
        const auto p = file.read(k);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->time, 0.01 + k * 1e-4 + (k == 1 ? 0 : (k % 2) * 1e-5), 1e-12) << k;
    }

    // The child stores a worse time of phrase 2 and stops before its rename; the parent stores a
    // better one meanwhile, which waits for the child's lock and then wins.
    int paused[2], go[2];
    ASSERT_EQ(::pipe(paused), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t slow = fork();
    ASSERT_GE(slow, 0);
    if (slow == 0) {
        pausedFd = paused[1];
        goFd = go[0];
        vb::setWriteFailHook(pauseBeforeRename);
        _exit(file.storeBetter(2, 0.009) ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(paused[0], &c, 1), 1);
    std::thread release([&go] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        char g = 'g';
        EXPECT_EQ(::write(go[1], &g, 1), 1);
    });
    EXPECT_TRUE(file.storeBetter(2, 0.005));
    release.join();
    ASSERT_EQ(waitpid(slow, &status, 0), slow);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {paused[0], paused[1], go[0], go[1]}) ::close(fd);
    EXPECT_NEAR(file.read(2)->time, 0.005, 1e-12);
    EXPECT_NEAR(file.read(3)->time, 0.01 + 3e-4 + 1e-5, 1e-12) << "another phrase's time stays";
}

// A text shipped twice: the n-th record of that text in the copy stands for the n-th shipped one,
// wherever the shipped file puts them.
TEST_F(CryptogramTest, ARepeatedPhraseKeepsATimeForEachOfItsRecords) {
    writeFile("cit.txt", record("X") + record("Y") + record("X"));
    const cryptogram::PhraseFile file(path("cit.txt"), dataPath("cit.txt"));
    ASSERT_TRUE(file.storeBetter(3, 0.5));
    EXPECT_EQ(readDataFile("cit.txt"), record("X") + record("X", "", cryptogram::timeField(0.5)));
    EXPECT_EQ(file.read(1)->time, 0);
    EXPECT_EQ(file.read(3)->time, 0.5);
    ASSERT_TRUE(file.storeBetter(1, 0.25));
    writeFile("cit.txt", record("X") + record("X") + record("Y"));
    EXPECT_EQ(file.read(1)->time, 0.25);
    EXPECT_EQ(file.read(2)->time, 0.5);
    EXPECT_EQ(file.read(3)->time, 0);
    EXPECT_EQ(file.stats().solved, 2);
}

// A best time that cannot be stored is said lost, naming the user's copy and the system's reason,
// and the window shows what the copy kept: a data folder blocked by a file, a write cut short by
// the file-size limit (as on a full disk).
TEST_F(CryptogramTest, ATimeThatCannotBeStoredIsSaidSo) {
    const QString base = dataDir();
    struct Case { const char* what; int error; };
    for (const Case& c : {Case{"blocked folder", ENOTDIR}, Case{"full disk", EFBIG}}) {
        Forms::restart();
        dialogs.clear();
        const bool full = c.error == EFBIG;
        const QString folder = full ? base + "tabulor/" : base + "blocker/tabulor/";
        vb::setDataFolder(folder);
        if (full) {
            writeDataFile("cit.txt", record("AAA", "", "0.5"));
        } else {
            QDir().mkpath(base);
            QFile blocker(base + "blocker");  // a file where a folder of the data folder's path should be
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        const QString copy = folder + "cit.txt";
        writeFile("cit.txt", record("OUI") + record("AAA"));
        auto* w = Forms::get<cit>(QStringLiteral("cit"));
        w->tm1->setInterval(0);
        for (int i = 0; i < 40 && w->num != 1; ++i) w->Command2_Click(0);
        ASSERT_EQ(w->num, 1);
        const QByteArray before = full ? readDataFile("cit.txt") : QByteArray();
        now = now.addSecs(5);
        rlimit limit{}, small{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        small = limit;
        small.rlim_cur = 300;  // room for one record, not two
        if (full) {
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        answer(vb::vbOK);
        solve(w);
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, handler);
        ASSERT_EQ(dialogs.size(), 1u) << c.what;
        EXPECT_TRUE(dialogs[0].prompt.contains(copy)) << dialogs[0].prompt.toStdString();
        EXPECT_TRUE(dialogs[0].prompt.contains(vb::systemReason(c.error))) << dialogs[0].prompt.toStdString();
        if (full) {
            EXPECT_EQ(readDataFile("cit.txt"), before);
        } else {
            EXPECT_FALSE(QFileInfo::exists(folder)) << c.what;
        }
        EXPECT_EQ(w->rt->text(), full ? "1" : "0") << c.what;
        EXPECT_EQ(focusedButton(w), w->Command2[0]) << c.what;  // the flashes ran their course
    }
}

// "Ràz Historique" that cannot rewrite the user's copy says so, and the times stay.
TEST_F(CryptogramTest, ClearingTimesThatCannotBeWrittenIsSaidSo) {
    writeFile("cit.txt", record("OUI"));
    ASSERT_TRUE(QDir().mkpath(dataPath("cit.txt")));  // no file can take its place
    answer(vb::vbOK);  // said as the window opens: the copy cannot be read
    auto* w = Forms::get<cit>(QStringLiteral("cit"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].prompt.contains(QString::fromUtf8("ne peut pas être lu"))) << dialogs[0].prompt.toStdString();
    answer(vb::vbYes);
    answer(vb::vbOK);
    w->razh_Click();
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_TRUE(dialogs[2].prompt.contains(dataPath("cit.txt"))) << dialogs[2].prompt.toStdString();
    EXPECT_TRUE(dialogs[2].prompt.contains(vb::systemReason(EISDIR))) << dialogs[2].prompt.toStdString();
    EXPECT_TRUE(QFileInfo(dataPath("cit.txt")).isDir());
}

// The flashes of a solved phrase go by the clock, however fast the machine lets events run: 101
// red flashes, each long enough to be seen. A new game, "Ràz Score" or the window's closing ends them.
TEST_F(CryptogramTest, TheFlashesOfASolvedPhraseCanBeSeen) {
    QPointer<cit> w = open(record("Vu"));
    vb::setDoEventsEnabled(true);
    const QColor red = vb::bgr(0xFF);
    std::vector<bool> flash;  // box 1 red at each reading of the clock, which moves 10 ms a reading
    std::function<void()> act;  // what the user does once the clock reaches actAt
    QDateTime actAt;
    int readsAfterClose = 0;
    vb::setClock([&] {
        now = now.addMSecs(10);
        if (w && !w->closed()) flash.push_back(w->l[1]->palette().color(QPalette::Base) == red);
        else ++readsAfterClose;
        if (act && now >= actAt) QTimer::singleShot(0, std::exchange(act, nullptr));
        return now;
    });
    QDateTime start = now;
    solve(w);
    int flashes = 0;
    size_t shortest = flash.size();
    for (size_t k = 0; k < flash.size();) {
        size_t end = k;
        while (end < flash.size() && flash[end] == flash[k]) ++end;
        if (flash[k]) {
            ++flashes;
            shortest = std::min(shortest, end - k);
        }
        k = end;
    }
    EXPECT_EQ(flashes, 101);
    EXPECT_GE(shortest * 10, 20u) << "a flash too short to be seen";
    EXPECT_GE(start.msecsTo(now), 4000);
    EXPECT_FALSE(w->flashing);
    EXPECT_EQ(w->focusWidget(), w->Command2[0]);

    // "Jouer !" half a second into the flashes: they stop, and the new phrase can be typed.
    w->Command2_Click(0);
    start = now;
    actAt = now.addMSecs(500);
    act = [&] { w->Command2_Click(0); };
    solve(w);
    EXPECT_LT(start.msecsTo(now), 700);
    EXPECT_FALSE(w->flashing);
    EXPECT_NE(w->l[1]->palette().color(QPalette::Base), red);
    EXPECT_TRUE(w->board.allLettersEmpty());
    EXPECT_EQ(focused(w), 1);
    typeKey(w, 1, 'v');
    EXPECT_EQ(w->board.cell(1).box, "V");

    // "Ràz Score" half a second into the flashes: they stop, and no box turns red again over
    // the emptied boxes.
    w->Command1_Click();
    start = now;
    actAt = now.addMSecs(500);
    size_t razAt = 0;
    act = [&] {
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        razAt = flash.size();
    };
    solve(w);
    ASSERT_GT(razAt, 0u);
    EXPECT_LT(start.msecsTo(now), 700);
    EXPECT_FALSE(w->flashing);
    EXPECT_TRUE(w->board.allLettersEmpty());
    EXPECT_EQ(w->l[1]->text(), "");
    EXPECT_NE(w->l[1]->palette().color(QPalette::Base), red);
    EXPECT_EQ(focused(w), 1);
    EXPECT_EQ(std::count(flash.begin() + static_cast<std::ptrdiff_t>(razAt), flash.end(), true), 0);
    typeKey(w, 1, 'u');
    EXPECT_EQ(w->board.cell(1).box, "U");

    // The window closed half a second into the flashes: they stop there.
    w->Command1_Click();
    actAt = now.addMSecs(500);
    act = [] { Forms::unload(QStringLiteral("cit")); };
    solve(w);
    EXPECT_EQ(Forms::find(QStringLiteral("cit")), nullptr);
    EXPECT_LE(readsAfterClose, 1);
    vb::setDoEventsEnabled(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// After a solved phrase the focus is on "Jouer !": Enter, or the keypad's Enter, starts the next
// phrase, whose first box then takes the typing.
TEST_F(CryptogramTest, EnterAfterASolvedPhrasePlaysTheNext) {
    for (const Qt::KeyboardModifiers pad : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        SCOPED_TRACE(pad ? "keypad Enter" : "Enter");
        Forms::restart();
        cit* w = open(record("abc") + record("def"));
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        solve(w);
        ASSERT_EQ(w->focusWidget(), w->Command2[0]);
        QTest::keyClick(w->Command2[0], pad ? Qt::Key_Enter : Qt::Key_Return, pad);
        EXPECT_EQ(w->tm1->Interval(), 80);
        EXPECT_TRUE(w->board.allLettersEmpty());
        EXPECT_EQ(focused(w), 1);
        QTest::keyClick(w->l[1], 'd');
        EXPECT_EQ(w->board.cell(1).box, "D");
    }
}

TEST_F(CryptogramTest, TimeFieldsRoundTrip) {
    for (double d : {1.0 / 86400, 1e-9, 0.0104166666666667, 2.5, 1234.56789}) {
        const QByteArray f = cryptogram::timeField(d);
        EXPECT_LE(f.size(), 21);
        EXPECT_DOUBLE_EQ(cryptogram::readTime(f), vb::Val(QString::fromLatin1(f))) << f.constData();
        EXPECT_NEAR(cryptogram::readTime(f), d, d * 1e-14);
    }
    EXPECT_EQ(cryptogram::hms(1.5), "12:00:00");  // a day or more: hours within the day
    EXPECT_EQ(cryptogram::hms(0), "00:00:00");
}

TEST_F(CryptogramTest, ResettingTheHistoryAsksFirst) {
    auto* w = open(threeRecords());
    const QByteArray shipped = readFile("cit.txt");
    answer(vb::vbNo);
    w->razh_Click();
    EXPECT_EQ(readDataFile("cit.txt"), threeRecords());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8("Effacer tout l'historique des temps joués?"));
    EXPECT_EQ(dialogs[0].title, QString::fromUtf8("Citations Cryptées"));
    EXPECT_EQ(dialogs[0].style & 7, vb::vbYesNo);
    answer(vb::vbYes);
    w->razh_Click();
    EXPECT_EQ(readFile("cit.txt"), shipped);  // the shipped file stays
    EXPECT_EQ(readDataFile("cit.txt"), "");   // no time left to keep
    EXPECT_EQ(w->rt->text(), "0");
    EXPECT_EQ(w->tm->text(), "00:00:00");
    EXPECT_EQ(w->t->text(), "3");
}

TEST_F(CryptogramTest, ShippedPhraseFilesParse) {
    for (const char* name : {"cit.txt", "cit_e.txt"}) {
        QFile f(shippedFile(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray all = f.readAll();
        EXPECT_EQ(all.size() % 221, 0) << name;
        const int n = static_cast<int>(all.size() / 221);
        EXPECT_GE(n, 15);
        EXPECT_LE(n, 20);
        int authored = 0;
        for (int k = 0; k < n; ++k) {
            const QByteArray r = all.mid(k * 221, 221);
            const QString phrase = vb::fromCp1252(r.left(100)).trimmed();
            EXPECT_TRUE(std::any_of(phrase.begin(), phrase.end(), [](QChar c) { return c.isLetter(); }));
            EXPECT_EQ(vb::toCp1252(vb::fromCp1252(r)), r);
            EXPECT_EQ(r.mid(200), QByteArray(21, ' '));
            if (!r.mid(100, 100).trimmed().isEmpty()) ++authored;
        }
        EXPECT_GT(authored, 0);
        EXPECT_LT(authored, n);
    }
}

TEST_F(CryptogramTest, LayoutBreaksLinesAndGrowsTheWindow) {
    // A space breaks the line when col + (j - k) + 1 reaches 28; a word longer than a line overflows.
    struct Case { QString phrase; int cell; int left; int top; };
    const Case cases[] = {
        {QString(26, QLatin1Char('A')) + " B", 27, 240, 2100 + 1110},             // 28: the space starts line 2
        {QString(25, QLatin1Char('A')) + " B", 27, 240 + 435 * 26, 2100},         // 27 cells fit
        {QString(40, QLatin1Char('A')), 40, 240 + 435 * 39, 2100},                // no break inside a word
    };
    for (const auto& c : cases) {
        const Board b(c.phrase, 2);
        EXPECT_EQ(b.cell(c.cell).left, c.left) << c.phrase.size();
        EXPECT_EQ(b.cell(c.cell).top, c.top) << c.phrase.size();
    }

    QByteArray five;
    for (int i = 0; i < 5; ++i) five += QByteArray(i ? " " : "") + QByteArray(19, 'A' + i);
    auto* w = open(record(five) + record("Court."));
    w->Command2_Click(1);  // no time stored: a random phrase
    vb::setRandomSeed(1);
    for (int i = 0; i < 40 && w->num != 1; ++i) w->Command2_Click(0);
    ASSERT_EQ(w->num, 1);
    EXPECT_EQ(w->height, 8275);
    for (int i = 0; i < 40 && w->num != 2; ++i) w->Command2_Click(0);
    ASSERT_EQ(w->num, 2);
    EXPECT_EQ(w->height, 8190);
}

TEST_F(CryptogramTest, ALetterStandsUnderOneSymbolAtATime) {
    auto* w = open(record("ABBA CD"));
    const int shift = w->decalage;
    EXPECT_GE(shift, 2);
    EXPECT_LE(shift, 24);
    EXPECT_EQ(w->c[1]->text(), vb::wingdingsText(QString(QChar('A' + shift))));
    EXPECT_EQ(focused(w), 1);
    typeKey(w, 2, 'x');  // under B's symbol: both B cells
    EXPECT_EQ(w->l[2]->text(), "X");
    EXPECT_EQ(w->l[3]->text(), "X");
    EXPECT_EQ(focused(w), 3);
    typeKey(w, 1, 'x');  // X moves from B's symbol to A's
    EXPECT_EQ(w->board.playerText(), "XX ");  // empty boxes give nothing
    EXPECT_EQ(w->l[2]->text(), "");
    typeKey(w, 6, '3');  // not a letter, empty box: nothing, swallowed
    EXPECT_EQ(w->l[6]->text(), "");
    // Arrows: right skips the space cell, up finds no cell above on one line.
    w->l[4]->setFocus();
    QTest::keyClick(w->l[4], Qt::Key_Right);
    EXPECT_EQ(focused(w), 6);
    QTest::keyClick(w->l[6], Qt::Key_Left);
    EXPECT_EQ(focused(w), 4);
    // A box that gets the focus puts its caret at the start, so Delete empties it, and it alone.
    w->l[1]->setCursorPosition(1);
    w->l[1]->selectAll();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w->l[1], &in);
    EXPECT_EQ(w->l[1]->cursorPosition(), 0);
    EXPECT_FALSE(w->l[1]->hasSelectedText());
    QTest::keyClick(w->l[1], Qt::Key_Delete);
    EXPECT_EQ(w->l[1]->text(), "");
    EXPECT_EQ(w->l[4]->text(), "X");
    EXPECT_EQ(w->board.cell(1).box, "");
}

TEST_F(CryptogramTest, UpAndDownFindTheCellInTheSameColumn) {
    // Line 1: 20 letters, a space and a word that breaks; line 2 starts with that space.
    const QString phrase = QString(20, QLatin1Char('A')) + " BBBBBBBB CC 1 D";
    const Board b(phrase, 3);
    ASSERT_EQ(b.cell(21).left, 240);  // the space that starts line 2
    EXPECT_EQ(b.below(1), 0);         // under cell 1 is that space: not a letter box
    EXPECT_EQ(b.below(2), 22);
    EXPECT_EQ(b.above(22), 2);
    EXPECT_EQ(b.below(20), 0);        // line 2 is shorter: nothing further down
    EXPECT_EQ(b.above(36), 16);       // "D" sits under cell 16
    EXPECT_EQ(b.below(14), 0);        // under cell 14 stands "1"
}

TEST_F(CryptogramTest, SosFillsTheFirstWrongBoxAndSolves) {
    auto* w = open(record("OUI"));
    typeKey(w, 1, 'z');
    w->Command4_Click();  // O replaces the wrong Z
    EXPECT_EQ(w->l[1]->text(), "O");
    w->Command4_Click();
    EXPECT_EQ(w->board.playerText(), "OU");
    EXPECT_FALSE(dataExists("cit.txt"));
    now = now.addSecs(5);
    w->Command4_Click();
    EXPECT_FALSE(readDataFile("cit.txt").mid(200).trimmed().isEmpty());
    EXPECT_EQ(w->tm1->Interval(), 0);
    w->Command4_Click();  // all right: nothing
    EXPECT_EQ(w->rt->text(), "1");
}

TEST_F(CryptogramTest, PhraseWithoutLettersAndEmptyFiles) {
    auto* w = open(record("1 + 2 = 3 ?"));
    EXPECT_EQ(focused(w), 0);
    for (int k = 1; k <= 11; ++k) EXPECT_FALSE(w->l[k]->isEnabled());
    now = now.addSecs(100);
    w->tm1_Timer();
    EXPECT_EQ(w->s->text(), "00:00:00");

    // Empty file: zero statistics, no cell, a message in place of the author; both buttons.
    Forms::restart();
    Module1::des_trad = 0;
    auto* e = open(QByteArray());
    EXPECT_EQ(e->t->text(), "0");
    EXPECT_EQ(e->rt->text(), "0");
    EXPECT_EQ(e->tm->text(), "00:00:00");
    EXPECT_FALSE(e->auteur->text().isEmpty());
    EXPECT_TRUE(e->l[1]->isHidden());
    e->Check2->setChecked(true);
    e->Command2_Click(0);
    e->Command2_Click(1);
    EXPECT_TRUE(e->c[1]->isHidden());
    // "Voir la Solution !" says that there is no phrase, as the author's line does.
    answer(vb::vbOK);
    e->Command3_Click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.back().prompt, e->auteur->text());
    EXPECT_EQ(dialogs.back().title, QString::fromUtf8("Citations Cryptées"));

}

// A missing phrase file is said to be missing, in either language, and nothing takes its place:
// once it is installed its phrases show, with the user's times.
TEST_F(CryptogramTest, AMissingPhraseFileIsSaidMissingAndNothingTakesItsPlace) {
    writeFile("trad_quor.dat", "cit\tLe fichier %1 est introuvable.\tThe file %1 cannot be found.\r\n");
    Module1::charge_trad();
    const QByteArray phrases = record("Qui vivra verra.") + record("Petit a petit.");
    writeDataFile("cit.txt", record("Petit a petit.", "", "0.25"));
    for (const auto& [english, name, text] : {std::tuple{0, "cit.txt", "Le fichier %1 est introuvable."},
                                              std::tuple{1, "cit_e.txt", "The file %1 cannot be found."}}) {
        Forms::restart();
        Module1::des_trad = static_cast<int16_t>(english);
        auto* w = Forms::get<cit>(QStringLiteral("cit"));
        const QString said = QString::fromLatin1(text).arg(path(QString::fromLatin1(name)));
        EXPECT_EQ(w->auteur->text(), said);
        EXPECT_EQ(w->t->text(), "0");
        EXPECT_TRUE(w->l[1]->isHidden());
        answer(vb::vbOK);
        w->Command3_Click();
        ASSERT_FALSE(dialogs.empty());
        EXPECT_EQ(dialogs.back().prompt, said);
        EXPECT_FALSE(dataExists("cit_e.txt")) << name;
    }
    EXPECT_EQ(readDataFile("cit.txt"), record("Petit a petit.", "", "0.25"));

    Forms::restart();
    Module1::des_trad = 0;
    writeFile("cit.txt", phrases);
    auto* w = Forms::get<cit>(QStringLiteral("cit"));
    EXPECT_EQ(w->t->text(), "2");
    EXPECT_EQ(w->rt->text(), "1");
    EXPECT_EQ(w->tm->text(), "06:00:00");
}

TEST_F(CryptogramTest, AuthorsOnlyWithoutAuthorsPlaysTheDraw) {
    auto* w = open(record("UN") + record("DEUX") + record("TROIS"));
    w->Check2->setChecked(true);
    for (int i = 0; i < 5; ++i) {
        w->Command2_Click(0);
        EXPECT_GE(w->num, 1);
        EXPECT_EQ(w->auteur->text(), "");
    }
    writeFile("cit.txt", record("UN") + record("DEUX", "Quelqu'un") + record("TROIS"));
    for (int i = 0; i < 5; ++i) {
        w->Command2_Click(0);
        EXPECT_EQ(w->num, 2);
    }
}

TEST_F(CryptogramTest, ClockStartsWithTheFirstLetterAndWrapsTheDay) {
    auto* w = open(record("ABC"));
    now = now.addSecs(50);
    w->tm1_Timer();
    EXPECT_EQ(w->s->text(), "00:00:00");
    typeKey(w, 1, 'a');
    now = now.addSecs(3600 * 25 + 61);
    w->tm1_Timer();
    EXPECT_EQ(w->s->text(), "01:01:01");
    w->Command1_Click();  // "Ràz Score" empties the boxes and restarts
    EXPECT_TRUE(w->board.allLettersEmpty());
    EXPECT_EQ(focused(w), 1);
}

TEST_F(CryptogramTest, ButtonsAndKeys) {
    auto* w = open(record("abc") + record("def"));
    answer(vb::vbOK);
    w->Command3_Click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.back().prompt, w->solution);
    EXPECT_EQ(dialogs.back().title, QString::fromUtf8("Citations Cryptées"));
    // Letters instead of symbols, then a new game by F2 unticks the box.
    w->Check1->setChecked(true);
    w->Check1_Click();
    EXPECT_EQ(w->c[1]->text(), QString(w->board.cell(1).label));
    QTest::keyClick(w->l[2], Qt::Key_F2);
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_EQ(w->c[1]->text(), vb::wingdingsText(QString(w->board.cell(1).label)));
    EXPECT_EQ(w->tm1->Interval(), 80);
}

TEST_F(CryptogramTest, EnglishSessionReadsTheEnglishFile) {
    Module1::des_trad = 1;
    writeFile("cit_e.txt", record("HELLO", "Someone"));
    auto* w = open(record("BONJOUR"));
    EXPECT_EQ(w->fichier, "cit_e.txt");
    EXPECT_EQ(w->solution, "HELLO");
}

TEST_F(CryptogramTest, WingdingsLettersAreDistinctDrawnSymbols) {
    QSet<QString> seen;
    const QStringList families = QFontDatabase::families();
    auto drawn = [&](QChar c) {
        return std::any_of(families.begin(), families.end(),
                           [&](const QString& f) { return QFontMetrics(QFont(f)).inFont(c); });
    };
    for (char ch = 'A'; ch <= 'Z'; ++ch) {
        const QString s = vb::wingdingsText(QString(QChar(ch)));
        ASSERT_EQ(s.size(), 1);
        EXPECT_FALSE(s[0].isLetterOrNumber()) << ch;
        EXPECT_TRUE(drawn(s[0])) << ch;
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 26);
    EXPECT_EQ(vb::wingdingsText("a1 !"), "a1 !");
}

}  // namespace

// A letter box takes one capital letter, by typing only: no paste by any key, no drop; what an
// input method composes goes through typing like a key.
TEST_F(CryptogramTest, BoxesTakeTypedCapitalsOnly) {
    auto* w = open(record("ABBA CD"));
    QGuiApplication::clipboard()->setText(QStringLiteral("QXYZ"));
    struct Route {
        const char* what;
        std::function<void(QLineEdit*)> act;
    } routes[] = {
        {"Shift+Insert", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"Ctrl+V", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier); }},
        {"Paste key",
         [](QLineEdit* b) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_Paste, Qt::NoModifier);
             QApplication::sendEvent(b, &key);
         }},
        {"drop",
         [](QLineEdit* b) {
             QMimeData data;
             data.setText(QStringLiteral("hello"));
             const QPointF at(b->width() / 2.0, b->height() / 2.0);
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(b, &enter);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(b, &drop);
         }},
        {"composed accented letter",
         [](QLineEdit* b) {
             QInputMethodEvent composed;
             composed.setCommitString(QString::fromUtf8("ê"));
             QApplication::sendEvent(b, &composed);
         }},
    };
    for (const Route& r : routes) {
        w->l[2]->setFocus();
        r.act(w->l[2]);
        EXPECT_EQ(w->l[2]->text(), "") << r.what;
        EXPECT_EQ(w->board.cell(2).box, "") << r.what;
    }
    // A composed plain letter is typed: it stands under every cell of its symbol.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("x"));
    QApplication::sendEvent(w->l[2], &composed);
    EXPECT_EQ(w->l[2]->text(), "X");
    EXPECT_EQ(w->l[3]->text(), "X");
    EXPECT_EQ(focused(w), 3);
}
