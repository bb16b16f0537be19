#include "formula_buffer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace zentora {

void FormulaBuffer::Clear()
{
    text_.clear();
    caret_ = 0;
}

FormulaBuffer::Typed FormulaBuffer::Type(char ch, const CharSet& accepted, bool insertMode)
{
    if (!InSet(accepted, ch)) return Typed::Ignored;
    const auto pos = static_cast<std::size_t>(caret_);
    if (pos == text_.size()) {
        // A full buffer takes nothing more at its end.
        if (text_.size() == Capacity) return Typed::Ignored;
        text_.append(ch);
        caret_ += 1;
        return Typed::Appended;
    }
    if (insertMode)
        text_.insert(pos, std::string_view(&ch, 1));
    else
        text_.slot(pos) = ch;
    caret_ += 1;
    return Typed::Changed;
}

std::optional<char> FormulaBuffer::Backspace()
{
    if (caret_ == 0) return std::nullopt;
    const auto pos = static_cast<std::size_t>(caret_ - 1);
    const char removed = text_[pos];
    text_.erase(pos, 1);
    caret_ -= 1;
    return removed;
}

std::optional<char> FormulaBuffer::Delete()
{
    const auto pos = static_cast<std::size_t>(caret_);
    if (pos >= text_.size()) return std::nullopt;
    const char removed = text_[pos];
    text_.erase(pos, 1);
    return removed;
}

std::optional<char> FormulaBuffer::Left()
{
    if (caret_ == 0) return std::nullopt;
    caret_ -= 1;
    return text_[static_cast<std::size_t>(caret_)];
}

std::optional<char> FormulaBuffer::Right()
{
    const auto pos = static_cast<std::size_t>(caret_);
    if (pos >= text_.size()) return std::nullopt;
    caret_ += 1;
    return text_[pos];
}

void FormulaBuffer::Home() { caret_ = 0; }

void FormulaBuffer::End() { caret_ = static_cast<int>(text_.size()); }

int FormulaBuffer::CaretColumn(int left, const CharWidth& width) const
{
    int column = left;
    for (std::size_t i = 0; i < static_cast<std::size_t>(caret_); ++i) column += width(text_[i]);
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
    caret_ = std::min(position, length);
    return column;
}

void FormulaBuffer::PlaceAtError(const Text& answerAsTyped, int evaluationCaret)
{
    int leading = 0;
    const int length = static_cast<int>(answerAsTyped.size());
    while (leading < length && answerAsTyped[static_cast<std::size_t>(leading)] == ' ') ++leading;
    // 64 bits: the evaluation's caret is taken as it comes, extremes included.
    const std::int64_t at = static_cast<std::int64_t>(evaluationCaret) + leading - 1;
    caret_ = static_cast<int>(std::clamp<std::int64_t>(at, 0, std::min<int>(length, static_cast<int>(text_.size()))));
}

}  // namespace zentora
