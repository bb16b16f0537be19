#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "evaluation/analysis.h"
#include "exercise/training.h"
#include "exercise_fixture.h"
#include "tests/support/answers.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

using E = TrainingEvent;


class TrainingEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        training = std::make_unique<Training>(random);
        listening = training->Subscribe([this](TrainingEvent e, const TrainingRecord&) { heard.push_back(e); });
    }

    RandomSource random = Seeded(2024);
    std::unique_ptr<Training> training;
    std::vector<TrainingEvent> heard;
    Subscription listening;
};

}  // namespace

// What a front end hears through one training, and what it reads then.
TEST_F(TrainingEvents, AFrontEndHearsEachStepAndReadsTheTrainingThen)
{
    training->PoseExercise({Ionic, NameAsked, 1, 1, 0});
    EXPECT_EQ(heard, std::vector<E>{E::ExercisePosed});
    EXPECT_TRUE(training->IsOpen());
    EXPECT_FALSE(training->IsSettled());
    EXPECT_EQ(training->Formula(), "NaCl");
    EXPECT_EQ(training->Name().view(), "natriumchlorid");
    EXPECT_EQ(training->Rows(), (ExerciseRows{Ionic, NameAsked, 1, 1, 0}));
    const int price = training->PossibleScore();
    EXPECT_GT(price, 0);
    EXPECT_EQ(training->TotalPossible(), price);

    heard.clear();
    training->SubmitAnswer("natrium");
    EXPECT_EQ(heard, std::vector<E>{E::AnswerJudged});
    EXPECT_EQ(training->Attempt(), 1);
    EXPECT_EQ(training->LastOutcome().Attempt, 1);
    EXPECT_EQ(training->Caret(), training->LastOutcome().Verdict.Caret);
    EXPECT_EQ(training->PossibleScore(), HalfRoundedToEven(price));

    // An unchanged answer is not judged again, so nothing is heard.
    heard.clear();
    EXPECT_TRUE(training->SubmitAnswer("natrium").Repeated);
    EXPECT_TRUE(heard.empty());

    training->SubmitAnswer("natriumchlorid");
    EXPECT_EQ(heard, (std::vector<E>{E::AnswerJudged, E::Settled}));
    EXPECT_TRUE(training->IsSettled());
    EXPECT_EQ(training->TotalScore(), HalfRoundedToEven(price));

    heard.clear();
    training->NewExercise();
    training->Stop();
    EXPECT_EQ(heard, (std::vector<E>{E::ExercisePosed, E::Stopped}));
    EXPECT_FALSE(training->IsOpen());
    EXPECT_FALSE(training->IsSettled());
}

TEST_F(TrainingEvents, TheClockIsHeardEachSecondAndTheEndOfTheTimeOnce)
{
    const int seconds = training->SecondsLeft();
    // Nothing ticks before the first exercise.
    training->Tick();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(training->SecondsLeft(), seconds);

    training->PoseExercise({Ionic, NameAsked, 1, 1, 0});
    heard.clear();
    for (int t = 0; t < seconds + 3; ++t) training->Tick();
    // The open exercise ends with the last tick, before the time up is told.
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(seconds + 2));
    EXPECT_EQ(heard.back(), E::TimeUp);
    EXPECT_EQ(heard[heard.size() - 2], E::ClockTicked);
    EXPECT_EQ(heard[heard.size() - 3], E::Stopped);
    EXPECT_FALSE(training->ClockRunning());

    // A practice round stops the clock, and nothing ticks meanwhile.
    heard.clear();
    training->Restart();
    training->PoseExercise({Ionic, NameAsked, 1, 1, 0});
    training->StartPractice({{Ionic, FormulaAsked, 1, 1, 0}});
    training->Tick();
    EXPECT_EQ(heard, (std::vector<E>{E::Restarted, E::ExercisePosed, E::Stopped, E::PracticeStarted}));
    EXPECT_EQ(training->SecondsLeft(), seconds);
    training->NewExercise();
    training->SubmitAnswer(RightAnswer(*training));
    training->NewExercise();  // the round is over
    EXPECT_EQ(heard.back(), E::PracticeEnded);
    EXPECT_FALSE(training->InPractice());
}

// A listener is called until its handle ends, whichever of the two goes first.
TEST_F(TrainingEvents, AHandleEndsItsListenerAndOutlivesTheTraining)
{
    int second = 0;
    Subscription other = training->Subscribe([&](TrainingEvent, const TrainingRecord&) { ++second; });
    training->PoseExercise({Ionic, NameAsked, 1, 1, 0});
    EXPECT_EQ(second, 1);

    // Moved, it still listens; cancelled, it does not.
    Subscription moved = std::move(other);
    EXPECT_FALSE(other.Active());
    training->Stop();
    EXPECT_EQ(second, 2);
    moved.Cancel();
    training->PoseExercise({Ionic, NameAsked, 1, 1, 0});
    EXPECT_EQ(second, 2);
    EXPECT_EQ(heard.size(), 3u);

    // Destroyed with its scope, it is gone too.
    {
        const Subscription scoped = training->Subscribe([&](TrainingEvent, const TrainingRecord&) { ++second; });
        training->Stop();
    }
    training->PoseExercise({Ionic, NameAsked, 1, 1, 0});
    EXPECT_EQ(second, 3);

    // The training may go first: the handle ends without touching it.
    training.reset();
    EXPECT_FALSE(listening.Active());
    listening.Cancel();
}

TEST_F(TrainingEvents, AListenerMayEndAnotherWithinTheSameEvent)
{
    int later = 0;
    Subscription second;
    const Subscription first = training->Subscribe([&](TrainingEvent, const TrainingRecord&) { second.Cancel(); });
    second = training->Subscribe([&](TrainingEvent, const TrainingRecord&) { ++later; });
    training->PoseExercise({Ionic, NameAsked, 1, 1, 0});
    EXPECT_EQ(later, 0);
    EXPECT_EQ(heard.size(), 1u);
}

// A teacher's seed poses the same exercises to every pupil, whatever each
// answers: the praise of a right answer draws from a source of its own.
TEST(TrainingSeed, TheExercisesOfASeedDoNotDependOnTheAnswers)
{
    std::vector<ExerciseRows> posed[2];
    for (int pupil = 0; pupil < 2; ++pupil) {
        RandomSource random = Seeded(2024);
        Training training(random, {3, 3, 3, 1});
        for (int i = 0; i < 30; ++i) {
            ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
            posed[pupil].push_back(training.Rows());
            // The first pupil answers right each time, the second never.
            training.SubmitAnswer(pupil == 0 ? RightAnswer(training) : std::string("@"));
            if (pupil == 0) ASSERT_TRUE(training.LastOutcome().Verdict.Accepted);
        }
    }
    EXPECT_EQ(posed[0], posed[1]);
}
