#include <QDir>
#include <QFile>
#include <cerrno>

#include "core/box_messages.h"
#include "core/translation.h"
#include "platform/textfile.h"
#include "support/fixture.h"

using BoxMessages = AppFixture;

// One box naming the file and the system's reason, in French and through the shipped table in English.
TEST_F(BoxMessages, AFileNotSavedIsNamedWithTheReason) {
    QFile shipped(shippedFile(QStringLiteral("trad_quor.dat")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeFile("trad_quor.dat", shipped.readAll());
    Module1::charge_trad();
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
        Module1::say_not_saved(target, written);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt.toStdString(), expected[lang].toStdString());
        EXPECT_EQ(dialogs[0].style, vb::vbOKOnly | vb::vbExclamation);
    }
}
