// The Qt canvas keeps the core's Canvas contract: cells filled with the brush,
// rectangles and lines on exact pixels, text measured with the font it is
// drawn with, code page 1252 text drawn as the right letters.

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include "core/formula_drawing.h"
#include "ui/render/qt_canvas.h"

using namespace zentora;

namespace {

QColor At(const QtCanvas& c, int x, int y) { return c.image().pixelColor(x, y); }

bool AnyPixel(const QtCanvas& c, QRect area, const QColor& color)
{
    area = area.intersected(c.image().rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (At(c, x, y) == color) return true;
    return false;
}

}  // namespace

TEST(QtCanvas, RectangleCoversRightAndBottomExclusiveWithAnInsideFrame)
{
    QtCanvas c(40, 30, colors::Silver);
    c.SetPenColor(colors::Black);
    c.SetPenWidth(3);
    c.SetBrushColor(colors::White);
    c.Rectangle(5, 4, 25, 20);
    EXPECT_EQ(At(c, 5, 4), Qt::black);
    EXPECT_EQ(At(c, 7, 6), Qt::black);       // third pixel of the frame
    EXPECT_EQ(At(c, 8, 7), Qt::white);       // inside
    EXPECT_EQ(At(c, 24, 19), Qt::black);     // last covered pixel
    EXPECT_EQ(At(c, 25, 20), QColor(192, 192, 192));  // x2, y2 not covered
    EXPECT_EQ(At(c, 4, 4), QColor(192, 192, 192));
}

TEST(QtCanvas, LineLeavesOutItsEndPointAndMovesThePen)
{
    QtCanvas c(60, 80);
    c.SetPenWidth(3);
    c.SetPenColor(colors::Black);
    c.MoveTo(20, 20);
    c.LineTo(20, 60);
    EXPECT_EQ(c.PenPos(), (Point{20, 60}));
    for (int x : {19, 20, 21}) {
        EXPECT_EQ(At(c, x, 20), Qt::black) << x;
        EXPECT_EQ(At(c, x, 59), Qt::black) << x;
        EXPECT_EQ(At(c, x, 60), Qt::white) << x;
        EXPECT_EQ(At(c, x, 19), Qt::white) << x;
    }
    EXPECT_EQ(At(c, 18, 40), Qt::white);
    EXPECT_EQ(At(c, 22, 40), Qt::white);
    // Drawing the same line in white erases it completely.
    c.SetPenColor(colors::White);
    c.MoveTo(20, 20);
    c.LineTo(20, 60);
    EXPECT_FALSE(AnyPixel(c, c.image().rect(), Qt::black));
}

TEST(QtCanvas, TextCellIsFilledWithTheBrushAndEndsAtTheMeasuredWidth)
{
    QtCanvas c(200, 100);
    c.SetFontName("Times New Roman");
    c.SetFontSize(40);
    c.SetBrushColor(colors::Silver);
    c.SetFontColor(colors::Green);
    const int w = c.TextWidth("H");
    const int h = c.TextHeight("H");
    c.TextOut(10, 12, "H");
    const QColor silver(192, 192, 192);
    EXPECT_EQ(At(c, 10, 12), silver);
    EXPECT_EQ(At(c, 10 + w - 1, 12 + h - 1), silver);
    EXPECT_EQ(At(c, 10 + w, 12), Qt::white);
    EXPECT_EQ(At(c, 10, 12 + h), Qt::white);
    EXPECT_TRUE(AnyPixel(c, QRect(10, 12, w, h), QColor(0, 128, 0)));
}

TEST(QtCanvas, AsksForTheFontsByTheirNamesAndGetsTheirMetricTwins)
{
    QtCanvas c(10, 10);
    struct Case {
        const char* asked;
        const char* twin;
    } cases[] = {{"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"}};
    for (const Case& k : cases) {
        c.SetFontName(k.asked);
        c.SetFontSize(40);
        EXPECT_EQ(c.currentFont().family(), QString::fromLatin1(k.asked));
        const QString got = QFontInfo(c.currentFont()).family();
        EXPECT_TRUE(got == QLatin1String(k.asked) || got == QLatin1String(k.twin)) << qPrintable(got);
    }
}

TEST(QtCanvas, MeasuresCodePage1252TextAsItsLetters)
{
    QtCanvas c(10, 10);
    c.SetFontName("Times New Roman");
    c.SetFontSize(40);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(40);
    const QFontMetrics metrics(font, &c.image());
    EXPECT_EQ(c.TextWidth("\xC6\xD8\xC5"), metrics.horizontalAdvance(QStringLiteral("ÆØÅ")));
    EXPECT_EQ(c.TextWidth("\x80"), metrics.horizontalAdvance(QStringLiteral("€")));
    EXPECT_NE(c.TextWidth("\xC6"), c.TextWidth("?"));
}

TEST(QtCanvas, ReportsOnlyTheRegionItChanged)
{
    QtCanvas c(400, 90);
    std::vector<QRect> changed;
    c.onChanged = [&](const QRect& r) { changed.push_back(r); };
    c.SetFontName("Times New Roman");
    c.SetFontSize(40);
    c.MoveTo(200, 0);
    DrawFormulaChar('H', c);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_GE(changed[0].left(), 190);
    EXPECT_TRUE(changed[0].contains(QRect(200, 12, c.TextWidth("H"), c.TextHeight("H"))));
}
