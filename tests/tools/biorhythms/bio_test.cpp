#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/translation.h"
#include "platform/chart.h"
#include "platform/file_lock.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/vbdate.h"
#include "platform/textfile.h"
#include "support/fixture.h"
#include "support/text_box.h"
#include "tools/biorhythms/bio.h"
#include "tools/biorhythms/bio_engine.h"

namespace {
const QByteArray kThree = "Ann\r\n01/02/1990\r\n12:00\r\nBob\r\n03/04/1985\r\n06:30\r\nCid\r\n05/06/2000\r\n00:00\r\n";
}

class BioTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm("bio", [] { return new bio; });
        // The sound switch lives on the main window.
        Forms::registerForm("Calculator", [] {
            auto* f = new Form("Calculator");
            f->add(new QCheckBox("Son"), "os")->setChecked(true);
            return f;
        });
        Forms::get("Calculator");
        writeFile("BOING.WAV", "RIFF");
    }
    bio* open() {
        Forms::show("bio");
        return Forms::get<bio>("bio");
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void choose(bio* w, int index) {
        w->ex[0]->setCurrentIndex(index);
        emit w->ex[0]->activated(index);
    }
    static void fields(bio* w, const QString& name, const QString& date, const QString& time) {
        w->x1->setText(name);
        w->x2->setText(date);
        w->x3->setText(time);
    }
    static QStringList list(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // The date `days` before the fixture's today in the short date format.
    QString daysBefore(int days) const { return vb::ShortDate(now.date().addDays(-days)); }
};

TEST_F(BioTest, MissingFileIsCreatedEmptyAndNothingIsDrawn) {
    programFolderReadOnly();
    bio* w = open();
    EXPECT_TRUE(programFolderUnchanged());
    EXPECT_TRUE(dataExists("bio.txt"));
    EXPECT_EQ(readDataFile("bio.txt"), "");
    EXPECT_EQ(w->ex[0]->count(), 0);
    EXPECT_EQ(w->ch1->ColumnCount(), 0);
    EXPECT_EQ(w->ch1->RowCount(), 300);
    EXPECT_EQ(w->va->text(), vb::ShortDate(QDate(2024, 3, 15)));
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(BioTest, RemovingTheSecondOfThreeKeepsTheOthersWhole) {
    setLocale("fr_FR");
    writeDataFile("bio.txt", kThree);
    bio* w = open();
    ASSERT_EQ(list(w->ex[0]), (QStringList{"Ann", "Bob", "Cid"}));
    choose(w, 1);
    EXPECT_EQ(w->x1->text(), "Bob");
    EXPECT_EQ(w->x2->text(), "03/04/1985");
    EXPECT_EQ(w->x3->text(), "06:30");
    click(w->Command3);
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Ann", "Cid"}));
    EXPECT_EQ(list(w->ex[1]), (QStringList{"01/02/1990", "05/06/2000"}));
    EXPECT_EQ(list(w->ex[2]), (QStringList{"12:00", "00:00"}));
    const QByteArray two = "Ann\r\n1990-02-01\r\n12:00\r\nCid\r\n2000-06-05\r\n00:00\r\n";
    EXPECT_EQ(readDataFile("bio.txt"), two);
    // Nothing picked now: the file is rewritten unchanged.
    click(w->Command3);
    EXPECT_EQ(w->ex[0]->count(), 2);
    EXPECT_EQ(readDataFile("bio.txt"), two);
}

TEST_F(BioTest, AddingStoresEachPersonOnThreeLines) {
    programFolderReadOnly();
    bio* w = open();
    fields(w, "  ", "01/01/2000", "10:00");
    click(w->Command5);
    EXPECT_EQ(w->ex[0]->count(), 0);
    EXPECT_EQ(readDataFile("bio.txt"), "");

    fields(w, "Zoé", "01/01/2000", "10:00");
    click(w->Command5);
    click(w->Command5);
    fields(w, "Jean\nPierre", "02/02/2002\r\n", "11:00");
    click(w->Command5);
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Zoé", "Zoé", "Jean Pierre"}));
    // Adding picked nobody, so "Enlever" removes nobody.
    click(w->Command3);
    EXPECT_EQ(w->ex[0]->count(), 3);
    EXPECT_EQ(readDataFile("bio.txt"),
              "Zo\xE9\r\n2000-01-01\r\n10:00\r\nZo\xE9\r\n2000-01-01\r\n10:00\r\n"
              "Jean Pierre\r\n2002-02-02\r\n11:00\r\n");
    // Read back by a new window, the same three persons.
    Forms::unload("bio");
    w = open();
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Zoé", "Zoé", "Jean Pierre"}));
    EXPECT_TRUE(programFolderUnchanged());
}

// Persons that an earlier version kept next to the program are shown; the first change writes
// them with it into the data folder, and that copy is read from then on.
TEST_F(BioTest, PersonsNextToTheProgramMoveToTheDataFolderOnTheFirstChange) {
    writeFile("bio.txt", kThree);
    programFolderReadOnly();
    bio* w = open();
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Ann", "Bob", "Cid"}));
    EXPECT_FALSE(dataExists("bio.txt"));
    fields(w, "Dan", "01/01/2000", "10:00");
    click(w->Command5);
    EXPECT_TRUE(programFolderUnchanged());
    EXPECT_EQ(readDataFile("bio.txt"), "Ann\r\n1990-01-02\r\n12:00\r\nBob\r\n1985-03-04\r\n06:30\r\n"
                                       "Cid\r\n2000-05-06\r\n00:00\r\nDan\r\n2000-01-01\r\n10:00\r\n");
    Forms::unload("bio");
    w = open();
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Ann", "Bob", "Cid", "Dan"}));
}

// The file's code page (Windows-1252) has "é" and "€" but no "Ł" nor "Δ", which are saved as
// "?": the list shows the name as saved, the same before and after the window reopens.
TEST_F(BioTest, ListShowsTheNameAsSaved) {
    bio* w = open();
    fields(w, QString::fromUtf8("Łukasz Δ Zoé €"), "01/01/2000", "10:00");
    click(w->Command5);
    EXPECT_EQ(readDataFile("bio.txt"), "?ukasz ? Zo\xE9 \x80\r\n2000-01-01\r\n10:00\r\n");
    const QStringList saved{QString::fromUtf8("?ukasz ? Zoé €")};
    EXPECT_EQ(list(w->ex[0]), saved);
    Forms::unload("bio");
    w = open();
    EXPECT_EQ(list(w->ex[0]), saved);
}

TEST_F(BioTest, IncompleteFileKeepsItsCompletePersonsAndIsNotRewritten) {
    const QByteArray seven = "Ann\n01/02/1990\r12:00\r\nBob\r\n03/04/1985\r\n06:30\r\nCid\r\n";
    writeDataFile("bio.txt", seven);
    bio* w = open();
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Ann", "Bob"}));
    EXPECT_EQ(list(w->ex[2]), (QStringList{"12:00", "06:30"}));
    EXPECT_EQ(readDataFile("bio.txt"), seven);
    // The next save keeps the whole persons, and the cut one's lines after them.
    fields(w, "Dan", "01/01/2000", "10:00");
    click(w->Command5);
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Ann", "Bob", "Dan"}));
    EXPECT_EQ(readDataFile("bio.txt"), "Ann\r\n1990-01-02\r\n12:00\r\nBob\r\n1985-03-04\r\n06:30\r\n"
                                       "Dan\r\n2000-01-01\r\n10:00\r\nCid\r\n");
}

// A rewrite cut short by a full disk (the file-size limit) keeps the file; the lists show only
// what it kept, and one box says why.
TEST_F(BioTest, FailedRewriteKeepsTheFileAndListsOnlyWhatItKept) {
    const QByteArray longPerson = QByteArray(5000, 'x') + "\r\n01/01/2000\r\n10:00\r\n";
    struct Case {
        const char* what;
        QByteArray file;
        std::function<void(bio*)> change;
        QStringList names;
    };
    const Case cases[] = {
        {"add", kThree,
         [](bio* w) {
             fields(w, QString(5000, 'y'), "01/01/2000", "10:00");
             click(w->Command5);
         },
         {"Ann", "Bob", "Cid"}},
        {"remove", longPerson + kThree,
         [](bio* w) {
             w->ex[0]->setCurrentIndex(1);
             click(w->Command3);
         },
         {QString(5000, 'x'), "Ann", "Bob", "Cid"}},
    };
    for (const Case& c : cases) {
        Forms::restart();
        dialogs.clear();
        writeDataFile("bio.txt", c.file);
        bio* w = open();
        answer(vb::vbOK);
        struct rlimit before {};
        getrlimit(RLIMIT_FSIZE, &before);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = before;
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        c.change(w);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(readDataFile("bio.txt"), c.file) << c.what;
        for (auto* list : w->ex) EXPECT_EQ(list->count(), c.names.size()) << c.what;
        EXPECT_EQ(list(w->ex[0]), c.names) << c.what;
        EXPECT_EQ(w->ex[0]->currentIndex(), -1) << c.what;
        ASSERT_EQ(dialogs.size(), 1u) << c.what;
        EXPECT_TRUE(dialogs[0].prompt.contains(dataPath("bio.txt"))) << c.what;
        EXPECT_TRUE(dialogs[0].prompt.endsWith(vb::systemReason(EFBIG))) << c.what;
    }
}

// The three fields are one-line boxes: Enter leaves the text in view, and a person typed in,
// then picked from the list (the same texts set again), reads from the start of each field.
TEST_F(BioTest, FieldsShowWhatTheyHold) {
    setLocale("fr_FR");
    const QString longName = QStringLiteral("Jean-Baptiste Alexandre de La Rochefoucauld-Liancourt");
    writeDataFile("bio.txt", longName.toLatin1() + "\r\n03/04/1985\r\n06:30\r\n");
    bio* w = open();
    const std::pair<QLineEdit*, QString> typed[] = {{w->x1, longName}, {w->x2, "03/04/1985"}, {w->x3, "06:30"}};
    for (const auto& [e, text] : typed) {
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(e->text(), text) << e->objectName().toStdString();
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(e, &out);
    }
    EXPECT_GT(w->x1->fontMetrics().horizontalAdvance(w->x1->text()), w->x1->width());
    choose(w, 0);
    for (const auto& [e, text] : typed) {
        EXPECT_EQ(e->text(), text);
        EXPECT_TRUE(showsItsStart(e)) << e->objectName().toStdString();
    }
}

TEST_F(BioTest, DateAndTimeAreRewrittenWhenReadable) {
    bio* w = open();
    struct Case {
        QString typed, date, time;
    };
    const Case cases[] = {
        {"3/7/1990", vb::ShortDate(QDate(1990, 3, 7)), "3/7/1990"},
        {"7", "7", "07:00"},
        {"7:5", "7:5", "07:05"},
        {"abc", "abc", "abc"},
        {"25:00", "25:00", "25:00"},
    };
    for (const auto& c : cases) {
        w->x2->setText(c.typed);
        w->x3->setText(c.typed);
        w->x2_LostFocus();
        w->x3_LostFocus();
        EXPECT_EQ(w->x2->text(), c.date) << c.typed.toStdString();
        EXPECT_EQ(w->x3->text(), c.time) << c.typed.toStdString();
    }
}

TEST_F(BioTest, BirthInstantCountsTheTimeWhateverTheSeparator) {
    for (const char* locale : {"en_US", "fr_FR"}) {
        setLocale(locale);
        const QString date = vb::ShortDate(QDate(1990, 2, 1));
        const double midnight = bio_engine::birthInstant(date, "00:00").value();
        EXPECT_EQ(midnight, vb::DateToSerial(QDate(1990, 2, 1))) << locale;
        EXPECT_EQ(bio_engine::birthInstant(date, "12:00").value() - midnight, 0.5) << locale;
        EXPECT_NEAR(bio_engine::birthInstant(date, "08:00").value() - midnight, 0.3333, 1e-9) << locale;
        EXPECT_EQ(bio_engine::birthInstant(date, " "), midnight) << "no time typed: midnight";
        // Nothing counts as 0 any more: a date or time that does not read gives no instant.
        for (const auto& [d, t] : {std::pair<QString, QString>{"nonsense", "12:00"}, {"", "12:00"}, {date, "??"},
                                   {date, "25:99"}, {date, "abc"}})
            EXPECT_FALSE(bio_engine::birthInstant(d, t)) << locale << " " << d.toStdString() << " " << t.toStdString();
    }
}

TEST_F(BioTest, ReferenceRowFollowsTheCycles) {
    setLocale("fr_FR");
    bio* w = open();
    struct Case {
        int daysBefore;
        const char* time;
        double physical;
    };
    for (const Case& c : {Case{23 * 40, "00:00", 0.0}, Case{23 * 40 + 6, "06:00", 1.0}}) {
        fields(w, "P", daysBefore(c.daysBefore), c.time);
        click(w->Command1);
        ASSERT_EQ(w->ch1->ColumnCount(), 4);
        EXPECT_NEAR(w->ch1->value(150, 1), c.physical, 1e-9) << c.daysBefore;
        const double d = c.daysBefore - (c.time[1] == '6' ? 0.25 : 0.0);
        const double mean = (std::sin(2 * M_PI * d / 23) + std::sin(2 * M_PI * d / 28) + std::sin(2 * M_PI * d / 33)) / 3;
        EXPECT_NEAR(w->ch1->value(150, 4), mean, 1e-9);
    }
    // Values reach the chart as text in the user's format.
    w->ch1->setRow(151);
    w->ch1->setColumn(2);
    EXPECT_TRUE(w->ch1->Data().contains(',')) << w->ch1->Data().toStdString();
    EXPECT_EQ(sounds.size(), 2);
    EXPECT_TRUE(sounds.first().endsWith("BOING.WAV"));
}

// A draw asked for while one lets events run (another birth typed and drawn) ends that one, and
// the chart shows the curves of the birth in the boxes.
TEST_F(BioTest, ADrawDuringADrawEndsItAndChartsTheBoxes) {
    setLocale("fr_FR");
    bio* w = open();
    vb::setDoEventsEnabled(true);
    fields(w, "P", daysBefore(23 * 40), "00:00");  // physical 0 on the day
    QTimer::singleShot(0, w, [&] {
        fields(w, "Q", daysBefore(23 * 40 + 6), "06:00");  // physical 1 on the day
        click(w->Command1);
    });
    click(w->Command1);
    QCoreApplication::processEvents();  // the draw that waited
    vb::setDoEventsEnabled(false);
    ASSERT_EQ(w->ch1->ColumnCount(), 4);
    EXPECT_NEAR(w->ch1->value(150, 1), 1.0, 1e-9);
    EXPECT_EQ(sounds.size(), 2);
}

// A date or time that does not read is neither stored nor charted: a message says which.
TEST_F(BioTest, UnreadableBirthIsRefusedWithAMessage) {
    bio* w = open();
    struct Case {
        const char *date, *time, *message;
    };
    const Case cases[] = {
        {"abc", "12:00", "Date incorrecte"},
        {"", "12:00", "Date incorrecte"},
        {"31/02/1990", "", "Date incorrecte"},
        {"01/02/1990", "25:99", "Heure incorrecte"},
        {"01/02/1990", "abc", "Heure incorrecte"},
    };
    for (const Case& c : cases) {
        // A good chart first, then the bad birth.
        fields(w, "P", "01/02/1990", "12:00");
        click(w->Command1);
        ASSERT_EQ(w->ch1->ColumnCount(), 4);
        fields(w, "P", c.date, c.time);
        dialogs.clear();
        answer(vb::vbOK);
        click(w->Command1);
        ASSERT_EQ(dialogs.size(), 1u) << c.date << " " << c.time;
        EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(w->ch1->ColumnCount(), 0) << "no curves beside a birth that does not read";
        answer(vb::vbOK);
        click(w->Command5);
        EXPECT_EQ(dialogs.size(), 2u);
        EXPECT_EQ(w->ex[0]->count(), 0);
        EXPECT_EQ(readDataFile("bio.txt"), "");
    }
    // No time typed is midnight, stored empty.
    fields(w, "P", "01/02/1990", "");
    click(w->Command5);
    EXPECT_EQ(readDataFile("bio.txt"), "P\r\n1990-01-02\r\n\r\n");
    click(w->Command1);
    ASSERT_EQ(w->ch1->ColumnCount(), 4);
    const double d = vb::DateToSerial(now.date()) - vb::DateToSerial(QDate(1990, 1, 2));
    EXPECT_NEAR(w->ch1->value(150, 1), std::sin(2 * M_PI * d / 23), 1e-9);
    // With no person in the fields, moving the day draws nothing and says nothing.
    const auto before = dialogs.size();
    fields(w, "", "", "");
    w->ha->setValue(3);
    EXPECT_EQ(w->ch1->ColumnCount(), 0);
    EXPECT_EQ(dialogs.size(), before);
}

// bio.txt lies in the program folder for every session: a birth date typed in an English
// session means the same day in a French one, and the other way round.
TEST_F(BioTest, BirthDatesKeepTheirMeaningAcrossSessionLanguages) {
    setLocale("en_US");
    bio* w = open();
    fields(w, "Ann", "06/05/1995", "12:00");  // 5 June
    click(w->Command5);
    EXPECT_EQ(readDataFile("bio.txt"), "Ann\r\n1995-06-05\r\n12:00\r\n");
    Forms::unload("bio");

    setLocale("fr_FR");
    w = open();
    EXPECT_EQ(list(w->ex[1]), QStringList{"05/06/1995"});
    choose(w, 0);
    EXPECT_EQ(w->x2->text(), "05/06/1995");
    ASSERT_EQ(w->ch1->ColumnCount(), 4);
    const double d = vb::DateToSerial(now.date()) - (vb::DateToSerial(QDate(1995, 6, 5)) + 0.5);
    EXPECT_NEAR(w->ch1->value(150, 3), std::sin(2 * M_PI * d / 33), 1e-9);
    fields(w, "Bob", "01/02/1990", "06:30");  // 1 February
    click(w->Command5);
    EXPECT_EQ(readDataFile("bio.txt"), "Ann\r\n1995-06-05\r\n12:00\r\nBob\r\n1990-02-01\r\n06:30\r\n");
    Forms::unload("bio");

    setLocale("en_US");
    w = open();
    EXPECT_EQ(list(w->ex[1]), (QStringList{"6/5/1995", "2/1/1990"}));
}

// A file written before the dates had one form reads as it did: in the session's short format.
TEST_F(BioTest, OldFilesReadAsBefore) {
    writeDataFile("bio.txt", "Old\r\n06/05/1995\r\n12:00\r\nNew\r\n1995-06-05\r\n12:00\r\nOdd\r\n?\r\n\r\n");
    const struct {
        const char* locale;
        QStringList dates;
    } cases[] = {{"fr_FR", {"06/05/1995", "05/06/1995", "?"}}, {"en_US", {"6/5/1995", "6/5/1995", "?"}}};
    for (const auto& c : cases) {
        setLocale(c.locale);
        bio* w = open();
        EXPECT_EQ(list(w->ex[1]), c.dates) << c.locale;
        Forms::unload("bio");
    }
    // Rewritten, each readable date takes the fixed form; the unreadable one stays as it was.
    setLocale("fr_FR");
    bio* w = open();
    click(w->Command3);
    EXPECT_EQ(readDataFile("bio.txt"), "Old\r\n1995-05-06\r\n12:00\r\nNew\r\n1995-06-05\r\n12:00\r\nOdd\r\n?\r\n\r\n");
}

TEST_F(BioTest, ScrollBarMovesTheReferenceDayAndDraws) {
    bio* w = open();
    fields(w, "P", "01/01/2000", "00:00");
    w->ha->setValue(-50);
    EXPECT_EQ(w->va->text(), vb::ShortDate(now.date().addDays(-50)));
    ASSERT_EQ(w->ch1->ColumnCount(), 4);
    const QDate ref = now.date().addDays(-50);
    EXPECT_EQ(w->ch1->rowLabel(1), ref.addDays(-15).toString("dd/MM"));
    EXPECT_EQ(w->ch1->rowLabel(150), ref.toString("dd/MM"));
    EXPECT_EQ(w->ch1->rowLabel(300), ref.addDays(15).toString("dd/MM"));
    EXPECT_EQ(w->ch1->rowLabel(149), ref.addDays(-1).toString("dd/MM"));
    const double d = vb::DateToSerial(ref) + 0.1 - vb::DateToSerial(QDate(2000, 1, 1));
    EXPECT_NEAR(w->ch1->value(151, 3), std::sin(2 * M_PI * d / 33), 1e-9);
    EXPECT_EQ(w->ch1->columnLabel(1), "Physique");
    EXPECT_EQ(w->ch1->columnLabel(4), "Moyenne");
}

// A box opened while the scroll bar's arrow is held would keep it stepping behind the box: a
// refusal waits for the button's release, then is said once however often the chart was refused.
TEST_F(BioTest, ARefusalWaitsForTheMouseButtonsRelease) {
    bio* w = open();
    fields(w, "P", "abc", "12:00");
    QWindow* window = w->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint spot = w->Label1[0]->geometry().center();
    QTest::mousePress(window, Qt::LeftButton, {}, spot);
    ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton);
    w->ha->setValue(3);
    w->ha->setValue(4);
    QTest::qWait(100);
    EXPECT_TRUE(dialogs.empty()) << "said while the button is down";
    EXPECT_EQ(w->ch1->ColumnCount(), 0);
    answer(vb::vbOK);
    QTest::mouseRelease(window, Qt::LeftButton, {}, spot);
    QTest::qWait(100);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, "Date incorrecte");
    // Once up, a refusal is said at once.
    answer(vb::vbOK);
    w->ha->setValue(5);
    EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(BioTest, EnglishLabelsComeFromTheShippedTable) {
    ASSERT_TRUE(QFile::copy(shippedFile("trad_quor.dat"), path("trad_quor.dat")));
    Module1::charge_trad();
    Module1::des_trad = 1;
    bio* w = open();
    Forms::activated(w);
    EXPECT_EQ(w->windowTitle(), "Biorhythms");
    EXPECT_EQ(w->Command5->text(), "Add");
    EXPECT_EQ(w->Label1[1]->text(), "Date of birth:");
    fields(w, "P", "01/01/2000", "00:00");
    click(w->Command1);
    QStringList labels;
    for (int c = 1; c <= 4; ++c) labels << w->ch1->columnLabel(c);
    EXPECT_EQ(labels, (QStringList{"Physical", "Emotional", "Intellectual", "Mean"}));
    fields(w, "P", "01/01/2000", "25:99");
    answer(vb::vbOK);
    click(w->Command1);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, "Invalid time");
}

TEST_F(BioTest, PersonsKeepTheirNamesInEnglish) {
    // "Nom" has an English row of the empty context, the one combo items are translated in.
    ASSERT_TRUE(QFile::copy(shippedFile("trad_quor.dat"), path("trad_quor.dat")));
    Module1::charge_trad();
    ASSERT_EQ(Module1::trad(QString(), "Nom"), "Nom");
    Module1::des_trad = 1;
    ASSERT_EQ(Module1::trad(QString(), "Nom"), "Name");
    writeDataFile("bio.txt", "Nom\r\n01/02/1990\r\n12:00\r\nBob\r\n03/04/1985\r\n06:30\r\n");
    bio* w = open();
    Forms::activated(w);
    EXPECT_EQ(w->Label1[0]->text(), "Name");
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Nom", "Bob"}));
    choose(w, 1);
    click(w->Command3);
    EXPECT_EQ(readDataFile("bio.txt"), "Nom\r\n1990-01-02\r\n12:00\r\n");
}

// Two copies of the program add persons at once: each save applies its person to what the file
// holds then, so no person of either copy is lost.
TEST_F(BioTest, TwoCopiesAddingAtOnceLoseNobody) {
    constexpr int kEach = 40;
    const auto addAll = [this](const char* who) {
        bio* w = open();
        for (int i = 0; i < kEach; ++i) {
            fields(w, QStringLiteral("%1 %2").arg(QLatin1String(who)).arg(i), "01/01/2000", "10:00");
            click(w->Command5);
        }
        return w;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        addAll("child");
        _exit(dialogs.empty() ? 0 : 1);
    }
    bio* w = addAll("parent");
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other copy was refused a save";
    const auto persons = bio_engine::load(dataPath("bio.txt"));
    QSet<QString> names;
    for (const auto& p : persons) names << p.name;
    EXPECT_EQ(persons.size(), 2u * kEach);
    EXPECT_EQ(names.size(), 2 * kEach);
    // The parent's lists show the file as its last save found it: all its own persons at least.
    for (int i = 0; i < kEach; ++i) EXPECT_TRUE(list(w->ex[0]).contains(QStringLiteral("parent %1").arg(i))) << i;
}

// Another copy changed the file since this window read it: an addition or a removal is applied
// to the file as it is now, and the lists show it.
TEST_F(BioTest, AChangeAppliesToWhatAnotherCopySaved) {
    const QByteArray ann = "Ann\r\n1990-01-02\r\n12:00\r\n", bob = "Bob\r\n1985-03-04\r\n06:30\r\n",
                     cid = "Cid\r\n2000-05-06\r\n00:00\r\n", dan = "Dan\r\n2000-01-01\r\n10:00\r\n";
    writeDataFile("bio.txt", ann);
    bio* w = open();
    ASSERT_EQ(list(w->ex[0]), (QStringList{"Ann"}));
    choose(w, 0);
    writeDataFile("bio.txt", bob + ann);
    fields(w, "Dan", "01/01/2000", "10:00");
    click(w->Command5);
    EXPECT_EQ(readDataFile("bio.txt"), bob + ann + dan);
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Bob", "Ann", "Dan"}));
    EXPECT_EQ(list(w->ex[1]).size(), 3);
    EXPECT_EQ(w->ex[0]->currentText(), "Ann") << "the picked person stays picked";

    // Removing Ann takes her out of what the file holds now, Cid included.
    writeDataFile("bio.txt", bob + cid + ann + dan);
    click(w->Command3);
    EXPECT_EQ(readDataFile("bio.txt"), bob + cid + dan);
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Bob", "Cid", "Dan"}));
    EXPECT_EQ(w->ex[0]->currentIndex(), -1);

    // Bob picked, then removed by the other copy: removing him again changes nothing.
    choose(w, 0);
    writeDataFile("bio.txt", cid + dan);
    click(w->Command3);
    EXPECT_EQ(readDataFile("bio.txt"), cid + dan);
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Cid", "Dan"}));
    EXPECT_TRUE(dialogs.empty());
}

// While another copy holds the file's lock past the wait, an addition is refused with one box
// saying so; the file and the lists stay as they were.
TEST_F(BioTest, AFileHeldByAnotherCopyIsSaidAndKept) {
    writeDataFile("bio.txt", kThree);
    bio* w = open();
    const vb::FileLock other(dataPath("bio.txt"));
    ASSERT_TRUE(other.held());
    fields(w, "Dan", "01/01/2000", "10:00");
    answer(vb::vbOK);
    click(w->Command5);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].prompt.contains(dataPath("bio.txt")));
    EXPECT_TRUE(dialogs[0].prompt.endsWith("une autre copie du programme le tient")) << dialogs[0].prompt.toStdString();
    EXPECT_EQ(readDataFile("bio.txt"), kThree);
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Ann", "Bob", "Cid"}));
}

// A bio.txt that is not a file the window can read is said once as the window opens, lists
// nobody, and is never written over: an addition is refused with its own box.
TEST_F(BioTest, AnEntryThatCannotBeReadIsSaidAndNeverReplaced) {
    struct Case {
        const char* what;
        std::function<void(const QByteArray&)> make;
        QString reason;
    };
    const QString notRegular = "ce n'est pas un fichier ordinaire";
    const Case cases[] = {
        {"a folder", [](const QByteArray& p) { ASSERT_EQ(::mkdir(p.constData(), 0700), 0); }, vb::systemReason(EISDIR)},
        {"a named pipe", [](const QByteArray& p) { ASSERT_EQ(::mkfifo(p.constData(), 0600), 0); }, notRegular},
        {"a link to a device", [](const QByteArray& p) { ASSERT_EQ(::symlink("/dev/null", p.constData()), 0); },
         notRegular},
    };
    QDir().mkpath(dataDir());
    const QByteArray file = QFile::encodeName(dataPath("bio.txt"));
    for (const Case& c : cases) {
        Forms::restart();
        dialogs.clear();
        QDir(dataPath("bio.txt")).removeRecursively();
        QFile::remove(dataPath("bio.txt"));
        c.make(file);
        struct stat before {};
        ASSERT_EQ(::lstat(file.constData(), &before), 0);
        answer(vb::vbOK);
        bio* w = open();
        ASSERT_EQ(dialogs.size(), 1u) << c.what;
        EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8("Le fichier « %1 » ne peut pas être lu, il est laissé tel quel : %2")
                                         .arg(dataPath("bio.txt"), c.reason))
            << c.what;
        EXPECT_EQ(w->ex[0]->count(), 0) << c.what;
        fields(w, "Dan", "01/01/2000", "10:00");
        answer(vb::vbOK);
        click(w->Command5);
        ASSERT_EQ(dialogs.size(), 2u) << c.what;
        EXPECT_TRUE(dialogs[1].prompt.contains("n'a pas été enregistré")) << c.what;
        EXPECT_TRUE(dialogs[1].prompt.endsWith(c.reason)) << c.what;
        EXPECT_EQ(w->ex[0]->count(), 0) << c.what;
        struct stat after {};
        ASSERT_EQ(::lstat(file.constData(), &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
    }
}

// A bio.txt its user may write but not read (mode 0200) keeps its three persons.
TEST_F(BioTest, AFileOnlyWritableIsSaidAndKeepsItsPersons) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 0200";
    writeDataFile("bio.txt", kThree);
    ASSERT_EQ(::chmod(QFile::encodeName(dataPath("bio.txt")).constData(), 0200), 0);
    answer(vb::vbOK);
    bio* w = open();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].prompt.endsWith(vb::systemReason(EACCES))) << dialogs[0].prompt.toStdString();
    fields(w, "Dan", "01/01/2000", "10:00");
    answer(vb::vbOK);
    click(w->Command5);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(dialogs[1].prompt.endsWith(vb::systemReason(EACCES)));
    ASSERT_EQ(::chmod(QFile::encodeName(dataPath("bio.txt")).constData(), 0600), 0);
    EXPECT_EQ(readDataFile("bio.txt"), kThree);
}

// A blank line where a name or a date is due, put in by hand, is skipped: no later person is
// shifted by a line, and the next save writes the persons as read (a blank time stays blank).
TEST_F(BioTest, BlankLinesDoNotShiftThePersons) {
    writeDataFile("bio.txt", "\r\nAnn\r\n01/02/1990\r\n12:00\r\n\r\nBob\r\n  \r\n03/04/1985\r\n06:30\r\n\r\n"
                             "Cid\r\n05/06/2000\r\n\r\n\r\n");
    bio* w = open();
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Ann", "Bob", "Cid"}));
    EXPECT_EQ(list(w->ex[2]), (QStringList{"12:00", "06:30", ""}));
    fields(w, "Dan", "01/01/2000", "");
    click(w->Command5);
    EXPECT_EQ(readDataFile("bio.txt"), "Ann\r\n1990-01-02\r\n12:00\r\nBob\r\n1985-03-04\r\n06:30\r\n"
                                       "Cid\r\n2000-05-06\r\n\r\nDan\r\n2000-01-01\r\n\r\n");
    Forms::unload("bio");
    w = open();
    EXPECT_EQ(list(w->ex[0]), (QStringList{"Ann", "Bob", "Cid", "Dan"}));
    EXPECT_EQ(list(w->ex[1]), (QStringList{vb::ShortDate(QDate(1990, 1, 2)), vb::ShortDate(QDate(1985, 3, 4)),
                                           vb::ShortDate(QDate(2000, 5, 6)), vb::ShortDate(QDate(2000, 1, 1))}));
}

// A save that does not go through says so once with the system's reason, and the lists show what
// the file holds: a read-only bio.txt (mode 0444) is kept as it is; a folder that did not confirm
// the rename holds the person added, who is listed (adding him again would write him twice).
TEST_F(BioTest, TheListsShowWhatTheFileHoldsAfterASaveThatFailed) {
    struct Case {
        const char* what;
        std::function<void()> before, after;
        int error;
        QByteArray file;
    };
    const QByteArray withDan = "Ann\r\n1990-01-02\r\n12:00\r\nBob\r\n1985-03-04\r\n06:30\r\nCid\r\n2000-05-06\r\n00:00\r\n"
                               "Dan\r\n2000-01-01\r\n10:00\r\n";
    const QByteArray file = QFile::encodeName(dataPath("bio.txt"));
    const Case cases[] = {
        {"read-only", [&file] { ASSERT_EQ(::chmod(file.constData(), 0444), 0); }, [] {}, EACCES, kThree},
        {"folder sync",
         [] { vb::setWriteFailHook([](vb::WriteStep s) { return s == vb::WriteStep::SyncFolder ? EIO : 0; }); },
         [] { vb::setWriteFailHook(nullptr); }, EIO, withDan},
    };
    for (const Case& c : cases) {
        Forms::restart();
        dialogs.clear();
        QFile::remove(dataPath("bio.txt"));
        writeDataFile("bio.txt", kThree);
        ASSERT_EQ(::chmod(file.constData(), 0640), 0);
        bio* w = open();
        c.before();
        fields(w, "Dan", "01/01/2000", "10:00");
        answer(vb::vbOK);
        click(w->Command5);
        c.after();
        EXPECT_EQ(readDataFile("bio.txt"), c.file) << c.what;
        EXPECT_EQ(list(w->ex[0]), c.file == kThree ? QStringList({"Ann", "Bob", "Cid"})
                                                   : QStringList({"Ann", "Bob", "Cid", "Dan"}))
            << c.what;
        ASSERT_EQ(dialogs.size(), 1u) << c.what;
        EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8("Le fichier « %1 » n'a pas été enregistré : %2")
                                         .arg(dataPath("bio.txt"), vb::systemReason(c.error)))
            << c.what;
        struct stat st {};
        ASSERT_EQ(::stat(file.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.error == EACCES ? 0444u : 0640u) << c.what;  // the new file's too
        ::chmod(file.constData(), 0600);
    }
}
