/*
 * Starts the program: it fixes the home folder, creates the application, registers the windows,
 * runs Module3::Main and enters the event loop.
 */
#include "core/startup.h"
#include "main_window/calculator.h"
#include "main_window/window_registry.h"
#include "platform/form.h"
#include "platform/textfile.h"

int main(int argc, char** argv) {
    vb::settleHome();  // before anything reads $HOME
    Application app(argc, argv);
    registerWindows();
    Calculator::set_first_view_first(true);
    Module3::Main();
    return app.exec();
}
