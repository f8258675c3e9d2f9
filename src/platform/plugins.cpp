#include "plugins.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibrary>
#include <QString>

namespace vb {

QFunctionPointer pluginFunction(const char* library, const char* function) {
    if (!QCoreApplication::instance()) return nullptr;
    // Loaded libraries stay for the program's life.
    static QHash<QString, QLibrary*> loaded;
    const QString name = QString::fromLatin1(library);
    QLibrary*& lib = loaded[name];
    if (!lib) {
        lib = new QLibrary(QCoreApplication::applicationDirPath() + QLatin1String("/libtabulor_") + name);
        lib->load();
    }
    return lib->isLoaded() ? lib->resolve(function) : nullptr;
}

}  // namespace vb
