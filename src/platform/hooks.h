#pragma once
// Hooks through which a window talks back to the main window without depending on it.
// The main window sets them at load and clears them when it goes; unset, they do nothing.
#include <QString>
#include <functional>

namespace hooks {

// Writes a formula into the main window's function box (the plotter's last drawn curve).
extern std::function<void(const QString&)> calculator_f1;
void set_calculator_f1(const QString& formula);

}  // namespace hooks
