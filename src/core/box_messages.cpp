#include "box_messages.h"

#include <QDir>
#include <QString>
#include <cerrno>

#include "outcome.h"
#include "platform/dialogs.h"
#include "platform/file_lock.h"
#include "platform/textfile.h"
#include "translation.h"

namespace Module1 {

void say_bad_number() { vb::MsgBox(trad(QString(), numeric::reason_text(numeric::Reason::BadNumber)), vb::vbOKOnly); }

bool date_and_time_read(const QString& form, bool dateReads, bool timeReads) {
    if (dateReads && timeReads) return true;
    vb::MsgBox(trad(form, dateReads ? QStringLiteral("Heure incorrecte") : QStringLiteral("Date incorrecte")), vb::vbOKOnly);
    return false;
}

void say_not_saved(const QString& path) { say_not_saved(path, vb::lastWriteError()); }

void say_not_saved(const QString& path, const QString& reason) {
    const QString text = trad(QString(), QString::fromUtf8("Le fichier « %1 » n'a pas été enregistré : %2"));
    vb::MsgBox(text.arg(QDir::toNativeSeparators(path), reason.isEmpty() ? qt_error_string(EIO) : reason),
               vb::vbOKOnly | vb::vbExclamation);
}

namespace {
QString readReason(const QString& reason) {
    return reason.isEmpty() ? trad(QString(), QStringLiteral("ce n'est pas un fichier ordinaire")) : reason;
}
}  // namespace

void say_not_saved(const QString& path, const vb::Update& update) {
    switch (update.result) {
    case vb::Update::Written:
    case vb::Update::Unchanged: return;
    case vb::Update::Busy:
        return say_not_saved(path, trad(QString(), QStringLiteral("une autre copie du programme le tient")));
    case vb::Update::Unreadable: return say_not_saved(path, readReason(update.reason));
    case vb::Update::NotWritten: return say_not_saved(path, update.reason);
    }
}

void say_not_read(const QString& path, const QString& reason) {
    const QString text = trad(QString(), QString::fromUtf8("Le fichier « %1 » ne peut pas être lu : %2"));
    vb::MsgBox(text.arg(QDir::toNativeSeparators(path), readReason(reason)), vb::vbOKOnly | vb::vbExclamation);
}

}  // namespace Module1
