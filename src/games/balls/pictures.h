#pragma once
// The Balls! pictures, drawn in code.
#include <QPixmap>

namespace balls_pictures {

// A glossy ball of colour &HBBGGRR on a transparent background, 26 x 26.
QPixmap ball(unsigned long colour);

}  // namespace balls_pictures
