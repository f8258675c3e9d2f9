/*
 * Walks a window's focus chain by sending real Tab key clicks, tests whether a control's centre
 * can be seen and clicked by hit-testing its window, and turns lists of controls into readable
 * names for failure messages.
 */
#include "support/tab_walk.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

QList<QWidget*> tabStops(QWidget* start, bool forward, int limit) {
    start->setFocus(Qt::OtherFocusReason);
    QList<QWidget*> stops;
    for (int n = 0; n < limit; ++n) {
        QWidget* at = QApplication::focusWidget();
        if (!at) break;
        QTest::keyClick(at, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget* now = QApplication::focusWidget();
        // Stops when focus is lost or Tab leaves it in place; otherwise the loop would run to the
        // limit.
        if (!now || now == at) break;
        stops << now;
        if (now == start) break;
    }
    return stops;
}

bool userSees(const QWidget* w) {
    if (!w->isVisible()) return false;
    const QWidget* top = w->window();
    const QPoint middle = w->mapTo(top, w->rect().center());
    if (!top->rect().contains(middle)) return false;
    const QWidget* hit = top->childAt(middle);
    // A sibling or overlay found at the middle means the control is covered.
    return hit == w || (hit && w->isAncestorOf(hit));
}

QString names(const QList<QWidget*>& stops) {
    QStringList out;
    for (const QWidget* w : stops) {
        while (w && w->objectName().isEmpty()) w = w->parentWidget();
        out << (w ? w->objectName() : QStringLiteral("?"));
    }
    return out.join(QLatin1Char(' '));
}
