// The scripted session through the library alone: what the session says is
// shown after each step is the transcript both front ends are held to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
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

// The number at the end of a status text: "Mulig score nu: 86" gives 86.
int NumberAtEnd(const std::string& text) { return std::stoi(text.substr(text.rfind(' ') + 1)); }

// The transcript checked against the rules as a teacher works them out by
// hand from the script, so that writing it anew cannot hide a wrong rule.
TEST(Transcript, FollowsTheRulesWorkedOutByHand)
{
    const std::vector<ShownEntry> entries = ModelEntries(ReadScript(TranscriptFolder() + "session_script.json"));
    auto at = [&](const std::string& step) {
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const ShownEntry& e) { return e.Step == step; });
        if (found == entries.begin() || found == entries.end()) throw std::runtime_error("no step " + step);
        return found;
    };
    auto possible = [](const ShownEntry& e) { return NumberAtEnd(e.Status.at(1)); };
    auto total = [](const ShownEntry& e) { return NumberAtEnd(e.Status.at(2)); };

    // Right at once: the whole worth is earned. Right later: what the miss left.
    for (const std::string step : {"answer kaliumperchlorat", "answer nikkel(II)bromid"}) {
        SCOPED_TRACE(step);
        const auto e = at(step);
        EXPECT_EQ(total(*e), total(*(e - 1)) + possible(*(e - 1)));
        EXPECT_EQ(e->Phase, "exerciseSettled");
    }
    // Each miss halves the worth, a half rounded to the even number.
    const struct {
        const char* step;
        int before, after;
    } misses[] = {{"answer nikkel(II)chlorid", 171, 86}, {"answer KI2", 142, 71}, {"answer NiF", 129, 64},
                  {"answer NiF3", 64, 32}, {"answer Cl4", 151, 76}};
    for (const auto& m : misses) {
        SCOPED_TRACE(m.step);
        const auto e = at(m.step);
        EXPECT_EQ(possible(*(e - 1)), m.before);
        EXPECT_EQ(possible(*e), m.after);
        EXPECT_EQ(total(*e), total(*(e - 1)));
    }
    // The third miss shows the solution and leaves nothing to earn.
    const auto third = at("answer Ni2F");
    EXPECT_EQ(third->Exercise->Solution, "NiF2");
    EXPECT_EQ(possible(*third), 0);
    // An empty answer and Annuller change nothing that counts.
    for (const std::string step : {"answer ", "settings cancel"}) {
        SCOPED_TRACE(step);
        const auto e = at(step);
        EXPECT_EQ(e->Status, (e - 1)->Status);
        EXPECT_EQ(e->Phase, (e - 1)->Phase);
    }
    EXPECT_EQ(at("answer ")->Exercise->Instruction, "Skriv et svar først");

    // The time runs out: the review first, its close goes on to the top ten.
    const auto timeUp = at("wait 300");
    EXPECT_EQ(timeUp->Phase, "review");
    EXPECT_EQ(timeUp->Status.at(0), "Tiden er gået");
    ASSERT_TRUE(timeUp->Review);
    EXPECT_EQ(timeUp->Review->Close, "Videre til top-ti-listen");
    // 143 + 171 + 142 + 129 + 151 possible; 143 + 86 earned; 229 / 736 = 31,1 %.
    EXPECT_EQ(timeUp->Review->Result, "Resultat: 229 af 736 point – 1 af 5 rigtige første gang");
    const auto topTen = timeUp + 1;
    ASSERT_TRUE(topTen->TopTen);
    EXPECT_EQ(topTen->TopTen->Result, "Du scorede i alt 229 point ud af 736 mulige. Det svarer til 31,1 %.");
    // A name entered, the list closed: the next training begins from nothing.
    const auto next = at("name Ida") + 1;
    EXPECT_EQ(next->Phase, "finished");
    EXPECT_EQ(next->Status, (std::vector<std::string>{"Tid: 5:00", "Mulig score nu: 0", "Totalscore: 0"}));
}

}  // namespace
}  // namespace zentora::testing
