#pragma once
// The fixture every test uses: a temp program folder and settings store, a "." locale,
// a queue of dialog answers (an unexpected dialog fails the test), a fixed random source,
// a fixed clock, DoEvents as a no-op, and recorders for shell opens, sounds and beeps.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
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
    // Loads a stand-in main window whose "Son" box is ticked, so that sounds play.
    static void soundOnMainWindow();
    // A data file as the build ships it next to the executables.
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
};
