#pragma once
// What draws a Chart's grid. It lives in the charts library (plugins/charts.cpp), loaded when
// the first chart is made.
#include <QString>
#include <limits>
#include <vector>

class QChart;
class QWidget;

class ChartDrawing {
public:
    // A cell without a value: the curve has a gap there.
    static constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
    struct Column {
        QString label;
        std::vector<double> values;  // finite, or kGap
    };
    virtual ~ChartDrawing() = default;
    virtual QWidget* view() = 0;
    virtual QChart* chart() = 0;
    // Draws every column as one curve over rows 1..rows, broken at its gaps, labels under the
    // x axis.
    virtual void draw(const std::vector<Column>& columns, const std::vector<QString>& rowLabels, int rows) = 0;
};

// The charts library's entry point: a drawing whose view is a child of `parent`.
using MakeChartDrawing = ChartDrawing* (*)(QWidget* parent);
inline constexpr const char* kMakeChartDrawing = "tabulor_make_chart_drawing";
