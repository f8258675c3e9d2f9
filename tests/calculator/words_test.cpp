/*
 * Checks the French and English amount-to-words converters against whole sentences, then calls
 * their group and digit helpers directly. Each amount table pairs an input number with the exact
 * text expected back. A loop runs every row through the converter and names the input when a row
 * fails. The French rows cover the forms from 70 to 99, the plural rules on cent and vingt, how
 * the hundredths round and where the too-large message starts; the English rows cover the same
 * limits with simpler wording.
 */
#include <gtest/gtest.h>

#include "calculator/words.h"

namespace {

// One row of an amount table: the number given to the converter and the expected text as UTF-8,
// read with fromUtf8 so accented letters compare correctly.
struct Case {
    double x;
    const char* words;
};

TEST(Words, FrenchAmounts) {
    // The rows show the agreement rules: 21, 61 and 71 join with et, 80 takes an s but 81 drops
    // it, 200 gives cents but 201 gives cent, and the unit gets an s from 2 up. At 1,000,000,000
    // and above, positive or negative, the converter returns a fixed message instead of words.
    const Case cases[] = {
        {0, "Zéro Euro"},
        {1, "Un Euro"},
        {1.5, "Un Euro et cinquante cents"},
        {0.01, "Zéro Euro et un cent"},
        {2, "Deux Euros"},
        {17, "Dix-sept Euros"},
        {21, "Vingt et un Euros"},
        {61, "Soixante et un Euros"},
        {69, "Soixante-neuf Euros"},
        {70, "Soixante-dix Euros"},
        {71, "Soixante et onze Euros"},
        {77, "Soixante-dix-sept Euros"},
        {80, "Quatre-vingts Euros"},
        {81, "Quatre-vingt-un Euros"},
        {91, "Quatre-vingt-onze Euros"},
        {99, "Quatre-vingt-dix-neuf Euros"},
        {100, "Cent Euros"},
        {200, "Deux cents Euros"},
        {201, "Deux cent un Euros"},
        {1000, "Mille Euros"},
        {1001, "Mille un Euros"},
        {200000, "Deux cent mille Euros"},
        {1234.56, "Mille deux cent trente-quatre Euros et cinquante-six cents"},
        {2000001, "Deux millions un Euros"},
        {2001000, "Deux millions mille Euros"},
        {999999999.99,
         "Neuf cent quatre-vingt-dix-neuf millions neuf cent quatre-vingt-dix-neuf mille neuf cent "
         "quatre-vingt-dix-neuf Euros et quatre-vingt-dix-neuf cents"},
        {1000000000, "Chiffre trop grand !"},
        {1e300, "Chiffre trop grand !"},
        // "de" is elided before the vowel.
        {1000000, "Un million d'Euros"},
        {2000000, "Deux millions d'Euros"},
        // Hundredths that round to 100 carry into the units; an exact half goes to the even.
        {0.999, "Un Euro"},
        {1.996, "Deux Euros"},
        {0.125, "Zéro Euro et douze cents"},
        // Negative amounts.
        {-1.5, "Moins un Euro et cinquante cents"},
        {-2000000, "Moins deux millions d'Euros"},
        {-0.001, "Zéro Euro"},
        {-1000000000, "Chiffre trop grand !"},
    };
    // Streaming c.x after the check labels a failure with its amount, since the rows have no
    // names.
    for (const Case& c : cases)
        EXPECT_EQ(Module3::en_lettres(c.x, QStringLiteral("Euro"), QStringLiteral("cent")), QString::fromUtf8(c.words))
            << c.x;
}

// Other unit words take the same plural, on the unit and the subunit alike: 0.02 gives deux
// centimes.
TEST(Words, FrenchOtherUnits) {
    // Before a consonant "de" stays whole.
    EXPECT_EQ(Module3::en_lettres(1000000, QStringLiteral("franc"), QStringLiteral("centime")),
              QStringLiteral("Un million de francs"));
    EXPECT_EQ(Module3::en_lettres(0.02, QStringLiteral("franc"), QStringLiteral("centime")),
              QStringLiteral("Zéro franc et deux centimes"));
}

// centaines takes a value below 1000 and a second argument. With 0, deux cents keeps its s; with
// -1 it drops it. Every result begins with a space.
TEST(Words, FrenchGroups) {
    // The thousands group never puts "s" on "cent"; 0 is "zéro" alone.
    EXPECT_EQ(Module3::centaines(200, 0), QStringLiteral(" deux cents"));
    EXPECT_EQ(Module3::centaines(200, -1), QStringLiteral(" deux cent"));
    EXPECT_EQ(Module3::centaines(0, 0), QString::fromUtf8(" zéro"));
    EXPECT_EQ(Module3::centaines(100, 0), QStringLiteral(" cent"));
    // chiffre gives a word for 9, and an empty QString for 10 and for the fractional 2.5.
    EXPECT_EQ(Module3::chiffre(9), QStringLiteral("neuf"));
    EXPECT_EQ(Module3::chiffre(10), QString());
    EXPECT_EQ(Module3::chiffre(2.5f), QString());
}

// Unlike the French, 100 and 1000 drop their one (Hundred, Thousand) while a million keeps it, and
// the subunit stays cent even for ninety nine.
TEST(Words, EnglishAmounts) {
    const Case cases[] = {
        {0, "Zero $"},
        {1, "One $"},
        {2, "Two $"},
        {13, "Thirteen $"},
        {40, "Forty $"},
        {42, "Forty two $"},
        {99, "Ninety nine $"},
        {100, "Hundred $"},
        {101, "Hundred one $"},
        {250, "Two hundred fifty $"},
        {1000, "Thousand $"},
        {1234.56, "Thousand two hundred thirty four $ and fifty six cent"},
        {1000000, "One million $"},
        {2000000, "Two millions $"},
        {0.01, "Zero $ and one cent"},
        {999999999.99,
         "Nine hundred ninety nine millions nine hundred ninety nine thousand nine hundred ninety nine $ "
         "and ninety nine cent"},
        {1000000000, "Number too large !"},
        {0.999, "One $"},
        {-40.5, "Minus forty $ and fifty cent"},
        {-0.004, "Zero $"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Module4::in_words(c.x, QStringLiteral("$"), QStringLiteral("cent")), QString::fromUtf8(c.words))
            << c.x;
}

TEST(Words, EnglishGroups) {
    // hundreds behaves like centaines: zero stands alone, and -1 as the second argument gives
    // three hundred. digit gives zero for 0 and an empty string for -1.
    EXPECT_EQ(Module4::hundreds(0, 0), QStringLiteral(" zero"));
    EXPECT_EQ(Module4::hundreds(300, -1), QStringLiteral(" three hundred"));
    EXPECT_EQ(Module4::digit(0), QStringLiteral("zero"));
    EXPECT_EQ(Module4::digit(-1), QString());
}

}  // namespace
