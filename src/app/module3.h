#pragma once
// Start-up: reads "quor.ini" next to the program, then shows the main window.
namespace Module3 {
void Main();
}
