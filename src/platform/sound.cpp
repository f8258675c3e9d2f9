/*
 * Plays a sound by path. A hook set by setSoundHook takes every call; otherwise a function looked
 * up in the audio plugin plays regular files, and only while an application object exists.
 */
#include "sound.h"

#include <QCoreApplication>

#include "plugins.h"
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
    using Play = void (*)(const QString&);
    // Looked up once, on the first call that passes the checks; when it is null, every later call
    // stays silent.
    static const auto play = pluginFunction<Play>("audio", "tabulor_play_sound");
    if (play) play(path);
}

void setSoundHook(std::function<void(const QString&)> h) { hook() = std::move(h); }

}  // namespace vb
