#pragma once
// Conversion between UTF-8 (the window system's text) and code page 1252 (the
// program's text). All text crosses into the core through Utf8ToCp1252.
//
// Utf8ToCp1252 turns every code point into exactly one byte, so a text keeps
// its number of characters and caret positions stay right:
// - every character that code page 1252 holds becomes its byte, including the
//   specials at 0x80..0x9F (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ);
//   U+0081, U+008D, U+008F, U+0090 and U+009D become the five unassigned
//   bytes of the same value, so the conversion inverts Cp1252ToUtf8 exactly;
// - a Latin letter with a diacritic that code page 1252 lacks folds to its
//   base letter (ő→o, ł→l, ş→s, č→c, ę→e, ș→s, ț→t, ſ→s ...);
// - subscript digits (U+2080..U+2089) become the digits they stand for, as
//   a formula typed or pasted from elsewhere writes its counts (Fe₂O₃), and
//   the superscript signs U+207A and U+207B become '+' and '-';
// - the other Unicode hyphens and dashes (U+2010..U+2012, U+2212) become '-',
//   and the other Unicode spaces (U+2000..U+200A, U+202F, U+205F, U+3000) ' ';
// - anything else (Greek, CJK, emoji, combining marks, the other C1 controls)
//   becomes '?', one '?' per code point;
// - each byte that does not begin a well-formed UTF-8 sequence (stray
//   continuation bytes, truncated or overlong sequences, surrogates, values
//   above U+10FFFF) becomes one '?'.
//
// Cp1252ToUtf8 maps each of the 256 bytes to its character; the five
// unassigned bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to U+0081 etc.

#include <string>
#include <string_view>

namespace zentora {

std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view cp1252);

// The first character of a UTF-8 text that Utf8ToCp1252 can only turn into
// '?' (a '?' typed as such is not one), with its place counted in characters.
struct ForeignCharacter {
    std::string Character;  // UTF-8; empty when there is none
    std::size_t Position = 0;
};
ForeignCharacter FirstForeignCharacter(std::string_view utf8);

}  // namespace zentora
