// The formula routines on both canvases: sizes and rows per character class
// in the large and the small style, where the pen ends, and that caret columns
// summed from FormulaCharWidth fall exactly where the drawing left the pen.

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "core/formula_drawing.h"
#include "tests/support/recording_canvas.h"
#include "ui/render/formula_text.h"
#include "ui/render/qt_canvas.h"

using namespace zentora;
using zentora::testing::RecordingCanvas;

namespace {

struct ClassCase {
    char ch;
    int largeSize, largeRow;
    int smallSize, smallOffset;
};

const ClassCase kClasses[] = {
    {'H', 40, 12, 11, 8},   {'l', 40, 12, 11, 8},   {'(', 40, 12, 11, 8}, {'\xC6', 40, 12, 11, 8},  // Æ
    {'\xF8', 40, 12, 11, 8},                                                                        // ø
    {'2', 24, 42, 8, 15},   {'0', 24, 42, 8, 15},   {'+', 27, 7, 11, 2},  {'-', 28, 3, 11, 0},
    {' ', 45, 10, 13, 6},
};

}  // namespace

TEST(FormulaDrawing, LargeStyleSizeAndAbsoluteRowPerClass)
{
    for (const ClassCase& k : kClasses) {
        RecordingCanvas c;
        c.MoveTo(20, 77);
        DrawFormulaChar(k.ch, c);
        ASSERT_EQ(c.texts.size(), 1u);
        EXPECT_EQ(c.texts[0].size, k.largeSize) << k.ch;
        EXPECT_EQ(c.texts[0].x, 20) << k.ch;
        EXPECT_EQ(c.texts[0].y, k.largeRow) << k.ch;
        // The pen's row is dropped to 0, its column moves by the advance.
        EXPECT_EQ(c.PenPos(), (Point{20 + RecordingCanvas::CharWidth(k.ch, k.largeSize), 0})) << k.ch;
    }
}

TEST(FormulaDrawing, SmallStylesKeepThePenRow)
{
    for (const ClassCase& k : kClasses) {
        RecordingCanvas formula;
        formula.MoveTo(5, 30);
        DrawSmallFormulaChar(k.ch, formula);
        ASSERT_EQ(formula.texts.size(), 1u);
        EXPECT_EQ(formula.texts[0].size, k.smallSize) << k.ch;
        EXPECT_EQ(formula.texts[0].y, 30 + k.smallOffset) << k.ch;
        EXPECT_EQ(formula.PenPos(), (Point{5 + RecordingCanvas::CharWidth(k.ch, k.smallSize), 30})) << k.ch;

        // Plain text: every class on the letters' line at size 11.
        RecordingCanvas text;
        text.MoveTo(5, 30);
        DrawSmallTextChar(k.ch, text);
        ASSERT_EQ(text.texts.size(), 1u);
        EXPECT_EQ(text.texts[0].size, 11) << k.ch;
        EXPECT_EQ(text.texts[0].y, 38) << k.ch;
        EXPECT_EQ(text.PenPos(), (Point{5 + RecordingCanvas::CharWidth(k.ch, 11), 30})) << k.ch;
    }
}

TEST(FormulaDrawing, LeadingCountAndChargesAreSubscriptsAndRaisedSigns)
{
    RecordingCanvas c;
    c.MoveTo(20, 0);
    DrawFormula("2H2O", c);
    ASSERT_EQ(c.texts.size(), 4u);
    EXPECT_EQ(c.texts[0].y, 42);
    EXPECT_EQ(c.texts[2].y, 42);
    RecordingCanvas ion;
    ion.MoveTo(0, 100);
    DrawSmallFormula("SO4--", ion);
    ASSERT_EQ(ion.texts.size(), 5u);
    EXPECT_EQ(ion.texts[3].y, 100);
    EXPECT_EQ(ion.texts[4].y, 100);
    EXPECT_EQ(ion.texts[4].x, ion.texts[3].x + RecordingCanvas::CharWidth('-', 11));
}

TEST(FormulaDrawing, EmptyFormulaLeavesThePen)
{
    RecordingCanvas c;
    c.MoveTo(33, 44);
    DrawFormula("", c);
    EXPECT_TRUE(c.texts.empty());
    EXPECT_EQ(c.PenPos(), (Point{33, 44}));
}

TEST(FormulaDrawing, CaretColumnFromWidthsEqualsPenAfterDrawingOnTheQtCanvas)
{
    QtCanvas c(600, 87);
    c.SetFontName("Times New Roman");
    for (std::string formula : {"H2SO4", "Ca(OH)2", "2H2O", "NH4+", "Fe2(SO4)3", "Al \xC6\xD8\xE5"}) {
        c.MoveTo(20, 0);
        int caret = 20;
        for (char ch : formula) {
            DrawFormulaChar(ch, c);
            caret += FormulaCharWidth(ch, c);
            EXPECT_EQ(c.PenPos(), (Point{caret, 0})) << formula;
        }
    }
}

TEST(FormulaDrawing, SubscriptIsSmallerAndLowerThanTheLetterOnTheQtCanvas)
{
    QtCanvas c(300, 87);
    c.SetFontName("Times New Roman");
    c.SetBrushColor(colors::White);
    c.MoveTo(20, 0);
    DrawFormulaChar('H', c);
    const int hEnd = c.PenPos().x;
    DrawFormulaChar('2', c);
    const int twoEnd = c.PenPos().x;
    // Ink rows of each character.
    auto inkRows = [&](int from, int to) {
        int top = 1000, bottom = -1;
        for (int y = 0; y < 87; ++y)
            for (int x = from; x < to; ++x)
                if (c.image().pixelColor(x, y) == Qt::black) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return std::pair{top, bottom};
    };
    const auto [hTop, hBottom] = inkRows(20, hEnd);
    const auto [twoTop, twoBottom] = inkRows(hEnd, twoEnd);
    EXPECT_GT(twoBottom, hBottom);                       // lower
    EXPECT_LT(twoBottom - twoTop, hBottom - hTop);       // smaller
    EXPECT_GT(twoTop, hTop + (hBottom - hTop) / 2);      // starts below the letter's middle
}

// A formula in a table cell too narrow for it: cut at a character and ended
// in "…", never wider than the cell; one that fits stays whole.
TEST(FormulaText, ElidedFormulaFitsItsWidth)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    const QString answer = QStringLiteral("Mg3(Po4)2, Mg2(PO4)3");
    const qreal whole = formulaTextWidth(answer, font);
    EXPECT_EQ(elidedFormula(answer, font, whole), answer);
    for (const qreal width : {whole - 1, whole / 2, 40.0}) {
        const QString shown = elidedFormula(answer, font, width);
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(answer.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_LE(formulaTextWidth(shown, font), width) << shown.toStdString();
        // As much as fits: one more character would not.
        const QString longer = answer.left(shown.size()) + QChar(0x2026);
        EXPECT_GT(formulaTextWidth(longer, font), width) << shown.toStdString();
    }
}
