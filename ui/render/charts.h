#pragma once
// The program's charts, painted by hand with QPainter: horizontal bars, a line
// over time and stacked columns. Each routine first lays the chart out (the
// layout is what the tests check) and then paints that layout, so the window
// and the printed page share one drawing. Qt Charts is not used: it would load
// its OpenGL libraries at every start.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QFontMetricsF;
class QPainter;

namespace zentora {

// An axis of whole numbers from 0: its step and its end.
struct AxisScale {
    int step = 1;
    int end = 1;
};
// Steps of 1, 2, 5, 10, 20, 50 ..., at most about six, ending at or above the
// largest value (at least 1).
AxisScale scaleFor(int largest);

// Numbers on the axes and at the bars are whole, followed by the suffix (" %").
QString chartNumber(double value, const QString& suffix);

// Horizontal bars: a label on the left of each, the value written after it.
struct BarChartData {
    QStringList labels;
    std::vector<std::optional<double>> values;  // none: no bar and no figure
    AxisScale scale;
    QString suffix;
    std::vector<int> groupStarts;  // rows that begin a new group, set off by a gap
    QColor colour = QColor(200, 60, 40);
    bool operator==(const BarChartData&) const = default;
};

struct BarChartLayout {
    qreal labelWidth = 0;          // the label column, from the area's left
    QRectF plot;                   // from value 0 to the scale's end
    std::vector<QRectF> rows;      // each bar's band, across the whole area
    std::vector<QRectF> bars;      // empty where there is no value
    qreal axisY = 0;               // the value axis; its numbers beneath
};
BarChartLayout layOutBarChart(const QFontMetricsF& metrics, const QRectF& area, const BarChartData& data);
void paintBarChart(QPainter& painter, const QRectF& area, const BarChartData& data, const QFont& font);

// A line through values in order (the x axis is their order, not their time),
// each point labelled beneath when its label finds room.
struct LineChartData {
    QStringList labels;
    std::vector<double> values;
    AxisScale scale;
    QString suffix;
    QString xTitle, yTitle;
    bool operator==(const LineChartData&) const = default;
};

struct LineChartLayout {
    QRectF plot;
    std::vector<QPointF> points;
    std::vector<int> labelled;       // the points whose labels are written
    std::vector<QRectF> labelRects;  // where those labels go, in the same order
    bool markers = false;            // a mark at each point, while they stand apart
};
LineChartLayout layOutLineChart(const QFontMetricsF& metrics, const QRectF& area, const LineChartData& data);
void paintLineChart(QPainter& painter, const QRectF& area, const LineChartData& data, const QFont& font);
// The same with a layout made before for this area and font.
void paintLineChart(QPainter& painter, const QRectF& area, const LineChartData& data, const LineChartLayout& layout,
                    const QFont& font);

// Columns of stacked counts with a legend of the series beneath.
struct StackedChartData {
    QStringList columns;          // labels under the columns
    QStringList series;           // the legend, bottom of the stack first
    std::vector<QColor> colours;  // one per series
    std::vector<std::vector<int>> counts;  // [column][series]
    bool operator==(const StackedChartData&) const = default;
};

struct StackedChartLayout {
    QRectF plot;
    AxisScale scale;
    std::vector<std::vector<QRectF>> segments;  // [column][series], empty for 0
    std::vector<int> labelled;
    std::vector<QRectF> labelRects;
    std::vector<QRectF> legendSwatches;  // one per series
    std::vector<QRectF> legendTexts;
};
StackedChartLayout layOutStackedChart(const QFontMetricsF& metrics, const QRectF& area, const StackedChartData& data);
void paintStackedChart(QPainter& painter, const QRectF& area, const StackedChartData& data, const QFont& font);

// The widgets: a title above the chart, the figures as the accessible
// description for a screen reader.
class ChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChartWidget(const QString& title, QWidget* parent = nullptr);
    QString title() const { return title_; }
    // Where the chart goes inside the widget, under the title.
    QRectF chartArea() const;
    QSize sizeHint() const override { return {640, 420}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual void paintChart(QPainter& painter, const QRectF& area) = 0;

private:
    QString title_;
};

class BarChart : public ChartWidget {
    Q_OBJECT
public:
    using ChartWidget::ChartWidget;
    void setData(BarChartData data);
    const BarChartData& data() const { return data_; }
    QSize minimumSizeHint() const override;

protected:
    void paintChart(QPainter& painter, const QRectF& area) override;

private:
    BarChartData data_;
};

class LineChart : public ChartWidget {
    Q_OBJECT
public:
    using ChartWidget::ChartWidget;
    void setData(LineChartData data);
    const LineChartData& data() const { return data_; }

protected:
    void paintChart(QPainter& painter, const QRectF& area) override;

private:
    LineChartData data_;
    // A long history is measured once per size, not at every paint.
    QRectF laidOutArea_;
    LineChartLayout layout_;
};

class StackedChart : public ChartWidget {
    Q_OBJECT
public:
    using ChartWidget::ChartWidget;
    void setData(StackedChartData data);
    const StackedChartData& data() const { return data_; }

protected:
    void paintChart(QPainter& painter, const QRectF& area) override;

private:
    StackedChartData data_;
};

}  // namespace zentora
