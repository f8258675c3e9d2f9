// libs: main_window
// "quor.ini" as read at start and put on the real main window.
#include <QLabel>
#include <cstdlib>

#include "app/form.h"
#include "app/module3.h"
#include "main_window/window_registry.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        registerWindows();
        return true;
    }();
    (void)registered;
    fuzz::putFile(QStringLiteral("quor.ini"), fuzz::bytes(data, size));
    const Module3::IniSettings ini = Module3::read_ini();
    if (ini.url && (ini.url->contains(QLatin1Char('\r')) || ini.url->contains(QLatin1Char('\n')))) std::abort();
    Module3::apply_ini(ini);
    if (ini.url) {
        auto* label = Forms::find(QStringLiteral("Calculator"))->control<QLabel>(QStringLiteral("Label2"));
        if (!label || label->text() != *ini.url) std::abort();
    }
    return 0;
}
