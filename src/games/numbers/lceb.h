#pragma once
// The number game: six drawn numbers, a target, nine rows of one operation each, the
// solver behind "Solution !" and the hidden expression field and factorisation (F12).
// Every value lives as text in its box; the tags of the number and operand boxes are
// kept beside them in the window.
#include <QString>
#include <vector>

#include "numbers_engine.h"
#include "platform/effect.h"
#include "platform/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class lceb : public Form {
    Q_OBJECT
public:
    lceb();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void Command1_Click();  // "Solution !"
    void Command2_Click();  // "OFF"
    void Command3_Click();  // "CLS"
    void Command4_Click();  // "Fact"
    void c_DblClick(int Index);
    void s1_DblClick(int Index);
    void s2_DblClick(int Index);
    void s3_DblClick(int Index);
    void s1_Change(int Index);
    void s2_Change(int Index);
    void l_Click(int Index);
    void ht_KeyDown(int& KeyCode, int Shift);

    // Extra screenshot state: a game in play with the solver's answer.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    // The solution box's text with its CR LF line ends.
    QString rText() const;
    // The count of "CLS" is under way.
    bool counting() const { return count_.running(); }

    std::vector<QLineEdit*> c;  // c(0)..c(5) numbers, c(6) target
    std::vector<QString> cTag;  // tags of c(0)..c(5)
    std::vector<QLineEdit*> s1, s2, s3;
    std::vector<QString> s1Tag, s2Tag;
    std::vector<QComboBox*> l;
    std::vector<QLabel*> eq;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QLineEdit* ht = nullptr;
    QPlainTextEdit* r = nullptr;

private:
    void setR(const QString& text);
    void resetRows();
    void drawNumbers();
    void drawTarget();
    void recompute();
    numbers::Table table() const;
    void apply(const numbers::Table& t);

    vb::Effect count_;  // the count of "CLS"
};
