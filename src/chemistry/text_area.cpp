/*
 * Text gives the editor's LF line ends as CR LF, and setText turns each CR LF into LF before
 * setting.
 */
#include "text_area.h"

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent) {}

QString TextArea::Text() const {
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

void TextArea::setText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(t);
}
