#pragma once
// Pastes that Qt 6.4 cannot survive. Its multi-line boxes end the program when they paste a
// clipboard or a selection that holds no format at all (no owner, as after a fresh login): such
// a paste, by a key, the middle button or the context menu, does nothing instead. Every paste
// that has a text goes on, from the source that Qt reads for it.
#include <QClipboard>
#include <QString>
#include <optional>

class QEvent;
class QKeyEvent;
class QObject;

namespace vb {

// Where Qt's boxes take the text of a paste key from: the selection for Ctrl+Shift+Insert on
// X11, the clipboard for Ctrl+V, Shift+Insert and the others; nothing for a key that is no paste.
std::optional<QClipboard::Mode> pasteSource(const QKeyEvent* e);
// The text that `mode` holds now; empty when it holds none or has no owner.
QString pasteText(QClipboard::Mode mode);

// True when `e`, about to reach `receiver`, would make a multi-line box paste nothing: the
// caller drops it.
bool emptyPaste(QObject* receiver, QEvent* e);
// On the show of a multi-line box's context menu: its Paste pastes only what the clipboard
// still holds when it is chosen.
void guardMenuPaste(QObject* receiver, QEvent* e);

}  // namespace vb
