/*
 * Strips only ASCII spaces at both ends, so an all-space string becomes empty.
 */
#include "trim_spaces.h"

namespace strings {

QString trim_spaces(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == QLatin1Char(' ')) ++a;
    while (b > a && s[b - 1] == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
}

}  // namespace strings
