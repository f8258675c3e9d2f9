/*
 * Paints each picture in code with antialiasing onto a new transparent ARGB image of fixed pixel
 * size, so nothing is read from files. Every call paints a fresh image from polygons, ellipses,
 * rectangles and lines, and later shapes cover earlier ones.
 */
#include "aliens_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace aliens_pictures {
namespace {
// The fill is needed because a new QImage holds uninitialised pixels.
QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}
}  // namespace

QImage ship() {
    QImage img = blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Hull, wings and cockpit of a small fighter seen from behind.
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(200, 205, 215));
    p.drawPolygon(QPolygonF({{16, 2}, {20, 14}, {20, 24}, {12, 24}, {12, 14}}));
    p.setBrush(QColor(40, 120, 220));
    p.drawPolygon(QPolygonF({{12, 14}, {2, 26}, {2, 30}, {12, 26}}));
    p.drawPolygon(QPolygonF({{20, 14}, {30, 26}, {30, 30}, {20, 26}}));
    p.setBrush(QColor(250, 210, 40));
    p.drawEllipse(QRectF(13.5, 9, 5, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 20));
    p.drawRect(QRectF(13, 25, 6, 4));
    return img;
}

QImage alien(int row) {
    const QColor body[4] = {QColor(90, 150, 255), QColor(170, 170, 175), QColor(60, 200, 80), QColor(250, 250, 250)};
    // The colour falls back to index 0 out of range, but the switch takes its default branch. Row
    // 7, for example, gives a saucer in A's blue, with eyes.
    const QColor c = body[row < 0 || row > 3 ? 0 : row];
    QImage img = blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is the body colour darkened, so each alien keeps one hue.
    p.setPen(QPen(c.darker(170), 1));
    p.setBrush(c);
    switch (row) {
        case 0:  // a squid: a dome with tentacles
            p.drawEllipse(QRectF(7, 3, 18, 16));
            // Tentacles sit at x 8, 13, 18 and 23 and alternate between 10 and 7 pixels long.
            for (int k = 0; k < 4; ++k) p.drawRect(QRectF(8 + k * 5, 17, 2.5, 10 - (k % 2) * 3));
            break;
        case 1:  // a crab with raised claws
            p.drawRoundedRect(QRectF(7, 9, 18, 13), 4, 4);
            p.drawRect(QRectF(3, 5, 3, 10));
            p.drawRect(QRectF(26, 5, 3, 10));
            p.drawRect(QRectF(9, 22, 3, 6));
            p.drawRect(QRectF(20, 22, 3, 6));
            break;
        case 2:  // a bug with antennae
            p.drawEllipse(QRectF(5, 10, 22, 16));
            p.drawLine(QPointF(11, 10), QPointF(7, 3));
            p.drawLine(QPointF(21, 10), QPointF(25, 3));
            p.drawLine(QPointF(5, 24), QPointF(2, 29));
            p.drawLine(QPointF(27, 24), QPointF(30, 29));
            break;
        default:  // a saucer with a dome
            p.drawEllipse(QRectF(2, 13, 28, 11));
            p.setBrush(QColor(120, 220, 255));
            p.drawEllipse(QRectF(10, 6, 12, 11));
            p.setBrush(QColor(255, 80, 80));
            for (int k = 0; k < 3; ++k) p.drawEllipse(QRectF(7 + k * 8, 17, 3, 3));
            break;
    }
    // The eyes are painted last, over the body, on every alien but the saucer, which has red
    // lights instead.
    if (row != 3) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(11, 10, 3.5, 3.5));
        p.drawEllipse(QRectF(17.5, 10, 3.5, 3.5));
    }
    return img;
}

QImage missile() {
    QImage img = blank(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 160));
    // The body is painted before the flame, so the flame sits over its lower end.
    p.drawRoundedRect(QRectF(6.5, 1, 3, 12), 1.5, 1.5);
    p.setBrush(QColor(255, 140, 30));
    p.drawEllipse(QRectF(6, 12, 4, 4));
    return img;
}

QImage bomb() {
    QImage img = blank(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(255, 60, 40));
    p.drawEllipse(QRectF(4, 5, 8, 10));
    p.setPen(QPen(QColor(255, 220, 80), 1.5));
    p.drawLine(QPointF(8, 5), QPointF(8, 1));
    return img;
}

QImage explosion() {
    QImage img = blank(87, 53);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(43.5, 26.5);
    // Builds a 24-vertex star around the image centre. Even vertices lie on the outer ellipse and
    // odd ones at the inner fraction, one every 15 degrees. In the first star, vertex 0 is at
    // (85.5, 26.5).
    auto star = [&](double rx, double ry, double inner, const QColor& col) {
        QPolygonF poly;
        for (int k = 0; k < 24; ++k) {
            const double a = k * M_PI / 12, f = (k % 2) ? inner : 1.0;
            poly << QPointF(c.x() + rx * f * std::cos(a), c.y() + ry * f * std::sin(a));
        }
        p.setBrush(col);
        p.drawPolygon(poly);
    };
    // With no pen the stars have no outline; each smaller, lighter star covers the middle of the
    // last.
    p.setPen(Qt::NoPen);
    star(42, 25, 0.55, QColor(200, 30, 10));
    star(30, 18, 0.6, QColor(255, 140, 20));
    star(17, 10, 0.6, QColor(255, 240, 120));
    return img;
}

}  // namespace aliens_pictures
