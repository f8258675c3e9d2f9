#pragma once
// The quiz's pictures, drawn in code and cached: the relief map of metropolitan France
// (554 x 565 pixels, with the Paris-region inset) and the red and blue marker discs.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

namespace geography {

constexpr int kMapWidth = 554, kMapHeight = 565;
// The Paris-region inset, pixels 3 to 95 across and 276 to 407 down.
constexpr QRect kInset(3, 276, 93, 132);

// The outlines, in map pixels: the mainland and Corsica.
const std::vector<QPoint>& mainlandOutline();
const std::vector<QPoint>& corsicaOutline();

const QImage& mapImage();
// A 31 x 31-pixel disc on a transparent ground; `red` or blue.
const QImage& disc(bool red);

}  // namespace geography
