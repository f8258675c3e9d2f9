#pragma once
// The periodic table of the elements: one cell per element coloured by its state class, the
// picked element's 25 properties in three lists kept in step, and the molar-mass panel.
#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "elements.h"
#include "platform/form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ClickLabel;
class TextArea;

class ftpe : public Form {
    Q_OBJECT
public:
    ftpe();

    void Form_Load() override;
    void Form_Activate() override;

    // Shows slot i; a pick by the user also appends its symbol to an open formula.
    void rempl(int i, bool append = true);
    void lvar();
    void lvar1();
    void lvar2();
    void lvar21();

    void le_Click(int i) { rempl(i); }
    void ne_Click(int i) { rempl(i); }
    void lm_Click(int i) { rempl(i); }
    void vel_Click() { syncSelection(vel); }
    void vev_Click() { syncSelection(vev); }
    void veu_Click() { syncSelection(veu); }
    void vel_Scroll() { syncScroll(vel); }
    void vev_Scroll() { syncScroll(vev); }
    void veu_Scroll() { syncScroll(veu); }
    void off_Click();
    void Command2_Click();
    void Command1_Click();
    void Command3_Click();
    void f_DblClick();
    void f_MouseDown(int button, int shift, double x, double y);
    void mmc(const QString& formula);

    // The colour of a state class, &HBBGGRR.
    static unsigned long classColor(int code);
    // The twips place of the cell of slot i (left, top).
    static std::pair<int, int> cellPlace(int slot);

    // Element data (slot-indexed; properties 1..25).
    std::array<QString, chem::kSlots> el_nom;
    std::array<int16_t, chem::kSlots> el_etat{};
    std::array<QString, chem::kProps + 1> var_lib;
    std::vector<std::array<QString, chem::kSlots>> var_val, var_uni;

    // Controls; the cell vectors hold null at the empty slot.
    std::vector<QFrame*> fe;
    std::vector<ClickLabel*> le, ne, lm;
    QFrame *Frame1, *Frame2, *Frame3, *Frame4;
    std::vector<QLabel*> Label1;
    std::vector<QLabel*> lg;
    QLabel* nce;
    QListWidget *vel, *vev, *veu;
    QPushButton *Command2, *off, *Command3, *Command1;
    QLineEdit* f;
    TextArea* r;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void loadSlots(int from, int to);
    void syncSelection(QListWidget* from);
    void syncScroll(QListWidget* from);
};
