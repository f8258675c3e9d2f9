/*
 * Draws the block and preview pictures in code, so no picture files are read. block paints a 16 x
 * 16 cell on black: four coloured quarters for type 1, or one plain colour with lit and shaded
 * edges for any other type. preview places the cells of the piece that creation returns onto a 96
 * x 64 grey image, centred on their bounding box.
 */
#include "blocks_pictures.h"

#include <QPainter>
#include <algorithm>

#include "blocks_engine.h"

namespace blocks_pictures {

QImage block(int type) {
    // Read only after the type is clamped to 0..7. Entries 0 and 1 are black, and type 1 never
    // reads its entry.
    static const QColor plain[8] = {Qt::black,          Qt::black,          QColor(220, 30, 30), QColor(250, 140, 20),
                                    QColor(245, 220, 30), QColor(40, 170, 60), QColor(40, 90, 220), QColor(150, 60, 190)};
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    if (type == 1) {
        // Four coloured quarters.
        const QColor quarters[4] = {QColor(230, 40, 40), QColor(40, 180, 230), QColor(250, 210, 40), QColor(60, 190, 80)};
        // q % 2 picks the column and q / 2 the row, so quarter 0 is upper left and quarter 3 lower
        // right, each 7 pixels square inside a 1-pixel black border.
        for (int q = 0; q < 4; ++q) p.fillRect(1 + (q % 2) * 7, 1 + (q / 2) * 7, 7, 7, quarters[q]);
    } else {
        const QColor c = plain[std::clamp(type, 0, 7)];
        p.fillRect(1, 1, 14, 14, c);
        // A lit upper-left edge and a shaded lower-right one give the block some depth.
        p.fillRect(1, 1, 14, 2, c.lighter(140));
        p.fillRect(1, 1, 2, 14, c.lighter(140));
        p.fillRect(1, 13, 14, 2, c.darker(140));
        p.fillRect(13, 1, 2, 14, c.darker(140));
    }
    return img;
}

QImage preview(int type) {
    QImage img(96, 64, QImage::Format_ARGB32);
    img.fill(QColor(192, 192, 192));
    const blocks::Piece piece = blocks::creation(type);
    // A piece of type 0 leaves the grey ground bare.
    if (piece.type == 0) return img;
    int minC = 99, maxC = -99, minR = 99, maxR = -99;
    for (const blocks::Block& b : piece.b) {
        minC = std::min(minC, b.col), maxC = std::max(maxC, b.col);
        minR = std::min(minR, b.row), maxR = std::max(maxR, b.row);
    }
    // A piece spanning 4 columns and 1 row gets x0 = (96 - 64) / 2 = 16 and y0 = (64 - 16) / 2 =
    // 24.
    const int x0 = (96 - (maxC - minC + 1) * 16) / 2, y0 = (64 - (maxR - minR + 1) * 16) / 2;
    QPainter p(&img);
    const QImage cell = block(type);
    for (const blocks::Block& b : piece.b) p.drawImage(x0 + (b.col - minC) * 16, y0 + (b.row - minR) * 16, cell);
    return img;
}

}  // namespace blocks_pictures
