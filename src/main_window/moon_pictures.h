#pragma once
// The eight moon pictures lu(0)..lu(7) of the date row, drawn in code: 0 new moon,
// 2 first quarter (lit on the right), 4 full moon, 6 last quarter (lit on the left), odd
// indexes the crescents and gibbous phases between. 480 × 480 twips (32 × 32 pixels).
#include <QPixmap>

namespace moon_pictures {

inline constexpr int kSize = 32;

// The picture of phase k (taken modulo 8), cached after its first drawing.
QPixmap picture(int k);

}  // namespace moon_pictures
