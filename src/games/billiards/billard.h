#pragma once
// The carom table: three balls, two players. The player to play (`inb`, 0 blue or 1 red)
// shoots his own ball; a carom scores 3 for each cushion that his ball touched before it was
// complete, plus 3, and he plays again; any other shot passes the turn. Every shot costs 1.
//
// Carom state `caramb` during a shot:
//   0  nothing yet        --(0 meets 1)--> 1   --(inb meets 2)--> 2
//   1  the cue balls met  --(inb meets 2)--> 3
//   2  cue and green met  --(0 meets 1)--> 3
//   3  carom: cushions of the cue ball no longer count
// After the shot it holds the shot's points.
#include <QStringList>
#include <cstdint>

#include "table.h"

class billard : public billiards::TableWindow {
    Q_OBJECT
public:
    billard();

    void Form_Activate() override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
    void Form_MouseUp(int button, int shift, double x, double y) override;
    void Command1_Click();  // "CLS"
    void Command4_Click();  // "R/B"
    void Command6_Click();  // "Le Retz"
    void init_pos();

    int16_t inb = 0;
    int16_t caramb = 0;
    int16_t nb_bandes = 0;

    // Events of the engine.
    void cushion(int ball) override;
    void contact(int i, int j) override;
    void ballsStepped() override;
    void endOfShot() override;

    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

private:
    void showMarker();
    void storeTurn();
};
