#include "history/history_recorder.h"

#include "core/cp1252.h"
#include "exercise/answer_csv.h"

namespace zentora {

HistoryRecorder::HistoryRecorder(HistoryDatabase& database, WallClock now) : db_(database), now_(std::move(now)) {}

namespace {

TrainingEntry EntryOf(const TrainingRecord& record)
{
    TrainingEntry t;
    t.Started = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(record.Started.time_since_epoch()).count(), Qt::UTC);
    t.Settings = record.Settings;
    t.Practice = record.Practice;
    const KeptPoints points = KeptTrainingPoints(record);
    t.PointsEarned = points.Earned;
    t.PointsPossible = points.Possible;
    return t;
}

}  // namespace

void HistoryRecorder::Write(const std::function<void()>& write)
{
    if (!keeping_) return;
    try {
        write();
    } catch (const HistoryError& e) {
        keeping_ = false;
        if (onFailure) onFailure(QString::fromUtf8(e.what()));
    }
}


void HistoryRecorder::Record(TrainingEvent event, const TrainingRecord& record)
{
    switch (event) {
    case TrainingEvent::Restarted: training_ = 0; return;
    // A practice round is a training of its own in the history; afterwards
    // the training it interrupted goes on in its own row.
    case TrainingEvent::PracticeStarted:
        resumed_ = training_;
        training_ = 0;
        return;
    case TrainingEvent::PracticeEnded:
        training_ = resumed_;
        return;
    case TrainingEvent::Stopped:  // a stopped exercise earns nothing
    case TrainingEvent::Settled:  // written with its answer
    case TrainingEvent::ClockTicked:
    case TrainingEvent::TimeUp:
    case TrainingEvent::PhaseChanged: return;
    case TrainingEvent::ExercisePosed:
        if (training_ != 0) {
            const TrainingEntry t = EntryOf(record);
            Write([&] { db_.UpdateTrainingPoints(training_, t.PointsEarned, t.PointsPossible); });
        }
        return;
    case TrainingEvent::AnswerJudged: break;
    }
    if (record.Exercises.empty() || record.Exercises.back().Answers.empty()) return;
    // The answer as the library keeps it, the same in both editions.
    const CsvAnswer kept = KeptAnswer(record, record.Exercises.size() - 1, record.Exercises.back().Answers.size() - 1);
    AnswerEntry a;
    a.Answered = now_();
    a.Rows = kept.Rows;
    a.Attempt = kept.Attempt;
    a.Typed = QString::fromStdString(Cp1252ToUtf8(kept.Typed));
    a.Accepted = kept.Accepted;
    a.Diagnosis = kept.Diagnosis;
    a.Category = kept.Category;
    a.Caret = kept.Caret;
    a.Points = kept.Points;
    if (kept.Shown) a.Shown = QString::fromStdString(Cp1252ToUtf8(*kept.Shown));
    const TrainingEntry t = EntryOf(record);
    Write([&] { training_ = db_.RecordAnswer(training_, t, a); });
}

}  // namespace zentora
