/*
 * Paints the game backgrounds and the explosion with QPainter into new QImages of the caller's
 * size. Each call paints from scratch. Rows tied to the games' layout come from gravity's twip
 * constants, converted at 15 twips per pixel. Other positions scale with the width or use fixed
 * pixel offsets. ridge and cloud are drawing helpers shared by the landscapes. The space picture
 * seeds its generator with a constant, so its star field is fixed rather than drawn from a fresh
 * seed on each call.
 */
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <random>

#include "gravity.h"

namespace jeux_pictures {

namespace {
// 15 twips per pixel: 3000 twips is row 200.
double px(double twips) { return twips / 15.0; }

// Rolling outline between x0 and x1 around height `base`, for hills and waves.
QPainterPath ridge(double x0, double x1, double base, double amp, double wave, double phase, double bottom) {
    QPainterPath path;
    // The outline starts and ends at `bottom`, so the closed path fills everything under the
    // rolling edge.
    path.moveTo(x0, bottom);
    // Steps of 4 pixels, run past x1 so that the last segment reaches the right edge.
    for (double x = x0; x <= x1 + 4; x += 4)
        path.lineTo(x, base - amp * (0.6 * std::sin(x / wave + phase) + 0.4 * std::sin(x / (wave * 0.37) + 2 * phase)));
    path.lineTo(x1, bottom);
    path.closeSubpath();
    return path;
}

// Three overlapping translucent ellipses whose radii and offsets all scale with s.
void cloud(QPainter& p, double x, double y, double s) {
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawEllipse(QPointF(x, y), 22 * s, 9 * s);
    p.drawEllipse(QPointF(x - 14 * s, y + 2 * s), 13 * s, 7 * s);
    p.drawEllipse(QPointF(x + 12 * s, y - 4 * s), 14 * s, 9 * s);
}
}  // namespace

QImage projectiles(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The ground line sits 50 twips above kFloor.
    const double w = size.width(), h = size.height(), ground = px(gravity::kFloor - 50);
    QLinearGradient sky(0, 0, 0, ground);
    sky.setColorAt(0, QColor(96, 160, 224));
    sky.setColorAt(1, QColor(214, 234, 248));
    p.fillRect(img.rect(), sky);
    p.setPen(Qt::NoPen);
    // The gradient fades to alpha 0 at the rim, giving the sun a soft edge.
    QRadialGradient sun(QPointF(w * 0.82, 160), 30);
    sun.setColorAt(0, QColor(255, 250, 210));
    sun.setColorAt(0.6, QColor(255, 230, 120));
    sun.setColorAt(1, QColor(255, 230, 120, 0));
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.82, 160), 30, 30);
    cloud(p, w * 0.22, 170, 1.2);
    cloud(p, w * 0.55, 210, 0.9);
    cloud(p, w * 0.70, 140, 0.7);
    p.setBrush(QColor(150, 170, 190));
    // The grey far hills lie 40 pixels above the ground. The green ridge is painted after them, so
    // it covers their foot.
    p.drawPath(ridge(0, w, ground - 40, 18, 60, 0.5, ground));
    p.setBrush(QColor(118, 160, 92));
    p.drawPath(ridge(0, w, ground - 14, 8, 45, 1.7, ground + 1));
    QLinearGradient soil(0, ground, 0, h);
    // Light earth, so that the counters written on it stay readable.
    soil.setColorAt(0, QColor(104, 138, 66));
    // The green band covers only the top tenth before the earth colours.
    soil.setColorAt(0.1, QColor(196, 172, 124));
    soil.setColorAt(1, QColor(226, 210, 170));
    p.fillRect(QRectF(0, ground, w, h - ground), soil);
    return img;
}

QImage sea(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height(), surface = px(gravity::kSeaSurface),
                 floor = px(gravity::kFloor);
    QLinearGradient sky(0, 0, 0, surface);
    sky.setColorAt(0, QColor(120, 180, 235));
    sky.setColorAt(1, QColor(220, 238, 250));
    p.fillRect(QRectF(0, 0, w, surface), sky);
    QLinearGradient water(0, surface, 0, floor);
    water.setColorAt(0, QColor(40, 130, 190));
    water.setColorAt(1, QColor(8, 40, 90));
    // The water runs from the surface row down to the floor row, with the seabed painted over its
    // lower edge.
    p.fillRect(QRectF(0, surface, w, floor - surface), water);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 190, 130));
    // The sandy seabed rolls only 4 pixels around the floor and fills down to the bottom of the
    // image.
    p.drawPath(ridge(0, w, floor, 4, 30, 0.3, h));
    p.setBrush(QColor(40, 120, 70));
    for (int i = 0; i < 9; ++i) {
        const double x = 40 + i * 83;
        // Nine weeds 83 pixels apart. Their tops rise 6 pixels each step of i % 3 while their
        // heights grow 6, so every base ends at floor + 2.
        p.drawEllipse(QRectF(x, floor - 16 - (i % 3) * 6, 4, 18 + (i % 3) * 6));
    }
    return img;
}

QImage space(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The glow's radius is the full width, so it darkens towards the far corners.
    QRadialGradient glow(QPointF(size.width() * 0.3, size.height() * 0.7), size.width());
    glow.setColorAt(0, QColor(22, 24, 60));
    glow.setColorAt(1, QColor(4, 4, 16));
    p.fillRect(img.rect(), glow);
    std::mt19937 gen(7);  // the same sky every time
    std::uniform_real_distribution<double> ux(0, size.width()), uy(0, size.height()), ub(90, 255);
    p.setPen(Qt::NoPen);
    // 260 stars, each with a random brightness from 90 to 255 and a slightly bluer tint. Every
    // seventeenth star, 16 in all, gets the larger radius.
    for (int i = 0; i < 260; ++i) {
        const int b = static_cast<int>(ub(gen));
        p.setBrush(QColor(b, b, std::min(255, b + 20)));
        const double r = i % 17 == 0 ? 1.2 : 0.6;
        p.drawEllipse(QPointF(ux(gen), uy(gen)), r, r);
    }
    return img;
}

QImage pendulum(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(248, 246, 236));
    QPainter p(&img);
    p.setPen(QColor(226, 222, 205));
    // A 20-pixel grid of light lines over the cream paper.
    for (int x = 0; x < size.width(); x += 20) p.drawLine(x, 0, x, size.height());
    for (int y = 0; y < size.height(); y += 20) p.drawLine(0, y, size.width(), y);
    return img;
}

QImage explosion(QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A transparent start leaves only the blast opaque.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    const double rx = size.width() / 2.0, ry = size.height() / 2.0;
    auto star = [&](double scale, int points) {
        QPolygonF poly;
        for (int i = 0; i < points * 2; ++i) {
            // Vertices step by pi / points, so 2 * points of them make one full turn.
            const double a = i * M_PI / points;
            // Odd vertices are notches at 0.5 * 0.85 = 0.425 of scale. Even ones are tips,
            // alternating 1.0 and 0.85, so the blast looks ragged.
            const double k = (i % 2 ? 0.5 : 1.0) * scale * (i % 4 == 0 ? 1.0 : 0.85);
            // rx and ry are half the image size, so the star at scale 1 touches the edges.
            poly << QPointF(c.x() + rx * k * std::cos(a), c.y() + ry * k * std::sin(a));
        }
        return poly;
    };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 20));
    // Red, orange and yellow stars are painted largest first, so each smaller one stays visible on
    // top.
    p.drawPolygon(star(1.0, 11));
    p.setBrush(QColor(255, 140, 20));
    p.drawPolygon(star(0.72, 9));
    p.setBrush(QColor(255, 235, 90));
    p.drawPolygon(star(0.42, 7));
    return img;
}

}  // namespace jeux_pictures
