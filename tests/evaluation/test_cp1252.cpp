#include <gtest/gtest.h>

#include <string>

#include "core/cp1252.h"

using namespace zentora;

namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::string utf8 = Cp1252ToUtf8(one);
        EXPECT_EQ(Utf8ToCp1252(utf8), one) << "byte " << b;
    }
}

struct Mapping {
    const char* utf8;
    unsigned char byte;
};

const Mapping kMappings[] = {
    {"æ", 0xE6}, {"ø", 0xF8}, {"å", 0xE5}, {"Æ", 0xC6}, {"Ø", 0xD8}, {"Å", 0xC5}, {"ü", 0xFC},
    {"é", 0xE9}, {"\u00A0", 0xA0}, {"ÿ", 0xFF},
    {"€", 0x80}, {"‚", 0x82}, {"ƒ", 0x83}, {"„", 0x84}, {"…", 0x85}, {"†", 0x86}, {"‡", 0x87},
    {"ˆ", 0x88}, {"‰", 0x89}, {"Š", 0x8A}, {"‹", 0x8B}, {"Œ", 0x8C}, {"Ž", 0x8E}, {"‘", 0x91},
    {"’", 0x92}, {"“", 0x93}, {"”", 0x94}, {"•", 0x95}, {"–", 0x96}, {"—", 0x97}, {"˜", 0x98},
    {"™", 0x99}, {"š", 0x9A}, {"›", 0x9B}, {"œ", 0x9C}, {"ž", 0x9E}, {"Ÿ", 0x9F},
    {"\u0081", 0x81}, {"\u008D", 0x8D}, {"\u008F", 0x8F}, {"\u0090", 0x90}, {"\u009D", 0x9D},
};

TEST(Cp1252, CharactersOfTheCodePageMapToTheirBytes)
{
    for (const Mapping& m : kMappings) {
        EXPECT_EQ(Utf8ToCp1252(m.utf8), std::string(1, static_cast<char>(m.byte))) << m.utf8;
        EXPECT_EQ(Cp1252ToUtf8(std::string(1, static_cast<char>(m.byte))), m.utf8) << m.utf8;
    }
}

struct Fold {
    const char* utf8;
    const char* cp1252;
};

const Fold kFolds[] = {
    {"Erdős", "Erdos"},
    {"Łódź", "L\xF3" "dz"},     // ó is in the code page, ł and ź fold
    {"Kraków", "Krak\xF3w"},
    {"Şahin", "Sahin"},
    {"Dvořák", "Dvor\xE1k"},
    {"Ștefan Țăran", "Stefan Taran"},
    {"ĳ", "?"},                 // a ligature has no single base letter
    {"Ω", "?"},
    {"中文", "??"},
    {"😀", "?"},
    {"e\u0301", "e?"},          // a combining mark keeps its place
    {"\u0080", "?"},            // C1 controls the code page does not hold
    {"H\u2011Cl\u2212", "H-Cl-"},
    {"a\u2009b\u3000c", "a b c"},
    // A formula from another keyboard or a document: its counts and signs as typed here.
    {"Fe₂O₃", "Fe2O3"},
    {"H₀₁₂₃₄₅₆₇₈₉", "H0123456789"},
    {"NH₄⁺ SO₄²⁻", "NH4+ SO4\xB2-"},  // ² is in the code page and stays itself
    {"Ca⁴", "Ca?"},                      // other superscript digits are not counts
};

TEST(Cp1252, CharactersOutsideTheCodePageKeepTheirPlace)
{
    for (const Fold& f : kFolds) EXPECT_EQ(Utf8ToCp1252(f.utf8), f.cp1252) << f.utf8;
}

struct Invalid {
    std::string utf8;
    std::string cp1252;
};

TEST(Cp1252, MalformedUtf8BecomesOneQuestionMarkPerByte)
{
    const Invalid cases[] = {
        {"a\x80" "b", "a?b"},            // stray continuation byte
        {"\xC3", "?"},                   // truncated at the end
        {"\xC3" "a", "?a"},              // truncated before an ASCII letter
        {"\xC0\xAF", "??"},              // overlong '/'
        {"\xE0\x80\xAF", "???"},         // overlong, three bytes
        {"\xED\xA0\x80", "???"},         // a surrogate
        {"\xF4\x90\x80\x80", "????"},    // above U+10FFFF
        {"\xFF\xFE", "??"},
        {"\xE2\x82", "??"},              // € cut short
        {std::string("N\0a", 3), std::string("N\0a", 3)},  // NUL is a character like any other
    };
    for (const Invalid& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
}

TEST(Cp1252, TheFirstForeignCharacterIsFoundWhereItWasTyped)
{
    const struct {
        std::string utf8;
        std::string character;
        std::size_t position;
    } cases[] = {
        {"kaliumbromid", "", 0},
        {"Fe₂O₃", "", 0},           // read as digits
        {"hvad?", "", 0},           // a question mark typed is one
        {"æøå ÆØÅ €", "", 0},
        {"Ωhm", "Ω", 0},
        {"Na₂β-Cl", "β", 3},        // counted in characters, not bytes
        {"Li😀F😀", "😀", 2},
        {"Ca⁴", "⁴", 2},
        {"e\u0301", "\u0301", 1},
        {"a\x80" "b", "\uFFFD", 1},  // a broken byte is named as such
    };
    for (const auto& c : cases) {
        const ForeignCharacter found = FirstForeignCharacter(c.utf8);
        EXPECT_EQ(found.Character, c.character) << c.utf8;
        EXPECT_EQ(found.Position, c.position) << c.utf8;
    }
}

TEST(Cp1252, DanishTextRoundTrips)
{
    const std::string text = "Færdigt arbejde – Godt gået, så er den klaret! 5 €";
    const std::string bytes = Utf8ToCp1252(text);
    EXPECT_EQ(bytes, "F\xE6rdigt arbejde \x96 Godt g\xE5" "et, s\xE5 er den klaret! 5 \x80");
    EXPECT_EQ(Cp1252ToUtf8(bytes), text);
}

}  // namespace
