#pragma once
// The formula editor's text and caret without the drawing: what each key and
// a mouse click do to them. The editor widget draws; this class alone changes
// the text and the caret, so its rules hold whatever is typed.

#include <cstddef>
#include <functional>
#include <optional>

#include "core/charset.h"
#include "core/short_string.h"

namespace zentora {

class FormulaBuffer {
public:
    static constexpr std::size_t Capacity = 75;
    using Text = ShortString<Capacity>;
    using CharWidth = std::function<int(char)>;

    const Text& text() const { return text_; }
    std::size_t size() const { return text_.size(); }
    // 0-based: the number of characters left of the caret, 0..size().
    int caret() const { return caret_; }

    // Empty, caret at 0.
    void Clear();

    enum class Typed {
        Ignored,   // not an accepted key, or the buffer is full at its end
        Appended,  // added at the end
        Changed,   // inserted or overwritten before the end: the tail changed
    };
    // A typed character: inserted or overwritten at the caret, which then
    // moves past it. An insertion into a full buffer loses its last character.
    Typed Type(char ch, const CharSet& accepted, bool insertMode);

    // Each returns the character it removed or moved over, or nothing when
    // the key does nothing at this caret position.
    std::optional<char> Backspace();
    std::optional<char> Delete();
    std::optional<char> Left();
    std::optional<char> Right();
    void Home();
    void End();

    // Column of the caret: left plus the widths of the characters before it.
    int CaretColumn(int left, const CharWidth& width) const;

    // A click at column x: the caret goes to the character boundary nearest
    // to x (a tie goes right). Returns the caret's new column.
    int PlaceAt(int x, int left, const CharWidth& width);

    // After a wrong answer: the evaluation's caret is the 1-based position of
    // the first wrong character of the trimmed answer (perhaps one past its
    // end); this puts the caret just before that character in the answer as
    // typed, never past the end of it or of the text.
    void PlaceAtError(const Text& answerAsTyped, int evaluationCaret);

private:
    Text text_;
    int caret_ = 0;
};

}  // namespace zentora
