#pragma once
// A command button whose caption wraps onto several lines when it is wider than the button,
// so that a long caption shows whole.
#include <QPushButton>

class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* e) override;
};
