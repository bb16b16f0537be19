// The name-to-formula dialog's own formula editor, driven by key events and
// mouse clicks on the real dialog.

#include <QKeyEvent>

#include "program_fixture.h"

using namespace zentora;

namespace {

class FormulaEditor : public zentora::testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        NewExercise(2);
        ASSERT_TRUE(w.formulaDialog->isVisible());
        editor = w.formulaDialog;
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
    std::string Text() const { return editor->Formula().str(); }
    int Width(char ch) { return FormulaCharWidth(ch, editor->Image1->Canvas()); }
    int ColumnOf(const std::string& text, int position)
    {
        int x = FormulaDialog::EditorLeft;
        for (int i = 0; i < position; ++i) x += Width(text[static_cast<std::size_t>(i)]);
        return x;
    }
    void ExpectCaretAt(int position)
    {
        EXPECT_EQ(s.CaretPosition, position);
        EXPECT_EQ(editor->CaretColumn(), ColumnOf(Text(), position));
    }
    // The field as a fresh drawing of the current text would show it.
    QImage Reference()
    {
        QtCanvas c(393, 87);
        c.SetFontName("Times New Roman");
        c.SetPenWidth(3);
        c.SetPenColor(colors::Black);
        c.Rectangle(0, 0, 393, 87);
        c.MoveTo(FormulaDialog::EditorLeft, 0);
        DrawFormula(Text(), c);
        return c.Image();
    }
    // Compares outside the caret's three columns.
    void ExpectFieldShowsText()
    {
        const QImage shown = editor->Image1->Image();
        const QImage expected = Reference();
        const int caret = editor->CaretColumn();
        int differing = 0;
        for (int y = 0; y < 87; ++y)
            for (int x = 0; x < 393; ++x)
                if ((x < caret - 1 || x > caret + 1) && shown.pixel(x, y) != expected.pixel(x, y)) {
                    ++differing;
                    ADD_FAILURE() << x << "," << y << " " << std::hex << shown.pixel(x, y) << " " << expected.pixel(x, y);
                }
        EXPECT_EQ(differing, 0) << Text();
    }

    FormulaDialog* editor = nullptr;
};

TEST_F(FormulaEditor, NewExerciseShowsAnEmptyFieldWithTheCaretAtColumn20)
{
    EXPECT_EQ(Text(), "");
    ExpectCaretAt(0);
    EXPECT_EQ(editor->Label2->text(), QStringLiteral("Tryk <RETUR> for at teste svaret"));
    EXPECT_EQ(editor->Stofnavn->text(), Name());
    const QImage& image = editor->Image1->Image();
    EXPECT_EQ(image.pixelColor(1, 1), Qt::black);   // frame
    EXPECT_EQ(image.pixelColor(20, 40), Qt::black);  // caret
    EXPECT_EQ(image.pixelColor(100, 40), Qt::white);
    EXPECT_TRUE(editor->Timer1->isActive());
}

TEST_F(FormulaEditor, TypingH2OPutsTheCaretAfterTheO)
{
    Type("H2O");
    EXPECT_EQ(Text(), "H2O");
    ExpectCaretAt(3);
    ExpectFieldShowsText();
}

TEST_F(FormulaEditor, InsertAndOverwriteAtTheBoundaryOfHAnd2)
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

TEST_F(FormulaEditor, HomeDeleteAndEndBackspaceRemoveFirstAndLast)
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
}

TEST_F(FormulaEditor, EditsInsideTheTextRedrawTheTailCorrectly)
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

TEST_F(FormulaEditor, MouseClickPutsTheCaretOnTheNearestBoundary)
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
        QTest::mouseClick(editor->Image1, Qt::LeftButton, {}, QPoint(k.x, 40));
        ExpectCaretAt(k.position);
    }
    // An exact half, found in the text typed so far.
    for (char ch : std::string("HOClNa(")) {
        if (Width(ch) % 2 != 0) continue;
        NewExercise(2);
        Type(std::string(1, ch).c_str());
        QTest::mouseClick(editor->Image1, Qt::RightButton, {}, QPoint(20 + Width(ch) / 2, 40));
        ExpectCaretAt(1);
        break;
    }
}

TEST_F(FormulaEditor, RefusesBarBraceTildeAndTakesSpaceBracketsSigns)
{
    Type("(|}~ +-)");
    Type("{\xE6\xC5\xFC");
    Type("\xE9\x80\t");
    EXPECT_EQ(Text(), "( +-){\xE6\xC5\xFC");
}

TEST_F(FormulaEditor, WrongAnswerMovesTheCaretBeforeTheFirstWrongCharacterCountingLeadingSpaces)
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
    EXPECT_EQ(s.CaretPosition, 2);
    EXPECT_EQ(editor->CaretColumn(), ColumnOf(typed, 2));
    EXPECT_FALSE(editor->Label5->text().isEmpty());
    EXPECT_EQ(StatusLabel("Label4")->text(), QString::number(s.PossibleScore));
}

TEST_F(FormulaEditor, EnterOnAnEmptyFieldCountsAsAnAttempt)
{
    const int before = s.PossibleScore;
    Key(Qt::Key_Return);
    EXPECT_EQ(s.AttemptCount, 1);
    EXPECT_FALSE(s.ExerciseSettled);
    EXPECT_LT(s.PossibleScore, before);
}

TEST_F(FormulaEditor, AFullBufferTakesNoMoreAtItsEnd)
{
    std::string long_text(80, 'H');
    Type(long_text.c_str());
    EXPECT_EQ(Text().size(), 75u);
    ExpectCaretAt(75);
    Key(Qt::Key_Home);
    Type("O");
    EXPECT_EQ(Text().size(), 75u);
    EXPECT_EQ(Text()[0], 'O');
}

}  // namespace

namespace {

TEST_F(FormulaEditor, AnEditTouchesNothingLeftOfTheCaret)
{
    Type("Fe2(SO4)3");
    Key(Qt::Key_Home);
    Key(Qt::Key_Right, 4);
    const int x0 = editor->CaretColumn();
    QtCanvas& canvas = editor->Image1->Canvas();
    int leftmost = 10000;
    auto repaint = canvas.onChanged;
    canvas.onChanged = [&](const QRect& r) {
        leftmost = std::min(leftmost, r.left());
        repaint(r);
    };
    struct Step {
        const char* typed;
        Qt::Key key;
    } steps[] = {{"C", Qt::Key_unknown}, {"", Qt::Key_Delete}, {"", Qt::Key_Backspace}, {"\xF8", Qt::Key_unknown}};
    for (const Step& step : steps) {
        leftmost = 10000;
        const int caret = editor->CaretColumn();
        if (*step.typed) Type(step.typed); else Key(step.key);
        const int from = step.key == Qt::Key_Backspace ? editor->CaretColumn() : caret;
        // The caret is 3 pixels wide around its column; glyphs may overhang their cell by 2.
        EXPECT_GE(leftmost, from - 2) << step.typed << step.key;
        EXPECT_GE(from, x0 - Width('('));
    }
    canvas.onChanged = repaint;
    EXPECT_EQ(Text(), "Fe2(\xF8O4)3");
    ExpectFieldShowsText();
}

}  // namespace
