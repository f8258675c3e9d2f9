#include "window_registry.h"

#include "app/form.h"
#include "astro/plan.h"
#include "astro/syssol.h"
#include "calculator.h"
#include "chemistry/ftpe.h"
#include "games/aliens/alien.h"
#include "games/blocks/blocs.h"
#include "tools/fg/fg.h"
#include "tools/jeux/jeux.h"

void registerWindows() {
    Forms::registerForm(QStringLiteral("Calculator"), [] { return new Calculator; });
    Forms::registerForm(QStringLiteral("ftpe"), [] { return new ftpe; });
    Forms::registerForm(QStringLiteral("jeux"), [] { return new jeux; });
    Forms::registerForm(QStringLiteral("fg"), [] { return new fg; });
    Forms::registerForm(QStringLiteral("plan"), [] { return new plan; });
    Forms::registerForm(QStringLiteral("syssol"), [] { return new syssol; });
    Forms::registerForm(QStringLiteral("blocs"), [] { return new blocs; });
    Forms::registerForm(QStringLiteral("alien"), [] { return new alien; });
}
