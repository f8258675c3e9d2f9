/*
 * Paints one ball into a transparent 26 x 26 pixmap: an antialiased radial gradient runs from a
 * white highlight near the top left, through a lightened base colour, to a darkened rim, and fills
 * a 23-pixel circle.
 */
#include "pictures.h"

#include <QPainter>
#include <QRadialGradient>

#include "platform/platform.h"

namespace balls_pictures {

QPixmap ball(unsigned long colour) {
    QPixmap pm(26, 26);
    pm.fill(Qt::transparent);
    const QColor base = vb::bgr(colour);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(9.5, 8.5), 17, QPointF(8.5, 7.5));
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.3, base.lighter(125));
    g.setColorAt(1, base.darker(240));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 23, 23));
    return pm;
}

}  // namespace balls_pictures
