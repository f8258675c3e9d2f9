/*
 * Checks Module2::romain against a table of numbers and their Roman forms: subtractive pairs, 3999
 * as the largest case, and an empty string for zero and negatives.
 */
#include <gtest/gtest.h>

#include "core/roman_numerals.h"

namespace {

TEST(Romain, Numerals) {
    struct {
        long long n;
        const char* roman;
    } cases[] = {
        {1, "I"},       {4, "IV"},          {9, "IX"},       {14, "XIV"},        {40, "XL"},
        {90, "XC"},     {400, "CD"},        {900, "CM"},     {1994, "MCMXCIV"}, {2024, "MMXXIV"},
        {3888, "MMMDCCCLXXXVIII"},          {3999, "MMMCMXCIX"},
        {0, ""},        {-12, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Module2::romain(c.n), QString::fromLatin1(c.roman)) << c.n;
}

}  // namespace
