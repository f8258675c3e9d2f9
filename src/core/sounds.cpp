/*
 * Looks up a sound by bare name in the program folder and plays it through vb::playSoundFile. The
 * lookup tries the exact name first and then ignores case. Both entry points return before any
 * lookup unless the Calculator form exists and its "os" check box is ticked.
 */
#include "sounds.h"

#include <QCheckBox>
#include <QDir>

#include "platform/form.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/textfile.h"

namespace Module1 {

QString find_sound(const QString& name) {
    // A name holding a separator, or a dot entry, is refused, so only a file directly in the
    // program folder can be returned.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    const QDir dir(vb::programFolder());
    if (dir.exists(name)) return dir.filePath(name);
    // This runs only when the exact name misses, and the first case-blind match in entryList order
    // wins.
    const QStringList all = dir.entryList(QDir::Files);
    for (const QString& f : all)
        if (f.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(f);
    return {};
}

namespace {
bool soundOn() {
    Form* calc = Forms::find(QStringLiteral("Calculator"));
    auto* os = calc ? calc->control<QCheckBox>(QStringLiteral("os")) : nullptr;
    // A missing form or a missing box counts as off.
    return os && os->isChecked();
}
}  // namespace

void joue_son(const QString& file) {
    if (!soundOn()) return;
    joue_son_ex(file, 1);
}

void joue_son_ex(const QString& file, int flags) {
    (void)flags;  // always asynchronous, no default sound, no wait
    if (!soundOn()) return;
    const QString path = find_sound(file);
    if (path.isEmpty()) return;
    vb::playSoundFile(path);
}

}  // namespace Module1
