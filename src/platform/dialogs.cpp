#include "dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "platform.h"

namespace vb {

namespace {
QString& title() {
    static QString t = QStringLiteral("Tabulor");
    return t;
}
DialogHandler& handler() {
    static DialogHandler h;
    return h;
}
}  // namespace

QString appTitle() { return title(); }
void setAppTitle(const QString& t) { title() = t; }
void setDialogHandler(DialogHandler h) { handler() = std::move(h); }

int MsgBox(const QString& prompt, int style, const QString& caption) {
    const QString t = caption.isEmpty() ? appTitle() : caption;
    if (handler()) {
        return handler()(DialogCall{false, prompt, t, {}, style}).result;
    }
    if (!haveGui()) return (style & 7) == vbOKOnly ? vbOK : vbCancel;
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(t);
    box.setText(prompt);
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { QMessageBox::StandardButton b; int result; };
    std::vector<B> buttons;
    switch (style & 7) {
    case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: buttons = {{QMessageBox::Ok, vbOK}}; break;
    }
    for (const auto& b : buttons) box.addButton(b.b);
    const size_t def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].b);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : buttons)
        if (b.b == clicked) return b.result;
    return buttons.size() == 1 ? vbOK : vbCancel;
}

QString InputBox(const QString& prompt, const QString& caption, const QString& def) {
    const QString t = caption.isEmpty() ? appTitle() : caption;
    if (handler()) {
        return handler()(DialogCall{true, prompt, t, def, 0}).text;
    }
    if (!haveGui()) return {};
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), t, prompt, QLineEdit::Normal, def, &ok);
    return ok ? text : QString();
}

}  // namespace vb
