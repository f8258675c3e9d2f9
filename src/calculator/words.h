#pragma once
// Amounts of money spelled out in words: French (Module3) and English (Module4), for the
// calculator's "€L" key. Amounts from 0 to 999999999.99; above that the result is a message.
// Negative amounts are spelled as their absolute value after "Moins " / "Minus ".
#include <QString>
#include <cstdint>

namespace Module3 {

// "zéro" .. "neuf" for n = 0 .. 9, the empty text otherwise.
QString chiffre(float n);
// n from 0 to 999 in French words, with a leading blank; flag -1 in the thousands group,
// where "cent" takes no "s" ("deux cent mille").
QString centaines(float n, int16_t flag);
// The amount in French words with the unit and subunit names, first letter upper case:
// "Mille deux cent trente-quatre Euros et cinquante-six cents".
QString en_lettres(double x, const QString& unit, const QString& subunit);

}  // namespace Module3

namespace Module4 {

// "zero" .. "nine" for n = 0 .. 9, the empty text otherwise.
QString digit(float n);
// n from 0 to 999 in English words, with a leading blank; flag is not used.
QString hundreds(float n, int16_t flag);
// The amount in English words, first letter upper case; the names never take a plural:
// "Thousand two hundred thirty four $ and fifty six cent".
QString in_words(double x, const QString& unit, const QString& subunit);

}  // namespace Module4
