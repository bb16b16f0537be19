// The formula editor's buffer under arbitrary key sequences, checked against
// a plain model of the editing rules after every key.
//
// Input: a sequence of events of two bytes each, an event code and an
// argument: a typed character (any byte), Backspace, Delete, Home, End, Left,
// Right, Insert, a mouse click at a column, or a wrong answer moving the
// caret to where the evaluation found the error (any value at all, too).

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
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FormulaBuffer buffer;
    Model model;
    bool insertMode = true;
    constexpr int Left = 20;

    for (std::size_t k = 0; k + 1 < size; k += 2) {
        const std::uint8_t code = data[k] % 12;
        const std::uint8_t arg = data[k + 1];
        const char ch = static_cast<char>(arg);
        switch (code) {
        case 0:
        case 1:
        case 2: {  // typing is the commonest event
            const auto typed = buffer.Type(ch, Accepted, insertMode);
            if (!InSet(Accepted, ch) || (model.caret == static_cast<int>(model.text.size()) && model.text.size() == 75)) {
                FUZZ_CHECK(typed == FormulaBuffer::Typed::Ignored);
                break;
            }
            const bool atEnd = model.caret == static_cast<int>(model.text.size());
            FUZZ_CHECK(typed == (atEnd ? FormulaBuffer::Typed::Appended : FormulaBuffer::Typed::Changed));
            if (atEnd)
                model.text += ch;
            else if (insertMode)
                model.text.insert(static_cast<std::size_t>(model.caret), 1, ch);
            else
                model.text[static_cast<std::size_t>(model.caret)] = ch;
            if (model.text.size() > 75) model.text.resize(75);
            model.caret += 1;
            break;
        }
        case 3: {
            const auto removed = buffer.Backspace();
            FUZZ_CHECK(removed.has_value() == (model.caret > 0));
            if (model.caret > 0) {
                FUZZ_CHECK(*removed == model.text[static_cast<std::size_t>(model.caret - 1)]);
                model.text.erase(static_cast<std::size_t>(model.caret - 1), 1);
                model.caret -= 1;
            }
            break;
        }
        case 4: {
            const auto removed = buffer.Delete();
            const bool acts = model.caret < static_cast<int>(model.text.size());
            FUZZ_CHECK(removed.has_value() == acts);
            if (acts) {
                FUZZ_CHECK(*removed == model.text[static_cast<std::size_t>(model.caret)]);
                model.text.erase(static_cast<std::size_t>(model.caret), 1);
            }
            break;
        }
        case 5:
            buffer.Home();
            model.caret = 0;
            break;
        case 6:
            buffer.End();
            model.caret = static_cast<int>(model.text.size());
            break;
        case 7: {
            const auto passed = buffer.Left();
            FUZZ_CHECK(passed.has_value() == (model.caret >= 1));
            if (model.caret >= 1) model.caret -= 1;
            break;
        }
        case 8: {
            const auto passed = buffer.Right();
            FUZZ_CHECK(passed.has_value() == (model.caret < static_cast<int>(model.text.size())));
            if (model.caret < static_cast<int>(model.text.size())) model.caret += 1;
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
            model.caret = best;
            FUZZ_CHECK(column == bestColumn);
            break;
        }
        default: {
            // The evaluation's caret: 1-based in the trimmed answer, perhaps
            // one past it; or, with the top bit, near the ends of int.
            const int far = arg & 0x3F;
            const int evaluationCaret = !(arg & 0x80) ? arg % 78
                                        : arg & 0x40  ? std::numeric_limits<int>::max() - far
                                                      : std::numeric_limits<int>::min() + far;
            std::size_t leading = 0;
            while (leading < model.text.size() && model.text[leading] == ' ') ++leading;
            buffer.PlaceAtError(buffer.text(), evaluationCaret);
            model.caret = static_cast<int>(std::clamp<std::int64_t>(
                std::int64_t{evaluationCaret} + static_cast<std::int64_t>(leading) - 1, 0,
                static_cast<std::int64_t>(model.text.size())));
            break;
        }
        }
        FUZZ_CHECK(buffer.size() <= FormulaBuffer::Capacity);
        FUZZ_CHECK(buffer.caret() >= 0 && buffer.caret() <= static_cast<int>(buffer.size()));
        FUZZ_CHECK(buffer.text().view() == model.text);
        FUZZ_CHECK(buffer.caret() == model.caret);
        int column = Left;
        for (int i = 0; i < model.caret; ++i) column += Width(model.text[static_cast<std::size_t>(i)]);
        FUZZ_CHECK(buffer.CaretColumn(Left, Width) == column);
    }
    return 0;
}
