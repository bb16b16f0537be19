#include "formula_drawing.h"

namespace zentora {

namespace {

struct Style {
    int size;
    int row;
};

enum class CharClass { Space, Plus, Minus, Digit, Other };

CharClass Classify(char ch)
{
    if (ch == ' ') return CharClass::Space;
    if (ch == '+') return CharClass::Plus;
    if (ch == '-') return CharClass::Minus;
    if (ch >= '0' && ch <= '9') return CharClass::Digit;
    return CharClass::Other;
}

// Absolute rows of the image.
Style LargeStyle(char ch)
{
    switch (Classify(ch)) {
    case CharClass::Other: return {40, 12};
    case CharClass::Digit: return {24, 42};
    case CharClass::Plus: return {27, 7};
    case CharClass::Minus: return {28, 3};
    case CharClass::Space: return {45, 10};
    }
    return {40, 12};
}

// Offsets below the pen row.
Style SmallStyle(char ch)
{
    switch (Classify(ch)) {
    case CharClass::Other: return {11, 8};
    case CharClass::Digit: return {8, 15};
    case CharClass::Plus: return {11, 2};
    case CharClass::Minus: return {11, 0};
    case CharClass::Space: return {13, 6};
    }
    return {11, 8};
}

void DrawSmall(char ch, Canvas& canvas, Style style)
{
    const Point pen = canvas.PenPos();
    canvas.SetFontSize(style.size);
    const std::string_view text(&ch, 1);
    const int width = canvas.TextWidth(text);
    canvas.TextOut(pen.x, pen.y + style.row, text);
    canvas.MoveTo(pen.x + width, pen.y);
}

}  // namespace

FormulaPlace FormulaPlaceOf(char ch)
{
    switch (Classify(ch)) {
    case CharClass::Digit: return FormulaPlace::Subscript;
    case CharClass::Plus:
    case CharClass::Minus: return FormulaPlace::Raised;
    case CharClass::Space:
    case CharClass::Other: break;
    }
    return FormulaPlace::Line;
}

int FormulaCharWidth(char ch, Canvas& image)
{
    image.SetFontSize(LargeStyle(ch).size);
    return image.TextWidth(std::string_view(&ch, 1));
}

void DrawFormulaChar(char ch, Canvas& image)
{
    const int x = image.PenPos().x;
    const int width = FormulaCharWidth(ch, image);
    image.TextOut(x, LargeStyle(ch).row, std::string_view(&ch, 1));
    image.MoveTo(x + width, 0);
}

void DrawSmallFormulaChar(char ch, Canvas& canvas) { DrawSmall(ch, canvas, SmallStyle(ch)); }

void DrawSmallTextChar(char ch, Canvas& canvas) { DrawSmall(ch, canvas, {11, 8}); }

void DrawFormula(std::string_view text, Canvas& image)
{
    for (char ch : text) DrawFormulaChar(ch, image);
}

void DrawSmallFormula(std::string_view text, Canvas& canvas)
{
    for (char ch : text) DrawSmallFormulaChar(ch, canvas);
}

void DrawSmallText(std::string_view text, Canvas& canvas)
{
    for (char ch : text) DrawSmallTextChar(ch, canvas);
}

}  // namespace zentora
