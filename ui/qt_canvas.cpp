#include "qt_canvas.h"

#include <QPainter>

#include <algorithm>

#include "painter_canvas.h"
#include "text_codec.h"

namespace zentora {

QtCanvas::QtCanvas(int width, int height, Color background)
    : QtCanvasState(ownFonts_), image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)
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
    QPainter p(&image_);
    Changed(PaintLine(p, from, pen_, penColor_, penWidth_));
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    QPainter p(&image_);
    Changed(PaintRectangle(p, x1, y1, x2, y2, penColor_, penWidth_, brush_));
}

void QtCanvas::TextOut(int x, int y, std::string_view text)
{
    QPainter p(&image_);
    Changed(PaintText(p, Entry(), x, y, FromCp1252(text), brush_, fontColor_));
}

}  // namespace zentora
