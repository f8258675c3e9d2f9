/*
 * Checks the platform layer one service per test: settings kept apart by application name, a
 * seedable random source, a shell opener that accepts only some targets, BGR colours and twips,
 * the user language identifier, symbol-font letters and fixed-pitch fonts, and libraries looked up
 * by name when first asked.
 */
#include <QFile>
#include <QFontInfo>

#include "platform/chart_drawing.h"
#include "platform/platform.h"
#include "platform/plugins.h"
#include "support/fixture.h"

using Platform = AppFixture;

TEST_F(Platform, SettingsRoundTripAndBadNumbers) {
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "os", "0"), "0");
    vb::SaveSetting("QUOR_KV", "init", "os", "1");
    EXPECT_EQ(vb::GetSetting("QUOR_KV", "init", "os", "0"), "1");
    EXPECT_EQ(vb::GetSettingLong("QUOR_KV", "init", "os", 0), 1);
    EXPECT_EQ(vb::GetSettingLong("QUOR_KV", "init", "kk", 115), 115);
    vb::SaveSetting("QUOR_KV", "init", "kk", "abc");
    // A stored value that is not a number gives an empty optional rather than the default, while a
    // missing key gives the default.
    EXPECT_FALSE(vb::GetSettingLong("QUOR_KV", "init", "kk", 115).has_value());
    // Applications are kept apart.
    EXPECT_EQ(vb::GetSetting("quor", "init", "os", "none"), "none");
}

TEST_F(Platform, RandomSourceIsRepeatableAndReseedingMovesOn) {
    vb::setRandomSeed(7);
    const double a = vb::Rnd(), b = vb::Rnd();
    vb::setRandomSeed(7);
    EXPECT_EQ(vb::Rnd(), a);
    EXPECT_EQ(vb::Rnd(), b);
    for (int i = 0; i < 1000; ++i) {
        const double r = vb::Rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    vb::Randomize(3);
    const double first = vb::Rnd();
    // Unlike setRandomSeed, Randomize with the same argument does not restart the sequence, so the
    // next value differs.
    vb::Randomize(3);
    EXPECT_NE(vb::Rnd(), first);
}

TEST_F(Platform, ShellOpensOnlyLinksAndLocalDocuments) {
    writeFile("aide.doc", "x");
    EXPECT_TRUE(vb::ShellOpen("https://example.org/"));
    EXPECT_TRUE(vb::ShellOpen("mailto:someone@example.org"));
    EXPECT_TRUE(vb::ShellOpen(path("aide.doc")));
    EXPECT_FALSE(vb::ShellOpen("file:///bin/sh"));
    EXPECT_FALSE(vb::ShellOpen("javascript:alert(1)"));
    EXPECT_FALSE(vb::ShellOpen(path("missing.doc")));
    // Only the three accepted targets reach shellTargets; the refused schemes and the missing file
    // are never handed on.
    EXPECT_EQ(shellTargets.size(), 3);
}

TEST_F(Platform, ColoursAndTwips) {
    // The value is read as 0xBBGGRR: FE is red 254, FF green 255, E3 blue 227, and RGB packs them
    // back the same way.
    const QColor c = vb::bgr(0xE3FFFE);
    EXPECT_EQ(c, QColor(254, 255, 227));
    EXPECT_EQ(vb::RGB(254, 255, 227), 0xE3FFFEu);
    // Fifteen twips make a pixel, rounded to nearest: 7/15 is 0.47 and gives 0, while 8/15 is 0.53
    // and gives 1.
    EXPECT_EQ(vb::tw(1500), 100);
    EXPECT_EQ(vb::tw(7), 0);
    EXPECT_EQ(vb::tw(8), 1);
}

TEST_F(Platform, LanguageIdentifier) {
    vb::setUserLangID(0x080C);
    EXPECT_EQ(vb::GetUserDefaultLangID(), 0x080Cu);
}

TEST_F(Platform, FontsAndSymbols) {
    EXPECT_EQ(vb::symbolText("p"), QString::fromUtf8("π"));
    EXPECT_EQ(vb::symbolText(QString(QChar(0xD6))), QString::fromUtf8("√"));
    EXPECT_EQ(vb::symbolText("c"), QString::fromUtf8("χ"));
    const QFont fixed = vb::vbFont("Courier New", 10);
    EXPECT_TRUE(QFontInfo(fixed).fixedPitch());
}

// Sounds, charts and the web come from libraries loaded when first used: each must be found next
// to the program and offer its entry point, or that part of the program silently does nothing.
TEST_F(Platform, LibrariesLoadedOnFirstUseOfferTheirEntryPoints) {
    EXPECT_NE(vb::pluginFunction("audio", "tabulor_play_sound"), nullptr);
    EXPECT_NE(vb::pluginFunction("charts", kMakeChartDrawing), nullptr);
    EXPECT_NE(vb::pluginFunction("network", "tabulor_http_get"), nullptr);
    EXPECT_EQ(vb::pluginFunction("network", "no_such_function"), nullptr);
    EXPECT_EQ(vb::pluginFunction("no_such_library", "tabulor_http_get"), nullptr);
}
