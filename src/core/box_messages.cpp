#include "box_messages.h"

#include <QDir>
#include <QString>
#include <cerrno>

#include "outcome.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"
#include "translation.h"

namespace Module1 {

void say_bad_number() { vb::MsgBox(trad(QString(), numeric::reason_text(numeric::Reason::BadNumber)), vb::vbOKOnly); }

bool date_and_time_read(const QString& form, bool dateReads, bool timeReads) {
    if (dateReads && timeReads) return true;
    vb::MsgBox(trad(form, dateReads ? QStringLiteral("Heure incorrecte") : QStringLiteral("Date incorrecte")), vb::vbOKOnly);
    return false;
}

void say_not_saved(const QString& path) {
    QString reason = vb::lastWriteError();
    if (reason.isEmpty()) reason = qt_error_string(EIO);
    const QString text = trad(QString(), QString::fromUtf8("Le fichier « %1 » n'a pas été enregistré : %2"));
    vb::MsgBox(text.arg(QDir::toNativeSeparators(path), reason), vb::vbOKOnly | vb::vbExclamation);
}

}  // namespace Module1
