// The time a training gives: without a time limit no clock counts, the points
// still count, the review and the practice rounds work as ever and the top
// ten takes no name; a change of the time starts the training again; and
// what the clock tells a pupil who cannot see it, once each.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/cp1252.h"
#include "exercise/record_text.h"
#include "exercise/session.h"
#include "tests/support/answers.h"
#include "tests/support/composing.h"

namespace zentora {
namespace {

using Phase = SessionPhase;
using testing::RightAnswer;

std::string Utf8(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }

StartSettingsRecord WithTime(std::int32_t time)
{
    StartSettingsRecord s;
    s.TimeSetting = time;
    return s;
}

// Longer than the longest time a training can give.
constexpr int BeyondAnyTime = 15 * 60 + 1;

class Untimed : public ::testing::Test {
protected:
    Session session{testing::Seeded(2024), WithTime(NoTimeLimit)};
};

TEST_F(Untimed, NoClockCountsTheTrainingNeverEndsByItselfAndThePointsCount)
{
    EXPECT_FALSE(session.Training().Timed());
    EXPECT_EQ(Utf8(session.Status().Time), "Uden tidsgrænse");
    session.NextExercise();
    for (int i = 0; i < BeyondAnyTime; ++i) ASSERT_EQ(session.Tick(), "") << "second " << i;
    EXPECT_EQ(session.Phase(), Phase::ExerciseOpen);
    EXPECT_FALSE(session.TimeIsUp());
    EXPECT_FALSE(session.Training().ClockRunning());
    const StatusTexts status = session.Status();
    EXPECT_EQ(Utf8(status.Time), "Uden tidsgrænse");
    EXPECT_EQ(Utf8(status.Clock), "Uden tidsgrænse");
    EXPECT_TRUE(session.Controls().Submit);

    const int worth = session.Training().PossibleScore();
    EXPECT_GT(worth, 0);
    session.Submit(RightAnswer(session));
    EXPECT_EQ(session.Training().TotalScore(), worth);
    EXPECT_EQ(Utf8(session.Status().TotalScore), "Totalscore: " + std::to_string(worth));
    // A miss halves the worth as in any training.
    session.NextExercise();
    const int next = session.Training().PossibleScore();
    session.Submit("@");
    EXPECT_EQ(session.Training().PossibleScore(), next / 2);
}

// "Vis top-ti" shows the list and the result, takes no name, and leaves the
// training and its open exercise as they were.
TEST_F(Untimed, TheTopTenIsOnlyShownAndTakesNoName)
{
    session.NextExercise();
    session.Submit(RightAnswer(session));
    session.NextExercise();
    session.Submit("@");
    const int total = session.Training().TotalScore();
    ASSERT_GT(total, 0);
    ASSERT_NE(session.TopTenList().PlaceFor(total), 0) << "the score would take a place on the empty list";

    session.OpenTopTen();
    EXPECT_EQ(session.Phase(), Phase::TopTen);
    const TopTenView shown = session.TopTenShown();
    EXPECT_FALSE(shown.NameWanted);
    EXPECT_EQ(shown.Place, 0);
    EXPECT_EQ(Utf8(shown.ResultLine).rfind("Du scorede i alt " + std::to_string(total) + " point", 0), 0u)
        << Utf8(shown.ResultLine);
    EXPECT_EQ(Utf8(shown.MessageLine), "En træning uden tidsgrænse kommer ikke på top-ti-listen.");
    EXPECT_FALSE(session.Controls().EnterTopTenName);
    EXPECT_EQ(session.Controls().Keyboard, KeyboardPlace::TopTenClose);
    EXPECT_EQ(session.EnterTopTenName("Ida"), TopTenNameResult::NotAllowed);
    EXPECT_TRUE(IsEmptyPlace(session.TopTenList().List()[1]));

    session.CloseTopTen();
    EXPECT_EQ(session.Phase(), Phase::ExerciseOpen) << "the open exercise waits beneath, as under the review";
    EXPECT_EQ(session.Training().Attempt(), 1);
    EXPECT_EQ(session.Training().TotalScore(), total);
    EXPECT_EQ(session.Training().Record().Exercises.size(), 2u);
}

TEST_F(Untimed, TheReviewAndAPracticeRoundWorkAndNeverLeadToTheTopTen)
{
    session.NextExercise();
    session.Submit("@");
    session.Stop();
    session.NextExercise();
    session.Submit(RightAnswer(session));
    const int total = session.Training().TotalScore();

    session.OpenReview();
    EXPECT_FALSE(session.ReviewAtEnd());
    EXPECT_EQ(session.ReviewCloseText(), "Luk");
    EXPECT_TRUE(session.Controls().PractiseMissed);
    EXPECT_FALSE(session.Controls().PracticeAsksFirst) << "no clock for a round to pause";
    ASSERT_TRUE(session.PractiseMissed(false));
    EXPECT_EQ(Utf8(session.Status().Time), "Øvelse: 1 af 1 tilbage");
    session.Submit(RightAnswer(session));
    session.NextExercise();
    EXPECT_FALSE(session.InPractice());
    EXPECT_EQ(session.Phase(), Phase::Ready);
    EXPECT_EQ(Utf8(session.Status().Time), "Uden tidsgrænse");
    EXPECT_EQ(session.Training().TotalScore(), total);

    session.OpenReview();
    session.CloseReview();
    EXPECT_EQ(session.Phase(), Phase::Ready);
    EXPECT_EQ(SettingsLines(session.ReviewRecord()).back(), Danish("Tid: uden tidsgrænse"));
}

// Points won without a limit must not reach the top ten by a change to a
// timed training, nor the other way round: another time starts again.
TEST(SessionTimeChoice, AnotherTimeStartsTheTrainingAgainWithoutItsPoints)
{
    const struct {
        const char* what;
        std::int32_t from, to;
        bool timedAfter;
        const char* status;
    } cases[] = {
        {"5 minutes to no limit", 1, NoTimeLimit, false, "Uden tidsgrænse"},
        {"no limit to 10 minutes", NoTimeLimit, 2, true, "Tid: 10:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session session(testing::Seeded(2024), WithTime(c.from));
        session.NextExercise();
        session.Submit(RightAnswer(session));
        ASSERT_GT(session.Training().TotalScore(), 0);
        session.OpenSettings();
        session.ChangeSettings(WithTime(c.to));
        EXPECT_EQ(session.Training().Timed(), c.timedAfter);
        EXPECT_EQ(session.Training().TotalScore(), 0);
        EXPECT_TRUE(session.Training().Record().Exercises.empty());
        EXPECT_EQ(Utf8(session.Status().Time), c.status);
    }
}

// A training whose time ran out while the settings were open ends as any
// timed one, with its name on the top ten; no limit holds for the next.
TEST(SessionTimeChoice, NoLimitChosenAfterTheTimeUpHoldsForTheNextTraining)
{
    Session session(testing::Seeded(2024));
    session.NextExercise();
    session.Submit(RightAnswer(session));
    session.OpenSettings();
    while (!session.TimeIsUp()) session.Tick();
    session.ChangeSettings(WithTime(NoTimeLimit));
    EXPECT_EQ(session.Phase(), Phase::Review);
    EXPECT_TRUE(session.ReviewAtEnd());
    EXPECT_EQ(Utf8(session.Status().Time), "Tiden er gået");
    session.CloseReview();
    ASSERT_EQ(session.Phase(), Phase::TopTen);
    EXPECT_TRUE(session.TopTenShown().NameWanted);
    EXPECT_EQ(session.EnterTopTenName("Ida"), TopTenNameResult::Entered);
    session.CloseTopTen();
    EXPECT_EQ(session.Phase(), Phase::Finished);
    EXPECT_FALSE(session.Training().Timed());
    EXPECT_EQ(Utf8(session.Status().Time), "Uden tidsgrænse");
}

// Every second of a five-minute training, and what each said.
std::vector<std::pair<int, std::string>> SaidUntilTimeUp(Session& session, int& second)
{
    std::vector<std::pair<int, std::string>> said;
    while (!session.TimeIsUp()) {
        ++second;
        if (const std::string s = session.Tick(); !s.empty()) said.emplace_back(second, Utf8(s));
    }
    return said;
}

TEST(SessionClock, TheLastMinuteAndTheTimeUpAreSaidOnceEach)
{
    Session session(testing::Seeded(2024));
    EXPECT_EQ(session.Tick(), "") << "before the first exercise no clock runs";
    session.NextExercise();
    int second = 0;
    const auto said = SaidUntilTimeUp(session, second);
    EXPECT_EQ(said, (std::vector<std::pair<int, std::string>>{{240, "1 minut tilbage"}, {300, "Tiden er gået"}}));
    EXPECT_EQ(session.Tick(), "") << "nothing more once the time is up";
}

// A practice round begun as the last minute begins: the clock waits at one
// minute, and its seconds say nothing, then or after the round.
TEST(SessionClock, AClockWaitingAtTheLastMinuteSaysItOnlyOnce)
{
    Session session(testing::Seeded(2024));
    session.NextExercise();
    session.Submit("@");
    session.Stop();
    int said = 0;
    while (session.Training().SecondsLeft() > 60) said += !session.Tick().empty();
    EXPECT_EQ(said, 1);
    session.OpenReview();
    ASSERT_TRUE(session.PractiseMissed(true));
    for (int i = 0; i < 90; ++i) ASSERT_EQ(session.Tick(), "") << "second " << i << " of the round";
    session.EndPractice();
    int second = 0;
    const auto rest = SaidUntilTimeUp(session, second);
    EXPECT_EQ(rest, (std::vector<std::pair<int, std::string>>{{60, "Tiden er gået"}}));
}

}  // namespace
}  // namespace zentora
