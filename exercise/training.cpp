#include "exercise/training.h"

#include <algorithm>

#include "evaluation/evaluate.h"

namespace zentora {

AnswerOutcome RecordedOutcome(const RecordedExercise& exercise, std::size_t answer)
{
    const RecordedAnswer& given = exercise.Answers.at(answer);
    AnswerOutcome out;
    out.Verdict = given.Verdict;
    out.Attempt = static_cast<int>(answer) + 1;
    // Only the last answer can have ended the exercise.
    const bool last = answer + 1 == exercise.Answers.size();
    out.SolutionShown = last && !given.Verdict.Accepted && exercise.Result == ExerciseResult::SolutionShown;
    out.Settled = given.Verdict.Accepted || out.SolutionShown;
    return out;
}

Training::Training(RandomSource& random, StartSettingsRecord settings, TrainingClocks clocks)
    : random_(random),
      settings_(settings),
      timed_(IsTimed(settings.TimeSetting)),
      secondsLeft_(timed_ ? 60 * MinutesOfTimeSetting(settings.TimeSetting) : 0),
      clocks_(std::move(clocks))
{
    praise_.Seed(random_.State() ^ 0x5A17E5EDu);
    StartRecord();
}

void Training::StartRecord()
{
    // An exercise still open goes on, and its points count, in the new training.
    std::vector<RecordedExercise> carried;
    if (state_ == ExerciseState::Open && !record_.Exercises.empty())
        carried.push_back(std::move(record_.Exercises.back()));
    // A training that posed nothing drew nothing: the next one still poses
    // what the seed poses first.
    const int number = record_.Number + (record_.Exercises.empty() ? 0 : 1);
    record_ = TrainingRecord{};
    record_.Number = number;
    record_.Exercises = std::move(carried);
    record_.Settings = settings_;
    record_.Started = clocks_.Wall();
    Notify(TrainingEvent::Restarted);
}

void Training::EndRecordedExercise(ExerciseResult result)
{
    RecordedExercise& e = Current().Exercises.back();
    e.Result = result;
    e.PointsEarned = result == ExerciseResult::RightFirstTime || result == ExerciseResult::RightLater ? possibleScore_ : 0;
    e.TimeSpent = std::chrono::duration_cast<std::chrono::milliseconds>(clocks_.Steady() - posedAt_);
    e.Ended = clocks_.Wall();
}

void Training::OpenPosed()
{
    possibleScore_ = ComputePossibleScore(exercise_, settings_);
    // Practice earns nothing towards the total, and keeps the clock waiting.
    if (!practice_) {
        totalPossible_ += possibleScore_;
        clockStarted_ = true;
    }
    attempt_ = 0;
    lastOutcome_ = {};
    // "Nyt stof" before the last one was settled leaves that one unanswered.
    if (state_ == ExerciseState::Open) EndRecordedExercise(ExerciseResult::Stopped);
    state_ = ExerciseState::Open;

    RecordedExercise e;
    e.Rows = RowsOf(exercise_);
    e.Settings = settings_;
    e.Formula = std::string(exercise_.ExerciseFormula.view());
    e.Name = std::string(Name().view());
    e.PointsPossible = possibleScore_;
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
        PoseExerciseRecord(exercise_, *practice_->Next());
        OpenPosed();
        return NewExerciseResult::Posed;
    }
    if (TimeIsUp()) return NewExerciseResult::TimeIsUp;
    DrawExercise(exercise_, settings_, random_);
    OpenPosed();
    return NewExerciseResult::Posed;
}

void Training::PoseExercise(const ExerciseRows& rows)
{
    PoseExerciseRecord(exercise_, rows);
    OpenPosed();
}

AnswerOutcome Training::SubmitAnswer(std::string_view answer)
{
    AnswerOutcome out;
    if (state_ != ExerciseState::Open) return out;
    answer = answer.substr(0, 75);
    // Enter on an empty field (pressed once too often after the last
    // exercise) teaches nothing and must not cost an attempt.
    if (std::all_of(answer.begin(), answer.end(), [](char c) { return c == ' '; })) {
        out = lastOutcome_;
        out.Empty = true;
        out.Repeated = false;
        return out;
    }
    // Enter pressed again on an answer already judged would cost an attempt
    // for nothing learnt.
    if (lastOutcome_.Attempt > 0 && answer == lastAnswer_.view()) {
        out = lastOutcome_;
        out.Repeated = true;
        return out;
    }
    attempt_ += 1;
    out.Attempt = attempt_;
    out.Verdict = EvaluateAnswer(exercise_, possibleScore_, caret_, praise_, answer);
    caret_ = out.Verdict.Caret;
    possibleScore_ = out.Verdict.PossibleScore;
    if (out.Verdict.Accepted) {
        if (!practice_) totalScore_ += possibleScore_;
        out.Settled = true;
    } else if (attempt_ >= Attempts) {
        possibleScore_ = 0;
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
    possibleScore_ = 0;
    EndRecordedExercise(ExerciseResult::Stopped);
    if (practice_) practice_->Settle(false);
    Notify(TrainingEvent::Stopped);
}

void Training::SetAside()
{
    Stop();
    if (state_ == ExerciseState::Settled) state_ = ExerciseState::None;
    possibleScore_ = 0;
}

bool Training::Tick()
{
    if (!ClockRunning()) return false;
    secondsLeft_ -= 1;
    // Once the time is up, the open exercise can earn nothing more.
    if (TimeIsUp()) SetAside();
    Notify(TrainingEvent::ClockTicked);
    if (!TimeIsUp()) return false;
    Notify(TrainingEvent::TimeUp);
    return true;
}

void Training::Restart()
{
    EndPractice();
    timed_ = IsTimed(settings_.TimeSetting);
    secondsLeft_ = timed_ ? 60 * MinutesOfTimeSetting(settings_.TimeSetting) : 0;
    totalScore_ = 0;
    // An open exercise goes on in the new training, worth what it is now.
    const bool carried = state_ == ExerciseState::Open;
    totalPossible_ = carried ? possibleScore_ : 0;
    clockStarted_ = carried;
    if (!carried) SetAside();
    StartRecord();
}

void Training::StartPractice(std::vector<ExerciseRows> exercises, bool weakSubstances)
{
    EndPractice();
    Stop();
    practice_.emplace(std::move(exercises), random_);
    practiceRecord_ = TrainingRecord{};
    practiceRecord_.Practice = true;
    practiceRecord_.WeakSubstances = weakSubstances;
    practiceRecord_.Settings = settings_;
    practiceRecord_.Started = clocks_.Wall();
    possibleScore_ = 0;
    state_ = ExerciseState::None;
    Notify(TrainingEvent::PracticeStarted);
}

void Training::EndPractice()
{
    if (!practice_) return;
    if (state_ == ExerciseState::Open) EndRecordedExercise(ExerciseResult::Stopped);
    practice_.reset();
    possibleScore_ = 0;
    attempt_ = 0;
    state_ = ExerciseState::None;
    Notify(TrainingEvent::PracticeEnded);
}

}  // namespace zentora
