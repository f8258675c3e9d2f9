#pragma once
// The sprite controls of the game windows: a ball (UserControl1), a tank (UserControl2) and
// subm (submarine, ship, fish, mine or satellite). Each shows one picture drawn in code, with
// the colour of the picture's top-left pixel see-through and letting the mouse through, and
// always at that picture's size. Sizing it (its first show included) or writing Color
// repaints it and brings it in front of its siblings.
#include <QImage>
#include <QPixmap>
#include <QWidget>

class Sprite : public QWidget {
    Q_OBJECT
public:
    // Position and size in twips; the position is kept exactly, the widget sits on the
    // nearest pixel.
    double Left() const { return left_; }
    double Top() const { return top_; }
    void setLeft(double left) { Move(left, top_); }
    void setTop(double top) { Move(left_, top); }
    void Move(double left, double top);
    double Width() const;
    double Height() const;

    const QImage& picture() const { return picture_; }

protected:
    explicit Sprite(QWidget* parent);
    // The resize step: takes the picture's size, paints it, makes the colour of its pixel
    // (0, 0) transparent to the eye and the mouse, and raises the control.
    void showPicture(const QImage& picture);

    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;

private:
    void resizeStep();
    QImage picture_;
    QPixmap pixmap_;
    double left_ = 0, top_ = 0;
};

// Billiard ball, 390 x 390 twips: Color 0 blue, 1 red, 2 green.
class UserControl1 : public Sprite {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE setColor)
public:
    explicit UserControl1(QWidget* parent = nullptr);
    int Color() const { return color_; }
    // A colour without a picture is ignored: the ball keeps its drawing.
    void setColor(int color);
    static constexpr int kColors = 3;

private:
    int color_ = 0;
};

// Tank, 495 x 195 twips.
class UserControl2 : public Sprite {
    Q_OBJECT
public:
    explicit UserControl2(QWidget* parent = nullptr);
};

// One of five sprites, at its picture's size: 0 submarine (915 x 210 twips), 1 ship
// (945 x 405), 2 fish (330 x 180), 3 mine (195 x 195), 4 satellite (315 x 195).
class subm : public Sprite {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE setColor)
public:
    explicit subm(QWidget* parent = nullptr);
    int Color() const { return color_; }
    void setColor(int color);
    static constexpr int kPictures = 5;

private:
    int color_ = 0;
};

namespace sprites {
// The pictures, drawn once; their pixel (0, 0) holds the see-through colour.
const QImage& ball(int color);
const QImage& tank();
const QImage& submPicture(int index);
}  // namespace sprites
