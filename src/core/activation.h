#pragma once
// The common activation routine: styles a window's controls and, in English, translates them.
class Form;
class QWidget;

namespace Module1 {

void prep_form();
void prep_form(Form* form);  // the routine's work on a given window (the active one in use)
void static_edge(QWidget* control);

}  // namespace Module1
