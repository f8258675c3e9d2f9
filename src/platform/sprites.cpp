/*
 * Draws the game's sprite pictures in code and shows each one on a widget shaped to its opaque
 * pixels. Each draw function paints antialiased through drawSprite, which turns coverage into
 * either solid colour or the magenta key and stamps the key into pixel (0, 0). The sprites
 * accessors build each picture once and clamp out-of-range indices. Sprite::showPicture keeps the
 * picture and its pixmap, then the resize step fixes the widget's size, masks it, repaints it and
 * raises it. Positions are kept in twips beside the widget's rounded pixel position.
 */
#include "sprites.h"

#include <QRegion>
#include <QMoveEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>

#include "platform.h"
#include "vbconv.h"

namespace {

// Magenta never appears in a sprite, so it can be the see-through colour.
const QRgb kKey = qRgb(255, 0, 255);

// Draws antialiased on a transparent picture, then gives every pixel either its own colour
// (at least half covered) or the see-through colour, so no edge pixel blends with the key.
template <class Draw>
QImage drawSprite(int w, int h, Draw draw) {
    // The alpha channel collects the antialiased coverage, which the loop below turns into a
    // yes-or-no choice per pixel.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    // Straight ARGB makes the RGB read below the pixel's own colour rather than one scaled down by
    // its alpha.
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Half coverage is the threshold: alpha 200 keeps its colour fully opaque, and alpha 100
        // becomes the key.
        for (int x = 0; x < w; ++x)
            line[x] = qAlpha(line[x]) >= 128 ? qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) : kKey;
    }
    // shape() reads the see-through colour from this pixel. If a sprite's corner were opaque,
    // every pixel of that corner's colour would be cut out instead.
    out.setPixel(0, 0, kKey);
    // Dropping alpha leaves the key colour as the only carrier of transparency from here on.
    return out.convertToFormat(QImage::Format_RGB32);
}

QImage drawBall(QColor base) {
    return drawSprite(26, 26, [&](QPainter& p) {
        // The centre at (9, 8) lies up and left of the middle (13, 13), so the highlight sits
        // there and the colour darkens towards the far edge.
        QRadialGradient g(QPointF(9, 8), 16);
        g.setColorAt(0, base.lighter(190));
        g.setColorAt(0.35, base);
        g.setColorAt(1, base.darker(230));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        // Inset by half a pixel, so the 25-pixel circle and its antialiased edge stay inside the
        // 26-pixel picture.
        p.drawEllipse(QRectF(0.5, 0.5, 25, 25));
    });
}

QImage drawTank() {
    return drawSprite(33, 13, [](QPainter& p) {
        const QColor hull(150, 130, 82), dark(84, 72, 44);
        p.setPen(QPen(dark, 1.4));
        p.drawLine(QPointF(13, 3.5), QPointF(2, 1.2));  // gun, towards the shooter
        p.setPen(Qt::NoPen);
        p.setBrush(hull);
        p.drawRoundedRect(QRectF(11, 1.5, 11, 4.5), 2, 2);  // turret
        p.drawRect(QRectF(3, 5, 27, 3.5));                 // hull
        p.setBrush(QColor(45, 45, 45));
        p.drawRoundedRect(QRectF(1, 8, 31, 5), 2.5, 2.5);  // tracks
        p.setBrush(QColor(130, 130, 120));
        // The wheels are 4.6 pixels apart. The last starts at 3.2 + 5 × 4.6 = 26.2 and ends at
        // 28.8, inside the track that spans 1 to 32.
        for (int i = 0; i < 6; ++i) p.drawEllipse(QRectF(3.2 + i * 4.6, 9.2, 2.6, 2.6));
    });
}

QImage drawSubmarine() {
    return drawSprite(61, 14, [](QPainter& p) {
        const QColor steel(60, 72, 90);
        p.setPen(QPen(steel, 1.2));
        p.drawLine(QPointF(22, 0.8), QPointF(22, 4));   // periscope
        p.drawLine(QPointF(22, 0.8), QPointF(19.5, 0.8));
        p.setPen(Qt::NoPen);
        p.setBrush(steel);
        p.drawRoundedRect(QRectF(18, 2.5, 12, 5), 1.5, 1.5);  // tower
        p.drawEllipse(QRectF(0.5, 5, 60, 8.5));               // hull
        p.setBrush(QColor(240, 200, 60));
        // Portholes start at x = 12, 21, 30 and 39.
        for (int i = 0; i < 4; ++i) p.drawEllipse(QRectF(12 + i * 9, 8, 2.4, 2.4));  // portholes
        p.setBrush(QColor(40, 48, 60));
        p.drawPolygon(QPolygonF({QPointF(56, 6), QPointF(61, 3.5), QPointF(61, 13.5), QPointF(56, 12)}));
    });
}

QImage drawShip() {
    return drawSprite(63, 27, [](QPainter& p) {
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.drawLine(QPointF(44, 1), QPointF(44, 12));  // mast
        p.drawLine(QPointF(44, 3), QPointF(54, 15));  // stay
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(235, 235, 228));
        p.drawRect(QRectF(18, 10, 26, 7));  // superstructure
        p.setBrush(QColor(60, 110, 170));
        // The five windows span x = 21 to 21 + 4 × 4.6 + 2.4 = 41.8, inside the superstructure,
        // which ends at 44.
        for (int i = 0; i < 5; ++i) p.drawRect(QRectF(21 + i * 4.6, 12, 2.4, 2.4));
        p.setBrush(QColor(200, 60, 40));
        p.drawRect(QRectF(27, 4, 6, 6.5));  // funnel
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(QRectF(27, 3, 6, 2));
        p.setBrush(QColor(120, 30, 30));
        p.drawPolygon(QPolygonF({QPointF(0, 16.5), QPointF(63, 16.5), QPointF(57, 26.5), QPointF(6, 26.5)}));
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(1, 16.5, 61.5, 2.5));  // deck line
    });
}

QImage drawFish() {
    return drawSprite(22, 12, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 140, 30));
        p.drawPolygon(QPolygonF({QPointF(15, 6), QPointF(22, 1), QPointF(22, 11)}));  // tail
        p.drawEllipse(QRectF(0.5, 1.5, 17, 9));
        p.setBrush(QColor(255, 200, 90));
        p.drawEllipse(QRectF(5, 6, 8, 3.5));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(3, 3.5, 2.4, 2.4));  // eye
    });
}

QImage drawMine() {
    return drawSprite(13, 13, [](QPainter& p) {
        p.setPen(QPen(QColor(30, 30, 30), 1.4));
        p.drawLine(QPointF(6.5, 0.5), QPointF(6.5, 12.5));
        p.drawLine(QPointF(0.5, 6.5), QPointF(12.5, 6.5));
        p.drawLine(QPointF(2.3, 2.3), QPointF(10.7, 10.7));
        p.drawLine(QPointF(2.3, 10.7), QPointF(10.7, 2.3));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(35, 35, 40));
        p.drawEllipse(QRectF(2.5, 2.5, 8, 8));
        p.setBrush(QColor(120, 120, 130));
        p.drawEllipse(QRectF(4, 4, 2.2, 2.2));
    });
}

QImage drawSatellite() {
    return drawSprite(21, 13, [](QPainter& p) {
        p.setPen(QPen(QColor(160, 160, 160), 1));
        p.drawLine(QPointF(1, 6.5), QPointF(20, 6.5));
        p.drawLine(QPointF(10.5, 0.5), QPointF(10.5, 3));  // antenna
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 70, 170));
        p.drawRect(QRectF(0.5, 3.5, 6.5, 6));  // panels
        p.drawRect(QRectF(14, 3.5, 6.5, 6));
        p.setBrush(QColor(215, 175, 60));
        p.drawRect(QRectF(7.5, 2.5, 6, 8));  // body
        p.setBrush(QColor(240, 240, 240));
        p.drawEllipse(QRectF(9, 0, 3, 2));
    });
}

// Every pixel but those of the colour of pixel (0, 0), as runs of each row.
QRegion shape(const QImage& picture) {
    // The key comes from the picture itself, so any picture whose pixel (0, 0) holds its
    // see-through colour works.
    const QRgb key = picture.pixel(0, 0);
    QRegion region;
    for (int y = 0; y < picture.height(); ++y) {
        int x = 0;
        // Each pass skips key pixels, then collects the run of other pixels that follows. A row K
        // A A K B yields a rect at x 1 of width 2 and one at x 4 of width 1.
        while (x < picture.width()) {
            while (x < picture.width() && picture.pixel(x, y) == key) ++x;
            const int start = x;
            while (x < picture.width() && picture.pixel(x, y) != key) ++x;
            // A row that ends in key pixels ends with an empty run, which adds nothing.
            if (x > start) region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

}  // namespace

namespace sprites {

const QImage& ball(int color) {
    // Built on the first call and kept for the life of the program, so the returned references
    // stay valid.
    static const std::array<QImage, 3> pics = {drawBall(QColor(30, 60, 210)), drawBall(QColor(215, 30, 30)),
                                               drawBall(QColor(30, 155, 55))};
    // Out-of-range colours clamp: -1 gives the blue ball and 7 the green one.
    return pics[static_cast<size_t>(std::clamp(color, 0, 2))];
}

const QImage& tank() {
    static const QImage pic = drawTank();
    return pic;
}

const QImage& submPicture(int index) {
    static const std::array<QImage, 5> pics = {drawSubmarine(), drawShip(), drawFish(), drawMine(),
                                               drawSatellite()};
    // Clamped like ball(): an index of 9 gives the satellite.
    return pics[static_cast<size_t>(std::clamp(index, 0, 4))];
}

}  // namespace sprites

// ---------------------------------------------------------------- Sprite

Sprite::Sprite(QWidget* parent) : QWidget(parent) {
    // The widget paints no background of its own; outside the mask the parent shows through.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
}

// Derived from the widget's pixel size rather than stored, so it follows the picture shown.
double Sprite::Width() const { return vb::toTwips(width()); }
double Sprite::Height() const { return vb::toTwips(height()); }

void Sprite::Move(double left, double top) {
    // When vb::finite rejects either coordinate, both stored values and the widget stay where they
    // were.
    if (!vb::finite(left) || !vb::finite(top)) return;
    left_ = left;
    top_ = top;
    // The exact twips are stored first, so moveEvent finds the new position matching them and
    // keeps their fractions.
    move(vb::tw(left), vb::tw(top));
}

void Sprite::showPicture(const QImage& picture) {
    picture_ = picture;
    pixmap_ = QPixmap::fromImage(picture);
    // setFixedSize may send a resize event that runs resizeStep again; that pass sets the same
    // size, so it goes no further.
    resizeStep();
}

void Sprite::resizeStep() {
    // Before any picture is shown there is nothing to size or mask.
    if (picture_.isNull()) return;
    setFixedSize(picture_.size());
    // Clicks and painting outside the non-key runs pass through to what lies below.
    setMask(shape(picture_));
    update();
    // Raised on every call, so a new picture or any resize brings the sprite in front of its
    // siblings.
    raise();
}

void Sprite::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // With the fixed size equal to the picture's, the pixmap is drawn one-to-one.
    p.drawPixmap(rect(), pixmap_);
}

void Sprite::resizeEvent(QResizeEvent*) { resizeStep(); }

void Sprite::moveEvent(QMoveEvent* e) {
    // Someone moved the widget directly: follow it.
    if (e->pos() != QPoint(vb::tw(left_), vb::tw(top_))) {
        // Twips are recomputed from pixels only when the position differs from the rounded stored
        // one, so Move's fractional twips survive its own move.
        left_ = vb::toTwips(e->pos().x());
        top_ = vb::toTwips(e->pos().y());
    }
}

// ---------------------------------------------------------------- the three controls

UserControl1::UserControl1(QWidget* parent) : Sprite(parent) {
    setObjectName(QStringLiteral("UserControl1"));
    // Starts on colour 0, the blue ball, matching the initial color_.
    showPicture(sprites::ball(0));
}

void UserControl1::setColor(int color) {
    // Out-of-range colours leave both color_ and the picture untouched, unlike sprites::ball,
    // which would clamp them.
    if (color < 0 || color >= kColors) return;
    color_ = color;
    showPicture(sprites::ball(color));
}

UserControl2::UserControl2(QWidget* parent) : Sprite(parent) {
    setObjectName(QStringLiteral("UserControl2"));
    showPicture(sprites::tank());
}

subm::subm(QWidget* parent) : Sprite(parent) {
    setObjectName(QStringLiteral("subm"));
    // Starts on picture 0, the submarine, matching the initial color_.
    showPicture(sprites::submPicture(0));
}

void subm::setColor(int color) {
    // Indices outside 0 to 4 are ignored, so the sprite keeps its current picture.
    if (color < 0 || color >= kPictures) return;
    color_ = color;
    showPicture(sprites::submPicture(color));
}
