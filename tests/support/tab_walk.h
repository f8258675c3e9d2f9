#pragma once
// Walks a window with Tab as a user does, and tells what the user sees of a control.
#include <QList>

class QWidget;

// The controls that Tab (Shift+Tab where `forward` is false) stops at from `start`, in order, each
// key sent to the focused control; the walk ends where the focus comes back to `start` (the last
// stop is then `start`), stands still, or after `limit` keys.
QList<QWidget*> tabStops(QWidget* start, bool forward, int limit = 400);

// Whether the user sees the middle of `w`: shown, inside its window, and the control found there
// (what a click would reach) is `w` or a part of it.
bool userSees(const QWidget* w);

// The objectNames of `stops` (of the nearest named control), for messages.
QString names(const QList<QWidget*>& stops);
