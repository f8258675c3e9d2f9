/*
 * Tests Module1's French-to-English machinery: charge_trad loads trad_quor.dat into trad_tb, with
 * the context in column 2, French in 3 and English in 4, and loads prenoms.txt into prenoms_tb and
 * the main window's pr1 list. trad then looks a text up by context when des_trad is 1, and
 * prep_form styles a form's controls and, in English, translates them through trad. The tests
 * share Module1's globals (des_trad, main_ready, nb_trad and the tables), so each one sets the
 * flags it relies on. The first-names tests call main() before loading, so the window whose list
 * receives the names exists.
 */
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/activation.h"
#include "core/program_state.h"
#include "core/sounds.h"
#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/textfile.h"
#include "support/fixture.h"

namespace {
// Stands in for the main window: the services look up its "Son" box and first-names list.
struct FakeMain : Form {
    // The name "Calculator" is the context of the main window's rows, and the caption "Tabulor" is
    // what the title test sees extended with the version.
    FakeMain() : Form("Calculator") {
        setCaption("Tabulor");
        pr1 = add(new QComboBox, "pr1");
        os = add(new QCheckBox("Son"), "os");
    }
    QComboBox* pr1;
    QCheckBox* os;
};

// One control of each kind, most of them reading "Jour", so one pass of prep_form shows which
// kinds it translates and which keep their text.
struct Sample : Form {
    explicit Sample(const QString& name) : Form(name) {
        setCaption("Fenêtre");
        button = add(new QPushButton("Calcul !"), "Command1");
        button->setToolTip("Lancer");
        label = add(new QLabel("Jour"), "Label1");
        edit = add(new QLineEdit("Jour"), "Text1");
        bare = add(new QLineEdit("Jour"), "Text2");
        // Without a frame this edit is expected to keep its own background, unlike the framed one.
        bare->setFrame(false);
        combo = add(new QComboBox, "Combo1");
        combo->addItems({"Jour", "Nuit"});
        list = add(new QListWidget, "List1");
        list->addItem("Jour");
        frame = add(new QGroupBox("Jour"), "Frame1");
    }
    QPushButton* button;
    QLabel* label;
    QLineEdit *edit, *bare;
    QComboBox* combo;
    QListWidget* list;
    QGroupBox* frame;
};
}  // namespace

class Module1Test : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm("Calculator", [] { return new FakeMain; });
    }
    // The table goes into the program folder, and charge_trad reloads the first names along with
    // it.
    void loadTable(const QByteArray& bytes) {
        writeFile("trad_quor.dat", bytes);
        Module1::charge_trad();
    }
    FakeMain* main() { return static_cast<FakeMain*>(Forms::get("Calculator")); }
};

// The first two tabs split the line, and anything after a third tab stays in the English. A line
// with no tab is English only. Quotes around a field are dropped, blanks are kept, and U+2026
// becomes three dots.
TEST_F(Module1Test, LineSplitting) {
    struct Case { QString line; QString ctx, fr, en; };
    const Case cases[] = {
        {"fg\tJour\tDay", "fg", "Jour", "Day"},
        {"\"fg\"\t\"Jour\"\t\"Day\"", "fg", "Jour", "Day"},
        {"only english", "", "", "only english"},
        {"ctx\trest", "ctx", "", "rest"},
        {"a\tb\tc\td", "a", "b", "c\td"},
        {"", "", "", ""},
        {QString("\tAttendez") + QChar(0x2026) + "\tWait" + QChar(0x2026), "", "Attendez...", "Wait..."},
        {" x \t Jour \t Day ", " x ", " Jour ", " Day "},
    };
    for (const auto& c : cases) {
        const auto f = Module1::split_trad_line(c.line);
        EXPECT_EQ(f[0], c.ctx) << c.line.toStdString();
        EXPECT_EQ(f[1], c.fr) << c.line.toStdString();
        EXPECT_EQ(f[2], c.en) << c.line.toStdString();
    }
}

TEST_F(Module1Test, LoaderReadsTheCodePageAndEveryLine) {
    // Rows count from 1, and the empty line is a row, so five lines give nb_trad 5. The byte 0x85
    // reads as the code page's ellipsis and so becomes "...".
    loadTable("Calculator\tTabulor\tTabulor E\r\n\r\n\t\"Ok\"\t\r\n\tAttendez\x85\tWait\x85\n\tJour\tDay");
    EXPECT_EQ(Module1::nb_trad, 5);
    EXPECT_EQ(Module1::trad_tb[2][4], "");  // the empty line is a row
    EXPECT_EQ(Module1::trad_tb[4][3], "Attendez...");
    EXPECT_EQ(Module1::trad_tb[5][4], "Day");  // an LF line end still ends a line
}

TEST_F(Module1Test, Lookup) {
    loadTable("Calculator\tTabulor\tTabulor E\r\n"
              "\tOk\t\r\n"
              "\tJour\tDay\r\n"
              "\tJour\tSecond day\r\n"
              "fg\tNuit\tNight\r\n"
              "fg\tSoir\tNuit\r\n");
    // With des_trad 0 the text comes back as given, even where a row matches.
    EXPECT_EQ(Module1::trad("Calculator", "Tabulor"), "Tabulor");  // French: unchanged
    Module1::des_trad = 1;
    struct Case { const char* ctx; QString text; QString expected; };
    // The text is trimmed before matching, the context must match exactly, and a text with no row
    // comes back untrimmed.
    const Case cases[] = {
        {"Calculator", "Tabulor", "Tabulor E"},
        {"", "Ok", "Ok"},                 // empty English passes the text through
        {"", "  Jour ", "Day"},           // blanks around are ignored, first row wins
        {"fg", "Jour", "Jour"},           // other context
        {"", "Day", "Day"},               // already English
        {"", "", ""},
        {"fg", "Nuit", "Night"},
        {"fg", " Absent", " Absent"},
    };
    for (const auto& c : cases) EXPECT_EQ(Module1::trad(c.ctx, c.text), c.expected) << c.text.toStdString();
}

TEST_F(Module1Test, EnglishEqualToTheTextEndsTheSearch) {
    // "Nuit" is the English of row 1, so row 2 is never reached.
    loadTable("fg\tSoir\tNuit\r\nfg\tNuit\tNight\r\n");
    // Row 1's English equals "Nuit", so the search ends there and "Nuit" comes back unchanged.
    Module1::des_trad = 1;
    EXPECT_EQ(Module1::trad("fg", "Nuit"), "Nuit");
}

// Without trad_quor.dat no names are loaded and nothing is made in the data folder. An empty table
// file is enough for the one name to load.
TEST_F(Module1Test, MissingTableIsNotCreatedAndNamesAreNotLoaded) {
    writeFile("prenoms.txt", "01/0101Marie\r\n");
    main();
    programFolderReadOnly();
    Module1::charge_trad();
    EXPECT_EQ(main()->pr1->count(), 0);
    EXPECT_TRUE(programFolderUnchanged());
    EXPECT_FALSE(QFile::exists(dataDir())) << "a shipped file has no copy of the user's";
    programFolderWritable();
    writeFile("trad_quor.dat", "");
    Module1::charge_trad();
    EXPECT_EQ(main()->pr1->count(), 1);
}

TEST_F(Module1Test, TableRowsBeyondTheLimitAreDropped) {
    QByteArray many;
    // With kTradRows + 5 lines, the last five are never stored.
    for (int i = 0; i < Module1::kTradRows + 5; ++i) many += "\tx" + QByteArray::number(i) + "\ty\r\n";
    loadTable(many);
    EXPECT_EQ(Module1::nb_trad, Module1::kTradRows);
}

TEST_F(Module1Test, TablesHoldOnlyTheRowsOfTheirFiles) {
    writeFile("prenoms.txt", "01/010Marie\r\n01/011F\xEAte\r\n02/010Basile\r\n");
    main();
    loadTable("\tUn\tOne\r\n\tDeux\tTwo\r\n\tTrois\tThree\r\n");
    // Three rows plus the unused row 0 give a size of 4. The names fall into two rows, one for the
    // date 01/01 and one for 02/01.
    EXPECT_EQ(Module1::trad_tb.size(), 4u);  // row 0 stays unused
    EXPECT_EQ(Module1::prenoms_tb.size(), 2u);
    // A shorter file on the next load leaves no rows of the old one behind.
    writeFile("prenoms.txt", "03/010Gwladys\r\n");
    loadTable("\tUn\tOne\r\n");
    EXPECT_EQ(Module1::trad_tb.size(), 2u);
    EXPECT_EQ(Module1::prenoms_tb.size(), 1u);
    Module1::des_trad = 1;
    // "Deux" came only from the first table, so after the shorter reload it is not found.
    EXPECT_EQ(Module1::trad("", "Deux"), "Deux");
    EXPECT_EQ(Module1::trad("", "Un"), "One");
}

// A reload with as many rows as the table before (the same buffer, most often) answers from the
// new rows only.
TEST_F(Module1Test, AReloadOfAsManyRowsAnswersFromTheNewRows) {
    Module1::des_trad = 1;
    loadTable("\tUn\tOne\r\n\tDeux\tTwo\r\n");
    EXPECT_EQ(Module1::trad("", "Deux"), "Two");
    // Both loads have two rows, and the new contexts answer while the old "Deux" row does not.
    loadTable("billard\tJour\tDay\r\nCalculator\tSon\tSound\r\n");
    EXPECT_EQ(Module1::trad("Calculator", "Son"), "Sound");
    EXPECT_EQ(Module1::trad("billard", "Jour"), "Day");
    EXPECT_EQ(Module1::trad("", "Deux"), "Deux");
}

// Each line holds a five-character date, a column digit and a text. Digit 0 opens a row, with the
// text in column 0 and the date in column 3. Digits 1 to 3 fill those columns, so "new date"
// replaces 02/01. Digit 6 is dropped, a non-digit opens a row like 0, and a line before any row is
// lost.
TEST_F(Module1Test, FirstNames) {
    writeFile("trad_quor.dat", "");
    writeFile("prenoms.txt",
              "xxxxx1early line\r\n"
              "01/010Marie\r\n"
              "01/011F\xEAte\r\n"
              "01/012second\r\n"
              "01/016dropped\r\n"
              "02/01xNo digit\r\n"
              "02/013new date\r\n");
    main();
    Module1::charge_trad();
    // pr1 lists column 0 of each row: two rows give two names.
    ASSERT_EQ(main()->pr1->count(), 2);
    EXPECT_EQ(main()->pr1->itemText(0), "Marie");
    EXPECT_EQ(main()->pr1->itemText(1), "No digit");
    EXPECT_EQ(Module1::prenoms_tb[0][0], "Marie");
    EXPECT_EQ(Module1::prenoms_tb[0][1], QString::fromUtf8("Fête"));
    EXPECT_EQ(Module1::prenoms_tb[0][2], "second");
    EXPECT_EQ(Module1::prenoms_tb[0][3], "01/01");
    EXPECT_EQ(Module1::prenoms_tb[1][3], "new date");
    EXPECT_EQ(Module1::nb_prenoms, 2);
}

TEST_F(Module1Test, FirstNamesBeyondTheTableAreDropped) {
    writeFile("trad_quor.dat", "");
    QByteArray lines;
    for (int i = 0; i < Module1::kPrenomsRows + 10; ++i) lines += "01/010N" + QByteArray::number(i) + "\r\n";
    writeFile("prenoms.txt", lines);
    main();
    Module1::charge_trad();
    // Every line opens a row, and the count stops at kPrenomsRows + 1.
    EXPECT_EQ(Module1::nb_prenoms, Module1::kPrenomsRows + 1);
    EXPECT_EQ(main()->pr1->count(), Module1::kPrenomsRows + 1);
}

TEST_F(Module1Test, ActivationStylesInFrenchAndTranslatesInEnglish) {
    loadTable("w\tFen\xEAtre\tWindow\r\nw\tCalcul !\tCompute!\r\nw\tLancer\tStart\r\nw\tJour\tDay\r\n\tJour\tDay\r\n"
              "\tNuit\tNight\r\n");
    Sample s("w");
    Module1::prep_form(&s);
    // The styling is applied in French too, where no text changes.
    EXPECT_TRUE(s.button->property("staticEdge").toBool());
    EXPECT_EQ(s.edit->palette().color(QPalette::Base), QColor(254, 255, 227));
    EXPECT_NE(s.bare->palette().color(QPalette::Base), QColor(254, 255, 227));
    EXPECT_EQ(s.combo->palette().color(QPalette::Base), QColor(255, 224, 192));
    EXPECT_EQ(s.button->text(), "Calcul !");  // French: no translation

    Module1::des_trad = 1;
    Module1::prep_form(&s);
    EXPECT_EQ(s.windowTitle(), "Window");
    EXPECT_EQ(s.button->text(), "Compute!");
    EXPECT_EQ(s.button->toolTip(), "Start");
    EXPECT_EQ(s.label->text(), "Day");
    EXPECT_EQ(s.frame->title(), "Day");
    EXPECT_EQ(s.combo->itemText(0), "Day");
    EXPECT_EQ(s.combo->itemText(1), "Night");
    // Line edits and list items keep their text in English.
    EXPECT_EQ(s.edit->text(), "Jour");
    EXPECT_EQ(s.list->item(0)->text(), "Jour");
    // "Compute!" has no row as French text, so a second pass leaves it unchanged.
    Module1::prep_form(&s);  // a second pass changes nothing
    EXPECT_EQ(s.button->text(), "Compute!");
}

TEST_F(Module1Test, SecondBilliardsTableUsesTheFirstOnesRows) {
    loadTable("billard\tJour\tDay\r\n");
    Module1::des_trad = 1;
    // A form named "billard1" is translated with the rows of context "billard".
    Sample s("billard1");
    Module1::prep_form(&s);
    EXPECT_EQ(s.label->text(), "Day");
}

TEST_F(Module1Test, MainWindowTitleAndReadyFlag) {
    writeFile("trad_quor.dat", "");
    Module1::des_trad = 1;
    FakeMain* m = main();
    Module1::prep_form(m);
    // Even with an empty table, the main window's title gets the version appended.
    EXPECT_EQ(m->windowTitle(), "Tabulor 3.5.11");
    m->os->setText("Son");
    Module1::main_ready = 1;
    loadTable("Calculator\tSon\tSound\r\n");
    Module1::prep_form(m);
    // While main_ready is 1, prep_form leaves the main window's controls untranslated.
    EXPECT_EQ(m->os->text(), "Son");  // skipped while ready
    Module1::main_ready = 0;
    Module1::prep_form(m);
    EXPECT_EQ(m->os->text(), "Sound");
}

TEST_F(Module1Test, SoundsPlayOnlyWithSonTickedAndFindAnyCase) {
    writeFile("MOVE.WAV", "RIFF");
    main()->os->setChecked(false);
    Module1::joue_son("move.wav");
    EXPECT_TRUE(sounds.isEmpty());
    main()->os->setChecked(true);
    Module1::joue_son("move.wav");
    Module1::joue_son("move.WAV");
    Module1::joue_son("missing.wav");
    Module1::joue_son("../MOVE.WAV");
    Module1::joue_son(dir() + "MOVE.WAV");
    // Only the two "move.wav" calls play. They find MOVE.WAV whatever the case, while a missing
    // name, a "../" path and a full path play nothing.
    ASSERT_EQ(sounds.size(), 2);
    EXPECT_TRUE(sounds[0].endsWith("/MOVE.WAV"));
}
