#include "ui/render/qt_canvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "ui/render/painter_canvas.h"
#include "ui/render/text_codec.h"

namespace zentora {

namespace {

QImage BlankImage(QSize size, qreal ratio, Color background)
{
    const qreal r = ratio > 0 ? ratio : 1.0;
    QImage image(static_cast<int>(std::ceil(size.width() * r)), static_cast<int>(std::ceil(size.height() * r)),
                 QImage::Format_RGB32);
    // 96 dots per inch, so point sizes turn into the pixel sizes the layout
    // of the windows was made for.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.setDevicePixelRatio(r);
    image.fill(toQColor(background));
    return image;
}

}  // namespace

QtCanvas::QtCanvas(int width, int height, Color background, qreal ratio)
    : QtCanvasState(ownFonts_),
      size_(std::max(width, 1), std::max(height, 1)),
      background_(background),
      image_(BlankImage(size_, ratio, background))
{
}

void QtCanvas::setDevicePixelRatio(qreal ratio)
{
    if (ratio <= 0 || ratio == image_.devicePixelRatio()) return;
    image_ = BlankImage(size_, ratio, background_);
    QPainter p(&image_);
    for (const Operation& op : operations_) op(p);
    p.end();
    changed(QRect(QPoint(0, 0), size_));
}

void QtCanvas::changed(const QRect& r)
{
    const QRect clipped = r.intersected(QRect(QPoint(0, 0), size_));
    if (!clipped.isEmpty() && onChanged) onChanged(clipped);
}

void QtCanvas::draw(Operation op)
{
    QPainter p(&image_);
    const QRect touched = op(p);
    p.end();
    // Whatever lay beneath a cover of the whole picture is gone for good.
    if (touched.contains(QRect(QPoint(0, 0), size_))) {
        operations_.clear();
        drawnText_.clear();
    }
    operations_.push_back(std::move(op));
    changed(touched);
}

void QtCanvas::LineTo(int x, int y)
{
    const Point from = pen_;
    pen_ = {x, y};
    if (from == pen_) return;
    draw([from, to = pen_, color = penColor_, width = penWidth_](QPainter& p) {
        return paintLine(p, from, to, color, width);
    });
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    draw([=, pen = penColor_, width = penWidth_, brush = brush_](QPainter& p) {
        return paintRectangle(p, x1, y1, x2, y2, pen, width, brush);
    });
}

void QtCanvas::TextOut(int x, int y, std::string_view text)
{
    const QString s = fromCp1252(text);
    draw([=, font = fontEntry(), brush = brush_, color = fontColor_](QPainter& p) {
        return paintText(p, font, x, y, s, brush, color);
    });
    drawnText_ += s;
}

}  // namespace zentora
