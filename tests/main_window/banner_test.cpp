/*
 * Tests the main window's banner area through the MainWindowTest fixture. Each test gets a window
 * from start() and drives its handlers, either directly or through QTest key and mouse events. It
 * then checks widget state and the side effects the fixture records: shellTargets for opened
 * links, dialogs for messages, and files in the data folder. When a step is expected to show a
 * dialog, its reply is queued with answer() before that step. The picture tests use
 * Forms::restart() and Calculator::reset_run() to make a later start() behave as a new run.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "main_window/widgets.h"
#include "platform/textfile.h"
#include "main_window_fixture.h"
#include "platform/controls.h"

namespace {

using CalculatorBanner = MainWindowTest;

// Compares the button's Button palette role with one fixed colour. The cycle test only relies on
// this flipping on each tick, not on which state counts as lit.
bool lit(const QPushButton* b) { return b->palette().color(QPalette::Button) == vb::bgr(0x80FF); }

TEST_F(CalculatorBanner, CycleOfTheBannerStep) {
    Calculator* c = start(false);
    // banner_tick after each step, and whether the logo is hidden then (4 to 6) or shown (7 to 9).
    const struct {
        int tick;
        bool logoHidden;
    } steps[] = {{1, false}, {2, false}, {3, false}, {4, true},  {5, true}, {6, true},
                 {7, false}, {8, false}, {9, false}, {0, false}, {1, false}};
    // The highlight and picture are taken before the first tick, so the first step is already
    // compared with the starting state.
    bool wasLit = lit(c->pp13);
    auto picture = c->command5_picture();
    // Eleven ticks run past 9 to 0 and then 1, which shows the counter wraps after 9 instead of
    // stopping. Every tick must toggle the highlight and change Command5's picture, so no two
    // consecutive ticks share a state.
    for (const auto& s : steps) {
        c->Timer1_Timer();
        SCOPED_TRACE(s.tick);
        EXPECT_EQ(c->banner_tick(), s.tick);
        EXPECT_EQ(c->Image1->isHidden(), s.logoHidden);
        EXPECT_NE(lit(c->pp13), wasLit);
        // pp23 follows pp13 on every tick.
        EXPECT_EQ(lit(c->pp23), lit(c->pp13));
        EXPECT_NE(c->command5_picture(), picture);
        wasLit = lit(c->pp13);
        picture = c->command5_picture();
    }
}

TEST_F(CalculatorBanner, PlusButtonsAlternateTheirCaptionsInTheLanguageOfTheTick) {
    Calculator* c = start(false);
    c->Timer1_Timer();
    EXPECT_EQ(c->pp13->text(), QStringLiteral("Jeux !"));
    c->Timer1_Timer();
    EXPECT_EQ(c->pp13->text(), QStringLiteral("Plus !"));
    // The language is switched without rebuilding the window, so the captions must come from the
    // tick itself. Setting pp23 to an arbitrary text shows that the next tick overwrites any
    // caption.
    Module1::des_trad = 1;
    c->pp23->setText(QStringLiteral("Extra"));  // whatever the table made of it
    const char* expected[] = {"More!", "Games!", "More!", "Games!"};
    for (const char* e : expected) {
        c->Timer1_Timer();
        EXPECT_EQ(c->pp13->text(), QLatin1String(e));
        EXPECT_EQ(c->pp23->text(), QLatin1String(e));
    }
}

TEST_F(CalculatorBanner, MouseOverThePicturePausesAndTheBackgroundResumes) {
    Calculator* c = start();
    c->show();
    c->voir_s_Click();  // the strip with the picture panel
    EXPECT_EQ(c->Timer1->Interval(), 500);
    // Five ticks move the counter away from its start, so the reset to 1 on mouse-over can be
    // seen.
    for (int i = 0; i < 5; ++i) c->Timer1_Timer();
    // Hovering over the picture panel stops the timer (interval 0) and puts the banner count back
    // to 1.
    QTest::mouseMove(c->fp[1], QPoint(20, 20));
    EXPECT_EQ(c->Timer1->Interval(), 0);
    EXPECT_EQ(c->banner_tick(), 1);  // the cycle starts again
    QTest::mouseMove(c->fp[1], QPoint(30, 20));
    EXPECT_EQ(c->banner_tick(), 1);  // stopped: further moves change nothing

    // Moving over the bare window background brings the interval back to 500.
    QTest::mouseMove(c, QPoint(vb::tw(2900), vb::tw(1700)));  // the background between the keys
    EXPECT_EQ(c->Timer1->Interval(), 500);
    c->fp_MouseMove();
    c->Command5_Click();
    c->pp12_Click();
    // Lets the page change take effect before the last move is sent to p_2.
    QCoreApplication::processEvents();
    QTest::mouseMove(c->p_2, QPoint(40, 200));  // under the page buttons, where no panel stands
    EXPECT_EQ(c->Timer1->Interval(), 500);
}

TEST_F(CalculatorBanner, MarqueeTurnsTheContactLineAndBlinksNew) {
    Calculator* c = start();
    const QString line = c->Label6->text();
    ASSERT_FALSE(line.isEmpty());
    const bool newHidden = c->Label4->isHidden();
    // Each tick moves the first character to the end: "abc" becomes "bca". Label4's visibility
    // flips on every tick.
    c->Timer2_Timer();
    EXPECT_EQ(c->Label6->text(), line.mid(1) + line.left(1));
    EXPECT_NE(c->Label4->isHidden(), newHidden);
    // Together with the tick above, this makes line.size() ticks in all. Every intermediate text
    // differs, and the last tick brings back the original.
    for (int i = 1; i < line.size(); ++i) {
        EXPECT_NE(c->Label6->text(), line);
        c->Timer2_Timer();
    }
    EXPECT_EQ(c->Label6->text(), line);
}

TEST_F(CalculatorBanner, LinksOpenOnlyWebAndMailAddresses) {
    Calculator* c = start();
    c->Label2_Click();
    c->Image1_Click();
    c->Label8_Click();
    c->Label7_Click();
    c->Label6_Click();
    const QStringList expected{QStringLiteral("http://") + Calculator::kSiteFr, QStringLiteral("http://") + Calculator::kSiteFr,
                               QStringLiteral("http://") + Calculator::kSiteFr, Calculator::kGallery, Calculator::kContact};
    ASSERT_EQ(shellTargets.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(QUrl(shellTargets[i]), QUrl(expected[i])) << i;

    // Addresses from "quor.ini" that are empty or not addresses open nothing.
    shellTargets.clear();
    // Label2's text is the target for both Label2 and Image1. None of these entries may open
    // anything.
    for (const char* bad : {"", "not an address", "/etc/passwd", "..", "a b.example.org"}) {
        c->Label2->setText(QLatin1String(bad));
        c->Label2_Click();
        c->Image1_Click();
    }
    EXPECT_TRUE(shellTargets.isEmpty()) << shellTargets.join(QLatin1Char(' ')).toStdString();
    c->Label2->setText(QStringLiteral("other.example.org/page"));
    QTest::mouseClick(c->Label2, Qt::LeftButton);
    EXPECT_EQ(shellTargets, QStringList{QStringLiteral("http://other.example.org/page")});
}

TEST_F(CalculatorBanner, CtrlVPutsTheClipboardPictureInThePanelAndKeepsIt) {
    // The program folder is made read-only and then checked unchanged, so the pasted picture must
    // go to the data folder only.
    programFolderReadOnly();
    Calculator* c = start();
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(QColor(10, 200, 30));
    QGuiApplication::clipboard()->setImage(img);
    QTest::keyClick(c->fp[1], Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(programFolderUnchanged());
    ASSERT_TRUE(dataExists(QStringLiteral("pic.bmp")));
    const QImage saved(dataPath(QStringLiteral("pic.bmp")));
    EXPECT_EQ(saved.size(), img.size());
    EXPECT_EQ(saved.pixelColor(5, 5), QColor(10, 200, 30));
    EXPECT_EQ(c->fp[1]->picture().pixelColor(5, 5), QColor(10, 200, 30));

    // The next start shows it at the first activation.
    Forms::restart();
    Calculator::reset_run();
    c = start();
    EXPECT_EQ(c->fp[1]->picture().pixelColor(5, 5), QColor(10, 200, 30));
}

// A pic.bmp that cannot be shown is said once, with the reason, as the window first shows it; the
// panel keeps its own picture and the file stays as it is.
TEST_F(CalculatorBanner, APictureThatCannotBeShownIsSaidAsTheWindowShows) {
    // what labels the failure, make creates the obstacle at the encoded path, and reason is the
    // expected end of the message.
    struct Case {
        const char* what;
        std::function<void(const QByteArray&)> make;
        QString reason;
    };
    // Four failure cases: a file with a "BM" prefix but no bitmap, a file one byte past the
    // picture limit, a named pipe, and a folder whose reason text comes from the system error
    // EISDIR.
    const Case cases[] = {
        {"not a picture", [](const QByteArray& p) { QFile f(QFile::decodeName(p)); ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("BM not really") > 0); },
         "le contenu du fichier n'est pas reconnu"},
        {"far too large", [](const QByteArray& p) { QFile f(QFile::decodeName(p)); ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(vb::kPictureFileLimit + 1)); },
         "le fichier est bien trop grand"},
        {"a named pipe", [](const QByteArray& p) { ASSERT_EQ(::mkfifo(p.constData(), 0600), 0); },
         "ce n'est pas un fichier ordinaire"},
        {"a folder", [](const QByteArray& p) { ASSERT_EQ(::mkdir(p.constData(), 0700), 0); }, vb::systemReason(EISDIR)},
    };
    // The design picture is taken from a start before any pic.bmp exists.
    const QImage design = start()->fp[1]->picture();
    QDir().mkpath(dataDir());
    // Encoded with QFile::encodeName for the POSIX calls mkfifo, mkdir and rmdir.
    const QByteArray file = QFile::encodeName(dataPath(QStringLiteral("pic.bmp")));
    for (const Case& c : cases) {
        Forms::restart();
        Calculator::reset_run();
        dialogs.clear();
        // Clears what the previous case left: QFile::remove deletes a file or pipe, and rmdir
        // deletes the folder case.
        QFile::remove(dataPath(QStringLiteral("pic.bmp")));
        ::rmdir(file.constData());
        c.make(file);
        // Queued before start() because the message appears while the window first shows.
        answer(vb::vbOK);
        Calculator* w = start();
        ASSERT_EQ(dialogs.size(), 1u) << c.what;
        EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8("Le fichier « %1 » ne peut pas être lu, il est laissé tel quel : %2")
                                         .arg(dataPath(QStringLiteral("pic.bmp")), c.reason))
            << c.what;
        EXPECT_EQ(w->fp[1]->picture(), design) << c.what;
        // A second activation in the same run must not repeat the message.
        Forms::activated(w);  // once a run
        EXPECT_EQ(dialogs.size(), 1u) << c.what;
    }
}

TEST_F(CalculatorBanner, CtrlVWithoutAPictureChangesNothing) {
    writeFile(QStringLiteral("pic.bmp"), QByteArray("not really a bitmap"));
    answer(vb::vbOK);
    Calculator* c = start();  // an unreadable pic.bmp keeps the panel's picture, and is said
    const QImage before = c->fp[1]->picture();
    EXPECT_FALSE(before.isNull());
    // The clipboard holds text, not an image, so Ctrl+V has nothing to paste. Ctrl+W must not
    // change anything either.
    QGuiApplication::clipboard()->setText(QStringLiteral("some text"));
    QTest::keyClick(c->fp[1], Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(c->fp[1], Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(readFile(QStringLiteral("pic.bmp")), QByteArray("not really a bitmap"));
    EXPECT_EQ(c->fp[1]->picture(), before);
}

// The logo is hidden by hand first, so only the click on fp[1] can bring it back.
TEST_F(CalculatorBanner, ClickOnThePanelShowsTheLogo) {
    Calculator* c = start();
    c->show();
    c->Image1->hide();
    QTest::mouseClick(c->fp[1], Qt::LeftButton);
    EXPECT_FALSE(c->Image1->isHidden());
}

}  // namespace
