#pragma once
// The cell puzzle: a start figure of at most ten red cells evolves under two rules; under
// the default rules the best count is kept in the settings and its start figure in "oth.dat".
// A cell's background colour is its state.
#include <cstdint>
#include <vector>

#include "cell_engine.h"
#include "platform/effect.h"
#include "platform/form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScrollBar;

class fkath : public Form {
    Q_OBJECT
public:
    fkath();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;

    void cj_Click();        // "Un Pas"
    void Timer1_Timer();
    void Command1_Click();  // "CLS"
    void Command2_Click();  // "OFF"
    void Command3_Click();  // "Anim" / "Stop"
    void Command4_Click();  // "Meilleur"
    void Command5_Click();  // "Alea"
    void Command6_Click();  // "Search best"
    void Command7_Click();  // "Evolution !"
    void vp_Change();
    void t_Click(int Index);
    void t_Change(int Index);
    void rules_Change();    // s1_Change, s2_Change, c1_Click, c2_Click

    // Extra screenshot state: a figure after a few steps.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    bool isRed(int k) const;
    void paint(int k, bool red);
    cell_puzzle::Grid board() const;

    std::vector<QLineEdit*> t;
    QLineEdit *s1 = nullptr, *s2 = nullptr, *t3 = nullptr, *t4 = nullptr, *t5 = nullptr, *t6 = nullptr;
    QCheckBox *c1 = nullptr, *c2 = nullptr, *c3 = nullptr;
    QPushButton *cj = nullptr, *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr;
    ScrollBar* vp = nullptr;
    VbTimer* Timer1 = nullptr;

    cell_puzzle::Grid Start_Figure{};
    int16_t best = 0;     // best count under the default rules
    int16_t search = 0;   // 1 while the hidden search runs

private:
    void searchBest();
    // The player takes the board back (a cell, "CLS", "Alea", "Meilleur"): the search stops at once.
    void endSearch();
    vb::Effect search_;  // the hidden search
    // A best figure that could not be written is said once, not at every step that beats it
    // again, until a write goes through.
    bool unsavedSaid_ = false;
    void clearBoard();
    // Turns cell k over; the 11th red cell stays white, with the message for the player only.
    void toggle(int k, bool player);
    void recordStart();
    void defaultRules();
    void randomPass(bool player);
};
