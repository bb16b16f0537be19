// The training's cycle without any window: sequences of exercises, answers,
// Stop, clock ticks and the dialogs that restart it, with the state, the
// points and the verdict after each step.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "evaluation/messages.h"
#include "exercise/training.h"
#include "tests/support/composing.h"

namespace zentora {
namespace {

constexpr ExerciseRows NaClNamed{ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0};        // natriumchlorid
constexpr ExerciseRows FeCl3Formula{ExerciseKind::Ionic, Direction::FormulaAsked, 21, 1, 0};  // jern(III)chlorid
constexpr ExerciseRows WaterNamed{ExerciseKind::Molecular, Direction::NameAsked, 0, 0, 14};  // vand

enum class Op { Pose, Answer, Stop, Tick, Restart };

struct Step {
    Op op;
    ExerciseRows rows{};      // Pose
    const char* answer = "";  // Answer (UTF-8); Tick: unused
    int count = 0;            // Tick: seconds
    // Expected afterwards.
    ExerciseState state;
    int attempts, possible, total, totalPossible, secondsLeft;
    bool clock;
    const char* message = nullptr;  // the answer's verdict: "praise", a text, or nullptr when not checked
};

struct Scenario {
    const char* what;
    std::vector<Step> steps;
};

bool IsPraise(std::string_view text)
{
    for (std::string_view praise : messages::PraiseTexts)
        if (text == praise) return true;
    return false;
}

// Default settings: level 1, formula shown, ionic, 5 minutes. NaCl is worth
// 49 points, FeCl3 with its formula asked 48.
const std::vector<Scenario> kScenarios = {
    {"right at the first attempt",
     {{Op::Pose, NaClNamed, "", 0, ExerciseState::Open, 0, 49, 0, 49, 300, true},
      {Op::Answer, {}, " Natriumchlorid", 0, ExerciseState::Settled, 1, 49, 49, 49, 300, true, "praise"}}},
    {"each miss halves, an exact half to even; the third try still scores",
     {{Op::Pose, NaClNamed, "", 0, ExerciseState::Open, 0, 49, 0, 49, 300, true},
      {Op::Answer, {}, "natrium chlorid", 0, ExerciseState::Open, 1, 24, 0, 49, 300, true,
       "Der må ikke være mellemrum i navnet"},
      {Op::Answer, {}, "kaliumchlorid", 0, ExerciseState::Open, 2, 12, 0, 49, 300, true, "Galt navn for Na"},
      {Op::Answer, {}, "natriumchlorid", 0, ExerciseState::Settled, 3, 12, 12, 49, 300, true, "praise"}}},
    {"the third miss shows the solution and scores nothing",
     {{Op::Pose, FeCl3Formula, "", 0, ExerciseState::Open, 0, 48, 0, 48, 300, true},
      {Op::Answer, {}, "FeCl2", 0, ExerciseState::Open, 1, 24, 0, 48, 300, true, nullptr},
      {Op::Answer, {}, "fecl3", 0, ExerciseState::Open, 2, 12, 0, 48, 300, true,
       "Et kemisk symbol skal begynde med stort bogstav"},
      {Op::Answer, {}, "Fe3Cl", 0, ExerciseState::Settled, 3, 0, 0, 48, 300, true, nullptr},
      // A settled exercise takes no more answers.
      {Op::Answer, {}, "FeCl3", 0, ExerciseState::Settled, 3, 0, 0, 48, 300, true, nullptr}}},
    {"Stop ends the exercise without points; an answer after it counts for nothing",
     {{Op::Pose, NaClNamed, "", 0, ExerciseState::Open, 0, 49, 0, 49, 300, true},
      {Op::Stop, {}, "", 0, ExerciseState::Stopped, 0, 0, 0, 49, 300, true},
      {Op::Answer, {}, "natriumchlorid", 0, ExerciseState::Stopped, 0, 0, 0, 49, 300, true, nullptr},
      {Op::Pose, NaClNamed, "", 0, ExerciseState::Open, 0, 49, 0, 98, 300, true}}},
    {"an empty answer is not judged and costs no attempt",
     {{Op::Pose, NaClNamed, "", 0, ExerciseState::Open, 0, 49, 0, 49, 300, true},
      {Op::Answer, {}, "   ", 0, ExerciseState::Open, 0, 49, 0, 49, 300, true, nullptr},
      {Op::Answer, {}, "", 0, ExerciseState::Open, 0, 49, 0, 49, 300, true, nullptr},
      {Op::Answer, {}, "natriumchlorid", 0, ExerciseState::Settled, 1, 49, 49, 49, 300, true, "praise"}}},
    {"the time up ends the open exercise: nothing more scores; a restart gives the full time",
     {{Op::Pose, NaClNamed, "", 0, ExerciseState::Open, 0, 49, 0, 49, 300, true},
      {Op::Tick, {}, "", 299, ExerciseState::Open, 0, 49, 0, 49, 1, true},
      {Op::Tick, {}, "", 5, ExerciseState::Stopped, 0, 0, 0, 49, 0, false},
      {Op::Answer, {}, "natriumchlorid", 0, ExerciseState::Stopped, 0, 0, 0, 49, 0, false, nullptr},
      {Op::Pose, NaClNamed, "", 0, ExerciseState::Open, 0, 49, 0, 98, 0, false},
      {Op::Restart, {}, "", 0, ExerciseState::Open, 0, 49, 0, 49, 300, true}}},
    {"a restart between exercises waits for the next one to start the clock",
     {{Op::Pose, NaClNamed, "", 0, ExerciseState::Open, 0, 49, 0, 49, 300, true},
      {Op::Answer, {}, "natriumchlorid", 0, ExerciseState::Settled, 1, 49, 49, 49, 300, true, "praise"},
      {Op::Tick, {}, "", 10, ExerciseState::Settled, 1, 49, 49, 49, 290, true},
      {Op::Restart, {}, "", 0, ExerciseState::None, 1, 0, 0, 0, 300, false},
      {Op::Tick, {}, "", 10, ExerciseState::None, 1, 0, 0, 0, 300, false},
      {Op::Pose, WaterNamed, "", 0, ExerciseState::Open, 0, -1, 0, -1, 300, true}}},
    {"a restart keeps an open exercise with its worth, and its clock runs",
     {{Op::Pose, WaterNamed, "", 0, ExerciseState::Open, 0, -1, 0, -1, 300, true},
      {Op::Tick, {}, "", 100, ExerciseState::Open, 0, -1, 0, -1, 200, true},
      {Op::Restart, {}, "", 0, ExerciseState::Open, 0, -1, 0, -1, 300, true},
      {Op::Answer, {}, "vand", 0, ExerciseState::Settled, 1, -1, -1, -1, 300, true, "praise"}}},
};

TEST(Training, Scenarios)
{
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.what);
        RandomSource random = testing::Seeded(20261215);
        Training training(random);
        EXPECT_EQ(training.State(), ExerciseState::None);
        EXPECT_FALSE(training.ClockRunning()) << "the clock waits for the first exercise";
        int possibleAtPose = 0;
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            AnswerOutcome outcome;
            const ExerciseState before = training.State();
            switch (step.op) {
            case Op::Pose:
                training.PoseExercise(step.rows);
                possibleAtPose = training.PossibleScore();
                break;
            case Op::Answer: outcome = training.SubmitAnswer(Utf8ToCp1252(step.answer)); break;
            case Op::Stop: training.Stop(); break;
            case Op::Tick: {
                const bool upBefore = training.TimeIsUp();
                int ends = 0;
                for (int t = 0; t < step.count; ++t) ends += training.Tick();
                EXPECT_EQ(ends, !upBefore && training.TimeIsUp() ? 1 : 0) << "the time ends once";
                break;
            }
            case Op::Restart: training.Restart(); break;
            }
            // -1: the price of the posed substance, whatever it is.
            const auto price = [&](int expected) { return expected < 0 ? possibleAtPose : expected; };
            EXPECT_EQ(training.State(), step.state);
            EXPECT_EQ(training.IsOpen(), step.state == ExerciseState::Open);
            EXPECT_EQ(training.IsSettled(), step.state == ExerciseState::Settled || step.state == ExerciseState::None);
            EXPECT_EQ(training.Attempt(), step.attempts);
            EXPECT_EQ(training.PossibleScore(), price(step.possible));
            EXPECT_EQ(training.TotalScore(), price(step.total));
            EXPECT_EQ(training.TotalPossible(), price(step.totalPossible));
            EXPECT_EQ(training.SecondsLeft(), step.secondsLeft);
            EXPECT_EQ(training.ClockRunning(), step.clock);
            if (step.op == Op::Answer) {
                // An answer that is not taken has no attempt and no verdict.
                const bool taken = outcome.Attempt > 0 && !outcome.Empty;
                EXPECT_EQ(taken, before == ExerciseState::Open && std::string_view(step.answer).find_first_not_of(' ') !=
                                                                      std::string_view::npos);
                if (taken) {
                    EXPECT_EQ(outcome.Attempt, step.attempts);
                }
                EXPECT_EQ(outcome.Settled, taken && step.state == ExerciseState::Settled);
                EXPECT_EQ(outcome.SolutionShown, outcome.Settled && !outcome.Verdict.Accepted);
            }
            if (step.message) {
                const std::string shown(outcome.Verdict.Message.view());
                if (std::string_view(step.message) == "praise")
                    EXPECT_TRUE(IsPraise(shown)) << shown;
                else
                    EXPECT_EQ(shown, Utf8ToCp1252(step.message));
            }
        }
    }
}

TEST(Training, NewExerciseDrawsAndPricesWhileTheClockRunsAndPosesNothingOnceTheTimeIsUp)
{
    RandomSource random = testing::Seeded(99);
    StartSettingsRecord settings;
    settings.SubstanceTypeSetting = 3;
    settings.TaskTypeSetting = 3;
    Training training(random, settings);
    int totalPossible = 0;
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
        EXPECT_EQ(training.State(), ExerciseState::Open);
        EXPECT_EQ(training.Attempt(), 0);
        EXPECT_EQ(training.PossibleScore(), ComputePossibleScore(training.Exercise(), settings));
        totalPossible += training.PossibleScore();
        EXPECT_EQ(training.TotalPossible(), totalPossible);
        training.SubmitAnswer("x");
    }
    while (training.SecondsLeft() > 1) ASSERT_FALSE(training.Tick());
    EXPECT_TRUE(training.Tick());
    EXPECT_EQ(training.State(), ExerciseState::Stopped);
    EXPECT_EQ(training.Record().Exercises.back().Result, ExerciseResult::Stopped);
    const ExerciseRecord before = training.Exercise();
    EXPECT_EQ(training.NewExercise(), NewExerciseResult::TimeIsUp);
    EXPECT_EQ(training.State(), ExerciseState::Stopped);
    EXPECT_EQ(training.TotalPossible(), totalPossible);
    EXPECT_EQ(training.Exercise().ExerciseFormula, before.ExerciseFormula);
    EXPECT_FALSE(training.Tick());
    EXPECT_EQ(training.SecondsLeft(), 0);
}

// The record of a training: what was asked, each answer with its verdict
// and hint, the points and the time on the training's clocks; a restart
// begins an empty record with the settings of the new training.
TEST(Training, RecordsEachExerciseWithItsAnswersPointsAndTime)
{
    RandomSource random = testing::Seeded(20261215);
    std::chrono::steady_clock::time_point now{};
    const auto started = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 20000);
    auto wall = started;
    Training training(random, {}, {[&] { return now; }, [&] { return wall; }});
    EXPECT_EQ(training.Record().Started, wall);
    EXPECT_TRUE(training.Record().Exercises.empty());

    training.PoseExercise(FeCl3Formula);
    now += std::chrono::seconds(4);
    training.SubmitAnswer("FeCl2");
    now += std::chrono::milliseconds(3500);
    wall += std::chrono::milliseconds(7500);
    training.SubmitAnswer("FeCl3");
    training.PoseExercise(NaClNamed);
    now += std::chrono::seconds(2);
    wall += std::chrono::seconds(2);
    training.Stop();
    training.PoseExercise(WaterNamed);
    training.SubmitAnswer("vand");

    const std::vector<RecordedExercise>& exercises = training.Record().Exercises;
    ASSERT_EQ(exercises.size(), 3u);
    const RecordedExercise& iron = exercises[0];
    EXPECT_EQ(iron.Rows.Cation, 21);
    EXPECT_EQ(iron.Rows.Direction, Direction::FormulaAsked);
    EXPECT_EQ(iron.Formula, "FeCl3");
    EXPECT_EQ(iron.Name, "jern(III)chlorid");  // as taught, not an accepted other name
    ASSERT_EQ(iron.Answers.size(), 2u);
    EXPECT_EQ(iron.Answers[0].Typed, "FeCl2");
    EXPECT_FALSE(iron.Answers[0].Verdict.Accepted);
    // FeCl2 is another substance of the tables: its name is on the hint.
    ASSERT_TRUE(iron.Answers[0].Verdict.Hint.has_value());
    EXPECT_EQ(iron.Answers[0].Verdict.Hint->Name.view(), "jern(II)chlorid");
    EXPECT_TRUE(iron.Answers[1].Verdict.Accepted);
    EXPECT_EQ(iron.Result, ExerciseResult::RightLater);
    EXPECT_EQ(iron.PointsPossible, 48);
    EXPECT_EQ(iron.PointsEarned, 24);
    EXPECT_EQ(iron.TimeSpent, std::chrono::milliseconds(7500));
    EXPECT_EQ(iron.Ended, started + std::chrono::milliseconds(7500));

    EXPECT_EQ(exercises[1].Result, ExerciseResult::Stopped);
    EXPECT_EQ(exercises[1].PointsEarned, 0);
    EXPECT_EQ(exercises[1].TimeSpent, std::chrono::seconds(2));
    EXPECT_EQ(exercises[1].Ended, started + std::chrono::milliseconds(9500));
    EXPECT_EQ(exercises[2].Result, ExerciseResult::RightFirstTime);
    EXPECT_EQ(exercises[2].PointsEarned, exercises[2].PointsPossible);

    training.UseSettings({3, 1, 1, 1});
    training.Restart();
    EXPECT_TRUE(training.Record().Exercises.empty());
    EXPECT_EQ(training.Record().Settings.LevelSetting, 3);
}

// The settings may change during a training without a restart: each exercise keeps those it was posed with, so the
// review can show every setting used. An open exercise carried into a
// restarted training keeps its own too.
TEST(Training, EachRecordedExerciseKeepsTheSettingsItWasPosedWith)
{
    RandomSource random = testing::Seeded(20261215);
    Training training(random, {1, 1, 1, 1});
    training.PoseExercise(NaClNamed);
    training.SubmitAnswer("natriumchlorid");

    training.UseSettings({2, 1, 3, 1});
    training.PoseExercise(WaterNamed);
    training.UseSettings({2, 3, 3, 1});
    training.PoseExercise(FeCl3Formula);

    const std::vector<RecordedExercise>& exercises = training.Record().Exercises;
    ASSERT_EQ(exercises.size(), 3u);
    const struct {
        int level, substances, tasks;
    } expected[] = {{1, 1, 1}, {2, 3, 1}, {2, 3, 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(exercises[i].Settings.LevelSetting, expected[i].level);
        EXPECT_EQ(exercises[i].Settings.SubstanceTypeSetting, expected[i].substances);
        EXPECT_EQ(exercises[i].Settings.TaskTypeSetting, expected[i].tasks);
        EXPECT_EQ(exercises[i].Settings.TimeSetting, 1);
    }
    EXPECT_EQ(training.Record().Settings.LevelSetting, 1);  // the training's start

    // A restart with a new length: the open exercise comes along with its settings.
    training.UseSettings({2, 3, 3, 2});
    training.Restart();
    ASSERT_EQ(training.Record().Exercises.size(), 1u);
    EXPECT_EQ(training.Record().Exercises[0].Settings.TimeSetting, 1);
    EXPECT_EQ(training.Record().Exercises[0].Settings.TaskTypeSetting, 3);
    EXPECT_EQ(training.Record().Settings.TimeSetting, 2);
}

// What the record keeps of each answer gives back the outcome it had when it
// was judged, also for the review of a training long over.
TEST(Training, EachRecordedAnswerGivesBackTheOutcomeItHadWhenJudged)
{
    struct Case {
        const char* what;
        ExerciseRows rows;
        std::vector<const char*> answers;  // UTF-8; "stop" stops the exercise
    } cases[] = {
        {"right at once", NaClNamed, {"natriumchlorid"}},
        {"right at the third", FeCl3Formula, {"FeCl2", "Fe3Cl", "FeCl3"}},
        {"the solution shown", NaClNamed, {"natrium", "kaliumchlorid", "natriumbromid"}},
        {"a repeat and an empty answer are not recorded", FeCl3Formula, {"FeCl2", "FeCl2", "  ", "FeCl3"}},
        {"stopped after two misses", WaterNamed, {"hydrogenoxid", "dihydrogen", "stop"}},
        {"still open", WaterNamed, {"vandd"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RandomSource random = testing::Seeded(4711);
        Training training(random);
        training.PoseExercise(k.rows);
        std::vector<AnswerOutcome> live;
        for (const char* typed : k.answers) {
            if (std::string_view(typed) == "stop") {
                training.Stop();
                continue;
            }
            const AnswerOutcome out = training.SubmitAnswer(Utf8ToCp1252(typed));
            if (!out.Repeated && !out.Empty) live.push_back(out);
        }
        const RecordedExercise& recorded = training.Record().Exercises.back();
        ASSERT_EQ(recorded.Answers.size(), live.size());
        for (std::size_t i = 0; i < live.size(); ++i) {
            SCOPED_TRACE(i);
            const AnswerOutcome out = RecordedOutcome(recorded, i);
            EXPECT_EQ(out.Attempt, live[i].Attempt);
            EXPECT_EQ(out.Settled, live[i].Settled);
            EXPECT_EQ(out.SolutionShown, live[i].SolutionShown);
            EXPECT_EQ(out.Verdict.Accepted, live[i].Verdict.Accepted);
            EXPECT_EQ(out.Verdict.Message.view(), live[i].Verdict.Message.view());
            EXPECT_EQ(out.Verdict.Caret, live[i].Verdict.Caret);
            EXPECT_FALSE(out.Repeated);
            EXPECT_FALSE(out.Empty);
        }
    }
}

}  // namespace
}  // namespace zentora
