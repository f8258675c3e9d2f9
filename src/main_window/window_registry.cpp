#include "window_registry.h"

#include "app/form.h"
#include "calculator.h"

void registerWindows() {
    Forms::registerForm(QStringLiteral("Calculator"), [] { return new Calculator; });
}
