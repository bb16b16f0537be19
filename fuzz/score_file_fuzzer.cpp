// The high-score file reader with arbitrary files: decoding never reads beyond
// a record, a decoded list writes back as the same records (the bytes after
// each name as zeros), and reads back unchanged. Inserting a score keeps a
// descending list descending.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/score_file.h"
#include "fuzz/fuzz_check.h"

using namespace zentora;

namespace {

bool SameList(const TopTenTable& a, const TopTenTable& b)
{
    for (int i = 1; i <= TopTenEntryCount; ++i)
        if (a[i].Name != b[i].Name || a[i].Score != b[i].Score) return false;
    return true;
}

bool Descending(const TopTenTable& list)
{
    for (int i = 1; i < 10; ++i)
        if (list[i].Score < list[i + 1].Score) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto list = DecodeTopTenList(bytes);
    FUZZ_CHECK(list.has_value() == (size >= ScoreFileSize));
    if (!list) return 0;

    // What a writer makes of the file: each record with its name cut to 75
    // characters, zeros after it, the score bytes as they were.
    const std::string encoded = EncodeTopTenList(*list);
    FUZZ_CHECK(encoded.size() == ScoreFileSize);
    for (int i = 0; i < TopTenEntryCount; ++i) {
        const std::string_view in = bytes.substr(static_cast<std::size_t>(i) * ScoreRecordSize, ScoreRecordSize);
        const std::string_view out = std::string_view(encoded).substr(static_cast<std::size_t>(i) * ScoreRecordSize, ScoreRecordSize);
        const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(in[0]), ScoreNameCapacity);
        FUZZ_CHECK(static_cast<unsigned char>(out[0]) == length);
        FUZZ_CHECK(out.substr(1, length) == in.substr(1, length));
        FUZZ_CHECK(out.substr(1 + length, ScoreNameCapacity - length).find_first_not_of('\0') == std::string_view::npos);
        FUZZ_CHECK(out.substr(76, 4) == in.substr(76, 4));
        FUZZ_CHECK((*list)[i + 1].Name.size() == length);
    }
    const auto again = DecodeTopTenList(encoded);
    FUZZ_CHECK(again && SameList(*list, *again));
    FUZZ_CHECK(EncodeTopTenList(*again) == encoded);

    // A score put in where FindTopTenPosition says: descending stays descending,
    // the entries above it are untouched, place 10 moves to the spare slot.
    if (size >= ScoreFileSize + 4) {
        const std::int32_t score = static_cast<std::int32_t>(static_cast<std::uint32_t>(data[ScoreFileSize])
                                                             | static_cast<std::uint32_t>(data[ScoreFileSize + 1]) << 8
                                                             | static_cast<std::uint32_t>(data[ScoreFileSize + 2]) << 16
                                                             | static_cast<std::uint32_t>(data[ScoreFileSize + 3]) << 24);
        const std::string_view name = bytes.substr(ScoreFileSize + 4);
        TopTenTable changed = *list;
        const int place = FindTopTenPosition(changed, score);
        FUZZ_CHECK(place >= 0 && place <= 10);
        if (place == 0) {
            for (int i = 1; i <= 10; ++i) FUZZ_CHECK(changed[i].Score >= score);
            return 0;
        }
        for (int i = 1; i < place; ++i) FUZZ_CHECK(changed[i].Score >= score);
        FUZZ_CHECK(changed[place].Score < score);
        InsertTopTenEntry(changed, place, PlayerName(name).view(), score);
        FUZZ_CHECK(changed[place].Score == score && changed[place].Name.size() <= ScoreNameCapacity);
        FUZZ_CHECK(changed[11].Name == (*list)[10].Name && changed[11].Score == (*list)[10].Score);
        for (int i = 1; i < place; ++i) FUZZ_CHECK(changed[i].Score == (*list)[i].Score);
        for (int i = place + 1; i <= 11; ++i) FUZZ_CHECK(changed[i].Score == (*list)[i - 1].Score);
        if (Descending(*list)) FUZZ_CHECK(Descending(changed));
    }
    return 0;
}
