#pragma once
// The core's Canvas on a QImage, drawn with QPainter. Text is measured with
// the very font object it is drawn with, so caret columns fall between
// characters.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

#include "canvas_fonts.h"
#include "core/canvas.h"
#include "painter_canvas.h"

namespace zentora {

class QtCanvas : public QtCanvasState {
public:
    QtCanvas(int width, int height, Color background = colors::White);

    const QImage& Image() const { return image_; }
    QSize Size() const { return image_.size(); }
    // Called with the region each drawing operation touched.
    std::function<void(const QRect&)> onChanged;

    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;

private:
    void Changed(const QRect& r);

    CanvasFonts ownFonts_;
    QImage image_;
};

}  // namespace zentora
