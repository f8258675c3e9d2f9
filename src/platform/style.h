#pragma once
// The program's widget style: Fusion, plus the thin static edge that the common
// activation gives command buttons (property "staticEdge"), and a dotted mark inside a focused
// push button; a check box takes a click on its whole width, as far as its caption could go, and
// a check box's or option's caption wider than its room is drawn narrower, then smaller.
#include <QFont>
#include <QProxyStyle>

class TabulorStyle : public QProxyStyle {
public:
    TabulorStyle();
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
};

namespace vb {
// `font` where `text` fits in `room` pixels, else a narrower, then a smaller form of it that still
// reads (down to three quarters of its width and four fifths of its size): the narrowest form
// when none fits.
QFont fitCaption(const QFont& font, const QString& text, int room);
}  // namespace vb
