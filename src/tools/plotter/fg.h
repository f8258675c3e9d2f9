#pragma once
// The function plotter: formulas built from tokens or typed, stored as up to 100 curves and
// drawn over one x range on the chart; and its Fourier series panel.
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "fg_engine.h"
#include "platform/form.h"

class Chart;
class ImageControl;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

class fg : public Form {
    Q_OBJECT
public:
    fg();

    // Window-level variables: they outlive the window.
    struct State {
        fg_engine::CurveStore courbes;
        QString f_cour;
    };
    static State& state();

    void Form_Load() override;
    void Form_Activate() override;

    // The plot handler: stores the text of `f` and draws every stored curve; says why when it
    // refuses the range or the formula. The main window's "Graphe" calls it after setting
    // `x1`, `x2` and `f1`.
    void Command1_Click();
    // The Fourier panel's computation, run by every change of a coefficient bar.
    void fourt();

    void Number_Click(int index);
    void Decimal_Click();
    void bf_Click(int index);
    void bs_Click();
    void cf_Click();
    void ex_Click(int index);
    void ex_GotFocus(int index);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command6_Click();
    void Command7_Click();
    void x1_Change();
    void x2_Change();

    // Whether a plot's rows are still being worked, a slice at a time from the event loop.
    bool working() const { return slices_.isActive(); }

    // The plotter.
    QPlainTextEdit* f = nullptr;
    QPlainTextEdit* f1 = nullptr;
    std::vector<QPushButton*> Number;
    QPushButton* Decimal = nullptr;
    std::vector<QPushButton*> bf;
    QPushButton* bs = nullptr;
    QComboBox* cf = nullptr;
    std::vector<QComboBox*> ex;
    QPushButton* Command7 = nullptr;
    QLineEdit* x1 = nullptr;
    QLineEdit* x2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    Chart* ch1 = nullptr;
    QComboBox* his = nullptr;
    std::vector<QLabel*> Label1;

    // The Fourier panel.
    QFrame* fourier = nullptr;
    std::vector<QScrollBar*> ha;  // 0..6
    std::vector<QScrollBar*> hb;  // 1..6 (0 unused)
    std::vector<QLineEdit*> va;   // 0..6
    std::vector<QLineEdit*> vb;   // 1..6 (0 unused)
    std::vector<QLabel*> Label2;  // "a0".."a6"
    std::vector<QLabel*> Label3;  // "b1".."b6" (0 unused)
    QLabel* Label4 = nullptr;     // the panel's title
    QPushButton* Command4 = nullptr;
    ImageControl* Image1 = nullptr;

    static constexpr int kRows = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPlotter();
    void buildFourier();
    void append_token(const QString& token);
    // Writes `f` (and so `f1`) only when the text changes, as a text box does.
    void set_f(const QString& text);
    void fill_column(const std::vector<fg_engine::Sample>& column);
    // Stores and draws as the plot handler does, without a word: an unreadable range keeps
    // the chart as it was; a formula that does not read or fails everywhere is not stored.
    // The rows are worked from here a slice at a time (`work`), drawn as they come; a new
    // plot takes over the last one's columns and its place.
    fg_engine::Refusal plot();
    // One slice of the plot's rows, drawn; the next slice from the event loop, or, the plot
    // done, its verdict said when a press asked for it.
    void work();
    void draw_rows();
    // The chart shows something else now (CLS, the series): the plot's work ends there.
    void stop_work();
    static void say(fg_engine::Refusal refusal);
    // The plot being worked, or the last one: its columns are kept for the next plot.
    std::unique_ptr<fg_engine::Plot> plot_;
    std::vector<int> drawnRows_;  // of each chart column, the rows written from plot_
    bool speaks_ = false;         // a press waits for the plot's verdict
    QElapsedTimer lastDraw_;      // since the rows last came to the chart
    QTimer slices_;
    // The range box being left goes to a button whose click checks the range and says it.
    bool leftForAPlot_ = false;
};
