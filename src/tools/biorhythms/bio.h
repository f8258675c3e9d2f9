#pragma once
// The biorhythms window: a list of persons kept in "bio.txt" and the three cycles and their
// mean drawn on the chart around a reference day.
#include <functional>
#include <optional>
#include <vector>

#include "bio_engine.h"
#include "platform/effect.h"
#include "platform/form.h"

class Chart;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScrollBar;

class bio : public Form {
    Q_OBJECT
public:
    bio();

    void Form_Load() override;
    void Form_Activate() override;

    void ex_Click();
    void x2_LostFocus();
    void x3_LostFocus();
    void ha_Change();
    void Command5_Click();  // "Ajouter"
    void Command3_Click();  // "Enlever"
    void Command1_Click();  // "Tracer !"
    void Command2_Click();  // "OFF"

    // A further state for the screenshots: the curves of a sample birth, nothing stored.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    std::vector<QLabel*> Label1;
    std::vector<QComboBox*> ex;  // names; birth dates and times (hidden)
    QPushButton* Command5 = nullptr;
    QPushButton* Command3 = nullptr;
    QLineEdit* x1 = nullptr;
    QLineEdit* x2 = nullptr;
    QLineEdit* x3 = nullptr;
    ScrollBar* ha = nullptr;
    QLineEdit* va = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    Chart* ch1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Applies one change to what the file holds now, under its lock, then lists what the file
    // holds; a change that could not be saved is said.
    void change(const std::function<bool(std::vector<bio_engine::Person>&)>& apply);
    void list(const std::vector<bio_engine::Person>& persons);
    std::optional<bio_engine::Person> picked() const;
    // False, with a message, when the birth date or time does not read.
    bool birthReads();
    // The chart's refusal, once the mouse button is up.
    void sayWhyNotDrawn();
    bool messageOpen_ = false;
    bool messageWaits_ = false;  // for the mouse button's release
    vb::Effect draw_;  // a draw lets events run once before it fills the chart
};
