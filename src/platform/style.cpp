/*
 * Supplies the program's Fusion-based proxy style and the caption-fitting helper it uses. For
 * check box and radio button labels, drawControl asks fitCaption for a font that fits the label's
 * width less any icon. It draws with that font between save and restore, so the painter's font is
 * unchanged afterwards. Push buttons also get an optional static edge and a dotted focus
 * rectangle, painted over Fusion's own drawing.
 */
#include "style.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace vb {
QFont fitCaption(const QFont& font, const QString& text, int room) {
    // The fractional advance is rounded up, so a text 79.2 pixels wide does not fit in 79.
    const auto fits = [&](const QFont& f) { return std::ceil(QFontMetricsF(f).horizontalAdvance(text)) <= room; };
    if (text.isEmpty() || fits(font)) return font;
    QFont f = font;
    const int normal = font.stretch() > 0 ? font.stretch() : 100;
    // Narrows in steps of 5 down to three quarters of the normal stretch; for 100 it tries 95, 90,
    // 85, 80 and 75.
    for (int stretch = normal - 5; stretch >= normal * 3 / 4; stretch -= 5) {
        f.setStretch(stretch);
        if (fits(f)) return f;
    }
    // The smaller sizes below are all tried at the narrowest stretch.
    f.setStretch(normal * 3 / 4);
    const int px = QFontInfo(font).pixelSize();
    // Shrinks one pixel at a time to four fifths of the size, but never below 8 pixels; a 15-pixel
    // font tries 14, 13 and 12.
    for (int size = px - 1; size >= std::max(8, px * 4 / 5); --size) {
        f.setPixelSize(size);
        if (fits(f)) return f;
    }
    // When nothing fits, the narrowest and smallest form tried is returned.
    return f;
}
}  // namespace vb

TabulorStyle::TabulorStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void TabulorStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (element == CE_CheckBoxLabel || element == CE_RadioButtonLabel) {
        if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            int room = b->rect.width();
            // An icon takes its own width plus 4 pixels from the room for the text.
            if (!b->icon.isNull()) room -= b->iconSize.width() + 4;
            QFont f = vb::fitCaption(painter->font(), b->text, room);
            // The drawing is redirected only when the font changed; otherwise the ordinary call
            // below draws the label.
            if (f != painter->font()) {
                painter->save();
                painter->setFont(f);
                QProxyStyle::drawControl(element, option, painter, widget);
                painter->restore();
                return;
            }
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && widget && widget->property("staticEdge").toBool()) {
        // Shrunk by one pixel so the lines fall on the last row and column inside the rect.
        const QRect r = option->rect.adjusted(0, 0, -1, -1);
        painter->save();
        // Grey top and left lines with white bottom and right lines give a sunken look.
        painter->setPen(QColor(0x80, 0x80, 0x80));
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->setPen(Qt::white);
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->restore();
    }
    // A focused button shows it, whether the focus came by the mouse, a key or the program: Enter
    // and Space press it.
    if (element == CE_PushButton && (option->state & State_HasFocus) && (option->state & State_Enabled)) {
        // The inset is 3 pixels when both sides are at least 20 pixels, otherwise 2.
        const int inset = std::min(option->rect.width(), option->rect.height()) >= 20 ? 3 : 2;
        const QRect r = option->rect.adjusted(inset, inset, -inset - 1, -inset - 1);
        // Skipped when too little is left inside; a 6-pixel-high button has an inner height of 1.
        if (r.width() > 2 && r.height() > 2) {
            painter->save();
            QPen pen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(r);
            painter->restore();
        }
    }
}

QRect TabulorStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    // The click area becomes the whole option rect instead of only the indicator and label.
    if (element == SE_CheckBoxClickRect) return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}
