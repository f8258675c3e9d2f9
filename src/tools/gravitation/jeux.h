#pragma once
// The gravitation games window: four games chosen by four buttons, sharing one playfield, one
// tick, the launch button and the mouse aiming. The projectile game lives here; the other
// games' scenes, launches and steps are the branch points in jeux_games.cpp.
//
// Flight state `flight`:
//   -1   nothing in flight: aiming allowed          (game selection, hit, miss, "CLS")
//    0   just launched, or satellite / pendulum on  ("Feu !"); the mouse is ignored
//   > 0  distance covered by the shell or torpedo   (its flight steps); aiming allowed
#include <array>
#include <cstdint>
#include <vector>

#include "gravity.h"
#include "pendulum.h"
#include "platform/form.h"

class ImageControl;
class LabelControl;
class LineControl;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScrollBar;
class ShapeCanvas;
class ShapeControl;
class UserControl2;
class subm;

class jeux : public Form {
    Q_OBJECT
public:
    jeux();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    void cj_Click(int index);
    void Command1_Click();  // "Feu !"
    void Command2_Click();  // "CLS"
    void Command4_Click();  // "OFF"
    void raz_Click();
    void raz1_Click();
    void vp_Change();
    void hs_Change(int index);
    void Timer1_Timer();
    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void Form_MouseUp(int button, int shift, double x, double y);
    double ang(double ca, double sa) const;

    // Further states for the screenshots: each game's scene.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    // The window's own drawing (its Cls, background picture and lightweight controls).
    ShapeCanvas* surface = nullptr;
    QWidget* ifj = nullptr;
    std::vector<QPushButton*> cj;
    QPushButton* Command4 = nullptr;
    QGroupBox* j1 = nullptr;
    std::array<QLabel*, 7> la{};  // la(0), la(1), la(4), la(5) and la(6)
    std::vector<ScrollBar*> hs;
    std::vector<QLineEdit*> va;
    ScrollBar* vp = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* raz = nullptr;
    QPushButton* raz1 = nullptr;

    std::vector<LineControl*> dl;
    std::vector<ShapeControl*> pl;
    std::vector<LabelControl*> ll;
    LineControl* lb = nullptr;
    LineControl* da = nullptr;
    LineControl* db = nullptr;
    UserControl2* tank = nullptr;
    subm* sm1 = nullptr;
    subm* sm2 = nullptr;
    std::vector<subm*> sm3;
    subm* mine = nullptr;
    subm* sat1 = nullptr;
    ImageControl* expl = nullptr;
    ImageControl* expl1 = nullptr;
    ImageControl* im_g = nullptr;
    ImageControl* fsm = nullptr;
    ImageControl* sat2 = nullptr;
    ImageControl* ipen = nullptr;
    VbTimer* Timer1 = nullptr;

    int16_t cur_game = 0;
    float flight = -1;
    int16_t busy = 0;
    int16_t drift = 0;
    int16_t tick_count = 0;
    int32_t shots = 0;
    int32_t hits = 0;
    float pend_ready = 0;
    // Launch point of the torpedo, position of the satellite.
    double launch_x = 0, launch_y = 0;
    float mine_phase = 0;  // ticks since the mine's release
    // The satellite's speed and heading, and the centres of the two bodies at its launch.
    double sat_speed = 0, sat_heading = 0;
    gravity::Point sat_a1, sat_a2;
    // The pendulum: its motion, the starting angles the bars set, and the lower bob's last
    // position, where the trace goes on from.
    gravity::Pendulum pend;
    double pend_phi1 = 0, pend_phi2 = 0;
    gravity::Point pend_last;

private:
    bool yield();  // lets pending events run; false once the window is closed

    void projectile_scene();
    void counters();
    void tank_drift();
    void shell_flight();
    void hit_sequence(double x, double y);
    void miss_sequence();
    bool aim_start(double& x, double& y) const;
    void set_background(ImageControl* holder);
    void set_band(int height);

    // Branch points of the submarine, satellite and pendulum games.
    void subm_scene();
    void sat_scene();
    void pend_scene();
    void subm_launch();
    void sat_launch();
    void subm_idle();
    void sat_idle();
    void subm_flight();
    void sat_flight();
    void pend_step();
    void pend_draw();
    void pend_pick(double x, double y);
    void sat_home();
    double outer_width() const;  // the window's outer width in twips
    void change_score(int delta);
    void explode(ImageControl* blast, double x, double y);
    void place_boats();  // the ship and the submarine on their hidden points
    void place_sat();
    void set_goal(const QString& text);  // the goal text of the chosen game, kept to two lines
    void panel_on_top();  // the band and the control frame over the sprites that fly above them

};
