#pragma once
// Formulas are drawn one character at a time: digits as subscripts, '+' and
// '-' raised as charge signs. Two styles: large (exercise dialogs) and small
// (message line, reference tables).

#include "canvas.h"

namespace zentora {

// Where a character of a formula sits, for a front end that sets it as text.
enum class FormulaPlace { Line, Subscript, Raised };
FormulaPlace FormulaPlaceOf(char ch);

// Sets the large-style font size of ch's class and returns ch's width.
int FormulaCharWidth(char ch, Canvas& image);
// Draws ch at the pen's column on the large style's fixed row; the pen ends at
// (x + width, 0).
void DrawFormulaChar(char ch, Canvas& image);
// Draws ch below the pen's row by the small style's offset; keeps the row.
void DrawSmallFormulaChar(char ch, Canvas& canvas);
// Plain small text: every character at size 11, 8 below the pen row.
void DrawSmallTextChar(char ch, Canvas& canvas);

// Convenience: draws a whole text from the current pen position.
void DrawFormula(std::string_view text, Canvas& image);
void DrawSmallFormula(std::string_view text, Canvas& canvas);
void DrawSmallText(std::string_view text, Canvas& canvas);

}  // namespace zentora
