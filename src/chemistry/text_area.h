#pragma once
// A multi-line text box whose text reads and writes with CR LF line ends, those of the texts
// the window builds for it.
#include <QPlainTextEdit>

class TextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);
    QString Text() const;
    void setText(const QString& text);
};
