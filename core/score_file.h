#pragma once
// The top-ten list outside the windows: its file form (11 records of 80 bytes),
// where a new score goes in, the percentage of the result line, and the rules
// the file menu applies to a chosen file name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "short_string.h"
#include "tables.h"

namespace zentora {

struct TopTenEntry {
    ShortString<75> Name;
    std::int32_t Score = 0;
};

constexpr int TopTenEntryCount = 11;  // places 1..10 and a spare

using TopTenTable = NumberedTable<TopTenEntry, TopTenEntryCount>;

constexpr std::size_t ScoreNameCapacity = 75;
constexpr std::size_t ScoreRecordSize = 80;  // length byte, 75 name bytes, 4 score bytes
constexpr std::size_t ScoreFileSize = ScoreRecordSize * TopTenEntryCount;  // 880

// The 880 bytes of the file; the bytes after each name are zeros.
std::string EncodeTopTenList(const TopTenTable& list);

// The list held by the first 880 bytes (more are ignored); nothing when there
// are fewer. A length byte above 75 reads as 75, so no name takes bytes of the
// score.
std::optional<TopTenTable> DecodeTopTenList(std::string_view bytes);

// The place (1..10) that totalScore takes: the first place whose score is
// strictly less, so a new score goes below equal ones. 0 when it beats none.
int FindTopTenPosition(const TopTenTable& list, std::int32_t totalScore);

// A place nobody has taken: no name and no points. Shown and printed blank.
inline bool IsEmptyPlace(const TopTenEntry& entry) { return entry.Name.empty() && entry.Score == 0; }

// Moves places position..10 one down (place 10 into the spare entry 11, whose
// old content is lost) and puts the new entry at position.
void InsertTopTenEntry(TopTenTable& list, int position, std::string_view name, std::int32_t score);

// The name typed for the list: cut to 75 characters, surrounding spaces removed.
ShortString<ScoreNameCapacity> PlayerName(std::string_view typedCp1252);

// totalScore * 100 / totalPossible with one decimal, right-aligned in five
// characters ("  5.0", " 66.7", "100.0"); longer results are cut to five.
std::string PercentageField(std::int32_t totalScore, std::int32_t totalPossible);

// The same percentage for a Danish sentence: one decimal after a comma, no
// padding and never cut ("5,0", "66,7", "100,0").
std::string PercentageText(std::int32_t totalScore, std::int32_t totalPossible);

// ---- File names. All take and give UTF-8, as the file system names files.

constexpr std::string_view ScoreFileExtension = ".ztr";

// The name folded to lower case for comparison only: LowerCaseOutsideBrackets
// on the characters code page 1252 holds; all others are kept as they are, so
// two different names never fold to the same text by a lossy conversion.
std::string FoldFileName(std::string_view utf8);

// The first ".ztr" in the folded name must be its last four characters.
bool HasScoreFileExtension(std::string_view utf8Name);

// Everything before the last '/'; empty when there is none.
std::string_view DirectoryPart(std::string_view path);
// Everything after the last '/'; all of it when there is none.
std::string_view FileNamePart(std::string_view path);

// The folded directory of the chosen file equals the folded start directory.
// A start directory of "/" never matches (the directory of "/x.ztr" is ""),
// which keeps saving and deleting out of the root.
bool IsInStartDirectory(std::string_view chosenPath, std::string_view startDirectory);

// '*' or '?' in the name.
bool HasWildcard(std::string_view name);

}  // namespace zentora
