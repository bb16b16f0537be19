#include "exercise/training.h"

#include "evaluation/evaluate.h"

namespace zentora {

Training::Training(SharedState& state, TrainingClocks clocks) : s(state), clocks_(std::move(clocks))
{
    SetState(ExerciseState::None);
    StartRecord();
}

void Training::StartRecord()
{
    // An exercise still open goes on, and its points count, in the new training.
    std::vector<RecordedExercise> carried;
    if (state_ == ExerciseState::Open && !record_.Exercises.empty())
        carried.push_back(std::move(record_.Exercises.back()));
    record_ = TrainingRecord{};
    record_.Exercises = std::move(carried);
    record_.Settings = s.StartSettings;
    record_.Started = clocks_.Wall();
    Notify(RecordEvent::TrainingStarted);
}

void Training::Notify(RecordEvent event)
{
    for (const RecordListener& listener : listeners_) listener(event, Current());
}

void Training::EndRecordedExercise(ExerciseResult result)
{
    RecordedExercise& e = Current().Exercises.back();
    e.Result = result;
    e.PointsEarned = result == ExerciseResult::RightFirstTime || result == ExerciseResult::RightLater ? s.PossibleScore : 0;
    e.TimeSpent = std::chrono::duration_cast<std::chrono::milliseconds>(clocks_.Steady() - posedAt_);
}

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
    // Practice earns nothing towards the total.
    if (!practice_) s.TotalPossible += s.PossibleScore;
    s.AttemptCount = 0;
    lastOutcome_ = {};
    // "Nyt stof" before the last one was settled leaves that one unanswered.
    if (state_ == ExerciseState::Open) EndRecordedExercise(ExerciseResult::Stopped);
    SetState(ExerciseState::Open);

    RecordedExercise e;
    e.Rows = RowsOf(s.Exercise);
    e.Settings = s.StartSettings;
    e.Formula = std::string(s.Exercise.ExerciseFormula.view());
    const ExerciseRecord& x = s.Exercise;
    e.Name = std::string(x.NameKind == 2 ? x.ExerciseName.view() : ComposedName(x).view());
    e.PointsPossible = s.PossibleScore;
    Current().Exercises.push_back(std::move(e));
    posedAt_ = clocks_.Steady();
    Notify(RecordEvent::ExercisePosed);
}

NewExerciseResult Training::NewExercise()
{
    if (practice_) {
        // "Nyt stof" before the answer counts as a miss: the substance comes back.
        if (state_ == ExerciseState::Open) {
            EndRecordedExercise(ExerciseResult::Stopped);
            practice_->Settle(false);
            SetState(ExerciseState::Stopped);
        }
        if (practice_->Finished()) {
            EndPractice();
            return NewExerciseResult::PracticeOver;
        }
        zentora::PoseExercise(s, *practice_->Next());
        Open();
        return NewExerciseResult::Posed;
    }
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
    answer = answer.substr(0, 75);
    // Enter pressed again on an answer already judged would cost an attempt
    // for nothing learnt.
    if (lastOutcome_.Attempt > 0 && answer == lastAnswer_.view()) {
        out = lastOutcome_;
        out.Repeated = true;
        return out;
    }
    s.AttemptCount += 1;
    out.Attempt = s.AttemptCount;
    out.Verdict = EvaluateAnswer(s, answer);
    s.CaretPosition = out.Verdict.Caret;
    s.PossibleScore = out.Verdict.PossibleScore;
    if (out.Verdict.Accepted) {
        if (!practice_) s.TotalScore += s.PossibleScore;
        out.Settled = true;
    } else if (s.AttemptCount >= Attempts) {
        s.PossibleScore = 0;
        out.Settled = true;
        out.SolutionShown = true;
    }
    Current().Exercises.back().Answers.push_back({std::string(answer), out.Verdict});
    lastAnswer_ = answer;
    lastOutcome_ = out;
    if (out.Settled) {
        SetState(ExerciseState::Settled);
        const ExerciseResult result = out.SolutionShown ? ExerciseResult::SolutionShown
                                      : out.Attempt == 1 ? ExerciseResult::RightFirstTime
                                                         : ExerciseResult::RightLater;
        EndRecordedExercise(result);
        if (practice_) practice_->Settle(result == ExerciseResult::RightFirstTime);
    }
    Notify(RecordEvent::AnswerGiven);
    return out;
}

void Training::Stop()
{
    const bool wasOpen = state_ == ExerciseState::Open;
    if (wasOpen) SetState(ExerciseState::Stopped);
    s.ExerciseOpen = false;
    if (wasOpen) {
        EndRecordedExercise(ExerciseResult::Stopped);
        if (practice_) practice_->Settle(false);
        Notify(RecordEvent::ExerciseEnded);
    }
}

bool Training::Tick()
{
    // The clock waits during a practice round.
    if (!clockRunning_ || practice_) return false;
    s.SecondsLeft -= 1;
    if (s.SecondsLeft > 0) return false;
    clockRunning_ = false;
    return true;
}

void Training::RestartClock()
{
    EndPractice();
    s.SecondsLeft = 60 * MinutesOfTimeSetting(s.StartSettings.TimeSetting);
    clockRunning_ = true;
    s.TotalScore = 0;
    s.TotalPossible = 0;
    StartRecord();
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

namespace zentora {

void Training::StartPractice(std::vector<ExerciseRows> exercises, bool weakSubstances)
{
    EndPractice();
    Stop();
    practice_.emplace(std::move(exercises), s.Random);
    practiceRecord_ = TrainingRecord{};
    practiceRecord_.Practice = true;
    practiceRecord_.WeakSubstances = weakSubstances;
    practiceRecord_.Settings = s.StartSettings;
    practiceRecord_.Started = clocks_.Wall();
    s.PossibleScore = 0;
    SetState(ExerciseState::None);
    Notify(RecordEvent::PracticeStarted);
}

void Training::EndPractice()
{
    if (!practice_) return;
    if (state_ == ExerciseState::Open) EndRecordedExercise(ExerciseResult::Stopped);
    practice_.reset();
    s.PossibleScore = 0;
    s.AttemptCount = 0;
    SetState(ExerciseState::None);
    Notify(RecordEvent::PracticeEnded);
}

}  // namespace zentora
