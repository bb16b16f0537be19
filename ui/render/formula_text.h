#pragma once
// A formula as text in a line of other text (tables, the printed review):
// its digits as subscripts, smaller and lowered, in the font of the line.

#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace zentora {

// The width of the formula drawn in font (in the painter's device when given).
qreal formulaTextWidth(const QString& formula, const QFont& font, QPainter* painter = nullptr);
// Draws the formula with its baseline starting at origin; returns its width.
qreal drawFormulaText(QPainter& painter, QPointF origin, const QString& formula, const QFont& font);

}  // namespace zentora
