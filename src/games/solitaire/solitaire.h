#pragma once
// The peg solitaire window: marbles dragged with the mouse (press, move, release; no modal
// drag loop) over the pegs::Game engine, with undo and redo.
#include <vector>

#include "pegs.h"
#include "platform/form.h"

class ImageControl;
class QLabel;
class QPushButton;

class solitaire : public Form {
    Q_OBJECT
public:
    solitaire();

    void Form_Load() override;
    void Form_Activate() override;

    void ResetBoard();
    void Command7_Click();  // "CLS"
    void Command2_Click();  // "OFF"
    void UndoMove();
    void RedoMove();
    void Form_MouseDown(int button, int shift);
    void imgHole_MouseDown(int index, int button, int shift);
    void imgMarble_DragOver(int index);
    void imgHole_DragDrop(int index);
    void imgMarble_DragDrop();
    void Form_DragDrop();
    void Form_MouseMove();

    // The drag as the pointer makes it, in window pixels.
    void pressMarble(int index, const QPoint& at);
    void moveDrag(const QPoint& at);
    void releaseDrag(const QPoint& at);

    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    pegs::Game game;
    std::vector<ImageControl*> imgMarble, imgHole;  // 0..48
    ImageControl* dragPicture = nullptr;
    QLabel* lblMarblesLeft = nullptr;
    QPushButton *mnuUndo = nullptr, *mnuRedo = nullptr, *Command7 = nullptr, *Command2 = nullptr;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void refresh();
    void won(pegs::Game::Drop d);
    QPoint grabOffset_;
};
