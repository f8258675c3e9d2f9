/*
 * Builds and shows the message boxes for a box whose entry does not read and for a file that could
 * not be read or written. Every text passes through trad, so the message appears in the session's
 * language. reason_text supplies the reason that both file messages append.
 */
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
    // When dateReads is true only the time failed, so the time message is chosen; when both fail,
    // the date is named.
    vb::MsgBox(trad(form, dateReads ? QStringLiteral("Heure incorrecte") : QStringLiteral("Date incorrecte")), vb::vbOKOnly);
    return false;
}

QString reason_text(const vb::FileOutcome& why) {
    if (why.problem == vb::FileOutcome::Problem::System) return vb::systemReason(why.code);
    // A failure that names none is an input/output error.
    if (why.ok()) return vb::systemReason(EIO);
    return trad(QString(), vb::reasonText(why));
}

void say_not_saved(const QString& path, const vb::FileOutcome& why) {
    const QString text = trad(QString(), QString::fromUtf8("Le fichier « %1 » n'a pas été enregistré : %2"));
    vb::MsgBox(text.arg(QDir::toNativeSeparators(path), reason_text(why)), vb::vbOKOnly | vb::vbExclamation);
}

void say_not_read(const QString& path, const vb::FileOutcome& why) {
    const QString text = trad(QString(), QString::fromUtf8("Le fichier « %1 » ne peut pas être lu, il est laissé tel quel : %2"));
    vb::MsgBox(text.arg(QDir::toNativeSeparators(path), reason_text(why)), vb::vbOKOnly | vb::vbExclamation);
}

void say_not_saved(const QString& path, const vb::Update& update) {
    switch (update.result) {
    case vb::Update::Written:
    case vb::Update::Unchanged: return;
    case vb::Update::Busy:
    case vb::Update::Unreadable:
    // A refused change names the entry it failed on when it has one, otherwise the path given;
    // Written and Unchanged show nothing.
    case vb::Update::NotWritten: return say_not_saved(update.entry.isEmpty() ? path : update.entry, update.outcome);
    }
}

}  // namespace Module1
