// Random, seeded sequences of the session's commands, checked after every
// step against a small model of its rules, kept apart from the code under
// test: which window is in front and what comes after it (the time up brings
// the review, then the top ten, then the next training), what each phase
// allows, where the keyboard belongs, when the start settings start the
// training again, when a practice round asks first, which training the review
// shows, and that the top ten changes only by a name entered. What happens
// inside one exercise (its points, its attempts, the practice round's queue)
// is the training's, checked by its own model (test_training_model.cpp); here
// it is read as the training reports it.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "exercise/session.h"
#include "tests/support/composing.h"

namespace zentora {
namespace {

enum class Op {
    Next, Right, Wrong, Empty, Stop, Tick, Settings, Cancel, Review, CloseReview, Practise, EndPractice, TopTen, Name,
    BlankName, CloseTopTen
};
const char* const OpNames[] = {"N", "R", "W", "E", "S", "T", "V", "C", "O", "c", "P", "X", "L", "I", "B", "l"};

struct Event {
    Op op;
    int arg;  // Tick: seconds; Settings: the choice; Practise: 1 says yes to the question
};

std::string Describe(const std::vector<Event>& events)
{
    std::ostringstream out;
    for (const Event& e : events) out << OpNames[static_cast<int>(e.op)] << e.arg << ' ';
    return out.str();
}

std::vector<Event> RandomSequence(std::mt19937& rng, int length)
{
    // Weights: many exercises and answers, now and then long runs of the clock.
    const int weights[] = {14, 10, 10, 3, 4, 12, 4, 3, 5, 6, 4, 3, 4, 4, 2, 6};
    std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
    std::uniform_int_distribution<int> arg(0, 80);
    std::vector<Event> events;
    for (int i = 0; i < length; ++i) {
        const Op op = static_cast<Op>(pick(rng));
        int a = arg(rng);
        if (op == Op::Tick) a = a < 60 ? a + 1 : 150 + 4 * a;
        events.push_back({op, a});
    }
    return events;
}

enum class Front { None, Settings, Review, TopTen };

// What the rules say of the session, beside what the training reports.
struct Model {
    Front front = Front::None;
    bool endReviewShown = false;  // the review at the end of the time has been closed
    bool finished = false;        // the training ended; the next waits for "Nyt stof"
    int entered = 0;              // the place of a name entered in the open top ten
    std::size_t finishedExercises = 0;
    bool hasFinished = false;

    // After a window closed or a round ended: a training whose time is up ends with its review, then its top ten.
    void GoOn(const Training& t)
    {
        if (front != Front::None || t.InPractice() || !t.TimeIsUp()) return;
        front = endReviewShown ? Front::TopTen : Front::Review;
    }
};

bool HasAnswer(const TrainingRecord& record)
{
    for (const RecordedExercise& e : record.Exercises)
        if (!e.Answers.empty()) return true;
    return false;
}

SessionPhase ExpectedPhase(const Model& m, const Training& t)
{
    switch (m.front) {
    case Front::Settings: return SessionPhase::ChoosingSettings;
    case Front::Review: return SessionPhase::Review;
    case Front::TopTen: return SessionPhase::TopTen;
    case Front::None: break;
    }
    if (m.finished && !t.InPractice()) return SessionPhase::Finished;
    if (t.State() == ExerciseState::Open) return SessionPhase::ExerciseOpen;
    if (t.State() == ExerciseState::Settled) return SessionPhase::ExerciseSettled;
    return SessionPhase::Ready;
}

struct Reached {
    int timeUps = 0, endReviews = 0, endTopTens = 0, names = 0, finished = 0, rounds = 0, refusedRounds = 0, restarts = 0;
};

// The first failing event (1-based; 0: none) and what went wrong.
std::pair<std::size_t, std::string> RunSequence(std::uint32_t seed, const std::vector<Event>& events, Reached& reached)
{
    Session s(testing::Seeded(seed), {static_cast<std::uint8_t>(1 + seed % 3), 3, 3, 1});
    const Training& t = s.Training();
    Model m;
    int phaseEvents = 0;
    SessionPhase lastPhase = s.Phase();
    const Subscription heard = s.Subscribe([&](TrainingEvent e, const TrainingRecord&) {
        if (e == TrainingEvent::PhaseChanged) ++phaseEvents;
    });
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        const SessionControls before = s.Controls();
        const TopTenTable listBefore = s.TopTenList().List();
        const int totalBefore = t.TotalScore();
        const bool timeUpBefore = t.TimeIsUp();
        const int phaseEventsBefore = phaseEvents;
        std::ostringstream problem;
        switch (e.op) {
        case Op::Next: {
            // "Nyt stof" that ends a round goes back to where the round began: a finished training stays so.
            const bool inRound = t.InPractice();
            s.NextExercise();
            if (before.NextExercise) {
                if (!inRound) m.finished = false;
                m.GoOn(t);
            }
            break;
        }
        case Op::Right:
        case Op::Wrong:
        case Op::Empty: {
            const ExerciseRecord& x = t.Exercise();
            const std::string right(x.CurrentDirection == Direction::NameAsked ? TaughtName(x).view()
                                                                               : x.ExerciseFormula.view());
            const std::string typed = e.op == Op::Right ? right : e.op == Op::Empty ? "  " : "@" + std::to_string(e.arg);
            const AnswerOutcome out = s.Submit(typed);
            if (!before.Submit && out.Attempt != 0) problem << "an answer was taken where the phase takes none; ";
            if (e.op == Op::Empty && before.Submit && !out.Empty) problem << "an empty answer was judged; ";
            break;
        }
        case Op::Stop: s.Stop(); break;
        case Op::Tick:
            for (int k = 0; k < e.arg; ++k) s.Tick();
            if (!timeUpBefore && t.TimeIsUp()) {
                ++reached.timeUps;
                // The review comes at once, unless the settings or the top ten stand in front.
                if (m.front == Front::None) m.front = Front::Review;
            }
            break;
        case Op::Settings: {
            s.OpenSettings();
            if (!before.OpenSettings) {
                if (s.Phase() == SessionPhase::ChoosingSettings) problem << "the settings opened where they may not; ";
                break;
            }
            m.front = Front::Settings;
            if (s.Phase() != SessionPhase::ChoosingSettings) problem << "the settings did not open; ";
            StartSettingsRecord chosen = s.Settings();
            chosen.LevelSetting = static_cast<std::uint8_t>(1 + e.arg % 3);
            chosen.TaskTypeSetting = static_cast<std::uint8_t>(1 + e.arg / 3 % 3);
            chosen.TimeSetting = e.arg % 4 == 0 ? chosen.TimeSetting % 3 + 1 : chosen.TimeSetting;
            const StartSettingsRecord current = s.Settings();
            const bool restart = !(chosen == current) && !t.TimeIsUp() &&
                                 (chosen.TimeSetting != current.TimeSetting || t.TotalScore() == 0);
            const std::size_t exercisesBefore = t.Record().Exercises.size();
            const bool openBefore = t.IsOpen() && !t.InPractice();  // a round ends with the restart
            s.ChangeSettings(chosen);
            m.front = Front::None;
            if (!(s.Settings() == chosen)) problem << "the settings chosen did not hold; ";
            if (restart) {
                ++reached.restarts;
                if (t.SecondsLeft() != 60 * MinutesOfTimeSetting(chosen.TimeSetting)) problem << "no restart; ";
                if (t.TotalScore() != 0) problem << "the points stayed through a restart; ";
                if (t.Record().Exercises.size() != (openBefore ? 1u : 0u)) problem << "the record was not begun again; ";
            } else if (t.Record().Exercises.size() != exercisesBefore) {
                problem << "the record changed without a restart; ";
            }
            m.GoOn(t);
            break;
        }
        case Op::Cancel: {
            s.OpenSettings();
            if (!before.OpenSettings) break;
            const StartSettingsRecord settings = s.Settings();
            const int seconds = t.SecondsLeft(), total = t.TotalScore();
            const std::size_t exercises = t.Record().Exercises.size();
            s.CancelSettings();
            if (!(s.Settings() == settings) || t.SecondsLeft() != seconds || t.TotalScore() != total ||
                t.Record().Exercises.size() != exercises)
                problem << "Annuller changed something; ";
            m.GoOn(t);
            break;
        }
        case Op::Review:
            s.OpenReview();
            if (before.OpenReview) m.front = Front::Review;
            break;
        case Op::CloseReview:
            if (m.front == Front::Review && t.TimeIsUp() && !t.InPractice()) {
                m.endReviewShown = true;
                ++reached.endReviews;
            }
            s.CloseReview();
            if (m.front == Front::Review) {
                m.front = Front::None;
                m.GoOn(t);
            }
            break;
        case Op::Practise: {
            const bool agreed = e.arg % 2 == 1;
            const bool asks = before.PracticeAsksFirst;
            const bool started = s.PractiseMissed(agreed);
            if (started != (before.PractiseMissed && (agreed || !asks))) problem << "the round started against the rules; ";
            if (asks && !agreed) ++reached.refusedRounds;
            if (started) {
                ++reached.rounds;
                if (t.TimeIsUp()) m.endReviewShown = true;
                m.front = Front::None;
                if (!t.InPractice() || !t.IsOpen()) problem << "no round, or its first exercise not posed; ";
            }
            break;
        }
        case Op::EndPractice:
            s.EndPractice();
            if (before.EndPractice) m.GoOn(t);
            break;
        case Op::TopTen:
            s.OpenTopTen();
            if (before.OpenTopTen) {
                m.front = Front::TopTen;
                m.entered = 0;
                if (t.IsOpen() || t.InPractice()) problem << "the top ten left the exercise or the round going; ";
            }
            break;
        case Op::Name:
        case Op::BlankName: {
            const TopTenNameResult r = s.EnterTopTenName(e.op == Op::Name ? "Ida" : "   ");
            const bool allowed = m.front == Front::TopTen && m.entered == 0 && t.TotalPossible() > 0 &&
                                 s.TopTenList().PlaceFor(totalBefore) != 0;
            if (before.EnterTopTenName != allowed) problem << "the top ten asks for a name against the rules; ";
            if (!allowed) {
                if (r != TopTenNameResult::NotAllowed) problem << "a name was taken where none may be; ";
            } else if (e.op == Op::BlankName) {
                if (r != TopTenNameResult::Refused) problem << "a blank name was not refused; ";
            } else {
                if (r != TopTenNameResult::Entered) problem << "the name was not entered; ";
                m.entered = FindTopTenPosition(listBefore, totalBefore);
                ++reached.names;
            }
            break;
        }
        case Op::CloseTopTen:
            if (m.front == Front::TopTen) {
                const bool ends = m.entered != 0 || t.TimeIsUp();
                if (t.TimeIsUp()) ++reached.endTopTens;
                if (ends) {
                    m.hasFinished = true;
                    m.finishedExercises = t.Record().Exercises.size();
                }
                s.CloseTopTen();
                m.front = Front::None;
                m.entered = 0;
                if (ends) {
                    m.finished = true;
                    m.endReviewShown = false;
                    ++reached.finished;
                    if (t.TotalScore() != 0 || t.TimeIsUp() || !t.Record().Exercises.empty())
                        problem << "the next training did not begin afresh; ";
                }
                m.GoOn(t);
            } else {
                s.CloseTopTen();
            }
            break;
        }

        // The phase, what it allows, where the keyboard belongs.
        const SessionPhase phase = s.Phase();
        const SessionPhase expected = ExpectedPhase(m, t);
        if (phase != expected) problem << "phase " << PhaseName(phase) << ", expected " << PhaseName(expected) << "; ";
        const SessionControls c = s.Controls();
        const bool front = m.front != Front::None;
        if (c.NextExercise == front || c.OpenSettings == front || c.OpenReview == front || c.OpenTopTen == front)
            problem << "a window in front and the exercise's commands disagree; ";
        if (c.Submit != (!front && t.IsOpen()) || c.Stop != c.Submit) problem << "Submit/Stop; ";
        if (c.EndPractice != (!front && t.InPractice())) problem << "EndPractice; ";
        if (c.PracticeAsksFirst != t.ClockRunning()) problem << "PracticeAsksFirst; ";
        if (t.ClockRunning() && t.InPractice()) problem << "the clock runs in a practice round; ";
        const KeyboardPlace keys = m.front == Front::Settings ? KeyboardPlace::Settings
                                   : m.front == Front::Review ? KeyboardPlace::Review
                                   : m.front == Front::TopTen ? (m.entered       ? KeyboardPlace::TopTenList
                                                                 : c.EnterTopTenName ? KeyboardPlace::TopTenName
                                                                                     : KeyboardPlace::TopTenClose)
                                   : t.IsOpen() ? KeyboardPlace::Answer
                                                : KeyboardPlace::NextExercise;
        if (c.Keyboard != keys) problem << "the keyboard belongs to " << KeyboardPlaceName(c.Keyboard) << "; ";
        // Told once per command when the phase or what it allows changed, not otherwise.
        const bool changed = phase != lastPhase || !(c == before);
        const int told = phaseEvents - phaseEventsBefore;
        const int commands = e.op == Op::Settings || e.op == Op::Cancel ? 2 : e.op == Op::Tick ? e.arg : 1;
        if (changed && told == 0) problem << "no PhaseChanged; ";
        if (told > commands) problem << "PhaseChanged told more than once for a command; ";
        if (commands == 1 && !changed && told != 0) problem << "PhaseChanged without a change; ";
        lastPhase = phase;

        // The review shows the training just finished until the next has an answer.
        const std::size_t reviewed = s.ReviewRecord().Exercises.size();
        const bool showsFinished = m.hasFinished && !HasAnswer(t.Record());
        if (reviewed != (showsFinished ? m.finishedExercises : t.Record().Exercises.size()))
            problem << "the review shows another training; ";

        // Points come only from an accepted answer; the list only from a name.
        if (t.TotalScore() > totalBefore && !t.LastOutcome().Verdict.Accepted) problem << "points without a right answer; ";
        if (e.op != Op::Name) {
            for (int k = 1; k <= TopTenEntryCount; ++k)
                if (s.TopTenList().List()[k].Name != listBefore[k].Name || s.TopTenList().List()[k].Score != listBefore[k].Score)
                    problem << "the list changed without a name; ";
        }
        if (t.TimeIsUp() && t.IsOpen() && !t.InPractice()) problem << "an exercise of the training open after its time; ";
        if (!problem.str().empty()) return {i + 1, problem.str()};
    }
    return {0, {}};
}

TEST(SessionModel, RandomSequencesFollowTheRules)
{
    constexpr int Sequences = 3000, Length = 60;
    Reached reached;
    for (int n = 0; n < Sequences; ++n) {
        const auto seed = static_cast<std::uint32_t>(7000 + n);
        std::mt19937 rng(seed);
        const std::vector<Event> sequence = RandomSequence(rng, Length);
        const auto [failedAt, problem] = RunSequence(seed, sequence, reached);
        if (failedAt != 0) {
            const std::vector<Event> failing(sequence.begin(), sequence.begin() + static_cast<std::ptrdiff_t>(failedAt));
            FAIL() << "seed " << seed << ": " << Describe(failing) << "\n  fails at event " << failedAt << ": " << problem;
        }
    }
    std::printf("session model: %d sequences; reached %d times up, %d end reviews closed, %d end top tens, %d names, "
                "%d trainings finished, %d rounds, %d rounds declined, %d restarts by the settings\n",
                Sequences, reached.timeUps, reached.endReviews, reached.endTopTens, reached.names, reached.finished,
                reached.rounds, reached.refusedRounds, reached.restarts);
    // A run that never reaches these checks little.
    EXPECT_GT(reached.timeUps, 100);
    EXPECT_GT(reached.endReviews, 50);
    EXPECT_GT(reached.endTopTens, 20);
    EXPECT_GT(reached.names, 50);
    EXPECT_GT(reached.finished, 50);
    EXPECT_GT(reached.rounds, 50);
    EXPECT_GT(reached.refusedRounds, 20);
    EXPECT_GT(reached.restarts, 50);
}

}  // namespace
}  // namespace zentora
