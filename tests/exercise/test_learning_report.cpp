// What a learning platform is told of a training (SCORM 1.2): the result in
// percent as the top ten says it, the status, and each exercise that ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "exercise/learning_report.h"
#include "exercise/session.h"
#include "tests/support/answers.h"
#include "tests/support/composing.h"

namespace zentora {
namespace {

using namespace std::chrono;
using testing::RightAnswer;

const system_clock::time_point MorningUtc = sys_days{year{2026} / 3 / 2} + hours(8);
constexpr minutes Copenhagen{60};

StartSettingsRecord WithTime(std::int32_t time)
{
    StartSettingsRecord s;
    s.TimeSetting = time;
    return s;
}

// A session whose clocks move only when the test moves them.
class Reported : public ::testing::Test {
protected:
    steady_clock::time_point now{};
    system_clock::time_point wall = MorningUtc;
    TrainingClocks clocks{[this] { return now; }, [this] { return wall; }};

    void Wait(milliseconds span)
    {
        now += span;
        wall += span;
    }
    LearningReport Report(const Session& session, std::string_view atStart = "not attempted") const
    {
        return ReportOf(session, atStart, Copenhagen);
    }
};

// The percentage of the top ten's sentence "… Det svarer til 66,7 %."
std::string TopTenPercent(const Session& session)
{
    const std::string line = session.TopTenShown().ResultLine;
    const std::string before = "Det svarer til ";
    const auto at = line.find(before);
    if (at == std::string::npos) return "(no percentage in: " + line + ")";
    std::string figure = line.substr(at + before.size());
    figure = figure.substr(0, figure.find(' '));
    for (char& c : figure)
        if (c == ',') c = '.';
    return figure;
}

TEST_F(Reported, ATimedTrainingIsReportedExerciseByExerciseAndCompletedWhenTheTimeIsUp)
{
    // Names and formulas asked, salts and molecules.
    StartSettingsRecord settings = WithTime(1);
    settings.TaskTypeSetting = 3;
    settings.SubstanceTypeSetting = 3;
    Session session(testing::Seeded(2024), settings, clocks);
    const LearningReport before = Report(session);
    EXPECT_EQ(before.Status, "incomplete");
    EXPECT_EQ(before.ScoreRaw, "") << "nothing could be earned yet";
    EXPECT_TRUE(before.Interactions.empty());

    std::vector<Direction> asked;
    const auto pose = [&] {
        session.NextExercise();
        asked.push_back(session.Training().Direction());
        return RightAnswer(session);
    };
    // Right at once; right at the second go; missed thrice; stopped after a miss.
    const std::string first = pose();
    Wait(milliseconds(4250));
    session.Submit(first);
    const std::string second = pose();
    Wait(seconds(3));
    session.Submit("qqq");
    Wait(seconds(2));
    session.Submit(second);
    const std::string third = pose();
    for (const char* miss : {"qqq", "qqqx", "qqqy"}) session.Submit(miss);
    const std::string fourth = pose();
    session.Submit("qqq");
    Wait(milliseconds(61009));
    session.Stop();
    const std::string fifth = pose();
    ASSERT_NE(std::count(asked.begin(), asked.end(), Direction::NameAsked), 0);
    ASSERT_NE(std::count(asked.begin(), asked.end(), Direction::FormulaAsked), 0) << "the seed asks only names";

    const LearningReport running = Report(session);
    EXPECT_EQ(running.Status, "incomplete");
    EXPECT_FALSE(running.Ended);
    ASSERT_EQ(running.Interactions.size(), 4u) << "the open exercise has not ended";

    while (!session.TimeIsUp()) session.Tick();
    const LearningReport done = Report(session);
    EXPECT_TRUE(done.Ended);
    EXPECT_EQ(done.Status, "completed");
    EXPECT_EQ(done.ScoreRaw, TopTenPercent(session));
    EXPECT_EQ(done.ScoreMin, 0);
    EXPECT_EQ(done.ScoreMax, 100);

    struct Expected {
        std::string response;
        const char* result;
        std::string pattern;
        const char* latency;
    };
    const Expected expected[] = {
        {first, "correct", first, "00:00:04.25"},  // the pattern is the taught name or formula, as asked
        {second, "correct", second, "00:00:05.00"},
        {"qqqy", "wrong", third, "00:00:00.00"},
        {"qqq", "wrong", fourth, "00:01:01.00"},
        {"", "wrong", fifth, "00:00:00.00"},  // ended by the time, unanswered
    };
    ASSERT_EQ(done.Interactions.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("exercise " + std::to_string(i + 1));
        const ReportedInteraction& r = done.Interactions[i];
        EXPECT_EQ(r.Id, "20260302-090000-" + std::to_string(i + 1));
        EXPECT_EQ(r.StudentResponse, expected[i].response);
        EXPECT_EQ(r.Result, expected[i].result);
        EXPECT_EQ(r.Pattern, expected[i].pattern);
        EXPECT_EQ(r.Latency, expected[i].latency);
    }
    EXPECT_EQ(done.Interactions[0].Time, "09:00:04");
    EXPECT_EQ(done.Interactions[3].Time, "09:01:10");
}

// The figure is the possible points of the exercises that ended, as the review counts them.
TEST_F(Reported, TheScoreCountsTheExercisesThatEnded)
{
    Session session(testing::Seeded(7), WithTime(1), clocks);
    session.NextExercise();
    session.Submit("qqq");
    session.Submit(RightAnswer(session));  // half the price
    EXPECT_EQ(Report(session).ScoreRaw, "50.0");
    session.NextExercise();
    EXPECT_EQ(Report(session).ScoreRaw, "50.0") << "the open exercise does not count";
    session.Submit(RightAnswer(session));
    EXPECT_EQ(Report(session).ScoreRaw, TopTenPercent(session));
}

TEST_F(Reported, AnUntimedTrainingNeverCompletesByItself)
{
    Session session(testing::Seeded(2024), WithTime(NoTimeLimit), clocks);
    session.NextExercise();
    session.Submit(RightAnswer(session));
    for (int i = 0; i < 16 * 60; ++i) session.Tick();
    const LearningReport report = Report(session);
    EXPECT_FALSE(report.Ended);
    EXPECT_EQ(report.Status, "incomplete");
    EXPECT_EQ(report.ScoreRaw, "100.0");
    ASSERT_EQ(report.Interactions.size(), 1u);
    EXPECT_EQ(report.Interactions[0].Result, "correct");
}

// A practice round earns nothing: the platform hears of the training only.
TEST_F(Reported, APracticeRoundIsNotReported)
{
    Session session(testing::Seeded(2024), WithTime(1), clocks);
    session.NextExercise();
    for (const char* miss : {"qqq", "qqqx", "qqqy"}) session.Submit(miss);
    const LearningReport before = Report(session);
    session.OpenReview();
    ASSERT_TRUE(session.PractiseMissed(true));
    session.Submit(RightAnswer(session));
    ASSERT_TRUE(session.InPractice());
    const LearningReport during = Report(session);
    EXPECT_EQ(during.ScoreRaw, before.ScoreRaw);
    ASSERT_EQ(during.Interactions.size(), 1u);
    EXPECT_EQ(during.Interactions[0].Result, "wrong");
}

// A training started again by new settings names its exercises anew, so
// the platform keeps both trainings' interactions apart.
TEST_F(Reported, ATrainingStartedAgainHasIdsOfItsOwn)
{
    Session session(testing::Seeded(2024), WithTime(1), clocks);
    session.NextExercise();
    session.Submit(RightAnswer(session));
    const std::string firstId = Report(session).Interactions.at(0).Id;
    Wait(seconds(65));
    session.OpenSettings();
    session.ChangeSettings(WithTime(2));
    session.NextExercise();
    session.Submit(RightAnswer(session));
    const LearningReport report = Report(session);
    ASSERT_EQ(report.Interactions.size(), 1u);
    EXPECT_EQ(firstId, "20260302-090000-1");
    EXPECT_EQ(report.Interactions[0].Id, "20260302-090105-1");
}

TEST(LearningReport, TheStatusKeepsWhatThePlatformCountsAsDone)
{
    struct Case {
        const char* atStart;
        bool timeUp;
        const char* status;
    };
    const Case cases[] = {
        {"not attempted", false, "incomplete"}, {"not attempted", true, "completed"},
        {"incomplete", false, "incomplete"},    {"", true, "completed"},
        {"completed", false, "completed"},      {"passed", false, "passed"},
        {"passed", true, "passed"},             {"failed", true, "completed"},
        {"browsed", false, "incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.atStart) + (c.timeUp ? ", time up" : ""));
        EXPECT_EQ(ReportOf(TrainingRecord{}, c.timeUp, c.atStart, minutes(0)).Status, c.status);
    }
}

// A record made by hand: what a training cannot produce (an answer longer
// than SCORM 1.2 takes) and times of day across midnight.
TEST(LearningReport, ResponsesAreCutAndTimesAreLocal)
{
    TrainingRecord record;
    record.Started = sys_days{year{2026} / 12 / 31} + hours(23) + minutes(30);
    RecordedExercise e;
    e.Rows.Direction = Direction::NameAsked;
    e.Name = "natriumchlorid";
    e.Formula = "NaCl";
    e.Answers.push_back({"natrium", {}});
    e.Answers.push_back({std::string(300, 'a'), {}});
    e.Result = ExerciseResult::SolutionShown;
    e.Ended = record.Started + minutes(40);
    record.Exercises.push_back(e);

    const LearningReport report = ReportOf(record, false, "", hours(1));
    ASSERT_EQ(report.Interactions.size(), 1u);
    const ReportedInteraction& r = report.Interactions[0];
    EXPECT_EQ(r.StudentResponse, std::string(MaxReportedResponse, 'a'));
    EXPECT_EQ(r.Pattern, "natriumchlorid");
    EXPECT_EQ(r.Id, "20270101-003000-1");
    EXPECT_EQ(r.Time, "01:10:00");
    EXPECT_EQ(ReportOf(record, false, "", hours(-5)).Interactions[0].Id, "20261231-183000-1");
    EXPECT_EQ(CmiTime(sys_days{year{1969} / 12 / 31} + hours(23) + seconds(59), minutes(0)), "23:00:59");
}

TEST(LearningReport, TimespansAreWrittenAsScormTakesThem)
{
    const std::pair<milliseconds, const char*> cases[] = {
        {milliseconds(0), "00:00:00.00"},
        {milliseconds(9), "00:00:00.00"},  // hundredths cut
        {milliseconds(65259), "00:01:05.25"},
        {hours(2) + minutes(3) + seconds(4), "02:03:04.00"},
        {hours(123), "123:00:00.00"},
        {hours(20000), "9999:59:59.99"},
        {milliseconds(-5), "00:00:00.00"},
    };
    for (const auto& [span, text] : cases) EXPECT_EQ(CmiTimespan(span), text) << span.count() << " ms";
}

}  // namespace
}  // namespace zentora
