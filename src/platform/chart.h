#pragma once
// The chart control of the plotter and the biorhythms: a grid of rows by columns of values,
// driven through a current row and column. Each column is drawn as one
// line series named by its column label, the rows along x with their row labels under the axis.
//
// Rows and columns count from 1. An operation the chart refuses (a row or column out of range,
// a value that is not a number in the user's format, a non-finite value) returns false and
// changes nothing, so callers can go on past it: that value is simply not drawn.
//
// Repainting: while it is on, changes are drawn together once control returns to the event
// loop; while it is off nothing is drawn, and turning it back on draws at once.
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "chart_drawing.h"

class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    // The row count is the owner's design: values and labels of rows that stay are kept.
    int RowCount() const { return rows_; }
    void setRowCount(int rows);
    // 0 empties the chart; new columns start at 0 with an empty label; fewer drop the last ones.
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    void setColumnCount(int columns);

    int Row() const { return row_; }
    bool setRow(int row);
    int Column() const { return column_; }
    bool setColumn(int column);

    // The current cell, as text in the user's number format ("" when it has no value).
    QString Data() const;
    bool setData(const QString& text);
    // Leaves the current cell without a value: a gap in its column's curve.
    bool clearData();
    QString RowLabel() const;
    bool setRowLabel(const QString& label);
    QString ColumnLabel() const;
    bool setColumnLabel(const QString& label);

    bool Repaint() const { return repaint_; }
    void setRepaint(bool on);

    // Reading any cell (0 outside the grid or without a value), for owners and tests.
    double value(int row, int column) const;
    bool hasValue(int row, int column) const;
    QString rowLabel(int row) const;
    QString columnLabel(int column) const;

    // The drawing: one series per column, as last drawn (null without the charts library).
    QChart* chart() const;
    int drawCount() const { return draws_; }
    // Draws the grid now (normally done when control returns to the event loop).
    void redraw();

private:
    using ColumnData = ChartDrawing::Column;
    void changed();
    bool validCell() const;

    int rows_ = 0;
    int row_ = 1;
    int column_ = 1;
    std::vector<ColumnData> columns_;
    std::vector<QString> rowLabels_;
    bool repaint_ = true;
    int draws_ = 0;
    QTimer pending_;
    std::unique_ptr<ChartDrawing> drawing_;
};
