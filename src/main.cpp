#include "app/form.h"
#include "app/module3.h"
#include "main_window/window_registry.h"

int main(int argc, char** argv) {
    Application app(argc, argv);
    registerWindows();
    Module3::Main();
    return app.exec();
}
