#pragma once
// The fixture every test uses: temp program and data folders and settings store, a "." locale,
// a queue of dialog answers (an unexpected dialog fails the test), a fixed random source,
// a fixed clock, DoEvents as a no-op, and recorders for shell opens, sounds and beeps.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <map>
#include <vector>

#include "platform/dialogs.h"

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString dir() const;  // the program folder, ending in "/"
    QString path(const QString& name) const { return dir() + name; }
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    bool exists(const QString& name) const;
    // The user's data folder (not created: the program makes it when it first writes).
    QString dataDir() const;  // ending in "/"
    QString dataPath(const QString& name) const { return dataDir() + name; }
    void writeDataFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readDataFile(const QString& name) const;
    bool dataExists(const QString& name) const;
    // Makes the program folder and what it holds read-only, as an installed program's is, and
    // keeps what it holds: root writes into read-only folders, programFolderUnchanged tells.
    void programFolderReadOnly();
    ::testing::AssertionResult programFolderUnchanged() const;
    void programFolderWritable() const;  // the test changes it again
    // Loads a stand-in main window whose "Son" box is ticked, so that sounds play.
    static void soundOnMainWindow();
    // A data file as the project ships it (from the source tree: what a run of the program left
    // next to the test programs never counts).
    static QString shippedFile(const QString& name);
    void setLocale(const char* name) const;  // "fr_FR", "en_US", ...

    // Answers for the next dialogs, in order: an int for MsgBox, a text for InputBox.
    void answer(int result) { answers.push_back({result, {}}); }
    void answer(const QString& text) { answers.push_back({vb::vbOK, text}); }

    std::deque<vb::DialogAnswer> answers;
    std::vector<vb::DialogCall> dialogs;  // every dialog shown
    QStringList shellTargets, sounds;
    int beeps = 0;
    QDateTime now{QDate(2024, 3, 15), QTime(10, 30, 0)};

private:
    QTemporaryDir tmp_;
    std::map<QString, QByteArray> programFiles_;
};

// Root writes into a folder of mode 0555 through CAP_DAC_OVERRIDE: this thread gives it up (false)
// or takes it back (true). False where the capability is not there to take back or give up.
bool dacOverride(bool on);

// A settings file's value ("section/name") as its text stands, "<none>" where it has none. Read
// apart from QSettings, which keeps a parsed copy per file in the process and takes a rewrite of
// the same size within the file system's clock tick for the same file.
QString iniOnDisk(const QString& file, const QString& key);
