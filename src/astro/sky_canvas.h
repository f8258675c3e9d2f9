#pragma once
// A window-wide drawing surface for the simulation: the persistent drawing of a Canvas
// (the trace) with lightweight pictures painted over it in their order. A picture is a
// plain object with twips geometry and a visibility flag, so that moving dozens of them
// every tick costs one repaint of the surface.
#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <vector>

#include "platform/canvas.h"

class SkySprite : public QObject {
    Q_OBJECT
public:
    explicit SkySprite(QObject* parent = nullptr) : QObject(parent) {}
    double Left = 0, Top = 0, Width = 0, Height = 0;  // twips
    bool Visible = true;
    QPixmap Picture;  // stretched over the rectangle

    QRectF rect() const { return {Left, Top, Width, Height}; }
    void Move(const QRectF& r) {
        Left = r.left();
        Top = r.top();
        Width = r.width();
        Height = r.height();
    }
};

class SkyCanvas : public Canvas {
    Q_OBJECT
public:
    explicit SkyCanvas(QWidget* parent = nullptr) : Canvas(parent) {}
    // Painted in the order added, the last on top.
    void addSprite(SkySprite* s) { sprites_.push_back(s); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<SkySprite*> sprites_;
};
