#include "window_registry.h"

#include "app/form.h"
#include "calculator.h"
#include "tools/jeux/jeux.h"

void registerWindows() {
    Forms::registerForm(QStringLiteral("Calculator"), [] { return new Calculator; });
    Forms::registerForm(QStringLiteral("jeux"), [] { return new jeux; });
}
