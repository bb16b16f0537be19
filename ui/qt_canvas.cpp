#include "qt_canvas.h"

#include <QPainter>

#include <algorithm>

#include "text_codec.h"

namespace zentora {

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

QtCanvas::QtCanvas(int width, int height, Color background)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)
{
    // 96 dots per inch, so point sizes turn into the pixel sizes the layout
    // of the windows was made for.
    image_.setDotsPerMeterX(3780);
    image_.setDotsPerMeterY(3780);
    image_.fill(ToQColor(background));
}

void QtCanvas::Changed(const QRect& r)
{
    const QRect clipped = r.intersected(image_.rect());
    if (!clipped.isEmpty() && onChanged) onChanged(clipped);
}

void QtCanvas::LineTo(int x, int y)
{
    const Point from = pen_;
    pen_ = {x, y};
    if (from == pen_) return;
    const int before = (penWidth_ - 1) / 2;  // width 3 covers x-1 .. x+1
    QRect band;
    if (from.x == x) {
        // The end point is not drawn.
        band = from.y < y ? QRect(QPoint(x - before, from.y), QPoint(x - before + penWidth_ - 1, y - 1))
                          : QRect(QPoint(x - before, y + 1), QPoint(x - before + penWidth_ - 1, from.y));
    } else if (from.y == y) {
        band = from.x < x ? QRect(QPoint(from.x, y - before), QPoint(x - 1, y - before + penWidth_ - 1))
                          : QRect(QPoint(x + 1, y - before), QPoint(from.x, y - before + penWidth_ - 1));
    }
    QPainter p(&image_);
    if (band.isValid()) {
        p.fillRect(band, ToQColor(penColor_));
        Changed(band);
        return;
    }
    p.setPen(QPen(ToQColor(penColor_), penWidth_, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from.x, from.y, x, y);
    Changed(QRect(QPoint(std::min(from.x, x), std::min(from.y, y)), QPoint(std::max(from.x, x), std::max(from.y, y)))
                .adjusted(-penWidth_, -penWidth_, penWidth_, penWidth_));
}

void QtCanvas::Paste(QPoint at, const QImage& piece)
{
    QPainter p(&image_);
    p.drawImage(at, piece);
    Changed(QRect(at, piece.size()));
}

void QtCanvas::SetFontName(std::string_view family) { family_ = FromCp1252(family); }

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const QRect r(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
    if (r.isEmpty()) return;
    QPainter p(&image_);
    // The outline lies inside the rectangle, penWidth pixels wide.
    p.fillRect(r, ToQColor(penColor_));
    const QRect inner = r.adjusted(penWidth_, penWidth_, -penWidth_, -penWidth_);
    if (inner.isValid()) p.fillRect(inner, ToQColor(brush_));
    Changed(r);
}

const QtCanvas::FontEntry& QtCanvas::Entry()
{
    auto key = std::make_tuple(family_, size_, bold_);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        QFont font(family_);
        font.setPointSize(std::max(size_, 1));
        font.setBold(bold_);
        font.setKerning(false);
        auto entry = std::unique_ptr<FontEntry>(new FontEntry{font, QFontMetrics(font, &image_)});
        it = fonts_.emplace(key, std::move(entry)).first;
    }
    return *it->second;
}

int QtCanvas::TextWidth(std::string_view text) { return Entry().metrics.horizontalAdvance(FromCp1252(text)); }

int QtCanvas::TextHeight(std::string_view) { return Entry().metrics.height(); }

void QtCanvas::TextOut(int x, int y, std::string_view text)
{
    const FontEntry& f = Entry();
    const QString s = FromCp1252(text);
    const QRect cell(x, y, f.metrics.horizontalAdvance(s), f.metrics.height());
    QPainter p(&image_);
    p.fillRect(cell, ToQColor(brush_));
    p.setFont(f.font);
    p.setPen(ToQColor(fontColor_));
    p.drawText(x, y + f.metrics.ascent(), s);
    // Glyphs may reach a little outside their cell (italic overhang, accents).
    Changed(cell.adjusted(-2, -2, 2, 2));
}

}  // namespace zentora
