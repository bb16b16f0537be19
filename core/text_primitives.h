#pragma once
// Normalising typed texts: answers, player names, directory and file names.
// Texts are code page 1252 bytes.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/short_string.h"

namespace zentora {

namespace detail {

inline bool FoldsToLower(unsigned char c)
{
    // A..Z and the capitals Ä Å Æ Ö Ø Ü; other accented capitals stay as typed.
    return (c >= 'A' && c <= 'Z') || c == 0xC4 || c == 0xC5 || c == 0xC6 || c == 0xD6 || c == 0xD8
        || c == 0xDC;
}

// Folds the bytes of text[0..length) in place, leaving bracketed stretches
// (up to the next ')', or to the end when it is missing) as typed.
template <class Text>
void FoldOutsideBrackets(Text& text, std::size_t length)
{
    bool inBracket = false;
    for (std::size_t i = 0; i < length; ++i) {
        char& c = text[i];
        if (inBracket) {
            if (c == ')') inBracket = false;
        } else if (c == '(') {
            inBracket = true;
        } else if (FoldsToLower(static_cast<unsigned char>(c))) {
            c = static_cast<char>(static_cast<unsigned char>(c) + 32);
        }
    }
}

}  // namespace detail

// Removes leading and trailing spaces (character 32 only) and writes a space
// into the slot just after the last character: the analyses read one position
// past the end of an answer and must see a space there.
template <std::size_t N>
void TrimSpaces(ShortString<N>& text)
{
    std::size_t lead = 0;
    while (lead < text.size() && text[lead] == ' ') ++lead;
    text.erase(0, lead);
    std::size_t length = text.size();
    while (length > 0 && text[length - 1] == ' ') --length;
    text.setLength(length);
    text.slot(length) = ' ';
}

// The same for a plain text (no sentinel slot).
inline void TrimSpaces(std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
}

// Folds letters to lower case except inside brackets, so that a typed Roman
// numeral keeps the case it was typed in ('Jern(III)' -> 'jern(III)').
template <std::size_t N>
void LowerCaseOutsideBrackets(ShortString<N>& text)
{
    struct Slots {
        ShortString<N>& s;
        char& operator[](std::size_t i) { return s.slot(i); }
    } view{text};
    detail::FoldOutsideBrackets(view, text.size());
}

inline void LowerCaseOutsideBrackets(std::string& text) { detail::FoldOutsideBrackets(text, text.size()); }

// The value of a count written in digits; 0 for anything else.
inline int CountValue(std::string_view text)
{
    if (text.empty()) return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Counts are compared as texts: "2".."9" and "10" are greater than "1".
inline bool CountGreaterThanOne(std::string_view count) { return count > std::string_view("1"); }

}  // namespace zentora
