#pragma once
// The window manager's hints that keep the program's tool windows out of the taskbar.
class QWidget;

namespace vb {

// A tool window stays out of the taskbar. On X11 its window type (a utility window transient for
// the program) leaves the choice to the taskbar, so it also asks for the state that every taskbar
// skips, before the window manager takes the window (which drops that state when it is hidden).
// Called as the window is shown; does nothing for other windows and other platforms.
void keepOutOfTaskbar(QWidget* w);

}  // namespace vb
