#pragma once
// The sliding puzzle's picture, drawn in code: zebras on a savanna with trees behind,
// 184 x 184 pixels, and its 64 pieces of 23 x 23 cut down the columns.
#include <QPixmap>
#include <vector>

namespace sliding {
QPixmap savanna();
// Pieces 1 to 64 (index 0 empty): piece k is the square in column (k - 1) / 8, row (k - 1) % 8.
std::vector<QPixmap> pieces(const QPixmap& picture);
}  // namespace sliding
