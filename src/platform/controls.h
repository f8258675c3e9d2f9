#pragma once
// A control that Qt lacks: the image control.
#include <QLabel>
#include <QVariant>

// Image control: a picture at exact twips, a Tag, clicks and mouse button codes.
class ImageControl : public QLabel {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);
    bool Stretch = false;
    int BorderStyle = 0;  // 1: a single line around the control
    QVariant Tag;
    // Loads a picture file; false (and the picture kept) when it is missing or not a picture.
    bool LoadPicture(const QString& path);
    void setPicture(const QPixmap& p);
    QPixmap Picture() const { return picture_; }

signals:
    void Click();
    void DblClick();
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap picture_;
};
