/*
 * Implements the lightweight line, shape and label controls and the ShapeCanvas that paints them
 * and routes the mouse to them. Each control adds itself to its canvas's lights_ vector when built
 * and removes itself when destroyed, and that vector's order is the paint order, from back to
 * front. Setters go through change(), which records the old area, applies the new value and has
 * refresh() repaint the old and new areas together. The canvas paints its own drawing first, then
 * each visible control that meets the exposed rectangle. A label pressed with the mouse is grabbed
 * and receives the moves and the release; any other press goes to the base Canvas.
 */
#include "shapes.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "form.h"
#include "mouse.h"
#include "platform.h"
#include "vbconv.h"

namespace {

Qt::PenStyle penStyle(int borderStyle, int width) {
    // Dashes and dots are drawn on a one-pixel border only; a wider one is solid.
    if (width > 1) return Qt::SolidLine;
    // vbTransparent, vbBSSolid, vbBSInsideSolid and unknown values fall to the default solid line;
    // callers skip a transparent border before calling this.
    switch (borderStyle) {
    case vbBSDash: return Qt::DashLine;
    case vbBSDot: return Qt::DotLine;
    case vbBSDashDot: return Qt::DashDotLine;
    case vbBSDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Fill style 1 and any value outside 0 to 7 give NoBrush, which ShapeControl::paint takes to mean
// no pattern fill.
Qt::BrushStyle fillPattern(int fillStyle) {
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

}  // namespace

// ---------------------------------------------------------------- LightControl

LightControl::LightControl(ShapeCanvas* canvas) : QObject(canvas), canvas_(canvas) {
    // Appending puts a new control last in paint order, so it is drawn over the controls made
    // before it.
    if (canvas_) canvas_->lights_.push_back(this);
}

LightControl::~LightControl() {
    if (!canvas_) return;
    auto& v = canvas_->lights_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Clears the canvas's grab so that later mouse events are not sent to this control.
    if (canvas_->grabbed_ == this) canvas_->grabbed_ = nullptr;
    // The derived part is gone, so its area is unknown here.
    if (visible_) canvas_->update();
}

QPointF LightControl::toPixels(double x, double y) const {
    // With no canvas, each coordinate is converted with vb::tw alone and no canvas scale is
    // applied.
    return canvas_ ? canvas_->toPixels(x, y) : QPointF(vb::tw(x), vb::tw(y));
}

void LightControl::setVisible(bool on) {
    if (on == visible_) return;
    // The old area is kept only while visible; when hiding, refresh() repaints that area alone,
    // and when showing, before is null and only the new area is repainted.
    const QRectF before = visible_ ? area() : QRectF();
    visible_ = on;
    refresh(before);
}

void LightControl::ZOrder(int position) {
    if (!canvas_) return;
    auto& v = canvas_->lights_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // The end of the vector is painted last, so 0 brings the control to the front; any other value
    // moves it to the start, behind all the others.
    if (position == 0) v.push_back(this);
    else v.insert(v.begin(), this);
    refresh({});
}

void LightControl::refresh(const QRectF& before) {
    if (!canvas_) return;
    QRectF r = before;
    // Visible with a null before gives just area(); hidden with a before gives only that; hidden
    // with a null before repaints nothing.
    if (visible_) r = r.isNull() ? area() : r.united(area());
    if (r.isNull()) return;
    // A border or antialiased edge may reach a pixel beyond the box.
    canvas_->update(r.toAlignedRect().adjusted(-2, -2, 2, 2));
}

// ---------------------------------------------------------------- LineControl

LineControl::LineControl(ShapeCanvas* canvas) : LightControl(canvas) {}

void LineControl::setLine(double x1, double y1, double x2, double y2) {
    if (!vb::finite(x1) || !vb::finite(y1) || !vb::finite(x2) || !vb::finite(y2)) return;
    // Setting the same ends again is a no-op, so it causes no repaint.
    if (x1 == x1_ && y1 == y1_ && x2 == x2_ && y2 == y2_) return;
    change([&] {
        x1_ = x1;
        y1_ = y1;
        x2_ = x2;
        y2_ = y2;
    });
}

void LineControl::setBorderColor(unsigned long c) {
    if (c != color_) change([&] { color_ = c; });
}
void LineControl::setBorderWidth(int px) {
    if (px >= 1 && px != width_) change([&] { width_ = px; });
}
void LineControl::setBorderStyle(int style) {
    // Styles outside 0 to 6, and widths below 1 in the setter above, are silently ignored.
    if (style >= 0 && style <= 6 && style != style_) change([&] { style_ = style; });
}

QRectF LineControl::area() const {
    // normalized() lets the two ends come in any order; for example, a line from (50,40) to
    // (10,20) in pixels gives the box from (10,20) to (50,40).
    const QRectF r = QRectF(toPixels(x1_, y1_), toPixels(x2_, y2_)).normalized();
    // Half the pen width plus one pixel; a width of 3 gives a margin of 2.5 on every side.
    const double m = width_ / 2.0 + 1;
    return r.adjusted(-m, -m, m, m);
}

void LineControl::paint(QPainter& p) const {
    if (style_ == vbTransparent) return;
    QPen pen(vb::bgr(color_), width_, penStyle(style_, width_));
    // Flat caps end the stroke exactly at the two end points rather than past them.
    pen.setCapStyle(Qt::FlatCap);
    p.setRenderHint(QPainter::Antialiasing, width_ > 1);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF a = toPixels(x1_, y1_), b = toPixels(x2_, y2_);
    // Wider lines are antialiased at their exact positions; a one-pixel line is snapped to whole
    // pixels and drawn without antialiasing, so it stays one crisp pixel wide.
    if (width_ > 1) p.drawLine(a, b);
    else p.drawLine(QPointF(std::floor(a.x()), std::floor(a.y())), QPointF(std::floor(b.x()), std::floor(b.y())));
}

// ---------------------------------------------------------------- BoxControl

void BoxControl::Move(double left, double top, double width, double height) {
    if (!vb::finite(left) || !vb::finite(top) || !vb::finite(width) || !vb::finite(height)) return;
    if (width < 0 || height < 0) return;
    // An unchanged box is a no-op, so it causes no repaint.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    change([&] {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
    });
}

QRectF BoxControl::area() const {
    const QPointF a = toPixels(left_, top_), b = toPixels(left_ + width_, top_ + height_);
    // Whole pixels, so that a shape lines up with the widgets beside it.
    return QRectF(QPointF(std::round(a.x()), std::round(a.y())), QPointF(std::round(b.x()), std::round(b.y())))
        .normalized();
}

// ---------------------------------------------------------------- ShapeControl

ShapeControl::ShapeControl(ShapeCanvas* canvas) : BoxControl(canvas) {}

void ShapeControl::setShape(int shape) {
    // set() calls change() only when the value differs; values out of range are ignored.
    if (shape >= 0 && shape <= 5) set(shape_, shape);
}
void ShapeControl::setBackStyle(int s) {
    if (s == 0 || s == 1) set(backStyle_, s);
}
void ShapeControl::setBackColor(unsigned long c) { set(backColor_, c); }
void ShapeControl::setFillStyle(int s) {
    if (s >= 0 && s <= 7) set(fillStyle_, s);
}
void ShapeControl::setFillColor(unsigned long c) { set(fillColor_, c); }
void ShapeControl::setBorderColor(unsigned long c) { set(borderColor_, c); }
void ShapeControl::setBorderWidth(int px) {
    if (px >= 1) set(borderWidth_, px);
}
void ShapeControl::setBorderStyle(int s) {
    if (s >= 0 && s <= 6) set(borderStyle_, s);
}

void ShapeControl::paint(QPainter& p) const {
    QRectF box = area();
    // A box with zero width or height draws nothing at all.
    if (box.isEmpty()) return;
    const bool square = shape_ == vbShapeSquare || shape_ == vbShapeCircle || shape_ == vbShapeRoundedSquare;
    if (square) {
        const double side = std::min(box.width(), box.height());
        // Square shapes use the smaller side and stay centred; a 100 by 60 box gives a 60 by 60
        // square starting 20 pixels in from the left.
        box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    const bool border = borderStyle_ != vbTransparent;
    // Insetting by half the pen keeps the stroke inside the box; a border 4 pixels wide moves each
    // edge in by 2.
    const double inset = border ? borderWidth_ / 2.0 : 0;
    const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    const bool round = shape_ == vbShapeOval || shape_ == vbShapeCircle;
    if (round) path.addEllipse(inner);
    else if (shape_ == vbShapeRoundedRectangle || shape_ == vbShapeRoundedSquare) {
        // The corner radius is a sixth of the shorter side, so a 60-pixel side gives corners of
        // radius 10.
        const double r = std::min(inner.width(), inner.height()) / 6;
        path.addRoundedRect(inner, r, r);
    } else path.addRect(inner);

    p.setRenderHint(QPainter::Antialiasing, shape_ != vbShapeRectangle && shape_ != vbShapeSquare);
    // Painting order is the opaque back colour, then the hatch over it, then the border on top of
    // both.
    if (backStyle_ == 1) p.fillPath(path, vb::bgr(backColor_));
    if (const Qt::BrushStyle b = fillPattern(fillStyle_); b != Qt::NoBrush) p.fillPath(path, QBrush(vb::bgr(fillColor_), b));
    if (border) {
        QPen pen(vb::bgr(borderColor_), borderWidth_, penStyle(borderStyle_, borderWidth_));
        p.strokePath(path, pen);
    }
}

// ---------------------------------------------------------------- LabelControl

LabelControl::LabelControl(ShapeCanvas* canvas)
    : BoxControl(canvas), font_(vb::vbFont(QStringLiteral("MS Sans Serif"))) {}

void LabelControl::setCaption(const QString& text) {
    if (text != caption_) change([&] { caption_ = text; });
}
void LabelControl::setForeColor(unsigned long c) {
    if (c != foreColor_) change([&] { foreColor_ = c; });
}
void LabelControl::setBackColor(unsigned long c) {
    if (c != backColor_) change([&] { backColor_ = c; });
}
void LabelControl::setBackStyle(int s) {
    if ((s == 0 || s == 1) && s != backStyle_) change([&] { backStyle_ = s; });
}
void LabelControl::setAlignment(int a) {
    if (a >= 0 && a <= 2 && a != alignment_) change([&] { alignment_ = a; });
}
void LabelControl::setFont(const QFont& f) {
    // Unlike the other setters, this one does not compare values and always repaints.
    change([&] { font_ = f; });
}

void LabelControl::paint(QPainter& p) const {
    const QRectF box = area();
    if (box.isEmpty()) return;
    // An opaque background fills the whole box even when the caption is empty.
    if (backStyle_ == 1) p.fillRect(box, vb::bgr(backColor_));
    if (caption_.isEmpty()) return;
    p.setFont(font_);
    p.setPen(vb::bgr(foreColor_));
    // Alignment 0 maps to left, 1 to right and 2 to centre; the text is always top-aligned and
    // word-wrapped inside the box.
    const int h = alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    p.drawText(box, h | Qt::AlignTop | Qt::TextWordWrap, caption_);
}

// ---------------------------------------------------------------- ShapeCanvas

ShapeCanvas::ShapeCanvas(QWidget* parent) : Canvas(parent) {}

ShapeCanvas::~ShapeCanvas() {
    // The controls are deleted after this canvas part is gone: let them forget it now.
    for (LightControl* l : lights_) l->canvas_ = nullptr;
    lights_.clear();
}

LabelControl* ShapeCanvas::labelAt(const QPointF& pixel) const {
    // Walking backwards tests the frontmost control first; only labels can match, so lines and
    // shapes never take the mouse.
    for (auto it = lights_.rbegin(); it != lights_.rend(); ++it) {
        auto* l = qobject_cast<LabelControl*>(*it);
        if (l && l->Visible() && l->Enabled() && l->contains(pixel)) return l;
    }
    return nullptr;
}

QPointF ShapeCanvas::labelPoint(const LabelControl* l, const QPointF& pixel) const {
    const QPointF s = fromPixels(pixel);
    // The point is turned into the canvas's scale and made relative to the label; a label at Left
    // 100 hit at 150 gives x = 50.
    return {s.x() - l->Left(), s.y() - l->Top()};
}

void ShapeCanvas::paintEvent(QPaintEvent* e) {
    // The base drawing is painted first so that every control appears over it.
    Canvas::paintEvent(e);
    QPainter p(this);
    const QRectF exposed = e->rect();
    for (const LightControl* l : lights_) {
        if (!l->Visible() || !l->area().intersects(exposed)) continue;
        // save() and restore() stop one control's pen, brush and render hints from reaching the
        // next one.
        p.save();
        l->paint(p);
        p.restore();
    }
}

void ShapeCanvas::mousePressEvent(QMouseEvent* e) {
    if (LabelControl* l = labelAt(e->position())) {
        grabbed_ = l;
        const QPointF s = labelPoint(l, e->position());
        emit l->MouseDown(vb::mouseButton(e->button()), Application::vbShift(e->modifiers()), s.x(), s.y());
        return;
    }
    // A press outside every label drops any earlier grab before the base Canvas handles the press.
    grabbed_ = nullptr;
    Canvas::mousePressEvent(e);
}

void ShapeCanvas::mouseMoveEvent(QMouseEvent* e) {
    // A grabbed label gets every move, even outside its box; with no grab, only moves with no
    // button held go to the label under the cursor, so a drag that began on the canvas stays with
    // the canvas.
    LabelControl* l = grabbed_ ? grabbed_.data() : (e->buttons() == Qt::NoButton ? labelAt(e->position()) : nullptr);
    if (l) {
        const QPointF s = labelPoint(l, e->position());
        emit l->MouseMove(vb::mouseButton(e->buttons()), Application::vbShift(e->modifiers()), s.x(), s.y());
        return;
    }
    Canvas::mouseMoveEvent(e);
}

void ShapeCanvas::mouseReleaseEvent(QMouseEvent* e) {
    // The grab is cleared before MouseUp is emitted, and l is tested again before Click because a
    // handler can delete the label; Click fires only if the release is inside the label.
    if (QPointer<LabelControl> l = grabbed_) {
        grabbed_ = nullptr;
        const QPointF s = labelPoint(l, e->position());
        emit l->MouseUp(vb::mouseButton(e->button()), Application::vbShift(e->modifiers()), s.x(), s.y());
        if (l && l->contains(e->position())) emit l->Click();
        return;
    }
    Canvas::mouseReleaseEvent(e);
}

void ShapeCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
    // The label is looked up before vb::pressAgain, and the self guard stops the method if the
    // canvas was destroyed during that call.
    QPointer<LabelControl> l = labelAt(e->position());
    QPointer<ShapeCanvas> self(this);
    vb::pressAgain(this, e);
    if (!self) return;
    if (l) emit l->DblClick();
    else emit DblClick();
}
