/*
 * Draws the Hex window's pictures with QPainter on fresh images: the hexagon board scaled from
 * window twips to the requested pixel size, one stone disc, and the striped sign with its text
 * sized to fit. Each function returns a standalone image and keeps nothing between calls.
 */
#include "hex_pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include "hex_board.h"
#include "platform/platform.h"

namespace hex_pictures {

QImage board(const QRect& area, QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A window point (x, y) lands at ((x - left) sx, (y - top) sy); with the area at (240, 180),
    // cell (0, 0), centre (5400, 480), puts its right vertex at (5480 sx, 300 sy).
    const double sx = size.width() / static_cast<double>(area.width());
    const double sy = size.height() / static_cast<double>(area.height());
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    for (int i = 0; i < hex::kSize; ++i)
        for (int j = 0; j < hex::kSize; ++j) {
            const hex::Vertex c = hex::hexCentre(i, j);
            QPolygonF poly;
            for (const hex::Vertex& v : hex::kHexVertices)
                poly << QPointF((c.x + v.x - area.left()) * sx, (c.y + v.y - area.top()) * sy);
            p.drawPolygon(poly);
        }
    return img;
}

QImage stone(unsigned long colour, int side) {
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The diameter is 63 % of the side and the disc is centred: side 100 gives a disc from 18.5 to
    // 81.5.
    const double d = side * 0.63;
    p.setBrush(vb::bgr(colour));
    p.setPen(QPen(Qt::black, 1.0));
    p.drawEllipse(QPointF(side / 2.0, side / 2.0), d / 2, d / 2);
    return img;
}

QImage under_construction() {
    const int w = 89, h = 62;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(255, 214, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Striped bands at the top and the bottom.
    for (const int top : {0, h - 12}) {
        // Each band is clipped to its 12 rows; stripes start at x = -12 and step by 12, so partial
        // stripes also cover both ends.
        p.save();
        p.setClipRect(0, top, w, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (int x = -12; x < w + 12; x += 12) {
            QPolygonF band;
            band << QPointF(x, top + 12) << QPointF(x + 6, top + 12) << QPointF(x + 12, top) << QPointF(x + 6, top);
            p.drawPolygon(band);
        }
        p.restore();
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the one-pixel outline on whole pixels.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    p.drawLine(0, 12, w, 12);
    p.drawLine(0, h - 13, w, h - 13);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // The largest size at which the longer word fits, whatever font stands in for Arial.
    for (int px = 11; px >= 6; --px) {
        // If no size from 11 down to 6 fits, the font stays at 6 px.
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(QStringLiteral("CONSTRUCTION")) <= w - 6) break;
    }
    p.setFont(f);
    p.drawText(QRect(0, 13, w, 18), Qt::AlignCenter, QStringLiteral("UNDER"));
    p.drawText(QRect(0, 30, w, 18), Qt::AlignCenter, QStringLiteral("CONSTRUCTION"));
    return img;
}

}  // namespace hex_pictures
