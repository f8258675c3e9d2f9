#pragma once
// The Bricks window: a menu bar ("Go !", "Pause"/"Continue", "OFF"), a black field with the
// brick cells, the paddle and the balls, and a status bar carrying the "Politic !" box and the
// speed bar. It has no activation handler: no styling, no translation.
//
// "Go !" and a changed "Politic !" start afresh in place: the load's steps run again on the
// same window, controls back to their design values, the balls' steps kept. The game loop
// runs inside the handler that started it and yields to the event loop; the window is never
// deleted while a loop runs, and closing it ends every loop at its next test.
#include <array>
#include <chrono>
#include <vector>

#include "engine.h"
#include "platform/form.h"

class ImageControl;
class QAction;
class QCheckBox;
class QLabel;
class QMenuBar;
class ScrollBar;
class ShapeCanvas;
class ShapeControl;

class bricks : public Form, private bricks_game::View {
    Q_OBJECT
public:
    bricks();

    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    // x and y in field units.
    void Form_MouseDown(int Button, int Shift, float x, float y);
    void Form_MouseMove(int Button, int Shift, float x, float y);
    void mnuNew_Click();
    void mnuGameStop_Click();
    void mnuGameQuit_Click();
    void politic_Click();
    void hs_Change();
    void a_sb() override;

    // Field units of a point of the field, in pixels.
    QPointF toField(const QPointF& pixel) const;
    QPointF toPixels(float x, float y) const;

    // Tests run loop steps unpaced, with every yield letting events run and every change shown
    // at once.
    static void setPacing(bool on);
    // Tests: what the yield does besides letting events run (called at every yield).
    std::function<void()> onYield;

    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    QMenuBar* menu = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuGameStop = nullptr;
    QAction* mnuGameQuit = nullptr;
    ShapeCanvas* field = nullptr;
    QCheckBox* politic = nullptr;
    ScrollBar* hs = nullptr;
    QWidget* sb = nullptr;
    std::vector<QLabel*> sbPanels;
    QWidget* s = nullptr;
    std::vector<ShapeControl*> t;
    std::vector<ImageControl*> b;

    bricks_game::Engine engine;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cellChanged(int k) override;
    void ballChanged(int i) override;
    void paddleChanged() override;
    void scoreChanged() override;
    void quit() override;

    void showCell(int k);
    void showBall(int i);
    void showPaddle();
    void showScore();
    void flushView();

    void design();
    void load();
    // While a paced loop runs, the view follows the engine at each frame only.
    bool deferring() const;
    bool yield();
    void pace();
    // Runs a routine that may start the game loop; false when the window closed meanwhile.
    template <class F>
    bool playing(F&& run);

    int loops_ = 0;
    bool loading_ = false;

    std::chrono::steady_clock::time_point due_, nextFrame_, lastEvents_;
    bool dirty_ = false, dirtyPaddle_ = false, dirtyScore_ = false;
    std::array<bool, 2> dirtyBalls_{};
    std::array<bool, bricks_game::kCells> dirtyCells_{};
};
