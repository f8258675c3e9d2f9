#pragma once
// The geography quiz: find the départements (or their préfectures) on the map of France.
#include <QStringList>
#include <map>
#include <vector>

#include "geo_quiz.h"
#include "platform/effect.h"
#include "platform/form.h"

class ImageControl;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class fgeo : public Form {
    Q_OBJECT
public:
    fgeo();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void chd_Click(int index);
    void Command1_Click();  // "Go !"
    void Command2_Click();  // "Passer"
    void cmdExit_Click();
    void id_Click(int index);
    void scg_Change();
    void lhsc_Change();
    void trouve_d();

    // Further states for the screenshots.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    QRadioButton* chd[2] = {};
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* cmdExit = nullptr;
    QLineEdit* nd = nullptr;
    QLineEdit* scg = nullptr;
    QLineEdit* nn = nullptr;
    QLineEdit* ni = nullptr;
    QLabel* nh[6] = {};
    QLabel* lhsc = nullptr;
    std::map<int, ImageControl*> id;  // by marker index
    ImageControl* ir = nullptr;
    ImageControl* ib = nullptr;

    geography::Found geo_trouve{};
    float geo_reste = 0;
    int16_t geo_marq[geography::kRows + 1] = {};
    QString geo_tab[geography::kRows + 1][2];

private:
    void addPoint();
    long count() const;
    long best() const;
    void setBest(const QString& text);
    QString modeKey() const;
    void setMarker(ImageControl* m, bool red);
    void hint();

    vb::Effect blink_;  // the hint's blink: a new game, a find, a pass or the unload ends it
};
