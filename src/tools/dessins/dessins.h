#pragma once
// The triangle window: a triangle ABC dragged with the mouse, its sides and angles, and on
// request its classic constructions, the symmedians, the Simson line of a fourth point P and
// the Fermat point. The geometry lives in triangle_engine; this window places the controls.
#include <QPointer>
#include <QStringList>
#include <array>
#include <vector>

#include "app/form.h"

class LabelControl;
class LineControl;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ShapeCanvas;
class ShapeControl;

class dessins : public Form {
    Q_OBJECT
public:
    dessins();

    void Form_Load() override;
    void Form_Activate() override;

    // The redraw: recomputes every construction from the places of ca, cb, cc and cp.
    void tract();

    void choix_Click(int index);
    void Command4_Click();  // "OFF"
    void Command8_Click();  // "Stats !"
    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void Form_MouseUp(int button, int shift, double x, double y);

    // Further states for the screenshots.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    // The window's drawing surface, which paints the lightweight controls.
    ShapeCanvas* surface = nullptr;
    ShapeControl* ca = nullptr;
    ShapeControl* cb = nullptr;
    ShapeControl* cc = nullptr;
    ShapeControl* cp = nullptr;
    LabelControl* la = nullptr;
    LabelControl* lb = nullptr;
    LabelControl* lc = nullptr;
    LabelControl* lp = nullptr;
    LineControl* da = nullptr;
    LineControl* db = nullptr;
    LineControl* dc = nullptr;
    std::vector<LineControl*> dl;
    std::vector<ShapeControl*> pl;
    std::vector<LabelControl*> ll;
    std::vector<ShapeControl*> cl;
    std::vector<LabelControl*> tpos;
    // Label array shared with the solver panel; this window fills lmo(27) to lmo(32).
    std::array<LabelControl*, 33> lmo{};
    std::vector<QCheckBox*> choix;
    ShapeControl* Shape1 = nullptr;
    LabelControl* Label1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLineEdit* nd = nullptr;
    QPlainTextEdit* npi = nullptr;
    LabelControl* Label2 = nullptr;

    int pt_sel = 0;      // 0 none, 1 A, 2 B, 3 C, 4 P
    float en_trace = 0;  // 1 while the redraw runs

protected:
    bool event(QEvent* e) override;

private:
    // Keeps the window alive while a handler that yields runs; a deletion asked for meanwhile
    // happens when the last such handler returns.
    class Hold {
    public:
        explicit Hold(dessins* w);
        ~Hold();

    private:
        dessins* w_;
    };
    // Holds the surface's painting back while the controls move, across the yields of a
    // redraw: the finished figure is painted once, not the half-placed controls.
    class Freeze {
    public:
        explicit Freeze(QWidget* w);
        ~Freeze();
        Freeze(const Freeze&) = delete;
        Freeze& operator=(const Freeze&) = delete;

    private:
        QPointer<QWidget> w_;
    };
    bool yield();  // lets pending events run; false once the window is closed
    void placePoint(int k, double x, double y);

    int holds_ = 0;
    bool deletePending_ = false;
};
