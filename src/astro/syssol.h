#pragma once
// The solar-system simulation: the Sun and the eight planets seen obliquely from above,
// moved every 100 ms by the number of days of the speed slider, with decorative moons, a
// comet and four asteroids; an optional trace of the bodies and a legend.
#include <QDate>
#include <vector>

#include "platform/form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class SkyCanvas;
class SkySprite;

class syssol : public Form {
    Q_OBJECT
public:
    syssol();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize();

    void Timer1_Timer();
    void v_Change();
    void z_Change();
    void tr_Click();
    void lg_Click();
    void Command2_Click();

    QDate sim_date;
    bool busy = false;

    SkyCanvas* sky;  // the window's own drawing surface
    QSlider *v, *z;
    QCheckBox *tr_, *lg;  // tr_ is the box "tr" (QObject already has a tr)
    QPushButton* Command2;
    std::vector<QLabel*> np;     // 0..10
    SkySprite* so;
    std::vector<SkySprite*> p;      // 0..15
    std::vector<SkySprite*> s;      // 0..5
    std::vector<SkySprite*> co;     // 1 (index 0 unused)
    std::vector<SkySprite*> ast;    // 0..3
    VbTimer* Timer1;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutControls();
};
