#pragma once
#include <QRegularExpression>
#include <QString>

// NaN and infinity as C and Qt write them, or as "1.#INF", "1.#QNAN", as a word of their own:
// "Infini", "Information" or the town "Nan-sous-Thil" are not numbers.
inline bool isNonFinite(const QString& text) {
    // Most texts hold none of the letters: leave them before the expression.
    if (!text.contains(QLatin1Char('n'), Qt::CaseInsensitive) && !text.contains(QChar(0x221E))) return false;
    static const QRegularExpression re(
        QStringLiteral(R"((?<![\p{L}\d_-])(?:[+-]?(?:nan|inf(?:inity)?)|1[.,]#(?:inf|ind|qnan))(?![\p{L}_-])|∞)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re.match(text).hasMatch();
}
