/*
 * Stops a paste from an empty clipboard or selection in editable multi-line text boxes, whether it
 * comes from a key, the middle button or the context menu. emptyPaste tells the caller which key
 * and mouse events to drop. guardMenuPaste replaces the menu's Paste with one that checks again
 * when chosen. Both find the box through editableMultiLineBox and judge emptiness through
 * nothingToPaste.
 */
#include "paste_guard.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace vb {
namespace {
// The editable multi-line box that `o` is, or whose viewport it is; null for anything else.
QAbstractScrollArea* editableMultiLineBox(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return nullptr;
    // Mouse and key events reach a scroll area's viewport, so the viewport is taken back to the
    // box that owns it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w) w = area;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->isReadOnly() ? nullptr : plain;
    if (auto* rich = qobject_cast<QTextEdit*>(w)) return rich->isReadOnly() ? nullptr : rich;
    return nullptr;
}

bool nothingToPaste(QClipboard::Mode mode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    // No data, no format or no text all count as empty, so image-only contents paste nothing too.
    return !data || data->formats().isEmpty() || data->text().isEmpty();
}
}  // namespace

std::optional<QClipboard::Mode> pasteSource(const QKeyEvent* e) {
    if (!e->matches(QKeySequence::Paste)) return std::nullopt;
    // As Qt's text controls and line edits decide it: these exact modifiers, no keypad flag.
    if (QGuiApplication::clipboard()->supportsSelection() &&
        e->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && e->key() == Qt::Key_Insert)
        return QClipboard::Selection;
    return QClipboard::Clipboard;
}

QString pasteText(QClipboard::Mode mode) { return nothingToPaste(mode) ? QString() : QGuiApplication::clipboard()->text(mode); }

bool emptyPaste(QObject* receiver, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        if (!editableMultiLineBox(receiver)) return false;
        const auto source = pasteSource(static_cast<QKeyEvent*>(e));
        // A paste key with text passes, and so does any key that is not a paste key (no source).
        return source && nothingToPaste(*source);
    }
    // The middle button pastes the selection on release, and only where the platform has one.
    if (e->type() == QEvent::MouseButtonRelease)
        return static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton && editableMultiLineBox(receiver) &&
               QGuiApplication::clipboard()->supportsSelection() && nothingToPaste(QClipboard::Selection);
    return false;
}

// The menu's Paste was enabled for what the clipboard held when the menu opened.
void guardMenuPaste(QObject* receiver, QEvent* e) {
    if (e->type() != QEvent::Show) return;
    auto* menu = qobject_cast<QMenu*>(receiver);
    if (!menu) return;
    QPointer<QAbstractScrollArea> box = editableMultiLineBox(menu->parentWidget());
    if (!box) return;
    for (QAction* paste : menu->actions()) {
        if (paste->objectName() != QLatin1String("edit-paste")) continue;
        // The copy keeps the original's name, icon, text and enabled state, and takes its place in
        // the menu.
        auto* guarded = new QAction(paste->icon(), paste->text(), menu);
        guarded->setObjectName(paste->objectName());
        guarded->setEnabled(paste->isEnabled());
        QObject::connect(guarded, &QAction::triggered, box, [box] {
            // The clipboard is checked again when Paste is chosen, and the QPointer skips a box
            // deleted since the menu opened.
            if (box && !nothingToPaste(QClipboard::Clipboard)) QMetaObject::invokeMethod(box, "paste");
        });
        menu->insertAction(paste, guarded);
        menu->removeAction(paste);
    }
}

}  // namespace vb
