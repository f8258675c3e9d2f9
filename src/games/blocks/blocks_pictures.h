#pragma once
// The falling-blocks window's pictures, drawn in code: one 16 x 16 block per type and the
// 96 x 64 preview of each piece on a grey ground.
#include <QImage>

namespace blocks_pictures {
QImage block(int type);    // 1 many-coloured, 2 red, 3 orange, 4 yellow, 5 green, 6 blue, 7 purple
QImage preview(int type);  // the piece as it is created, centred
}  // namespace blocks_pictures
