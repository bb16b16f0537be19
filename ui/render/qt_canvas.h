#pragma once
// The core's Canvas on a QImage, drawn with QPainter. Text is measured with
// the very font object it is drawn with, so caret columns fall between
// characters. Coordinates are logical pixels; the image holds ratio device
// pixels per logical pixel, so a picture stays sharp on a scaled screen.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

#include "ui/render/canvas_fonts.h"
#include "core/canvas.h"
#include "ui/render/painter_canvas.h"

namespace zentora {

class QtCanvas : public QtCanvasState {
public:
    QtCanvas(int width, int height, Color background = colors::White, qreal ratio = 1.0);

    // Device pixels; at ratio 1 one per logical pixel.
    const QImage& image() const { return image_; }
    // Logical pixels, what the drawing routines work in.
    QSize size() const { return size_; }
    qreal devicePixelRatio() const { return image_.devicePixelRatio(); }
    // Draws the picture again at another ratio: nothing is enlarged from
    // the old image.
    void setDevicePixelRatio(qreal ratio);

    // The texts drawn since the picture was last covered whole, in the order
    // drawn: for a formula drawn a character at a time, the formula.
    const QString& drawnText() const { return drawnText_; }

    // Called with the region each drawing operation touched, in logical pixels.
    std::function<void(const QRect&)> onChanged;

    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;

private:
    using Operation = std::function<QRect(QPainter&)>;
    // Draws op now and keeps it for a redraw at another ratio.
    void draw(Operation op);
    void changed(const QRect& r);

    CanvasFonts ownFonts_;
    QSize size_;
    Color background_;
    QImage image_;
    // What has been drawn since the last operation that covered the picture.
    std::vector<Operation> operations_;
    QString drawnText_;
};

}  // namespace zentora
