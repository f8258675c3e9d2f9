/*
 * Gives a widget drawing calls in the style of a picture box, all drawing into an offscreen RGB32
 * image that paintEvent copies to the screen. Each drawing call maps its coordinates through
 * toPixels, using either the user scale set by Scale or pixels or twips, paints on the buffer,
 * moves CurrentX and CurrentY and schedules a repaint. Cls, setBackColor and setPicture rebuild
 * the buffer from the back colour and the picture, wiping what was drawn. Mouse events map back
 * through fromPixels, so handlers receive positions in the current scale.
 */
#include "canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <cmath>

#include "form.h"
#include "mouse.h"
#include "platform.h"

Canvas::Canvas(QWidget* parent) : QWidget(parent), font_(vb::vbFont(QStringLiteral("MS Sans Serif"))) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::ensureBuffer() {
    // At least 1 by 1, so a widget of zero size still has a usable image.
    const QSize s = size().expandedTo(QSize(1, 1));
    if (buffer_.size() == s) return;
    QImage n(s, QImage::Format_RGB32);
    n.fill(vb::bgr(BackColor));
    // On resize the old drawing is kept at the top-left corner, new area gets the back colour and
    // shrinking crops it.
    if (!buffer_.isNull()) {
        QPainter p(&n);
        p.drawImage(0, 0, buffer_);
    }
    buffer_ = n;
}

void Canvas::setBackColor(unsigned long c) {
    BackColor = c;
    Cls();
}

void Canvas::Scale(double x1, double y1, double x2, double y2) {
    userScale_ = true;
    sl_ = x1;
    st_ = y1;
    // Width or height may be negative: Scale(0,10,10,0) gives sh = -10, so y = 10 maps to pixel 0
    // and y = 0 to the bottom edge.
    sw_ = x2 - x1;
    sh_ = y2 - y1;
}
void Canvas::ScalePixels() { userScale_ = false; pixels_ = true; sl_ = st_ = 0; }
void Canvas::ScaleTwips() { userScale_ = false; pixels_ = false; sl_ = st_ = 0; }

double Canvas::ScaleWidth() const {
    if (userScale_) return sw_;
    return pixels_ ? width() : vb::toTwips(width());
}
double Canvas::ScaleHeight() const {
    if (userScale_) return sh_;
    return pixels_ ? height() : vb::toTwips(height());
}

QPointF Canvas::toPixels(double x, double y) const {
    const double sw = ScaleWidth(), sh = ScaleHeight();
    // A zero scale maps every point to the origin instead of dividing by zero.
    if (sw == 0 || sh == 0) return {};
    return {(x - sl_) * width() / sw, (y - st_) * height() / sh};
}

QPointF Canvas::fromPixels(const QPointF& p) const {
    // max(1, ...) keeps a zero-size widget from dividing by zero.
    return {sl_ + p.x() * ScaleWidth() / std::max(1, width()), st_ + p.y() * ScaleHeight() / std::max(1, height())};
}

QPen Canvas::pen(unsigned long color) const {
    QPen p(vb::bgr(color));
    p.setWidth(std::max(1, DrawWidth));
    // Dash and dot styles apply only to one-pixel pens; wider lines are solid.
    if (DrawWidth <= 1) {
        if (DrawStyle == 1) p.setStyle(Qt::DashLine);
        else if (DrawStyle == 2) p.setStyle(Qt::DotLine);
    }
    return p;
}

void Canvas::Cls() {
    ensureBuffer();
    buffer_.fill(vb::bgr(BackColor));
    if (!picture_.isNull()) {
        QPainter p(&buffer_);
        p.drawImage(0, 0, picture_);
    }
    CurrentX = sl_;
    CurrentY = st_;
    update();
}

void Canvas::PSet(double x, double y, std::optional<unsigned long> color) {
    ensureBuffer();
    QPainter p(&buffer_);
    const QPointF pt = toPixels(x, y);
    // Thin points are floored to a pixel, 3.7 becoming 3; wider ones are discs of diameter
    // DrawWidth.
    if (DrawWidth <= 1) {
        p.setPen(vb::bgr(color.value_or(ForeColor)));
        p.drawPoint(QPoint(static_cast<int>(std::floor(pt.x())), static_cast<int>(std::floor(pt.y()))));
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(vb::bgr(color.value_or(ForeColor)));
        p.drawEllipse(pt, DrawWidth / 2.0, DrawWidth / 2.0);
    }
    CurrentX = x;
    CurrentY = y;
    update();
}

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<unsigned long> color, LineMode mode) {
    ensureBuffer();
    QPainter p(&buffer_);
    const unsigned long c = color.value_or(ForeColor);
    const QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
    if (mode == Plain) {
        p.setPen(pen(c));
        p.drawLine(a, b);
    } else {
        const QRectF r = QRectF(a, b).normalized();
        // A filled box grows one pixel right and down so both corner pixels are covered.
        if (mode == FilledBox) p.fillRect(r.adjusted(0, 0, 1, 1), vb::bgr(c));
        else {
            if (FillStyle == 0) p.fillRect(r, vb::bgr(FillColor));
            p.setPen(pen(c));
            p.drawRect(r);
        }
    }
    // The cursor ends on the second point, which is what lets LineTo chain segments.
    CurrentX = x2;
    CurrentY = y2;
    update();
}

void Canvas::LineTo(double x2, double y2, std::optional<unsigned long> color) {
    Line(CurrentX, CurrentY, x2, y2, color);
}

void Canvas::Circle(double x, double y, double radius, std::optional<unsigned long> color, double start, double end,
                    double aspect) {
    ensureBuffer();
    QPainter p(&buffer_);
    p.setRenderHint(QPainter::Antialiasing, DrawWidth > 1);
    p.setPen(pen(color.value_or(ForeColor)));
    const QPointF c = toPixels(x, y);
    // The radius is in horizontal units: 400 pixels across a ScaleWidth of 100 gives sx = 4, so
    // radius 10 spans 40 pixels.
    const double sx = std::fabs(width() / (ScaleWidth() == 0 ? 1 : ScaleWidth()));
    double rx, ry;
    // Aspect up to 1 squashes the vertical radius; above 1 the horizontal one, aspect 2 halving
    // rx.
    if (aspect <= 1.0) {
        rx = radius * sx;
        ry = radius * aspect * sx;
    } else {
        ry = radius * sx;
        rx = radius / aspect * sx;
    }
    const QRectF box(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    // Start and end both 0 draw the whole ellipse, filled when FillStyle is 0.
    if (start == 0 && end == 0) {
        if (FillStyle == 0) p.setBrush(vb::bgr(FillColor));
        p.drawEllipse(box);
    } else {
        const double s = std::fabs(start), e = std::fabs(end);
        double span = e - s;
        // Angles are radians; an end below the start wraps, e.g. start 3π/2, end π/2 gives span π.
        if (span <= 0) span += 2 * M_PI;
        QPainterPath path;
        // A negative start or end draws a pie: lines to the centre, closed and fillable.
        if (start < 0 || end < 0) {
            path.moveTo(c);
            path.arcTo(box, s * 180 / M_PI, span * 180 / M_PI);
            path.closeSubpath();
            if (FillStyle == 0) p.setBrush(vb::bgr(FillColor));
        } else {
            path.arcMoveTo(box, s * 180 / M_PI);
            path.arcTo(box, s * 180 / M_PI, span * 180 / M_PI);
        }
        p.drawPath(path);
    }
    CurrentX = x;
    CurrentY = y;
    update();
}

void Canvas::Print(const QString& text, bool newLine) {
    ensureBuffer();
    QPainter p(&buffer_);
    p.setFont(font_);
    const QFontMetricsF fm(font_);
    const QPointF pt = toPixels(CurrentX, CurrentY);
    // Opaque text first paints the back colour behind its width and line height.
    if (!FontTransparent) p.fillRect(QRectF(pt, QSizeF(fm.horizontalAdvance(text), fm.height())), vb::bgr(BackColor));
    p.setPen(vb::bgr(ForeColor));
    p.drawText(QPointF(pt.x(), pt.y() + fm.ascent()), text);
    if (newLine) {
        CurrentX = sl_;
        // A new line returns X to the scale's left edge and moves Y down one line height, in scale
        // units.
        CurrentY = fromPixels(QPointF(0, pt.y() + fm.height())).y();
    } else {
        CurrentX = fromPixels(QPointF(pt.x() + fm.horizontalAdvance(text), 0)).x();
    }
    update();
}

double Canvas::TextWidth(const QString& text) const {
    const QFontMetricsF fm(font_);
    return fm.horizontalAdvance(text) * ScaleWidth() / std::max(1, width());
}

double Canvas::TextHeight(const QString& text) const {
    const QFontMetricsF fm(font_);
    // One line per newline plus one, so "a\nb" measures two lines.
    const int lines = std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
    return fm.height() * lines * ScaleHeight() / std::max(1, height());
}

long Canvas::Point(double x, double y) const {
    const QPointF pt = toPixels(x, y);
    const int px = static_cast<int>(std::floor(pt.x())), py = static_cast<int>(std::floor(pt.y()));
    // Points outside the buffer, or before any buffer exists, give -1.
    if (buffer_.isNull() || px < 0 || py < 0 || px >= buffer_.width() || py >= buffer_.height()) return -1;
    const QColor c = buffer_.pixelColor(px, py);
    return static_cast<long>(vb::RGB(c.red(), c.green(), c.blue()));
}

void Canvas::PaintPicture(const QImage& img, double x, double y, double w, double h) {
    ensureBuffer();
    QPainter p(&buffer_);
    const QPointF a = toPixels(x, y);
    // A negative width or height draws the image at its own size.
    if (w < 0 || h < 0) p.drawImage(a, img);
    else p.drawImage(QRectF(a, toPixels(x + w, y + h)), img);
    update();
}

void Canvas::setPicture(const QImage& img) {
    picture_ = img;
    Cls();
}

bool Canvas::SavePicture(const QString& path) const { return buffer_.save(path, "BMP"); }

void Canvas::paintEvent(QPaintEvent*) {
    ensureBuffer();
    QPainter p(this);
    p.drawImage(0, 0, buffer_);
}

// Resizing grows the buffer at once so drawings made before the next paint land on the right size.
void Canvas::resizeEvent(QResizeEvent*) { ensureBuffer(); }

void Canvas::mousePressEvent(QMouseEvent* e) {
    const QPointF s = fromPixels(e->position());
    emit MouseDown(vb::mouseButton(e->button()), Application::vbShift(e->modifiers()), s.x(), s.y());
}
void Canvas::mouseMoveEvent(QMouseEvent* e) {
    const QPointF s = fromPixels(e->position());
    emit MouseMove(vb::mouseButton(e->buttons()), Application::vbShift(e->modifiers()), s.x(), s.y());
}
void Canvas::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF s = fromPixels(e->position());
    emit MouseUp(vb::mouseButton(e->button()), Application::vbShift(e->modifiers()), s.x(), s.y());
    // Click follows MouseUp only when the release is inside the canvas.
    if (rect().contains(e->position().toPoint())) emit Click();
}
void Canvas::mouseDoubleClickEvent(QMouseEvent* e) {
    QPointer<Canvas> self(this);
    vb::pressAgain(this, e);
    // DblClick is emitted only if the canvas still exists once pressAgain returns.
    if (self) emit DblClick();
}
