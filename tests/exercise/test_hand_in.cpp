// The hand-in file: what a training's record becomes, that it reads back as
// written, and what a reader makes of a file that is not a good hand-in.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/cp1252.h"
#include "evaluation/error_categories.h"
#include "evaluation/shown_message.h"
#include "exercise/hand_in.h"
#include "exercise/session.h"
#include "tests/exercise/exercise_fixture.h"
#include "tests/support/answers.h"
#include "tests/support/composing.h"

namespace zentora {
namespace {

using namespace std::chrono_literals;

// 2026-12-18 10:30:05.123 UTC.
constexpr std::int64_t StartMs = 1797589805123;

TrainingClocks FixedClocks(std::chrono::steady_clock::time_point& now)
{
    TrainingClocks clocks;
    clocks.Steady = [&now] { return now; };
    clocks.Wall = [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(StartMs)); };
    return clocks;
}

class HandInTest : public ::testing::Test {
protected:
    // A short training: right at once, kalk for CaCO3 then right, three
    // misses (the solution shown), and one still open.
    TrainingRecord PlayedTraining()
    {
        Pose(ExerciseKind::Ionic, Direction::NameAsked, "NaCl");
        now += 7s;
        session.Submit("  natriumchlorid ");
        Pose(ExerciseKind::Ionic, Direction::NameAsked, "CaCO3");
        kalk = session.Submit("kalk").Verdict;
        now += 12s;
        session.Submit("calciumcarbonat");
        Pose(ExerciseKind::Ionic, Direction::FormulaAsked, "MgO");
        for (const char* answer : {"MgO2", "Mg2O", "mgo"}) session.Submit(answer);
        Pose(ExerciseKind::Ionic, Direction::NameAsked, "KBr");
        return session.ReviewRecord();
    }

    void Pose(ExerciseKind kind, Direction direction, std::string_view formula)
    {
        session.PoseExercise(*testing::RowsComposing(kind, direction, formula));
    }

    std::chrono::steady_clock::time_point now{};
    Session session{testing::Seeded(2024), StartSettingsRecord{3, 1, 1, 2}, FixedClocks(now)};
    Verdict kalk;
};

TEST_F(HandInTest, ARecordBecomesTheTrainingAsThePupilSawIt)
{
    const HandIn h = MakeHandIn(PlayedTraining(), {"Åse Bøgh", "desktop", 2024}, "Zentora 4.1");
    EXPECT_EQ(h.Origin.Pupil, "Åse Bøgh");
    EXPECT_EQ(h.TrainingNumber, 1);
    EXPECT_EQ(h.StartedMs, StartMs);
    EXPECT_EQ(h.Link, "?seed=2024&niveau=3&stoftype=1&opgavetype=1&tid=10");
    ASSERT_EQ(h.Exercises.size(), 4u);

    const HandInExercise& first = h.Exercises[0];
    EXPECT_EQ(first.Formula, "NaCl");
    EXPECT_EQ(first.Name, "natriumchlorid");
    ASSERT_EQ(first.Answers.size(), 1u);
    EXPECT_EQ(first.Answers[0].Typed, "natriumchlorid") << "kept without its surrounding spaces";
    EXPECT_TRUE(first.Answers[0].Accepted);
    EXPECT_EQ(first.Answers[0].Category, -1);
    EXPECT_EQ(first.ResultText, "Rigtigt første gang") << "UTF-8, as the file is";
    EXPECT_EQ(first.TimeSpentMs, 7000);

    // The everyday name: its hint stood in the message's place, not beneath it too.
    const HandInAnswer& wrong = h.Exercises[1].Answers[0];
    ASSERT_TRUE(kalk.Hint.has_value());
    EXPECT_FALSE(wrong.Accepted);
    EXPECT_NE(wrong.Message.find("CaCO3"), std::string::npos) << wrong.Message;
    EXPECT_EQ(wrong.Message, Cp1252ToUtf8(ShownMessage(kalk).view()));
    EXPECT_TRUE(wrong.Hint.empty()) << wrong.Hint;
    EXPECT_EQ(wrong.CategoryLabel, Cp1252ToUtf8(CategoryLabel(CategoryOf(kalk))));
    EXPECT_EQ(h.Exercises[1].Result, ExerciseResult::RightLater);
    EXPECT_EQ(h.Exercises[1].TimeSpentMs, 12000);

    EXPECT_EQ(h.Exercises[2].Result, ExerciseResult::SolutionShown);
    EXPECT_EQ(h.Exercises[2].Answers.size(), 3u);
    EXPECT_EQ(h.Exercises[2].PointsEarned, 0);
    // The open exercise is handed in as it stands, but not counted in the result.
    EXPECT_EQ(h.Exercises[3].Result, ExerciseResult::Open);
    EXPECT_EQ(h.ExercisesEnded, 3);
    EXPECT_EQ(h.RightFirstTime, 1);
    EXPECT_EQ(h.PointsEarned, h.Exercises[0].PointsEarned + h.Exercises[1].PointsEarned);
    EXPECT_EQ(h.TimeUsedMs, 19000);
}

TEST_F(HandInTest, WhatIsWrittenReadsBackTheSame)
{
    const HandIn h = MakeHandIn(PlayedTraining(), {"Åse \"Ø\" Bøgh\n", "web", std::nullopt}, "Zentora 4.1");
    const std::string text = WriteHandIn(h);
    EXPECT_NE(text.find("\"started\": \"2026-12-18T10:30:05.123Z\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"seed\": null"), std::string::npos);
    const HandInReading read = ReadHandIn(text);
    ASSERT_EQ(read.Problem, HandInProblem::None);
    EXPECT_EQ(read.Value, h);
    EXPECT_TRUE(SameTraining(read.Value, h));
    EXPECT_TRUE(read.Value.Link.empty()) << "no seed, no link that poses it again";
}

TEST(HandInTimes, DatesBeforeAndAfterLeapDaysReadBackExactly)
{
    for (const std::int64_t ms : {std::int64_t{0}, std::int64_t{951782400000} /* 2000-02-29 */,
                                  std::int64_t{4107542399999} /* 2100-02-28 23:59:59.999 */, StartMs}) {
        HandIn h;
        h.StartedMs = ms;
        const HandInReading read = ReadHandIn(WriteHandIn(h));
        ASSERT_EQ(read.Problem, HandInProblem::None) << ms;
        EXPECT_EQ(read.Value.StartedMs, ms);
    }
}

// A file dropped on the class view may be anything.
TEST(HandInReading, AFileThatIsNotAGoodHandInSaysWhy)
{
    HandIn sample;
    sample.Exercises.push_back({});
    sample.Exercises[0].Rows = {ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0};
    sample.Exercises[0].Answers.push_back({"nacl", false, "Galt", "", 0, "Navne", 4});
    const std::string good = WriteHandIn(sample);
    const auto changed = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const struct {
        std::string text;
        HandInProblem problem;
    } cases[] = {
        {"", HandInProblem::NotHandIn},
        {"Navn;Point\r\nAnna;12\r\n", HandInProblem::NotHandIn},
        {"[1, 2]", HandInProblem::NotHandIn},
        {"{\"format\": \"noget andet\", \"version\": 1}", HandInProblem::NotHandIn},
        {changed("\"version\": 1", "\"version\": 2"), HandInProblem::NewerVersion},
        {changed("\"version\": 1", "\"version\": 0"), HandInProblem::Damaged},
        {good.substr(0, good.size() / 2), HandInProblem::Damaged},
        {changed("\"pupil\"", "\"elev\""), HandInProblem::Damaged},
        {changed("\"timeUsedMs\": 0", "\"timeUsedMs\": -1"), HandInProblem::Damaged},
        {changed("\"level\": 1", "\"level\": 4"), HandInProblem::Damaged},
        {changed("\"level\": 1", "\"level\": \"1\""), HandInProblem::Damaged},
        {changed("\"typed\": \"nacl\"", "\"typed\": 5"), HandInProblem::Damaged},
        {changed("\"category\": 0", "\"category\": 99"), HandInProblem::Damaged},
        {changed("\"kind\": \"ionic\"", "\"kind\": \"salt\""), HandInProblem::Damaged},
        {changed("T00:00:00.000Z", "T25:00:00.000Z"), HandInProblem::Damaged},
        {changed("\"seed\": null", "\"seed\": 4294967296"), HandInProblem::Damaged},
        {changed("\"seed\": null", "\"seed\": 4294967295"), HandInProblem::None},
        {changed("\"exercises\": [", "\"exercises\": [7, "), HandInProblem::Damaged},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadHandIn(c.text).Problem, c.problem) << c.text;

    EXPECT_EQ(HandInProblemText(HandInProblem::NewerVersion, "anna.zentora"),
              "»anna.zentora« er afleveret fra en nyere udgave af Zentora. Hent den nyeste udgave for at læse den.");
    EXPECT_EQ(HandInProblemText(HandInProblem::Damaged, "b.zentora"), "»b.zentora« er beskadiget og kan ikke læses.");
    EXPECT_EQ(HandInProblemText(HandInProblem::NotHandIn, "c.csv"), "»c.csv« er ikke en aflevering fra Zentora.");
}

TEST(HandInLink, OnlyTheSessionsFirstTrainingUnchangedFollowsTheLink)
{
    const StartSettingsRecord set{.LevelSetting = 2, .TaskTypeSetting = 3, .SubstanceTypeSetting = 1, .TimeSetting = 2};
    EXPECT_EQ(TrainingLinkQuery(2024, set), "?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=10");
    EXPECT_EQ(TrainingLinkQuery(7, {.TimeSetting = NoTimeLimit}), "?seed=7&niveau=1&stoftype=1&opgavetype=1&tid=0");

    HandIn h;
    h.Origin.Seed = 2024;
    h.Settings = set;
    EXPECT_TRUE(FollowsLink(h, 2024, set));
    EXPECT_FALSE(FollowsLink(h, 2025, set));
    StartSettingsRecord longer = set;
    longer.TimeSetting = 3;
    EXPECT_FALSE(FollowsLink(h, 2024, longer));
    HandIn second = h, changed = h, practice = h, noSeed = h;
    second.TrainingNumber = 2;
    changed.SettingsChanged = true;
    practice.Practice = true;
    noSeed.Origin.Seed.reset();
    for (const HandIn& other : {second, changed, practice, noSeed}) EXPECT_FALSE(FollowsLink(other, 2024, set));
}

TEST(HandInTraining, ATrainingThatPosedNothingLeavesTheNextTheFirst)
{
    Session session{testing::Seeded(2024)};
    const auto choose = [&](std::int32_t time) {
        session.OpenSettings();
        session.ChangeSettings({.LevelSetting = 2, .TimeSetting = time});
    };
    choose(3);
    EXPECT_EQ(session.Training().Record().Settings.TimeSetting, 3);
    EXPECT_EQ(session.Training().Record().Number, 1) << "the seed's first exercise is still to come";
    session.NextExercise();
    choose(1);
    EXPECT_EQ(session.Training().Record().Settings.TimeSetting, 1);
    EXPECT_EQ(session.Training().Record().Number, 2);
}

TEST(HandInFileNames, TheNameAsTypedButForWhatAFileNameCannotHold)
{
    const struct {
        const char* pupil;
        const char* file;
    } cases[] = {
        {"Åse Bøgh", "Åse Bøgh-2026-12-08.zentora"},
        {"  Anna ", "Anna-2026-12-08.zentora"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j-2026-12-08.zentora"},
        {"../x", "_x-2026-12-08.zentora"},
        {"", "aflevering-2026-12-08.zentora"},
        {"\t", "_-2026-12-08.zentora"},
    };
    for (const auto& c : cases) EXPECT_EQ(HandInFileName(c.pupil, 2026, 12, 8), c.file) << c.pupil;
}

}  // namespace
}  // namespace zentora
