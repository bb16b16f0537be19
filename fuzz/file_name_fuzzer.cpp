// The file-name rules of the high-score commands with arbitrary bytes as
// names (invalid UTF-8 included): folding is stable, the extension check does
// not depend on case, and a name splits into directory and file part and is
// found in its own directory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/score_file.h"
#include "fuzz/fuzz_check.h"

using namespace zentora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first '\n' separates a start directory from the chosen name.
    const std::size_t cut = input.find('\n');
    const std::string_view directory = cut == std::string_view::npos ? std::string_view() : input.substr(0, cut);
    const std::string_view name = cut == std::string_view::npos ? input : input.substr(cut + 1);

    const std::string folded = FoldFileName(name);
    FUZZ_CHECK(FoldFileName(folded) == folded);
    FUZZ_CHECK(HasScoreFileExtension(name) == HasScoreFileExtension(folded));
    if (HasScoreFileExtension(name)) FUZZ_CHECK(folded.size() >= 4 && folded.ends_with(".ztr"));

    const std::string_view dir = DirectoryPart(name);
    const std::string_view file = FileNamePart(name);
    if (name.find('/') == std::string_view::npos) {
        FUZZ_CHECK(dir.empty() && file == name);
    } else {
        FUZZ_CHECK(std::string(dir) + "/" + std::string(file) == name);
        FUZZ_CHECK(file.find('/') == std::string_view::npos);
    }
    HasWildcard(name);

    // A file name put into the start directory is found there.
    if (!directory.empty() && directory.find('\0') == std::string_view::npos && file.find('/') == std::string_view::npos) {
        const std::string inside = std::string(directory) + "/" + std::string(file);
        FUZZ_CHECK(IsInStartDirectory(inside, directory));
    }
    return 0;
}
