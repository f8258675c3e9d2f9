#pragma once
// The gravitation window's pictures, drawn in code: the four games' backgrounds and the two
// explosions (transparent around the blast).
#include <QImage>
#include <QSize>

namespace jeux_pictures {
QImage projectiles(QSize size);
QImage sea(QSize size);
QImage space(QSize size);
QImage pendulum(QSize size);
QImage explosion(QSize size);
}  // namespace jeux_pictures
