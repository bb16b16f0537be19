#pragma once
// Sets over the 256 code points of code page 1252.

#include <bitset>
#include <initializer_list>
#include <string_view>

namespace zentora {

using CharSet = std::bitset<256>;

inline bool InSet(const CharSet& set, char c) { return set.test(static_cast<unsigned char>(c)); }

inline CharSet CharRange(unsigned from, unsigned to)
{
    CharSet s;
    for (unsigned c = from; c <= to; ++c) s.set(c);
    return s;
}

inline CharSet CharList(std::initializer_list<unsigned> codes)
{
    CharSet s;
    for (unsigned c : codes) s.set(c);
    return s;
}

inline const CharSet DigitChars = CharRange('0', '9');
inline const CharSet UpperLetters = CharRange('A', 'Z') | CharList({0xC5, 0xC6, 0xD8, 0xDC});
inline const CharSet LowerLetters = CharRange('a', 'z') | CharList({0xE5, 0xE6, 0xF8, 0xFC});
inline const CharSet EditorTextChars = CharRange(32, 42) | CharList({44, 46, 47}) | CharRange(58, 123)
    | CharList({0xC5, 0xC6, 0xD8, 0xDC, 0xE5, 0xE6, 0xF8, 0xFC});
// What the formula answer field takes, on the desktop and in the browser.
inline const CharSet FormulaAnswerChars = DigitChars | CharList({'+', '-'}) | EditorTextChars | UpperLetters | LowerLetters;

}  // namespace zentora
