/*
 * Paints the solitaire's marble and hole onto transparent 32 x 32 pixmaps, so the window's colour
 * shows around them.
 */
#include "pictures.h"

#include <QPainter>
#include <QRadialGradient>

namespace pegs {

QPixmap marblePicture() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre lies up and to the left of the disc's centre (16, 16), so the marble
    // looks lit from that side.
    QRadialGradient body(QPointF(12, 11), 20);
    body.setColorAt(0, QColor(170, 210, 255));
    body.setColorAt(0.45, QColor(40, 100, 220));
    body.setColorAt(1, QColor(5, 20, 90));
    g.setPen(QPen(QColor(0, 15, 70), 1));
    g.setBrush(body);
    g.drawEllipse(QRectF(2.5, 2.5, 27, 27));
    // The glass: a bright spot and a faint reflection at the bottom.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 255, 255, 210));
    g.drawEllipse(QRectF(8, 7, 7, 5));
    g.setBrush(QColor(160, 200, 255, 90));
    g.drawEllipse(QRectF(11, 22, 12, 4));
    return p;
}

QPixmap holePicture() {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(QColor(0, 0, 160), 3));
    // The half-pixel edges keep the 3-pixel ring centred at (16, 16).
    g.drawEllipse(QRectF(5.5, 5.5, 21, 21));
    g.setPen(QPen(QColor(90, 150, 255), 1));
    g.drawEllipse(QRectF(8, 8, 16, 16));
    return p;
}

}  // namespace pegs
