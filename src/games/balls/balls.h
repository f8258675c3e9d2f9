#pragma once
// The Balls! window: a 25 x 10 board of red, blue and green balls; a click on a ball that
// touches one of its colour removes the whole group, scores n(n + 1) / 2, lets the balls fall
// and closes empty columns towards the left. The cells' tags are the board as the window shows
// it; the engine holds the same tags and the window follows every change.
#include <vector>

#include "board.h"
#include "platform/form.h"

class ImageControl;
class QLabel;
class QPushButton;

class balls : public Form {
    Q_OBJECT
public:
    balls();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void c_Click(int index);
    void sc_Change();
    void Command6_Click();  // "CLS"
    void Command2_Click();  // "OFF"

    // The score label's text; sc_Change runs when it really changes.
    void setScore(double v);

    // Tests: what the yield does besides letting events run.
    std::function<void()> onYield;

    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    std::vector<ImageControl*> c;
    ImageControl* ir = nullptr;
    ImageControl* ib = nullptr;
    ImageControl* iv = nullptr;
    QLabel* sc = nullptr;
    QLabel* hsc = nullptr;
    std::vector<QLabel*> l1;
    QPushButton* Command6 = nullptr;
    QPushButton* Command2 = nullptr;

    balls_game::Board board;

private:
    void showCell(int k);
    bool yield();
};
