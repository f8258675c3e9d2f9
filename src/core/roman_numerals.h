#pragma once
// Roman numerals, shared by the date row and the "Romain" key.
#include <QString>

namespace Module2 {

// The Roman numeral of n, built digit by digit from the units up. 0 and negative numbers give
// the empty text. Right for 1 to 3999: the thousands only have "M", so callers refuse 4000 and
// more (a thousands digit above 3 loses letters, and powers above the thousands have none).
QString romain(long long n);

}  // namespace Module2
