// The practice round of missed substances: which exercises it takes from a
// record, its seeded order, a miss coming back later, its end once each is
// right at the first attempt; and the training running it without clock or
// points, then going on where it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "exercise/practice_round.h"
#include "exercise/record_summary.h"
#include "exercise/training.h"
#include "tests/support/composing.h"

namespace zentora {
namespace {

// Molecule is 0 here, the value MissedExercises gives for an ionic exercise, so rows built by this
// helper compare equal to its result without further preparation.
ExerciseRows Ionic(int cation, int anion, Direction d = Direction::NameAsked)
{
    return {ExerciseKind::Ionic, d, cation, anion, 0};
}

// Cations run from 1 to n with anion 1 throughout, so the cation alone tells these exercises
// apart. The tests below rely on that when they sort by Cation or use it as a map key.
std::vector<ExerciseRows> Rows(int n)
{
    std::vector<ExerciseRows> rows;
    for (int i = 1; i <= n; ++i) rows.push_back(Ionic(i, 1));
    return rows;
}

// Plays a whole round with right answers and returns the order in which it posed the exercises.
// Since none is missed, each comes once and the result shows just the round's own order. The
// random source is local and freshly seeded, so two calls with the same seed and n can be
// compared.
std::vector<ExerciseRows> Order(std::uint32_t seed, int n)
{
    RandomSource random;
    random.Seed(seed);
    PracticeRound round(Rows(n), random);
    std::vector<ExerciseRows> order;
    while (auto next = round.Next()) {
        order.push_back(*next);
        // Without settling, the following Next would give nothing and the loop would stop after
        // one exercise.
        round.Settle(true);
    }
    return order;
}

// An exercise is identified by its kind, its direction and the rows its kind uses. The ten entries
// cover the ways one can be skipped (right first time, still open, a repeat) and the ways two
// similar ones are kept apart or merged.
TEST(PracticeRound, TakesEachExerciseNotRightAtTheFirstAttemptOnce)
{
    struct Case {
        ExerciseRows rows;
        ExerciseResult result;
    };
    // Ionic(1, 1) stands twice on purpose: first right at once, later stopped. The early success
    // must not hide the later miss, so it belongs in the result.
    const Case posed[] = {
        {Ionic(1, 1), ExerciseResult::RightFirstTime},
        {Ionic(2, 1), ExerciseResult::RightLater},
        {Ionic(3, 1), ExerciseResult::SolutionShown},
        {Ionic(4, 1), ExerciseResult::Stopped},
        {Ionic(2, 1), ExerciseResult::SolutionShown},  // the same again: once
        {Ionic(2, 1, Direction::FormulaAsked), ExerciseResult::RightLater},  // the other direction: its own
        {Ionic(1, 1), ExerciseResult::Stopped},  // right before, missed now: practised
        {Ionic(5, 1), ExerciseResult::Open},     // not answered yet
        // A molecule keeps the ion rows of an earlier exercise: the same substance.
        {{ExerciseKind::Molecular, Direction::NameAsked, 3, 4, 14}, ExerciseResult::Stopped},
        {{ExerciseKind::Molecular, Direction::NameAsked, 1, 2, 14}, ExerciseResult::Stopped},
    };
    TrainingRecord record;
    for (const Case& c : posed) {
        RecordedExercise e;
        e.Rows = c.rows;
        e.Result = c.result;
        record.Exercises.push_back(e);
    }
    // The order is that of the first miss. Ionic(1, 1) therefore comes fifth, from its second
    // entry, although it was posed first. The two molecular entries differ in their ion rows (3, 4
    // and 1, 2) but merge into one with both set to 0, because only molecule row 14 matters.
    const std::vector<ExerciseRows> expected = {Ionic(2, 1), Ionic(3, 1), Ionic(4, 1),
                                                Ionic(2, 1, Direction::FormulaAsked), Ionic(1, 1),
                                                {ExerciseKind::Molecular, Direction::NameAsked, 0, 0, 14}};
    EXPECT_EQ(MissedExercises(record), expected);
    EXPECT_TRUE(MissedExercises(TrainingRecord{}).empty());
}

// Checks three things about the seeded order: the same seed repeats it, nothing is lost or
// doubled, and different seeds give different orders.
TEST(PracticeRound, ASeedGivesItsOwnOrderOfAllTheExercisesAgainAndAgain)
{
    const std::vector<ExerciseRows> first = Order(17, 8);
    EXPECT_EQ(Order(17, 8), first);
    std::vector<ExerciseRows> sorted = first;
    std::sort(sorted.begin(), sorted.end(), [](const ExerciseRows& a, const ExerciseRows& b) { return a.Cation < b.Cation; });
    // Sorted by cation the order must equal the posed rows 1 to 8. A missing or repeated exercise
    // would break the equality, which a check of the size alone could overlook.
    EXPECT_EQ(sorted, Rows(8));
    // Shuffled: of a few seeds, the orders differ from each other and from the posed one.
    std::map<std::vector<int>, int> orders;
    // Each order is reduced to its cations and used as a map key, so equal orders fall together.
    // Five keys after five seeds means that no two agree, and a count of 0 for 1 to 8 means that
    // none left the list unshuffled.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        std::vector<int> cations;
        for (const ExerciseRows& r : Order(seed, 8)) cations.push_back(r.Cation);
        ++orders[cations];
    }
    EXPECT_EQ(orders.size(), 5u);
    EXPECT_EQ(orders.count({1, 2, 3, 4, 5, 6, 7, 8}), 0u);
}

// Follows three exercises by hand: a is missed, b is right, c is missed, then a is right, and c is
// missed three more times before it is right. The names follow the order of posing, so the test
// doesn't depend on which substance the seed puts first.
TEST(PracticeRound, AMissComesBackAfterTheOthersAndAtOnceOnlyWhenItIsTheLast)
{
    RandomSource random;
    random.Seed(3);
    PracticeRound round(Rows(3), random);
    const ExerciseRows a = *round.Next();
    // Next gives an empty result while an exercise is out, so a caller has to call Settle between
    // two calls. The result must be tested before it is dereferenced.
    EXPECT_FALSE(round.Next()) << "nothing new before the current one is settled";
    round.Settle(false);
    const ExerciseRows b = *round.Next();
    EXPECT_NE(b, a);
    round.Settle(true);
    const ExerciseRows c = *round.Next();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    round.Settle(false);
    // a was waiting before c was missed.
    EXPECT_EQ(*round.Next(), a);
    // Left still counts the exercise that is out: a has been posed again but not settled, and c
    // waits behind it, which makes 2.
    EXPECT_EQ(round.Left(), 2u);
    round.Settle(true);
    // c is the only one left: it comes back at once, as often as it is missed.
    for (int i = 0; i < 3; ++i) {
        // Left stays at 1 through these misses, since a miss takes nothing off the count. There is
        // no limit on how often a substance may return.
        EXPECT_EQ(*round.Next(), c);
        EXPECT_EQ(round.Left(), 1u);
        round.Settle(false);
    }
    EXPECT_FALSE(round.Finished());
    EXPECT_EQ(*round.Next(), c);
    round.Settle(true);
    EXPECT_TRUE(round.Finished());
    EXPECT_EQ(round.Left(), 0u);
    // A finished round gives an empty result too, the same as one waiting for Settle; Finished
    // tells the two apart. Total keeps the 3 exercises the round began with.
    EXPECT_FALSE(round.Next());
    EXPECT_EQ(round.Total(), 3u);
}

// Plays 200 rounds of different lengths with random results and checks the rules after each step
// against a count kept by the test itself.
TEST(PracticeRound, EndsExactlyWhenEachHasBeenRightAtTheFirstAttempt)
{
    // Random misses: a missed substance never comes next while another waits,
    // and the round finishes only after its last first-attempt success.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        // Two sources keep the results apart from the shuffling: drawing a result from the source
        // given to the round could change the order the test is checking.
        RandomSource order, luck;
        order.Seed(seed);
        luck.Seed(seed * 7919u);
        // The size runs from 1 to 6: seed 6 gives 1 exercise, seed 5 gives 6. The rounds of one
        // exercise matter, because there a miss has to come back at once.
        const int n = 1 + static_cast<int>(seed % 6);
        PracticeRound round(Rows(n), order);
        std::map<int, bool> done;
        std::optional<ExerciseRows> missed;
        int posed = 0;
        while (auto next = round.Next()) {
            // The bound ends the test with a failure if the round never finishes. Without it a
            // substance that kept coming back after its success could hold the loop for ever.
            ASSERT_LT(++posed, 1000);
            // The lookup adds a false entry the first time a cation comes up. So done also
            // collects which substances were posed, and its size is compared with n at the end.
            EXPECT_FALSE(done[next->Cation]) << "a substance already right came back";
            // The check is left out when Left is 1, since the missed substance is then the only
            // one that can come.
            if (missed && round.Left() > 1) {
                EXPECT_NE(*next, *missed) << "a miss came back at once";
            }
            const bool right = luck.Below(3) == 0;
            round.Settle(right);
            done[next->Cation] = right;
            // Remembers only the exercise just settled: a right answer clears it, because the rule
            // concerns the very next exercise and not older misses.
            missed = right ? std::nullopt : next;
            const auto rightSoFar = std::count_if(done.begin(), done.end(), [](auto& d) { return d.second; });
            // A missed exercise still counts as left, so only successes lower the number. With n =
            // 4 and one right so far, Left is 3 however many misses came between.
            EXPECT_EQ(round.Left(), static_cast<std::size_t>(n - rightSoFar));
            EXPECT_EQ(round.Finished(), rightSoFar == n);
        }
        EXPECT_TRUE(round.Finished());
        EXPECT_EQ(static_cast<int>(done.size()), n);
    }
}

// The answer that is right for the posed exercise.
std::string RightAnswer(const Training& t)
{
    // The string is built in the same expression that takes the view, so the text is copied before
    // a temporary from ComposedName could go away.
    const ExerciseRecord& x = t.Exercise();
    return std::string(x.CurrentDirection == Direction::NameAsked ? ComposedName(x).view() : x.ExerciseFormula.view());
}

// Sets up a seeded training with a listener that notes its events. The member order matters:
// random exists before training is built from it, and listening, declared last, is destroyed
// first, while the events its callback writes to still exist.
class PracticeInTraining : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps the Practice flag of the record passed with each event, so a test can see whether
        // a listener was given the practice record or the training's own.
        listening = training.Subscribe([this](TrainingEvent e, const TrainingRecord& r) { events.push_back({e, r.Practice}); });
    }

    // A training of six exercises: right, wrong then right, three misses, right, stopped, wrong then right.
    void Train()
    {
        // One string for each exercise, one letter for each step: R a right answer, W a wrong one,
        // S a stop. The four plans that don't begin with R leave something to practise. The tests
        // don't count on four, since a draw may repeat a substance in the same direction.
        const char* plan[] = {"R", "WR", "WWW", "R", "S", "WR"};
        for (const char* answers : plan) {
            ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
            for (const char* a = answers; *a; ++a) {
                // RightAnswer is worked out inside the loop because it depends on the exercise
                // posed at that moment.
                if (*a == 'S') training.Stop();
                else training.SubmitAnswer(*a == 'R' ? RightAnswer(training) : std::string("@"));
            }
        }
    }

    static StartSettingsRecord BothKindsBothWays()
    {
        // The value 3 allows both choices: both directions for the task type, salts and molecules
        // for the substance type. The rest keep their defaults.
        StartSettingsRecord settings;
        settings.TaskTypeSetting = 3;
        settings.SubstanceTypeSetting = 3;
        return settings;
    }
    // The clock down to seconds left.
    void TickTo(int seconds)
    {
        while (training.SecondsLeft() > seconds) training.Tick();
    }

    // The fixed seed makes the draws the same in each run, so the tests that need two or three
    // missed exercises keep getting them.
    RandomSource random = zentora::testing::Seeded(4711);
    Training training{random, BothKindsBothWays()};
    std::vector<std::pair<TrainingEvent, bool>> events;
    Subscription listening;
};

// Goes through a complete round in the middle of a training. Score, clock and record are noted
// beforehand and compared afterwards, so anything the round leaks into the training shows up.
TEST_F(PracticeInTraining, ARoundWithoutClockOrPointsThenTheTrainingGoesOnWhereItWas)
{
    Train();
    // A copy, not a reference: the training's record grows again after the round, and the sizes at
    // the end are compared with this state.
    const TrainingRecord before = training.Record();
    const std::vector<ExerciseRows> missed = MissedExercises(before);
    const std::size_t n = missed.size();
    ASSERT_GE(n, 3u);
    // The clock is moved before the round starts, since Tick doesn't count down during one and
    // this loop would then never end.
    TickTo(120);
    const int total = training.TotalScore(), totalPossible = training.TotalPossible();

    training.StartPractice(missed);
    EXPECT_TRUE(training.InPractice());
    EXPECT_EQ(events.back(), std::make_pair(TrainingEvent::PracticeStarted, true));
    EXPECT_TRUE(training.PracticeRecord().Exercises.empty());
    // Tick also returns false further down, where the clock does move, so the result alone doesn't
    // show that time stands still. The seconds have to be compared as well.
    EXPECT_FALSE(training.Tick());
    EXPECT_EQ(training.SecondsLeft(), 120);

    // The first exercise missed once, the rest right at once; the first comes back last.
    ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
    // EssentialRows brings the posed rows into the form MissedExercises uses. A molecule may still
    // carry ion rows from an earlier exercise, and the plain rows would then not be found in the
    // list.
    const ExerciseRows first = EssentialRows(training.Rows());
    EXPECT_NE(std::find(missed.begin(), missed.end(), first), missed.end());
    training.SubmitAnswer("@");
    // Right at the second attempt closes the exercise but counts as a miss for the round, which is
    // why this substance must come once more.
    training.SubmitAnswer(RightAnswer(training));
    std::vector<ExerciseRows> posed{first};
    // The n passes are the n - 1 other substances and then the first one again. With n = 4, Left
    // goes 3, 2, 1, 0.
    for (std::size_t i = 0; i < n; ++i) {
        ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
        posed.push_back(EssentialRows(training.Rows()));
        EXPECT_EQ(training.SubmitAnswer(RightAnswer(training)).Verdict.Accepted, true);
        EXPECT_EQ(training.Practice()->Left(), n - 1 - i);
    }
    EXPECT_EQ(posed.back(), first);
    EXPECT_TRUE(training.Practice()->Finished());
    EXPECT_EQ(training.TotalScore(), total);
    EXPECT_EQ(training.TotalPossible(), totalPossible);

    const TrainingRecord& practice = training.PracticeRecord();
    // One entry for each posing, not for each substance: the one missed first stands at index 0 as
    // RightLater and again at index n as RightFirstTime.
    ASSERT_EQ(practice.Exercises.size(), n + 1);
    EXPECT_TRUE(practice.Practice);
    EXPECT_EQ(practice.Exercises[0].Result, ExerciseResult::RightLater);
    for (std::size_t i = 1; i <= n; ++i) EXPECT_EQ(practice.Exercises[i].Result, ExerciseResult::RightFirstTime);

    // "Nyt stof" once all are right ends the round; the clock runs on from where it was.
    EXPECT_EQ(training.NewExercise(), NewExerciseResult::PracticeOver);
    EXPECT_FALSE(training.InPractice());
    EXPECT_EQ(events.back(), std::make_pair(TrainingEvent::PracticeEnded, false));
    EXPECT_EQ(training.Record().Exercises.size(), before.Exercises.size());
    EXPECT_EQ(training.TotalScore(), total);
    EXPECT_EQ(training.PossibleScore(), 0);
    EXPECT_FALSE(training.Tick());
    EXPECT_EQ(training.SecondsLeft(), 119);
    EXPECT_EQ(training.NewExercise(), NewExerciseResult::Posed);
    EXPECT_EQ(training.Record().Exercises.size(), before.Exercises.size() + 1);
    // An exercise adds its full price to TotalPossible when it is posed, before any answer. The
    // round added nothing, so the earlier total plus this one price must match.
    EXPECT_EQ(training.TotalPossible(), totalPossible + training.PossibleScore());
}

// Both ways of leaving an exercise without a right answer count as a miss. With two substances
// each can be seen to return after the other.
TEST_F(PracticeInTraining, StopAndNytStofBeforeTheAnswerBringTheSubstanceBack)
{
    Train();
    // Takes exactly two substances, so the list of missed ones must hold at least two; Train with
    // the fixture's seed provides them.
    training.StartPractice({MissedExercises(training.Record())[0], MissedExercises(training.Record())[1]});
    ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
    const ExerciseRows a = EssentialRows(training.Rows());
    training.Stop();
    ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
    const ExerciseRows b = EssentialRows(training.Rows());
    EXPECT_NE(b, a);
    // Left unanswered by "Nyt stof".
    ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
    EXPECT_EQ(EssentialRows(training.Rows()), a);
    EXPECT_EQ(training.Practice()->Left(), 2u);
    const TrainingRecord& practice = training.PracticeRecord();
    ASSERT_EQ(practice.Exercises.size(), 3u);
    EXPECT_EQ(practice.Exercises[0].Result, ExerciseResult::Stopped);
    EXPECT_EQ(practice.Exercises[1].Result, ExerciseResult::Stopped);
}

TEST_F(PracticeInTraining, AnOpenExerciseIsStoppedAtTheStartAndAnEarlyEndLeavesNothingOpen)
{
    ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
    for (int i = 0; i < 3; ++i) training.SubmitAnswer("@");
    ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
    training.SubmitAnswer("@");
    // The list is taken while the second exercise is still open, so that one is not part of the
    // round, even though StartPractice stops it a moment later.
    const std::vector<ExerciseRows> missed = MissedExercises(training.Record());
    EXPECT_EQ(missed.size(), 1u) << "the open exercise is not missed yet";
    training.StartPractice(missed);
    EXPECT_EQ(training.Record().Exercises.back().Result, ExerciseResult::Stopped);
    EXPECT_FALSE(training.IsOpen());
    ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
    EXPECT_TRUE(training.IsOpen());
    // Ending the round with an exercise open closes it in the practice record as Stopped. The
    // state goes back to None, and an answer sent afterwards reports attempt 0, meaning that it
    // was not judged.
    training.EndPractice();
    EXPECT_FALSE(training.InPractice());
    EXPECT_FALSE(training.IsOpen());
    EXPECT_EQ(training.State(), ExerciseState::None);
    EXPECT_EQ(training.PracticeRecord().Exercises.back().Result, ExerciseResult::Stopped);
    // An answer now goes nowhere.
    EXPECT_EQ(training.SubmitAnswer(RightAnswer(training)).Attempt, 0);
}

TEST_F(PracticeInTraining, ARestartEndsTheRoundAndStartsAFreshTraining)
{
    Train();
    training.StartPractice(MissedExercises(training.Record()));
    training.NewExercise();
    StartSettingsRecord longer = training.Settings();
    longer.TimeSetting = 2;
    // UseSettings comes before Restart so that the fresh training starts with the new length: time
    // setting 2 gives 600 seconds.
    training.UseSettings(longer);
    training.Restart();
    EXPECT_FALSE(training.InPractice());
    EXPECT_TRUE(training.Record().Exercises.empty());
    EXPECT_EQ(training.SecondsLeft(), 600);
    // Stops the test here if there are too few events, because the next line reads the last but
    // one. Listeners hear the end of the round before the restart.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].first, TrainingEvent::PracticeEnded);
    EXPECT_EQ(events.back().first, TrainingEvent::Restarted);
}

// Poses fixed exercises instead of calling Train, so the record holds four known entries and the
// expected counts can be worked out by hand.
TEST_F(PracticeInTraining, TheSummaryCountsResultsPointsAndWrongAnswersByCategory)
{
    constexpr ExerciseRows NaClNamed{ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0};
    constexpr ExerciseRows FeCl3Formula{ExerciseKind::Ionic, Direction::FormulaAsked, 21, 1, 0};
    constexpr ExerciseRows WaterNamed{ExerciseKind::Molecular, Direction::NameAsked, 0, 0, 14};
    // Five answers are wrong, two for the first exercise and three for the second, and each falls
    // in one category, so the expected counts below also add up to 5. The four entries end as
    // RightLater, SolutionShown, RightFirstTime and Stopped.
    struct Posing {
        ExerciseRows rows;
        std::vector<const char*> answers;  // "" stops
    } posings[] = {
        {NaClNamed, {"natrium chlorid", "kaliumchlorid", "natriumchlorid"}},  // a space, a wrong ion name
        {FeCl3Formula, {"fecl3", "FeCl2", "@"}},                               // a capital, a count, nonsense
        {WaterNamed, {"vand"}},
        {NaClNamed, {""}},
    };
    for (const Posing& p : posings) {
        training.PoseExercise(p.rows);
        for (const char* a : p.answers) {
            if (*a) training.SubmitAnswer(a);
            else training.Stop();
        }
    }
    const RecordSummary sum = Summarise(training.Record());
    EXPECT_EQ(sum.Exercises, 4);
    EXPECT_EQ(sum.RightFirstTime, 1);
    EXPECT_EQ(sum.RightLater, 1);
    EXPECT_EQ(sum.SolutionShown, 1);
    EXPECT_EQ(sum.Stopped, 1);
    EXPECT_EQ(sum.Open, 0);
    EXPECT_EQ(sum.PointsEarned, training.TotalScore());
    EXPECT_EQ(sum.PointsPossible, training.TotalPossible());
    EXPECT_EQ(sum.WrongAnswers, 5);
    const std::pair<ErrorCategory, int> expected[] = {
        {ErrorCategory::Names, 1},          {ErrorCategory::RomanNumerals, 0}, {ErrorCategory::Prefixes, 0},
        {ErrorCategory::CountsAndBrackets, 1}, {ErrorCategory::CapitalLetters, 1}, {ErrorCategory::Spelling, 1},
        {ErrorCategory::Other, 1},
    };
    for (const auto& [category, count] : expected) EXPECT_EQ(sum.Errors(category), count) << CategoryLabel(category);

    // The names as the dialogs teach them, a trivial name where the substance has one.
    const char* taught[] = {"natriumchlorid", "jern(III)chlorid", "vand", "natriumchlorid"};
    // The name is recorded however the exercise ended and whichever way it was asked: the second
    // was asked for its formula and never solved, the fourth was stopped.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(training.Record().Exercises[i].Name, taught[i]);
}

}  // namespace
}  // namespace zentora
