#include "ui/render/formula_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace zentora {

namespace {

QFont SubscriptFont(const QFont& font)
{
    QFont small = font;
    if (font.pixelSize() > 0)
        small.setPixelSize(std::max(1, font.pixelSize() * 7 / 10));
    else
        small.setPointSizeF(font.pointSizeF() * 0.7);
    return small;
}

// Digits as one run, the rest as another, so kerning inside a symbol stays.
template <class Run>
qreal ForEachRun(const QString& formula, Run run)
{
    qreal x = 0;
    qsizetype start = 0;
    while (start < formula.size()) {
        const bool digits = formula.at(start).isDigit();
        qsizetype end = start;
        while (end < formula.size() && formula.at(end).isDigit() == digits) ++end;
        x += run(x, formula.mid(start, end - start), digits);
        start = end;
    }
    return x;
}

QFontMetricsF Metrics(const QFont& font, QPainter* painter)
{
    return painter && painter->device() ? QFontMetricsF(font, painter->device()) : QFontMetricsF(font);
}

}  // namespace

qreal formulaTextWidth(const QString& formula, const QFont& font, QPainter* painter)
{
    const QFont small = SubscriptFont(font);
    return ForEachRun(formula, [&](qreal, const QString& run, bool digits) {
        return Metrics(digits ? small : font, painter).horizontalAdvance(run);
    });
}

qreal drawFormulaText(QPainter& painter, QPointF origin, const QString& formula, const QFont& font)
{
    const QFont small = SubscriptFont(font);
    const qreal drop = Metrics(font, &painter).descent() * 0.8;
    const QFont saved = painter.font();
    const qreal width = ForEachRun(formula, [&](qreal x, const QString& run, bool digits) {
        painter.setFont(digits ? small : font);
        painter.drawText(origin + QPointF(x, digits ? drop : 0), run);
        return Metrics(digits ? small : font, &painter).horizontalAdvance(run);
    });
    painter.setFont(saved);
    return width;
}

}  // namespace zentora
