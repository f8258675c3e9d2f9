#include "plugins.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>
#include <map>
#include <memory>

namespace vb {

QFunctionPointer pluginFunction(const char* library, const char* function) {
    if (!QCoreApplication::instance()) return nullptr;
    // Loaded libraries stay loaded for the program's life (a QLibrary does not unload when destroyed).
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    const QString name = QString::fromLatin1(library);
    auto& lib = loaded[name];
    if (!lib) {
        lib = std::make_unique<QLibrary>(QCoreApplication::applicationDirPath() + QLatin1String("/libtabulor_") + name);
        lib->load();
    }
    return lib->isLoaded() ? lib->resolve(function) : nullptr;
}

}  // namespace vb
