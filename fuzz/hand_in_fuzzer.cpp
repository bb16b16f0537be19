// The hand-in reader with arbitrary files: it never crashes or aborts, and a
// file it takes writes back as a hand-in that reads as the same.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exercise/hand_in.h"
#include "fuzz/fuzz_check.h"

using namespace zentora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const HandInReading read = ReadHandIn(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.Problem != HandInProblem::None) return 0;
    const HandInReading again = ReadHandIn(WriteHandIn(read.Value));
    FUZZ_CHECK(again.Problem == HandInProblem::None);
    FUZZ_CHECK(again.Value == read.Value);
    return 0;
}
