#pragma once
// One training: the exercise cycle ("Nyt stof", answers, Stop), its attempts
// and points, its clock, its record and its practice rounds. It owns what it
// needs: the settings, the posed exercise, the points and the time left; the
// random source the exercises are drawn from is handed in. The session
// (exercise/session.h) drives it and decides when a training ends and the
// next begins.

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/exercise_record.h"
#include "core/random_source.h"
#include "core/short_string.h"
#include "evaluation/verdict.h"
#include "exercise/composer.h"
#include "exercise/practice_round.h"
#include "exercise/subscription.h"
#include "exercise/training_record.h"

namespace zentora {

enum class ExerciseState {
    None,     // no exercise yet
    Open,     // waiting for an answer
    Settled,  // answered right, or the solution was shown
    Stopped,  // stopped before it was settled
};

enum class NewExerciseResult {
    Posed,         // a new exercise is open
    TimeIsUp,      // nothing posed: the time is up
    PracticeOver,  // the practice round was finished and has ended
};

struct AnswerOutcome {
    zentora::Verdict Verdict;
    int Attempt = 0;             // 1 for the first answer to this exercise
    bool Settled = false;        // accepted, or the solution is shown
    bool SolutionShown = false;  // the last allowed attempt missed: show the solution
    bool Repeated = false;       // the same answer as the last one judged: nothing counted
    bool Empty = false;          // nothing but spaces: not judged, nothing counted

    // The answer was judged and counted as an attempt.
    bool Judged() const { return Attempt > 0 && !Empty && !Repeated; }
};

// The outcome a recorded answer had when it was judged: its attempt, and
// whether it settled the exercise or showed the solution. Repeated and
// Empty stay false: neither kind of answer is recorded.
AnswerOutcome RecordedOutcome(const RecordedExercise& exercise, std::size_t answer);

// Where the time spent on an exercise and the start of a training are read;
// tests give their own.
struct TrainingClocks {
    std::function<std::chrono::steady_clock::time_point()> Steady = [] { return std::chrono::steady_clock::now(); };
    std::function<std::chrono::system_clock::time_point()> Wall = [] { return std::chrono::system_clock::now(); };
};

class Training {
public:
    static constexpr int Attempts = 3;

    using Listener = std::function<void(TrainingEvent, const TrainingRecord&)>;

    // The exercises are drawn from random, which must outlive the training;
    // the praise draws from a source of its own, seeded from it as it is now.
    explicit Training(RandomSource& random, StartSettingsRecord settings = {}, TrainingClocks clocks = {});
    Training(const Training&) = delete;
    Training& operator=(const Training&) = delete;

    // What a front end shows.
    ExerciseState State() const { return state_; }
    bool IsOpen() const { return state_ == ExerciseState::Open; }
    // Answered right or shown; also before the first exercise and between
    // rounds. A stopped exercise is neither open nor settled.
    bool IsSettled() const { return state_ == ExerciseState::None || state_ == ExerciseState::Settled; }
    // The exercise posed last (it stays after it is settled or stopped).
    const ExerciseRecord& Exercise() const { return exercise_; }
    ExerciseRows Rows() const { return RowsOf(exercise_); }
    zentora::Direction Direction() const { return exercise_.CurrentDirection; }
    ExerciseKind Kind() const { return exercise_.CurrentKind; }
    // The formula and the name as the program shows them (code page 1252).
    std::string_view Formula() const { return exercise_.ExerciseFormula.view(); }
    ShortString<39> Name() const { return TaughtName(exercise_); }
    // What the exercise is worth now: halved by each miss, 0 once shown.
    int PossibleScore() const { return possibleScore_; }
    int TotalPossible() const { return totalPossible_; }
    int TotalScore() const { return totalScore_; }
    // 0 in a training without a time limit.
    int SecondsLeft() const { return secondsLeft_; }
    // Whether the training runs against the clock: decided by its time
    // setting when it starts, so new settings chosen after the time is up
    // leave the ending training as it was. One without a time limit never
    // ends by itself and takes no place on the top ten.
    bool Timed() const { return timed_; }
    // The clock starts with the training's first exercise and counts until
    // the time is up; it waits during a practice round.
    bool ClockStarted() const { return clockStarted_; }
    bool ClockRunning() const { return timed_ && clockStarted_ && !TimeIsUp() && !practice_; }
    bool TimeIsUp() const { return timed_ && secondsLeft_ <= 0; }
    // Answers judged on the open exercise (an unchanged one not counted).
    int Attempt() const { return attempt_; }
    // The last verdict's caret (1-based), where an answer field puts the cursor.
    int Caret() const { return caret_; }
    // The outcome of the last answer to the exercise (Attempt 0: none yet).
    const AnswerOutcome& LastOutcome() const { return lastOutcome_; }
    // The settings the next exercise is drawn and priced by.
    const StartSettingsRecord& Settings() const { return settings_; }

    // "Nyt stof": draws and prices the next exercise; the first starts the clock.
    // Once the time is up nothing is posed.
    NewExerciseResult NewExercise();
    // The same with the exercise given by its rows (composed as a drawn one).
    void PoseExercise(const ExerciseRows& rows);

    // One typed answer (code page 1252) to the open exercise. The answer last
    // judged, sent again unchanged, is not a new attempt: its outcome comes
    // back with Repeated set. An answer of nothing but spaces is not judged
    // and comes back with Empty set.
    AnswerOutcome SubmitAnswer(std::string_view answer);

    // "Stop": the open exercise ends without points.
    void Stop();
    // The exercise leaves the screen: an open one stops, a settled one is put away.
    void SetAside();

    // One second of the clock while it runs. Returns true when this tick ends
    // the time: the exercise is set aside then, an open one without points.
    bool Tick();

    // The settings for the exercises to come.
    void UseSettings(const StartSettingsRecord& settings) { settings_ = settings; }
    // A new training under the settings: the full time (none without a time
    // limit), no points, an empty record. An open exercise goes on in it, with
    // its worth, and the clock runs at once; otherwise (a settled one is put
    // away) it waits for the first exercise.
    void Restart();

    // A practice round of the given exercises (see MissedExercises) in a
    // random order: an open exercise is stopped, the clock waits and the
    // totals stay as they are. "Nyt stof" poses the round's next exercise.
    void StartPractice(std::vector<ExerciseRows> exercises, bool weakSubstances = false);
    // Ends the round (also before it is finished): the training goes on where
    // it was, the clock as it was.
    void EndPractice();
    bool InPractice() const { return practice_.has_value(); }
    // The round while InPractice.
    const PracticeRound* Practice() const { return practice_ ? &*practice_ : nullptr; }
    // The exercises of the round so far (empty before the first round).
    const TrainingRecord& PracticeRecord() const { return practiceRecord_; }

    // Every exercise of the training so far, in order; a practice round has
    // its own record.
    const TrainingRecord& Record() const { return record_; }
    // The record the exercises go into now: the round's during practice.
    const TrainingRecord& CurrentRecord() const { return practice_ ? practiceRecord_ : record_; }

    // Called after each event with the current record, in the order
    // subscribed, until the handle is cancelled or destroyed.
    [[nodiscard]] Subscription Subscribe(Listener listener) { return listeners_.Subscribe(std::move(listener)); }

private:
    void OpenPosed();
    void StartRecord();
    void EndRecordedExercise(ExerciseResult result);
    void Notify(TrainingEvent event) const { listeners_.Notify(event, CurrentRecord()); }
    TrainingRecord& Current() { return practice_ ? practiceRecord_ : record_; }

    RandomSource& random_;
    StartSettingsRecord settings_;
    ExerciseRecord exercise_;
    int possibleScore_ = 0;
    int totalPossible_ = 0;
    int totalScore_ = 0;
    bool timed_;
    int secondsLeft_;
    bool clockStarted_ = false;
    ExerciseState state_ = ExerciseState::None;
    int attempt_ = 0;
    int caret_ = 0;
    TrainingClocks clocks_;
    TrainingRecord record_;
    std::optional<PracticeRound> practice_;
    TrainingRecord practiceRecord_;
    std::chrono::steady_clock::time_point posedAt_{};
    // The open exercise's last judged answer and its outcome (Attempt 0: none yet).
    ShortString<75> lastAnswer_;
    AnswerOutcome lastOutcome_;
    // The praise draws from a source of its own, so that the exercises a
    // seed poses do not depend on which answers were right.
    RandomSource praise_;
    Subscribers<TrainingEvent, const TrainingRecord&> listeners_;
};

}  // namespace zentora
