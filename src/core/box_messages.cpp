#include "box_messages.h"

#include <QString>

#include "outcome.h"
#include "platform/dialogs.h"
#include "translation.h"

namespace Module1 {

void say_bad_number() { vb::MsgBox(trad(QString(), numeric::reason_text(numeric::Reason::BadNumber)), vb::vbOKOnly); }

bool date_and_time_read(const QString& form, bool dateReads, bool timeReads) {
    if (dateReads && timeReads) return true;
    vb::MsgBox(trad(form, dateReads ? QStringLiteral("Heure incorrecte") : QStringLiteral("Date incorrecte")), vb::vbOKOnly);
    return false;
}

}  // namespace Module1
