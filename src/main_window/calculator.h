#pragma once
// The main window.
#include "app/form.h"

class ImageControl;
class QCheckBox;
class QComboBox;
class QLabel;

class Calculator : public Form {
    Q_OBJECT
public:
    Calculator();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    ImageControl* Image1 = nullptr;  // logo, outside the visible area
    QLabel* Label2 = nullptr;        // web address
    QComboBox* pr1 = nullptr;        // first names
    QCheckBox* os = nullptr;         // "Son"
};
