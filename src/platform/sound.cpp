#include "sound.h"

#include <QCoreApplication>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

#include "textfile.h"

namespace vb {

namespace {
std::function<void(const QString&)>& hook() {
    static std::function<void(const QString&)> h;
    return h;
}
}  // namespace

void playSoundFile(const QString& path) {
    if (hook()) {
        hook()(path);
        return;
    }
    if (!QCoreApplication::instance() || !isRegularFile(path)) return;
    static QHash<QString, QSoundEffect*> effects;
    for (QSoundEffect* e : std::as_const(effects)) e->stop();
    QSoundEffect*& e = effects[path];
    if (!e) {
        e = new QSoundEffect(QCoreApplication::instance());
        e->setSource(QUrl::fromLocalFile(path));
    }
    e->play();
}

void setSoundHook(std::function<void(const QString&)> h) { hook() = std::move(h); }

}  // namespace vb
