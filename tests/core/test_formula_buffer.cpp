// The formula editor's text and caret under keys, clicks and a wrong answer.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "core/charset.h"
#include "core/formula_buffer.h"

using namespace zentora;

namespace {

const CharSet Keys = CharList({'+', '-'}) | DigitChars | EditorTextChars | UpperLetters | LowerLetters;

// Widths as a font gives them: digits narrow (7), H and O 12 wide.
int Width(char ch) { return ch >= '0' && ch <= '9' ? 7 : 10 + static_cast<unsigned char>(ch) % 7; }

// A buffer holding text, the caret after `caret` characters.
FormulaBuffer Holding(const std::string& text, int caret)
{
    FormulaBuffer b;
    for (char ch : text) EXPECT_NE(b.Type(ch, Keys, true), FormulaBuffer::Typed::Ignored) << ch;
    b.Home();
    for (int i = 0; i < caret; ++i) b.Right();
    EXPECT_EQ(b.caret(), caret);
    return b;
}

TEST(FormulaBuffer, TypingInsertsOrOverwritesAtTheCaretAndAppendsAtTheEnd)
{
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
    const std::string full = std::string(74, 'H') + "O";
    FormulaBuffer b = Holding(full, 75);
    EXPECT_EQ(b.Type('C', Keys, true), FormulaBuffer::Typed::Ignored);
    EXPECT_EQ(b.Type('C', Keys, false), FormulaBuffer::Typed::Ignored);
    EXPECT_EQ(b.text().view(), full);
    EXPECT_EQ(b.caret(), 75);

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
    enum Key { Backspace, Delete, Left, Right };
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

TEST(FormulaBuffer, TheCaretColumnAddsTheWidthsLeftOfTheCaret)
{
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
        EXPECT_EQ(b.PlaceAt(k.x, 20, Width), k.column) << k.x;
        EXPECT_EQ(b.caret(), k.caret) << k.x;
    }
    FormulaBuffer empty;
    EXPECT_EQ(empty.PlaceAt(300, 20, Width), 20);
    EXPECT_EQ(empty.caret(), 0);
}

TEST(FormulaBuffer, AWrongAnswerPutsTheCaretBeforeTheFirstWrongCharacterAsTyped)
{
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
        b.End();
        b.PlaceAtError(b.text(), k.evaluationCaret);
        EXPECT_EQ(b.caret(), k.caret) << '"' << k.typed << "\" " << k.evaluationCaret;
    }
    // The answer as submitted may be longer than what the field holds now.
    FormulaBuffer b = Holding("Na", 2);
    b.PlaceAtError("  NaCl", 6);
    EXPECT_EQ(b.caret(), 2);
}

}  // namespace
