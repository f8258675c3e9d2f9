#pragma once
// Buffon's needle: a needle as long as the spacing of the lines, thrown at random; pi is
// about twice the throws over the crossings. The counters live in the settings.
#include <vector>

#include "platform/effect.h"
#include "platform/form.h"

class LineControl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class ShapeCanvas;

class fspi : public Form {
    Q_OBJECT
public:
    fspi();

    void Form_Load() override;
    void Form_Activate() override;

    void Command7_Click();  // "Lancer"
    void Command1_Click();  // "CLS"
    void Command2_Click();  // "Quitter"
    void nbl_Change();

    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    ShapeCanvas* surface = nullptr;
    std::vector<LineControl*> Line1;
    LineControl* Line2 = nullptr;
    QLineEdit* nlt = nullptr;
    QLineEdit* nlc = nullptr;
    QLineEdit* pia = nullptr;
    QLineEdit* erp = nullptr;
    QLineEdit* nbl = nullptr;
    QCheckBox* r = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    double A = 0, B = 0;   // throws and crossings
    double savedA = 0, savedB = 0;  // the counts as last added to the settings
    double estimate = 0;   // 2A/B, 0 before the first

private:
    vb::Effect series_;  // a series of throws
    int frameMs() const;  // the display's refresh period
    void showCounters();
};
