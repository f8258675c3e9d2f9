#include "moon_pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace moon_pictures {

namespace {

const QColor kSky(16, 22, 48);
const QColor kDark(58, 64, 78);
const QColor kLit(246, 240, 196);
const QColor kRim(120, 120, 110);

// The lit part of a waxing moon of phase angle theta (0 new, pi full) in the disc `r`:
// the right half-disc closed by the terminator, a half-ellipse of half-width r·|cos theta|
// that bulges right for a crescent and left for a gibbous moon.
QPainterPath waxingLight(const QRectF& r, double theta) {
    const double c = std::cos(theta);
    const double half = r.width() / 2 * std::fabs(c);
    const QRectF terminator(r.center().x() - half, r.top(), 2 * half, r.height());
    QPainterPath path;
    path.moveTo(r.center().x(), r.top());
    path.arcTo(r, 90, -180);
    path.arcTo(terminator, 270, c > 0 ? 180 : -180);
    path.closeSubpath();
    return path;
}

QPixmap draw(int k) {
    QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(kSky);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(3.5, 3.5, kSize - 7, kSize - 7);
    p.setPen(Qt::NoPen);
    p.setBrush(kDark);
    p.drawEllipse(disc);
    if (k != 0) {
        const double theta = k * M_PI / 4;
        p.save();
        if (k > 4) {  // waning: the mirror image of the waxing phase 8 − k
            p.translate(kSize, 0);
            p.scale(-1, 1);
        }
        p.setBrush(kLit);
        p.drawPath(waxingLight(disc, k > 4 ? 2 * M_PI - theta : theta));
        p.restore();
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRim, 1));
    p.drawEllipse(disc);
    p.end();
    return QPixmap::fromImage(img);
}

}  // namespace

QPixmap picture(int k) {
    static std::array<QPixmap, 8> cache;
    const int i = ((k % 8) + 8) % 8;
    if (cache[i].isNull()) cache[i] = draw(i);
    return cache[i];
}

}  // namespace moon_pictures
