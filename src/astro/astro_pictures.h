#pragma once
// Pictures of the astronomy windows, drawn in code and cached: the Sun, the planets, moons,
// an asteroid, the comet with its tail turned by 10 degrees per picture, and a view of
// Jupiter for the astronomical-calculations window.
#include <QPixmap>

namespace astro_pictures {

QPixmap sun();
// 0 Mercury .. 7 Neptune; Saturn's picture is 1.5 times as wide as high (its rings).
QPixmap planet(int index);
QPixmap moon();
QPixmap outerMoon();
QPixmap asteroid();
// Picture k (1 to 36): the tail points at 10 (k - 1) degrees, 0 to the right, counter-clockwise.
QPixmap comet(int k);
// Jupiter with its belts and a few of its moons against the sky, at the given size in pixels.
QPixmap jupiterView(int width, int height);

}  // namespace astro_pictures
