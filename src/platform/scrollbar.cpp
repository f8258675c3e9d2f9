/*
 * Wraps a QScrollBar whose inner range always runs from 0 to |Max - Min|, mapping values to
 * positions so that Min may exceed Max. Setters store the new state and call sync, which pushes
 * range, steps and position into the inner bar. User drags come back through userMoved, and Change
 * is emitted only for a real change.
 */
#include "scrollbar.h"

#include <QScrollBar>
#include <algorithm>

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), bar_(new QScrollBar(orientation, this)) {
    bar_->setFocusPolicy(Qt::NoFocus);
    sync();
    connect(bar_, &QScrollBar::valueChanged, this, &ScrollBar::userMoved);
}

bool ScrollBar::inRange(int v) const { return v >= std::min(min_, max_) && v <= std::max(min_, max_); }

// The bar inside runs from 0 at the Min end to |Max - Min| at the Max end.
int ScrollBar::toPosition(int value) const { return min_ <= max_ ? value - min_ : min_ - value; }
// Example: with Min 10 and Max 0, value 7 sits at position 3, and position 3 maps back to 7.
int ScrollBar::fromPosition(int pos) const { return min_ <= max_ ? min_ + pos : min_ - pos; }

bool ScrollBar::setValue(int v) {
    if (!inRange(v)) return false;
    if (v == value_) return true;
    value_ = v;
    sync();
    emit Change();
    return true;
}

void ScrollBar::setRange(int min, int max) {
    min_ = min;
    max_ = max;
    // Example: narrowing the range to 0..5 with value 8 brings the value to 5, and Change fires.
    const int v = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
    const bool changed = v != value_;
    value_ = v;
    sync();
    if (changed) emit Change();
}

void ScrollBar::setMin(int v) { setRange(v, max_); }
void ScrollBar::setMax(int v) { setRange(min_, v); }

void ScrollBar::setSmallChange(int v) {
    // A step below 1 is ignored and the old one kept.
    if (v < 1) return;
    small_ = v;
    sync();
}

void ScrollBar::setLargeChange(int v) {
    if (v < 1) return;
    large_ = v;
    sync();
}

void ScrollBar::sync() {
    syncing_ = true;
    bar_->setRange(0, std::abs(max_ - min_));
    bar_->setSingleStep(small_);
    bar_->setPageStep(large_);
    bar_->setValue(toPosition(value_));
    syncing_ = false;
}

void ScrollBar::userMoved(int pos) {
    // During sync the inner bar can pass through intermediate positions (its setRange may clamp
    // before the new position is set); taking them would overwrite value_ and emit a spurious
    // Change.
    if (syncing_) return;
    const int v = fromPosition(pos);
    if (v == value_) return;
    value_ = v;
    emit Change();
}

void ScrollBar::resizeEvent(QResizeEvent*) { bar_->setGeometry(rect()); }
