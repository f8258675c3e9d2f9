#pragma once
// The astronomical-calculations window: the apparent places of the Sun and the planets in
// three tables for one date and time (taken as Universal Time), the ecliptic strip, and
// the chart of Jupiter's moons; steps of a day or an hour and an hourly animation.
#include <QString>
#include <vector>

#include "platform/form.h"

class Canvas;
class ImageControl;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class plan : public Form {
    Q_OBJECT
public:
    plan();

    void Form_Load() override;
    void Form_Activate() override;

    void Command1_Click();  // "Calcul !"
    void Command2_Click();  // "OFF"
    void Command3_Click() { stepBy(-1.0); }
    void Command4_Click() { stepBy(1.0); }
    void Command5_Click() { stepBy(-1.0 / 24); }
    void Command6_Click() { stepBy(1.0 / 24); }
    void Command7_Click();  // "Anim !" / "Stop !"
    void Timer1_Timer();
    void dj_LostFocus();
    void hj_LostFocus();
    void Work_Click();
    void Work_DblClick() { Work_Click(); }

    void sat_jup();
    void BL();
    void add_line(const QString& value);
    void plot_ecl(const QString& row, int body, int flag);

    static constexpr int kWorkNarrow = 7845, kWorkWide = 9825;

    std::vector<QLabel*> Label1;  // 0, 6 and 12 are used
    QLineEdit *dj, *hj, *zh, *zm, *zs;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7;
    QListWidget* Work;
    Canvas *ch1, *ch2;
    ImageControl* Image1;
    VbTimer* Timer1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void stepBy(double days);
    // False, with a message, when the date or the time does not read.
    bool fieldsRead();
    void wipe(Canvas* c);
    bool tablesPending_ = false;   // loaded: the tables wait for the first show
    bool waitingForPaint_ = false;  // shown: they are filled once it has painted
};
