/*
 * Draws the quiz's relief map and its marker discs with QPainter, each drawn once and then kept in
 * a function-level static. The map starts black and takes the mainland and Corsica as green
 * polygons with a lighter coastal band. The shaded uplands go over them and the Paris inset goes
 * on last, so each later layer covers the earlier ones. The outline tables are also handed out as
 * they stand through mainlandOutline and corsicaOutline.
 */
#include "geo_map.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace geography {

namespace {

// Clockwise from Dunkirk: the Belgian, German, Swiss and Italian borders, the Mediterranean
// coast, the Pyrenees, the Atlantic, Brittany, the Channel.
const std::vector<QPoint> kMainland = {
    {300, 10}, {318, 20}, {334, 30}, {348, 44}, {364, 50}, {378, 56}, {392, 72}, {398, 88},
    {414, 96}, {432, 98}, {450, 104}, {470, 112}, {488, 114}, {508, 118}, {502, 140},
    {498, 162}, {494, 184}, {494, 206}, {486, 216}, {472, 222}, {462, 240}, {448, 258},
    {436, 276}, {452, 276}, {470, 274}, {484, 286}, {482, 304}, {490, 318}, {484, 336},
    {476, 350}, {486, 364}, {488, 384}, {498, 396}, {506, 414}, {512, 430}, {506, 442},
    {490, 448}, {474, 460}, {462, 472}, {444, 478}, {426, 474}, {408, 470}, {392, 466},
    {376, 468}, {360, 466}, {346, 462}, {336, 470}, {322, 476}, {308, 484}, {300, 496},
    {302, 512}, {306, 524}, {290, 526}, {272, 522}, {256, 516}, {240, 512}, {222, 508},
    {204, 504}, {186, 500}, {168, 492}, {150, 484}, {134, 478}, {118, 472}, {124, 448},
    {128, 420}, {132, 392}, {136, 362}, {138, 340}, {134, 322}, {128, 306}, {122, 288},
    {112, 272}, {106, 256}, {100, 240}, {96, 226}, {84, 214}, {66, 208}, {48, 200},
    {30, 190}, {14, 178}, {6, 160}, {4, 144}, {14, 134}, {30, 130}, {48, 132}, {64, 130},
    {80, 128}, {96, 134}, {110, 138}, {122, 136}, {126, 120}, {122, 100}, {120, 84},
    {136, 84}, {152, 92}, {158, 104}, {176, 104}, {196, 106}, {212, 102}, {216, 92},
    {228, 80}, {244, 70}, {258, 58}, {262, 40}, {264, 24}, {282, 14},
};

// Corsica is a separate closed polygon, drawn in the same land style as the mainland.
const std::vector<QPoint> kCorsica = {
    {538, 456}, {546, 460}, {548, 474}, {552, 490}, {552, 510}, {550, 530}, {544, 546},
    {536, 558}, {526, 552}, {516, 540}, {512, 524}, {514, 508}, {518, 494}, {526, 482},
    {536, 474},
};

// The uplands, each drawn as a shaded patch over the lowlands.
struct Upland {
    std::vector<QPoint> shape;
    // Sets the gradient's colours in drawUpland: above 0.8 the centre turns white, and above 0.5
    // the middle stop turns red.
    double peak;  // 0 hills (brown) to 1 high mountains (white tops)
};
// Built once, on the first call, and returned by reference.
const std::vector<Upland>& uplands() {
    static const std::vector<Upland> u = {
        // Alps
        {{{448, 286}, {470, 280}, {482, 296}, {482, 318}, {476, 350}, {486, 372}, {490, 396},
          {500, 416}, {488, 428}, {466, 420}, {446, 406}, {436, 384}, {430, 356}, {432, 326}, {440, 302}}, 1.0},
        // Pyrenees
        {{{128, 474}, {160, 480}, {196, 492}, {232, 500}, {268, 508}, {298, 510}, {300, 520},
          {270, 518}, {232, 508}, {190, 500}, {150, 488}, {124, 476}}, 0.9},
        // Massif Central
        {{{290, 300}, {322, 296}, {352, 318}, {362, 352}, {350, 392}, {326, 420}, {298, 416},
          {272, 396}, {262, 362}, {270, 326}}, 0.55},
        // Jura
        {{{432, 232}, {446, 236}, {444, 258}, {432, 282}, {420, 288}, {418, 266}, {424, 246}}, 0.45},
        // Vosges
        {{{466, 148}, {478, 152}, {480, 180}, {472, 204}, {460, 200}, {458, 172}}, 0.5},
        // Corsica's mountains
        {{{538, 472}, {544, 490}, {540, 520}, {532, 540}, {524, 532}, {524, 506}, {530, 484}}, 0.7},
    };
    return u;
}

QPolygonF polygon(const std::vector<QPoint>& pts) {
    QPolygonF p;
    for (const QPoint& q : pts) p << QPointF(q);
    return p;
}

// Fills the outline, then strokes it twice with the clip set to the land itself, so only the inner
// half of each pen shows. The 10-pixel yellow pen leaves 5 pixels inside, and the 6-pixel green
// pen over it repaints the 3 nearest the edge, leaving a 2-pixel yellow band 3 to 5 pixels in from
// the coast.
void drawLand(QPainter& p, const std::vector<QPoint>& outline) {
    const QPolygonF shape = polygon(outline);
    QPainterPath path;
    path.addPolygon(shape);
    path.closeSubpath();
    // Green lowlands, a yellow band along the coasts and borders.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 180, 70));
    p.drawPath(path);
    // save and restore keep this clip path from reaching the next outline or the uplands.
    p.save();
    p.setClipPath(path);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(220, 210, 90), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(160, 200, 80), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(0, 0));
    p.restore();
}

void drawUpland(QPainter& p, const Upland& u) {
    const QPolygonF shape = polygon(u.shape);
    const QRectF box = shape.boundingRect();
    // The gradient is centred on the bounding box, with a radius of half the box's longer side,
    // and points past that radius keep the brown edge colour. The Alps (1.0) and Pyrenees (0.9)
    // get white tops, the Massif Central (0.55) and Corsica (0.7) a red middle, and the Jura
    // (0.45) and Vosges (0.5, not above 0.5) stay brown.
    QRadialGradient g(box.center(), std::max(box.width(), box.height()) / 2);
    g.setColorAt(1.0, QColor(150, 110, 50));  // brown foothills
    g.setColorAt(0.55, u.peak > 0.5 ? QColor(180, 60, 40) : QColor(140, 90, 40));
    if (u.peak > 0.8) {
        g.setColorAt(0.2, QColor(200, 80, 60));
        g.setColorAt(0.0, Qt::white);
    } else {
        g.setColorAt(0.0, u.peak > 0.5 ? QColor(220, 140, 110) : QColor(170, 120, 60));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(shape);
}

// The inset: the Paris region enlarged, Paris in the middle and the Seine across it.
void drawInset(QPainter& p) {
    // Drawn last in drawMap, so the inset covers whatever land lies under kInset.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 190, 80));
    p.drawRect(kInset);
    p.setBrush(QColor(200, 200, 120));
    p.drawEllipse(QPointF(62, 334), 26, 24);  // the inner suburbs
    p.setBrush(QColor(210, 180, 130));
    p.drawEllipse(QPointF(64, 332), 11, 9);   // Paris
    p.setPen(QPen(QColor(60, 110, 200), 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath seine;
    // The Seine runs from the inset's right edge at x 95, through the middle of Paris, to its left
    // edge at x 3.
    seine.moveTo(95, 372);
    seine.cubicTo(78, 356, 70, 342, 64, 334);
    seine.cubicTo(54, 326, 42, 346, 36, 330);
    seine.cubicTo(30, 312, 14, 306, 3, 300);
    p.drawPath(seine);
    p.setPen(QPen(QColor(220, 210, 90), 1));
    p.drawRect(kInset.adjusted(0, 0, -1, -1));
}

QImage drawMap() {
    // RGB32 has no alpha, so everything outside the land stays opaque black.
    QImage img(kMapWidth, kMapHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawLand(p, kMainland);
    drawLand(p, kCorsica);
    for (const Upland& u : uplands()) drawUpland(p, u);
    drawInset(p);
    return img;
}

QImage drawDisc(bool red) {
    QImage img(31, 31, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(red ? QColor(255, 0, 0) : QColor(0, 0, 255));
    // The disc's diameter is 5/8 of the image, 19.375 pixels, centred at 15.5, so about 5.8
    // transparent pixels surround it on each side.
    const double d = 31.0 * 5 / 8;
    p.drawEllipse(QPointF(15.5, 15.5), d / 2, d / 2);
    return img;
}

}  // namespace

const std::vector<QPoint>& mainlandOutline() { return kMainland; }
const std::vector<QPoint>& corsicaOutline() { return kCorsica; }

const QImage& mapImage() {
    // Drawn on the first call only; later calls return the same cached image.
    static const QImage img = drawMap();
    return img;
}

const QImage& disc(bool red) {
    // Both discs are drawn together on the first call for either colour.
    static const QImage r = drawDisc(true), b = drawDisc(false);
    return red ? r : b;
}

}  // namespace geography
