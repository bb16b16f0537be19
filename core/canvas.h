#pragma once
// A drawing surface as the formula routines and the dialogs use it: a pen
// position, a pen, a brush and a font. Texts are code page 1252 bytes.

#include <cstdint>
#include <string_view>

namespace zentora {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color Black{0, 0, 0};
inline constexpr Color White{255, 255, 255};
inline constexpr Color Silver{192, 192, 192};
inline constexpr Color Red{255, 0, 0};
inline constexpr Color Green{0, 128, 0};
inline constexpr Color Yellow{255, 255, 0};
}  // namespace colors

struct Point {
    int x = 0, y = 0;
    friend bool operator==(Point, Point) = default;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void MoveTo(int x, int y) = 0;
    // A line from the pen position to (x, y) in the pen's colour and width;
    // the end point itself is not drawn, and the pen moves there.
    virtual void LineTo(int x, int y) = 0;
    virtual Point PenPos() const = 0;

    virtual void SetPenColor(Color c) = 0;
    virtual Color PenColor() const = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetBrushColor(Color c) = 0;

    virtual void SetFontName(std::string_view family) = 0;
    virtual void SetFontSize(int points) = 0;
    virtual int FontSize() const = 0;
    virtual void SetFontColor(Color c) = 0;
    virtual void SetFontBold(bool bold) = 0;

    // Filled with the brush, outlined with the pen; covers x1..x2-1, y1..y2-1.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;

    virtual int TextWidth(std::string_view text) = 0;
    virtual int TextHeight(std::string_view text) = 0;
    // Draws text with the top-left corner of its cell at (x, y), the cell
    // filled with the brush colour.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
};

}  // namespace zentora
