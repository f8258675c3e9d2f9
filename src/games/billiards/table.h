#pragma once
// What the two billiards windows share: the cloth, the bottom panel with the roughness slider,
// the running score, the score boxes, "CLS", "OFF", "CL", the hidden impact panel, the aim
// line, the step timer and the engine's window side (sprites, trace points, timer).
#include <QString>
#include <array>
#include <vector>

#include "engine.h"
#include "platform/form.h"

class LineControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class ShapeCanvas;
class ShapeControl;
class UserControl1;

namespace billiards {

class TableWindow : public Form, public Events {
    Q_OBJECT
public:
    TableWindow(const QString& name, const QString& caption, const Variant& variant, int sprites);

    void Form_Unload(int& Cancel) override;

    void Timer1_Timer();
    void Command2_Click();  // "OFF"
    void Command3_Click();  // "Reset" of the hidden impact panel
    void Command5_Click();  // "CL"
    void tr_Click();
    void lhsc_Change(int index);
    void sli_Change();
    virtual void Form_MouseDown(int button, int shift, double x, double y) = 0;
    virtual void Form_MouseMove(int button, int shift, double x, double y) = 0;
    virtual void Form_MouseUp(int button, int shift, double x, double y) = 0;

    double ang(double ca, double sa) const;
    void choc(int i, int j) { engine.choc(i, j); }

    Engine engine;

    ShapeCanvas* surface = nullptr;  // the cloth and its drawing
    ShapeCanvas* bp = nullptr;       // the bottom panel
    std::vector<UserControl1*> ib;
    LineControl* lb = nullptr;
    std::array<QLabel*, 9> np{};  // np(0) "Impact" and np(8) "Rugosité"
    QSlider* rg = nullptr;
    std::vector<QSlider*> sli;
    QLabel* sct = nullptr;
    std::vector<QLineEdit*> lhsc;
    QCheckBox* tr_ = nullptr;  // "tr" ("Trace"); QObject::tr takes the plain name
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    ShapeControl* shi1 = nullptr;
    ShapeControl* shi2 = nullptr;
    LineControl* l2 = nullptr;
    VbTimer* Timer1 = nullptr;

    // The numeric value of a score box: its leading number, 0 when there is none.
    double score(int index) const;
    void setScore(int index, double value);

    // Events of the engine.
    void placed(int ball, double left, double top) override;
    void stepped(int ball) override;
    void timerChanged(int interval) override;

protected:
    void resizeEvent(QResizeEvent* e) override;

    bool yield();  // lets pending events run; false once the window is closed
    // Clears the drawing and yields once; false once the window is closed.
    bool clearDrawing();
    // Lays the panel out from the window's size and sets x_max, y_max and diam.
    void layout();
    // Score boxes back to their own colours after the common styling.
    void scoreColors();
    QPushButton* button(const QString& caption, const QString& name, int left, int top, int width, int height,
                        double points = 8.25);
    void placeSprite(int ball);  // the sprite of a ball at its centre

    QString scoreKeys_[2];

private:
};

// The window's border and caption, in twips: a window size in twips includes them.
inline constexpr int kFrameWidth = 120, kFrameHeight = 405;

}  // namespace billiards
