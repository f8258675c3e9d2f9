#pragma once
// The launcher's table of windows: every window the program can open, by name.
void registerWindows();
