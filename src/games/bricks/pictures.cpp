/*
 * Draws and caches the game's pictures with QPainter. Bricks are 150 by 50 for types 1 to 21, each
 * a base colour, an optional ink pattern and a bevel. Faces are 214 by 100, one per type, with
 * features picked from the type by remainders, and capsules are 32 by 32 shaded balls for kinds 1
 * to 4. brick, portrait and capsule each keep their own static store and draw a picture only the
 * first time it is asked for. An index out of range gives a black picture, or a transparent one
 * for capsules, which is drawn on every call and never stored.
 */
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "platform/platform.h"

namespace bricks_pictures {

namespace {

enum class Pattern { Plain, Swirl, Waves, Blotches, Flames, Chevrons, Marbling, Rays };

struct BrickLook {
    Pattern pattern;
    QColor base;
    QColor ink;
};

// Types 1 to 21, in order.
const std::array<BrickLook, 21>& looks() {
    // Built once, on first use; entry type - 1 describes that type. A Plain entry's ink is set as
    // the pen, but nothing is drawn with it.
    static const std::array<BrickLook, 21> l{{
        {Pattern::Plain, QColor(0, 128, 128), {}},                       // teal
        {Pattern::Swirl, QColor(0, 128, 128), QColor(120, 210, 210)},    // teal swirl
        {Pattern::Waves, QColor(64, 64, 64), QColor(140, 140, 140)},     // dark grey waves
        {Pattern::Swirl, QColor(0, 0, 120), QColor(80, 110, 220)},       // dark blue swirl
        {Pattern::Plain, QColor(139, 0, 0), {}},                         // dark red
        {Pattern::Plain, QColor(106, 90, 205), {}},                      // slate blue
        {Pattern::Plain, QColor(75, 0, 130), {}},                        // indigo
        {Pattern::Blotches, QColor(40, 80, 200), QColor(150, 190, 255)}, // blue blotches
        {Pattern::Flames, QColor(20, 40, 150), QColor(90, 170, 255)},    // blue flames
        {Pattern::Plain, QColor(128, 0, 128), {}},                       // purple
        {Pattern::Chevrons, QColor(110, 110, 110), QColor(190, 190, 190)},  // grey chevrons
        {Pattern::Plain, QColor(64, 224, 208), {}},                      // turquoise
        {Pattern::Swirl, QColor(110, 30, 140), QColor(200, 130, 230)},   // purple swirl
        {Pattern::Swirl, QColor(10, 20, 90), QColor(60, 90, 180)},       // dark blue swirl
        {Pattern::Marbling, QColor(150, 150, 150), QColor(220, 220, 220)},  // grey marbling
        {Pattern::Rays, QColor(160, 160, 160), QColor(250, 250, 250)},   // white and grey rays
        {Pattern::Waves, QColor(170, 30, 100), QColor(240, 120, 180)},   // dark pink waves
        {Pattern::Chevrons, QColor(20, 20, 20), QColor(255, 130, 190)},  // pink and black chevrons
        {Pattern::Plain, QColor(90, 130, 130), {}},                      // grey-teal
        {Pattern::Plain, QColor(200, 170, 240), {}},                     // light violet
        {Pattern::Marbling, QColor(40, 70, 170), QColor(140, 180, 240)}, // blue marbling
    }};
    return l;
}

// Draws only the ink over the base the caller has already filled; the caller's clip keeps patterns
// that overrun r, such as the rays, inside it.
void drawPattern(QPainter& p, const BrickLook& look, const QRectF& r) {
    QPen pen(look.ink, 4);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double w = r.width(), h = r.height();
    switch (look.pattern) {
    case Pattern::Plain:
        break;
    case Pattern::Swirl:
        // Three spirals, centred at 20, 50 and 80 percent of the width, of 61 points each. Each
        // point adds 0.25 rad of angle and 0.35 px of radius, from 2 to 23 px, squashed to 0.8
        // vertically.
        for (int k = 0; k < 3; ++k) {
            QPainterPath path;
            const QPointF c(r.left() + w * (0.2 + 0.3 * k), r.center().y());
            for (int s = 0; s <= 60; ++s) {
                const double a = s * 0.25, rad = 2 + s * 0.35;
                const QPointF q(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a) * 0.8);
                s == 0 ? path.moveTo(q) : path.lineTo(q);
            }
            p.drawPath(path);
        }
        break;
    case Pattern::Waves:
        // Four sine lines at the centres of four bands, 4 px high with a period of about 57 px (2π
        // × 9), sampled every 3 px.
        for (int row = 0; row < 4; ++row) {
            QPainterPath path;
            const double y0 = r.top() + h * (row + 0.5) / 4;
            for (int x = 0; x <= static_cast<int>(w); x += 3) {
                const QPointF q(r.left() + x, y0 + 4 * std::sin(x / 9.0));
                x == 0 ? path.moveTo(q) : path.lineTo(q);
            }
            p.drawPath(path);
        }
        break;
    case Pattern::Blotches:
        p.setPen(Qt::NoPen);
        p.setBrush(look.ink);
        // Multiplying by 37 and 61 modulo 100 scatters the nine blots without randomness, so every
        // brick of a type looks the same: blot 2 sits 74 percent across and 22 percent down.
        for (int k = 0; k < 9; ++k)
            p.drawEllipse(QPointF(r.left() + w * ((k * 37) % 100) / 100.0, r.top() + h * ((k * 61) % 100) / 100.0),
                          6 + k % 3 * 3, 4 + k % 2 * 3);
        break;
    case Pattern::Flames:
        p.setPen(Qt::NoPen);
        p.setBrush(look.ink);
        // Seven filled tongues, each rising from the bottom at x - 8 to a tip at x + 2 near the
        // top and falling back to x + 8, through two quadratic curves.
        for (int k = 0; k < 7; ++k) {
            const double x = r.left() + w * (k + 0.5) / 7;
            QPainterPath path(QPointF(x - 8, r.bottom()));
            path.quadTo(QPointF(x - 6, r.top() + h * 0.4), QPointF(x + 2, r.top() + 4));
            path.quadTo(QPointF(x + 2, r.top() + h * 0.5), QPointF(x + 8, r.bottom()));
            p.drawPath(path);
        }
        break;
    case Pattern::Chevrons:
        // Ten chevrons spaced w/8 apart, starting one spacing left of r so the left edge is
        // covered; each points right by w/16.
        for (int k = -1; k < 9; ++k) {
            const double x = r.left() + k * w / 8;
            p.drawPolyline(QPolygonF({QPointF(x, r.top()), QPointF(x + w / 16, r.center().y()), QPointF(x, r.bottom())}));
        }
        break;
    case Pattern::Marbling:
        // A thinner pen for eight lines one eighth of the height apart. Each is the sum of two
        // sines (5 and 3 px), shifted in phase by its index so the lines differ.
        pen.setWidthF(1.5);
        p.setPen(pen);
        for (int k = 0; k < 8; ++k) {
            QPainterPath path;
            for (int x = 0; x <= static_cast<int>(w); x += 3) {
                const QPointF q(r.left() + x, r.top() + h * k / 8 + 5 * std::sin(x / 13.0 + k) + 3 * std::sin(x / 5.0));
                x == 0 ? path.moveTo(q) : path.lineTo(q);
            }
            p.drawPath(path);
        }
        break;
    case Pattern::Rays:
        p.setPen(Qt::NoPen);
        p.setBrush(look.ink);
        // Even k only: six 30-degree wedges alternate with gaps around the centre. Each reaches w
        // from the centre, past the rectangle's corners.
        for (int k = 0; k < 12; k += 2) {
            const double a0 = k * M_PI / 6, a1 = (k + 1) * M_PI / 6;
            const QPointF c = r.center();
            p.drawPolygon(QPolygonF({c, c + QPointF(std::cos(a0) * w, std::sin(a0) * w),
                                     c + QPointF(std::cos(a1) * w, std::sin(a1) * w)}));
        }
        break;
    }
}

}  // namespace

namespace {
QPixmap drawBrick(int type) {
    QPixmap pm(150, 50);
    // Types outside 1 to 21, such as the empty type 0, give a plain black picture.
    if (type < 1 || type > 21) {
        pm.fill(Qt::black);
        return pm;
    }
    const BrickLook& look = looks()[static_cast<size_t>(type - 1)];
    pm.fill(look.base);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int bevel = 6;
    // The pattern is clipped to the inside of the 6-pixel bevel. The bevel is then drawn over the
    // edge: the top and left band at lighter(160), the bottom and right band at darker(200),
    // meeting along the corner diagonals.
    p.setClipRect(QRect(bevel, bevel, 150 - 2 * bevel, 50 - 2 * bevel));
    drawPattern(p, look, QRectF(bevel, bevel, 150 - 2 * bevel, 50 - 2 * bevel));
    p.setClipping(false);
    p.setPen(Qt::NoPen);
    // Light from the top left: lighter top and left edges, darker bottom and right.
    p.setBrush(look.base.lighter(160));
    p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(150, 0), QPoint(150 - bevel, bevel), QPoint(bevel, bevel),
                            QPoint(bevel, 50 - bevel), QPoint(0, 50)}));
    p.setBrush(look.base.darker(200));
    p.drawPolygon(QPolygon({QPoint(150, 50), QPoint(0, 50), QPoint(bevel, 50 - bevel), QPoint(150 - bevel, 50 - bevel),
                            QPoint(150 - bevel, bevel), QPoint(150, 0)}));
    return pm;
}

QPixmap drawPortrait(int type) {
    QPixmap pm(214, 100);
    if (type < 1 || type > 21) {
        pm.fill(Qt::black);
        return pm;
    }
    const int v = type - 1;
    // The background hue steps 47 degrees per type, modulo 360: type 4 (v = 3) gets hue 141.
    pm.fill(QColor::fromHsv((v * 47) % 360, 90, 230));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor skins[4] = {QColor(255, 220, 185), QColor(230, 180, 140), QColor(190, 135, 95), QColor(140, 95, 65)};
    const QColor hairs[5] = {QColor(40, 30, 20), QColor(120, 70, 30), QColor(200, 200, 200), QColor(230, 190, 90),
                             QColor(90, 90, 90)};
    // For type 5 (v = 4): skin 0, hair 2 (grey), face half-width 34 and half-height 38, hair
    // drawn, no eyebrows or glasses, a smile and a moustache.
    const QColor skin = skins[v % 4];
    const QColor hair = hairs[(v / 2) % 5];
    const QPointF c(107, 55);
    const double fw = 30 + (v % 3) * 4, fh = 38 - (v % 2) * 4;
    // Ears, face, hair.
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(skin);
    // The ears come first, so the face drawn next covers their inner halves.
    p.drawEllipse(QPointF(c.x() - fw, c.y()), 6, 9);
    p.drawEllipse(QPointF(c.x() + fw, c.y()), 6, 9);
    p.drawEllipse(c, fw, fh);
    p.setBrush(hair);
    // The hair is the top half of an ellipse over the face's upper part, with angles in sixteenths
    // of a degree; v % 4 == 3 leaves the head bare.
    if (v % 4 != 3) p.drawChord(QRectF(c.x() - fw, c.y() - fh, 2 * fw, fh * 1.1), 0, 180 * 16);
    // Eyes, with big eyebrows on some.
    p.setBrush(Qt::white);
    for (int side : {-1, 1}) {
        // side mirrors each eye. Odd v shifts the pupils one pixel outward, and the eyebrows slant
        // opposite ways on the two sides.
        const QPointF e(c.x() + side * fw * 0.38, c.y() - 2);
        p.setBrush(Qt::white);
        p.drawEllipse(e, 7, 6);
        p.setBrush(Qt::black);
        p.drawEllipse(e + QPointF(side * (v % 2), 1), 2.5, 2.5);
        if (v % 3 == 0) p.drawLine(e + QPointF(-7, -10 + side * 2), e + QPointF(7, -10 - side * 2));
    }
    if (v % 5 == 1) {  // glasses
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(c.x() - fw * 0.38, c.y() - 2), 10, 9);
        p.drawEllipse(QPointF(c.x() + fw * 0.38, c.y() - 2), 10, 9);
    }
    // Nose and mouth.
    p.setBrush(skin.darker(115));
    p.drawEllipse(QPointF(c.x(), c.y() + 10), 5 + v % 3 * 2, 5);
    p.setBrush(Qt::NoBrush);
    const QRectF mouth(c.x() - 12, c.y() + 12, 24, 14);
    // Even v gets a smile, the lower arc from 200 to 340 degrees; odd v gets a straight mouth.
    if (v % 2 == 0) p.drawArc(mouth, 200 * 16, 140 * 16);
    else p.drawLine(QPointF(c.x() - 10, c.y() + 22), QPointF(c.x() + 10, c.y() + 22));
    if (v % 7 == 4) {  // moustache
        // The moustache, in the hair colour, covers the top of the mouth.
        p.setBrush(hair);
        p.drawChord(QRectF(c.x() - 14, c.y() + 12, 28, 12), 0, 180 * 16);
    }
    return pm;
}

QPixmap drawCapsule(int kind) {
    const QColor colours[4] = {QColor(30, 80, 230), QColor(255, 140, 0), QColor(255, 120, 190), QColor(0, 120, 130)};
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    // The picture starts transparent so only the disc shows, and an unknown kind returns that
    // empty picture.
    if (kind < 1 || kind > 4) return pm;
    const QColor colour = colours[kind - 1];
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The focal point sits just up and left of the centre. The highlight there is white, shading
    // through a lighter tint to a darker rim, like a lit sphere.
    QRadialGradient g(QPointF(11, 10), 20, QPointF(10, 9));
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.25, colour.lighter(130));
    g.setColorAt(1, colour.darker(220));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, 30, 30));
    return pm;
}
}  // namespace

// Each picture is drawn once; the loop shows them many times.
template <size_t N>
QPixmap cached(std::array<QPixmap, N>& store, int index, QPixmap (*draw)(int)) {
    // Out-of-range indices are drawn anew on each call and not stored; a null pixmap marks a slot
    // that has not been drawn yet.
    if (index < 1 || index > static_cast<int>(N)) return draw(index);
    QPixmap& p = store[static_cast<size_t>(index - 1)];
    if (p.isNull()) p = draw(index);
    // Returned by value. QPixmap shares its data implicitly, so the stored picture is drawn only
    // once.
    return p;
}

QPixmap brick(int type) {
    // A local static, created on the first call and kept for the rest of the program's run.
    static std::array<QPixmap, 21> store;
    return cached(store, type, drawBrick);
}

QPixmap portrait(int type) {
    static std::array<QPixmap, 21> store;
    return cached(store, type, drawPortrait);
}

QPixmap capsule(int kind) {
    static std::array<QPixmap, 4> store;
    return cached(store, kind, drawCapsule);
}

}  // namespace bricks_pictures
