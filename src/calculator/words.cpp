/*
 * Spells an amount in French (Module3) or English (Module4) words, with optional unit and subunit
 * names. Each spelling first carries the hundredths, then cuts the whole part into millions,
 * thousands and units. Each group of 0 to 999 goes through centaines or hundreds, which use
 * chiffre or digit for single figures, and the rounded hundredths follow after "et" or "and".
 * Negative amounts are spelled as positive and then prefixed by negative(); anything not finite or
 * beyond kLargest gives a fixed message.
 */
#include "words.h"

#include <cmath>

#include "platform/vbconv.h"

namespace {

// Largest magnitude accepted: nine figures of units and two of hundredths.
constexpr double kLargest = 999999999.99;

// Words are compared without their blanks.
bool is(const QString& word, const char* text) { return word.trimmed() == QString::fromUtf8(text); }

QString upperFirst(QString s) {
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

// The amount with its hundredths rounded half-even, carried into the units when they round
// to 100 (0.999 is one unit, not zero units and a hundred hundredths).
double carried(double x) {
    const double whole = std::floor(x);
    // Example: 3.999 has 99.9 hundredths, which round to 100, so it becomes 4; 3.25 rounds to 25
    // and is returned unchanged, for the caller to round again.
    return vb::Round((x - whole) * 100) >= 100 ? whole + 1 : x;
}

// "Moins "/"Minus " and the words of |x|; a negative amount that rounds to zero reads as zero.
QString negative(double x, const QString& words, const QString& tooLarge, const char* minus) {
    const double a = carried(-x);
    // The too-large message and amounts such as -0.004 (no units, 0.4 hundredths rounding to 0)
    // keep their words unchanged, so there is no "Moins zéro".
    if (words == tooLarge || (std::floor(a) == 0 && vb::Round((a - std::floor(a)) * 100) == 0)) return words;
    QString rest = words;
    // The recursive call capitalised its words, so the first letter is lowered after the prefix
    // ("Moins un"); those words always hold at least "zéro".
    rest[0] = rest[0].toLower();
    return QString::fromUtf8(minus) + rest;
}

}  // namespace

namespace Module3 {

// Exact match on 0 to 9 only; a fractional value or one of 10 and above gives an empty string.
QString chiffre(float n) {
    static const char* const names[10] = {"zéro", "un",  "deux", "trois", "quatre",
                                          "cinq", "six", "sept", "huit",  "neuf"};
    for (int i = 0; i < 10; ++i)
        if (n == static_cast<float>(i)) return QString::fromUtf8(names[i]);
    return {};
}

// Spells 0 to 999 with a leading blank on each piece, so callers concatenate directly; 0 gives "
// zéro", which callers test with is. flag -1 drops the plural of "cents", for thousands: 200 gives
// " deux cents", but " deux cent" with -1.
QString centaines(float n, int16_t flag) {
    QString s;
    const float h = std::floor(n / 100);
    const QString w = chiffre(h);
    const float r = n - 100 * h;
    if (!is(w, "zéro")) {
        // A lone hundred is "cent", never "un cent".
        if (!is(w, "un")) s += QLatin1Char(' ') + w;
        s += QStringLiteral(" cent");
        if (!is(w, "un") && r == 0 && flag != -1) s += QLatin1Char('s');
    }

    static const char* const teens[7] = {"dix", "onze", "douze", "treize", "quatorze", "quinze", "seize"};
    static const char* const tens[5] = {"vingt", "trente", "quarante", "cinquante", "soixante"};
    QString t;
    const int ri = static_cast<int>(r);
    if (static_cast<float>(ri) != r) {
        // not a whole number: no word
    } else if (ri >= 0 && ri <= 9) {
        t = chiffre(r);
    } else if (ri >= 10 && ri <= 16) {
        t = QString::fromUtf8(teens[ri - 10]);
    } else if (ri >= 17 && ri <= 19) {
        t = QStringLiteral("dix-") + chiffre(static_cast<float>(ri - 10));
    } else if (ri >= 20 && ri <= 69) {
        const QString ten = QString::fromUtf8(tens[ri / 10 - 2]);
        const int unit = ri % 10;
        if (unit == 0) t = ten;
        else if (unit == 1) t = ten + QStringLiteral(" et un");
        else t = ten + QLatin1Char('-') + chiffre(static_cast<float>(unit));
    } else if (ri == 70) {
        t = QStringLiteral("soixante-dix");
    } else if (ri == 71) {
        t = QStringLiteral("soixante et onze");
    } else if (ri >= 72 && ri <= 79) {
        // 72 to 79 reuse the spelling of 12 to 19: 75 gives "soixante-quinze".
        t = QStringLiteral("soixante-") + centaines(r - 60, 0).trimmed();
    } else if (ri == 80) {
        t = QStringLiteral("quatre-vingts");
    } else if (ri >= 81 && ri <= 99) {
        // 81 to 99 add the spelling of 1 to 19: 91 gives "quatre-vingt-onze".
        t = QStringLiteral("quatre-vingt-") + centaines(r - 80, 0).trimmed();
    }

    // A zero remainder is dropped after a hundred ("deux cents"), but kept when it is the whole
    // group.
    if (!is(t, "zéro") || s.isEmpty()) s += QLatin1Char(' ') + t;
    return s;
}

QString en_lettres(double x, const QString& unit, const QString& subunit) {
    const QString tooLarge = QStringLiteral("Chiffre trop grand !");
    if (!vb::finite(x) || x > kLargest || x < -kLargest) return tooLarge;
    if (x < 0) return negative(x, en_lettres(-x, unit, subunit), tooLarge, "Moins ");

    x = carried(x);
    // v keeps the carried amount for the unit's plural, since x shrinks group by group.
    const double v = x;
    QString s;

    const double m = std::floor(x / 1000000);
    QString w = centaines(static_cast<float>(m), 0);
    x -= m * 1000000;
    if (!is(w, "zéro")) {
        s += w + QStringLiteral(" million");
        if (!is(w, "un")) s += QLatin1Char('s');
        // Nothing below the millions, so "de" links to the unit: "deux millions de", which an
        // initial vowel in the unit turns into "d'".
        if (std::floor(x) == 0) s += QStringLiteral(" de");
    }

    const double k = std::floor(x / 1000);
    // flag -1 gives "deux cent mille" with no s, and "un" is dropped, so 1000 reads "Mille".
    w = centaines(static_cast<float>(k), -1);
    x -= k * 1000;
    if (!is(w, "zéro")) {
        if (!is(w, "un")) s += w;
        s += QStringLiteral(" mille");
    }

    const double u = std::floor(x);
    w = centaines(static_cast<float>(u), 0);
    x -= u;
    if (!is(w, "zéro")) s += w;

    if (s.isEmpty()) s = QStringLiteral("zéro");

    if (!unit.isEmpty()) {
        // "de" is elided before a vowel: "Un million d'Euros".
        const QString name = unit.trimmed();
        const bool vowel = !name.isEmpty() && QStringLiteral("aeiouyàâäéèêëîïôöùûü").contains(name[0].toLower());
        // Example: 1000000 with unit "Euro" ends in " de", whose last letter is cut and replaced
        // by an apostrophe and the name; the s below then gives "Un million d'Euros".
        if (vowel && s.endsWith(QLatin1String(" de"))) s = s.chopped(1) + QLatin1Char('\'') + name;
        else s += QLatin1Char(' ') + unit;
        // Plural only for two or more whole units: 1.5 keeps the singular.
        if (!name.isEmpty() && std::floor(v) > 1) s += QLatin1Char('s');
    }

    // x now holds only the hundredths, which carried has kept from rounding to 100.
    const double c = vb::Round(x * 100);
    w = centaines(static_cast<float>(c), 0);
    if (!is(w, "zéro")) {
        // w starts with its own blank, so 3.25 ends in " et vingt-cinq".
        s += QStringLiteral(" et") + w;
        if (!subunit.isEmpty()) s += QLatin1Char(' ') + subunit;
        if (!subunit.trimmed().isEmpty() && c > 1) s += QLatin1Char('s');
    }
    return upperFirst(s.trimmed());
}

}  // namespace Module3

namespace Module4 {

QString digit(float n) {
    static const char* const names[10] = {"zero", "one", "two",   "three", "four",
                                          "five", "six", "seven", "eight", "nine"};
    for (int i = 0; i < 10; ++i)
        if (n == static_cast<float>(i)) return QString::fromLatin1(names[i]);
    return {};
}

// Like centaines but without agreement: the flag is ignored and "hundred" never takes an s.
QString hundreds(float n, int16_t /*flag*/) {
    QString s;
    const float h = std::floor(n / 100);
    const QString w = digit(h);
    const float r = n - 100 * h;
    if (!is(w, "zero")) {
        if (!is(w, "one")) s += QLatin1Char(' ') + w;
        s += QStringLiteral(" hundred");
    }

    static const char* const teens[10] = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                          "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* const tens[8] = {"twenty", "thirty",  "forty",  "fifty",
                                        "sixty",  "seventy", "eighty", "ninety"};
    QString t;
    const int ri = static_cast<int>(r);
    if (static_cast<float>(ri) != r) {
        // not a whole number: no word
    } else if (ri >= 0 && ri <= 9) {
        t = digit(r);
    } else if (ri >= 10 && ri <= 19) {
        t = QString::fromLatin1(teens[ri - 10]);
    } else if (ri >= 20 && ri <= 99) {
        t = QString::fromLatin1(tens[ri / 10 - 2]);
        // Tens and units are joined by a blank: 42 gives "forty two".
        if (ri % 10 != 0) t += QLatin1Char(' ') + digit(static_cast<float>(ri % 10));
    }

    if (!is(t, "zero") || s.isEmpty()) s += QLatin1Char(' ') + t;
    return s;
}

QString in_words(double x, const QString& unit, const QString& subunit) {
    const QString tooLarge = QStringLiteral("Number too large !");
    if (!vb::finite(x) || x > kLargest || x < -kLargest) return tooLarge;
    if (x < 0) return negative(x, in_words(-x, unit, subunit), tooLarge, "Minus ");

    x = carried(x);
    QString s;

    const double m = std::floor(x / 1000000);
    QString w = hundreds(static_cast<float>(m), 0);
    x -= m * 1000000;
    if (!is(w, "zero")) {
        s += w + QStringLiteral(" million");
        if (!is(w, "one")) s += QLatin1Char('s');
    }

    const double k = std::floor(x / 1000);
    w = hundreds(static_cast<float>(k), -1);
    x -= k * 1000;
    if (!is(w, "zero")) {
        if (!is(w, "one")) s += w;
        s += QStringLiteral(" thousand");
    }

    const double u = std::floor(x);
    w = hundreds(static_cast<float>(u), 0);
    x -= u;
    if (!is(w, "zero")) s += w;

    if (s.isEmpty()) s = QStringLiteral("zero");
    // The unit is appended as given: no plural and no linking word.
    if (!unit.isEmpty()) s += QLatin1Char(' ') + unit;

    const double c = vb::Round(x * 100);
    w = hundreds(static_cast<float>(c), 0);
    if (!is(w, "zero")) {
        s += QStringLiteral(" and") + w;
        if (!subunit.isEmpty()) s += QLatin1Char(' ') + subunit;
    }
    return upperFirst(s.trimmed());
}

}  // namespace Module4
