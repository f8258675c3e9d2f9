// Renders every registered window offscreen into <dir>/<name>-<lang>.png.
// Usage: tabulor_screens fr|en <dir> [name...]
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>

#include "core/translation.h"
#include "main_window/window_registry.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/textfile.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: tabulor_screens fr|en DIR [NAME...]\n");
        return 2;
    }
    const bool english = args[1] == QLatin1String("en");
    // Absolute: the main window makes the program folder the current folder when it activates.
    const QString out = QDir(args[2]).absolutePath();
    QDir().mkpath(out);

    // Scratch program and data folders with the shipped data, so neither the files next to the
    // program nor the user's own files change.
    QTemporaryDir tmp;
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString& f : bin.entryList(QDir::Files))
        if (!f.startsWith(QLatin1String("tabulor"))) QFile::copy(bin.filePath(f), tmp.filePath(f));
    vb::setProgramFolder(tmp.path());
    vb::setDataFolder(tmp.filePath(QStringLiteral("data")));
    vb::setSettingsFolder(tmp.filePath(QStringLiteral("settings")));
    vb::setUserLangID(english ? 0x0409u : 0x040Cu);
    QLocale::setDefault(QLocale(english ? QStringLiteral("en_US") : QStringLiteral("fr_FR")));
    vb::setDialogHandler([](const vb::DialogCall& c) { return vb::DialogAnswer{vb::vbOK, c.def}; });
    vb::setShellHook([](const QString&) {});

    registerWindows();
    QStringList names = args.mid(3);
    if (names.isEmpty()) names = Forms::registeredNames();
    Forms::get(QStringLiteral("Calculator"));
    int failures = 0;
    for (const QString& name : names) {
        if (english) Module1::des_trad = 1;
        Form* f = Forms::get(name);
        if (!f) {
            std::fprintf(stderr, "no window %s\n", qPrintable(name));
            ++failures;
            continue;
        }
        if (english) Module1::des_trad = 1;
        f->show();
        Forms::activated(f);
        QCoreApplication::processEvents();
        const QString file = QDir(out).filePath(name + (english ? "-en.png" : "-fr.png"));
        if (!f->grab().save(file)) ++failures;
        else std::printf("%s\n", qPrintable(file));
        // A window may offer further views of itself (layouts, pages): <name>-<view>-<lang>.png.
        for (const QString& view : Forms::views(f)) {
            Forms::showView(f, view);
            QCoreApplication::processEvents();
            const QString vfile = QDir(out).filePath(name + QLatin1Char('-') + view + (english ? "-en.png" : "-fr.png"));
            if (!f->grab().save(vfile)) ++failures;
            else std::printf("%s\n", qPrintable(vfile));
        }
        if (name != QLatin1String("Calculator")) f->hide();
    }
    return failures ? 1 : 0;
}
