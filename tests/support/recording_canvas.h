#pragma once
// A canvas for tests: remembers what was drawn, with what font, and measures
// text by a fixed rule so that positions are predictable.

#include <string>
#include <string_view>
#include <vector>

#include "core/canvas.h"

namespace zentora::testing {

class RecordingCanvas : public Canvas {
public:
    struct TextOp {
        int x, y;
        std::string text;
        int size;
        Color color;
        bool bold;
        Color background;
    };
    struct LineOp {
        Point from, to;
        Color color;
        int width;
    };
    struct RectOp {
        int x1, y1, x2, y2;
        Color pen, brush;
    };

    std::vector<TextOp> texts;
    std::vector<LineOp> lines;
    std::vector<RectOp> rects;

    // Width of one character at a size: the size's 6/10, rounded; a space is narrower.
    static int CharWidth(char ch, int size) { return ch == ' ' ? (size * 3 + 5) / 10 : (size * 6 + 5) / 10; }

    void MoveTo(int x, int y) override { pen_ = {x, y}; }
    void LineTo(int x, int y) override
    {
        lines.push_back({pen_, {x, y}, penColor_, penWidth_});
        pen_ = {x, y};
    }
    Point PenPos() const override { return pen_; }
    void SetPenColor(Color c) override { penColor_ = c; }
    Color PenColor() const override { return penColor_; }
    void SetPenWidth(int width) override { penWidth_ = width; }
    void SetBrushColor(Color c) override { brush_ = c; }
    void SetFontName(std::string_view family) override { fontName_ = family; }
    void SetFontSize(int points) override { size_ = points; }
    int FontSize() const override { return size_; }
    void SetFontColor(Color c) override { fontColor_ = c; }
    void SetFontBold(bool bold) override { bold_ = bold; }
    void Rectangle(int x1, int y1, int x2, int y2) override { rects.push_back({x1, y1, x2, y2, penColor_, brush_}); }
    int TextWidth(std::string_view text) override
    {
        int w = 0;
        for (char ch : text) w += CharWidth(ch, size_);
        return w;
    }
    int TextHeight(std::string_view) override { return (size_ * 12 + 5) / 10; }
    void TextOut(int x, int y, std::string_view text) override
    {
        texts.push_back({x, y, std::string(text), size_, fontColor_, bold_, brush_});
    }

    const std::string& FontName() const { return fontName_; }
    // All drawn text joined, in drawing order.
    std::string AllText() const
    {
        std::string s;
        for (const auto& t : texts) s += t.text;
        return s;
    }
    void Clear()
    {
        texts.clear();
        lines.clear();
        rects.clear();
    }

private:
    Point pen_;
    Color penColor_ = colors::Black;
    int penWidth_ = 1;
    Color brush_ = colors::White;
    std::string fontName_;
    int size_ = 10;
    Color fontColor_ = colors::Black;
    bool bold_ = false;
};

}  // namespace zentora::testing
