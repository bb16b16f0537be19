#include "exercise/practice_round.h"

#include <algorithm>
#include <utility>

namespace zentora {

ExerciseRows EssentialRows(ExerciseRows rows)
{
    if (rows.Kind == ExerciseKind::Molecular) {
        rows.Cation = 0;
        rows.Anion = 0;
    } else {
        rows.Molecule = 0;
    }
    return rows;
}

std::vector<ExerciseRows> MissedExercises(const TrainingRecord& record)
{
    std::vector<ExerciseRows> missed;
    for (const RecordedExercise& e : record.Exercises) {
        if (e.Result == ExerciseResult::RightFirstTime || e.Result == ExerciseResult::Open) continue;
        const ExerciseRows rows = EssentialRows(e.Rows);
        if (std::find(missed.begin(), missed.end(), rows) == missed.end()) missed.push_back(rows);
    }
    return missed;
}

PracticeRound::PracticeRound(std::vector<ExerciseRows> exercises, RandomSource& random) : total_(exercises.size())
{
    // Fisher-Yates from the back, with the program's own generator.
    for (std::size_t i = exercises.size(); i > 1; --i)
        std::swap(exercises[i - 1], exercises[random.Below(static_cast<std::uint32_t>(i))]);
    queue_.assign(exercises.begin(), exercises.end());
}

std::optional<ExerciseRows> PracticeRound::Next()
{
    if (current_ || queue_.empty()) return std::nullopt;
    current_ = queue_.front();
    queue_.pop_front();
    return current_;
}

void PracticeRound::Settle(bool rightFirstTime)
{
    if (!current_) return;
    if (!rightFirstTime) queue_.push_back(*current_);
    current_.reset();
}

}  // namespace zentora
