#include "ui/review/error_chart.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "ui/render/text_codec.h"

namespace zentora {

BarChartData errorBars(const ErrorCounts& counts)
{
    BarChartData data;
    int largest = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        data.labels << fromCp1252(CategoryLabel(AllErrorCategories[i]));
        data.values.push_back(counts[i] > 0 ? std::optional<double>(counts[i]) : std::nullopt);
        largest = std::max(largest, counts[i]);
    }
    data.scale = scaleFor(largest);
    return data;
}

void paintErrorChart(QPainter& painter, const QRectF& area, const ErrorCounts& counts, const QFont& font)
{
    if (*std::max_element(counts.begin(), counts.end()) == 0) {
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Ingen fejl i denne træning"));
        painter.restore();
        return;
    }
    paintBarChart(painter, area, errorBars(counts), font);
}

ErrorChart::ErrorChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FejlDiagram"));
    setAccessibleName(QStringLiteral("Fejl fordelt på slags"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(14);
    setFont(f);
    setMinimumHeight(180);
}

void ErrorChart::setCounts(const ErrorCounts& counts)
{
    counts_ = counts;
    // A screen reader gets the bars as a sentence.
    QStringList parts;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > 0) parts << QStringLiteral("%1: %2").arg(fromCp1252(CategoryLabel(AllErrorCategories[i]))).arg(counts[i]);
    setAccessibleDescription(parts.isEmpty() ? QStringLiteral("Ingen fejl") : parts.join(QStringLiteral(", ")));
    update();
}

QSize ErrorChart::sizeHint() const { return {520, 230}; }

void ErrorChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    paintErrorChart(painter, QRectF(rect()).adjusted(8, 8, -8, -4), counts_, font());
}

}  // namespace zentora
