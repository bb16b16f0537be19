// The high-score file's bytes, the place of a new score, the percentage of the
// result line and the rules for chosen file names.

#include <gtest/gtest.h>

#include <string>

#include "core/score_file.h"
#include "core/top_ten.h"

namespace zentora {
namespace {

// Checks how the score list is stored and ordered, how a result's percentage is written and which
// file names are accepted. The list tests share a table numbered from 1, whose entry 11 is a
// spare. ListWithScores fills it from the top in the order given, without sorting, and leaves the
// other entries with empty names and score 0; ExpectSameList compares two tables after encoding
// and decoding. The percentage and file name tests use plain tables of inputs and expected results
// and need no list.
TopTenTable ListWithScores(std::initializer_list<std::int32_t> scores)
{
    TopTenTable list{};
    int place = 1;
    for (std::int32_t score : scores) {
        list[place].Name = "Spiller " + std::to_string(place);
        list[place].Score = score;
        ++place;
    }
    return list;
}

void ExpectSameList(const TopTenTable& expected, const TopTenTable& actual)
{
    // These are expectations, not assertions, so one run reports each differing entry by its
    // number.
    for (int i = 1; i <= TopTenEntryCount; ++i) {
        EXPECT_EQ(expected[i].Name.view(), actual[i].Name.view()) << "entry " << i;
        EXPECT_EQ(expected[i].Score, actual[i].Score) << "entry " << i;
    }
}

TEST(ScoreFileFormat, InitialListIs880ZeroBytes)
{
    const TopTen fresh;
    const std::string bytes = EncodeTopTenList(fresh.List());
    // 11 records of 80 bytes make 880.
    ASSERT_EQ(bytes.size(), 880u);
    EXPECT_EQ(bytes, std::string(880, '\0'));
}

TEST(ScoreFileFormat, RecordOfIdaWith45)
{
    // A record holds the name's length in byte 0, the name in bytes 1 to 75 and the score in bytes
    // 76 to 79. Entry n starts at 80 * (n - 1), so entry 2 takes bytes 80 to 159.
    TopTenTable list{};
    list[2].Name = "Ida";
    list[2].Score = 45;
    list[11].Score = -2;
    const std::string bytes = EncodeTopTenList(list);

    // Starting from zeros also requires the unused name bytes to be zero. 45 fits the lowest score
    // byte, so byte 76 alone is set.
    std::string expected(80, '\0');
    expected[0] = 3;
    expected.replace(1, 3, "Ida");
    expected[76] = 45;
    EXPECT_EQ(bytes.substr(80, 80), expected);
    EXPECT_EQ(bytes.substr(0, 80), std::string(80, '\0'));
    // The spare entry is record 11; its score is little-endian two's complement.
    EXPECT_EQ(bytes.substr(800 + 76, 4), std::string("\xFE\xFF\xFF\xFF", 4));
}

TEST(ScoreFileFormat, RoundTripKeepsDanishLettersNegativeScoresAndTheSpare)
{
    TopTenTable list{};
    list[1].Name = "S\xF8ren \xC5g\xE5rd";  // Søren Ågård in code page 1252
    list[1].Score = 2147483647;
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    list[2].Name = "\xC6" "bleskr\xE6ller";
    list[2].Score = 300;
    // 75 characters fill the name bytes of a record completely.
    list[5].Name = std::string(75, 'x');
    list[5].Score = 7;
    list[10].Name = "Negativ";
    // 2147483648 does not fit a 32-bit int, so the lowest score is written as a subtraction.
    list[10].Score = -2147483647 - 1;
    list[11].Name = "Reserven";
    list[11].Score = -45;

    const auto decoded = DecodeTopTenList(EncodeTopTenList(list));
    ASSERT_TRUE(decoded.has_value());
    ExpectSameList(list, *decoded);
}

TEST(ScoreFileFormat, ALongerFileLoadsItsFirst880Bytes)
{
    const TopTenTable list = ListWithScores({90, 80, 70});
    std::string bytes = EncodeTopTenList(list);
    // Bytes other than zero would show up if they were read into an entry.
    bytes += std::string(20, '\x7F');
    const auto decoded = DecodeTopTenList(bytes);
    ASSERT_TRUE(decoded.has_value());
    ExpectSameList(list, *decoded);
}

TEST(ScoreFileFormat, AShorterFileGivesNoList)
{
    const std::string bytes = EncodeTopTenList(ListWithScores({90, 80, 70}));
    // 879 bytes lack just the last byte of the spare's score, and the whole list is still refused
    // rather than filled up.
    EXPECT_FALSE(DecodeTopTenList(std::string_view(bytes).substr(0, 879)).has_value());
    EXPECT_FALSE(DecodeTopTenList(std::string_view()).has_value());
}

// The stored length decides how much of the name counts: 3 turns "BoHansenXY" into "BoH". The
// length byte must be read as unsigned, since 200 in a signed char is -56 and would not come out
// as 75.
TEST(ScoreFileFormat, NameBytesAfterTheLengthAreIgnoredAndALengthAbove75ReadsAs75)
{
    std::string bytes(880, '\0');
    // Record 1: length 3, then leftovers of a longer name.
    bytes[0] = 3;
    bytes.replace(1, 10, "BoHansenXY");
    bytes[76] = 12;
    // Record 2: length 200 with 75 name bytes and a score of 258.
    bytes[80] = static_cast<char>(200);
    bytes.replace(81, 75, std::string(75, 'n'));
    // Low byte first: 2 + 1 * 256 = 258.
    bytes[80 + 76] = 2;
    bytes[80 + 77] = 1;

    const auto decoded = DecodeTopTenList(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ((*decoded)[1].Name.view(), "BoH");
    EXPECT_EQ((*decoded)[1].Score, 12);
    EXPECT_EQ((*decoded)[2].Name.view(), std::string(75, 'n'));
    EXPECT_EQ((*decoded)[2].Score, 258);
}

// The place is 0 when the total earns none. An initializer_list does not own its numbers; they
// live as long as the array of cases initialised with them, so a copied case must not outlive that
// array.
struct PositionCase {
    const char* what;
    std::initializer_list<std::int32_t> scores;
    std::int32_t total;
    int place;
};

// A tie ranks below the score already there: 70 against 90, 80, 70, 60 takes place 4. The spare is
// not searched: a total of 5 that ties with place 10 gets 0, although entry 11 holds the lower
// score 0.
TEST(TopTenPosition, FirstPlaceWithAStrictlyLowerScore)
{
    const PositionCase cases[] = {
        {"equal to place 3, above place 4", {90, 80, 70, 60, 50, 40, 30, 20, 10, 5}, 70, 4},
        {"between places 2 and 3", {90, 80, 70, 60, 50, 40, 30, 20, 10, 5}, 75, 3},
        {"above everyone", {90, 80, 70, 60, 50, 40, 30, 20, 10, 5}, 91, 1},
        {"equal to place 10", {90, 80, 70, 60, 50, 40, 30, 20, 10, 5}, 5, 0},
        {"empty list, 5 points", {}, 5, 1},
        {"empty list, nothing scored", {}, 0, 0},
        {"nothing scored against a loaded negative score", {9, 8, 7, 6, 5, 4, 3, 2, 1, -3}, 0, 10},
    };
    for (const PositionCase& c : cases)
        EXPECT_EQ(FindTopTenPosition(ListWithScores(c.scores), c.total), c.place) << c.what;
}

TEST(TopTenPosition, InsertionMovesTheRestDownIntoTheSpare)
{
    TopTenTable list = ListWithScores({90, 80, 70, 60, 50, 40, 30, 20, 10, 5});
    list[11].Name = "Gammel reserve";
    list[11].Score = 1;
    // The copy keeps the old order, against which the shifted entries are compared.
    const TopTenTable before = list;

    InsertTopTenEntry(list, 4, "Ida", 70);

    for (int place = 1; place <= 3; ++place) EXPECT_EQ(list[place].Score, before[place].Score);
    EXPECT_EQ(list[4].Name.view(), "Ida");
    EXPECT_EQ(list[4].Score, 70);
    // Old places 4 to 10 are now 5 to 11, so the former place 10 becomes the spare and the
    // previous spare is gone.
    for (int place = 5; place <= 11; ++place) {
        EXPECT_EQ(list[place].Name.view(), before[place - 1].Name.view()) << place;
        EXPECT_EQ(list[place].Score, before[place - 1].Score) << place;
    }
}

// The order matters in the last check: cutting 81 characters to 75 leaves 70 letters and five
// spaces, which trimming removes. Trimming first would stop at the final b, and the cut would then
// leave those spaces in the name.
TEST(TopTenPosition, PlayerNameIsCutTo75AndTrimmed)
{
    EXPECT_EQ(PlayerName("   Ida Hansen  ").view(), "Ida Hansen");
    EXPECT_TRUE(PlayerName("     ").empty());
    EXPECT_TRUE(PlayerName("").empty());
    // Cut first, then trimmed: the 75 characters end in spaces.
    EXPECT_EQ(PlayerName(std::string(70, 'a') + std::string(10, ' ') + "b").view(), std::string(70, 'a'));
}

TEST(PercentageField, OneDecimalRightAlignedInFiveCharacters)
{
    // A result longer than five characters loses its end, not its start: 5000 of 3 is 166666.7 and
    // shows as "16666". Shorter ones are padded on the left.
    const struct {
        std::int32_t score, possible;
        const char* field;
    } cases[] = {
        {0, 12, "  0.0"},   {20, 30, " 66.7"}, {30, 30, "100.0"}, {1, 20, "  5.0"},
        {2, 3, " 66.7"},    {1, 3, " 33.3"},   {45, 30, "150.0"}, {5000, 3, "16666"},
        {2147483647, 1000, "21474"},  // no overflow of score * 100
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentageField(c.score, c.possible), c.field) << c.score << " of " << c.possible;
}

TEST(PercentageText, DecimalCommaWithoutPaddingOrCutting)
{
    // The same values as in the field, but with a comma and at full length: 5000 of 3 stays
    // "166666,7".
    const struct {
        std::int32_t score, possible;
        const char* text;
    } cases[] = {
        {0, 12, "0,0"},       {20, 30, "66,7"}, {30, 30, "100,0"}, {1, 20, "5,0"},
        {41, 125, "32,8"},    {1, 3, "33,3"},   {5000, 3, "166666,7"},
        {2147483647, 1000, "214748364,7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentageText(c.score, c.possible), c.text) << c.score << " of " << c.possible;
}

TEST(ScoreFileNames, ExtensionCheck)
{
    // Case is folded before the search, and the first ".ztr" found must end the whole path. A
    // second one at the end does not help, and a folder name containing it fails the file too.
    const struct {
        const char* name;
        bool passes;
    } cases[] = {
        {"C:/Kemi/Liste.ZTR", true},
        {"/home/ida/hi-score.ztr", true},
        {"/home/ida/\xC3\x86" "BLE.Ztr", true},  // ÆBLE.Ztr in UTF-8
        {"/home/ida/\xE6\x97\xA5\xE6\x9C\xAC.ztr", true},  // 日本.ztr
        {"liste.ztr.bak", false},
        {"liste.ztr.ztr", false},
        {"/home/ida/x.ztr/liste.ztr", false},  // the first ".ztr" must end the name
        {"liste.txt", false},
        {"liste", false},
        {"ztr", false},
        {"/home/ida/liste(.ZTR)", false},  // bracketed letters keep their case
    };
    for (const auto& c : cases) EXPECT_EQ(HasScoreFileExtension(c.name), c.passes) << c.name;
}

TEST(ScoreFileNames, DirectoryCheckComparesWholeFoldedDirectories)
{
    // The path is 90 characters long, so a comparison cut at 75 would take the directory with the
    // extra x for the same one.
    const std::string longDirectory = "/home/ida/" + std::string(80, 'k');
    // The chosen file must lie directly in the start directory: subfolders, parents and names that
    // merely begin alike fail, and so does a bare file name, which has no directory to compare.
    const struct {
        std::string chosen, start;
        bool passes;
    } cases[] = {
        {"/home/kemi/liste.ztr", "/home/kemi", true},
        {"/home/Kemi/LISTE.ZTR", "/home/kemi", true},
        {"/home/kemi/liste.ztr", "/home/Kemi", true},
        {"/home/\xC3\x86" "ble/liste.ztr", "/home/\xC3\xA6" "ble", true},  // Æble and æble
        {"/home/kemi/sub/liste.ztr", "/home/kemi", false},
        {"/home/kemix/liste.ztr", "/home/kemi", false},
        {"/home/liste.ztr", "/home/kemi", false},
        {"liste.ztr", "/home/kemi", false},
        {"/liste.ztr", "/", false},  // the root never matches
        {longDirectory + "/liste.ztr", longDirectory, true},
        {longDirectory + "x/liste.ztr", longDirectory, false},  // differs after 75 characters
        {"/home/\xE6\x97\xA5\xE6\x9C\xAC/liste.ztr", "/home/\xE4\xB8\xAD\xE5\x9B\xBD", false},  // 日本 and 中国
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInStartDirectory(c.chosen, c.start), c.passes) << c.chosen << " in " << c.start;
}

// Å is folded as a two-byte UTF-8 letter, C3 85 to C3 A5, while bytes of characters without case
// pass through unchanged. The III keeps its capitals because it stands in brackets.
TEST(ScoreFileNames, FoldingTouchesOnlyLettersOutsideBrackets)
{
    EXPECT_EQ(FoldFileName("/Home/JERN(III)/\xC3\x85" "S.ZTR"), "/home/jern(III)/\xC3\xA5s.ztr");
    EXPECT_EQ(FoldFileName("/tmp/\xE6\x97\xA5\xE6\x9C\xAC/A"), "/tmp/\xE6\x97\xA5\xE6\x9C\xAC/a");
}

}  // namespace
}  // namespace zentora
