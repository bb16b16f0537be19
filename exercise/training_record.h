#pragma once
// What happened in one training: every exercise posed, what was asked, each
// answer typed with its verdict, the points and the time spent. The training
// keeps it; the main window's overview, the review at the end and the history
// read it.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/exercise_record.h"
#include "evaluation/verdict.h"

namespace zentora {

enum class ExerciseResult {
    Open,            // still waiting for an answer
    RightFirstTime,  // accepted at the first attempt
    RightLater,      // accepted at the second or third
    SolutionShown,   // the third answer missed too
    Stopped,         // stopped (or left by "Nyt stof") before it was settled
};

struct RecordedAnswer {
    std::string Typed;  // code page 1252, as typed
    zentora::Verdict Verdict;
};

struct RecordedExercise {
    ExerciseRows Rows;    // kind, direction and table rows
    StartSettingsRecord Settings;  // as they were when it was posed: they may change during a training
    std::string Formula;  // code page 1252
    std::string Name;     // the name the program teaches: the one the formula dialog shows
    std::vector<RecordedAnswer> Answers;
    std::int32_t PointsPossible = 0;  // the price when it was posed
    std::int32_t PointsEarned = 0;
    ExerciseResult Result = ExerciseResult::Open;
    std::chrono::milliseconds TimeSpent{0};  // from posing until settled or stopped
    std::chrono::system_clock::time_point Ended{};  // when it was settled or stopped
};

struct TrainingRecord {
    StartSettingsRecord Settings;  // as they were when the training started
    std::chrono::system_clock::time_point Started;
    std::vector<RecordedExercise> Exercises;
    bool Practice = false;        // a practice round: no clock, no points towards the top ten
    bool WeakSubstances = false;  // a practice round of the weak substances of the history
    // Which of the session's trainings with exercises this is: the first
    // poses what its seed poses first.
    int Number = 1;
};

// What happened in a training. A listener reads the training, and the
// record's last exercise.
enum class TrainingEvent {
    Restarted,        // a new training, a new empty record: the full time, no points
    ExercisePosed,
    AnswerJudged,     // Training::LastOutcome() says how
    Settled,          // after AnswerJudged: accepted, or the solution is shown
    Stopped,          // the open exercise ended before it was settled
    ClockTicked,
    TimeUp,           // after the tick that ended the time
    PracticeStarted,  // a new, empty practice record; the clock waits
    PracticeEnded,    // back to the training's record
    PhaseChanged,     // the session's phase, or what it allows, changed (sent by Session only)
};

// Whether the record changed with the event: the clock's events and
// Settled (which follows its answer) leave it as it was.
constexpr bool ChangesRecord(TrainingEvent event)
{
    return event != TrainingEvent::ClockTicked && event != TrainingEvent::TimeUp && event != TrainingEvent::Settled &&
           event != TrainingEvent::PhaseChanged;
}

}  // namespace zentora
