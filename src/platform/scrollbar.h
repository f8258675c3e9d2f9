#pragma once
// A scroll bar whose Min is at the left (or top) end and Max at the
// other, Min may exceed Max, and a value outside the range is refused (not clamped) without
// any event. Change fires only when the value really changes, by code or by the user.
#include <QWidget>

class QScrollBar;

class ScrollBar : public QWidget {
    Q_OBJECT
public:
    explicit ScrollBar(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    int Value() const { return value_; }
    // False, and nothing changed, when v lies outside Min..Max.
    bool setValue(int v);
    bool inRange(int v) const;

    int Min() const { return min_; }
    int Max() const { return max_; }
    // A new end that leaves the value outside the range brings the value to the nearest end.
    void setMin(int v);
    void setMax(int v);
    int SmallChange() const { return small_; }
    int LargeChange() const { return large_; }
    void setSmallChange(int v);
    void setLargeChange(int v);

    QScrollBar* bar() const { return bar_; }

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    int toPosition(int value) const;
    int fromPosition(int pos) const;
    void setRange(int min, int max);
    void sync();
    void userMoved(int pos);

    QScrollBar* bar_;
    int min_ = 0, max_ = 32767, value_ = 0, small_ = 1, large_ = 1;
    bool syncing_ = false;
};
