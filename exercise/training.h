#pragma once
// One training: the exercise cycle ("Nyt stof", answers, OK, Stop), its
// attempts and points, and its clock. It is the one model a front end reads:
// a front end calls it, shows what its accessors return and listens to its
// events; it never decides a rule of its own. The points, the clock and the
// exercise stay in the program's SharedState, where the scoring and the
// composer read them.

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/shared_state.h"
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
    Posed,     // a new exercise is open
    TimeIsUp,  // nothing posed: the time is up, show the top ten
    PracticeOver,  // the practice round was finished and has ended
};

struct AnswerOutcome {
    zentora::Verdict Verdict;
    int Attempt = 0;             // 1 for the first answer to this exercise
    bool Settled = false;        // accepted, or the solution is shown
    bool SolutionShown = false;  // the last allowed attempt missed: show the solution
    bool Repeated = false;       // the same answer as the last one judged: nothing counted
};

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

    // The clock runs from the start. The random source of the praise is
    // seeded from the state's source as it is now.
    explicit Training(SharedState& state, TrainingClocks clocks = {});
    Training(const Training&) = delete;
    Training& operator=(const Training&) = delete;

    // What a front end shows.
    ExerciseState State() const { return state_; }
    bool IsOpen() const { return state_ == ExerciseState::Open; }
    // Answered right or shown; also before the first exercise and between
    // rounds. A stopped exercise is neither open nor settled.
    bool IsSettled() const { return state_ == ExerciseState::None || state_ == ExerciseState::Settled; }
    // The exercise posed last (it stays after it is settled or stopped).
    const ExerciseRecord& Exercise() const { return s.Exercise; }
    ExerciseRows Rows() const;
    zentora::Direction Direction() const { return s.Exercise.CurrentDirection; }
    ExerciseKind Kind() const { return s.Exercise.CurrentKind; }
    // The formula and the name as the program shows them (code page 1252).
    std::string_view Formula() const { return s.Exercise.ExerciseFormula.view(); }
    ShortString<39> Name() const;
    // What the open exercise is worth now: halved by each miss, 0 once shown.
    int PossibleScore() const { return s.PossibleScore; }
    int TotalPossible() const { return s.TotalPossible; }
    int TotalScore() const { return s.TotalScore; }
    int SecondsLeft() const { return s.SecondsLeft; }
    bool ClockRunning() const { return clockRunning_; }
    // Answers judged on the open exercise (an unchanged one not counted).
    int Attempt() const { return attempt_; }
    // The last verdict's caret (1-based), where an answer field puts the cursor.
    int Caret() const { return caret_; }
    // The outcome of the last answer to the exercise (Attempt 0: none yet).
    const AnswerOutcome& LastOutcome() const { return lastOutcome_; }
    const StartSettingsRecord& Settings() const { return s.StartSettings; }

    // "Nyt stof": draws and prices the next exercise while the clock runs;
    // once the time is up it stops the open exercise instead.
    NewExerciseResult NewExercise();
    // The same with the exercise given by its rows (composed as a drawn one).
    void PoseExercise(const ExerciseRows& rows);

    // One typed answer (code page 1252) to the open exercise. The answer last
    // judged, sent again unchanged, is not a new attempt: its outcome comes
    // back with Repeated set.
    AnswerOutcome SubmitAnswer(std::string_view answer);

    // "Stop": the open exercise ends without points.
    void Stop();

    // One second of the clock. Returns true when this tick ends the time.
    bool Tick();

    // The top-ten dialog closed: a name was entered, or the time was up,
    // so the training starts again with no points. Returns whether it did.
    bool CloseTopTen(bool nameEntered);
    // The start settings were closed: a training without points, or one
    // whose length changed, starts again. Returns whether it did.
    bool CloseStartSettings(std::int32_t previousTimeSetting);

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
    void RestartClock();

    SharedState& s;
    ExerciseState state_ = ExerciseState::None;
    bool clockRunning_ = true;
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
