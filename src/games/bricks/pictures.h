#pragma once
// The pictures of the bricks window, drawn in code.
#include <QPixmap>

namespace bricks_pictures {

// Brick of type 1 to 21 (150 x 50): a bevelled rectangle, plain or patterned.
QPixmap brick(int type);
// Portrait of type 1 to 21 (214 x 100): a generic cartoon face on a plain coloured background.
QPixmap portrait(int type);
// Capsule of kind 1 to 4 (32 x 32): a glossy sphere, blue, orange, pink or dark cyan.
QPixmap capsule(int kind);

}  // namespace bricks_pictures
