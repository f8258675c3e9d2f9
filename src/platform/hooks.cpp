/*
 * Holds the calculator hook; calling it while unset does nothing.
 */
#include "hooks.h"

namespace hooks {

std::function<void(const QString&)> calculator_f1;

void set_calculator_f1(const QString& formula) {
    if (calculator_f1) calculator_f1(formula);
}

}  // namespace hooks
