#pragma once
// The triangle window: a triangle ABC dragged with the mouse, its sides and angles, and on
// request its classic constructions, the symmedians, the Simson line of a fourth point P and
// the Fermat point. The geometry lives in triangle_engine; this window places the controls.
#include <QPointer>
#include <QStringList>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/effect.h"
#include "platform/form.h"
#include "solver_engine.h"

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

    // Decimals of e and pi into npi; a count over the limit is said and replaced in nd.
    void dec_e(double n);
    void dec_pi(double n);
    void Command1_Click();  // "Calcul de e"
    void Command2_Click();  // "Calcul de PI"

    // The solver panel.
    void Command3_Click();  // "Plus": shows the panel
    void Command5_Click();  // "X": hides it
    void Command6_Click();  // "CLS": empties the eighteen boxes
    void Command7_Click();  // "Calc": solves, then draws the solved triangle
    void angle_GotFocus(int angle, int unit);
    void angle_Change(int angle, int unit);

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

    ShapeCanvas* pmore = nullptr;
    LabelControl* Label3 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QLineEdit *ad = nullptr, *am = nullptr, *ase = nullptr, *adc = nullptr, *ar = nullptr;
    QLineEdit *bd = nullptr, *bm = nullptr, *bse = nullptr, *bdc = nullptr, *br = nullptr;
    QLineEdit *cd = nullptr, *cm = nullptr, *cse = nullptr, *cdc = nullptr, *cr = nullptr;
    QLineEdit *ab = nullptr, *ac = nullptr, *bc = nullptr;

    int16_t saisie = 0;  // unit of the angle box last entered: 1 d, 2 m, 3 s, 4 decimal, 5 rd
    double ang_a = 0, ang_b = 0, ang_c = 0;

    int pt_sel = 0;      // 0 none, 1 A, 2 B, 3 C, 4 P
    float en_trace = 0;  // 1 while the redraw runs

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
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
    void buildPanel();
    enum class Solved { Triangle, Unreadable, TooFew, NoTriangle };
    Solved resol_tri();
    static QString instruction();  // the solver panel's, in the session's language
    std::optional<double> count();
    // A box's number: the value written into it while its text is the one written (not the
    // rounded text), else what the box reader reads, 0 when empty.
    std::optional<double> readBox(const QLineEdit* box) const;
    void writeNumber(QLineEdit* box, double v);
    void fromDecimal(int angle, double decimal);

    // The angle boxes by angle (A, B, C) and unit (d, m, s, decimal, rd).
    std::array<std::array<QLineEdit*, 5>, 3> angles_{};
    QLineEdit* selfWrite_ = nullptr;  // a box rewritten by its own handler
    bool clearing_ = false;
    std::map<const QLineEdit*, std::pair<QString, double>> shown_;  // text and value written
    dessins_solve::Triangle solved_;

    bool yield();  // lets pending events run; false once the window is closed
    vb::Effect drawing_;  // the staged redraw of tract
    void placePoint(int k, double x, double y);

};
