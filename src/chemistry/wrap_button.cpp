/*
 * Draws the button's frame through the style with the caption cleared, then paints the caption
 * itself, centred and word-wrapped.
 */
#include "wrap_button.h"

#include <QPainter>
#include <QStyleOptionButton>

void WrapButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    opt.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // Keeps a small margin inside the frame, and shifts the text one pixel down and right while
    // the button is held down.
    const QRect area = rect().adjusted(3, 1, -3, -1).translated(isDown() ? QPoint(1, 1) : QPoint());
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
}
