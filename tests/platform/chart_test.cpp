/*
 * Tests the Chart grid and how it is drawn. Cells are written through a current row and column:
 * setRow and setColumn choose the cell, and setData, clearData and the label setters act on it. A
 * refused call returns false and changes nothing. redraw turns each column into line series over
 * the rows. setRepaint decides whether changes are drawn from the event loop or held until
 * resumed. The last test installs a Qt message handler to catch any warning caused by extreme
 * values.
 */
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <cmath>

#include "platform/chart.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

class ChartTest : public AppFixture {
protected:
    // A 3 x 2 grid: column c, row r holds 10 c + r; rows labelled "r1".."r3".
    void fill(Chart& ch) {
        ch.setRowCount(3);
        ch.setColumnCount(2);
        for (int c = 1; c <= 2; ++c) {
            // fill leaves column 2 and row 3 current.
            ASSERT_TRUE(ch.setColumn(c));
            ASSERT_TRUE(ch.setColumnLabel(QStringLiteral("col%1").arg(c)));
            for (int r = 1; r <= 3; ++r) {
                ASSERT_TRUE(ch.setRow(r));
                ASSERT_TRUE(ch.setData(QString::number(10 * c + r)));
                ASSERT_TRUE(ch.setRowLabel(QStringLiteral("r%1").arg(r)));
            }
        }
    }
    static QList<QLineSeries*> series(const Chart& ch) {
        QList<QLineSeries*> out;
        for (auto* s : ch.chart()->series()) out << qobject_cast<QLineSeries*>(s);
        return out;
    }
};

TEST_F(ChartTest, CellsAreSetThroughTheCurrentRowAndColumn) {
    Chart ch;
    fill(ch);
    // value takes the row first: row 2 of column 1 is 10 * 1 + 2 = 12.
    EXPECT_EQ(ch.value(2, 1), 12);
    EXPECT_EQ(ch.value(3, 2), 23);
    // Column 2 is still current, so Data and both labels read row 2, column 2.
    ASSERT_TRUE(ch.setRow(2));
    EXPECT_EQ(ch.Data(), "22");
    EXPECT_EQ(ch.RowLabel(), "r2");
    EXPECT_EQ(ch.ColumnLabel(), "col2");

    // Refused operations change nothing.
    EXPECT_FALSE(ch.setRow(0));
    EXPECT_FALSE(ch.setRow(4));
    EXPECT_FALSE(ch.setColumn(3));
    EXPECT_EQ(ch.Row(), 2);
    EXPECT_EQ(ch.Column(), 2);
    // Empty text, trailing junk, an exponent beyond the double range and a decimal comma outside
    // the French locale are all refused, and the cell keeps 22.
    for (const char* bad : {"", "abc", "1.5x", "1E+400", "1,5"}) {
        EXPECT_FALSE(ch.setData(bad)) << bad;
        EXPECT_EQ(ch.value(2, 2), 22) << bad;
    }
    EXPECT_TRUE(ch.setData("-1.5E-05"));
    EXPECT_EQ(ch.value(2, 2), -1.5e-5);
    // Cells and labels outside the grid read as 0 and as empty text.
    EXPECT_EQ(ch.value(9, 9), 0);
    EXPECT_EQ(ch.rowLabel(0), "");
}

TEST_F(ChartTest, ValuesAreReadInTheUserFormat) {
    setLocale("fr_FR");
    Chart ch;
    ch.setRowCount(1);
    ch.setColumnCount(1);
    EXPECT_TRUE(ch.setData("2,5"));
    EXPECT_EQ(ch.value(1, 1), 2.5);
    EXPECT_TRUE(ch.setData("3.5"));  // "." is a decimal point there too
    // Data gives the stored value back in the user's format.
    EXPECT_EQ(ch.Data(), "3,5");
    EXPECT_FALSE(ch.setData("4,5x"));
    EXPECT_EQ(ch.Data(), "3,5");
}

TEST_F(ChartTest, ColumnCountEmptiesGrowsAndShrinks) {
    Chart ch;
    fill(ch);
    // Shrinking below the current column moves the current column to the last one left.
    ch.setColumnCount(1);
    EXPECT_EQ(ch.ColumnCount(), 1);
    EXPECT_EQ(ch.Column(), 1);
    EXPECT_EQ(ch.value(3, 1), 13);  // the first column stays
    ch.setColumnCount(2);
    EXPECT_EQ(ch.value(3, 2), 0);  // a new column starts empty
    EXPECT_EQ(ch.columnLabel(2), "");
    ch.setColumnCount(0);
    EXPECT_EQ(ch.ColumnCount(), 0);
    EXPECT_FALSE(ch.setColumn(1));
    EXPECT_FALSE(ch.setData("1"));
    EXPECT_FALSE(ch.setColumnLabel("x"));
    EXPECT_EQ(ch.rowLabel(2), "r2");  // row labels belong to the rows
    ASSERT_TRUE(ch.setRow(2));
    EXPECT_TRUE(ch.setRowLabel("again"));
    // Cutting rows keeps the labels of the rows that stay.
    ch.setRowCount(2);
    EXPECT_EQ(ch.rowLabel(2), "again");
    EXPECT_EQ(ch.rowLabel(3), "");
}

TEST_F(ChartTest, EachColumnIsDrawnAsASeriesNamedByItsLabel) {
    Chart ch;
    fill(ch);
    ch.redraw();
    const auto s = series(ch);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0]->name(), "col1");
    EXPECT_EQ(s[1]->name(), "col2");
    ASSERT_EQ(s[1]->count(), 3);
    // Points are (row number, value), so row 1 of column 2 is (1, 21).
    EXPECT_EQ(s[1]->at(0), QPointF(1, 21));
    EXPECT_EQ(s[1]->at(2), QPointF(3, 23));
    QCategoryAxis* x = nullptr;
    for (auto* a : ch.chart()->axes(Qt::Horizontal)) x = qobject_cast<QCategoryAxis*>(a);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->categoriesLabels(), QStringList({"r1", "r2", "r3"}));

    // A name longer than a legend's line is cut there; the column keeps its label.
    const QString line(120, QLatin1Char('x')), longer = line + QStringLiteral("+1");
    // 120 characters fit exactly. 122 are cut to 119 plus an ellipsis, 120 in all.
    for (const auto& [label, name] : {std::pair{line, line}, std::pair{longer, line.left(119) + QChar(0x2026)}}) {
        ch.setColumn(1);
        ch.setColumnLabel(label);
        ch.redraw();
        EXPECT_EQ(series(ch)[0]->name(), name);
        EXPECT_EQ(ch.columnLabel(1), label);
    }

    ch.setColumnCount(0);
    ch.redraw();
    EXPECT_TRUE(series(ch).isEmpty());
}

TEST_F(ChartTest, ACellWithoutValueBreaksItsCurve) {
    Chart ch;
    ch.show();  // legend markers are visible only on a shown chart
    ch.setRowCount(6);
    ch.setColumnCount(1);
    ch.setColumnLabel("f");
    for (int r = 1; r <= 6; ++r) {
        ASSERT_TRUE(ch.setRow(r));
        // Rows 2 and 5 are cleared rather than set, which leaves gaps.
        ASSERT_TRUE(r == 2 || r == 5 ? ch.clearData() : ch.setData(QString::number(r)));
    }
    ASSERT_TRUE(ch.setRow(2));
    EXPECT_EQ(ch.Data(), "");
    EXPECT_FALSE(ch.hasValue(2, 1));
    // A cleared cell has no value, yet reads back as 0 and empty text.
    EXPECT_EQ(ch.value(2, 1), 0);
    EXPECT_TRUE(ch.hasValue(3, 1));
    ch.redraw();
    // Runs 1 | 3 4 | 6: one curve in three pieces of one colour, named once.
    const auto s = series(ch);
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0]->name(), "f");
    EXPECT_EQ(s[0]->points(), QList<QPointF>({{1, 1}}));
    EXPECT_EQ(s[1]->points(), QList<QPointF>({{3, 3}, {4, 4}}));
    EXPECT_EQ(s[2]->points(), QList<QPointF>({{6, 6}}));
    EXPECT_TRUE(s[0]->pointsVisible());  // a lone point shows
    // Only the first piece carries the name, and all pieces share one pen colour.
    EXPECT_EQ(s[1]->pen().color(), s[0]->pen().color());
    QCoreApplication::processEvents();
    int shown = 0;
    for (auto* m : ch.chart()->legend()->markers()) shown += m->isVisible();
    // One visible marker means the legend lists the curve once, although it has three series.
    EXPECT_EQ(shown, 1);

    // A column without any value is still a (named, empty) curve.
    for (int r = 1; r <= 6; ++r) {
        ch.setRow(r);
        ch.clearData();
    }
    ch.redraw();
    ASSERT_EQ(series(ch).size(), 1);
    EXPECT_EQ(series(ch)[0]->count(), 0);
}

TEST_F(ChartTest, SuspendedRepaintDrawsOnceOnResume) {
    Chart ch;
    // Any draw queued by construction runs here, so before includes it.
    QCoreApplication::processEvents();
    const int before = ch.drawCount();
    ch.setRepaint(false);
    fill(ch);
    QCoreApplication::processEvents();
    // While repainting is suspended there is no draw and no series, even after events run.
    EXPECT_EQ(ch.drawCount(), before);
    EXPECT_TRUE(series(ch).isEmpty());
    ch.setRepaint(true);
    // Resuming draws at once, without waiting for the event loop.
    EXPECT_EQ(ch.drawCount(), before + 1);
    EXPECT_EQ(series(ch).size(), 2);

    // While repainting, many changes are drawn together once the event loop runs.
    ASSERT_TRUE(ch.setColumn(1));
    ASSERT_TRUE(ch.setRow(1));
    ASSERT_TRUE(ch.setData("7"));
    ASSERT_TRUE(ch.setData("8"));
    ch.setColumnCount(1);
    // The drop to one column is not drawn yet, so two series remain.
    EXPECT_EQ(series(ch).size(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(ch.drawCount(), before + 2);
    ASSERT_EQ(series(ch).size(), 1);
    // The two writes and the resize come together in one draw that shows the last value, 8.
    EXPECT_EQ(series(ch)[0]->at(0).y(), 8);
}

namespace {
// Points at the running case's list while its handler is installed, and is null otherwise so stray
// messages are dropped.
QStringList* chartWarnings = nullptr;
void keepChartWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (chartWarnings) chartWarnings->append(message);
}
}  // namespace

// Values at the ends of the double range: the value axis keeps a finite range, and neither the
// axis nor its labels are ever handed NaN or infinity.
TEST_F(ChartTest, ExtremeValuesKeepAFiniteAxis) {
    const struct {
        const char* name;
        std::vector<double> values;
    } cases[] = {
        {"both ends", {-1.79769313486231e308, 1.79769313486231e308}},
        {"one huge value", {1e308, 1e308}},
        {"the largest negative", {-1.79769313486231e308, -1.79769313486231e308}},
        {"huge and zero", {1e308, 0}},
    };
    for (const auto& c : cases) {
        QStringList warnings;
        chartWarnings = &warnings;
        // The handler ignores the message type, so any Qt message lands in the list.
        const QtMessageHandler previous = qInstallMessageHandler(keepChartWarning);
        {
            // The chart lives in its own block, so messages from its destruction are caught before
            // the previous handler is restored.
            Chart ch;
            ch.resize(400, 300);
            ch.setRowCount(static_cast<int>(c.values.size()));
            ch.setColumnCount(1);
            ch.setColumn(1);
            for (size_t r = 0; r < c.values.size(); ++r) {
                ch.setRow(static_cast<int>(r) + 1);
                // setData must accept vb::Str's text even at the edge of the double range.
                ASSERT_TRUE(ch.setData(vb::Str(c.values[r]))) << c.name;
            }
            ch.redraw();
            ch.grab();  // lays the axes and their labels out
            const auto axes = ch.chart()->axes(Qt::Vertical);
            ASSERT_EQ(axes.size(), 1);
            auto* ay = qobject_cast<QValueAxis*>(axes.front());
            ASSERT_NE(ay, nullptr);
            // For both ends of the range, the raw span 1.8e308 - (-1.8e308) is already infinite,
            // so the axis range must be narrower than the data's.
            EXPECT_TRUE(std::isfinite(ay->min()) && std::isfinite(ay->max())) << c.name;
            EXPECT_LT(ay->min(), ay->max()) << c.name;
            // Ticks stand at min + k * (max - min) / (ticks - 1).
            EXPECT_TRUE(std::isfinite((ay->max() - ay->min()) * (ay->tickCount() - 1))) << c.name;
        }
        qInstallMessageHandler(previous);
        chartWarnings = nullptr;
        // Any message at all fails the case and is printed with it.
        EXPECT_TRUE(warnings.isEmpty()) << c.name << ": " << warnings.join('\n').toStdString();
    }
}
