#pragma once
// The aliens window: the playfield with the formation, the ship, missiles, bombs and the
// explosion as images over it, the score, best and level labels, the lives, "Go !" and "OFF",
// and the two timers. The ship follows the pointer over the background and the playfield and
// the arrow keys; space, Up, a click on the window or on the ship fire.
#include <QStringList>
#include <array>
#include <vector>

#include "aliens_engine.h"
#include "platform/form.h"

class ImageControl;
class QLabel;
class QLineEdit;
class QPushButton;
class ShapeCanvas;
class ShapeControl;

class alien : public Form {
    Q_OBJECT
public:
    alien();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    void Command1_Click();
    void cmdStart_Click();
    void tmrMonster_Timer();
    void tmrBulletsMove_Timer();
    void KeyAction(int key);
    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void sh_Click();

    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    ShapeCanvas* surface = nullptr;  // the window's background
    ShapeControl* Shape1 = nullptr;
    QLabel* Label1 = nullptr;  // Label1(1)
    QLabel* lblPoints = nullptr;
    QLabel* lhsc = nullptr;
    QLabel* lblLevel = nullptr;
    std::vector<ImageControl*> Lives;
    QPushButton* cmdStart = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    ImageControl* SH = nullptr;
    std::array<std::vector<ImageControl*>, aliens::kRows> rows;  // A, B, C, D
    std::vector<ImageControl*> R;
    std::vector<ImageControl*> K;
    ImageControl* SE = nullptr;
    VbTimer* tmrMonster = nullptr;
    VbTimer* tmrBulletsMove = nullptr;

    aliens::Engine engine;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void sync();
    void apply_timers();
    bool yield();

};
