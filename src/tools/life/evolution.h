#pragma once
// The game of life window: an N x N torus of cells drawn by a fixed pool of 900 labels that
// let the mouse through to the window, a column of buttons, the speed slider and the size bar.
#include <cstdint>
#include <vector>

#include "life.h"
#include "platform/form.h"

class LabelControl;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class ScrollBar;
class ShapeCanvas;

class evolution : public Form {
    Q_OBJECT
public:
    evolution();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    void Command1_Click();  // ">"
    void Command2_Click();  // ">>>"
    void Command3_Click();  // "| |"
    void Command4_Click();  // "CLS"
    void Command5_Click();  // "OFF"
    void Command6_Click();  // "?"
    void Command7_Click();  // "Ok" of the rules
    void Slider1_Change();
    void ha_Change();
    void Timer1_Timer();
    void Form_MouseMove(int button, int shift, double x, double y);
    void gen_suiv();

    // The window's outer width in twips, as the layout sets it.
    int outer_width() const { return outer_width_; }

    // Further states for the screenshots: a glider on the grid, the rules.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    ShapeCanvas* surface = nullptr;
    std::vector<LabelControl*> t;  // t(0) the template, t(1) .. t(900) the cells
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QSlider* Slider1 = nullptr;
    ScrollBar* ha = nullptr;   // ha(0)
    QLineEdit* va = nullptr;   // va(0)
    QLabel* Label2 = nullptr;  // Label2(0)
    QLabel* lx = nullptr;
    QLabel* ly = nullptr;
    QFrame* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command7 = nullptr;
    VbTimer* Timer1 = nullptr;

    life::Grid grille;
    float voisins = 0;
    int16_t occupe = 0;

private:
    bool yield();  // lets pending events run; false once the window is closed

    void load_steps();
    void set_width(int twips);
    void layout();
    void paint_cell(int k, bool alive);
    unsigned long dead_colour() const;

    int outer_width_ = 0;
    bool generating_ = false;
    // Counts the layouts, so that a newer one that runs during a layout's yields has the last word.
    unsigned layouts_ = 0;
    // The grid size last laid out (0 before the first layout), and a count of the layouts that
    // cleared the grid for a new size, so that a generation that yields sees the grid laid out anew.
    int laid_out_ = 0;
    unsigned resizes_ = 0;
};
