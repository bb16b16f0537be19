#pragma once
// The figures of the statistics window, computed by the database from the
// whole history: a few grouped queries, so that a long history opens fast.
// Practice rounds count among the misses and the error categories, but not
// in the results over time nor in the first-attempt success.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <array>
#include <optional>
#include <vector>

#include "core/composition.h"
#include "evaluation/error_categories.h"
#include "history/history_database.h"

namespace zentora {

struct TrainingResult {
    QDateTime Started;  // UTC
    double Percent = 0;  // points earned of the points possible
};

struct SuccessRate {
    int Answers = 0;  // first answers
    int Right = 0;
    double Percent() const { return Answers == 0 ? 0.0 : 100.0 * Right / Answers; }
};

struct MissedSubstance {
    ExerciseRows Rows;
    QString Formula, Name;
    int Misses = 0;
    // What the pupil was told most often of this substance: the text shown
    // (the hint where it led), or for a miss kept before the history kept
    // that, its diagnosis's message as the program says it; and the diagnosis
    // behind it.
    QString Message;
    std::optional<zentora::Diagnosis> MostFrequent;
};

struct CategoryWeek {
    QDate Monday;  // the learner's week, Monday first
    std::array<int, AllErrorCategories.size()> Misses{};
};

struct HistoryStatistics {
    int AnswerCount = 0;
    std::vector<TrainingResult> Trainings;  // in order of start
    std::array<SuccessRate, 3> ByLevel{};      // levels 1..3
    std::array<SuccessRate, 2> ByKind{};       // ionic, molecular
    std::array<SuccessRate, 2> ByDirection{};  // name asked, formula asked
    std::vector<MissedSubstance> MostMissed;   // most misses first
    std::vector<CategoryWeek> CategoriesByWeek;  // weeks with misses, in order
};

// The weeks are those of the learner's clock in the zone given, as the
// charts and the export show the times.
HistoryStatistics ComputeStatistics(const HistoryDatabase& database, int mostMissed = 10,
                                    const QTimeZone& zone = QTimeZone::systemTimeZone());

// Its name as the program shows it in the solution (code page 1252): the
// trivial name where there is one, else the name composed of its parts.
std::string UsualName(const ExerciseRecord& e);

}  // namespace zentora
