#pragma once
// The mouse as a window's handlers receive it: its button codes, the second press
// of a double click, and work that waits for the buttons' release.
#include <Qt>
#include <functional>

class QMouseEvent;
class QObject;
class QWidget;

namespace vb {

// Button codes: 1 left, 2 right, 4 middle, added together.
int mouseButton(Qt::MouseButtons b);

// Qt makes the second of two quick presses a double click and sends no press for it: a control
// of ours takes it as a press too (down, up and click follow as for any press), delivered to `w`
// through its window's event filters; the double click comes after it.
void pressAgain(QWidget* w, const QMouseEvent* doubleClick);

// Whether a mouse button is down now. When one is, `step` runs once they are all up again and
// the release has reached its widget (from the event loop, and only while `target` lives);
// when none is, nothing is kept and the caller goes on at once.
bool waitForRelease(QObject* target, std::function<void()> step);

}  // namespace vb
