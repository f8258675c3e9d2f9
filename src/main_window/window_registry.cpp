/*
 * Fills the Forms registry with one factory per window, keyed by a name that other code passes to
 * Forms, as the Taylor panel passes "fg" to Forms::show and Forms::find. Each factory is a lambda
 * that builds a new instance of the window's class with new. Each key here is spelt exactly as the
 * class it builds, so renaming a class or key means updating the strings that other code uses to
 * reach it.
 */
#include "window_registry.h"

#include "astro/plan.h"
#include "astro/syssol.h"
#include "calculator.h"
#include "chemistry/ftpe.h"
#include "games/aliens/alien.h"
#include "games/balls/balls.h"
#include "games/billiards/billard.h"
#include "games/billiards/billard1.h"
#include "games/blocks/blocs.h"
#include "games/bricks/bricks.h"
#include "games/cell_puzzle/fkath.h"
#include "games/cryptogram/cit.h"
#include "games/hex/fhex.h"
#include "games/numbers/lceb.h"
#include "games/sliding/pouss.h"
#include "games/solitaire/solitaire.h"
#include "geography/fgeo.h"
#include "geography/loto.h"
#include "platform/form.h"
#include "tools/biorhythms/bio.h"
#include "tools/gravitation/jeux.h"
#include "tools/guessing/jeux1.h"
#include "tools/life/evolution.h"
#include "tools/needle/fspi.h"
#include "tools/plotter/fg.h"
#include "tools/sphere/fmeta.h"
#include "tools/triangle/dessins.h"

// Registers twenty-six windows, one call each, with no name repeated.
void registerWindows() {
    // The main calculator window is registered in the same way as the tools and games it opens.
    Forms::registerForm(QStringLiteral("Calculator"), [] { return new Calculator; });
    Forms::registerForm(QStringLiteral("ftpe"), [] { return new ftpe; });
    Forms::registerForm(QStringLiteral("jeux"), [] { return new jeux; });
    // "fg" is the plotter that the Taylor panel's Graphe button opens, finds and fills with a
    // function and its polynomial.
    Forms::registerForm(QStringLiteral("fg"), [] { return new fg; });
    Forms::registerForm(QStringLiteral("bio"), [] { return new bio; });
    Forms::registerForm(QStringLiteral("fmeta"), [] { return new fmeta; });
    Forms::registerForm(QStringLiteral("fhex"), [] { return new fhex; });
    Forms::registerForm(QStringLiteral("dessins"), [] { return new dessins; });
    Forms::registerForm(QStringLiteral("fspi"), [] { return new fspi; });
    Forms::registerForm(QStringLiteral("plan"), [] { return new plan; });
    Forms::registerForm(QStringLiteral("syssol"), [] { return new syssol; });
    Forms::registerForm(QStringLiteral("billard"), [] { return new billard; });
    Forms::registerForm(QStringLiteral("evolution"), [] { return new evolution; });
    Forms::registerForm(QStringLiteral("jeux1"), [] { return new jeux1; });
    Forms::registerForm(QStringLiteral("billard1"), [] { return new billard1; });
    Forms::registerForm(QStringLiteral("blocs"), [] { return new blocs; });
    Forms::registerForm(QStringLiteral("alien"), [] { return new alien; });
    Forms::registerForm(QStringLiteral("cit"), [] { return new cit; });
    Forms::registerForm(QStringLiteral("solitaire"), [] { return new solitaire; });
    Forms::registerForm(QStringLiteral("pouss"), [] { return new pouss; });
    Forms::registerForm(QStringLiteral("bricks"), [] { return new bricks; });
    Forms::registerForm(QStringLiteral("balls"), [] { return new balls; });
    Forms::registerForm(QStringLiteral("fgeo"), [] { return new fgeo; });
    Forms::registerForm(QStringLiteral("loto"), [] { return new loto; });
    Forms::registerForm(QStringLiteral("lceb"), [] { return new lceb; });
    Forms::registerForm(QStringLiteral("fkath"), [] { return new fkath; });
}
