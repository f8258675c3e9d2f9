/*
 * Paints the sliding puzzle's picture onto a pixmap back to front: sky, sun, hills, grass, trees,
 * grass tufts, then zebras, each later layer covering the earlier ones. Two local helpers draw one
 * tree or one zebra at a given place and size. pieces then cuts the finished picture into 64
 * squares, numbered column by column like the puzzle's cells.
 */
#include "savanna.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace sliding {

namespace {

// Every length is a multiple of h, so one shape serves trees of any height. ground is the y of the
// trunk's foot, and the crown's top reaches ground - 1.02 h.
void tree(QPainter& g, double x, double ground, double h) {
    g.setPen(QPen(QColor(70, 45, 25), h / 14));
    g.drawLine(QPointF(x, ground), QPointF(x, ground - h * 0.6));
    g.drawLine(QPointF(x, ground - h * 0.45), QPointF(x - h * 0.25, ground - h * 0.7));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(55, 95, 35));
    // The flat crown of an acacia.
    g.drawEllipse(QRectF(x - h * 0.6, ground - h * 0.95, h * 1.2, h * 0.32));
    g.drawEllipse(QRectF(x - h * 0.45, ground - h * 1.02, h * 0.7, h * 0.22));
}

// Draws in a local frame where the zebra faces right, centred on its body. scale(-1, 1) turns it
// round about its own origin, and save/restore keep the transform from reaching later drawing.
void zebra(QPainter& g, double x, double y, double s, bool left) {
    g.save();
    g.translate(x, y);
    if (left) g.scale(-1, 1);
    g.scale(s, s);
    const QColor white(245, 245, 235), black(20, 20, 20);
    g.setPen(QPen(black, 0.8));
    g.setBrush(white);
    // Legs, body, neck and head.
    for (double lx : {-11.0, -7.0, 8.0, 11.0}) g.drawRect(QRectF(lx, 4, 2.4, 14));
    g.drawEllipse(QRectF(-14, -6, 30, 14));
    QPainterPath neck;
    neck.moveTo(10, -2);
    neck.lineTo(17, -16);
    neck.lineTo(22, -14);
    neck.lineTo(16, 2);
    neck.closeSubpath();
    g.drawPath(neck);
    g.drawEllipse(QRectF(17, -20, 12, 6));
    // Stripes.
    g.setPen(QPen(black, 1.6));
    for (double sx = -10; sx <= 12; sx += 4) g.drawLine(QPointF(sx, -5), QPointF(sx + 2, 6));
    for (double sy = -13; sy <= -2; sy += 4) g.drawLine(QPointF(13 + (sy + 13) / 3, sy), QPointF(20 + (sy + 13) / 4, sy + 1));
    g.setPen(QPen(black, 2));
    g.drawLine(QPointF(-14, -2), QPointF(-18, 6));  // tail
    g.drawLine(QPointF(12, -6), QPointF(18, -17));  // mane
    g.restore();
}

}  // namespace

QPixmap savanna() {
    // The pixmap is not filled first: the sky (y 0 to 100) and the grass (y 98 to 184) together
    // cover every pixel.
    QPixmap p(184, 184);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 100);
    sky.setColorAt(0, QColor(90, 150, 220));
    sky.setColorAt(1, QColor(240, 210, 150));
    g.fillRect(QRectF(0, 0, 184, 100), sky);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 200, 80));
    g.drawEllipse(QRectF(130, 20, 26, 26));  // the sun
    g.setBrush(QColor(150, 140, 110));
    g.drawEllipse(QRectF(-40, 80, 150, 40));  // far hills
    QLinearGradient grass(0, 95, 0, 184);
    grass.setColorAt(0, QColor(200, 175, 90));
    grass.setColorAt(1, QColor(160, 130, 50));
    g.fillRect(QRectF(0, 98, 184, 86), grass);
    tree(g, 30, 104, 60);
    tree(g, 120, 100, 48);
    tree(g, 165, 106, 40);
    g.setPen(QPen(QColor(130, 105, 40), 1));
    for (int i = 0; i < 40; ++i) {  // tufts of grass
        // Spreads the tufts without a random source, so the picture is the same each time. For i =
        // 5, x = 185 % 184 = 1 and y = 110 + 115 % 70 = 155; y stays within 110 to 179.
        const double x = (i * 37) % 184, y = 110 + (i * 23) % 70;
        g.drawLine(QPointF(x, y), QPointF(x - 2, y - 5));
        g.drawLine(QPointF(x, y), QPointF(x + 2, y - 5));
    }
    zebra(g, 50, 138, 1.3, false);
    zebra(g, 120, 150, 1.5, true);
    zebra(g, 85, 118, 0.9, false);
    return p;
}

std::vector<QPixmap> pieces(const QPixmap& picture) {
    std::vector<QPixmap> out(65);
    // Piece k's corner is 23 times its column and row. k = 10 (column 1, row 1) is the square at
    // (23, 23), and k = 64 at (161, 161) ends on the 184-pixel edge. out[0] stays a null pixmap.
    for (int k = 1; k <= 64; ++k) out[k] = picture.copy(23 * ((k - 1) / 8), 23 * ((k - 1) % 8), 23, 23);
    return out;
}

}  // namespace sliding
