#pragma once
// One training: the exercise cycle ("Nyt stof", answers, OK, Stop), its
// attempts and points, and its clock. The windows call it and show what it
// returns; it keeps its state in the program's SharedState, so that what the
// windows show and what the files save stay one.

#include <string_view>

#include "core/shared_state.h"
#include "evaluation/verdict.h"
#include "exercise/composer.h"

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
};

struct AnswerOutcome {
    zentora::Verdict Verdict;
    int Attempt = 0;             // 1 for the first answer to this exercise
    bool Settled = false;        // accepted, or the solution is shown
    bool SolutionShown = false;  // the last allowed attempt missed: show the solution
};

class Training {
public:
    static constexpr int Attempts = 3;
    static constexpr int SecondsPerTimeSetting = 300;

    // The clock runs from the start.
    explicit Training(SharedState& state);

    ExerciseState State() const { return state_; }
    bool ClockRunning() const { return clockRunning_; }

    // "Nyt stof": draws and prices the next exercise while the clock runs;
    // once the time is up it stops the open exercise instead.
    NewExerciseResult NewExercise();
    // The same with the exercise given by its rows (composed as a drawn one).
    void PoseExercise(const ExerciseRows& rows);

    // One typed answer (code page 1252) to the open exercise.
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

private:
    void Open();
    void SetState(ExerciseState state);
    void RestartClock();

    SharedState& s;
    ExerciseState state_ = ExerciseState::None;
    bool clockRunning_ = true;
};

}  // namespace zentora
