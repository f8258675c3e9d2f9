#pragma once
// The aliens window's pictures, drawn in code on transparent ground: the ship, the four
// aliens (A bluish, B grey, C green, D white), the missile, the bomb and the explosion.
#include <QImage>

namespace aliens_pictures {
QImage ship();             // 32 x 32
QImage alien(int row);     // 32 x 32, row 0 to 3 for A to D
QImage missile();          // 16 x 16
QImage bomb();             // 16 x 16
QImage explosion();        // 87 x 53
}  // namespace aliens_pictures
