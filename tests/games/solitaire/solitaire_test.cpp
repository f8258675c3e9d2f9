// Peg solitaire: the first removal, the jump rule, the history, the win and the drag.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/translation.h"
#include "games/solitaire/pegs.h"
#include "games/solitaire/solitaire.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "support/fixture.h"

namespace {

int at(int r, int c) { return 7 * r + c; }

// A known solution of the English board from the centre, as (from, to) pairs.
const int kSolution[31][2] = {
    {at(1, 3), at(3, 3)}, {at(2, 1), at(2, 3)}, {at(0, 2), at(2, 2)}, {at(0, 4), at(0, 2)}, {at(2, 3), at(2, 1)},
    {at(2, 0), at(2, 2)}, {at(2, 4), at(0, 4)}, {at(2, 6), at(2, 4)}, {at(3, 2), at(1, 2)}, {at(0, 2), at(2, 2)},
    {at(3, 0), at(3, 2)}, {at(3, 2), at(1, 2)}, {at(3, 4), at(3, 2)}, {at(3, 6), at(3, 4)}, {at(3, 4), at(1, 4)},
    {at(0, 4), at(2, 4)}, {at(4, 2), at(2, 2)}, {at(1, 2), at(3, 2)}, {at(4, 0), at(4, 2)}, {at(4, 3), at(4, 1)},
    {at(5, 4), at(3, 4)}, {at(4, 6), at(4, 4)}, {at(6, 2), at(4, 2)}, {at(3, 2), at(5, 2)}, {at(6, 4), at(6, 2)},
    {at(6, 2), at(4, 2)}, {at(4, 1), at(4, 3)}, {at(4, 3), at(4, 5)}, {at(2, 4), at(4, 4)}, {at(4, 5), at(4, 3)},
    {at(5, 3), at(3, 3)}};

class SolitaireTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("solitaire"), [] { return new solitaire; });
        w = Forms::get<solitaire>(QStringLiteral("solitaire"));
    }
    void jump(int from, int to) {
        w->imgMarble_DragOver(from);
        w->imgHole_DragDrop(to);
    }
    int shownCount() const {
        int n = 0;
        for (int i = 0; i < pegs::kCells; ++i) n += w->imgMarble[i] && !w->imgMarble[i]->isHidden();
        return n;
    }
    solitaire* w = nullptr;
};

TEST_F(SolitaireTest, BoardAndFirstRemoval) {
    EXPECT_EQ(w->imgHole[at(2, 0)]->pos(), QPoint(74, 144));
    EXPECT_EQ(w->imgMarble[at(6, 4)]->pos(), QPoint(274, 344));
    EXPECT_EQ(shownCount(), 33);
    EXPECT_EQ(w->lblMarblesLeft->text(), "33");
    EXPECT_FALSE(w->mnuUndo->isEnabled());
    // The first drop removes the marble picked up, even at an edge of the cross.
    jump(at(0, 2), at(0, 2));
    EXPECT_TRUE(w->imgMarble[at(0, 2)]->isHidden());
    EXPECT_EQ(w->lblMarblesLeft->text(), "32");
    EXPECT_EQ(shownCount(), 32);
    w->UndoMove();  // the removal is not in the history
    EXPECT_EQ(shownCount(), 32);
}

TEST_F(SolitaireTest, JumpRule) {
    jump(at(2, 2), at(2, 2));
    struct Case { int from, to; bool accepted; };
    const Case cases[] = {
        {at(0, 2), at(2, 0), false},  // diagonal, (2, 0) occupied anyway
        {at(2, 3), at(2, 2), false},  // one cell away
        {at(2, 5), at(2, 2), false},  // three cells away
        {at(2, 0), at(2, 2), true},   // over (2, 1)
        {at(2, 3), at(2, 2), false},  // on a marble
        {at(2, 2), at(2, 0), false},  // over the empty (2, 1)
    };
    for (const auto& c : cases) {
        const int before = w->game.marblesLeft();
        jump(c.from, c.to);
        EXPECT_EQ(w->game.marblesLeft(), before - (c.accepted ? 1 : 0)) << c.from << " -> " << c.to;
        EXPECT_FALSE(w->imgMarble[c.from]->isHidden() && !c.accepted) << "the refused marble shows again";
        EXPECT_EQ(w->game.dragIndex(), 0);
    }
    EXPECT_TRUE(w->imgMarble[at(2, 1)]->isHidden());
    // A drop on a marble or on the ground puts it back.
    w->imgMarble_DragOver(at(4, 4));
    EXPECT_TRUE(w->imgMarble[at(4, 4)]->isHidden());
    w->imgMarble_DragDrop();
    EXPECT_FALSE(w->imgMarble[at(4, 4)]->isHidden());
    w->imgMarble_DragOver(at(4, 4));
    w->Form_DragDrop();
    EXPECT_FALSE(w->imgMarble[at(4, 4)]->isHidden());
}

TEST_F(SolitaireTest, HistoryUndoRedo) {
    w->UndoMove();  // right after a reset: nothing
    EXPECT_EQ(w->game.marblesLeft(), 33);
    jump(at(3, 3), at(3, 3));
    for (int i = 0; i < 4; ++i) jump(kSolution[i][0], kSolution[i][1]);
    EXPECT_EQ(w->lblMarblesLeft->text(), "28");
    for (int i = 0; i < 3; ++i) w->UndoMove();
    EXPECT_EQ(w->lblMarblesLeft->text(), "31");
    EXPECT_TRUE(w->mnuRedo->isEnabled());
    w->RedoMove();
    EXPECT_EQ(w->lblMarblesLeft->text(), "30");
    EXPECT_FALSE(w->imgMarble[at(2, 3)]->isHidden());
    EXPECT_TRUE(w->imgMarble[at(2, 1)]->isHidden());
    // A different jump cuts the redo tail.
    jump(at(2, 4), at(2, 2));
    EXPECT_FALSE(w->mnuRedo->isEnabled());
    EXPECT_EQ(w->game.entry(w->game.moveNo() + 1).from, 0);
    // Undo all the way: "<" goes off at the first jump; the board is back at 32.
    while (w->mnuUndo->isEnabled()) w->UndoMove();
    EXPECT_EQ(shownCount(), 32);
    EXPECT_TRUE(w->imgMarble[at(3, 3)]->isHidden());
    // Shift-click on the ground redoes, Ctrl-click on a hole undoes, other states do nothing.
    QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 400));
    EXPECT_EQ(w->game.marblesLeft(), 31);
    QTest::mouseClick(w->imgHole[at(1, 3)], Qt::RightButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_EQ(w->game.marblesLeft(), 32);
    QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(10, 400));
    EXPECT_EQ(w->game.marblesLeft(), 32);
}

TEST_F(SolitaireTest, WinAtTheThirtyFirstJumpNotOnRedo) {
    jump(at(3, 3), at(3, 3));
    for (int i = 0; i < 30; ++i) jump(kSolution[i][0], kSolution[i][1]);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(w->game.marblesLeft(), 2);
    answer(vb::vbOK);
    jump(kSolution[30][0], kSolution[30][1]);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, QString::fromUtf8("Gagné !"));
    EXPECT_EQ(dialogs[0].title, "Tabulor");
    EXPECT_EQ(shownCount(), 1);
    w->UndoMove();
    w->RedoMove();
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(w->game.marblesLeft(), 1);
    // "CLS" brings back 33.
    w->Command7_Click();
    EXPECT_EQ(shownCount(), 33);
    EXPECT_FALSE(w->mnuRedo->isEnabled());
}

TEST_F(SolitaireTest, DragWithThePointer) {
    w->show();
    // Press on a marble, drag its picture, release over its own hole: the first removal.
    const QPoint centre = w->imgMarble[at(3, 3)]->geometry().center();
    QTest::mousePress(w->imgMarble[at(3, 3)], Qt::LeftButton, {}, QPoint(16, 16));
    EXPECT_TRUE(w->imgMarble[at(3, 3)]->isHidden());
    EXPECT_TRUE(w->dragPicture->isVisible());
    w->moveDrag(w->imgMarble[at(3, 3)]->pos() + QPoint(19, 19));
    EXPECT_EQ(w->dragPicture->pos(), w->imgMarble[at(3, 3)]->pos() + QPoint(3, 3));
    w->releaseDrag(centre);
    EXPECT_FALSE(w->dragPicture->isVisible());
    EXPECT_EQ(w->game.marblesLeft(), 32);
    // A jump released over the target hole.
    w->pressMarble(at(1, 3), w->imgMarble[at(1, 3)]->geometry().center());
    w->releaseDrag(w->imgHole[at(3, 3)]->geometry().center());
    EXPECT_EQ(w->game.marblesLeft(), 31);
    EXPECT_FALSE(w->imgMarble[at(3, 3)]->isHidden());
    // Released over a button: no drop; the marble shows again at the next move over the ground.
    w->pressMarble(at(4, 3), w->imgMarble[at(4, 3)]->geometry().center());
    w->releaseDrag(w->Command7->geometry().center());
    EXPECT_TRUE(w->imgMarble[at(4, 3)]->isHidden());
    QTest::mouseMove(w, QPoint(20, 450));
    w->Form_MouseMove();
    EXPECT_FALSE(w->imgMarble[at(4, 3)]->isHidden());
    EXPECT_EQ(w->game.dragIndex(), 0);
    // Released outside the window; the next drag ends that one, so the marble is back in play.
    w->pressMarble(at(3, 3), w->imgMarble[at(3, 3)]->geometry().center());
    w->releaseDrag(QPoint(-50, -50));
    EXPECT_TRUE(w->imgMarble[at(3, 3)]->isHidden());
    w->pressMarble(at(5, 3), w->imgMarble[at(5, 3)]->geometry().center());
    EXPECT_FALSE(w->imgMarble[at(3, 3)]->isHidden());
    w->releaseDrag(w->imgHole[at(3, 3)]->geometry().center());
    EXPECT_EQ(w->game.marblesLeft(), 31);
    EXPECT_FALSE(w->imgMarble[at(5, 3)]->isHidden());
    EXPECT_FALSE(w->imgMarble[at(4, 3)]->isHidden());
}

TEST_F(SolitaireTest, GameEngineHistoryBound) {
    // The whole solution fits the 35 entries, with the empty entry after the last jump.
    pegs::Game g;
    g.dragOver(at(3, 3));
    g.dropOnHole(at(3, 3));
    for (const auto& m : kSolution) {
        g.dragOver(m[0]);
        g.dropOnHole(m[1]);
    }
    EXPECT_EQ(g.marblesLeft(), 1);
    EXPECT_EQ(g.moveNo(), 31);
    EXPECT_EQ(g.entry(32).from, 0);
    EXPECT_TRUE(g.shown(at(3, 3)));
}

}  // namespace
