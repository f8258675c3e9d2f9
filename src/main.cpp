#include "core/startup.h"
#include "main_window/calculator.h"
#include "main_window/window_registry.h"
#include "platform/form.h"

int main(int argc, char** argv) {
    Application app(argc, argv);
    registerWindows();
    Calculator::set_first_view_first(true);
    Module3::Main();
    return app.exec();
}
