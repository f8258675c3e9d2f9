#include "window_registry.h"

#include "app/form.h"
#include "astro/plan.h"
#include "astro/syssol.h"
#include "calculator.h"
#include "chemistry/ftpe.h"
#include "games/billiards/billard.h"
#include "games/billiards/billard1.h"
#include "games/hex/fhex.h"
#include "tools/dessins/dessins.h"
#include "games/aliens/alien.h"
#include "games/blocks/blocs.h"
#include "tools/bio/bio.h"
#include "tools/fg/fg.h"
#include "tools/fmeta/fmeta.h"
#include "tools/jeux/jeux.h"

void registerWindows() {
    Forms::registerForm(QStringLiteral("Calculator"), [] { return new Calculator; });
    Forms::registerForm(QStringLiteral("ftpe"), [] { return new ftpe; });
    Forms::registerForm(QStringLiteral("jeux"), [] { return new jeux; });
    Forms::registerForm(QStringLiteral("fg"), [] { return new fg; });
    Forms::registerForm(QStringLiteral("bio"), [] { return new bio; });
    Forms::registerForm(QStringLiteral("fmeta"), [] { return new fmeta; });
    Forms::registerForm(QStringLiteral("fhex"), [] { return new fhex; });
    Forms::registerForm(QStringLiteral("dessins"), [] { return new dessins; });
    Forms::registerForm(QStringLiteral("plan"), [] { return new plan; });
    Forms::registerForm(QStringLiteral("syssol"), [] { return new syssol; });
    Forms::registerForm(QStringLiteral("billard"), [] { return new billard; });
    Forms::registerForm(QStringLiteral("billard1"), [] { return new billard1; });
    Forms::registerForm(QStringLiteral("blocs"), [] { return new blocs; });
    Forms::registerForm(QStringLiteral("alien"), [] { return new alien; });
}
