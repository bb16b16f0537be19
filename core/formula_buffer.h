#pragma once
// The formula editor's text, caret and selection without the drawing: what
// each key and a mouse click do to them. The editor widget draws; this class
// alone changes the text and the caret, so its rules hold whatever is typed.
//
// The selection runs between the anchor and the caret; it is empty when they
// meet. Typing replaces it, Backspace and Delete remove it; a plain move or a
// click drops it, a move that extends keeps the anchor where it is.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "core/charset.h"
#include "core/short_string.h"

namespace zentora {

// Where the caret goes in an answer field after a wrong answer: the
// evaluation's caret is the 1-based position of the first wrong character of
// the trimmed answer (perhaps one past its end); this is the 0-based position
// just before that character in the answer as typed, leading spaces counted,
// never past its end. Both answer fields, on the desktop and in the browser.
int CaretAfterError(std::string_view answerAsTyped, int evaluationCaret);

class FormulaBuffer {
public:
    static constexpr std::size_t Capacity = 75;
    using Text = ShortString<Capacity>;
    using CharWidth = std::function<int(char)>;

    const Text& text() const { return text_; }
    std::size_t size() const { return text_.size(); }
    // 0-based: the number of characters left of the caret, 0..size().
    int caret() const { return caret_; }

    // Where the selection started; equal to caret() when nothing is selected.
    int anchor() const { return anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    // The selected characters are selectionStart() .. selectionEnd() - 1.
    int selectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    int selectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }

    // Empty, caret at 0.
    void Clear();
    // The whole text, the caret at its end.
    void SelectAll();
    // The selection from anchor to caret (0-based), each kept within the
    // text: a field that keeps its own selection hands it over this way.
    void Select(int anchor, int caret);

    enum class Typed {
        Ignored,   // not an accepted key, or the buffer is full at its end
        Appended,  // added at the end
        Changed,   // inserted or overwritten before the end: the tail changed
    };
    // A typed character: inserted or overwritten at the caret, which then
    // moves past it. An insertion into a full buffer loses its last character.
    // An accepted character replaces the selection, in either mode; the
    // result then tells where it went once the selection was gone.
    Typed Type(char ch, const CharSet& accepted, bool insertMode);

    // Each returns the character it removed or moved over, or nothing when
    // the key does nothing at this caret position.
    // With a selection, Backspace and Delete remove it instead and return its
    // first character.
    std::optional<char> Backspace();
    std::optional<char> Delete();
    // extend: the selection grows or shrinks with the move (Shift held).
    // Without it, a selection is dropped: Left and Right then put the caret at
    // its left or right end and return nothing, as no character was passed.
    std::optional<char> Left(bool extend = false);
    std::optional<char> Right(bool extend = false);
    void Home(bool extend = false);
    void End(bool extend = false);

    // Column of the caret: left plus the widths of the characters before it.
    int CaretColumn(int left, const CharWidth& width) const { return Column(caret_, left, width); }
    // The same for any position 0..size() (a selection's ends, the end).
    int Column(int position, int left, const CharWidth& width) const;

    // A click at column x: the caret goes to the character boundary nearest
    // to x (a tie goes right), the selection is dropped. Returns the caret's
    // new column.
    int PlaceAt(int x, int left, const CharWidth& width);

    // After a wrong answer: the evaluation's caret is the 1-based position of
    // the first wrong character of the trimmed answer (perhaps one past its
    // end); this puts the caret just before that character in the answer as
    // typed, never past the end of it or of the text. Drops the selection.
    void PlaceAtError(const Text& answerAsTyped, int evaluationCaret);

private:
    // Removes the selection; the caret goes to where it started.
    void RemoveSelection();
    // The caret has moved to position: the anchor follows unless extending.
    void MoveTo(int position, bool extend);

    Text text_;
    int caret_ = 0;
    int anchor_ = 0;
};

}  // namespace zentora
