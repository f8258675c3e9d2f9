#pragma once
// The falling-blocks window: the board of 220 cell images and the falling piece, steered with
// the mouse (moves shift, the left button turns, any other button drops), the previews, the
// buttons, the level bar, the score with the stored best and the game-over animation.
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "blocks_engine.h"
#include "platform/form.h"

class ImageControl;
class QLabel;
class QPushButton;
class ScrollBar;

class blocs : public Form {
    Q_OBJECT
public:
    blocs();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    void Grid_Image_MouseMove(int index, int button, int shift, double x, double y);
    void Grid_Image_MouseDown(int index, int button, int shift, double x, double y);
    void cmdNewGame_Click();
    void cmdPause_Click();
    void cmdExit_Click();
    void hs_Change();
    void lblScore_Change();
    void tmrFall_Timer();
    void tmrAnimate_Ending_Timer();
    void New_Game();
    void Move_Blocks();
    void Load_Grid_Images();

    // Further states for the screenshots.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    QWidget* board = nullptr;
    std::vector<ImageControl*> Grid_Image;   // 0 is the hidden template, 1 to 220 the cells
    std::vector<ImageControl*> Block_Image;  // 1 to 4
    ImageControl* Blank_Image = nullptr;
    std::vector<QLabel*> Next_Picture;        // 1 to 7
    std::vector<ImageControl*> BlockGraphic;  // 1 to 7
    QPushButton* cmdNewGame = nullptr;
    QPushButton* cmdPause = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblScore = nullptr;
    QLabel* lhsc = nullptr;
    ScrollBar* hs = nullptr;
    VbTimer* tmrFall = nullptr;
    VbTimer* tmrAnimate_Ending = nullptr;

    blocks::Engine engine;
    int16_t best = 0;
    int16_t anim_row = 0;  // row counter of the game-over animation, kept between animations

private:
    // Keeps the window alive while a handler that yields runs.
    void show_score(int16_t score);
    void sync_cells();
    void set_cell(int index, int type);

    std::array<int, blocks::kRows * blocks::kCols + 1> shown_{};  // picture type each cell image shows
};
