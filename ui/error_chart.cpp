#include "error_chart.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "text_codec.h"

namespace zentora {

AxisScale ScaleFor(int largest)
{
    largest = std::max(largest, 1);
    int step = 1;
    // 1, 2, 5, 10, 20, 50, ...
    for (int base = 1;; base *= 10) {
        for (int m : {1, 2, 5}) {
            step = base * m;
            if (largest <= step * 6) return {step, (largest + step - 1) / step * step};
        }
    }
}

void PaintErrorChart(QPainter& painter, const QRectF& area, const ErrorCounts& counts, const QFont& font)
{
    painter.save();
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    const int largest = *std::max_element(counts.begin(), counts.end());
    if (largest == 0) {
        painter.setPen(Qt::black);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Ingen fejl i denne træning"));
        painter.restore();
        return;
    }
    qreal labelWidth = 0;
    for (ErrorCategory c : AllErrorCategories)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(FromCp1252(CategoryLabel(c))));
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("M"));
    const qreal left = area.left() + labelWidth + gap;
    // Room for the count written after the longest bar.
    const qreal right = area.right() - metrics.horizontalAdvance(QString::number(largest)) - gap;
    const qreal axisY = area.bottom() - line * 1.3;
    const qreal rowHeight = (axisY - area.top()) / static_cast<qreal>(counts.size());
    const AxisScale scale = ScaleFor(largest);
    auto xOf = [&](int value) { return left + (right - left) * value / scale.end; };

    // Grid lines and the axis numbers, whole numbers only.
    for (int v = 0; v <= scale.end; v += scale.step) {
        const qreal x = xOf(v);
        painter.setPen(QPen(v == 0 ? Qt::black : QColor(210, 210, 210), 0));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, axisY));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x - gap * 3, axisY + line * 0.2, gap * 6, line), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(v));
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(QPointF(left, axisY), QPointF(right, axisY));

    for (std::size_t i = 0; i < counts.size(); ++i) {
        const qreal top = area.top() + rowHeight * static_cast<qreal>(i);
        const QRectF row(area.left(), top, labelWidth, rowHeight);
        painter.setPen(Qt::black);
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, FromCp1252(CategoryLabel(AllErrorCategories[i])));
        if (counts[i] == 0) continue;
        const QRectF bar(left, top + rowHeight * 0.2, xOf(counts[i]) - left, rowHeight * 0.6);
        painter.fillRect(bar, QColor(200, 60, 40));
        painter.drawText(QRectF(bar.right() + gap * 0.4, top, gap * 4, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(counts[i]));
    }
    painter.restore();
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

void ErrorChart::SetCounts(const ErrorCounts& counts)
{
    counts_ = counts;
    // A screen reader gets the bars as a sentence.
    QStringList parts;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > 0) parts << QStringLiteral("%1: %2").arg(FromCp1252(CategoryLabel(AllErrorCategories[i]))).arg(counts[i]);
    setAccessibleDescription(parts.isEmpty() ? QStringLiteral("Ingen fejl") : parts.join(QStringLiteral(", ")));
    update();
}

QSize ErrorChart::sizeHint() const { return {520, 230}; }

void ErrorChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    PaintErrorChart(painter, QRectF(rect()).adjusted(8, 8, -8, -4), counts_, font());
}

}  // namespace zentora
