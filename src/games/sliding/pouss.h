#pragma once
// The sliding puzzle window: 63 tiles and a gap over the sliding::Puzzle engine, the tiles
// showing their numbers or, with "Image" down, the pieces of a picture.
#include <vector>

#include "platform/form.h"
#include "puzzle.h"

class QFrame;
class QPushButton;

class pouss : public Form {
    Q_OBJECT
public:
    pouss();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void Command1_Click();  // "Go !"
    void cmdClose_Click();  // "OFF"
    void c1_Click();        // "Image"
    void cmdNum_Click(int index);
    int lequel(int cell) const { return puzzle.lequel(cell); }
    void melange();
    void ordonne();

    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    sliding::Puzzle puzzle;
    QFrame* Frame1 = nullptr;
    QPushButton *Command1 = nullptr, *c1 = nullptr, *cmdClose = nullptr;
    std::vector<QPushButton*> cmdNum;  // 1..64; index 0 unused

private:
    void resetFaces();
    void placeTiles();
};
