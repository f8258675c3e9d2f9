#include "core/startup.h"
#include "main_window/window_registry.h"
#include "platform/form.h"

int main(int argc, char** argv) {
    Application app(argc, argv);
    registerWindows();
    Module3::Main();
    return app.exec();
}
