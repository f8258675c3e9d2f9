/*
 * Draws the main window's pictures with QPainter from fixed sizes, coordinates and colours, with
 * nothing read from disk. Each public function keeps its result in a function-local static and
 * draws only on the first call, so later calls return the cached copy. The helpers in the
 * anonymous namespace do the painting for look, flag and layout_button, which cache by slot in
 * small arrays. The icons, panel design and logo each keep a single static and paint inline.
 */
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace pictures {

namespace {
// Big enough to cover the full window's client area and any page.
constexpr int kLookW = 800, kLookH = 570;

// QImage leaves its pixels uninitialised, so every case first fills the whole rectangle before
// drawing anything on it.
QImage drawLook(int index) {
    QImage img(kLookW, kLookH, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 1: {  // pale sky with soft bubbles
        QLinearGradient g(0, 0, 0, kLookH);
        g.setColorAt(0, QColor(225, 240, 255));
        g.setColorAt(1, QColor(170, 205, 240));
        p.fillRect(img.rect(), g);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 40; ++i) {
            // Multiply-and-modulo spreads the bubbles without randomness: i = 1 gives centre (193,
            // 128) and radius 12 + 37 = 49, and radii stay within 12..51.
            const int x = (i * 193) % kLookW, y = (i * 97 + 31) % kLookH, r = 12 + (i * 37) % 40;
            p.setBrush(QColor(255, 255, 255, 60));
            p.drawEllipse(QPoint(x, y), r, r);
        }
        break;
    }
    case 2: {  // graph paper
        p.fillRect(img.rect(), QColor(250, 246, 228));
        for (int x = 0; x < kLookW; x += 10) {
            // Every fifth line, where x is a multiple of 50, is drawn at alpha 220 and the others
            // at 110, giving major and minor grid lines.
            p.setPen(QColor(200, 215, 230, x % 50 ? 110 : 220));
            p.drawLine(x, 0, x, kLookH);
        }
        for (int y = 0; y < kLookH; y += 10) {
            p.setPen(QColor(200, 215, 230, y % 50 ? 110 : 220));
            p.drawLine(0, y, kLookW, y);
        }
        break;
    }
    case 3: {  // night sky
        QLinearGradient g(0, 0, 0, kLookH);
        g.setColorAt(0, QColor(8, 14, 48));
        g.setColorAt(1, QColor(30, 40, 96));
        p.fillRect(img.rect(), g);
        // A fixed seed makes the star field the same on every run; unsigned arithmetic wraps
        // modulo 2^32, so the recurrence is well defined.
        unsigned s = 12345;
        for (int i = 0; i < 260; ++i) {
            s = s * 1103515245u + 12345u;
            const int x = (s >> 8) % kLookW;
            s = s * 1103515245u + 12345u;
            const int y = (s >> 8) % kLookH;
            // Star brightness runs from alpha 90 to 249.
            const int a = 90 + static_cast<int>((s >> 4) % 160);
            p.setPen(QColor(255, 255, 220, a));
            p.drawPoint(x, y);
            // Indices 0, 23, …, 253 also get a radius-1 ring, so 12 stars look larger.
            if (i % 23 == 0) p.drawEllipse(QPoint(x, y), 1, 1);
        }
        break;
    }
    default: {  // deep green with diagonal stripes
        QLinearGradient g(0, 0, kLookW, kLookH);
        g.setColorAt(0, QColor(10, 60, 50));
        g.setColorAt(1, QColor(20, 90, 70));
        p.fillRect(img.rect(), g);
        p.setPen(QPen(QColor(255, 255, 255, 18), 6));
        // Starting at -kLookH lets the 45-degree lines that begin left of the image still cross
        // its lower-left corner.
        for (int x = -kLookH; x < kLookW; x += 24) p.drawLine(x, 0, x + kLookH, kLookH);
        break;
    }
    }
    return img;
}

// The 30 x 20 flag sits at (1, 6) in a transparent 32 x 32 pixmap, leaving 6 pixels above and
// below it.
QPixmap drawFlag(int index) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QRect r(1, 6, 30, 20);
    if (index == 0) {
        p.fillRect(QRect(r.left(), r.top(), 10, r.height()), QColor(0, 35, 149));
        p.fillRect(QRect(r.left() + 10, r.top(), 10, r.height()), Qt::white);
        p.fillRect(QRect(r.left() + 20, r.top(), 10, r.height()), QColor(237, 41, 57));
    } else {
        // The clip keeps the 5-pixel diagonal pens from spilling onto the transparent margin.
        p.setClipRect(r);
        p.fillRect(r, QColor(1, 33, 105));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 5));
        // QRect's bottomRight lies one pixel inside the edge, so +1 carries the diagonal to the
        // far corner.
        p.drawLine(r.topLeft(), r.bottomRight() + QPoint(1, 1));
        p.drawLine(r.bottomLeft() + QPoint(0, 1), r.topRight() + QPoint(1, 0));
        p.setPen(QPen(QColor(200, 16, 46), 2));
        p.drawLine(r.topLeft(), r.bottomRight() + QPoint(1, 1));
        p.drawLine(r.bottomLeft() + QPoint(0, 1), r.topRight() + QPoint(1, 0));
        // Antialiasing is turned off so the straight cross bands have hard pixel edges.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(r.left() + 12, r.top(), 6, r.height()), Qt::white);
        p.fillRect(QRect(r.left(), r.top() + 7, r.width(), 6), Qt::white);
        // The 4-pixel red bands sit one pixel inside the 6-pixel white ones, leaving a 1-pixel
        // white rim on each side.
        p.fillRect(QRect(r.left() + 13, r.top(), 4, r.height()), QColor(200, 16, 46));
        p.fillRect(QRect(r.left(), r.top() + 8, r.width(), 4), QColor(200, 16, 46));
        // Clipping is dropped so the outline below is drawn at the rectangle's own edge.
        p.setClipping(false);
    }
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::NoBrush);
    // Shrinking by one keeps the 1-pixel outline inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    return pm;
}

QPixmap drawLayoutButton(bool down) {
    QPixmap pm(18, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The pressed picture is blue and the other one grey.
    const QColor c = down ? QColor(0, 90, 200) : QColor(150, 150, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // two chevrons pointing right: "open the full window"
    for (int dx : {1, 8}) {
        QPainterPath path;
        path.moveTo(dx, 4);
        path.lineTo(dx + 8, 11);
        path.lineTo(dx, 18);
        path.lineTo(dx + 3, 11);
        path.closeSubpath();
        p.drawPath(path);
    }
    return pm;
}
}  // namespace

QImage look(int index) {
    // Five slots let index 1..4 address the array directly, and slot 0 stays unused. Out-of-range
    // indices return a null image.
    static std::array<QImage, 5> cache;
    if (index < 1 || index > 4) return {};
    if (cache[index].isNull()) cache[index] = drawLook(index);
    return cache[index];
}

QPixmap flag(int index) {
    static std::array<QPixmap, 2> cache;
    // Every nonzero index shares the second slot.
    const int i = index == 0 ? 0 : 1;
    if (cache[i].isNull()) cache[i] = drawFlag(i);
    return cache[i];
}

QPixmap layout_button(bool down) {
    static std::array<QPixmap, 2> cache;
    // Slot 0 holds the pressed picture.
    const int i = down ? 0 : 1;
    if (cache[i].isNull()) cache[i] = drawLayoutButton(down);
    return cache[i];
}

QPixmap copy_icon() {
    static QPixmap pm;
    if (!pm.isNull()) return pm;
    pm = QPixmap(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    // The second sheet overlaps the first, and the lines at y = 7, 9, 11 and 13 are drawn on it.
    p.drawRect(1, 1, 9, 11);
    p.drawRect(5, 4, 9, 11);
    p.setPen(QColor(120, 120, 120));
    for (int y = 7; y < 14; y += 2) p.drawLine(7, y, 12, y);
    return pm;
}

QPixmap paste_icon() {
    static QPixmap pm;
    if (!pm.isNull()) return pm;
    pm = QPixmap(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(90, 60, 20));
    p.setBrush(QColor(200, 150, 80));
    // A board with a grey clip at the top, and a white sheet drawn over it.
    p.drawRect(1, 2, 11, 13);
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(4, 0, 5, 3);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    p.drawRect(6, 6, 8, 9);
    return pm;
}

QImage panel_design() {
    static QImage img;
    if (!img.isNull()) return img;
    img = QImage(200, 100, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 100);
    sky.setColorAt(0, QColor(255, 170, 90));
    sky.setColorAt(0.6, QColor(255, 220, 160));
    sky.setColorAt(1, QColor(255, 240, 210));
    p.fillRect(img.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 245, 200));
    // The order matters: the sun, then the far hills, then the near hills, each later path
    // painting over the earlier ones.
    p.drawEllipse(QPointF(140, 48), 16, 16);
    QPainterPath far;
    far.moveTo(0, 70);
    far.cubicTo(40, 50, 80, 60, 110, 66);
    far.cubicTo(150, 72, 180, 55, 200, 62);
    far.lineTo(200, 100);
    far.lineTo(0, 100);
    p.setBrush(QColor(120, 90, 130));
    p.drawPath(far);
    QPainterPath near;
    near.moveTo(0, 85);
    near.cubicTo(60, 72, 120, 92, 200, 80);
    near.lineTo(200, 100);
    near.lineTo(0, 100);
    p.setBrush(QColor(70, 60, 90));
    p.drawPath(near);
    return img;
}

QPixmap logo() {
    static QPixmap pm;
    if (!pm.isNull()) return pm;
    pm = QPixmap(183, 42);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 183, 0);
    g.setColorAt(0, QColor(0, 60, 140));
    g.setColorAt(1, QColor(0, 130, 190));
    p.fillRect(pm.rect(), g);
    // The family name is resolved by Qt's font matching, so the exact face depends on the system.
    QFont f(QStringLiteral("Sans Serif"), 18, QFont::Bold);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Tabulor"));
    return pm;
}

}  // namespace pictures
