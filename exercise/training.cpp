#include "exercise/training.h"

#include "evaluation/evaluate.h"

namespace zentora {

Training::Training(SharedState& state) : s(state) { SetState(ExerciseState::None); }

void Training::SetState(ExerciseState state)
{
    state_ = state;
    s.ExerciseOpen = state == ExerciseState::Open;
    // A stopped exercise keeps "not settled"; before the first one there is
    // nothing to answer.
    if (state != ExerciseState::Stopped) s.ExerciseSettled = state != ExerciseState::Open;
}

void Training::Open()
{
    s.PossibleScore = ComputePossibleScore(s);
    s.TotalPossible += s.PossibleScore;
    s.AttemptCount = 0;
    SetState(ExerciseState::Open);
}

NewExerciseResult Training::NewExercise()
{
    if (!clockRunning_) {
        Stop();
        return NewExerciseResult::TimeIsUp;
    }
    DrawExercise(s);
    Open();
    return NewExerciseResult::Posed;
}

void Training::PoseExercise(const ExerciseRows& rows)
{
    zentora::PoseExercise(s, rows);
    Open();
}

AnswerOutcome Training::SubmitAnswer(std::string_view answer)
{
    AnswerOutcome out;
    if (state_ != ExerciseState::Open) return out;
    s.AttemptCount += 1;
    out.Attempt = s.AttemptCount;
    out.Verdict = EvaluateAnswer(s, answer.substr(0, 75));
    s.CaretPosition = out.Verdict.Caret;
    s.PossibleScore = out.Verdict.PossibleScore;
    if (out.Verdict.Accepted) {
        s.TotalScore += s.PossibleScore;
        out.Settled = true;
    } else if (s.AttemptCount >= Attempts) {
        s.PossibleScore = 0;
        out.Settled = true;
        out.SolutionShown = true;
    }
    if (out.Settled) SetState(ExerciseState::Settled);
    return out;
}

void Training::Stop()
{
    if (state_ == ExerciseState::Open) SetState(ExerciseState::Stopped);
    s.ExerciseOpen = false;
}

bool Training::Tick()
{
    if (!clockRunning_) return false;
    s.SecondsLeft -= 1;
    if (s.SecondsLeft > 0) return false;
    clockRunning_ = false;
    return true;
}

void Training::RestartClock()
{
    s.SecondsLeft = s.StartSettings.TimeSetting * SecondsPerTimeSetting;
    clockRunning_ = true;
    s.TotalScore = 0;
    s.TotalPossible = 0;
}

bool Training::CloseTopTen(bool nameEntered)
{
    if (!nameEntered && clockRunning_) return false;
    RestartClock();
    s.PossibleScore = 0;
    return true;
}

bool Training::CloseStartSettings(std::int32_t previousTimeSetting)
{
    if (s.TotalScore != 0 && s.StartSettings.TimeSetting == previousTimeSetting) return false;
    RestartClock();
    return true;
}

}  // namespace zentora
