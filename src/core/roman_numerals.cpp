#include "roman_numerals.h"

namespace Module2 {

QString romain(long long n) {
    static const QString letters = QStringLiteral("IVXLCDM");
    // For the digits 0 to 9: 1 is the power's letter, 2 the five, 3 the next power.
    static const char* const groups[10] = {"", "1", "11", "111", "12", "2", "21", "211", "2111", "13"};
    QString s;
    int power = 0;
    while (n > 0) {
        const int d = static_cast<int>(n % 10);
        n /= 10;
        QString group;
        for (const char* g = groups[d]; *g; ++g) {
            const int at = 2 * power + (*g - '1');
            // Past "M" there is no letter: a place that needs one adds nothing for it.
            if (at < letters.size()) group += letters[at];
        }
        s = group + s;
        ++power;
    }
    return s;
}

}  // namespace Module2
