#pragma once
// The counts a review of a training shows and prints: how the exercises
// ended, the points, and the wrong answers by category.

#include <array>
#include <cstdint>
#include <string>

#include "evaluation/error_categories.h"
#include "exercise/training_record.h"

namespace zentora {

struct RecordSummary {
    int Exercises = 0;  // those that ended: an open one is counted in Open only
    int RightFirstTime = 0, RightLater = 0, SolutionShown = 0, Stopped = 0, Open = 0;
    std::int32_t PointsEarned = 0;
    std::int32_t PointsPossible = 0;  // of the exercises that ended
    int WrongAnswers = 0;
    // Indexed as AllErrorCategories.
    std::array<int, AllErrorCategories.size()> ErrorsByCategory{};

    int Errors(ErrorCategory category) const { return ErrorsByCategory[static_cast<std::size_t>(category)]; }
};

RecordSummary Summarise(const TrainingRecord& record);

}  // namespace zentora
