#include "chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "vbconv.h"

namespace {
// Beyond this many curves the legend would squeeze the plot to nothing.
constexpr int kMaxLegendEntries = 12;
// About this many labels along the x axis.
constexpr int kXLabels = 10;
}  // namespace

Chart::Chart(QWidget* parent) : QWidget(parent) {
    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignBottom);
    chart_->setMargins(QMargins(4, 10, 12, 4));
    chart_->setLocalizeNumbers(true);
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    chart_->setBackgroundRoundness(0);
    xAxis_ = new QCategoryAxis;
    xAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    yAxis_ = new QValueAxis;
    yAxis_->setLabelFormat(QStringLiteral("%.4g"));
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(yAxis_, Qt::AlignLeft);
    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &Chart::redraw);
    redraw();
}

void Chart::setRowCount(int rows) {
    rows_ = std::max(0, rows);
    rowLabels_.resize(rows_);
    for (auto& c : columns_) c.values.resize(rows_, 0.0);
    row_ = std::clamp(row_, 1, std::max(1, rows_));
    changed();
}

void Chart::setColumnCount(int columns) {
    columns = std::max(0, columns);
    columns_.resize(columns);
    for (auto& c : columns_) c.values.resize(rows_, 0.0);
    column_ = std::clamp(column_, 1, std::max(1, columns));
    changed();
}

bool Chart::setRow(int row) {
    if (row < 1 || row > rows_) return false;
    row_ = row;
    return true;
}

bool Chart::setColumn(int column) {
    if (column < 1 || column > ColumnCount()) return false;
    column_ = column;
    return true;
}

bool Chart::validCell() const {
    return row_ >= 1 && row_ <= rows_ && column_ >= 1 && column_ <= ColumnCount();
}

QString Chart::Data() const { return validCell() ? vb::Str(value(row_, column_)) : QString(); }

bool Chart::setData(const QString& text) {
    if (!validCell()) return false;
    const auto v = vb::CDbl(text);
    if (!v || !vb::finite(*v)) return false;
    columns_[column_ - 1].values[row_ - 1] = *v;
    changed();
    return true;
}

QString Chart::RowLabel() const { return rowLabel(row_); }

bool Chart::setRowLabel(const QString& label) {
    if (row_ < 1 || row_ > rows_) return false;
    rowLabels_[row_ - 1] = label;
    changed();
    return true;
}

QString Chart::ColumnLabel() const { return columnLabel(column_); }

bool Chart::setColumnLabel(const QString& label) {
    if (column_ < 1 || column_ > ColumnCount()) return false;
    columns_[column_ - 1].label = label;
    changed();
    return true;
}

void Chart::setRepaint(bool on) {
    if (on == repaint_) return;
    repaint_ = on;
    if (on) redraw();
}

double Chart::value(int row, int column) const {
    if (row < 1 || row > rows_ || column < 1 || column > ColumnCount()) return 0;
    return columns_[column - 1].values[row - 1];
}

QString Chart::rowLabel(int row) const { return row >= 1 && row <= rows_ ? rowLabels_[row - 1] : QString(); }

QString Chart::columnLabel(int column) const {
    return column >= 1 && column <= ColumnCount() ? columns_[column - 1].label : QString();
}

void Chart::changed() {
    if (repaint_ && !pending_.isActive()) pending_.start();
}

void Chart::redraw() {
    pending_.stop();
    ++draws_;
    chart_->removeAllSeries();
    // The user's number format, as the cells are written: no thousands separators.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    chart_->setLocale(locale);

    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    bool anyLabel = false;
    std::vector<QLineSeries*> series;
    for (const auto& c : columns_) {
        auto* s = new QLineSeries;
        s->setName(c.label);
        anyLabel = anyLabel || !c.label.isEmpty();
        QList<QPointF> points;
        points.reserve(rows_);
        for (int r = 0; r < rows_; ++r) {
            points.append(QPointF(r + 1, c.values[r]));
            lo = std::min(lo, c.values[r]);
            hi = std::max(hi, c.values[r]);
        }
        s->replace(points);
        chart_->addSeries(s);
        series.push_back(s);
    }

    // The axes stay for the chart's life: removing and deleting them leaves their labels drawn.
    QCategoryAxis* ax = xAxis_;
    for (const QString& l : ax->categoriesLabels()) ax->remove(l);
    ax->setRange(1, std::max(2, rows_));
    ax->setStartValue(1);
    const int step = std::max(1, rows_ / kXLabels);
    QStringList used;
    for (int r = 1; r <= rows_; r += step) {
        // Labels of a category axis must differ; a repeated or empty one is left out.
        const QString l = rowLabels_[r - 1];
        if (l.isEmpty() || used.contains(l)) continue;
        used << l;
        ax->append(l, r);
    }
    QValueAxis* ay = yAxis_;
    ay->setTickCount(5);
    if (!(lo <= hi)) lo = -1, hi = 1;
    // The axis places tick k at min + k * (max - min) / (ticks - 1): with five ticks, ends past an
    // eighth of the largest double overflow that product and the labels read "inf". Bigger values
    // leave the plot.
    constexpr double kLimit = std::numeric_limits<double>::max() / 16;
    lo = std::clamp(lo, -kLimit, kLimit);
    hi = std::clamp(hi, -kLimit, kLimit);
    if (lo == hi) {
        const double pad = std::max(1.0, std::abs(lo) / 100);  // 1 is lost in the rounding of huge values
        lo -= pad;
        hi += pad;
    }
    ay->setRange(lo, hi);
    ay->applyNiceNumbers();
    for (auto* s : series) {
        s->attachAxis(ax);
        s->attachAxis(ay);
    }
    chart_->legend()->setVisible(anyLabel && ColumnCount() <= kMaxLegendEntries);
}
