#include "ui/render/charts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace zentora {

AxisScale scaleFor(int largest)
{
    largest = std::max(largest, 1);
    for (int base = 1;; base *= 10) {
        for (int m : {1, 2, 5}) {
            const int step = base * m;
            if (largest <= step * 6) return {step, (largest + step - 1) / step * step};
        }
    }
}

QString chartNumber(double value, const QString& suffix)
{
    return QString::number(static_cast<long long>(std::llround(value))) + suffix;
}

namespace {

const QColor GridColour(210, 210, 210);

// Each text measured once: a long history repeats its dates, and measuring
// shapes the text.
qreal Widest(const QFontMetricsF& metrics, const QStringList& texts)
{
    qreal widest = 0;
    QSet<QString> measured;
    for (const QString& t : texts) {
        if (measured.contains(t)) continue;
        measured.insert(t);
        widest = std::max(widest, metrics.horizontalAdvance(t));
    }
    return widest;
}

QStringList Ticks(const AxisScale& scale, const QString& suffix)
{
    QStringList ticks;
    for (int v = 0; v <= scale.end; v += std::max(scale.step, 1)) ticks << chartNumber(v, suffix);
    return ticks;
}

// Labels under points spaced evenly: every n-th, so that none overlaps the
// next, and a label the same as the last one written is left out.
void ThinLabels(const QFontMetricsF& metrics, const QStringList& labels, qreal widest, const std::vector<qreal>& centres,
                qreal spacing, qreal y, std::vector<int>& labelled, std::vector<QRectF>& rects)
{
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("M"));
    const int every = spacing <= 0 ? 1 : std::max(1, static_cast<int>(std::ceil((widest + gap) / spacing)));
    QString last;
    for (int i = 0; i < static_cast<int>(centres.size()); i += every) {
        const QString& text = labels.value(i);
        if (text.isEmpty() || text == last) continue;
        const qreal width = metrics.horizontalAdvance(text);
        labelled.push_back(i);
        rects.emplace_back(centres[static_cast<std::size_t>(i)] - width / 2, y, width, metrics.height());
        last = text;
    }
}

void PaintValueGrid(QPainter& painter, const QRectF& plot, const AxisScale& scale, const QString& suffix, qreal gap)
{
    const qreal line = QFontMetricsF(painter.font(), painter.device()).height();
    for (int v = 0; v <= scale.end; v += std::max(scale.step, 1)) {
        const qreal y = plot.bottom() - plot.height() * v / scale.end;
        painter.setPen(QPen(v == 0 ? Qt::black : GridColour, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(plot.left() - gap * 0.5 - 1000, y - line / 2, 1000, line), Qt::AlignRight | Qt::AlignVCenter,
                         chartNumber(v, suffix));
    }
}

}  // namespace

BarChartLayout layOutBarChart(const QFontMetricsF& metrics, const QRectF& area, const BarChartData& data)
{
    BarChartLayout layout;
    const qreal line = metrics.height();
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("M"));
    const AxisScale scale{std::max(data.scale.step, 1), std::max(data.scale.end, 1)};
    layout.labelWidth = Widest(metrics, data.labels);
    QStringList figures;
    for (const auto& v : data.values)
        if (v) figures << chartNumber(*v, data.suffix);
    const qreal left = area.left() + layout.labelWidth + gap;
    // Room for the figure after the longest bar and for half the axis's last number.
    const qreal rightMargin =
        std::max(Widest(metrics, figures) + gap, metrics.horizontalAdvance(chartNumber(scale.end, data.suffix)) / 2);
    const qreal right = std::max(left + 1, area.right() - rightMargin);

    const std::size_t n = static_cast<std::size_t>(data.labels.size());
    std::size_t gaps = 0;
    for (int start : data.groupStarts)
        if (start > 0 && start < static_cast<int>(n)) ++gaps;
    const qreal units = static_cast<qreal>(n) + 0.5 * static_cast<qreal>(gaps);
    const qreal room = area.height() - line * 1.3;
    // Bars no thicker than a few lines: a short list stays a list.
    const qreal rowHeight = units > 0 ? std::min(room / units, line * 2.4) : 0;
    layout.axisY = area.top() + rowHeight * units;
    layout.plot = QRectF(left, area.top(), right - left, layout.axisY - area.top());

    qreal top = area.top();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && std::find(data.groupStarts.begin(), data.groupStarts.end(), static_cast<int>(i)) != data.groupStarts.end())
            top += rowHeight * 0.5;
        layout.rows.emplace_back(area.left(), top, area.width(), rowHeight);
        const std::optional<double> v = i < data.values.size() ? data.values[i] : std::nullopt;
        if (v && *v > 0) {
            const qreal length = (right - left) * std::clamp(*v, 0.0, static_cast<double>(scale.end)) / scale.end;
            layout.bars.emplace_back(left, top + rowHeight * 0.2, length, rowHeight * 0.6);
        } else {
            layout.bars.emplace_back();
        }
        top += rowHeight;
    }
    return layout;
}

void paintBarChart(QPainter& painter, const QRectF& area, const BarChartData& data, const QFont& font)
{
    painter.save();
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const BarChartLayout layout = layOutBarChart(metrics, area, data);
    const qreal line = metrics.height();
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("M"));
    const AxisScale scale{std::max(data.scale.step, 1), std::max(data.scale.end, 1)};
    const QRectF& plot = layout.plot;

    for (int v = 0; v <= scale.end; v += scale.step) {
        const qreal x = plot.left() + plot.width() * v / scale.end;
        painter.setPen(QPen(v == 0 ? Qt::black : GridColour, 0));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, layout.axisY));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x - gap * 3, layout.axisY + line * 0.2, gap * 6, line), Qt::AlignHCenter | Qt::AlignTop,
                         chartNumber(v, data.suffix));
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(QPointF(plot.left(), layout.axisY), QPointF(plot.right(), layout.axisY));

    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        const QRectF& row = layout.rows[i];
        painter.setPen(Qt::black);
        painter.drawText(QRectF(row.left(), row.top(), layout.labelWidth, row.height()), Qt::AlignRight | Qt::AlignVCenter,
                         data.labels[static_cast<int>(i)]);
        const std::optional<double> v = i < data.values.size() ? data.values[i] : std::nullopt;
        if (!v) continue;
        const QRectF& bar = layout.bars[i];
        if (!bar.isEmpty()) painter.fillRect(bar, data.colour);
        const qreal end = bar.isEmpty() ? plot.left() : bar.right();
        painter.drawText(QRectF(end + gap * 0.4, row.top(), area.right() - end, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, chartNumber(*v, data.suffix));
    }
    painter.restore();
}

LineChartLayout layOutLineChart(const QFontMetricsF& metrics, const QRectF& area, const LineChartData& data)
{
    LineChartLayout layout;
    const qreal line = metrics.height();
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("M"));
    const AxisScale scale{std::max(data.scale.step, 1), std::max(data.scale.end, 1)};
    const qreal titleColumn = data.yTitle.isEmpty() ? 0 : line * 1.4;
    const qreal left = area.left() + titleColumn + Widest(metrics, Ticks(scale, data.suffix)) + gap;
    const qreal widestLabel = Widest(metrics, data.labels);
    const qreal right = std::max(left + 1, area.right() - std::max(widestLabel / 2, gap));
    const qreal top = area.top() + line * 0.6;
    const qreal bottom = std::max(top + 1, area.bottom() - line * 1.4 - (data.xTitle.isEmpty() ? 0 : line * 1.4));
    layout.plot = QRectF(left, top, right - left, bottom - top);

    const std::size_t n = data.values.size();
    const qreal spacing = n > 1 ? layout.plot.width() / static_cast<qreal>(n - 1) : layout.plot.width();
    std::vector<qreal> xs;
    for (std::size_t i = 0; i < n; ++i) {
        // One training alone stands in the middle.
        const qreal x = n == 1 ? layout.plot.center().x() : left + spacing * static_cast<qreal>(i);
        const qreal v = std::clamp(data.values[i], 0.0, static_cast<double>(scale.end));
        layout.points.emplace_back(x, bottom - layout.plot.height() * v / scale.end);
        xs.push_back(x);
    }
    layout.markers = spacing >= 6;
    ThinLabels(metrics, data.labels, widestLabel, xs, spacing, bottom + line * 0.3, layout.labelled, layout.labelRects);
    return layout;
}

void paintLineChart(QPainter& painter, const QRectF& area, const LineChartData& data, const QFont& font)
{
    paintLineChart(painter, area, data, layOutLineChart(QFontMetricsF(font, painter.device()), area, data), font);
}

void paintLineChart(QPainter& painter, const QRectF& area, const LineChartData& data, const LineChartLayout& layout,
                    const QFont& font)
{
    painter.save();
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("M"));
    const QRectF& plot = layout.plot;
    const AxisScale scale{std::max(data.scale.step, 1), std::max(data.scale.end, 1)};

    PaintValueGrid(painter, plot, scale, data.suffix, gap);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    for (std::size_t k = 0; k < layout.labelled.size(); ++k) {
        const QPointF& p = layout.points[static_cast<std::size_t>(layout.labelled[k])];
        painter.drawLine(QPointF(p.x(), plot.bottom()), QPointF(p.x(), plot.bottom() + line * 0.25));
        painter.drawText(layout.labelRects[k], Qt::AlignCenter, data.labels[layout.labelled[k]]);
    }
    if (!data.xTitle.isEmpty())
        painter.drawText(QRectF(plot.left(), area.bottom() - line * 1.2, plot.width(), line), Qt::AlignCenter, data.xTitle);
    if (!data.yTitle.isEmpty()) {
        painter.save();
        painter.translate(area.left() + line * 0.6, plot.center().y());
        painter.rotate(-90);
        painter.drawText(QRectF(-plot.height() / 2 - line * 4, -line / 2, plot.height() + line * 8, line), Qt::AlignCenter,
                         data.yTitle);
        painter.restore();
    }

    const QColor colour(0, 114, 178);
    const auto& points = layout.points;
    if (layout.markers) {
        painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (points.size() > 1) painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    } else {
        // Thousands of points a few pixels apart: stroking them as one
        // polyline costs tens of milliseconds, segment by segment almost
        // nothing, and joins that close are not seen.
        painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        for (std::size_t i = 1; i < points.size(); ++i) painter.drawLine(points[i - 1], points[i]);
    }
    if (layout.markers || layout.points.size() == 1) {
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(colour);
        for (const QPointF& p : layout.points) painter.drawEllipse(p, 4, 4);
    }
    painter.restore();
}

StackedChartLayout layOutStackedChart(const QFontMetricsF& metrics, const QRectF& area, const StackedChartData& data)
{
    StackedChartLayout layout;
    const qreal line = metrics.height();
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("M"));
    int largest = 0;
    for (const auto& column : data.counts) {
        int total = 0;
        for (int c : column) total += c;
        largest = std::max(largest, total);
    }
    layout.scale = scaleFor(largest);

    // The legend flows in rows across the whole width.
    const qreal swatch = line * 0.8;
    qreal x = area.left(), rows = data.series.isEmpty() ? 0 : 1;
    std::vector<std::pair<qreal, int>> places;  // x and row of each entry
    for (const QString& name : data.series) {
        const qreal width = swatch + gap * 0.4 + metrics.horizontalAdvance(name);
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            ++rows;
        }
        places.emplace_back(x, static_cast<int>(rows) - 1);
        x += width + gap * 1.5;
    }
    const qreal legendTop = area.bottom() - rows * line * 1.3;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        const auto [left, row] = places[static_cast<std::size_t>(i)];
        const qreal y = legendTop + row * line * 1.3;
        layout.legendSwatches.emplace_back(left, y + (line - swatch) / 2, swatch, swatch);
        layout.legendTexts.emplace_back(left + swatch + gap * 0.4, y, metrics.horizontalAdvance(data.series[i]), line);
    }

    const qreal left = area.left() + metrics.horizontalAdvance(QString::number(layout.scale.end)) + gap;
    const qreal right = std::max(left + 1, area.right() - gap);
    const qreal top = area.top() + line * 0.6;
    const qreal bottom = std::max(top + 1, legendTop - line * 0.6 - line * 1.4);
    layout.plot = QRectF(left, top, right - left, bottom - top);

    const std::size_t n = data.counts.size();
    const qreal band = n > 0 ? layout.plot.width() / static_cast<qreal>(n) : 0;
    const qreal barWidth = std::min(band * 0.6, line * 4);
    std::vector<qreal> centres;
    for (std::size_t c = 0; c < n; ++c) {
        const qreal centre = left + band * (static_cast<qreal>(c) + 0.5);
        centres.push_back(centre);
        std::vector<QRectF> segments;
        qreal base = bottom;
        for (int count : data.counts[c]) {
            if (count <= 0) {
                segments.emplace_back();
                continue;
            }
            const qreal height = layout.plot.height() * count / layout.scale.end;
            segments.emplace_back(centre - barWidth / 2, base - height, barWidth, height);
            base -= height;
        }
        layout.segments.push_back(std::move(segments));
    }
    ThinLabels(metrics, data.columns, Widest(metrics, data.columns), centres, band, bottom + line * 0.3, layout.labelled, layout.labelRects);
    return layout;
}

void paintStackedChart(QPainter& painter, const QRectF& area, const StackedChartData& data, const QFont& font)
{
    painter.save();
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const StackedChartLayout layout = layOutStackedChart(metrics, area, data);
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("M"));

    PaintValueGrid(painter, layout.plot, layout.scale, QString(), gap);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(layout.plot.topLeft(), layout.plot.bottomLeft());
    for (const auto& column : layout.segments)
        for (std::size_t s = 0; s < column.size(); ++s)
            if (!column[s].isEmpty()) {
                painter.fillRect(column[s], data.colours.at(s));
                // A thin white seam keeps neighbouring colours apart.
                painter.setPen(QPen(Qt::white, 1));
                painter.drawLine(column[s].topLeft(), column[s].topRight());
            }
    painter.setPen(Qt::black);
    for (std::size_t k = 0; k < layout.labelled.size(); ++k)
        painter.drawText(layout.labelRects[k], Qt::AlignCenter, data.columns[layout.labelled[k]]);
    for (std::size_t s = 0; s < layout.legendSwatches.size(); ++s) {
        painter.fillRect(layout.legendSwatches[s], data.colours.at(s));
        painter.drawText(layout.legendTexts[s], Qt::AlignLeft | Qt::AlignVCenter, data.series[static_cast<int>(s)]);
    }
    painter.restore();
}

ChartWidget::ChartWidget(const QString& title, QWidget* parent) : QWidget(parent), title_(title)
{
    setAccessibleName(title);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(14);
    setFont(f);
    setMinimumHeight(180);
}

QRectF ChartWidget::chartArea() const
{
    const qreal titleHeight = title_.isEmpty() ? 0 : QFontMetricsF(font()).height() * 1.8;
    return QRectF(rect()).adjusted(10, 8 + titleHeight, -10, -6);
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    if (!title_.isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        bold.setPixelSize(font().pixelSize() + 2);
        painter.setFont(bold);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(rect()).adjusted(10, 8, -10, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title_);
    }
    paintChart(painter, chartArea());
}

void BarChart::setData(BarChartData data)
{
    data_ = std::move(data);
    QStringList parts;
    for (int i = 0; i < data_.labels.size(); ++i) {
        const auto& v = static_cast<std::size_t>(i) < data_.values.size() ? data_.values[static_cast<std::size_t>(i)]
                                                                           : std::nullopt;
        if (v) parts << QStringLiteral("%1: %2").arg(data_.labels[i], chartNumber(*v, data_.suffix));
    }
    setAccessibleDescription(parts.join(QStringLiteral(", ")));
    updateGeometry();
    update();
}

QSize BarChart::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    const qreal labels = Widest(metrics, data_.labels);
    return {static_cast<int>(std::ceil(labels)) + 200, minimumHeight()};
}

void BarChart::paintChart(QPainter& painter, const QRectF& area) { paintBarChart(painter, area, data_, font()); }

void LineChart::setData(LineChartData data)
{
    data_ = std::move(data);
    laidOutArea_ = QRectF();
    QStringList parts;
    for (std::size_t i = 0; i < data_.values.size(); ++i)
        parts << QStringLiteral("%1: %2").arg(data_.labels.value(static_cast<int>(i)), chartNumber(data_.values[i], data_.suffix));
    setAccessibleDescription(parts.join(QStringLiteral(", ")));
    update();
}

void LineChart::paintChart(QPainter& painter, const QRectF& area)
{
    if (area != laidOutArea_ || layout_.points.size() != data_.values.size()) {
        layout_ = layOutLineChart(QFontMetricsF(font(), painter.device()), area, data_);
        laidOutArea_ = area;
    }
    paintLineChart(painter, area, data_, layout_, font());
}

void StackedChart::setData(StackedChartData data)
{
    data_ = std::move(data);
    // Column by column, the series that are there.
    QStringList columns;
    for (std::size_t c = 0; c < data_.counts.size(); ++c) {
        QStringList parts;
        for (std::size_t s = 0; s < data_.counts[c].size(); ++s)
            if (data_.counts[c][s] > 0)
                parts << QStringLiteral("%1 %2").arg(data_.series.value(static_cast<int>(s))).arg(data_.counts[c][s]);
        if (!parts.isEmpty())
            columns << QStringLiteral("%1: %2").arg(data_.columns.value(static_cast<int>(c)), parts.join(QStringLiteral(", ")));
    }
    setAccessibleDescription(columns.join(QStringLiteral("; ")));
    update();
}

void StackedChart::paintChart(QPainter& painter, const QRectF& area) { paintStackedChart(painter, area, data_, font()); }

}  // namespace zentora
