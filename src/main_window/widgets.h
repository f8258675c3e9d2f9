#pragma once
// A small control of the main window: a picture box that shows its picture at the top-left
// corner (pages, angle panel, the user's picture); and helpers of its layout.
#include <QImage>
#include <QLabel>
#include <QWidget>

class QAbstractButton;
class QComboBox;

namespace mainwin {

class PicturePanel : public QWidget {
    Q_OBJECT
public:
    explicit PicturePanel(QWidget* parent = nullptr);
    void setPicture(const QImage& img);
    const QImage& picture() const { return picture_; }
    unsigned long BackColor = 0x8000000F;  // button face unless set

signals:
    void Click();
    void DblClick();
    void MouseMove();
    void KeyPress(int KeyAscii);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    QImage picture_;
};

// Shrinks a button's font until its caption fits its width (a font may run wider than the
// layout allows); a caption that fits keeps the window's font. With `narrow`, a narrow face of the
// same size is tried first, so that the caption keeps the size of its neighbours. A check box's
// or option's room is what its indicator leaves, less a small margin.
void fit_caption(QAbstractButton* b, bool narrow = false);

// The character code of a key press, Ctrl+letter as a control code (Ctrl+V is 22); 0 when none.
int keyAscii(const QKeyEvent* e);

// A long list (constants, first names) opens about twenty rows under its box, as wide as its
// longest entry; the style's own popup would open the whole list, the screen's full height.
void long_list(QComboBox* list);

// An empty region of the full window that a panel of its own fills: a sunken outline.
void make_region(QWidget* parent, const char* name, int left, int top, int width, int height);

}  // namespace mainwin

using mainwin::PicturePanel;
using mainwin::fit_caption;
using mainwin::long_list;
using mainwin::make_region;
