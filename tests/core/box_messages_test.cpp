/*
 * Checks the exact text and style of the boxes telling the user a file was not read or not saved.
 * They are checked in French with des_trad 0 and in English with des_trad 1, through the shipped
 * translation table. Each case clears the recorded dialogs, queues an OK answer and triggers one
 * message. It then expects exactly one OK-only exclamation box whose prompt names the path and the
 * reason. A reason is either the system's text for an error code or fixed wording for problems the
 * program detects itself.
 */
#include <QDir>
#include <QFile>
#include <cerrno>
#include <functional>

#include "core/box_messages.h"
#include "core/translation.h"
#include "platform/file_lock.h"
#include "platform/textfile.h"
#include "support/fixture.h"

using BoxMessages = AppFixture;

// One box naming the file and the system's reason, in French and through the shipped table in English.
TEST_F(BoxMessages, AFileNotSavedIsNamedWithTheReason) {
    QFile shipped(shippedFile(QStringLiteral("trad_quor.dat")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeFile("trad_quor.dat", shipped.readAll());
    Module1::charge_trad();
    // A plain file named blocker means blocker/bio.txt cannot be created, so writeLines fails with
    // ENOTDIR, and that code's system text must follow the colon.
    writeDataFile("blocker", "");
    const QString target = dataPath("blocker/bio.txt");
    const QString reason = vb::systemReason(ENOTDIR);
    const QString expected[] = {
        QString::fromUtf8("Le fichier « %1 » n'a pas été enregistré : %2").arg(target, reason),
        QString::fromUtf8("The file “%1” was not saved: %2").arg(target, reason),
    };
    for (int lang : {0, 1}) {
        Module1::des_trad = static_cast<int16_t>(lang);
        dialogs.clear();
        const vb::FileOutcome written = vb::writeLines(target, {"Ann"});
        ASSERT_FALSE(written);
        answer(vb::vbOK);
        // The failed outcome itself goes to say_not_saved, which must turn it into the same reason
        // text.
        Module1::say_not_saved(target, written);
        ASSERT_EQ(dialogs.size(), 1u);
        // Compared as std::string so gtest can print both texts readably on a mismatch.
        EXPECT_EQ(dialogs[0].prompt.toStdString(), expected[lang].toStdString());
        EXPECT_EQ(dialogs[0].style, vb::vbOKOnly | vb::vbExclamation);
    }
}

// A file that cannot be read, and a save refused under the file's lock, in both languages.
TEST_F(BoxMessages, AFileNotReadAndAFileHeldAreNamedWithTheReason) {
    QFile shipped(shippedFile(QStringLiteral("trad_quor.dat")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeFile("trad_quor.dat", shipped.readAll());
    Module1::charge_trad();
    const QString target = dataPath("bio.txt");
    // Hand-built Update values stand for a save refused under the lock and a target that is not a
    // regular file, so no file is touched.
    vb::Update busy;
    busy.result = vb::Update::Busy;
    busy.outcome = vb::FileOutcome::of(vb::FileOutcome::Problem::Busy);
    vb::Update pipe;
    pipe.result = vb::Update::Unreadable;
    pipe.outcome = vb::FileOutcome::of(vb::FileOutcome::Problem::NotRegular);
    // say triggers one message. The French and English patterns hold %1 for the path and, where
    // the reason comes from the system, %2.
    struct Case {
        std::function<void()> say;
        const char *french, *english;
    };
    const Case cases[] = {
        {[&] { Module1::say_not_read(target, vb::FileOutcome::system(EACCES)); },
         "Le fichier « %1 » ne peut pas être lu, il est laissé tel quel : %2",
         "The file “%1” cannot be read and is left as it is: %2"},
        {[&] { Module1::say_not_read(target, vb::FileOutcome::of(vb::FileOutcome::Problem::NotRegular)); },
         "Le fichier « %1 » ne peut pas être lu, il est laissé tel quel : ce n'est pas un fichier ordinaire",
         "The file “%1” cannot be read and is left as it is: it is not a regular file"},
        {[&] { Module1::say_not_saved(target, busy); },
         "Le fichier « %1 » n'a pas été enregistré : une autre copie du programme le tient",
         "The file “%1” was not saved: another copy of the program holds it"},
        {[&] { Module1::say_not_saved(target, pipe); },
         "Le fichier « %1 » n'a pas été enregistré : ce n'est pas un fichier ordinaire",
         "The file “%1” was not saved: it is not a regular file"},
    };
    for (const Case& c : cases)
        for (int lang : {0, 1}) {
            Module1::des_trad = static_cast<int16_t>(lang);
            dialogs.clear();
            answer(vb::vbOK);
            c.say();
            ASSERT_EQ(dialogs.size(), 1u);
            // Only the EACCES patterns contain %2, so filling it with that code's text leaves the
            // fixed-wording cases unchanged.
            const QString expected = QString::fromUtf8(lang ? c.english : c.french)
                                         .replace("%1", target)
                                         .replace("%2", vb::systemReason(EACCES));
            EXPECT_EQ(dialogs[0].prompt.toStdString(), expected.toStdString());
            EXPECT_EQ(dialogs[0].style, vb::vbOKOnly | vb::vbExclamation);
        }
}
