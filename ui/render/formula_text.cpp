#include "ui/render/formula_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "core/formula_drawing.h"
#include "core/text_pieces.h"
#include "ui/render/text_codec.h"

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

FormulaPlace PlaceOf(QChar c) { return c.unicode() < 128 ? FormulaPlaceOf(static_cast<char>(c.unicode())) : FormulaPlace::Line; }
bool IsSubscript(QChar c) { return PlaceOf(c) == FormulaPlace::Subscript; }

// Digits as one run, the rest as another, so kerning inside a symbol stays.
template <class Run>
qreal ForEachRun(const QString& formula, Run run)
{
    qreal x = 0;
    qsizetype start = 0;
    while (start < formula.size()) {
        const bool digits = IsSubscript(formula.at(start));
        qsizetype end = start;
        while (end < formula.size() && IsSubscript(formula.at(end)) == digits) ++end;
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

QString elidedFormula(const QString& formula, const QFont& font, qreal width, QPainter* painter)
{
    if (formulaTextWidth(formula, font, painter) <= width) return formula;
    const QString ellipsis = QStringLiteral("\u2026");
    QString shown = formula;
    do shown.chop(1);
    while (!shown.isEmpty() && formulaTextWidth(shown.trimmed() + ellipsis, font, painter) > width);
    return shown.trimmed() + ellipsis;
}

QString formulaHtml(std::string_view formula) { return formulaHtml(fromCp1252(formula)); }

QString formulaHtml(const QString& formula)
{
    QString html;
    FormulaPlace open = FormulaPlace::Line;
    const auto close = [&] {
        if (open != FormulaPlace::Line) html += open == FormulaPlace::Subscript ? QStringLiteral("</sub>") : QStringLiteral("</sup>");
    };
    for (const QChar c : formula) {
        const FormulaPlace place = PlaceOf(c);
        if (place != open) {
            close();
            if (place != FormulaPlace::Line) html += place == FormulaPlace::Subscript ? QStringLiteral("<sub>") : QStringLiteral("<sup>");
            open = place;
        }
        html += QString(c).toHtmlEscaped();
    }
    close();
    return html;
}

QString formulaLineHtml(std::string_view line)
{
    QString html;
    for (const TextPiece& piece : FormulaPieces(line)) {
        if (!piece.Formula) {
            html += fromCp1252(piece.Text).toHtmlEscaped();
            continue;
        }
        html += formulaHtml(piece.Text);
        if (piece.Charge.empty()) continue;
        // The charge is raised as a whole, digits too; the page draws it so.
        QString charge = fromCp1252(piece.Charge);
        charge.replace(QLatin1Char('-'), QChar(0x2212));
        html += QStringLiteral("<sup>") + charge + QStringLiteral("</sup>");
    }
    return html;
}

}  // namespace zentora
