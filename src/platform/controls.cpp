/*
 * Paints the image control's pixmap at its natural size or stretched over the control, with an
 * optional one-pixel black border. It turns Qt mouse events into MouseDown, MouseMove and MouseUp
 * signals carrying button codes, a shift mask and positions converted to twips.
 */
#include "controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "form.h"
#include "mouse.h"
#include "platform.h"
#include "textfile.h"

ImageControl::ImageControl(QWidget* parent) : QLabel(parent) {}

bool ImageControl::LoadPicture(const QString& path) {
    QPixmap p;
    if (!vb::isRegularFile(path) || !p.load(path)) return false;
    setPicture(p);
    return true;
}

void ImageControl::setPicture(const QPixmap& p) {
    picture_ = p;
    // Unless stretched, the control takes the picture's size so it shows whole; a null picture
    // leaves the size as it is.
    if (!Stretch && !p.isNull()) resize(p.size());
    update();
}

void ImageControl::paintEvent(QPaintEvent*) {
    // With neither a picture nor a border there is nothing to paint.
    if (picture_.isNull() && BorderStyle == 0) return;
    QPainter painter(this);
    if (!picture_.isNull()) {
        if (Stretch) painter.drawPixmap(rect(), picture_);
        else painter.drawPixmap(0, 0, picture_);
    }
    if (BorderStyle == 1) {
        painter.setPen(Qt::black);
        // Shrinking by one pixel keeps the right and bottom edges of the border inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageControl::mousePressEvent(QMouseEvent* e) {
    emit MouseDown(vb::mouseButton(e->button()), Application::vbShift(e->modifiers()), vb::toTwips(e->position().x()),
                   vb::toTwips(e->position().y()));
}
void ImageControl::mouseMoveEvent(QMouseEvent* e) {
    // A move reports all the buttons held, not the single button of a press or release.
    emit MouseMove(vb::mouseButton(e->buttons()), Application::vbShift(e->modifiers()),
                   vb::toTwips(e->position().x()), vb::toTwips(e->position().y()));
}
void ImageControl::mouseReleaseEvent(QMouseEvent* e) {
    emit MouseUp(vb::mouseButton(e->button()), Application::vbShift(e->modifiers()), vb::toTwips(e->position().x()),
                 vb::toTwips(e->position().y()));
    // Click follows MouseUp, and only when the release is over the control.
    if (rect().contains(e->position().toPoint())) emit Click();
}
void ImageControl::mouseDoubleClickEvent(QMouseEvent* e) {
    // The guard skips DblClick if the control was deleted during vb::pressAgain.
    QPointer<ImageControl> self(this);
    vb::pressAgain(this, e);
    if (self) emit DblClick();
}
