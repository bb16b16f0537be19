// The name-to-formula dialog's formula editor, driven by key events and
// mouse clicks on the real dialog. Pixels are read from what the window shows
// (the offscreen backing store), so a repaint that leaves out a changed pixel
// shows up as a stale one.

#include <QKeyEvent>
#include <QPaintEvent>
#include <QScreen>

#include <vector>

#include "program_fixture.h"
#include "ui/render/qt_canvas.h"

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
        ASSERT_EQ(field->objectName(), QStringLiteral("formulaEditor"));
        field->installEventFilter(&recorder);
        // Widths measured as the pictures measure them.
        measure.SetFontName("Times New Roman");
    }

    void Type(const char* cp1252)
    {
        // Key events carrying the character, as a keyboard layout delivers
        // them (QTest's key tables hold ASCII only).
        for (const char* p = cp1252; *p; ++p) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, fromCp1252(std::string_view(p, 1)));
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
    std::string Text() const { return editor->typedFormula().str(); }
    int Width(char ch) { return FormulaCharWidth(ch, measure); }
    int columnOf(const std::string& text, int position)
    {
        int x = FormulaDialog::EditorLeft;
        for (int i = 0; i < position; ++i) x += Width(text[static_cast<std::size_t>(i)]);
        return x;
    }
    void ExpectCaretAt(int position)
    {
        EXPECT_EQ(field->caret(), position);
        EXPECT_EQ(editor->caretColumn(), columnOf(Text(), position) - field->scrollOffset());
    }
    // The field as the window shows it.
    QImage Shown()
    {
        Flush();
        const QPoint at = field->mapTo(editor, QPoint(0, 0));
        return editor->screen()->grabWindow(editor->winId(), at.x(), at.y(), 393, 87).toImage();
    }
    // A fresh drawing of the current text, scrolled by the field's offset,
    // with the caret if it is shown: the frame, and inside it the text.
    QImage Reference()
    {
        QtCanvas frame(393, 87);
        frame.SetPenWidth(3);
        frame.SetPenColor(colors::Black);
        frame.Rectangle(0, 0, 393, 87);
        QtCanvas c(393, 87);
        c.SetFontName("Times New Roman");
        c.SetPenWidth(3);
        c.MoveTo(FormulaDialog::EditorLeft - field->scrollOffset(), 0);
        DrawFormula(Text(), c);
        if (field->caretShown()) {
            c.MoveTo(editor->caretColumn(), 20);
            c.LineTo(editor->caretColumn(), 60);
        }
        QImage image = frame.image();
        for (int y = 3; y < 84; ++y)
            for (int x = 3; x < 390; ++x) image.setPixel(x, y, c.image().pixel(x, y));
        return image;
    }
    // Every pixel of the 3-pixel frame is black.
    void ExpectFrameIntact()
    {
        const QImage shown = Shown();
        int drawnOver = 0;
        for (int y = 0; y < 87; ++y)
            for (int x = 0; x < 393; ++x)
                if (!QRect(3, 3, 387, 81).contains(x, y) && shown.pixel(x, y) != qRgb(0, 0, 0) && ++drawnOver <= 5)
                    ADD_FAILURE() << "frame pixel " << x << "," << y << " is " << std::hex << shown.pixel(x, y);
        EXPECT_EQ(drawnOver, 0);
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
    EXPECT_EQ(FormulaLabel("instructionLabel")->text(), QStringLiteral("Tryk <RETUR> for at teste svaret"));
    EXPECT_EQ(FormulaLabel("nameLabel")->text(), Name());
    EXPECT_EQ(field->geometry(), QRect(16, 88, 393, 87));
    ASSERT_TRUE(field->caretShown());
    const QImage image = Shown();
    EXPECT_EQ(image.pixelColor(1, 1), Qt::black);    // frame
    EXPECT_EQ(image.pixelColor(20, 40), Qt::black);  // caret
    EXPECT_EQ(image.pixelColor(100, 40), Qt::white);
    EXPECT_EQ(editor->findChild<QTimer*>(QStringLiteral("blinkTimer")), Blink());
    EXPECT_TRUE(Blink()->isActive());
    ExpectFieldShowsText();
}

TEST_F(FormulaEditorTest, TheCaretBlinksByRepaintingItsStripOnly)
{
    Type("Ca(OH)2");
    Key(Qt::Key_Left, 2);
    Repainted();
    const int column = editor->caretColumn();
    // The timer beats every half second; its beats are given here by hand,
    // so that a busy machine cannot make the test wait or miss one.
    ASSERT_TRUE(Blink()->isActive());
    EXPECT_EQ(Blink()->interval(), 500);
    for (int blink = 0; blink < 2; ++blink) {
        const bool before = field->caretShown();
        QMetaObject::invokeMethod(field, "blinkCaret");
        ASSERT_NE(field->caretShown(), before);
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
        if (k.overwrite != !w.mainWindow->insertMode()) Key(Qt::Key_Insert);
        EXPECT_EQ(StatusLabel("insertModeLabel")->text(), QString::fromUtf8(k.mode));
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
    const int hEnd = columnOf("H2O", 1);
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
    const std::string formula = training().Exercise().ExerciseFormula.str();
    ASSERT_FALSE(formula.empty());
    // The formula in small letters is wrong from its first character.
    std::string typed = "  ";
    for (char ch : formula) typed += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    Type(typed.c_str());
    Key(Qt::Key_Return);
    EXPECT_EQ(training().Attempt(), 1);
    EXPECT_FALSE(training().IsSettled());
    EXPECT_EQ(field->caret(), 2);
    EXPECT_EQ(editor->caretColumn(), columnOf(typed, 2));
    EXPECT_TRUE(field->caretShown());
    EXPECT_TRUE(Blink()->isActive());
    EXPECT_FALSE(FormulaLabel("messageLabel")->text().isEmpty());
    EXPECT_EQ(StatusLabel("possibleScoreLabel")->text(), QStringLiteral("Mulig score nu: ") + QString::number(training().PossibleScore()));
    ExpectFieldShowsText();
    // Typing goes on from there.
    Type("C");
    EXPECT_EQ(Text().substr(0, 3), "  C");
}

// Enter once too often after the last exercise reached the next one as an
// empty answer: an attempt lost and the points halved for nothing typed.
TEST_F(FormulaEditorTest, EnterOnAnEmptyFieldCountsNothingAndSaysWhatToDo)
{
    const int before = training().PossibleScore();
    Key(Qt::Key_Return);
    EXPECT_EQ(training().Attempt(), 0);
    EXPECT_TRUE(training().IsOpen());
    EXPECT_EQ(training().PossibleScore(), before);
    EXPECT_TRUE(FormulaLabel("messageLabel")->text().isEmpty());
    EXPECT_EQ(FormulaLabel("instructionLabel")->text(), QString::fromUtf8("Skriv et svar først"));
    EXPECT_TRUE(training().Record().Exercises.back().Answers.empty());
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
        const int caret = editor->caretColumn();
        if (*step.typed) Type(step.typed); else Key(step.key);
        const int after = editor->caretColumn();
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

TEST_F(FormulaEditorTest, ALongAnswerScrollsToKeepTheCaretInsideTheFrame)
{
    // 75 characters, about three times the field's width.
    const std::string formula = "K4[Fe(CN)6]Ca3(PO4)2Al2(SO4)3NaHCO3Mg(OH)2CuSO4Fe2O3KMnO4NH4NO3H2SO4CaCO3Cl";
    ASSERT_EQ(formula.size(), 75u);
    int widest = 0;
    for (std::size_t n = 1; n <= formula.size(); ++n) {
        Type(formula.substr(n - 1, 1).c_str());
        const int end = columnOf(formula, static_cast<int>(n));
        // No offset while the text fits; then the caret stays at the right
        // edge of its room.
        EXPECT_EQ(field->scrollOffset(), std::max(0, end - FormulaEditor::CaretRight)) << n;
        EXPECT_LE(editor->caretColumn(), FormulaEditor::CaretRight) << n;
        widest = std::max(widest, field->scrollOffset());
    }
    EXPECT_EQ(Text(), formula);
    ExpectCaretAt(75);
    EXPECT_GT(widest, 600);
    const QImage image = Shown();
    EXPECT_EQ(image.pixelColor(editor->caretColumn(), 40), Qt::black) << "the caret is shown";
    ExpectFrameIntact();
    ExpectFieldShowsText();

    // Typing on at the end scrolls again: the whole inner area is repainted.
    Key(Qt::Key_Backspace);
    Repainted();
    Type("l");
    EXPECT_EQ(Text(), formula);
    EXPECT_TRUE(Repainted().contains(QRect(3, 3, 387, 81)));
    ExpectFrameIntact();

    // A move that keeps the caret in view does not scroll: only the caret's
    // strips are repainted.
    const int offset = field->scrollOffset();
    Key(Qt::Key_Left, 3);
    EXPECT_EQ(field->scrollOffset(), offset);
    EXPECT_TRUE(Repainted().subtracted(QRect(3, 20, 387, 40)).isEmpty());
    ExpectCaretAt(72);
    ExpectFieldShowsText();

    // Home shows the start exactly as a short answer is shown.
    Key(Qt::Key_Home);
    EXPECT_EQ(field->scrollOffset(), 0);
    ExpectCaretAt(0);
    ExpectFieldShowsText();
    ExpectFrameIntact();
    // End scrolls back to the end.
    Key(Qt::Key_End);
    EXPECT_EQ(field->scrollOffset(), offset);
    ExpectCaretAt(75);
    ExpectFieldShowsText();
}

TEST_F(FormulaEditorTest, MovingBackScrollsRightAsFarAsNeeded)
{
    const std::string formula = std::string(40, 'H') + "O";
    Type(formula.c_str());
    const int offset = field->scrollOffset();
    ASSERT_GT(offset, 0);
    const int h = Width('H');

    // Left until the caret reaches the first character's usual column: from
    // there on each Left scrolls by one character.
    while (editor->caretColumn() - h >= FormulaDialog::EditorLeft) Key(Qt::Key_Left);
    EXPECT_EQ(field->scrollOffset(), offset);
    const int caret = field->caret();
    Key(Qt::Key_Left);
    EXPECT_EQ(editor->caretColumn(), FormulaDialog::EditorLeft);
    EXPECT_EQ(field->scrollOffset(), columnOf(formula, caret - 1) - FormulaDialog::EditorLeft);
    ExpectCaretAt(caret - 1);
    ExpectFieldShowsText();
    ExpectFrameIntact();

    // A click left of the caret, on the characters shown in the margin.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(FormulaDialog::EditorLeft - h, 40));
    ExpectCaretAt(caret - 2);
    EXPECT_EQ(editor->caretColumn(), FormulaDialog::EditorLeft);
    ExpectFieldShowsText();

    // Backspace at the end takes the scroll back with the text, and the field
    // is unscrolled once the text fits again.
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(field->scrollOffset(), offset - Width('O'));
    EXPECT_EQ(editor->caretColumn(), FormulaEditor::CaretRight);
    ExpectFieldShowsText();
    while (field->scrollOffset() > 0) Key(Qt::Key_Backspace);
    EXPECT_LE(columnOf(Text(), static_cast<int>(Text().size())), FormulaEditor::CaretRight);
    ExpectCaretAt(static_cast<int>(Text().size()));
    ExpectFieldShowsText();
    ExpectFrameIntact();
}

TEST_F(FormulaEditorTest, CtrlAAndShiftSelectAndTypingBackspaceOrDeleteReplaceTheSelection)
{
    const QColor highlight = field->palette().color(QPalette::Highlight);
    ASSERT_NE(highlight, QColor(Qt::white));
    Type("Ca(OH)2");
    Repainted();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(field->hasSelection());
    EXPECT_EQ(field->selectionStart(), 0);
    EXPECT_EQ(field->selectionEnd(), 7);
    ExpectCaretAt(7);
    Flush();
    EXPECT_FALSE(w.reference->isVisible()) << "Ctrl+A in the field selects, it does not open the list";
    // The selected characters on the highlight, above the glyphs too; none
    // right of them.
    const int end = columnOf("Ca(OH)2", 7);
    QImage image = Shown();
    for (int x : {FormulaDialog::EditorLeft, (FormulaDialog::EditorLeft + end) / 2, end - 1})
        EXPECT_EQ(image.pixelColor(x, 5), highlight) << x;
    EXPECT_EQ(image.pixelColor(end + 3, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(end + 20, 40), QColor(Qt::white));
    EXPECT_TRUE(Repainted().contains(QRect(FormulaDialog::EditorLeft, 3, end - FormulaDialog::EditorLeft, 81)));

    // Typing replaces it.
    Type("N");
    EXPECT_EQ(Text(), "N");
    EXPECT_FALSE(field->hasSelection());
    ExpectCaretAt(1);
    ExpectFieldShowsText();

    struct Case {
        const char* what;
        int caret;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        const char* text;
        int caretAfter;
    } cases[] = {
        {"Shift+Left twice, Backspace", 7, {{Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Backspace, {}}}, "Ca(OH", 5},
        {"Shift+Home, Delete", 3, {{Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_Delete, {}}}, "OH)2", 0},
        {"Shift+End, Backspace", 3, {{Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_Backspace, {}}}, "Ca(", 3},
        {"Shift+Right, Left drops it", 2, {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Left, {}}, {Qt::Key_Delete, {}}}, "CaOH)2", 2},
        {"Ctrl+A, Right drops it", 2, {{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Right, {}}, {Qt::Key_Backspace, {}}}, "Ca(OH)", 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        NewExercise(2);
        Type("Ca(OH)2");
        Key(Qt::Key_Home);
        Key(Qt::Key_Right, k.caret);
        for (const auto& [key, modifiers] : k.keys) QTest::keyClick(field, key, modifiers);
        EXPECT_EQ(Text(), k.text);
        EXPECT_FALSE(field->hasSelection());
        ExpectCaretAt(k.caretAfter);
        ExpectFieldShowsText();
    }

    // A click drops the selection and shows the text plain again.
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_TRUE(field->hasSelection());
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(FormulaDialog::EditorLeft + 1, 40));
    EXPECT_FALSE(field->hasSelection());
    ExpectCaretAt(0);
    ExpectFieldShowsText();
}

TEST_F(FormulaEditorTest, ASelectionOfALongAnswerIsReplacedAndTheFieldScrollsBack)
{
    Type(std::string(60, 'O').c_str());
    ASSERT_GT(field->scrollOffset(), 0);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectionEnd(), 60);
    ExpectFrameIntact();
    Type("H");
    EXPECT_EQ(Text(), "H");
    EXPECT_EQ(field->scrollOffset(), 0);
    ExpectCaretAt(1);
    ExpectFieldShowsText();
}

TEST_F(FormulaEditorTest, TheHelpKeysOtherThanCtrlAReachTheProgramFromTheField)
{
    Type("NaCl");
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    Flush();
    ASSERT_TRUE(w.reference->isVisible()) << "Ctrl+K from the field opens the list of positive ions";
    EXPECT_EQ(w.reference->windowTitle(), QStringLiteral("Mulige positive ioner"));
    EXPECT_EQ(Text(), "NaCl");
    EXPECT_FALSE(field->hasSelection());
    w.reference->close();
    Flush();
    // Ctrl+A stays in the field however often it is pressed.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    Flush();
    EXPECT_FALSE(w.reference->isVisible());
    EXPECT_TRUE(field->hasSelection());
    EXPECT_EQ(Text(), "NaCl");

    // The field claims Ctrl+A alone of the help menu's keys.
    const struct {
        Qt::Key key;
        bool taken;
    } overrides[] = {{Qt::Key_A, true}, {Qt::Key_K, false}, {Qt::Key_N, false}, {Qt::Key_F, false}, {Qt::Key_T, false}};
    for (const auto& o : overrides) {
        QKeyEvent override(QEvent::ShortcutOverride, o.key, Qt::ControlModifier);
        override.ignore();
        QApplication::sendEvent(field, &override);
        EXPECT_EQ(override.isAccepted(), o.taken) << QKeySequence(o.key | Qt::ControlModifier).toString().toStdString();
    }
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
    EXPECT_EQ(training().Attempt(), 1);
}

// While the exercise is open the main window does not keep the keyboard (a
// window closing over it left "Nyt stof" with the focus, and Enter threw the
// exercise away): its activation hands the keyboard back to the answer.
TEST_F(FormulaEditorTest, TheMainWindowsActivationGivesTheKeyboardBackToTheAnswer)
{
    Type("KCl");
    w.mainWindow->activateWindow();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), editor);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(field->caretShown());
    EXPECT_TRUE(Blink()->isActive());
    EXPECT_EQ(Text(), "KCl") << "what was typed is kept";
    Type("O");
    EXPECT_EQ(Text(), "KClO");
    ExpectFieldShowsText();
}

}  // namespace
