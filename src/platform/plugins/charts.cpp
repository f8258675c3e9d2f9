// The charts library: draws a Chart's grid with Qt Charts.
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/chart_drawing.h"

namespace {
// Beyond this many curves the legend would squeeze the plot to nothing.
constexpr int kMaxLegendEntries = 12;
// About this many labels along the x axis.
constexpr int kXLabels = 10;
// A legend entry shows no more of its curve's name than a line holds: a name of thousands of
// characters (a long formula), laid out whole at every paint, holds the window for half a second.
constexpr int kLegendChars = 120;

QString legendName(const QString& label) {
    return label.size() <= kLegendChars ? label : label.left(kLegendChars - 1) + QChar(0x2026);
}

class QtChartDrawing : public ChartDrawing {
public:
    explicit QtChartDrawing(QWidget* parent) {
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
        view_ = new QChartView(chart_, parent);
        view_->setRenderHint(QPainter::Antialiasing);
        view_->setFrameShape(QFrame::NoFrame);
    }

    QWidget* view() override { return view_; }
    QChart* chart() override { return chart_; }

    void draw(const std::vector<Column>& columns, const std::vector<QString>& rowLabels, int rows) override {
        chart_->removeAllSeries();
        // The user's number format, as the cells are written: no thousands separators.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        chart_->setLocale(locale);

        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        bool anyLabel = false;
        std::vector<QLineSeries*> series;
        for (const auto& c : columns) {
            // One line series for each run of values between gaps; the first names the curve
            // and gives the others its colour.
            QLineSeries* first = nullptr;
            anyLabel = anyLabel || !c.label.isEmpty();
            for (int r = 0; r < rows || !first;) {
                while (r < rows && std::isnan(c.values[r])) ++r;
                QList<QPointF> points;
                for (; r < rows && !std::isnan(c.values[r]); ++r) {
                    points.append(QPointF(r + 1, c.values[r]));
                    lo = std::min(lo, c.values[r]);
                    hi = std::max(hi, c.values[r]);
                }
                if (points.isEmpty() && first) break;
                auto* s = new QLineSeries;
                s->replace(points);
                s->setPointsVisible(points.size() == 1);  // a lone point between gaps
                chart_->addSeries(s);
                series.push_back(s);
                if (!first) {
                    first = s;
                    s->setName(legendName(c.label));
                } else {
                    s->setPen(first->pen());
                    for (auto* m : chart_->legend()->markers(s)) m->setVisible(false);
                }
            }
        }

        // The axes stay for the chart's life: removing and deleting them leaves their labels drawn.
        QCategoryAxis* ax = xAxis_;
        for (const QString& l : ax->categoriesLabels()) ax->remove(l);
        ax->setRange(1, std::max(2, rows));
        ax->setStartValue(1);
        const int step = std::max(1, rows / kXLabels);
        QStringList used;
        for (int r = 1; r <= rows; r += step) {
            // Labels of a category axis must differ; a repeated or empty one is left out.
            const QString l = rowLabels[r - 1];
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
        chart_->legend()->setVisible(anyLabel && static_cast<int>(columns.size()) <= kMaxLegendEntries);
    }

private:
    QChart* chart_ = nullptr;
    QChartView* view_ = nullptr;
    QCategoryAxis* xAxis_ = nullptr;
    QValueAxis* yAxis_ = nullptr;
};
}  // namespace

extern "C" Q_DECL_EXPORT ChartDrawing* tabulor_make_chart_drawing(QWidget* parent) {
    return new QtChartDrawing(parent);
}
