#pragma once
// A formula as text in a line of other text (tables, labels, the printed
// review): its digits as subscripts, smaller and lowered, in the font of the
// line. Which characters go low or high is the library's rule
// (FormulaPlaceOf), the same the canvases and the browser edition use.

#include <QFont>
#include <QPointF>
#include <QString>

#include <string_view>

class QPainter;

namespace zentora {

// The width of the formula drawn in font (in the painter's device when given).
qreal formulaTextWidth(const QString& formula, const QFont& font, QPainter* painter = nullptr);
// Draws the formula with its baseline starting at origin; returns its width.
qreal drawFormulaText(QPainter& painter, QPointF origin, const QString& formula, const QFont& font);

// The formula as it fits in width: whole, or cut at a character and ended
// in "…", as Qt elides a plain text.
QString elidedFormula(const QString& formula, const QFont& font, qreal width, QPainter* painter = nullptr);

// The formula as rich text for a label: subscripts in <sub>, charge signs in
// <sup>, everything escaped. The first takes code page 1252.
QString formulaHtml(std::string_view formula);
QString formulaHtml(const QString& formula);

// A line of the program's text (code page 1252) as rich text for a label:
// the formulas and ions the library marks in it (FormulaPieces) drawn with
// their counts as subscripts and an ion's charge raised, with a real minus
// (Ni²⁺, PO₄³⁻, Li⁺); everything escaped, so an answer quoted in the line
// stays text.
QString formulaLineHtml(std::string_view line);

}  // namespace zentora
