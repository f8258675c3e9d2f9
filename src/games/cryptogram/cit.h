#pragma once
// The cryptogram window: a phrase of the phrase file shown as symbols, one letter box under
// each, a clock, and the best time of each phrase kept in the file.
#include <QDateTime>
#include <vector>

#include "board.h"
#include "phrase_file.h"
#include "platform/effect.h"
#include "platform/form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class cit : public Form {
    Q_OBJECT
public:
    cit();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void charge();
    void pos();
    void Command2_Click(int index);  // 0 "Jouer !", 1 "Rejouer le plus mauvais score"
    void l_KeyPress(int index, int& KeyAscii);
    void l_KeyDown(int index, int KeyCode, int Shift);
    void l_GotFocus(int index);
    void tm1_Timer();
    void Command4_Click();  // "SOS !"
    void Command3_Click();  // "Voir la Solution !"
    void Command1_Click();  // "Ràz Score"
    void razh_Click();      // "Ràz Historique"
    void Check1_Click();
    void Check2_Click();
    void Command6_Click();  // "Quitter"
    // The window's own focus events; Qt gives a window with focusable controls no such event,
    // so they never run in use.
    void Form_LostFocus();
    void Form_GotFocus();

    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    // State.
    QString fichier;
    int haut0 = 0;
    int height = 0;  // twips
    int num = 0;
    QString solution;
    int decalage = 0;
    QDateTime t_debut, t_perte;
    cryptogram::Board board;
    bool flashing = false;

    // Controls.
    std::vector<QLabel*> Label1;
    QLineEdit *rt = nullptr, *tm = nullptr, *ms = nullptr, *n = nullptr, *t = nullptr, *s = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
                *Command6 = nullptr, *razh = nullptr;
    std::vector<QPushButton*> Command2;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
    QLabel* auteur = nullptr;
    VbTimer* tm1 = nullptr;
    std::vector<QLabel*> c;      // 0..111
    std::vector<QLineEdit*> l;   // 0..111

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The phrase file of the language: the shipped phrases, with the best times of the user's copy.
    cryptogram::PhraseFile phrases() const;
    // Why there is no phrase to play: the shipped file is missing, or holds none.
    QString noPhrase() const;
    void setHeight(int twips);
    void showBoard();
    void syncBoxes();
    void focusBox(int k);
    void solved();
    void apply(const cryptogram::Board::Result& r);
    double elapsed() const;
    bool syncing_ = false;
    vb::Effect flash_;  // the flashes of a solved phrase
};
