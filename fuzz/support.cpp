/*
 * Prepares each fuzz target's process once, with an offscreen QApplication and a fresh temporary
 * program folder, and gives the targets the input as bytes or as Windows-1252 text, plus a way to
 * write it as a file of that folder.
 */
#include "support.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/textfile.h"

// libFuzzer calls this once before the first input; the replay runner does too.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static QTemporaryDir folder;
    if (!folder.isValid()) std::abort();
    vb::setProgramFolder(folder.path());
    vb::setDataFolder(folder.filePath(QStringLiteral("data")));
    return 0;
}

namespace fuzz {

QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString text(const uint8_t* data, size_t size) { return vb::fromCp1252(bytes(data, size)); }

void putFile(const QString& name, const QByteArray& content) {
    QFile f(vb::programFile(name));
    // A failed open or a short write aborts rather than let a target read stale content.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        std::abort();
}

}  // namespace fuzz
