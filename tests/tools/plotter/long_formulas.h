#pragma once
// Formulas whose rows cost a text's time or more, shared by the plotter's tests.
#include <QString>

// 1/(X+1)+1/(X+2)+...+1/(X+n): about 7 ms a row for 2000 terms.
inline QString harmonic(int terms) {
    QString f;
    for (int k = 1; k <= terms; ++k) f += (k > 1 ? QStringLiteral("+1/(X+") : QStringLiteral("1/(X+")) + QString::number(k) + ")";
    return f;
}

// 600 sines of 330,000-bit angles, about a millisecond each: ten times a text's time. Where X is
// 0 the angles are 0, decided at once.
inline QString undecided() {
    QString f = QStringLiteral("X");
    for (int k = 1; k <= 600; ++k) f += QStringLiteral("+sin(X*%1E99990)").arg(k);
    return f;
}
