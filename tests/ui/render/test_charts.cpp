// The painted charts: where the bars, the points and the labels go, and that
// the painting keeps to the area it is given.

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "ui/render/charts.h"

namespace zentora {
namespace {

QFont ChartFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(14);
    return f;
}

// True where anything but white was painted outside inner.
bool PaintedOutside(const QImage& image, const QRect& inner)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inner.contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

TEST(ChartScale, EndsAtOrAboveTheLargestInFewWholeSteps)
{
    const struct {
        int largest, step, end;
    } cases[] = {{0, 1, 1}, {1, 1, 1}, {6, 1, 6}, {7, 2, 8}, {12, 2, 12}, {13, 5, 15}, {31, 10, 40}, {999, 200, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        const AxisScale s = scaleFor(c.largest);
        EXPECT_EQ(s.step, c.step);
        EXPECT_EQ(s.end, c.end);
    }
}

BarChartData Bars()
{
    BarChartData data;
    data.labels = {QStringLiteral("Niveau 1 (4 svar)"), QStringLiteral("Molekylforbindelser (120 svar)"),
                   QStringLiteral("Skriv navnet (0 svar)"), QStringLiteral("Skriv formlen (9 svar)")};
    data.values = {25.0, 100.0, std::nullopt, 62.5};
    data.scale = {25, 100};
    data.suffix = QStringLiteral(" %");
    data.groupStarts = {0, 2};
    return data;
}

TEST(BarChartLayout, BarsAreProportionalAndTheLabelColumnHoldsTheWidestLabel)
{
    const QFontMetricsF metrics(ChartFont());
    const QRectF area(20, 10, 600, 300);
    const BarChartData data = Bars();
    const BarChartLayout layout = layOutBarChart(metrics, area, data);

    EXPECT_DOUBLE_EQ(layout.labelWidth, metrics.horizontalAdvance(data.labels[1]));
    EXPECT_GE(layout.plot.left(), area.left() + layout.labelWidth);
    ASSERT_EQ(layout.bars.size(), 4u);
    for (std::size_t i : {0u, 1u, 3u}) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(layout.bars[i].left(), layout.plot.left());
        EXPECT_NEAR(layout.bars[i].width(), layout.plot.width() * *data.values[i] / 100, 1e-9);
        EXPECT_TRUE(layout.rows[i].contains(layout.bars[i]));
    }
    EXPECT_TRUE(layout.bars[2].isEmpty());  // no answers, no bar
    // "100 %" after the longest bar still fits.
    EXPECT_LE(layout.bars[1].right() + metrics.horizontalAdvance(QStringLiteral("100 %")), area.right());
    // A new group starts after a gap; rows within a group touch.
    EXPECT_DOUBLE_EQ(layout.rows[1].top(), layout.rows[0].bottom());
    EXPECT_GT(layout.rows[2].top(), layout.rows[1].bottom() + 1);
    EXPECT_LE(layout.axisY, area.bottom());
}

TEST(BarChartPainting, StaysInItsAreaAndFillsTheBars)
{
    QImage image(660, 330, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect area(20, 10, 600, 300);
    const BarChartData data = Bars();
    {
        QPainter painter(&image);
        paintBarChart(painter, area, data, ChartFont());
    }
    EXPECT_FALSE(PaintedOutside(image, area.adjusted(-1, -1, 1, 1)));
    const BarChartLayout layout = layOutBarChart(QFontMetricsF(ChartFont(), &image), area, data);
    EXPECT_EQ(image.pixelColor(layout.bars[0].center().toPoint()), data.colour);
    // The widest label begins at the area's left edge: it is written whole.
    bool inked = false;
    const int y0 = static_cast<int>(layout.rows[1].top()), y1 = static_cast<int>(layout.rows[1].bottom());
    for (int y = y0; y < y1 && !inked; ++y)
        for (int x = area.left(); x < area.left() + 4; ++x) inked = inked || qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(inked);
}

LineChartData Line(int trainings)
{
    LineChartData data;
    for (int i = 0; i < trainings; ++i) {
        data.labels << QStringLiteral("%1/%2 2024").arg(i % 28 + 1).arg(i / 28 + 1);
        data.values.push_back(i % 2 == 0 ? 50.0 : 100.0);
    }
    data.scale = {25, 100};
    data.suffix = QStringLiteral(" %");
    data.xTitle = QStringLiteral("Træninger");
    data.yTitle = QStringLiteral("Point i procent");
    return data;
}

TEST(LineChartLayout, MapsOrderToWidthAndPercentToHeight)
{
    const QFontMetricsF metrics(ChartFont());
    const QRectF area(0, 0, 700, 400);
    const LineChartData data = Line(5);
    const LineChartLayout layout = layOutLineChart(metrics, area, data);
    ASSERT_EQ(layout.points.size(), 5u);
    EXPECT_TRUE(area.contains(layout.plot));
    EXPECT_DOUBLE_EQ(layout.points.front().x(), layout.plot.left());
    EXPECT_DOUBLE_EQ(layout.points.back().x(), layout.plot.right());
    EXPECT_DOUBLE_EQ(layout.points[2].x(), layout.plot.center().x());
    EXPECT_DOUBLE_EQ(layout.points[0].y(), layout.plot.center().y());  // 50 %
    EXPECT_NEAR(layout.points[1].y(), layout.plot.top(), 1e-9);        // 100 %
    EXPECT_TRUE(layout.markers);

    // A value out of range stays on the plot; a training alone stands in the middle.
    LineChartData one = Line(1);
    one.values = {130.0};
    const LineChartLayout single = layOutLineChart(metrics, area, one);
    ASSERT_EQ(single.points.size(), 1u);
    EXPECT_DOUBLE_EQ(single.points[0].x(), single.plot.center().x());
    EXPECT_NEAR(single.points[0].y(), single.plot.top(), 1e-9);
}

TEST(LineChartLayout, DateLabelsAreThinnedSoThatNoneOverlaps)
{
    const QFontMetricsF metrics(ChartFont());
    for (int trainings : {3, 40, 400}) {
        SCOPED_TRACE(trainings);
        const QRectF area(0, 0, 500, 300);
        const LineChartData data = Line(trainings);
        const LineChartLayout layout = layOutLineChart(metrics, area, data);
        ASSERT_FALSE(layout.labelled.empty());
        EXPECT_EQ(layout.labelled.front(), 0);
        ASSERT_EQ(layout.labelRects.size(), layout.labelled.size());
        for (std::size_t k = 0; k < layout.labelRects.size(); ++k) {
            EXPECT_TRUE(area.contains(layout.labelRects[k]));
            EXPECT_DOUBLE_EQ(layout.labelRects[k].center().x(), layout.points[layout.labelled[k]].x());
            if (k > 0) {
                EXPECT_LT(layout.labelRects[k - 1].right(), layout.labelRects[k].left());
            }
        }
        // A mark on each point while they stand apart, a bare line when they crowd.
        EXPECT_EQ(layout.markers, trainings <= 40);
        if (trainings == 3) {
            EXPECT_EQ(layout.labelled.size(), 3u);
        }
    }
    // Two trainings on one day: the date is written once.
    LineChartData sameDay = Line(2);
    sameDay.labels = {QStringLiteral("3/2 2024"), QStringLiteral("3/2 2024")};
    EXPECT_EQ(layOutLineChart(metrics, QRectF(0, 0, 500, 300), sameDay).labelled, std::vector<int>{0});
}

TEST(StackedChartLayout, StacksTheCountsAndKeepsLabelsAndLegendApart)
{
    const QFontMetricsF metrics(ChartFont());
    const QRectF area(0, 0, 520, 360);
    StackedChartData data;
    data.series = {QStringLiteral("Navne"), QStringLiteral("Romertal"), QStringLiteral("Talord"),
                   QStringLiteral("Antal og parenteser"), QStringLiteral("Store og små bogstaver"),
                   QStringLiteral("Stavning"), QStringLiteral("Andet")};
    data.colours.assign(7, Qt::black);
    for (int w = 0; w < 26; ++w) {
        data.columns << QStringLiteral("uge %1").arg(w + 1);
        data.counts.push_back({w % 3, 2, 0, 1, 0, 0, w == 5 ? 4 : 0});
    }
    const StackedChartLayout layout = layOutStackedChart(metrics, area, data);
    EXPECT_EQ(layout.scale.end, 10);  // the tallest column holds 2 + 2 + 1 + 4
    ASSERT_EQ(layout.segments.size(), 26u);
    const auto& week6 = layout.segments[5];
    EXPECT_DOUBLE_EQ(week6[0].bottom(), layout.plot.bottom());
    EXPECT_DOUBLE_EQ(week6[1].bottom(), week6[0].top());
    EXPECT_TRUE(week6[2].isEmpty());
    EXPECT_DOUBLE_EQ(week6[3].bottom(), week6[1].top());
    EXPECT_NEAR(week6[6].height(), layout.plot.height() * 4 / 10, 1e-9);
    EXPECT_NEAR(week6[6].top(), layout.plot.top() + layout.plot.height() / 10, 1e-9);

    for (std::size_t k = 1; k < layout.labelRects.size(); ++k)
        EXPECT_LT(layout.labelRects[k - 1].right(), layout.labelRects[k].left());
    ASSERT_EQ(layout.legendTexts.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_TRUE(area.contains(layout.legendTexts[i]));
        EXPECT_GT(layout.legendSwatches[i].top(), layout.plot.bottom());
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(layout.legendTexts[i].intersects(layout.legendTexts[j]));
    }
}

TEST(ChartWidgets, TellTheirFiguresToAScreenReader)
{
    BarChart bars(QStringLiteral("Rigtigt svar i første forsøg"));
    bars.setData(Bars());
    EXPECT_EQ(bars.accessibleName(), QStringLiteral("Rigtigt svar i første forsøg"));
    EXPECT_EQ(bars.accessibleDescription(),
              QStringLiteral("Niveau 1 (4 svar): 25 %, Molekylforbindelser (120 svar): 100 %, Skriv formlen (9 svar): 63 %"));

    LineChart line(QStringLiteral("Point"));
    LineChartData data = Line(2);
    data.values = {33.4, 80};
    line.setData(data);
    EXPECT_EQ(line.accessibleDescription(), QStringLiteral("1/1 2024: 33 %, 2/1 2024: 80 %"));

    StackedChart stacked(QStringLiteral("Fejltyper"));
    stacked.setData({{QStringLiteral("uge 1"), QStringLiteral("uge 2")},
                     {QStringLiteral("Navne"), QStringLiteral("Talord")},
                     {Qt::red, Qt::blue},
                     {{2, 0}, {1, 3}}});
    EXPECT_EQ(stacked.accessibleDescription(), QStringLiteral("uge 1: Navne 2; uge 2: Navne 1, Talord 3"));
}

}  // namespace
}  // namespace zentora
