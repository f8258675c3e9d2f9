// The cell puzzle window: clicks and their limit, steps and the best figure, the rule boxes,
// "Alea", the speed, activation, the hidden search and the "Anim" caption in English.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <QDir>

#include "core/translation.h"
#include "games/cell_puzzle/fkath.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "support/fixture.h"

namespace {

using cell_puzzle::Grid;

class FkathTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("fkath"), [] { return new fkath; });
    }
    static fkath* open() {
        Forms::show(QStringLiteral("fkath"));
        auto* w = qobject_cast<fkath*>(Forms::find(QStringLiteral("fkath")));
        if (w) Forms::activated(w);
        return w;
    }
    static void click(fkath* w, int k) { QTest::mouseClick(w->t[k], Qt::LeftButton, {}, w->t[k]->rect().center()); }
    static std::vector<int> red(fkath* w) {
        std::vector<int> r;
        for (int k = 0; k < 100; ++k)
            if (w->isRed(k)) r.push_back(k);
        return r;
    }
    QString setting(const char* section, const char* key) {
        return vb::GetSetting("QUOR_KV", section, key, "missing");
    }
};

TEST_F(FkathTest, ActivationSetsTheBoardRulesAndStoredValues) {
    vb::SaveSetting("QUOR_KV", "init", "vpo", "4");
    vb::SaveSetting("QUOR_KV", "oth", "msc", "17");
    fkath* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Caption(), "Ka'thello");
    EXPECT_EQ(w->s1->text(), "2");
    EXPECT_EQ(w->s2->text(), "3");
    EXPECT_EQ(w->vp->Value(), 4);
    EXPECT_EQ(w->t5->text(), "17");
    EXPECT_EQ(w->best, 17);
    EXPECT_EQ(w->Command7->text(), "Jeu de la Vie");
    EXPECT_TRUE(red(w).empty());
    EXPECT_FALSE(w->Command4->isHidden());
    // A stored speed outside 1..5 leaves the bar as it was.
    vb::SaveSetting("QUOR_KV", "init", "vpo", "9");
    click(w, 5);
    w->Form_Activate();
    EXPECT_EQ(w->vp->Value(), 4);
    EXPECT_TRUE(red(w).empty()) << "activation clears the board";
    EXPECT_EQ(w->Start_Figure[5], 1) << "but keeps the start figure";
    EXPECT_EQ(w->t3->text(), "1");
}

TEST_F(FkathTest, TheEleventhCellIsRefusedWithTheMessage) {
    fkath* w = open();
    w->t[3]->setText("x");
    EXPECT_TRUE(w->t[3]->text().isEmpty()) << "typed text is removed at once";
    for (int k = 0; k < 10; ++k) click(w, k * 7);
    EXPECT_EQ(red(w).size(), 10u);
    answer(vb::vbOK);
    click(w, 99);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, "Pas plus de 10 cases rouges au départ !");
    EXPECT_FALSE(w->isRed(99));
    EXPECT_EQ(red(w).size(), 10u) << "closing our own message box does not clear the board";
    EXPECT_EQ(cell_puzzle::count(w->Start_Figure), 10);
    EXPECT_EQ(w->Start_Figure[99], 0);
    EXPECT_EQ(w->t3->text(), "10");
    EXPECT_EQ(w->t4->text(), "10");
    click(w, 0);  // a click on a red cell turns it white
    EXPECT_FALSE(w->isRed(0));
    EXPECT_EQ(w->t4->text(), "9");
}

TEST_F(FkathTest, ANewBestUnderTheDefaultsWritesTheStartFigure) {
    programFolderReadOnly();
    fkath* w = open();
    click(w, 44);
    click(w, 45);
    QTest::mouseClick(w->cj, Qt::LeftButton);
    EXPECT_EQ(red(w), (std::vector<int>{34, 35, 44, 45, 54, 55}));
    EXPECT_EQ(w->t3->text(), "6");
    EXPECT_EQ(w->t4->text(), "6");
    EXPECT_EQ(w->t5->text(), "6");
    EXPECT_EQ(setting("oth", "msc"), "6");
    Grid fig{};
    cell_puzzle::read_figure(dataPath("oth.dat"), fig);
    EXPECT_EQ(cell_puzzle::count(fig), 2) << "the start figure, not the board";
    EXPECT_EQ(fig[44] + fig[45], 2);

    // The same count under other rules writes nothing, though t5 may rise.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QFile::remove(dataPath("oth.dat"));
    vb::SaveSetting("QUOR_KV", "oth", "msc", "3");
    w->best = 3;
    w->t5->setText("0");
    click(w, 44);
    click(w, 45);
    w->c2->setChecked(true);
    QTest::mouseClick(w->cj, Qt::LeftButton);
    EXPECT_EQ(w->t4->text(), "6");
    EXPECT_EQ(w->t5->text(), "6");
    EXPECT_EQ(setting("oth", "msc"), "3");
    EXPECT_FALSE(dataExists("oth.dat"));

    // Rule texts that do not read count as 0 and as not default.
    w->c2->setChecked(false);
    w->s1->setText("abc");
    QTest::mouseClick(w->cj, Qt::LeftButton);
    EXPECT_FALSE(dataExists("oth.dat"));
    EXPECT_TRUE(programFolderUnchanged());
}

TEST_F(FkathTest, MeilleurReloadsTheFigureAndAShortFileKeepsTheRest) {
    fkath* w = open();
    w->s1->setText("5");
    w->c1->setChecked(true);
    click(w, 90);
    QByteArray bytes;
    for (int k = 0; k < 100; ++k) bytes += k == 12 || k == 13 ? " 1 \r\n" : " 0 \r\n";
    writeDataFile("oth.dat", bytes);
    w->Command4->show();
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_EQ(red(w), (std::vector<int>{12, 13}));
    EXPECT_TRUE(w->t3->text().isEmpty());
    EXPECT_EQ(w->s1->text(), "2");
    EXPECT_FALSE(w->c1->isChecked());
    writeDataFile("oth.dat", " 0 \r\n 1 \r\n");
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_EQ(red(w), (std::vector<int>{1, 12, 13})) << "cells past the short file stay as recorded";
}

TEST_F(FkathTest, MeilleurShowsOnlyUnderTheDefaultRules) {
    fkath* w = open();
    struct Case {
        const char *s1, *s2;
        bool c1, c2, shown;
    } cases[] = {{"4", "3", false, false, false}, {"deux", "3", false, false, false},
                 {"2", "3", true, false, false},  {"2", "3", false, true, false},
                 {"2", "3", false, false, true}};
    for (const Case& c : cases) {
        w->s1->setText(c.s1);
        w->s2->setText(c.s2);
        w->c1->setChecked(c.c1);
        w->c2->setChecked(c.c2);
        EXPECT_EQ(!w->Command4->isHidden(), c.shown) << c.s1 << c.c1 << c.c2;
    }
}

TEST_F(FkathTest, AleaMakesMirroredPairsAndAnimates) {
    fkath* w = open();
    vb::setRandomSeed(7);
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    const auto cells = red(w);
    EXPECT_FALSE(cells.empty());
    for (int k : cells) EXPECT_TRUE(w->isRed(99 - k)) << k;
    EXPECT_EQ(w->Command3->text(), "Stop");
    EXPECT_EQ(w->Timer1->Interval(), 1000);
    // Speed 3 retimes the running animation and is saved.
    w->vp->setValue(3);
    EXPECT_EQ(w->Timer1->Interval(), 333);
    EXPECT_EQ(setting("init", "vpo"), "3");
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_EQ(w->Timer1->Interval(), 0);
    EXPECT_EQ(w->Command3->text(), "Anim");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_TRUE(red(w).empty());
    click(w, 44);
    click(w, 45);
    w->Timer1_Timer();  // a tick is one step
    EXPECT_EQ(red(w).size(), 6u);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_TRUE(red(w).empty());
    EXPECT_EQ(w->t3->text(), "0");
}

TEST_F(FkathTest, ShiftF1ShowsTheSearchWhichASecondPressStops) {
    fkath* w = open();
    w->show();
    QTest::keyClick(w->t[0], Qt::Key_F1);
    EXPECT_TRUE(w->Command6->isHidden());
    QTest::keyClick(w->t[0], Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_FALSE(w->Command6->isHidden());
    EXPECT_FALSE(w->t5->isHidden());
    EXPECT_EQ(w->t6->text(), "10");
    vb::setDoEventsEnabled(true);
    // The second press comes at the search's 60th yield: it has stepped a figure by then.
    std::function<void(int)> press = [&](int yields) {
        QTimer::singleShot(0, w, [&, yields] {
            if (yields < 60) return press(yields + 1);
            EXPECT_EQ(w->search, 1);
            Forms::activated(w);  // skipped while searching
            w->Command6_Click();
        });
    };
    press(1);
    w->Command6_Click();
    vb::setDoEventsEnabled(false);
    EXPECT_EQ(w->search, 0);
    EXPECT_GT(w->best, 0);
    EXPECT_TRUE(dataExists("oth.dat"));
}

// A press that starts the search again while the one just stopped ends its attempt runs no
// second search inside it: it returns at once, and one press more stops the search.
TEST_F(FkathTest, RestartingTheSearchNeverRunsOneInsideAnother) {
    fkath* w = open();
    vb::setDoEventsEnabled(true);
    bool stoppedAgain = false, returnedAtOnce = false;
    QTimer::singleShot(0, w, [&] {
        w->Command6_Click();  // stops
        QTimer::singleShot(0, w, [&] {
            w->Command6_Click();
            stoppedAgain = true;
        });
        w->Command6_Click();  // starts again
        returnedAtOnce = !stoppedAgain;
    });
    w->Command6_Click();
    QCoreApplication::processEvents();
    vb::setDoEventsEnabled(false);
    EXPECT_TRUE(returnedAtOnce) << "a second search ran inside the first";
    EXPECT_TRUE(stoppedAgain);
    EXPECT_EQ(w->search, 0);
}

// A search whose figures take a great many passes lets events run at each one: a press of
// "Search best", the player taking the board back (a cell, "CLS", "Alea", "Meilleur") or the
// window's closing is handled at the next pass and ends the search before any step, and no
// message about the 11th cell comes up for the search's own passes.
TEST_F(FkathTest, ALongSearchEndsAtOnceOnAPressTheBoardOrTheClosing) {
    const struct {
        const char* what;
        std::function<void(fkath*)> act;
    } cases[] = {
        {"Search best", [](fkath* w) { QTest::mouseClick(w->Command6, Qt::LeftButton); }},
        // A red cell, which turns white without the message about the 11th.
        {"a cell", [](fkath* w) { click(w, red(w).empty() ? 45 : red(w).front()); }},
        {"CLS", [](fkath* w) { QTest::mouseClick(w->Command1, Qt::LeftButton); }},
        {"Alea", [](fkath* w) { QTest::mouseClick(w->Command5, Qt::LeftButton); }},
        {"Meilleur", [](fkath* w) { QTest::mouseClick(w->Command4, Qt::LeftButton); }},
        {"closing", [](fkath*) { Forms::unload(QStringLiteral("fkath")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        QPointer<fkath> w = open();
        w->show();
        w->Command6->show();
        w->t6->setText(QStringLiteral("10000"));  // a figure of a thousand passes and more
        vb::setDoEventsEnabled(true);
        int acted = 0;
        // The player acts once the search has made 30 passes: its figure has ten red cells.
        std::function<void(int)> act = [&](int yields) {
            QTimer::singleShot(0, w, [&, yields] {
                if (yields < 30) return act(yields + 1);
                ++acted;
                c.act(w);
            });
        };
        act(1);
        w->Command6_Click();
        vb::setDoEventsEnabled(false);
        EXPECT_EQ(acted, 1);
        EXPECT_TRUE(dialogs.empty()) << dialogs.size() << " messages";
        EXPECT_FALSE(exists("oth.dat")) << "the search stepped a figure after the player acted";
        if (QLatin1String(c.what) == QLatin1String("closing")) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(w.isNull());
            continue;
        }
        ASSERT_TRUE(w);
        EXPECT_EQ(w->search, 0);
        EXPECT_EQ(w->best, 0);
        Forms::unload(QStringLiteral("fkath"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FkathTest, ClosingStopsTheSearch) {
    fkath* w = open();
    vb::setDoEventsEnabled(true);
    QTimer::singleShot(0, [] { Forms::unload(QStringLiteral("fkath")); });
    w->Command6_Click();
    vb::setDoEventsEnabled(false);
    EXPECT_EQ(Forms::find(QStringLiteral("fkath")), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FkathTest, EnglishTextsAndTheAnimCaptionQuirk) {
    // A table that translates "Anim": the translated caption is no longer "Anim", so the
    // first press only stops and sets "Anim"; the second starts.
    writeFile("trad_quor.dat", "fkath\tAnim\tAnimate\r\nfkath\tUn Pas\tOne step\r\n");
    Module1::charge_trad();
    Module1::des_trad = 1;
    fkath* w = open();
    EXPECT_EQ(w->Command3->text(), "Animate");
    EXPECT_EQ(w->Command7->text(), "Game of Life");
    w->Command3_Click();
    EXPECT_EQ(w->Timer1->Interval(), 0);
    EXPECT_EQ(w->Command3->text(), "Anim");
    w->Command3_Click();
    EXPECT_EQ(w->Command3->text(), "Stop");
    EXPECT_EQ(w->Timer1->Interval(), 1000);
    Forms::unload("fkath");

    // The shipped table gives "Anim" no row: its first press works in English.
    ASSERT_TRUE(QFile::remove(path("trad_quor.dat")));
    ASSERT_TRUE(QFile::copy(shippedFile("trad_quor.dat"), path("trad_quor.dat")));
    Module1::charge_trad();
    w = open();
    EXPECT_EQ(w->cj->text(), "One step");
    EXPECT_EQ(w->Command3->text(), "Anim");
    w->Command3_Click();
    EXPECT_EQ(w->Command3->text(), "Stop");
    answer(vb::vbOK);
    for (int k = 0; k < 11; ++k) click(w, k);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, "No more than 10 red cells at the start!");
    Module1::des_trad = 0;
}

TEST_F(FkathTest, EvolutionButtonIsHarmlessWhileTheWindowDoesNotExist) {
    fkath* w = open();
    QTest::mouseClick(w->Command7, Qt::LeftButton);
    EXPECT_EQ(Forms::find(QStringLiteral("evolution")), nullptr);
    EXPECT_EQ(Forms::find(QStringLiteral("fkath")), w);
}

}  // namespace

namespace {
Grid cells(std::initializer_list<int> red) {
    Grid g{};
    for (int k : red) g[k] = 1;
    return g;
}
}  // namespace

// The figure in oth.dat is replaced only by a better one, whatever count the settings kept: a
// count lost (settings that could not be saved) or stale (another copy of the program wrote a
// better figure since) never lets a lesser figure in. The player's {44, 45} is worth 58.
TEST_F(FkathTest, ABestFigureIsReplacedOnlyByABetterOne) {
    struct Case {
        const char* what;
        Grid file;
        const char* stored;  // the count in the settings when the window opens, or nullptr
        bool anotherCopyWrites;  // {44, 55}, worth 64, written after the window opened
        Grid kept;
        int best;
    };
    const Case cases[] = {
        {"count lost", cells({44, 55}), nullptr, false, cells({44, 55}), 64},
        {"another copy's better figure", cells({0, 99}), "3", true, cells({44, 55}), 64},
        {"a worse figure in the file", cells({0, 99}), nullptr, false, cells({44, 45}), 6},
    };
    for (const Case& c : cases) {
        Forms::restart();
        vb::SaveSetting("QUOR_KV", "oth", "msc", c.stored ? c.stored : "0");
        ASSERT_TRUE(cell_puzzle::write_figure(dataPath("oth.dat"), c.file));
        fkath* w = open();
        if (c.anotherCopyWrites) {
            ASSERT_TRUE(cell_puzzle::write_figure(dataPath("oth.dat"), cells({44, 55})));
        }
        click(w, 44);
        click(w, 45);
        QTest::mouseClick(w->cj, Qt::LeftButton);
        EXPECT_EQ(w->t4->text(), "6") << c.what;
        Grid there{};
        cell_puzzle::read_figure(dataPath("oth.dat"), there);
        EXPECT_EQ(there, c.kept) << c.what;
        EXPECT_EQ(w->best, c.best) << c.what;
        EXPECT_EQ(setting("oth", "msc"), QString::number(c.best)) << c.what;
    }
    EXPECT_TRUE(dialogs.empty());
}

// A best whose figure could not be written is said once and holds for the session: the window
// activated again does not fall back to the stored count.
TEST_F(FkathTest, ABlockedBestLastsForTheSession) {
    vb::SaveSetting("QUOR_KV", "oth", "msc", "3");
    fkath* w = open();
    ASSERT_EQ(w->best, 3);
    click(w, 44);
    click(w, 45);
    struct rlimit before {};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    answer(vb::vbOK);
    QTest::mouseClick(w->cj, Qt::LeftButton);
    QTest::mouseClick(w->cj, Qt::LeftButton);  // a better count still: no second box
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].prompt.endsWith(vb::systemReason(EFBIG)));
    const int reached = w->best;
    EXPECT_GT(reached, 6);
    EXPECT_FALSE(dataExists("oth.dat"));
    EXPECT_EQ(setting("oth", "msc"), "3");
    // Another window of the program, then this one again.
    Forms::registerForm(QStringLiteral("other"), [] { return new Form(QStringLiteral("other")); });
    Forms::activated(Forms::get(QStringLiteral("other")));
    w->s1->setText("5");
    Forms::activated(w);
    EXPECT_EQ(w->s1->text(), "2") << "the activation ran";
    EXPECT_EQ(w->best, reached);
    EXPECT_EQ(w->t5->text(), QString::number(reached));
}

// An oth.dat that cannot be read is said once as the window opens and never written over.
TEST_F(FkathTest, AFigureFileThatCannotBeReadIsSaidOnceAndKept) {
    QDir().mkpath(dataDir());
    const QByteArray file = QFile::encodeName(dataPath("oth.dat"));
    struct Case {
        const char* what;
        std::function<void()> make;
        QString reason;
    };
    const Case cases[] = {
        {"a folder", [&file] { ASSERT_EQ(::mkdir(file.constData(), 0700), 0); }, vb::systemReason(EISDIR)},
        {"a named pipe", [&file] { ASSERT_EQ(::mkfifo(file.constData(), 0600), 0); },
         "ce n'est pas un fichier ordinaire"},
    };
    for (const Case& c : cases) {
        Forms::restart();
        dialogs.clear();
        QDir(dataPath("oth.dat")).removeRecursively();
        QFile::remove(dataPath("oth.dat"));
        c.make();
        struct stat before {};
        ASSERT_EQ(::lstat(file.constData(), &before), 0);
        answer(vb::vbOK);
        fkath* w = open();
        ASSERT_EQ(dialogs.size(), 1u) << c.what;
        EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8("Le fichier « %1 » ne peut pas être lu, il est laissé tel quel : %2")
                                         .arg(dataPath("oth.dat"), c.reason))
            << c.what;
        click(w, 44);
        click(w, 45);
        QTest::mouseClick(w->cj, Qt::LeftButton);
        EXPECT_EQ(w->best, 6) << c.what;
        EXPECT_EQ(dialogs.size(), 1u) << c.what;
        struct stat after {};
        ASSERT_EQ(::lstat(file.constData(), &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
    }
}
