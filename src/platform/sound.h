#pragma once
// Asynchronous playing of a WAV file; a new sound stops the one playing.
// Silent when the file or the audio device is missing.
#include <QString>
#include <functional>

namespace vb {
void playSoundFile(const QString& path);
void setSoundHook(std::function<void(const QString&)> hook);  // tests record what plays
}  // namespace vb
