#include "window_registry.h"

#include "app/form.h"
#include "calculator.h"
#include "tools/fg/fg.h"

void registerWindows() {
    Forms::registerForm(QStringLiteral("Calculator"), [] { return new Calculator; });
    Forms::registerForm(QStringLiteral("fg"), [] { return new fg; });
}
