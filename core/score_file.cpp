#include "score_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cp1252.h"
#include "core/text_primitives.h"

namespace zentora {

std::string EncodeTopTenList(const TopTenTable& list)
{
    std::string bytes(ScoreFileSize, '\0');
    for (int i = 1; i <= TopTenEntryCount; ++i) {
        const TopTenEntry& entry = list[i];
        char* record = bytes.data() + (i - 1) * ScoreRecordSize;
        const std::string_view name = entry.Name.view();
        record[0] = static_cast<char>(name.size());
        std::copy(name.begin(), name.end(), record + 1);
        const auto score = static_cast<std::uint32_t>(entry.Score);
        for (int k = 0; k < 4; ++k) record[76 + k] = static_cast<char>((score >> (8 * k)) & 0xFF);
    }
    return bytes;
}

std::optional<TopTenTable> DecodeTopTenList(std::string_view bytes)
{
    if (bytes.size() < ScoreFileSize) return std::nullopt;
    TopTenTable list{};
    for (int i = 1; i <= TopTenEntryCount; ++i) {
        const std::string_view record = bytes.substr((i - 1) * ScoreRecordSize, ScoreRecordSize);
        const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(record[0]), ScoreNameCapacity);
        list[i].Name = record.substr(1, length);
        std::uint32_t score = 0;
        for (int k = 3; k >= 0; --k) score = (score << 8) | static_cast<unsigned char>(record[76 + k]);
        list[i].Score = static_cast<std::int32_t>(score);
    }
    return list;
}

int FindTopTenPosition(const TopTenTable& list, std::int32_t totalScore)
{
    for (int place = 1; place <= 10; ++place)
        if (list[place].Score < totalScore) return place;
    return 0;
}

void InsertTopTenEntry(TopTenTable& list, int position, std::string_view name, std::int32_t score)
{
    if (position < 1 || position > 10) return;
    for (int k = 10; k >= position; --k) list[k + 1] = list[k];
    list[position].Name = name;
    list[position].Score = score;
}

ShortString<ScoreNameCapacity> PlayerName(std::string_view typedCp1252)
{
    ShortString<ScoreNameCapacity> name = typedCp1252;
    TrimSpaces(name);
    return name;
}

std::string PercentageField(std::int32_t totalScore, std::int32_t totalPossible)
{
    // printf rounds the exact binary value to the nearest tenth; a true half
    // goes to the even neighbour like every other rounding in the program.
    const double percent = static_cast<double>(totalScore) * 100.0 / static_cast<double>(totalPossible);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%5.1f", percent);
    return std::string(buffer).substr(0, 5);
}

std::string PercentageText(std::int32_t totalScore, std::int32_t totalPossible)
{
    // Rounded as the field above, so both show the same tenth.
    const double percent = static_cast<double>(totalScore) * 100.0 / static_cast<double>(totalPossible);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", percent);
    std::string text = buffer;
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

namespace {

// Length of the UTF-8 sequence that starts with byte b (1 for stray bytes).
std::size_t SequenceLength(unsigned char b)
{
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 1;
}

}  // namespace

std::string FoldFileName(std::string_view utf8)
{
    // Split into characters; those that code page 1252 holds exactly take part
    // in the folding, the others stand in as a byte that is neither a letter
    // nor a bracket and come back unchanged.
    constexpr char Stand_in = '\x01';
    std::vector<std::string_view> characters;
    std::string bytes;
    std::vector<bool> kept;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view character = utf8.substr(i, n);
        const std::string single = Utf8ToCp1252(character);
        const bool exact = single.size() == 1 && Cp1252ToUtf8(single) == character;
        characters.push_back(character);
        bytes += exact ? single[0] : Stand_in;
        kept.push_back(!exact);
        i += n;
    }
    std::string folded = bytes;
    LowerCaseOutsideBrackets(folded);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t k = 0; k < characters.size(); ++k) {
        if (kept[k])
            out += characters[k];
        else
            out += Cp1252ToUtf8(std::string_view(&folded[k], 1));
    }
    return out;
}

bool HasScoreFileExtension(std::string_view utf8Name)
{
    const std::string folded = FoldFileName(utf8Name);
    const std::size_t first = folded.find(ScoreFileExtension);
    return first != std::string::npos && first + ScoreFileExtension.size() == folded.size();
}

std::string_view DirectoryPart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view FileNamePart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool IsInStartDirectory(std::string_view chosenPath, std::string_view startDirectory)
{
    return FoldFileName(DirectoryPart(chosenPath)) == FoldFileName(startDirectory);
}

bool HasWildcard(std::string_view name)
{
    return name.find_first_of("*?") != std::string_view::npos;
}

}  // namespace zentora
