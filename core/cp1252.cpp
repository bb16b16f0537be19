/*
 * Converts text between UTF-8 and code page 1252 and finds the first character that code page 1252
 * can't take. Both readers of UTF-8 walk the text with ForEachCodePoint and judge each character
 * with ToCp1252, so they agree on what is lost. Each character, or malformed byte, becomes exactly
 * one byte, with '?' where nothing fits. The way back uses the same table of high bytes.
 */
#include "cp1252.h"

#include <cstdint>

namespace zentora {

namespace {

// Code points of the bytes 0x80..0x9F; the unassigned ones keep their value.
constexpr char32_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Base letters of U+0100..U+017F; '?' where there is no clear single letter
// (ligatures, kra, eng) or where code page 1252 holds the letter itself.
constexpr std::string_view LatinExtendedA =
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii??JjKk?LlLlLlL"
    "lLlNnNnNn???OoOo"
    "Oo??RrRrRrSsSsSs"
    "??TtTtTtUuUuUuUu"
    "UuUuWwYy?ZzZz??s";

// Besides exact matches it accepts near ones, so the result can't always be turned back: an
// accented letter may lose its accent, and special spaces and hyphens become plain.
char ToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] == cp) return static_cast<char>(0x80 + i);
    if (cp >= 0x100 && cp <= 0x17F) return LatinExtendedA[cp - 0x100];
    switch (cp) {
    case 0x0218: return 'S';  // Romanian comma-below letters
    case 0x0219: return 's';
    case 0x021A: return 'T';
    case 0x021B: return 't';
    case 0x207A: return '+';
    case 0x207B: return '-';
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2212: return '-';
    case 0x202F:
    case 0x205F:
    case 0x3000: return ' ';
    default: break;
    }
    if (cp >= 0x2000 && cp <= 0x200A) return ' ';
    // Subscript digits become plain ones, so a formula pasted with U+2082 reads as if 2 had been
    // typed.
    if (cp >= 0x2080 && cp <= 0x2089) return static_cast<char>('0' + (cp - 0x2080));
    return '?';
}

// Writes at most three bytes, enough up to U+FFFF; the table above stays below that. 0xE6 becomes
// C3 A6.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Calls each(code point, its bytes) for every character of a UTF-8 text;
// a byte that begins no well-formed sequence comes alone, as U+FFFD.
template <typename Each>
void ForEachCodePoint(std::string_view utf8, Each each)
{
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(utf8[k]); };
    while (i < n) {
        const std::uint8_t b = byte(i);
        std::size_t length = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (b < 0x80) {
            each(char32_t{b}, utf8.substr(i, 1));
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2, cp = b & 0x1F, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, cp = b & 0x0F, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, cp = b & 0x07, least = 0x10000;
        }
        // The length is checked first, so a sequence cut off at the end of the text is never read
        // past it.
        bool ok = length > 0 && i + length <= n;
        for (std::size_t k = 1; ok && k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        // Refuses values written with more bytes than they need, such as E0 80 80 for zero, as
        // well as surrogates and values above U+10FFFF.
        if (ok && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            each(char32_t{0xFFFD}, utf8.substr(i, 1));
            // Moves on by one byte only, so a good character right after a broken start is still
            // found. A lone E2 82 counts as two bad characters.
            ++i;
            continue;
        }
        each(cp, utf8.substr(i, length));
        i += length;
    }
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    ForEachCodePoint(utf8, [&](char32_t cp, std::string_view) { out += cp < 0x80 ? static_cast<char>(cp) : ToCp1252(cp); });
    return out;
}

ForeignCharacter FirstForeignCharacter(std::string_view utf8)
{
    ForeignCharacter found;
    std::size_t position = 0;
    ForEachCodePoint(utf8, [&](char32_t cp, std::string_view bytes) {
        // A question mark that was really typed is not foreign, though ToCp1252 returns the same
        // character for it. The empty test keeps the first find while the walk runs on to the end.
        if (found.Character.empty() && cp != '?' && ToCp1252(cp) == '?') {
            found.Character = cp == 0xFFFD ? "\xEF\xBF\xBD" : std::string(bytes);
            found.Position = position;
        }
        // Counts characters, not bytes, from 0, so the position also fits the text that
        // Utf8ToCp1252 returns.
        ++position;
    });
    return found;
}

std::string Cp1252ToUtf8(std::string_view cp1252)
{
    std::string out;
    out.reserve(cp1252.size() * 2);
    // Runs of ASCII are copied whole: a byte at a time costs a call each in the browser's build.
    std::size_t ascii = 0;
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(cp1252[i]);
        if (b < 0x80) continue;
        out.append(cp1252.data() + ascii, i - ascii);
        AppendUtf8(out, b <= 0x9F ? HighControls[b - 0x80] : b);
        ascii = i + 1;
    }
    // Copies the run after the last high byte, or the whole text if there was none.
    out.append(cp1252.data() + ascii, cp1252.size() - ascii);
    return out;
}

}  // namespace zentora
