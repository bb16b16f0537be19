// Random, seeded sequences of operations on the training alone, checked after
// every step against a small model of the rules: the points of an exercise
// halve with each miss (an exact half to even), the third miss settles it at
// 0, an accepted answer adds them to the total, Stop ends the exercise, the
// clock starts with the first exercise and stops at 0, which ends the open
// exercise, after which "Nyt stof" poses nothing; the answer last judged sent
// again unchanged counts nothing, an empty one is not judged, and a restart
// (under the same or a new time) begins the training again.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "exercise/training.h"

namespace zentora {
namespace {

enum class Op { New, Right, Wrong, Empty, Stop, Tick, Restart, RestartNewTime };

struct Event {
    Op op;
    int arg;  // Tick: seconds; Wrong: which of two wrong answers
};

std::string Describe(const std::vector<Event>& events)
{
    static const char* names[] = {"N", "R", "W", "E", "S", "T", "V", "VT"};
    std::ostringstream out;
    for (const Event& e : events) {
        out << names[static_cast<int>(e.op)];
        if (e.op == Op::Tick || e.op == Op::Wrong) out << e.arg;
        out << ' ';
    }
    return out.str();
}

std::vector<Event> RandomSequence(std::mt19937& rng, int length)
{
    std::vector<Event> events;
    std::uniform_int_distribution<int> pick(0, 99);
    for (int i = 0; i < length; ++i) {
        const int p = pick(rng);
        // Long ticks now and then, so that the time runs out in many sequences.
        if (p < 22) events.push_back({Op::New, 0});
        else if (p < 42) events.push_back({Op::Right, 0});
        else if (p < 64) events.push_back({Op::Wrong, p % 2});
        else if (p < 67) events.push_back({Op::Empty, p % 2});
        else if (p < 72) events.push_back({Op::Stop, 0});
        else if (p < 88) events.push_back({Op::Tick, p < 80 ? 1 + pick(rng) : 100 + 3 * pick(rng)});
        else if (p < 95) events.push_back({Op::Restart, 0});
        else events.push_back({Op::RestartNewTime, 0});
    }
    return events;
}

int HalfToEven(int v) { return v / 2 + ((v % 2 == 1 && (v / 2) % 2 == 1) ? 1 : 0); }

struct ModelExercise {
    std::string formula;
    std::vector<std::string> answers;
    ExerciseResult result = ExerciseResult::Open;
    int possible = 0, earned = 0;
};

// What the rules say, kept apart from the code under test.
struct Model {
    ExerciseState state = ExerciseState::None;
    int attempts = 0, possible = 0, total = 0, totalPossible = 0, seconds = 300;
    bool started = false;
    std::vector<ModelExercise> record;
    std::string lastJudged;  // of the open exercise; empty before its first answer

    bool Clock() const { return started && seconds > 0; }
    void Restart(int time)
    {
        seconds = 300 * time;
        total = 0;
        // An open exercise goes on in the new training, with its worth, and its clock runs.
        const bool carried = state == ExerciseState::Open;
        started = carried;
        totalPossible = carried ? possible : 0;
        if (!carried) possible = 0;
        if (carried) record.erase(record.begin(), record.end() - 1);
        else record.clear();
        // A settled exercise is put away with the old training.
        if (state == ExerciseState::Settled) state = ExerciseState::None;
    }
    void EndOpenExercise()
    {
        if (state != ExerciseState::Open) return;
        record.back().result = ExerciseResult::Stopped;
        state = ExerciseState::Stopped;
        possible = 0;
    }
};

// The record the training keeps against the model's; empty when they agree.
std::string CompareRecords(const TrainingRecord& actual, const std::vector<ModelExercise>& expected)
{
    if (actual.Exercises.size() != expected.size())
        return "record holds " + std::to_string(actual.Exercises.size()) + " exercises, not " +
               std::to_string(expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const RecordedExercise& a = actual.Exercises[i];
        const ModelExercise& e = expected[i];
        const std::string at = "record exercise " + std::to_string(i + 1) + ": ";
        if (a.Formula != e.formula) return at + "formula " + a.Formula;
        if (a.Result != e.result) return at + "result " + std::to_string(static_cast<int>(a.Result));
        if (a.PointsPossible != e.possible || a.PointsEarned != e.earned) return at + "points";
        if (a.Answers.size() != e.answers.size()) return at + "answers";
        for (std::size_t k = 0; k < e.answers.size(); ++k)
            if (a.Answers[k].Typed != e.answers[k]) return at + "answer " + a.Answers[k].Typed;
    }
    return {};
}

struct Reached {
    int accepted = 0, solutions = 0, timeUp = 0, restarts = 0, repeats = 0;
};

// Runs one sequence; returns the 1-based index of the first failing event
// (0: none) and what went wrong.
std::pair<std::size_t, std::string> RunSequence(std::uint32_t seed, const std::vector<Event>& events, Reached& reached)
{
    RandomSource random;
    random.Seed(seed);
    StartSettingsRecord settings;
    settings.LevelSetting = static_cast<std::uint8_t>(1 + seed % 3);
    settings.SubstanceTypeSetting = 3;
    settings.TaskTypeSetting = 3;
    Training training(random, settings);
    // The listener hears each event once, with the record already changed.
    int notified = 0;
    std::size_t exercisesNotified = 0;
    const Subscription listening = training.Subscribe([&](TrainingEvent, const TrainingRecord& record) {
        ++notified;
        exercisesNotified = record.Exercises.size();
    });
    Model m;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        const int notifiedBefore = notified;
        int changes = 0;
        switch (e.op) {
        case Op::New:
            if (training.NewExercise() == NewExerciseResult::Posed) {
                if (m.seconds <= 0) return {i + 1, "an exercise was posed after the time was up"};
                if (m.state == ExerciseState::Open) m.record.back().result = ExerciseResult::Stopped;
                const int price = ComputePossibleScore(training.Exercise(), settings);
                m.record.push_back({std::string(training.Formula()), {}, ExerciseResult::Open, price, 0});
                changes = 1;
                m.state = ExerciseState::Open;
                m.attempts = 0;
                m.lastJudged.clear();
                m.possible = price;
                m.totalPossible += m.possible;
                m.started = true;
            } else {
                if (m.seconds > 0) return {i + 1, "no exercise before the time is up"};
                ++reached.timeUp;
            }
            break;
        case Op::Right:
        case Op::Wrong:
        case Op::Empty: {
            const ExerciseRecord& x = training.Exercise();
            const std::string right(x.CurrentDirection == Direction::NameAsked ? ComposedName(x).view()
                                                                               : x.ExerciseFormula.view());
            const std::string typed = e.op == Op::Right  ? right
                                      : e.op == Op::Empty ? std::string(e.arg ? "  " : "")
                                                          : std::string(e.arg ? "@@" : "@");
            const AnswerOutcome out = training.SubmitAnswer(typed);
            if (m.state != ExerciseState::Open) {
                if (out.Attempt != 0) return {i + 1, "an answer was taken outside an open exercise"};
                break;
            }
            if (e.op == Op::Empty) {
                if (!out.Empty || out.Attempt != m.attempts) return {i + 1, "an empty answer was judged"};
                break;
            }
            if (typed == m.lastJudged) {
                if (!out.Repeated || out.Attempt != m.attempts) return {i + 1, "an unchanged answer was judged again"};
                ++reached.repeats;
                break;
            }
            if (out.Repeated) return {i + 1, "a new answer was taken as the last one"};
            m.lastJudged = typed;
            m.attempts += 1;
            m.record.back().answers.push_back(typed);
            changes = 1;
            if (out.Attempt != m.attempts) return {i + 1, "attempt " + std::to_string(out.Attempt)};
            if (out.Verdict.Accepted != (e.op == Op::Right)) return {i + 1, "wrong verdict"};
            if (e.op == Op::Right) {
                m.total += m.possible;
                m.record.back().earned = m.possible;
                m.record.back().result = m.attempts == 1 ? ExerciseResult::RightFirstTime : ExerciseResult::RightLater;
                m.state = ExerciseState::Settled;
                changes = 2;  // judged, then settled
                ++reached.accepted;
            } else if (m.attempts == 3) {
                m.possible = 0;
                m.record.back().result = ExerciseResult::SolutionShown;
                m.state = ExerciseState::Settled;
                changes = 2;
                if (!out.SolutionShown) return {i + 1, "no solution after the third miss"};
                ++reached.solutions;
            } else {
                m.possible = HalfToEven(m.possible);
            }
            break;
        }
        case Op::Stop:
            training.Stop();
            changes = m.state == ExerciseState::Open;
            m.EndOpenExercise();
            break;
        case Op::Tick:
            for (int t = 0; t < e.arg; ++t) {
                const bool ended = training.Tick();
                const bool counts = m.Clock();
                const bool expected = counts && m.seconds == 1;
                // A tick that counts is heard, and so is the end of the time,
                // after the open exercise it ends.
                changes += counts ? 1 + expected : 0;
                if (counts) m.seconds -= 1;
                if (expected) {
                    changes += m.state == ExerciseState::Open;
                    m.EndOpenExercise();
                    if (m.state == ExerciseState::Settled) m.state = ExerciseState::None;
                    m.possible = 0;
                }
                if (ended != expected) return {i + 1, "the time ended at the wrong tick"};
            }
            break;
        case Op::Restart:
        case Op::RestartNewTime: {
            if (e.op == Op::RestartNewTime) settings.TimeSetting = settings.TimeSetting % 3 + 1;
            training.UseSettings(settings);
            training.Restart();
            m.Restart(settings.TimeSetting);
            changes = 1;
            ++reached.restarts;
            break;
        }
        }
        std::ostringstream problem;
        if (training.State() != m.state) problem << "state " << static_cast<int>(training.State()) << " ";
        if (training.IsOpen() != (m.state == ExerciseState::Open)) problem << "IsOpen ";
        if (m.state != ExerciseState::Stopped && training.IsSettled() != (m.state != ExerciseState::Open))
            problem << "IsSettled ";
        if (m.state == ExerciseState::Stopped && training.IsSettled()) problem << "a stopped exercise is settled ";
        if (training.Attempt() != m.attempts && m.state != ExerciseState::None) problem << "Attempt ";
        if (training.PossibleScore() != m.possible)
            problem << "PossibleScore " << training.PossibleScore() << "/" << m.possible << " ";
        if (training.TotalScore() != m.total) problem << "TotalScore " << training.TotalScore() << "/" << m.total << " ";
        if (training.TotalPossible() != m.totalPossible) problem << "TotalPossible ";
        if (training.SecondsLeft() != m.seconds)
            problem << "SecondsLeft " << training.SecondsLeft() << "/" << m.seconds << " ";
        if (training.ClockRunning() != m.Clock()) problem << "clock ";
        problem << CompareRecords(training.Record(), m.record);
        if (notified - notifiedBefore != changes) problem << " " << notified - notifiedBefore << " notifications ";
        if (changes && exercisesNotified != m.record.size()) problem << " the listener saw an old record ";
        if (!problem.str().empty()) return {i + 1, problem.str()};
    }
    return {0, {}};
}

TEST(TrainingModel, RandomSequencesFollowTheRules)
{
    constexpr int Sequences = 20000, Length = 40;
    Reached reached;
    long long events = 0;
    for (int n = 0; n < Sequences; ++n) {
        const auto seed = static_cast<std::uint32_t>(5000 + n);
        std::mt19937 rng(seed);
        const std::vector<Event> sequence = RandomSequence(rng, Length);
        const auto [failedAt, problem] = RunSequence(seed, sequence, reached);
        events += Length;
        if (failedAt != 0) {
            const std::vector<Event> failing(sequence.begin(), sequence.begin() + static_cast<std::ptrdiff_t>(failedAt));
            FAIL() << "seed " << seed << ": " << Describe(failing) << "\n  fails at event " << failedAt << ": "
                   << problem;
        }
    }
    std::printf("training model: %d sequences, %lld events; reached %d accepted, %d solutions, %d time-ups, "
                "%d restarts, %d unchanged answers\n",
                Sequences, events, reached.accepted, reached.solutions, reached.timeUp, reached.restarts, reached.repeats);
    // A run that never reaches these checks little.
    EXPECT_GT(reached.accepted, 1000);
    EXPECT_GT(reached.solutions, 100);
    EXPECT_GT(reached.timeUp, 100);
    EXPECT_GT(reached.restarts, 1000);
    EXPECT_GT(reached.repeats, 1000);
}

}  // namespace
}  // namespace zentora
