#pragma once
// The Hex window: the user plays red and moves first, the computer answers at once in blue.
// The Tag of each cell control ("", "r", "b") is the only board state; the engine works on a
// snapshot of the tags and the window writes tags and pictures back.
//
//   state                     verrou  what a click on an empty cell does
//   user to move              0       red stone, lock, the computer's turn (runs inside the click)
//   after blue's reply        0       same; once blue has won, the turn finds it and keeps the lock
//   red has won               1       nothing until "CLS"
#include <cstdint>
#include <vector>

#include "hex_board.h"
#include "platform/form.h"

class ImageControl;
class LabelControl;
class LineControl;
class QPushButton;
class ShapeCanvas;

class fhex : public Form {
    Q_OBJECT
public:
    fhex();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void c_Click(int Index);
    void bclick(int i, int j);
    int gagne();
    void joue();
    void Command6_Click();  // "CLS"
    void Command2_Click();  // "OFF"

    // The cell marks as the engine reads them.
    hex::Board snapshot() const;

    // Extra screenshot states: a game in progress and a finished game.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    ShapeCanvas* surface = nullptr;  // the window's own drawing: lines and labels
    ImageControl* Image1 = nullptr;
    std::vector<ImageControl*> c;
    ImageControl* ir = nullptr;
    ImageControl* ib = nullptr;
    std::vector<LineControl*> Line1;
    LabelControl* Label1 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command2 = nullptr;
    std::vector<LabelControl*> l1;
    ImageControl* Image2 = nullptr;

    int16_t verrou = 0;
    int16_t regle = 0;
    long nb_coups = 0;
    int hum_i = 0, hum_j = 0;
};
