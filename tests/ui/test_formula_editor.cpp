// The name-to-formula dialog's formula editor, driven by key events and
// mouse clicks on the real dialog. Pixels are read from what the window shows
// (the offscreen backing store), so a repaint that leaves out a changed pixel
// shows up as a stale one.

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScreen>

#include "program_fixture.h"
#include "ui/qt_canvas.h"

using namespace zentora;

namespace {

// The regions of the paint events a widget received.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
    QRegion painted;
};

class FormulaEditorTest : public zentora::testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        NewExercise(2);
        ASSERT_TRUE(w.formulaDialog->isVisible());
        editor = w.formulaDialog;
        field = Editor();
        ASSERT_EQ(field->objectName(), QStringLiteral("Image1"));
        field->installEventFilter(&recorder);
        // Widths measured as the pictures measure them.
        measure.SetFontName("Times New Roman");
    }

    void Type(const char* cp1252)
    {
        // Key events carrying the character, as a keyboard layout delivers
        // them (QTest's key tables hold ASCII only).
        for (const char* p = cp1252; *p; ++p) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, FromCp1252(std::string_view(p, 1)));
            QApplication::sendEvent(editor, &press);
        }
    }
    void Key(Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i) QTest::keyClick(editor, key);
    }
    // Delivers what is pending, paints included; no timer fires after the
    // last paint, so the caret shown is the caret the field reports.
    void Flush()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
    // The region the field repainted for what was done since the last call.
    QRegion Repainted()
    {
        Flush();
        const QRegion r = recorder.painted;
        recorder.painted = QRegion();
        return r;
    }
    std::string Text() const { return editor->Formula().str(); }
    int Width(char ch) { return FormulaCharWidth(ch, measure); }
    int ColumnOf(const std::string& text, int position)
    {
        int x = FormulaDialog::EditorLeft;
        for (int i = 0; i < position; ++i) x += Width(text[static_cast<std::size_t>(i)]);
        return x;
    }
    void ExpectCaretAt(int position)
    {
        EXPECT_EQ(field->caret(), position);
        EXPECT_EQ(editor->CaretColumn(), ColumnOf(Text(), position));
    }
    // The field as the window shows it.
    QImage Shown()
    {
        Flush();
        const QPoint at = field->mapTo(editor, QPoint(0, 0));
        return editor->screen()->grabWindow(editor->winId(), at.x(), at.y(), 393, 87).toImage();
    }
    // A fresh drawing of the current text, with the caret if it is shown.
    QImage Reference()
    {
        QtCanvas c(393, 87);
        c.SetFontName("Times New Roman");
        c.SetPenWidth(3);
        c.SetPenColor(colors::Black);
        c.Rectangle(0, 0, 393, 87);
        c.MoveTo(FormulaDialog::EditorLeft, 0);
        DrawFormula(Text(), c);
        if (field->caretShown()) {
            c.MoveTo(editor->CaretColumn(), 20);
            c.LineTo(editor->CaretColumn(), 60);
        }
        return c.Image();
    }
    void ExpectFieldShowsText()
    {
        const QImage shown = Shown();
        ASSERT_EQ(shown.size(), QSize(393, 87));
        const QImage expected = Reference();
        int differing = 0;
        for (int y = 0; y < 87; ++y)
            for (int x = 0; x < 393; ++x)
                if (shown.pixel(x, y) != expected.pixel(x, y) && ++differing <= 10)
                    ADD_FAILURE() << x << "," << y << " " << std::hex << shown.pixel(x, y) << " " << expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << Text() << (field->caretShown() ? " with the caret" : " without the caret");
    }

    FormulaDialog* editor = nullptr;
    FormulaEditor* field = nullptr;
    PaintRecorder recorder;
    QtCanvas measure{1, 1};
};

TEST_F(FormulaEditorTest, NewExerciseShowsAnEmptyFieldWithTheCaretAtColumn20)
{
    EXPECT_EQ(Text(), "");
    ExpectCaretAt(0);
    EXPECT_EQ(FormulaLabel("Label2")->text(), QStringLiteral("Tryk <RETUR> for at teste svaret"));
    EXPECT_EQ(FormulaLabel("Stofnavn")->text(), Name());
    EXPECT_EQ(field->geometry(), QRect(16, 88, 393, 87));
    ASSERT_TRUE(field->caretShown());
    const QImage image = Shown();
    EXPECT_EQ(image.pixelColor(1, 1), Qt::black);    // frame
    EXPECT_EQ(image.pixelColor(20, 40), Qt::black);  // caret
    EXPECT_EQ(image.pixelColor(100, 40), Qt::white);
    EXPECT_EQ(editor->findChild<QTimer*>(QStringLiteral("Timer1")), Blink());
    EXPECT_TRUE(Blink()->isActive());
    ExpectFieldShowsText();
}

TEST_F(FormulaEditorTest, TheCaretBlinksByRepaintingItsStripOnly)
{
    Type("Ca(OH)2");
    Key(Qt::Key_Left, 2);
    Repainted();
    const int column = editor->CaretColumn();
    for (int blink = 0; blink < 2; ++blink) {
        const bool before = field->caretShown();
        QElapsedTimer clock;
        clock.start();
        while (field->caretShown() == before && clock.elapsed() < 3000) QTest::qWait(20);
        ASSERT_NE(field->caretShown(), before) << "no blink within 3 s";
        const QRegion painted = Repainted();
        EXPECT_EQ(painted, QRegion(column - 1, 20, 3, 40));
        ExpectFieldShowsText();
    }
}

TEST_F(FormulaEditorTest, TypingH2OPutsTheCaretAfterTheO)
{
    Type("H2O");
    EXPECT_EQ(Text(), "H2O");
    ExpectCaretAt(3);
    ExpectFieldShowsText();
}

TEST_F(FormulaEditorTest, InsertAndOverwriteAtTheBoundaryOfHAnd2)
{
    struct Case {
        bool overwrite;
        const char* expected;
        const char* mode;
    } cases[] = {{false, "HC2O", "Indsæt"}, {true, "HCO", "Overskriv"}};
    for (const Case& k : cases) {
        NewExercise(2);
        if (k.overwrite != !s.InsertMode) Key(Qt::Key_Insert);
        EXPECT_EQ(StatusLabel("Panel4")->text(), QString::fromUtf8(k.mode));
        EXPECT_EQ(field->insertMode(), !k.overwrite);
        Type("H2O");
        Key(Qt::Key_Home);
        Key(Qt::Key_Right);
        Type("C");
        EXPECT_EQ(Text(), k.expected);
        ExpectCaretAt(2);
        ExpectFieldShowsText();
    }
    // Overwriting at the end appends.
    Key(Qt::Key_End);
    Type("l");
    EXPECT_EQ(Text(), "HCOl");
}

TEST_F(FormulaEditorTest, HomeDeleteAndEndBackspaceRemoveFirstAndLast)
{
    Type("Ca(OH)2");
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text(), "a(OH)2");
    ExpectCaretAt(0);
    ExpectFieldShowsText();
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(), "a(OH)");
    ExpectCaretAt(5);
    ExpectFieldShowsText();
    // Left at the start and Right at the end change nothing; nor do
    // Backspace at the start and Delete at the end.
    Key(Qt::Key_Right);
    Key(Qt::Key_Delete);
    ExpectCaretAt(5);
    Key(Qt::Key_Home);
    Key(Qt::Key_Left);
    Key(Qt::Key_Backspace);
    ExpectCaretAt(0);
    EXPECT_EQ(Text(), "a(OH)");
    ExpectFieldShowsText();
}

TEST_F(FormulaEditorTest, EditsInsideTheTextRedrawTheTailCorrectly)
{
    Type("Fe2(SO4)3");
    Key(Qt::Key_Left, 5);
    Key(Qt::Key_Backspace);  // the '('
    Type("[");
    Key(Qt::Key_Right);
    Key(Qt::Key_Delete);  // the 'O'
    EXPECT_EQ(Text(), "Fe2[S4)3");
    ExpectCaretAt(5);
    ExpectFieldShowsText();
}

TEST_F(FormulaEditorTest, MouseClickPutsTheCaretOnTheNearestBoundary)
{
    Type("H2O");
    const int hEnd = ColumnOf("H2O", 1);
    const int w2 = Width('2');
    struct Case {
        int x;
        int position;
    } cases[] = {
        {5, 0},                        // left of column 20
        {-60, 0},                      // released after a drag out to the left
        {hEnd + (w2 - 1) / 2, 1},      // before the middle of the 2
        {hEnd + (w2 + 1) / 2, 2},      // the middle (or just past it) goes after it
        {390, 3},                      // right of the text
    };
    for (const Case& k : cases) {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(k.x, 40));
        ExpectCaretAt(k.position);
        EXPECT_TRUE(Blink()->isActive());
        ExpectFieldShowsText();
    }
    // An exact half, found in the text typed so far.
    for (char ch : std::string("HOClNa(")) {
        if (Width(ch) % 2 != 0) continue;
        NewExercise(2);
        Type(std::string(1, ch).c_str());
        QTest::mouseClick(field, Qt::RightButton, {}, QPoint(20 + Width(ch) / 2, 40));
        ExpectCaretAt(1);
        break;
    }
}

TEST_F(FormulaEditorTest, RefusesBarBraceTildeAndTakesSpaceBracketsSigns)
{
    Type("(|}~ +-)");
    Type("{\xE6\xC5\xFC");
    Type("\xE9\x80\t");
    EXPECT_EQ(Text(), "( +-){\xE6\xC5\xFC");
    ExpectFieldShowsText();
}

TEST_F(FormulaEditorTest, WrongAnswerMovesTheCaretBeforeTheFirstWrongCharacterCountingLeadingSpaces)
{
    const std::string formula = s.Exercise.ExerciseFormula.str();
    ASSERT_FALSE(formula.empty());
    // The formula in small letters is wrong from its first character.
    std::string typed = "  ";
    for (char ch : formula) typed += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    Type(typed.c_str());
    Key(Qt::Key_Return);
    EXPECT_EQ(s.AttemptCount, 1);
    EXPECT_FALSE(s.ExerciseSettled);
    EXPECT_EQ(field->caret(), 2);
    EXPECT_EQ(editor->CaretColumn(), ColumnOf(typed, 2));
    EXPECT_TRUE(field->caretShown());
    EXPECT_TRUE(Blink()->isActive());
    EXPECT_FALSE(FormulaLabel("Label5")->text().isEmpty());
    EXPECT_EQ(StatusLabel("Label4")->text(), QStringLiteral("Mulig score nu: ") + QString::number(s.PossibleScore));
    ExpectFieldShowsText();
    // Typing goes on from there.
    Type("C");
    EXPECT_EQ(Text().substr(0, 3), "  C");
}

TEST_F(FormulaEditorTest, EnterOnAnEmptyFieldCountsAsAnAttempt)
{
    const int before = s.PossibleScore;
    Key(Qt::Key_Return);
    EXPECT_EQ(s.AttemptCount, 1);
    EXPECT_FALSE(s.ExerciseSettled);
    EXPECT_LT(s.PossibleScore, before);
}

TEST_F(FormulaEditorTest, AFullBufferTakesNoMoreAtItsEnd)
{
    std::string long_text(80, 'H');
    Type(long_text.c_str());
    EXPECT_EQ(Text().size(), 75u);
    ExpectCaretAt(75);
    Key(Qt::Key_Home);
    Type("O");
    EXPECT_EQ(Text().size(), 75u);
    EXPECT_EQ(Text()[0], 'O');
    ExpectFieldShowsText();
}

TEST_F(FormulaEditorTest, AnEditRepaintsOnlyTheTailAndAMoveOnlyTheCaret)
{
    Type("Fe2(SO4)3");
    Key(Qt::Key_Home);
    Key(Qt::Key_Right, 4);
    Repainted();
    struct Step {
        const char* typed;
        Qt::Key key;
    } steps[] = {{"C", Qt::Key_unknown}, {"", Qt::Key_Delete}, {"", Qt::Key_Backspace}, {"\xF8", Qt::Key_unknown},
                 // The j's hook reaches left of its cell, over the character before it.
                 {"j", Qt::Key_unknown}, {"", Qt::Key_Backspace}, {"j", Qt::Key_unknown}, {"", Qt::Key_Left},
                 {"", Qt::Key_Delete},   {"", Qt::Key_Right},     {"", Qt::Key_End},       {"", Qt::Key_Home}};
    for (const Step& step : steps) {
        const int caret = editor->CaretColumn();
        if (*step.typed) Type(step.typed); else Key(step.key);
        const int after = editor->CaretColumn();
        const QRegion painted = Repainted();
        ASSERT_FALSE(painted.isEmpty()) << step.typed << step.key;
        const bool edit = *step.typed || step.key == Qt::Key_Delete || step.key == Qt::Key_Backspace;
        if (edit) {
            // Glyphs reach at most 2 pixels left of their cells.
            EXPECT_GE(painted.boundingRect().left(), std::min(caret, after) - 2) << step.typed << step.key;
        } else {
            // The caret's strip where it is, and where it was if it showed there.
            const QRegion strips = QRegion(caret - 1, 20, 3, 40).united(QRegion(after - 1, 20, 3, 40));
            EXPECT_TRUE(painted.subtracted(strips).isEmpty()) << step.key;
            EXPECT_TRUE(QRegion(after - 1, 20, 3, 40).subtracted(painted).isEmpty()) << step.key;
        }
        ExpectFieldShowsText();
    }
    EXPECT_EQ(Text(), "Fe2(\xF8O4)3");
}

TEST_F(FormulaEditorTest, KeysReachTheFieldWhetherSentToTheDialogOrToTheFieldItself)
{
    Type("Na");
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClicks(field, QStringLiteral("O"));
    EXPECT_EQ(Text(), "NOa");
    ExpectCaretAt(2);
    // Real key presses go to the focus widget.
    Flush();
    EXPECT_EQ(QApplication::focusWidget(), field);
    // Enter on the field submits the answer.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(s.AttemptCount, 1);
}

TEST_F(FormulaEditorTest, TheMainWindowsActivationHidesTheCaretAndTheDialogsBringsItBack)
{
    Type("KCl");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w.mainWindow.get(), &activate);
    EXPECT_FALSE(field->caretShown());
    EXPECT_FALSE(Blink()->isActive());
    ExpectFieldShowsText();
    QApplication::sendEvent(editor, &activate);
    EXPECT_TRUE(field->caretShown());
    EXPECT_TRUE(Blink()->isActive());
    ExpectFieldShowsText();
    // So does typing.
    QApplication::sendEvent(w.mainWindow.get(), &activate);
    Type("O");
    EXPECT_TRUE(field->caretShown());
    EXPECT_TRUE(Blink()->isActive());
    ExpectFieldShowsText();
}

}  // namespace
