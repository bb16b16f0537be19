// The formula editor's buffer under arbitrary key sequences, checked against
// a plain model of the editing rules after every key.
//
// Input: a sequence of events of two bytes each, an event code and an
// argument: a typed character (any byte), Backspace, Delete, Home, End, Left,
// Right (with Shift when the argument is odd), Insert, a mouse click at a
// column, a wrong answer moving the caret to where the evaluation found the
// error (any value at all, too), or Ctrl+A.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "core/charset.h"
#include "core/formula_buffer.h"
#include "fuzz/fuzz_check.h"

using namespace zentora;

namespace {

// The keys of the editor: DigitsAndSigns and the letter and text sets.
const CharSet Accepted = CharList({'+', '-'}) | DigitChars | EditorTextChars | UpperLetters | LowerLetters;

// A width per character, as a font gives: never 0, some wide.
int Width(char ch) { return 5 + static_cast<unsigned char>(ch) % 11; }

struct Model {
    std::string text;
    int caret = 0;
    int anchor = 0;  // the selection runs from here to the caret

    bool selected() const { return anchor != caret; }
    int start() const { return std::min(anchor, caret); }
    int end() const { return std::max(anchor, caret); }
    void erase()
    {
        text.erase(static_cast<std::size_t>(start()), static_cast<std::size_t>(end() - start()));
        caret = anchor = start();
    }
    void move(int to, bool extend)
    {
        caret = to;
        if (!extend) anchor = to;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FormulaBuffer buffer;
    Model model;
    bool insertMode = true;
    constexpr int Left = 20;

    for (std::size_t k = 0; k + 1 < size; k += 2) {
        const std::uint8_t code = data[k] % 13;
        const std::uint8_t arg = data[k + 1];
        const char ch = static_cast<char>(arg);
        const bool shift = arg & 1;
        switch (code) {
        case 0:
        case 1:
        case 2: {  // typing is the commonest event
            const auto typed = buffer.Type(ch, Accepted, insertMode);
            if (!InSet(Accepted, ch)) {
                FUZZ_CHECK(typed == FormulaBuffer::Typed::Ignored);
                break;
            }
            // An accepted character replaces the selection, in either mode.
            const bool replacing = model.selected();
            if (replacing) model.erase();
            const bool atEnd = model.caret == static_cast<int>(model.text.size());
            if (atEnd && model.text.size() == 75) {
                FUZZ_CHECK(typed == FormulaBuffer::Typed::Ignored);
                break;
            }
            FUZZ_CHECK(typed == (atEnd ? FormulaBuffer::Typed::Appended : FormulaBuffer::Typed::Changed));
            if (atEnd)
                model.text += ch;
            else if (insertMode || replacing)
                model.text.insert(static_cast<std::size_t>(model.caret), 1, ch);
            else
                model.text[static_cast<std::size_t>(model.caret)] = ch;
            if (model.text.size() > 75) model.text.resize(75);
            model.move(model.caret + 1, false);
            break;
        }
        case 3:
        case 4: {
            const bool backspace = code == 3;
            const auto removed = backspace ? buffer.Backspace() : buffer.Delete();
            if (model.selected()) {
                FUZZ_CHECK(removed.has_value() && *removed == model.text[static_cast<std::size_t>(model.start())]);
                model.erase();
                break;
            }
            const int at = backspace ? model.caret - 1 : model.caret;
            const bool acts = at >= 0 && at < static_cast<int>(model.text.size());
            FUZZ_CHECK(removed.has_value() == acts);
            if (acts) {
                FUZZ_CHECK(*removed == model.text[static_cast<std::size_t>(at)]);
                model.text.erase(static_cast<std::size_t>(at), 1);
                model.move(at, false);
            }
            break;
        }
        case 5:
            buffer.Home(shift);
            model.move(0, shift);
            break;
        case 6:
            buffer.End(shift);
            model.move(static_cast<int>(model.text.size()), shift);
            break;
        case 7:
        case 8: {
            const bool left = code == 7;
            const auto passed = left ? buffer.Left(shift) : buffer.Right(shift);
            if (model.selected() && !shift) {
                // A plain move drops the selection at its end on that side.
                FUZZ_CHECK(!passed.has_value());
                model.move(left ? model.start() : model.end(), false);
                break;
            }
            const int to = model.caret + (left ? -1 : 1);
            const bool acts = to >= 0 && to <= static_cast<int>(model.text.size());
            FUZZ_CHECK(passed.has_value() == acts);
            if (acts) {
                FUZZ_CHECK(*passed == model.text[static_cast<std::size_t>(left ? to : model.caret)]);
                model.move(to, shift);
            }
            break;
        }
        case 9:
            insertMode = !insertMode;
            break;
        case 10: {
            // A click anywhere, also far outside the field (a drag that left it):
            // the nearest boundary, a tie going right.
            const int x = (static_cast<int>(arg) - 64) * 4;
            const int column = buffer.PlaceAt(x, Left, Width);
            int best = 0, bestColumn = Left, edge = Left;
            for (int i = 0; i <= static_cast<int>(model.text.size()); ++i) {
                if (i > 0) edge += Width(model.text[static_cast<std::size_t>(i - 1)]);
                if (std::abs(x - edge) <= std::abs(x - bestColumn)) {
                    best = i;
                    bestColumn = edge;
                }
            }
            model.move(best, false);
            FUZZ_CHECK(column == bestColumn);
            break;
        }
        case 11: {
            // The evaluation's caret: 1-based in the trimmed answer, perhaps
            // one past it; or, with the top bit, near the ends of int.
            const int far = arg & 0x3F;
            const int evaluationCaret = !(arg & 0x80) ? arg % 78
                                        : arg & 0x40  ? std::numeric_limits<int>::max() - far
                                                      : std::numeric_limits<int>::min() + far;
            std::size_t leading = 0;
            while (leading < model.text.size() && model.text[leading] == ' ') ++leading;
            buffer.PlaceAtError(buffer.text(), evaluationCaret);
            model.move(static_cast<int>(std::clamp<std::int64_t>(
                           std::int64_t{evaluationCaret} + static_cast<std::int64_t>(leading) - 1, 0,
                           static_cast<std::int64_t>(model.text.size()))),
                       false);
            break;
        }
        default:  // Ctrl+A
            buffer.SelectAll();
            model.anchor = 0;
            model.caret = static_cast<int>(model.text.size());
            break;
        }
        FUZZ_CHECK(buffer.size() <= FormulaBuffer::Capacity);
        FUZZ_CHECK(buffer.caret() >= 0 && buffer.caret() <= static_cast<int>(buffer.size()));
        FUZZ_CHECK(buffer.text().view() == model.text);
        FUZZ_CHECK(buffer.caret() == model.caret);
        FUZZ_CHECK(buffer.anchor() == model.anchor);
        FUZZ_CHECK(buffer.anchor() >= 0 && buffer.anchor() <= static_cast<int>(buffer.size()));
        FUZZ_CHECK(buffer.selectionStart() == model.start() && buffer.selectionEnd() == model.end());
        int column = Left;
        for (int i = 0; i < model.caret; ++i) column += Width(model.text[static_cast<std::size_t>(i)]);
        FUZZ_CHECK(buffer.CaretColumn(Left, Width) == column);
    }
    return 0;
}
