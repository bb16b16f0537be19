#pragma once
// The core's Canvas on a QPainter, for a widget that draws in its paintEvent.
// The drawing operations are shared with QtCanvas and the fonts are measured
// as QtCanvas measures them, so a widget and a picture showing the same text
// agree pixel for pixel. Without a painter the canvas only measures.

#include <QPainter>
#include <QRect>
#include <QString>

#include "ui/render/canvas_fonts.h"
#include "core/canvas.h"

namespace zentora {

QColor toQColor(Color c);

// The operations both Qt canvases draw with; each returns what it touched.
// A line leaves out its end point; a rectangle is filled with the brush and
// outlined inside with the pen; a text cell is filled with the brush.
QRect paintLine(QPainter& p, Point from, Point to, Color pen, int penWidth);
QRect paintRectangle(QPainter& p, int x1, int y1, int x2, int y2, Color pen, int penWidth, Color brush);
QRect paintText(QPainter& p, const CanvasFonts::Entry& font, int x, int y, const QString& text, Color brush, Color color);

// The state both Qt canvases keep, pen, brush and font, with the fonts
// measured through CanvasFonts; the drawing is theirs.
class QtCanvasState : public Canvas {
public:
    void MoveTo(int x, int y) override { pen_ = {x, y}; }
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

    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;

    // How far the glyphs of text reach left of their cell in the current
    // font, 0 when they stay inside it.
    int leftOverhang(std::string_view text);
    // The font the next text is drawn with (tests check what it resolved to).
    const QFont& currentFont() { return fontEntry().font; }

protected:
    // fonts may belong to the derived canvas: it is only used after construction.
    explicit QtCanvasState(CanvasFonts& fonts) : fonts_(fonts) {}
    const CanvasFonts::Entry& fontEntry() { return fonts_.get(family_, size_, bold_); }

    Point pen_;
    Color penColor_ = colors::Black;
    int penWidth_ = 1;
    Color brush_ = colors::White;
    QString family_ = QStringLiteral("Arial");
    int size_ = 10;
    Color fontColor_ = colors::Black;
    bool bold_ = false;

private:
    CanvasFonts& fonts_;
};

class PainterCanvas : public QtCanvasState {
public:
    PainterCanvas(QPainter* painter, CanvasFonts& fonts) : QtCanvasState(fonts), painter_(painter) {}

    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, std::string_view text) override;

private:
    QPainter* painter_;
};

}  // namespace zentora
