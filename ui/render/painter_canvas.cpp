#include "ui/render/painter_canvas.h"

#include <QPaintDevice>

#include <algorithm>

#include "ui/render/text_codec.h"

namespace zentora {

QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }

QRect paintLine(QPainter& p, Point from, Point to, Color pen, int penWidth)
{
    if (from == to) return {};
    const int before = (penWidth - 1) / 2;  // width 3 covers x-1 .. x+1
    QRect band;
    if (from.x == to.x) {
        // The end point is not drawn.
        band = from.y < to.y ? QRect(QPoint(to.x - before, from.y), QPoint(to.x - before + penWidth - 1, to.y - 1))
                             : QRect(QPoint(to.x - before, to.y + 1), QPoint(to.x - before + penWidth - 1, from.y));
    } else if (from.y == to.y) {
        band = from.x < to.x ? QRect(QPoint(from.x, to.y - before), QPoint(to.x - 1, to.y - before + penWidth - 1))
                             : QRect(QPoint(to.x + 1, to.y - before), QPoint(from.x, to.y - before + penWidth - 1));
    }
    if (band.isValid()) {
        p.fillRect(band, toQColor(pen));
        return band;
    }
    p.save();
    p.setPen(QPen(toQColor(pen), penWidth, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from.x, from.y, to.x, to.y);
    p.restore();
    return QRect(QPoint(std::min(from.x, to.x), std::min(from.y, to.y)), QPoint(std::max(from.x, to.x), std::max(from.y, to.y)))
        .adjusted(-penWidth, -penWidth, penWidth, penWidth);
}

QRect paintRectangle(QPainter& p, int x1, int y1, int x2, int y2, Color pen, int penWidth, Color brush)
{
    const QRect r(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    if (r.isEmpty()) return {};
    // The outline lies inside the rectangle, penWidth pixels wide.
    p.fillRect(r, toQColor(pen));
    const QRect inner = r.adjusted(penWidth, penWidth, -penWidth, -penWidth);
    if (inner.isValid()) p.fillRect(inner, toQColor(brush));
    return r;
}

QRect paintText(QPainter& p, const CanvasFonts::Entry& font, int x, int y, const QString& text, Color brush, Color color)
{
    const QRect cell(x, y, font.metrics.horizontalAdvance(text), font.metrics.height());
    p.fillRect(cell, toQColor(brush));
    const int dpi = p.device() ? p.device()->logicalDpiY() : CanvasFonts::Dpi;
    if (dpi == CanvasFonts::Dpi || dpi <= 0) {
        p.setFont(font.font);
    } else {
        // The same pixel size on a screen of another resolution.
        QFont scaled = font.font;
        scaled.setPointSizeF(font.font.pointSizeF() * CanvasFonts::Dpi / dpi);
        p.setFont(scaled);
    }
    p.setPen(toQColor(color));
    p.drawText(x, y + font.metrics.ascent(), text);
    // Glyphs may reach a little outside their cell (italic overhang, accents).
    return cell.adjusted(-2, -2, 2, 2);
}

void PainterCanvas::LineTo(int x, int y)
{
    const Point from = pen_;
    pen_ = {x, y};
    if (painter_) paintLine(*painter_, from, pen_, penColor_, penWidth_);
}


void PainterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (painter_) paintRectangle(*painter_, x1, y1, x2, y2, penColor_, penWidth_, brush_);
}


void PainterCanvas::TextOut(int x, int y, std::string_view text)
{
    if (painter_) paintText(*painter_, fontEntry(), x, y, fromCp1252(text), brush_, fontColor_);
}

void QtCanvasState::SetFontName(std::string_view family) { family_ = fromCp1252(family); }

int QtCanvasState::TextWidth(std::string_view text) { return fontEntry().metrics.horizontalAdvance(fromCp1252(text)); }

int QtCanvasState::TextHeight(std::string_view) { return fontEntry().metrics.height(); }

int QtCanvasState::leftOverhang(std::string_view text)
{
    const QString s = fromCp1252(text);
    if (s.isEmpty()) return 0;
    return std::max(0, -fontEntry().metrics.leftBearing(s.at(0)));
}

}  // namespace zentora
