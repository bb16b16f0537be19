// The formula editor's text and caret under keys, clicks and a wrong answer.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>
#include <algorithm>

#include "core/charset.h"
#include "core/formula_buffer.h"

using namespace zentora;

namespace {

// Checks how a FormulaBuffer changes its text, caret and selection under typing, deleting, moving,
// clicking and a wrong answer. In the table tests Holding types a fresh buffer for a row, the
// row's operation runs on it, and text, caret or return value are compared, so no row depends on
// the one before. Key sequences go through Op and Apply, which turn them into buffer calls. A
// position is the number of characters to its left, from 0 to the length, and a selection lies
// between anchor and caret in either direction. Keys holds the characters these tests let Type
// accept.
const CharSet Keys = CharList({'+', '-'}) | DigitChars | EditorTextChars | UpperLetters | LowerLetters;

// Widths as a font gives them: digits narrow (7), H and O 12 wide.
int Width(char ch) { return ch >= '0' && ch <= '9' ? 7 : 10 + static_cast<unsigned char>(ch) % 7; }

// A buffer holding text, the caret after `caret` characters.
FormulaBuffer Holding(const std::string& text, int caret)
{
    // The text goes in through Type, so a character outside Keys fails here and is printed,
    // instead of distorting the test that asked for it.
    FormulaBuffer b;
    for (char ch : text) EXPECT_NE(b.Type(ch, Keys, true), FormulaBuffer::Typed::Ignored) << ch;
    b.Home();
    // Right stops at the end of the text, so a caret beyond the length fails the check below: 5 in
    // "H2O" ends at 3.
    for (int i = 0; i < caret; ++i) b.Right();
    EXPECT_EQ(b.caret(), caret);
    return b;
}

TEST(FormulaBuffer, TypingInsertsOrOverwritesAtTheCaretAndAppendsAtTheEnd)
{
    // Appended means the character landed at the end of the text, Changed that it went in or over
    // something before the end. With 'C' at 1 in "H2O", inserting gives "HC2O" and overwriting
    // "HCO", and the caret moves to 2 both ways. A refused character leaves text and caret alone,
    // so those rows repeat their start.
    struct Case {
        const char* text;
        int caret;
        char typed;
        bool insert;
        const char* expected;
        FormulaBuffer::Typed result;
        int caretAfter;
    } cases[] = {
        {"H2O", 1, 'C', true, "HC2O", FormulaBuffer::Typed::Changed, 2},
        {"H2O", 1, 'C', false, "HCO", FormulaBuffer::Typed::Changed, 2},
        {"H2O", 0, '(', false, "(2O", FormulaBuffer::Typed::Changed, 1},
        {"H2O", 3, 'l', false, "H2Ol", FormulaBuffer::Typed::Appended, 4},  // overwrite at the end appends
        {"", 0, ' ', true, " ", FormulaBuffer::Typed::Appended, 1},
        {"H2O", 1, '|', true, "H2O", FormulaBuffer::Typed::Ignored, 1},
        {"H2O", 3, '~', true, "H2O", FormulaBuffer::Typed::Ignored, 3},
        {"H2O", 3, '\r', true, "H2O", FormulaBuffer::Typed::Ignored, 3},
        {"H2O", 2, '\xF8', true, "H2\xF8O", FormulaBuffer::Typed::Changed, 3},
    };
    for (const Case& k : cases) {
        FormulaBuffer b = Holding(k.text, k.caret);
        EXPECT_EQ(b.Type(k.typed, Keys, k.insert), k.result) << k.text << " + " << k.typed;
        EXPECT_EQ(b.text().view(), k.expected);
        EXPECT_EQ(b.caret(), k.caretAfter) << k.text << " + " << k.typed;
    }
}

TEST(FormulaBuffer, AFullBufferTakesNothingAtItsEndAndLosesItsLastCharacterToAnInsertion)
{
    // 74 and 1 make the 75 characters that fill the buffer. The different last letter shows which
    // character an insertion pushes out.
    const std::string full = std::string(74, 'H') + "O";
    FormulaBuffer b = Holding(full, 75);
    EXPECT_EQ(b.Type('C', Keys, true), FormulaBuffer::Typed::Ignored);
    // Overwriting at the end has nothing to replace and would append, so a full buffer refuses it
    // as it refuses an insertion.
    EXPECT_EQ(b.Type('C', Keys, false), FormulaBuffer::Typed::Ignored);
    EXPECT_EQ(b.text().view(), full);
    EXPECT_EQ(b.caret(), 75);

    // Before the end an insertion is still accepted: the C goes in at 0, the H's move one place
    // right and the O falls off, which keeps the length at 75.
    b.Home();
    EXPECT_EQ(b.Type('C', Keys, true), FormulaBuffer::Typed::Changed);
    EXPECT_EQ(b.text().view(), "C" + std::string(74, 'H'));
    EXPECT_EQ(b.caret(), 1);
    // Overwriting keeps the length.
    EXPECT_EQ(b.Type('N', Keys, false), FormulaBuffer::Typed::Changed);
    EXPECT_EQ(b.text().view(), "CN" + std::string(73, 'H'));
}

TEST(FormulaBuffer, EditingAndMovingKeysReportWhatTheyPassedAndDoNothingAtTheEdges)
{
    // Failure messages print the key as its number, from 0 for Backspace to 3 for Right.
    enum Key { Backspace, Delete, Left, Right };
    // The result is the character removed or passed over: from 2 in "C(a", Backspace gives '(' and
    // Right gives 'a'. An empty optional marks an edge, where text and caret stay as they were.
    struct Case {
        int caret;
        Key key;
        std::optional<char> result;
        const char* textAfter;
        int caretAfter;
    } cases[] = {
        {2, Backspace, '(', "Ca", 1}, {0, Backspace, std::nullopt, "C(a", 0},
        {1, Delete, '(', "Ca", 1},    {3, Delete, std::nullopt, "C(a", 3},
        {1, Left, 'C', "C(a", 0},     {0, Left, std::nullopt, "C(a", 0},
        {2, Right, 'a', "C(a", 3},    {3, Right, std::nullopt, "C(a", 3},
    };
    for (const Case& k : cases) {
        FormulaBuffer b = Holding("C(a", k.caret);
        std::optional<char> result;
        switch (k.key) {
        case Backspace: result = b.Backspace(); break;
        case Delete: result = b.Delete(); break;
        case Left: result = b.Left(); break;
        case Right: result = b.Right(); break;
        }
        EXPECT_EQ(result, k.result) << "key " << k.key << " at " << k.caret;
        EXPECT_EQ(b.text().view(), k.textAfter);
        EXPECT_EQ(b.caret(), k.caretAfter) << "key " << k.key << " at " << k.caret;
    }

    FormulaBuffer b = Holding("NaCl", 2);
    b.End();
    EXPECT_EQ(b.caret(), 4);
    b.Home();
    EXPECT_EQ(b.caret(), 0);
    b.Clear();
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.caret(), 0);
}

// One key or command on the buffer, as the editor gives it.
struct Op {
    // Type and Overwrite are the same buffer call with insertion on or off. The later fields have
    // defaults, so {Op::Home} is the plain key and {Op::Left, true} the shifted one.
    enum Kind { Type, Overwrite, Backspace, Delete, Left, Right, Home, End, SelectAll, Click, Error } kind;
    bool shift = false;  // extends the selection (moves only)
    char ch = 0;         // typed
    int x = 0;           // clicked column
};

// What the operation returned, as a character: the one removed, passed or
// typed; nothing otherwise.
std::optional<char> Apply(FormulaBuffer& b, const Op& op)
{
    switch (op.kind) {
    case Op::Type:
    case Op::Overwrite:
        // The buffer's Type reports a Typed value, not a character. Translating it here lets one
        // lastResult column serve typing, deleting and moving alike.
        if (b.Type(op.ch, Keys, op.kind == Op::Type) == FormulaBuffer::Typed::Ignored) return std::nullopt;
        return op.ch;
    case Op::Backspace: return b.Backspace();
    case Op::Delete: return b.Delete();
    case Op::Left: return b.Left(op.shift);
    case Op::Right: return b.Right(op.shift);
    case Op::Home: b.Home(op.shift); break;
    case Op::End: b.End(op.shift); break;
    case Op::SelectAll: b.SelectAll(); break;
    // The text starts at column 20, so a click at 20 puts the caret at 0.
    case Op::Click: b.PlaceAt(op.x, 20, Width); break;
    // The 2 counts from 1, so without leading spaces the caret lands at 1, before the second
    // character.
    case Op::Error: b.PlaceAtError(b.text(), 2); break;
    }
    return std::nullopt;
}

// Typing replaces a selection, in overwrite mode too, and Backspace or Delete remove it and
// nothing beside it, returning its first character whichever end the caret is at. From 5 in
// "Ca(OH)2", three Shift+Left give caret 2 and anchor 5; Delete then takes out "(OH", returns '('
// and leaves caret and anchor at 2.
TEST(FormulaBuffer, ASelectionIsReplacedByTypingRemovedByDeletingAndDroppedByAPlainMove)
{
    const Op all{Op::SelectAll}, shiftLeft{Op::Left, true}, shiftRight{Op::Right, true};
    // A shifted move leaves the anchor where it is, a plain one brings it to the caret. Plain Left
    // or Right on a selection goes to that end of it and passes no character, hence the empty
    // results: with 2 to 4 selected, Left goes to 2, not 3.
    struct Case {
        const char* what;
        int caret;  // in "Ca(OH)2" before the operations
        std::vector<Op> ops;
        const char* text;
        int caretAfter, anchorAfter;
        std::optional<char> lastResult;
    } cases[] = {
        {"Ctrl+A", 3, {all}, "Ca(OH)2", 7, 0, {}},
        {"typing replaces everything", 3, {all, {Op::Type, false, 'N'}}, "N", 1, 1, 'N'},
        {"Backspace clears", 3, {all, {Op::Backspace}}, "", 0, 0, 'C'},
        {"Delete clears", 3, {all, {Op::Delete}}, "", 0, 0, 'C'},
        {"a refused key keeps the selection", 3, {all, {Op::Type, false, '|'}}, "Ca(OH)2", 7, 0, {}},
        {"Shift+Right selects forwards", 2, {shiftRight, shiftRight, shiftRight}, "Ca(OH)2", 5, 2, 'H'},
        {"typing replaces part", 2, {shiftRight, shiftRight, shiftRight, {Op::Type, false, 'S'}}, "CaS)2", 3, 3, 'S'},
        {"Shift+Left selects backwards", 5, {shiftLeft, shiftLeft, shiftLeft}, "Ca(OH)2", 2, 5, '('},
        {"Delete removes a backward selection", 5, {shiftLeft, shiftLeft, shiftLeft, {Op::Delete}}, "Ca)2", 2, 2, '('},
        {"Backspace removes only the selection", 5, {shiftLeft, {Op::Backspace}}, "Ca(O)2", 4, 4, 'H'},
        {"overwriting replaces the selection only", 2, {shiftRight, {Op::Overwrite, false, 'x'}}, "CaxOH)2", 3, 3, 'x'},
        {"the selection at the end is replaced there", 5, {{Op::End, true}, {Op::Type, false, 'S'}}, "Ca(OHS", 6, 6, 'S'},
        {"shrinking back to nothing", 2, {shiftRight, shiftRight, shiftLeft, shiftLeft}, "Ca(OH)2", 2, 2, '('},
        {"Shift+Home then Shift+End keep the anchor", 3, {{Op::Home, true}, {Op::End, true}}, "Ca(OH)2", 7, 3, {}},
        {"Shift at the edges does nothing", 0, {shiftLeft}, "Ca(OH)2", 0, 0, {}},
        {"Shift+Right at the end does nothing", 7, {shiftRight}, "Ca(OH)2", 7, 7, {}},
        {"Left drops it at its left end", 2, {shiftRight, shiftRight, {Op::Left}}, "Ca(OH)2", 2, 2, {}},
        {"Right drops it at its right end", 5, {shiftLeft, shiftLeft, {Op::Right}}, "Ca(OH)2", 5, 5, {}},
        {"Left with nothing selected moves on", 3, {{Op::Left}}, "Ca(OH)2", 2, 2, '('},
        {"Home drops it", 3, {all, {Op::Home}}, "Ca(OH)2", 0, 0, {}},
        {"End drops it", 3, {{Op::Home, true}, {Op::End}}, "Ca(OH)2", 7, 7, {}},
        {"a click drops it", 3, {all, {Op::Click, false, 0, 20}}, "Ca(OH)2", 0, 0, {}},
        {"a wrong answer drops it", 3, {all, {Op::Error}}, "Ca(OH)2", 1, 1, {}},
        {"typing after a drop inserts", 2, {shiftRight, {Op::Right}, {Op::Type, false, 'N'}}, "Ca(NOH)2", 4, 4, 'N'},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FormulaBuffer b = Holding("Ca(OH)2", k.caret);
        std::optional<char> result;
        // Each result overwrites the one before, so lastResult belongs to the last operation and
        // the earlier ones just set the scene.
        for (const Op& op : k.ops) result = Apply(b, op);
        EXPECT_EQ(b.text().view(), k.text);
        EXPECT_EQ(b.caret(), k.caretAfter);
        EXPECT_EQ(b.anchor(), k.anchorAfter);
        // These three follow from caret and anchor: equal positions mean no selection, and
        // otherwise the smaller is the start. A selection made backwards from 5 to 2 still runs
        // from 2 to 5.
        EXPECT_EQ(b.hasSelection(), k.caretAfter != k.anchorAfter);
        EXPECT_EQ(b.selectionStart(), std::min(k.caretAfter, k.anchorAfter));
        EXPECT_EQ(b.selectionEnd(), std::max(k.caretAfter, k.anchorAfter));
        EXPECT_EQ(result, k.lastResult);
    }
}

// A field keeps its own selection and hands it over as it is: the buffer then
// types, deletes and moves from it as from one made with the keys.
TEST(FormulaBuffer, ASelectionHandedOverActsAsOneMadeWithTheKeys)
{
    // Both ends are held within 0 to 7, the length of the text. 4 and 99 become 4 and 7, so the N
    // replaces "H)2" and gives "Ca(ON"; -3 and 1 become 0 and 1, so it replaces the C.
    struct Case {
        const char* what;
        int anchor, caret;  // in "Ca(OH)2"
        int anchorAfter, caretAfter;  // as held
        const char* typedN;  // after typing N
        const char* shiftLeft;  // after Shift+Left instead: anchor-caret
    } cases[] = {
        {"forwards", 2, 5, 2, 5, "CaN)2", "2-4"},
        {"backwards", 5, 2, 5, 2, "CaN)2", "5-1"},
        {"nothing selected", 3, 3, 3, 3, "Ca(NOH)2", "3-2"},
        {"past the end held at the end", 4, 99, 4, 7, "Ca(ON", "4-6"},
        {"before the start held at the start", -3, 1, 0, 1, "Na(OH)2", "0-0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FormulaBuffer b = Holding("Ca(OH)2", 0);
        b.Select(k.anchor, k.caret);
        EXPECT_EQ(b.anchor(), k.anchorAfter);
        EXPECT_EQ(b.caret(), k.caretAfter);
        // The copy takes the typing, so that Shift+Left below still starts from the selection
        // handed over.
        FormulaBuffer typed = b;
        typed.Type('N', Keys, true);
        EXPECT_EQ(typed.text().view(), k.typedN);
        // Just the caret moves, so the forward selection shrinks from 2-5 to 2-4 while the
        // backward one grows from 5-2 to 5-1.
        b.Left(true);
        EXPECT_EQ(std::to_string(b.anchor()) + "-" + std::to_string(b.caret()), k.shiftLeft);
    }
}

TEST(FormulaBuffer, TypingIntoASelectionOfAFullBufferKeepsTheRestAndClearDropsTheSelection)
{
    // 70 and 5 characters fill the buffer, and the shifted End selects the last five, "CaCl2".
    const std::string full = std::string(70, 'H') + "CaCl2";
    FormulaBuffer b = Holding(full, 70);
    b.End(true);
    // The selection must be removed before the room is judged, or a full buffer would refuse the
    // key. With 70 characters left the O fits, and since it lands at the end the result is
    // Appended.
    EXPECT_EQ(b.Type('O', Keys, true), FormulaBuffer::Typed::Appended);
    EXPECT_EQ(b.text().view(), std::string(70, 'H') + "O");
    // Selecting first gives Clear something to drop: an anchor left behind would differ from the
    // caret and show a selection in an empty text.
    b.SelectAll();
    b.Clear();
    EXPECT_FALSE(b.hasSelection());
    EXPECT_EQ(b.anchor(), 0);
    // Nothing to select in an empty field.
    b.SelectAll();
    EXPECT_FALSE(b.hasSelection());
}

TEST(FormulaBuffer, TheCaretColumnAddsTheWidthsLeftOfTheCaret)
{
    // The widths 11, 16, 7 and 12 give the columns 20, 31, 47, 54 and 66. The loop includes 4, the
    // position after the last character.
    for (int caret = 0; caret <= 4; ++caret) {
        const FormulaBuffer b = Holding("Na2O", caret);
        int expected = 20;
        for (int i = 0; i < caret; ++i) expected += Width("Na2O"[i]);
        EXPECT_EQ(b.CaretColumn(20, Width), expected) << caret;
    }
}

TEST(FormulaBuffer, AClickGoesToTheNearestBoundaryATieGoingRight)
{
    // Boundaries of "H2O" from 20: 20, 20+w(H), +7, +w(O).
    const int h = 20 + Width('H'), two = h + 7, end = two + Width('O');
    // The H and O are 12 wide and the 2 is 7, so the boundaries are 20, 32, 39 and 51. The middle
    // of the 2 is 35.5: a click at 35 goes back to 32 and one at 36 on to 39. The middle of the H
    // is exactly 26, which goes right to 32.
    struct Case {
        int x;
        int caret;
        int column;
    } cases[] = {
        {20, 0, 20},
        {5, 0, 20},          // left of the first character
        {-1000, 0, 20},      // released after a drag far out to the left
        {h + 3, 1, h},       // before the middle of the 2 (width 7)
        {h + 4, 2, two},     // past it
        {h, 1, h},           // on a boundary
        {20 + Width('H') / 2, 1, h},  // the exact middle of the H (width 12): a tie goes right
        {end - 1, 3, end},
        {end + 500, 3, end}, // right of the text
    };
    for (const Case& k : cases) {
        FormulaBuffer b = Holding("H2O", 1);
        // The return value is the column of the boundary chosen, not the one clicked: a click at
        // 50 returns 51.
        EXPECT_EQ(b.PlaceAt(k.x, 20, Width), k.column) << k.x;
        EXPECT_EQ(b.caret(), k.caret) << k.x;
    }
    // An empty text has one boundary, its left edge, however far away the click is.
    FormulaBuffer empty;
    EXPECT_EQ(empty.PlaceAt(300, 20, Width), 20);
    EXPECT_EQ(empty.caret(), 0);
}

TEST(FormulaBuffer, AWrongAnswerPutsTheCaretBeforeTheFirstWrongCharacterAsTyped)
{
    // The evaluation caret counts from 1 in the trimmed answer, the buffer's from 0 in the text as
    // typed. The result is the leading spaces plus the evaluation caret minus 1, held between 0
    // and the length: "  NaCI" with 4 gives 2 + 3 = 5. A text of two spaces counts both as leading
    // and gives 2. With INT_MAX, adding the spaces first would overflow an int, so the limit has
    // to hold without that sum.
    struct Case {
        const char* typed;
        int evaluationCaret;
        int caret;
    } cases[] = {
        {"NaCI", 4, 3},       // the I
        {"  NaCI", 4, 5},     // leading spaces count in the text as typed
        {"  NaCl", 5, 6},     // one past the trimmed answer: the end
        {"NaCl  ", 5, 4},     // one past the trimmed answer, before the trailing spaces
        {"Na", 1, 0},
        {"  ", 1, 2},         // nothing but spaces
        {"", 1, 0},
        {"NaCl", 0, 0},       // never before the start
        {"NaCl", -7, 0},
        {"NaCl", 99, 4},      // never past the end
        {"  NaCl", INT_MAX, 6},
        {"  NaCl", INT_MIN, 0},
    };
    for (const Case& k : cases) {
        FormulaBuffer b = Holding(k.typed, 0);
        // Starting at the end makes the rows that expect 0 depend on a real move.
        b.End();
        b.PlaceAtError(b.text(), k.evaluationCaret);
        EXPECT_EQ(b.caret(), k.caret) << '"' << k.typed << "\" " << k.evaluationCaret;
        // The name field places its caret by the same rule.
        EXPECT_EQ(CaretAfterError(k.typed, k.evaluationCaret), k.caret) << '"' << k.typed << "\" " << k.evaluationCaret;
    }
    // The answer as submitted may be longer than what the field holds now.
    FormulaBuffer b = Holding("Na", 2);
    // The answer passed in supplies the leading spaces, but the buffer's own length sets the
    // limit: 2 + 5 = 7 is held at 2.
    b.PlaceAtError("  NaCl", 6);
    EXPECT_EQ(b.caret(), 2);
}

}  // namespace
