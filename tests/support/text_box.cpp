#include "text_box.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <algorithm>
#include <vector>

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

// The ink of a line edit's picture, column by column, inside its frame: what differs from its
// background, the colour most of it has.
static std::vector<int> inkColumns(QLineEdit* box) {
    const QImage im = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> seen;
    for (int x = 2; x < im.width() - 2; ++x)
        for (int y = 2; y < im.height() - 2; ++y) ++seen[im.pixel(x, y)];
    QRgb base = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > seen.value(base)) base = it.key();
    std::vector<int> ink(im.width(), 0);
    for (int x = 2; x < im.width() - 2; ++x)
        for (int y = 2; y < im.height() - 2; ++y)
            if (im.pixel(x, y) != base) ++ink[x];
    return ink;
}

// True when the box shows its whole text, last character included: the ink of the same text in
// the same font, in a box wide enough for it, appears whole in the box's picture.
bool showsWhole(QLineEdit* box) {
    QLineEdit wide;
    wide.setFont(box->font());
    wide.setFrame(box->hasFrame());
    wide.resize(2000, box->height());
    wide.setText(box->text());
    wide.setCursorPosition(0);
    const std::vector<int> all = inkColumns(&wide);
    int first = 0, last = static_cast<int>(all.size()) - 1;
    while (first < last && all[first] == 0) ++first;
    while (last > first && all[last] == 0) --last;
    const std::vector<int> word(all.begin() + first, all.begin() + last + 1);
    const std::vector<int> shown = inkColumns(box);
    return std::search(shown.begin(), shown.end(), word.begin(), word.end()) != shown.end();
}
