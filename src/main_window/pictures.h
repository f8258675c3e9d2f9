#pragma once
// The main window's pictures, drawn in code once and cached.
#include <QImage>
#include <QPixmap>

namespace pictures {

QImage look(int index);          // ilf: the backgrounds of F2..F5, index 1..4
QPixmap flag(int index);         // ln(0) French, ln(1) English; 32 x 32
QPixmap layout_button(bool down); // Command5: its "down" picture, else its "disabled" one
QPixmap copy_icon();             // Command11
QPixmap paste_icon();            // Command12
QImage panel_design();           // fp(1)'s design picture, 200 x 100
QPixmap logo();                  // Image1, 183 x 42

}  // namespace pictures
