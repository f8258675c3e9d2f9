#pragma once
// The "Le Retz" table: frames of six balls (blue plays 1, 3, 5 and red 2, 4, 6, alternately,
// each from the middle of the left edge) toward a green target ball placed at random; the long
// sides are curved (the engine's bands of depth `rebord`).
//
// Game 1: the owner of the ball nearest the green one scores 1, plus 1 for each further ball of
// his nearer than the other player's nearest. Game 2 ("Jeu / Game 2"): the owner of the green
// ball's quarter scores 1, plus 1 for each ball of the other player in it, minus 1 for each of
// his own; a negative count goes, as its absolute value, to the other player.
//
// Frame state `bille_jouee`: 1 to 6 the ball waiting or in play; 7 the frame is over and the
// mouse does nothing until "Go", a change of game, "CLS" or an activation.
#include <QStringList>
#include <array>
#include <cstdint>

#include "table.h"

class LabelControl;
class QPlainTextEdit;

class billard1 : public billiards::TableWindow {
    Q_OBJECT
public:
    billard1();

    void Form_Activate() override;
    void Form_MouseDown(int button, int shift, double x, double y) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
    void Form_MouseUp(int button, int shift, double x, double y) override;
    void Command1_Click();  // "CLS"
    void Command4_Click();  // "Go": a new frame
    void Command6_Click();  // "?"
    void g_Click();
    void hlp1_Click();
    void init_pos();

    // The running scores: they show the count in `sct` and return the leading player, or the
    // owner of the green ball's quarter, in `player` (0 blue, 1 red).
    void calc_score(int& player);
    void calc_score1(int& player);

    QCheckBox* g = nullptr;
    QPlainTextEdit* hlp1 = nullptr;
    std::vector<ShapeControl*> sh;
    std::vector<LabelControl*> lsh;

    int16_t bille_jouee = 1;

    // The rules, 22 lines.
    static QString rules();

    // Events of the engine.
    bool shown(int ball) const override;
    void endOfShot() override;

    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void waitAtLeftEdge(int ball);
    void markers();
    void fit_rules();
    bool inMotion() const { return engine.timer() != 0 && engine.anySpeed(); }
};
