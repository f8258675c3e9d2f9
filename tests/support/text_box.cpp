#include "text_box.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>

bool showsItsStart(QLineEdit* box) {
    const QString text = box->text();
    const QFontMetrics fm(box->font());
    // The leading characters that take at most half the box: whole in view when it shows its start.
    int n = 0;
    while (n < text.size() && fm.horizontalAdvance(text.left(n + 1)) <= box->width() / 2) ++n;
    if (n == 0) return false;
    QLineEdit probe;
    probe.setFont(box->font());
    probe.setPalette(box->palette());
    probe.setStyleSheet(box->styleSheet());
    probe.setFrame(box->hasFrame());
    probe.setReadOnly(box->isReadOnly());
    probe.setTextMargins(box->textMargins());
    probe.setAlignment(Qt::AlignLeft | (box->alignment() & Qt::AlignVertical_Mask));
    probe.resize(box->size());
    probe.setText(text.left(n));
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = probe.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Inside the frame (its corners show the window behind), up to where the next character may begin.
    const QRect inside(2, 2, fm.horizontalAdvance(text.left(n)) - 2, box->height() - 4);
    return shown.copy(inside) == expected.copy(inside);
}
