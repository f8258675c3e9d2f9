#pragma once
// The mathematics guessing games window: "Satellites", "Barycentre", "Homotétie" and "Courbes",
// one at a time on one playing field, chosen by four buttons.
#include <array>
#include <vector>

#include "guess.h"
#include "platform/form.h"

class ImageControl;
class LabelControl;
class LineControl;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ScrollBar;
class ShapeCanvas;
class ShapeControl;

class jeux1 : public Form {
    Q_OBJECT
public:
    jeux1();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    void cj_Click(int index);
    void frame1_MouseDown(int button, int shift, double x, double y);
    void Timer1_Timer();
    void tr_Click();
    void Command24_Click();  // "Ok"
    void hs_Change(int index);
    void field_Change(int index);  // ea_Change .. ed_Change
    void pr_DblClick();
    void Command4_Click();  // "OFF"

    // Further states for the screenshots: each game.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    // The playing field's width and height in twips.
    double W() const;
    double H() const;

    std::vector<QPushButton*> cj;
    QPushButton* Command4 = nullptr;
    ShapeCanvas* frame1 = nullptr;
    LabelControl* Label1 = nullptr;
    ShapeControl* so = nullptr;
    std::vector<ShapeControl*> s1;
    std::vector<LineControl*> l1;
    std::vector<LabelControl*> l2;
    ImageControl* sat1 = nullptr;
    QCheckBox* trace = nullptr;  // the check box `tr` (the name is taken by QObject::tr)
    VbTimer* Timer1 = nullptr;
    QLineEdit* ess = nullptr;
    QLineEdit* res = nullptr;
    QFrame* pr = nullptr;
    std::array<QLineEdit*, 4> fields{};  // ea, eb, ec, ed
    std::vector<ScrollBar*> hs;
    QPushButton* Command24 = nullptr;

    // The random source of the games; tests script it.
    guess::Random rnd;

    int game = 0;
    guess::Orbit orbit;
    double orb_theta = 0, orb_r = 0;
    double sat_x = 0, sat_y = 0;
    double centre_x = 0, centre_y = 0;
    guess::Cubic coef;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:

    void satellites();
    void barycentre();
    void homothety();
    void curves();
    void place_sat(double x, double y);
    void centre_on(ShapeControl* s, double x, double y);
    void add_try();
    void draw_curve(const guess::Cubic& c, unsigned long colour);

};
