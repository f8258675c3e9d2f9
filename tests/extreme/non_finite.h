#pragma once
#include <QRegularExpression>
#include <QString>

// NaN and infinity as C, Qt and the original platform write them, as a word of their own:
// "Infini", "Information" or the town "Nan-sous-Thil" are not numbers.
inline bool isNonFinite(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral(R"((?<![\p{L}\d_-])(?:[+-]?(?:nan|inf(?:inity)?)|1[.,]#(?:inf|ind|qnan))(?![\p{L}_-])|∞)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re.match(text).hasMatch();
}
