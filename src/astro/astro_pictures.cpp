/*
 * Draws the astronomy windows' pictures with QPainter on transparent pixmaps and keeps them for
 * reuse. The Sun, moon, outer moon and asteroid are built once in function-local statics, planets
 * are drawn on first request into a map keyed by index, and comets go into a 36-slot array where a
 * null entry marks a picture not yet drawn. Every ball is built from two helpers: sphere for a
 * shaded disc, then belts for clipped bands that re-shade the limb, so belts must follow sphere on
 * the same rectangle. jupiterView alone is redrawn on every call, at the size asked.
 */
#include "astro_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <map>

namespace astro_pictures {

namespace {

// Side in pixels of the square Sun, planet and comet pictures; Saturn's is 1.5 times as wide, 192
// by 128.
constexpr int kSize = 128;

// Filled with transparency, so only what is painted shows when the picture is laid over a
// background.
QPixmap blank(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

// A lit sphere: light from the upper left, darker limb.
void sphere(QPainter& g, const QRectF& r, QColor light, QColor dark) {
    // The gradient centre sits 20% of the width and height up and left of the disc centre, so the
    // brightest spot (the light colour made lighter by 130) is upper left, fading through the
    // light colour at 0.6 to the dark colour at the lower right limb.
    QRadialGradient grad(r.center() - QPointF(r.width() * 0.2, r.height() * 0.2), r.width() * 0.65);
    grad.setColorAt(0, light.lighter(130));
    grad.setColorAt(0.6, light);
    grad.setColorAt(1, dark);
    g.setPen(Qt::NoPen);
    g.setBrush(grad);
    g.drawEllipse(r);
}

// Horizontal belts clipped to the disc.
void belts(QPainter& g, const QRectF& r, const std::vector<std::pair<double, QColor>>& bands, double width) {
    // Each band is a full-width rectangle centred at the fraction at of the disc height and width
    // times the height thick; the ellipse clip keeps it inside the ball. Example: at 0.3 and width
    // 0.07 on a 120-pixel disc give a band 8.4 pixels thick centred 36 pixels below the disc top.
    QPainterPath disc;
    disc.addEllipse(r);
    g.save();
    g.setClipPath(disc);
    g.setPen(Qt::NoPen);
    for (const auto& [at, c] : bands) {
        g.setBrush(c);
        g.drawRect(QRectF(r.left(), r.top() + at * r.height() - width * r.height() / 2, r.width(), width * r.height()));
    }
    // Shade the limb again over the belts.
    QRadialGradient shade(r.center() - QPointF(r.width() * 0.2, r.height() * 0.2), r.width() * 0.7);
    // Transparent inside 0.55 of the radius and dark at the rim, so the belts fade into the limb
    // as the bare sphere does; save and restore hand the caller back its clip and brush.
    shade.setColorAt(0.55, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 150));
    g.setBrush(shade);
    g.drawEllipse(r);
    g.restore();
}

// Index 2 adds green patches and a white cap, 4 belts and a spot, 5 rings; indexes without a case
// of their own fall to the last colour pair. The Earth's patches and Jupiter's spot use fixed
// pixel sizes fitted to the 120-pixel disc.
QPixmap drawPlanet(int i) {
    const bool saturn = i == 5;
    QPixmap p = blank(saturn ? kSize * 3 / 2 : kSize, kSize);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Saturn's ball is 76.8 pixels wide, from 57.6 to 134.4 across the 192-pixel width; every
    // other planet fills the square less a 4-pixel margin.
    const QRectF disc = saturn ? QRectF(kSize * 0.45, kSize * 0.25, kSize * 0.6, kSize * 0.6) : QRectF(4, 4, kSize - 8, kSize - 8);
    switch (i) {
    case 0: sphere(g, disc, QColor(170, 165, 160), QColor(70, 65, 60)); break;
    case 1: sphere(g, disc, QColor(240, 225, 170), QColor(140, 110, 60)); break;
    case 2: {
        sphere(g, disc, QColor(60, 120, 220), QColor(10, 30, 90));
        QPainterPath clip;
        clip.addEllipse(disc);
        g.save();
        g.setClipPath(clip);
        g.setBrush(QColor(70, 150, 70));
        g.drawEllipse(QRectF(disc.left() + 20, disc.top() + 25, 40, 55));
        g.drawEllipse(QRectF(disc.left() + 68, disc.top() + 40, 30, 40));
        g.setBrush(QColor(250, 250, 250, 200));
        g.drawEllipse(QRectF(disc.left() + 30, disc.top() - 6, 60, 16));
        g.restore();
        break;
    }
    case 3: sphere(g, disc, QColor(215, 105, 60), QColor(90, 35, 20)); break;
    case 4:
        sphere(g, disc, QColor(225, 200, 160), QColor(120, 90, 60));
        belts(g, disc,
              {{0.3, QColor(170, 120, 80)}, {0.42, QColor(190, 140, 95)}, {0.6, QColor(160, 110, 75)},
               {0.75, QColor(185, 145, 105)}},
              0.07);
        g.setBrush(QColor(190, 90, 60));
        g.drawEllipse(QRectF(disc.left() + disc.width() * 0.55, disc.top() + disc.height() * 0.62, 16, 9));
        break;
    case 5: {
        // The ring spans 6.4 to 185.6 pixels across and about 55 to 88 down, around the ball's
        // middle.
        const QRectF ring(kSize * 0.05, kSize * 0.43, kSize * 1.4, kSize * 0.26);
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(QColor(200, 185, 140), 7));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // this is the upper half, which the ball drawn next partly hides.
        g.drawArc(ring, 0, 180 * 16);  // back half, behind the ball
        sphere(g, disc, QColor(235, 215, 160), QColor(130, 110, 70));
        belts(g, disc, {{0.35, QColor(200, 175, 120)}, {0.62, QColor(205, 185, 135)}}, 0.08);
        // Drawn after the ball, so the lower half crosses in front of it; the thin ellipse inset
        // by 9 and 3 pixels lies over both.
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(QColor(215, 200, 150), 7));
        g.drawArc(ring, 180 * 16, 180 * 16);  // front half
        g.setPen(QPen(QColor(150, 135, 100), 2));
        g.drawEllipse(ring.adjusted(9, 3, -9, -3));
        break;
    }
    case 6: sphere(g, disc, QColor(160, 225, 230), QColor(50, 110, 120)); break;
    default: sphere(g, disc, QColor(80, 120, 240), QColor(15, 30, 110)); break;
    }
    return p;
}

QPixmap disc(QColor light, QColor dark) {
    QPixmap p = blank(64, 64);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    sphere(g, QRectF(2, 2, 60, 60), light, dark);
    return p;
}

}  // namespace

QPixmap sun() {
    // The lambda runs once, on the first call; later calls return the same pixmap.
    static const QPixmap p = [] {
        QPixmap pm = blank(kSize, kSize);
        QPainter g(&pm);
        g.setRenderHint(QPainter::Antialiasing);
        // One radial glow over the whole square, fading to fully transparent at the edge, so the
        // Sun has no hard rim.
        QRadialGradient glow(QPointF(kSize / 2.0, kSize / 2.0), kSize / 2.0);
        glow.setColorAt(0, QColor(255, 255, 220));
        glow.setColorAt(0.55, QColor(255, 220, 60));
        glow.setColorAt(0.75, QColor(255, 150, 20, 200));
        glow.setColorAt(1, QColor(255, 100, 0, 0));
        g.setPen(Qt::NoPen);
        g.setBrush(glow);
        g.drawEllipse(QRectF(0, 0, kSize, kSize));
        return pm;
    }();
    return p;
}

QPixmap planet(int index) {
    // Each index is drawn on its first request and kept; an index outside 0..7 is served picture
    // 0.
    static std::map<int, QPixmap> cache;
    if (index < 0 || index > 7) index = 0;
    auto it = cache.find(index);
    if (it == cache.end()) it = cache.emplace(index, drawPlanet(index)).first;
    return it->second;
}

QPixmap moon() {
    static const QPixmap p = disc(QColor(215, 215, 210), QColor(90, 90, 90));
    return p;
}

QPixmap outerMoon() {
    static const QPixmap p = disc(QColor(225, 205, 150), QColor(110, 90, 60));
    return p;
}

QPixmap asteroid() {
    static const QPixmap p = [] {
        QPixmap pm = blank(64, 64);
        QPainter g(&pm);
        g.setRenderHint(QPainter::Antialiasing);
        QPainterPath rock;
        // Eight vertices at 45-degree steps around (32, 32), each at its own radius from 21 to 30
        // pixels, closed into an irregular octagon.
        const double radii[] = {28, 22, 26, 30, 21, 25, 29, 23};
        for (int k = 0; k < 8; ++k) {
            const double a = k * 3.14159265358979 / 4;
            const QPointF pt(32 + radii[k] * std::cos(a), 32 + radii[k] * std::sin(a));
            if (k == 0) rock.moveTo(pt);
            else rock.lineTo(pt);
        }
        rock.closeSubpath();
        QRadialGradient grad(QPointF(24, 22), 36);
        grad.setColorAt(0, QColor(190, 175, 150));
        grad.setColorAt(1, QColor(80, 70, 60));
        g.setPen(Qt::NoPen);
        g.setBrush(grad);
        g.drawPath(rock);
        return pm;
    }();
    return p;
}

QPixmap comet(int k) {
    // Slot k - 1 holds picture k, painted at most once; any k outside 1..36 is served picture 1.
    static std::array<QPixmap, 36> cache;
    if (k < 1 || k > 36) k = 1;
    QPixmap& p = cache[k - 1];
    if (p.isNull()) {
        p = blank(kSize, kSize);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        // The head is at the origin and the tail runs along +x, so picture 1 points right. Screen
        // y grows downwards, so the negative angle turns counter-clockwise: picture 10 is turned
        // by 90 degrees and points up.
        g.translate(kSize / 2.0, kSize / 2.0);
        g.rotate(-10.0 * (k - 1));  // counter-clockwise on the screen
        // 10 pixels across at the head and 40 at 64 pixels out, with curved sides; the gradient
        // fades it to transparent at the far end.
        QPainterPath tail;
        tail.moveTo(0, -5);
        tail.quadTo(kSize * 0.3, -12, kSize * 0.5, -20);
        tail.lineTo(kSize * 0.5, 20);
        tail.quadTo(kSize * 0.3, 12, 0, 5);
        tail.closeSubpath();
        QLinearGradient grad(0, 0, kSize * 0.5, 0);
        grad.setColorAt(0, QColor(220, 240, 255, 230));
        grad.setColorAt(1, QColor(120, 170, 255, 0));
        g.setPen(Qt::NoPen);
        g.setBrush(grad);
        g.drawPath(tail);
        QRadialGradient head(QPointF(0, 0), 9);
        head.setColorAt(0, Qt::white);
        head.setColorAt(1, QColor(180, 220, 255, 0));
        g.setBrush(head);
        g.drawEllipse(QPointF(0, 0), 9, 9);
    }
    return p;
}

QPixmap jupiterView(int width, int height) {
    // Sizes under 1 become 1 so the pixmap is never empty.
    QPixmap p(std::max(1, width), std::max(1, height));
    p.fill(QColor(4, 6, 20));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // A fixed scatter of stars.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    // One star per 300 pixels of area, e.g. 600 stars on a 300 by 600 view.
    for (int i = 0; i < width * height / 300; ++i) {
        const int x = next() % std::max(1, width), y = next() % std::max(1, height);
        const int b = 120 + next() % 136;
        g.setPen(QColor(b, b, b));
        g.drawPoint(x, y);
    }
    // The disc is 0.86 of the width across, centred horizontally and at 0.34 of the height.
    const double d = width * 0.86;
    const QRectF disc((width - d) / 2, height * 0.34 - d / 2, d, d);
    sphere(g, disc, QColor(228, 205, 168), QColor(110, 80, 55));
    belts(g, disc,
          {{0.18, QColor(175, 140, 110)}, {0.32, QColor(165, 110, 75)}, {0.4, QColor(200, 150, 105)},
           {0.58, QColor(160, 105, 70)}, {0.66, QColor(190, 145, 100)}, {0.8, QColor(175, 140, 115)}},
          0.06);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(200, 95, 65));
    g.drawEllipse(QRectF(disc.left() + d * 0.58, disc.top() + d * 0.6, d * 0.16, d * 0.09));
    // Four moons in a line below the planet.
    const double y = height * 0.34 + d * 0.62;
    const double xs[] = {0.12, 0.3, 0.68, 0.9};
    for (double fx : xs) sphere(g, QRectF(width * fx - 4, y + (fx < 0.5 ? 10 : 30), 8, 8), QColor(230, 220, 200), QColor(90, 80, 70));
    return p;
}

}  // namespace astro_pictures
