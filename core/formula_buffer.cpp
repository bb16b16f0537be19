#include "formula_buffer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace zentora {

void FormulaBuffer::Clear()
{
    text_.clear();
    caret_ = anchor_ = 0;
}

void FormulaBuffer::SelectAll()
{
    anchor_ = 0;
    caret_ = static_cast<int>(text_.size());
}

void FormulaBuffer::Select(int anchor, int caret)
{
    const int size = static_cast<int>(text_.size());
    anchor_ = std::clamp(anchor, 0, size);
    caret_ = std::clamp(caret, 0, size);
}

void FormulaBuffer::RemoveSelection()
{
    const int start = selectionStart();
    text_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(selectionEnd() - start));
    caret_ = anchor_ = start;
}

void FormulaBuffer::MoveTo(int position, bool extend)
{
    caret_ = position;
    if (!extend) anchor_ = position;
}

FormulaBuffer::Typed FormulaBuffer::Type(char ch, const CharSet& accepted, bool insertMode)
{
    if (!InSet(accepted, ch)) return Typed::Ignored;
    if (hasSelection()) {
        RemoveSelection();
        // The character takes the selection's place, overwriting nothing.
        insertMode = true;
    }
    const auto pos = static_cast<std::size_t>(caret_);
    if (pos == text_.size()) {
        // A full buffer takes nothing more at its end.
        if (text_.size() == Capacity) return Typed::Ignored;
        text_.append(ch);
        MoveTo(caret_ + 1, false);
        return Typed::Appended;
    }
    if (insertMode)
        text_.insert(pos, std::string_view(&ch, 1));
    else
        text_.slot(pos) = ch;
    MoveTo(caret_ + 1, false);
    return Typed::Changed;
}

std::optional<char> FormulaBuffer::Backspace()
{
    if (hasSelection()) {
        const char first = text_[static_cast<std::size_t>(selectionStart())];
        RemoveSelection();
        return first;
    }
    if (caret_ == 0) return std::nullopt;
    const auto pos = static_cast<std::size_t>(caret_ - 1);
    const char removed = text_[pos];
    text_.erase(pos, 1);
    MoveTo(caret_ - 1, false);
    return removed;
}

std::optional<char> FormulaBuffer::Delete()
{
    if (hasSelection()) return Backspace();
    const auto pos = static_cast<std::size_t>(caret_);
    if (pos >= text_.size()) return std::nullopt;
    const char removed = text_[pos];
    text_.erase(pos, 1);
    return removed;
}

std::optional<char> FormulaBuffer::Left(bool extend)
{
    if (hasSelection() && !extend) {
        MoveTo(selectionStart(), false);
        return std::nullopt;
    }
    if (caret_ == 0) return std::nullopt;
    MoveTo(caret_ - 1, extend);
    return text_[static_cast<std::size_t>(caret_)];
}

std::optional<char> FormulaBuffer::Right(bool extend)
{
    if (hasSelection() && !extend) {
        MoveTo(selectionEnd(), false);
        return std::nullopt;
    }
    const auto pos = static_cast<std::size_t>(caret_);
    if (pos >= text_.size()) return std::nullopt;
    MoveTo(caret_ + 1, extend);
    return text_[pos];
}

void FormulaBuffer::Home(bool extend) { MoveTo(0, extend); }

void FormulaBuffer::End(bool extend) { MoveTo(static_cast<int>(text_.size()), extend); }

int FormulaBuffer::Column(int position, int left, const CharWidth& width) const
{
    const auto end = static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(text_.size())));
    int column = left;
    for (std::size_t i = 0; i < end; ++i) column += width(text_[i]);
    return column;
}

int FormulaBuffer::PlaceAt(int x, int left, const CharWidth& width)
{
    const int length = static_cast<int>(text_.size());
    int rightEdge = left, leftEdge = -100, i = 0;
    while (rightEdge < x && i <= length) {
        leftEdge = rightEdge;
        i += 1;
        if (i <= length) rightEdge += width(text_[static_cast<std::size_t>(i - 1)]);
    }
    int column = rightEdge, position = i;
    if (x - leftEdge < rightEdge - x) {
        column = leftEdge;
        position = i - 1;
    }
    // A release far left of the field (the mouse was dragged out of it after
    // the press) still means the start.
    if (position < 0) {
        position = 0;
        column = left;
    }
    MoveTo(std::min(position, length), false);
    return column;
}

int CaretAfterError(std::string_view answerAsTyped, int evaluationCaret)
{
    int leading = 0;
    const int length = static_cast<int>(answerAsTyped.size());
    while (leading < length && answerAsTyped[static_cast<std::size_t>(leading)] == ' ') ++leading;
    // 64 bits: the evaluation's caret is taken as it comes, extremes included.
    const std::int64_t at = static_cast<std::int64_t>(evaluationCaret) + leading - 1;
    return static_cast<int>(std::clamp<std::int64_t>(at, 0, length));
}

void FormulaBuffer::PlaceAtError(const Text& answerAsTyped, int evaluationCaret)
{
    MoveTo(std::min(CaretAfterError(answerAsTyped.view(), evaluationCaret), static_cast<int>(text_.size())), false);
}

}  // namespace zentora
