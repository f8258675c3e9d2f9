/*
 * Maps each Reason to the French text the program shows for it, the one place where these texts
 * are written.
 */
#include "outcome.h"

namespace numeric {

QString reason_text(Reason r) {
    switch (r) {
    case Reason::Undefined: return QStringLiteral("La fonction n'est pas définie en ce point");
    case Reason::OutOfRange: return QStringLiteral("Dépassement de capacité");
    case Reason::NotANumber: return QStringLiteral("Expression incorrecte");
    case Reason::BadNumber: return QStringLiteral("Nombre incorrect !");
    case Reason::DivisionByZero: return QStringLiteral("Division par zéro");
    case Reason::Undecided: return QStringLiteral("Valeur non décidée dans le temps imparti");
    }
    // Reached only by a value outside the named reasons, which gets an empty text.
    return QString();
}

}  // namespace numeric
