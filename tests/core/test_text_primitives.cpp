#include <gtest/gtest.h>

#include <string>

#include "core/cp1252.h"
#include "core/text_primitives.h"

using namespace zentora;

namespace {

std::string Cp(std::string_view utf8) { return Utf8ToCp1252(utf8); }

struct TrimCase {
    const char* typed;
    const char* trimmed;
};

const TrimCase kTrimCases[] = {
    {"  natriumchlorid  ", "natriumchlorid"},
    {"natriumchlorid", "natriumchlorid"},
    {"   ", ""},
    {"", ""},
    {" Na Cl ", "Na Cl"},        // inner spaces stay
    {"\tNaCl\t", "\tNaCl\t"},    // only character 32 is a space
    {" \xA0x\xA0 ", "\xA0x\xA0"},  // nor is the non-breaking space
};

TEST(TrimSpaces, RemovesOuterSpacesAndWritesTheSentinel)
{
    for (const TrimCase& c : kTrimCases) {
        ShortString<75> text;
        text.assign(c.typed);
        for (std::size_t i = 0; i <= 75; ++i) text.slot(i) = 'x';  // stale bytes everywhere
        text.assign(c.typed);
        TrimSpaces(text);
        EXPECT_EQ(text.view(), c.trimmed) << '"' << c.typed << '"';
        EXPECT_EQ(text[text.size()], ' ') << '"' << c.typed << '"';

        std::string plain = c.typed;
        TrimSpaces(plain);
        EXPECT_EQ(plain, c.trimmed) << '"' << c.typed << '"';
    }
}

TEST(TrimSpaces, NatriumchloridHasTheSentinelInPosition15)
{
    ShortString<75> text("  natriumchlorid  ");
    TrimSpaces(text);
    ASSERT_EQ(text.size(), 14u);
    EXPECT_EQ(text[14], ' ');  // 0-based slot 14 is position 15
}

TEST(TrimSpaces, AFullAnswerGetsItsSentinelInTheSpareSlot)
{
    ShortString<75> text(std::string(75, 'a'));
    text.slot(75) = 'z';
    TrimSpaces(text);
    EXPECT_EQ(text.size(), 75u);
    EXPECT_EQ(text[75], ' ');

    ShortString<75> padded(" " + std::string(74, 'b'));
    TrimSpaces(padded);
    EXPECT_EQ(padded.view(), std::string(74, 'b'));
    EXPECT_EQ(padded[74], ' ');
}

struct FoldCase {
    const char* typed;  // UTF-8
    const char* folded;
};

const FoldCase kFoldCases[] = {
    {"Kobber(II)Sulfat", "kobber(II)sulfat"},
    {"Jern(III)chlorid", "jern(III)chlorid"},
    {"ÆØÅ", "æøå"},
    {"ÄÖÜ", "äöü"},
    {"É", "É"},                // other accented capitals keep their case
    {"ÉCOLE", "École"},
    {"Jern(I", "jern(I"},      // no closing bracket: the rest keeps its case
    {"Jern(", "jern("},
    {"A(B)C(D)E", "a(B)c(D)e"},
    {"A(B(C)D)E", "a(B(C)d)e"},  // brackets do not nest: the first ')' ends the stretch
    {"X)Y", "x)y"},
    {"NACL 2+", "nacl 2+"},
    {"", ""},
};

TEST(LowerCaseOutsideBrackets, FoldsOnlyOutsideBrackets)
{
    for (const FoldCase& c : kFoldCases) {
        ShortString<75> text(Cp(c.typed));
        LowerCaseOutsideBrackets(text);
        EXPECT_EQ(text.view(), Cp(c.folded)) << c.typed;

        std::string plain = Cp(c.typed);
        LowerCaseOutsideBrackets(plain);
        EXPECT_EQ(plain, Cp(c.folded)) << c.typed;
    }
}

TEST(LowerCaseOutsideBrackets, TouchesNoOtherByte)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (b != '(' && b != ')') all += static_cast<char>(b);
    std::string folded = all;
    LowerCaseOutsideBrackets(folded);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto b = static_cast<unsigned char>(all[i]);
        const bool folds = (b >= 'A' && b <= 'Z') || b == 0xC4 || b == 0xC5 || b == 0xC6 || b == 0xD6
            || b == 0xD8 || b == 0xDC;
        EXPECT_EQ(static_cast<unsigned char>(folded[i]), folds ? b + 32 : b) << "byte " << int(b);
    }
}

}  // namespace
