// The audio library: plays WAV files with Qt Multimedia; a new sound stops the one playing.
#include <QCoreApplication>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

extern "C" Q_DECL_EXPORT void tabulor_play_sound(const QString& path) {
    static QHash<QString, QSoundEffect*> effects;
    for (QSoundEffect* e : std::as_const(effects)) e->stop();
    QSoundEffect*& e = effects[path];
    if (!e) {
        e = new QSoundEffect(QCoreApplication::instance());
        e->setSource(QUrl::fromLocalFile(path));
    }
    e->play();
}
