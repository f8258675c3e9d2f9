#pragma once
// The loto statistics window: the numbers 1 to 48 on three rings, coloured by how often they
// came out in the draws file "LOTO". Nothing in the program opens it.
#include <vector>

#include "platform/form.h"

class QLineEdit;
class QPushButton;
class ShapeCanvas;
class ShapeControl;

class loto : public Form {
    Q_OBJECT
public:
    loto();

    void Form_Load() override;
    void Command1_Click();

    // Further states for the screenshots.
    Q_INVOKABLE QStringList screen_views() const;
    Q_INVOKABLE void show_view(const QString& view);

    ShapeCanvas* surface = nullptr;
    ShapeControl* Shape[3] = {};
    std::vector<QLineEdit*> n;  // 1 to 48; the count is the "Tag" property
    QPushButton* Command1 = nullptr;

private:
    void colour(QLineEdit* box, int count);
};
