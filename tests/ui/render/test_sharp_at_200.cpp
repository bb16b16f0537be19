// At 200 % scaling the formula pictures, the formula field and the reference
// lists are drawn at the screen's pixel ratio: twice the pixels each way and
// glyph edges as sharp as at 100 %, not a small image enlarged.

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

#include "core/formula_drawing.h"
#include "program_fixture.h"
#include "ui/render/formula_view.h"
#include "ui/render/qt_canvas.h"
#include "ui/training/reference_window.h"

using namespace zentora;
using zentora::testing::Child;

namespace {

// Set before the shared main makes the QApplication: the whole program of
// this test runs on a screen scaled to 200 %.
const bool scaled = qputenv("QT_SCALE_FACTOR", "2");

int Grey(QRgb c) { return qGray(c); }
// Ink and paper; what lies between is the antialiased edge.
constexpr int Ink = 24, Paper = 232;

// The widest run of grey pixels (neither ink nor paper) beside ink across
// the vertical stems of a capital H in area: the rows a third of the way down
// the glyph, above the crossbar and clear of the serifs.
int WidestStemEdge(const QImage& image, const QRect& area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Grey(image.pixel(x, y)) < Ink) ink |= QRect(x, y, 1, 1);
    EXPECT_FALSE(ink.isEmpty()) << "no glyph in the area";
    int widest = 0;
    for (int y = ink.top() + ink.height() * 3 / 10; y <= ink.top() + ink.height() * 4 / 10; ++y) {
        int run = 0;
        for (int x = ink.left() - 4; x <= ink.right() + 4; ++x) {
            const int g = Grey(image.pixel(x, y));
            run = g >= Ink && g < Paper ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    }
    return widest;
}

// A black H on white as the exercise dialogs draw formulas.
void DrawH(QtCanvas& c)
{
    c.SetBrushColor(colors::White);
    c.SetPenColor(colors::White);
    c.Rectangle(0, 0, c.size().width(), c.size().height());
    c.SetFontName("Times New Roman");
    c.SetFontColor(colors::Black);
    c.MoveTo(10, 0);
    DrawFormulaChar('H', c);
}

QRect Device(const QRect& logical, qreal ratio)
{
    return QRect(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                 QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
}

TEST(SharpAt200, TheScreenIsScaled)
{
    ASSERT_TRUE(scaled);
    EXPECT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0);
}

TEST(SharpAt200, FormulaViewHoldsTwiceThePixelsWithEdgesNoWiderThanAt100)
{
    FormulaView view(120, 96, colors::White);
    view.show();
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(view.devicePixelRatioF(), 2.0);
    DrawH(view.canvas());
    EXPECT_EQ(view.image().size(), QSize(240, 192));
    EXPECT_EQ(view.canvas().size(), QSize(120, 96));

    QtCanvas at100(120, 96, colors::White, 1.0);
    DrawH(at100);
    const int edge100 = WidestStemEdge(at100.image(), at100.image().rect());
    const int edge200 = WidestStemEdge(view.image(), view.image().rect());
    EXPECT_LE(edge200, edge100);
    // What an enlarged picture would show: the measure tells the two apart.
    const QImage enlarged = at100.image().scaled(240, 192, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_GT(WidestStemEdge(enlarged, enlarged.rect()), edge200);

    // The widget shows the sharp picture, not a shrunken or enlarged one.
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.size(), QSize(240, 192));
    EXPECT_EQ(shown, view.image().convertToFormat(shown.format()));
}

TEST(SharpAt200, ACanvasMovedToAnotherRatioIsDrawnAgainNotEnlarged)
{
    // Drawn at 100 %, then moved to 200 %: the same pixels as drawn at 200 %
    // from the start, and back again the same as at 100 %.
    QtCanvas moved(120, 96, colors::Silver, 1.0), direct(120, 96, colors::Silver, 2.0), at100(120, 96, colors::Silver, 1.0);
    for (QtCanvas* c : {&moved, &direct, &at100}) {
        DrawH(*c);
        c->SetPenColor(colors::Red);
        c->SetPenWidth(3);
        c->MoveTo(5, 90);
        c->LineTo(100, 90);
        c->MoveTo(0, 0);
        DrawSmallFormula("SO4--", *c);
    }
    QRect reported;
    moved.onChanged = [&](const QRect& r) { reported |= r; };
    moved.setDevicePixelRatio(2.0);
    EXPECT_EQ(moved.image(), direct.image());
    EXPECT_EQ(reported, QRect(0, 0, 120, 96));
    moved.setDevicePixelRatio(1.0);
    EXPECT_EQ(moved.image(), at100.image());
    EXPECT_EQ(moved.drawnText(), QStringLiteral("HSO4--"));
}

TEST(SharpAt200, ACoverOfTheWholePictureForgetsWhatLayBeneath)
{
    QtCanvas c(60, 40, colors::Silver, 1.0);
    c.SetFontColor(colors::Black);
    c.TextOut(2, 2, "Na");
    c.SetBrushColor(colors::Silver);
    c.SetPenColor(colors::Silver);
    c.Rectangle(0, 0, 60, 40);
    c.TextOut(2, 2, "K");
    EXPECT_EQ(c.drawnText(), QStringLiteral("K"));
    // A cover of only a part keeps the text.
    c.Rectangle(0, 0, 30, 40);
    EXPECT_EQ(c.drawnText(), QStringLiteral("K"));

    QtCanvas fresh(60, 40, colors::Silver, 2.0);
    fresh.SetFontColor(colors::Black);
    fresh.SetBrushColor(colors::Silver);
    fresh.SetPenColor(colors::Silver);
    fresh.TextOut(2, 2, "K");
    fresh.Rectangle(0, 0, 30, 40);
    c.setDevicePixelRatio(2.0);
    EXPECT_EQ(c.image(), fresh.image());
}

class SharpProgramAt200 : public zentora::testing::ProgramFixture {};

TEST_F(SharpProgramAt200, FormulaFieldIsPaintedAtTheScreensRatio)
{
    NewExercise(2);
    QTest::keyClicks(w.formulaDialog, QStringLiteral("H"));
    QApplication::processEvents();
    FormulaEditor* field = Editor();
    const QImage shown = field->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(2 * FormulaEditor::FieldWidth, 2 * FormulaEditor::FieldHeight));

    QtCanvas at100(120, 96, colors::White, 1.0);
    DrawH(at100);
    const QRect glyph(FormulaEditor::TextLeft, FormulaEditor::FrameWidth, field->charWidth('H'),
                      FormulaEditor::CaretTop + 40);
    EXPECT_LE(WidestStemEdge(shown, Device(glyph, 2.0)), WidestStemEdge(at100.image(), at100.image().rect()));
}

TEST_F(SharpProgramAt200, ExercisePicturesAndReferenceListsHoldTwiceThePixels)
{
    NewExercise(1);
    FormulaView* formula = Child<FormulaView>(*w.nameDialog, "formulaView");
    EXPECT_EQ(formula->image().size(), formula->size() * 2);
    EXPECT_FALSE(formula->spokenText().isEmpty());

    w.reference->showPositiveIons();
    QApplication::processEvents();
    const QPixmap list = Child<QLabel>(*w.reference, "listPicture")->pixmap();
    EXPECT_DOUBLE_EQ(list.devicePixelRatio(), 2.0);
    EXPECT_EQ(list.size(), Child<QLabel>(*w.reference, "listPicture")->size() * 2);
    w.reference->accept();
}

}  // namespace
