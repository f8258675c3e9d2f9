#pragma once
// MsgBox and InputBox. Tests install a handler that answers from a prepared queue,
// so no test ever waits on a modal dialog.
#include <QString>
#include <functional>
#include <optional>

namespace vb {

enum MsgBoxStyle {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The application title used as the default dialog title ("Tabulor").
QString appTitle();
void setAppTitle(const QString& title);

int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});
// The text typed, or "" when cancelled.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& def = {});

struct DialogCall {
    bool input = false;  // InputBox rather than MsgBox
    QString prompt, title, def;
    int style = 0;
};
// What a handler answers: the MsgBox result, or the InputBox text (cancel: empty).
struct DialogAnswer {
    int result = vbOK;
    QString text;
};
using DialogHandler = std::function<DialogAnswer(const DialogCall&)>;
void setDialogHandler(DialogHandler handler);

}  // namespace vb
