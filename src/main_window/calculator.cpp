#include "calculator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <cmath>

#include "app/controls.h"
#include "app/module1.h"

Calculator::Calculator() : Form(QStringLiteral("Calculator")) {
    setCaption(QStringLiteral("Tabulor"));
    setClientTwips(6180, 5355);
    Image1 = add(new ImageControl, QStringLiteral("Image1"));
    place(Image1, 7000, 0, 1335, 975);
    Label2 = add(new QLabel, QStringLiteral("Label2"));
    place(Label2, 120, 4920, 3000, 255);
    pr1 = add(new QComboBox, QStringLiteral("pr1"));
    place(pr1, 120, 120, 2535, 315);
    os = add(new QCheckBox(QStringLiteral("Son")), QStringLiteral("os"));
    place(os, 4920, 4920, 1095, 255);
}

void Calculator::Form_Load() {
    Module1::charge_trad();
    Module1::pi = 4 * std::atan(1.0);
}

void Calculator::Form_Activate() {
    Module1::pi = 4 * std::atan(1.0);
    Module1::prep_form();
    Module1::main_ready = 1;
}

void Calculator::Form_Unload(int& Cancel) {
    (void)Cancel;
    if (Module1::recharge == 0) Forms::end_program();
}
