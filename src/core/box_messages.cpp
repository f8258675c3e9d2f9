#include "box_messages.h"

#include <QString>

#include "platform/dialogs.h"
#include "translation.h"

namespace Module1 {

void say_bad_number() { vb::MsgBox(trad(QString(), QStringLiteral("Nombre incorrect !")), vb::vbOKOnly); }

bool date_and_time_read(const QString& form, bool dateReads, bool timeReads) {
    if (dateReads && timeReads) return true;
    vb::MsgBox(trad(form, dateReads ? QStringLiteral("Heure incorrecte") : QStringLiteral("Date incorrecte")), vb::vbOKOnly);
    return false;
}

}  // namespace Module1
