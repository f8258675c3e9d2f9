#pragma once
// A picture box with a persistent back buffer (AutoRedraw): drawing in the window's
// scale (twips unless Scale is called), colours as &HBBGGRR.
#include <QFont>
#include <QImage>
#include <QWidget>
#include <optional>

class QMouseEvent;

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    unsigned long BackColor = 0xFFFFFF;
    unsigned long ForeColor = 0x000000;
    unsigned long FillColor = 0x000000;
    int FillStyle = 1;  // 0 solid, 1 transparent
    int DrawWidth = 1;  // pixels
    int DrawStyle = 0;  // 0 solid, 1 dash, 2 dot
    bool FontTransparent = true;
    double CurrentX = 0, CurrentY = 0;

    void setBackColor(unsigned long c);  // also clears the drawing
    void setFont(const QFont& f) { font_ = f; }
    QFont Font() const { return font_; }

    // User scale: the top-left corner is (x1, y1), the bottom-right (x2, y2).
    void Scale(double x1, double y1, double x2, double y2);
    void ScalePixels();  // pixels
    void ScaleTwips();   // back to twips
    double ScaleLeft() const { return sl_; }
    double ScaleTop() const { return st_; }
    double ScaleWidth() const;
    double ScaleHeight() const;

    void Cls();
    void PSet(double x, double y, std::optional<unsigned long> color = {});
    enum LineMode { Plain, Box, FilledBox };
    void Line(double x1, double y1, double x2, double y2, std::optional<unsigned long> color = {}, LineMode mode = Plain);
    void LineTo(double x2, double y2, std::optional<unsigned long> color = {});  // from CurrentX, CurrentY
    // Radius in horizontal units (vertical when aspect > 1); angles in radians, a negative
    // angle also draws its radius; start == end == 0 draws the whole circle or ellipse.
    void Circle(double x, double y, double radius, std::optional<unsigned long> color = {}, double start = 0,
                double end = 0, double aspect = 1.0);
    void Print(const QString& text, bool newLine = true);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    long Point(double x, double y) const;  // -1 outside the picture
    void PaintPicture(const QImage& img, double x, double y, double w = -1, double h = -1);
    // The background picture, drawn at the top-left under the drawings and kept by Cls;
    // a null image removes it.
    void setPicture(const QImage& img);
    const QImage& Picture() const { return picture_; }
    bool SavePicture(const QString& path) const;

    const QImage& image() const { return buffer_; }
    QPointF toPixels(double x, double y) const;
    QPointF fromPixels(const QPointF& p) const;

signals:
    void Click();
    void DblClick();
    // Button codes (1 left, 2 right, 4 middle), shift mask, position in scale units.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    QPen pen(unsigned long color) const;
    void ensureBuffer();
    QImage buffer_;
    QImage picture_;
    QFont font_;
    bool userScale_ = false;
    bool pixels_ = false;
    double sl_ = 0, st_ = 0, sw_ = 0, sh_ = 0;
};
