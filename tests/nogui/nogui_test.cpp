/*
 * Checks that with no GUI, calls that would need one return neutral results: Yes/No boxes answer
 * Cancel, plain boxes OK, input boxes empty text, and opening a link fails.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "astro/plan_gen.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/textfile.h"

TEST(WithoutGui, PlatformCallsThatNeedAGuiDoNothing) {
    EXPECT_FALSE(vb::haveGui());
    vb::Beep();
    EXPECT_TRUE(plan_gen::body_lbr(QStringLiteral("pluto"), 2451545.0).startsWith(QStringLiteral("ERROR: \"")));
    EXPECT_EQ(vb::MsgBox(QStringLiteral("?"), vb::vbYesNo), vb::vbCancel);
    EXPECT_EQ(vb::MsgBox(QStringLiteral("!")), vb::vbOK);
    EXPECT_EQ(vb::InputBox(QStringLiteral("?")), QString());
    EXPECT_FALSE(vb::ShellOpen(QStringLiteral("https://example.org/")));
    QTemporaryDir dir;
    // The fresh directory holds no such file, so this plays a missing sound without a GUI.
    vb::playSoundFile(dir.filePath(QStringLiteral("none.wav")));
}
