#include <gtest/gtest.h>

#include "core/charset.h"
#include "core/short_string.h"

using zentora::ShortString;

TEST(ShortString, CutsLongerValuesToCapacityOnEveryStore)
{
    ShortString<5> s("tetraoxo");
    EXPECT_EQ(s.view(), "tetra");

    s = "di";
    s.append("chromat");
    EXPECT_EQ(s.view(), "dichr");

    s.insert(0, "XY");
    EXPECT_EQ(s.view(), "XYdic");

    ShortString<3> narrower = ShortString<9>("magnesium");
    EXPECT_EQ(narrower.view(), "mag");
}

TEST(ShortString, DanishLettersAreOneByteEach)
{
    // "kviksølv" in code page 1252 fills eight of nine places.
    ShortString<9> s("kviks\xF8lv");
    EXPECT_EQ(s.size(), 8u);
    ShortString<4> silver("s\xF8lv");
    EXPECT_EQ(silver.size(), 4u);
    EXPECT_EQ(silver.byte(1), 0xF8);
}

TEST(ShortString, SentinelSlotLiesJustPastTheCapacity)
{
    ShortString<3> s("abc");
    s.slot(3) = ' ';
    EXPECT_EQ(s[3], ' ');
    EXPECT_EQ(s.view(), "abc");
    // Nothing reads beyond the sentinel slot.
    EXPECT_EQ(s[50], ' ');
}

TEST(ShortString, EraseAndInsertKeepTheRest)
{
    ShortString<10> s("H2SO4");
    s.erase(1, 1);
    EXPECT_EQ(s.view(), "HSO4");
    s.erase(10, 3);  // out of range: nothing happens
    EXPECT_EQ(s.view(), "HSO4");
    s.insert(1, "2");
    EXPECT_EQ(s.view(), "H2SO4");
    s.erase(3);
    EXPECT_EQ(s.view(), "H2S");
}

TEST(CharSets, HoldExactlyTheirCodePoints)
{
    using namespace zentora;
    EXPECT_TRUE(InSet(UpperLetters, '\xDC'));   // Ü
    EXPECT_FALSE(InSet(UpperLetters, '\xC9'));  // É
    EXPECT_TRUE(InSet(LowerLetters, '\xFC'));
    EXPECT_EQ(UpperLetters.count(), 30u);
    EXPECT_EQ(LowerLetters.count(), 30u);
    EXPECT_EQ(DigitChars.count(), 10u);

    for (char c : {'(', ')', ' ', '!', '*', ',', '.', '/', ':', '{', '[', '_', '`'})
        EXPECT_TRUE(InSet(EditorTextChars, c)) << c;
    for (char c : {'+', '-', '0', '9', '|', '}', '~', '\x7F', '\xC9', '\x80'})
        EXPECT_FALSE(InSet(EditorTextChars, c)) << static_cast<int>(static_cast<unsigned char>(c));
}
