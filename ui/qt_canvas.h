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

class QtCanvas : public Canvas {
public:
    QtCanvas(int width, int height, Color background = colors::White);

    const QImage& Image() const { return image_; }
    QSize Size() const { return image_.size(); }
    // Called with the region each drawing operation touched.
    std::function<void(const QRect&)> onChanged;

    void MoveTo(int x, int y) override { pen_ = {x, y}; }
    void LineTo(int x, int y) override;
    Point PenPos() const override { return pen_; }

    void SetPenColor(Color c) override { penColor_ = c; }
    Color PenColor() const override { return penColor_; }
    void SetPenWidth(int width) override { penWidth_ = width < 1 ? 1 : width; }
    void SetBrushColor(Color c) override { brush_ = c; }

    void SetFontName(std::string_view family) override;
    void SetFontSize(int points) override { size_ = points; }
    int FontSize() const override { return size_; }
    void SetFontColor(Color c) override { fontColor_ = c; }
    void SetFontBold(bool bold) override { bold_ = bold; }

    void Rectangle(int x1, int y1, int x2, int y2) override;
    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;
    void TextOut(int x, int y, std::string_view text) override;

    // The font the next text is drawn with (tests check what it resolved to).
    const QFont& CurrentFont() { return Entry().font; }

private:
    const CanvasFonts::Entry& Entry() { return fonts_.Get(family_, size_, bold_); }
    void Changed(const QRect& r);

    QImage image_;
    Point pen_;
    Color penColor_ = colors::Black;
    int penWidth_ = 1;
    Color brush_ = colors::White;
    QString family_ = QStringLiteral("Arial");
    int size_ = 10;
    Color fontColor_ = colors::Black;
    bool bold_ = false;
    CanvasFonts fonts_;
};

}  // namespace zentora
