#pragma once
// The hollow-sphere window: a planet of an outer shell, a hollow and a core, drawn to scale,
// and the attraction on a small mass on the inner and on the outer surface.
#include <vector>

#include "app/form.h"

class LineControl;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class ShapeCanvas;
class ShapeControl;

class fmeta : public Form {
    Q_OBJECT
public:
    fmeta();
    ~fmeta() override;

    void Form_Activate() override;

    void sl_Change();
    void Command2_Click();  // "Calcul !"
    void Command3_Click();  // "Terre Creuse"
    void Command1_Click();  // "OFF"

    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    ShapeCanvas* mc = nullptr;
    std::vector<QSlider*> sl;
    std::vector<QLabel*> Label1;
    std::vector<ShapeControl*> Shape1;
    LineControl* lgn = nullptr;
    std::vector<QLineEdit*> r;
    QPushButton* Command2 = nullptr;

    bool running() const { return running_; }

private:
    bool running_ = false;
};
