/*
 * Keeps the chart's grid as columns, each holding a label and one double per row, plus one label
 * per row, reached through a 1-based current row and column. Each edit goes through changed(),
 * which starts a zero-interval single-shot timer only while repainting is on, so many edits made
 * before control returns to the event loop cause one redraw. redraw stops that timer, counts the
 * draw, and hands the whole grid to the drawing made by the charts plugin, if the plugin gave one.
 */
#include "chart.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "plugins.h"
#include "vbconv.h"

Chart::Chart(QWidget* parent) : QWidget(parent) {
    // Without the plugin's entry point drawing_ stays null: the grid still keeps its values and
    // draws are still counted, but nothing is shown.
    if (auto make = vb::pluginFunction<MakeChartDrawing>("charts", kMakeChartDrawing)) {
        drawing_.reset(make(this));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(drawing_->view());
        // It shows no focus mark, so it takes no focus: no Tab stop, nothing from a click.
        drawing_->view()->setFocusPolicy(Qt::NoFocus);
    }
    pending_.setSingleShot(true);
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, &Chart::redraw);
    // The empty grid is drawn at once, so a new chart starts with a draw count of 1.
    redraw();
}

Chart::~Chart() = default;

QChart* Chart::chart() const { return drawing_ ? drawing_->chart() : nullptr; }

void Chart::setRowCount(int rows) {
    // A negative count is taken as 0; shrinking cuts values and labels from the end, and growing
    // adds 0.0 values and empty labels.
    rows_ = std::max(0, rows);
    rowLabels_.resize(rows_);
    for (auto& c : columns_) c.values.resize(rows_, 0.0);
    // The current row never drops below 1, even with no rows: with 3 rows and row 5 it becomes 3,
    // and with 0 rows it becomes 1, which validCell then refuses.
    row_ = std::clamp(row_, 1, std::max(1, rows_));
    changed();
}

void Chart::setColumnCount(int columns) {
    columns = std::max(0, columns);
    columns_.resize(columns);
    // Existing columns keep their values; new ones get one 0.0 for each of the current rows.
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

QString Chart::Data() const {
    return validCell() && hasValue(row_, column_) ? vb::Str(value(row_, column_)) : QString();
}

bool Chart::setData(const QString& text) {
    if (!validCell()) return false;
    const auto v = vb::CDbl(text);
    // A non-finite value is refused, so stored values stay finite or kGap, and NaN always means a
    // gap.
    if (!v || !vb::finite(*v)) return false;
    columns_[column_ - 1].values[row_ - 1] = *v;
    changed();
    return true;
}

bool Chart::clearData() {
    if (!validCell()) return false;
    // kGap is NaN, which hasValue detects with isnan, so Data then returns an empty string.
    columns_[column_ - 1].values[row_ - 1] = ChartDrawing::kGap;
    changed();
    return true;
}

QString Chart::RowLabel() const { return rowLabel(row_); }

bool Chart::setRowLabel(const QString& label) {
    // Only the row is checked, so a row label can be set even when the current column is out of
    // range.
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
    // Setting the same state does nothing; turning it on draws at once rather than waiting for the
    // event loop.
    if (on == repaint_) return;
    repaint_ = on;
    if (on) redraw();
}

double Chart::value(int row, int column) const {
    return hasValue(row, column) ? columns_[column - 1].values[row - 1] : 0;
}

bool Chart::hasValue(int row, int column) const {
    if (row < 1 || row > rows_ || column < 1 || column > ColumnCount()) return false;
    return !std::isnan(columns_[column - 1].values[row - 1]);
}

QString Chart::rowLabel(int row) const { return row >= 1 && row <= rows_ ? rowLabels_[row - 1] : QString(); }

QString Chart::columnLabel(int column) const {
    return column >= 1 && column <= ColumnCount() ? columns_[column - 1].label : QString();
}

void Chart::changed() {
    // While the timer is already running, more changes add nothing: they are all drawn by the
    // single timeout.
    if (repaint_ && !pending_.isActive()) pending_.start();
}

void Chart::redraw() {
    // Stopping the timer means a direct call also covers a pending timeout, so the grid is not
    // drawn a second time.
    pending_.stop();
    ++draws_;
    if (drawing_) drawing_->draw(columns_, rowLabels_, rows_);
}
