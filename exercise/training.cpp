#include "exercise/training.h"

#include "evaluation/evaluate.h"

namespace zentora {

Training::Training(SharedState& state, TrainingClocks clocks) : s(state), clocks_(std::move(clocks))
{
    praise_.Seed(s.Random.State() ^ 0x5A17E5EDu);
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
    Notify(TrainingEvent::Restarted);
}

ExerciseRows Training::Rows() const { return RowsOf(s.Exercise); }

ShortString<39> Training::Name() const { return TaughtName(s.Exercise); }

void Training::EndRecordedExercise(ExerciseResult result)
{
    RecordedExercise& e = Current().Exercises.back();
    e.Result = result;
    e.PointsEarned = result == ExerciseResult::RightFirstTime || result == ExerciseResult::RightLater ? s.PossibleScore : 0;
    e.TimeSpent = std::chrono::duration_cast<std::chrono::milliseconds>(clocks_.Steady() - posedAt_);
}

void Training::OpenPosed()
{
    s.PossibleScore = ComputePossibleScore(s);
    // Practice earns nothing towards the total.
    if (!practice_) s.TotalPossible += s.PossibleScore;
    attempt_ = 0;
    lastOutcome_ = {};
    // "Nyt stof" before the last one was settled leaves that one unanswered.
    if (state_ == ExerciseState::Open) EndRecordedExercise(ExerciseResult::Stopped);
    state_ = ExerciseState::Open;

    RecordedExercise e;
    e.Rows = RowsOf(s.Exercise);
    e.Settings = s.StartSettings;
    e.Formula = std::string(s.Exercise.ExerciseFormula.view());
    e.Name = std::string(Name().view());
    e.PointsPossible = s.PossibleScore;
    Current().Exercises.push_back(std::move(e));
    posedAt_ = clocks_.Steady();
    Notify(TrainingEvent::ExercisePosed);
}

NewExerciseResult Training::NewExercise()
{
    if (practice_) {
        // "Nyt stof" before the answer counts as a miss: the substance comes back.
        if (state_ == ExerciseState::Open) {
            EndRecordedExercise(ExerciseResult::Stopped);
            practice_->Settle(false);
            state_ = ExerciseState::Stopped;
        }
        if (practice_->Finished()) {
            EndPractice();
            return NewExerciseResult::PracticeOver;
        }
        zentora::PoseExercise(s, *practice_->Next());
        OpenPosed();
        return NewExerciseResult::Posed;
    }
    if (!clockRunning_) {
        Stop();
        return NewExerciseResult::TimeIsUp;
    }
    DrawExercise(s);
    OpenPosed();
    return NewExerciseResult::Posed;
}

void Training::PoseExercise(const ExerciseRows& rows)
{
    zentora::PoseExercise(s, rows);
    OpenPosed();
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
    attempt_ += 1;
    out.Attempt = attempt_;
    out.Verdict = EvaluateAnswer(s.Exercise, s.PossibleScore, caret_, praise_, answer);
    caret_ = out.Verdict.Caret;
    s.PossibleScore = out.Verdict.PossibleScore;
    if (out.Verdict.Accepted) {
        if (!practice_) s.TotalScore += s.PossibleScore;
        out.Settled = true;
    } else if (attempt_ >= Attempts) {
        s.PossibleScore = 0;
        out.Settled = true;
        out.SolutionShown = true;
    }
    Current().Exercises.back().Answers.push_back({std::string(answer), out.Verdict});
    lastAnswer_ = answer;
    lastOutcome_ = out;
    if (out.Settled) {
        state_ = ExerciseState::Settled;
        const ExerciseResult result = out.SolutionShown ? ExerciseResult::SolutionShown
                                      : out.Attempt == 1 ? ExerciseResult::RightFirstTime
                                                         : ExerciseResult::RightLater;
        EndRecordedExercise(result);
        if (practice_) practice_->Settle(result == ExerciseResult::RightFirstTime);
    }
    Notify(TrainingEvent::AnswerJudged);
    if (out.Settled) Notify(TrainingEvent::Settled);
    return out;
}

void Training::Stop()
{
    if (state_ != ExerciseState::Open) return;
    state_ = ExerciseState::Stopped;
    EndRecordedExercise(ExerciseResult::Stopped);
    if (practice_) practice_->Settle(false);
    Notify(TrainingEvent::Stopped);
}

bool Training::Tick()
{
    // The clock waits during a practice round.
    if (!clockRunning_ || practice_) return false;
    s.SecondsLeft -= 1;
    clockRunning_ = s.SecondsLeft > 0;
    Notify(TrainingEvent::ClockTicked);
    if (clockRunning_) return false;
    Notify(TrainingEvent::TimeUp);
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
    state_ = ExerciseState::None;
    Notify(TrainingEvent::PracticeStarted);
}

void Training::EndPractice()
{
    if (!practice_) return;
    if (state_ == ExerciseState::Open) EndRecordedExercise(ExerciseResult::Stopped);
    practice_.reset();
    s.PossibleScore = 0;
    attempt_ = 0;
    state_ = ExerciseState::None;
    Notify(TrainingEvent::PracticeEnded);
}

}  // namespace zentora
