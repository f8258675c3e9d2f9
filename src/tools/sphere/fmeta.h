#pragma once
// The hollow-sphere window: a planet of an outer shell, a hollow and a core, drawn to scale,
// and the attraction on a small mass on the inner and on the outer surface.
#include <QString>
#include <array>
#include <vector>

#include "platform/effect.h"
#include "platform/form.h"

class LineControl;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QSlider;
class ShapeCanvas;
class ShapeControl;

class fmeta : public Form {
    Q_OBJECT
public:
    fmeta();
    ~fmeta() override;

    void Form_Load() override;
    void Form_Activate() override;

    void sl_Change();
    void Command2_Click();  // "Calcul !"
    void Command3_Click();  // "Terre Creuse"
    void Command1_Click();  // "OFF"
    void Command4_Click();  // "Dictionnaire"
    void ld_Click();

    // Further states for the screenshots: the computed results and a definition shown.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    // The dictionary: rows 1 (the term) to 4 (pieces of its definition) of entries 1 to 200.
    std::array<std::array<QString, 201>, 5> dict;

    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    ShapeCanvas* mc = nullptr;
    std::vector<QSlider*> sl;
    std::vector<QLabel*> Label1;
    std::vector<ShapeControl*> Shape1;
    LineControl* lgn = nullptr;
    std::vector<QLineEdit*> r;
    QPushButton* Command2 = nullptr;

    QPushButton* Command4 = nullptr;
    QFrame* dico = nullptr;
    QComboBox* ld = nullptr;
    QPlainTextEdit* dd = nullptr;
    QLabel* Label2 = nullptr;

    bool running() const { return run_.running(); }

private:
    vb::Effect run_;  // the sums of "Calcul", which show their progress
};
