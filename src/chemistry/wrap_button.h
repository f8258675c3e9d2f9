#pragma once
// A command button whose caption wraps onto several lines when it is wider than the button,
// as the original's buttons do.
#include <QPushButton>

class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* e) override;
};
