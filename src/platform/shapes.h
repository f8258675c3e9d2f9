#pragma once
// Lightweight line, shape and label controls: plain objects that their ShapeCanvas paints over
// its persistent drawing, so that a window can move hundreds of them cheaply. They sit below
// every real widget of the window. Positions are in
// the canvas's scale (twips unless it has a user scale), colours are &HBBGGRR, border widths
// are pixels.
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <vector>

#include "canvas.h"

class QPainter;
class ShapeCanvas;
class LabelControl;

class LightControl : public QObject {
    Q_OBJECT
public:
    ~LightControl() override;

    bool Visible() const { return visible_; }
    void setVisible(bool on);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // 0 brings the control in front of the canvas's other lightweight controls, 1 behind them.
    void ZOrder(int position = 0);

    ShapeCanvas* canvas() const { return canvas_; }
    // The area the control paints, in the canvas's pixels.
    virtual QRectF area() const = 0;
    virtual void paint(QPainter& p) const = 0;

protected:
    explicit LightControl(ShapeCanvas* canvas);
    // Applies a change and repaints what the control covered before and after it.
    template <class F>
    void change(F&& apply) {
        const QRectF before = visible_ ? area() : QRectF();
        apply();
        refresh(before);
    }
    QPointF toPixels(double x, double y) const;

private:
    friend class ShapeCanvas;
    void refresh(const QRectF& before);
    ShapeCanvas* canvas_ = nullptr;
    bool visible_ = true;
};

// Border styles of lines and shapes.
enum { vbTransparent = 0, vbBSSolid = 1, vbBSDash = 2, vbBSDot = 3, vbBSDashDot = 4, vbBSDashDotDot = 5,
       vbBSInsideSolid = 6 };

class LineControl : public LightControl {
    Q_OBJECT
public:
    explicit LineControl(ShapeCanvas* canvas);

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setX1(double v) { setLine(v, y1_, x2_, y2_); }
    void setY1(double v) { setLine(x1_, v, x2_, y2_); }
    void setX2(double v) { setLine(x1_, y1_, v, y2_); }
    void setY2(double v) { setLine(x1_, y1_, x2_, v); }
    void setLine(double x1, double y1, double x2, double y2);  // non-finite ends are ignored

    unsigned long BorderColor() const { return color_; }
    void setBorderColor(unsigned long c);
    int BorderWidth() const { return width_; }
    void setBorderWidth(int px);
    int BorderStyle() const { return style_; }
    void setBorderStyle(int style);

    QRectF area() const override;
    void paint(QPainter& p) const override;

private:
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    unsigned long color_ = 0;
    int width_ = 1;
    int style_ = vbBSSolid;
};

// Rectangle, square, oval, circle, rounded rectangle or rounded square.
enum { vbShapeRectangle = 0, vbShapeSquare = 1, vbShapeOval = 2, vbShapeCircle = 3, vbShapeRoundedRectangle = 4,
       vbShapeRoundedSquare = 5 };
// Fill styles: 0 solid, 1 transparent, 2 to 7 hatchings.
enum { vbFSSolid = 0, vbFSTransparent = 1 };

// Where a control with a box stands (shapes and labels).
class BoxControl : public LightControl {
    Q_OBJECT
public:
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v) { Move(v, top_, width_, height_); }
    void setTop(double v) { Move(left_, v, width_, height_); }
    void setWidth(double v) { Move(left_, top_, v, height_); }
    void setHeight(double v) { Move(left_, top_, width_, v); }
    void Move(double left, double top) { Move(left, top, width_, height_); }
    // Non-finite values and negative sizes are ignored.
    void Move(double left, double top, double width, double height);

    QRectF area() const override;
    bool contains(const QPointF& pixel) const { return area().contains(pixel); }

protected:
    using LightControl::LightControl;

private:
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

class ShapeControl : public BoxControl {
    Q_OBJECT
public:
    explicit ShapeControl(ShapeCanvas* canvas);

    int Shape() const { return shape_; }
    void setShape(int shape);
    int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
    void setBackStyle(int s);
    unsigned long BackColor() const { return backColor_; }
    void setBackColor(unsigned long c);
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int s);
    unsigned long FillColor() const { return fillColor_; }
    void setFillColor(unsigned long c);
    unsigned long BorderColor() const { return borderColor_; }
    void setBorderColor(unsigned long c);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int px);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int s);

    void paint(QPainter& p) const override;

private:
    template <class T>
    void set(T& field, T value) {
        if (field != value) change([&] { field = value; });
    }
    int shape_ = vbShapeRectangle;
    int backStyle_ = 0;
    unsigned long backColor_ = 0xFFFFFF;
    int fillStyle_ = vbFSTransparent;
    unsigned long fillColor_ = 0;
    unsigned long borderColor_ = 0;
    int borderWidth_ = 1;
    int borderStyle_ = vbBSSolid;
};

// A text in a box; it takes the mouse (Click and the mouse events), lines and shapes do not.
class LabelControl : public BoxControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit LabelControl(ShapeCanvas* canvas);

    QString Caption() const { return caption_; }
    void setCaption(const QString& text);
    unsigned long ForeColor() const { return foreColor_; }
    void setForeColor(unsigned long c);
    unsigned long BackColor() const { return backColor_; }
    void setBackColor(unsigned long c);
    int BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
    void setBackStyle(int s);
    int Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre
    void setAlignment(int a);
    QFont Font() const { return font_; }
    void setFont(const QFont& f);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    void paint(QPainter& p) const override;

signals:
    void Click();
    void DblClick();
    // Button codes and shift mask; the position is relative to the label, in the canvas's scale.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

private:
    friend class ShapeCanvas;
    QString caption_;
    unsigned long foreColor_ = 0;
    unsigned long backColor_ = 0xF0F0F0;
    int backStyle_ = 1;
    int alignment_ = 0;
    QFont font_;
    bool enabled_ = true;
};

// A Canvas that paints its lightweight controls over its drawing and keeps a background
// picture under it.
class ShapeCanvas : public Canvas {
    Q_OBJECT
public:
    explicit ShapeCanvas(QWidget* parent = nullptr);
    ~ShapeCanvas() override;

    // The lightweight controls, back to front.
    const std::vector<LightControl*>& lightControls() const { return lights_; }
    // The frontmost visible, enabled label at a point in pixels, or null.
    LabelControl* labelAt(const QPointF& pixel) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    friend class LightControl;
    QPointF labelPoint(const LabelControl* l, const QPointF& pixel) const;
    std::vector<LightControl*> lights_;
    QPointer<LabelControl> grabbed_;
};
