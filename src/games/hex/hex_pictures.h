#pragma once
// The Hex window's pictures, drawn in code: the board of hexagons (transparent between them, so
// the side lines show), the two stones and the small "Under Construction" sign.
#include <QImage>
#include <QRect>

namespace hex_pictures {
// The board as it fills `area` (twips of the window), `size` pixels.
QImage board(const QRect& area, QSize size);
// A disc of colour &HBBGGRR, about 63 % of the square, with a thin black outline.
QImage stone(unsigned long colour, int side);
// 89 x 62 pixels: yellow and black stripes around the words.
QImage under_construction();
}  // namespace hex_pictures
