#pragma once
// The program's widget style: Fusion, plus the thin static edge that the common
// activation gives command buttons (property "staticEdge").
#include <QProxyStyle>

class TabulorStyle : public QProxyStyle {
public:
    TabulorStyle();
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
