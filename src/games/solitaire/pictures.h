#pragma once
// The solitaire's two pictures, drawn in code: a blue glass marble (also the window's icon)
// and a hole, a blue ring on a transparent ground; both 32 x 32 pixels.
#include <QPixmap>

namespace pegs {
QPixmap marblePicture();
QPixmap holePicture();
}  // namespace pegs
