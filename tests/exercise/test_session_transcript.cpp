// The scripted session through the library alone: what the session says is
// shown after each step is the transcript both front ends are held to.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "session_transcript.h"

namespace zentora::testing {
namespace {

TEST(Transcript, TheSessionAlone)
{
    const Script script = ReadScript(TranscriptFolder() + "session_script.json");
    ASSERT_EQ(script.Seed, 2024u);
    ASSERT_GT(script.Steps.size(), 20u);
    const std::string transcript = ModelTranscript(script);
    const std::string path = TranscriptFolder() + "session_transcript.json";
    if (std::getenv("ZENTORA_WRITE_TRANSCRIPT")) {
        std::ofstream(path, std::ios::binary) << transcript;
        GTEST_SKIP() << "written anew: " << path;
    }
    EXPECT_EQ(transcript, ReadFile(path)) << "the session no longer shows what the transcript holds; if that is meant, "
                                             "write it anew with ZENTORA_WRITE_TRANSCRIPT=1";
}

}  // namespace
}  // namespace zentora::testing
