#include "exercise/record_summary.h"

#include "exercise/composer.h"

namespace zentora {

RecordSummary Summarise(const TrainingRecord& record)
{
    RecordSummary sum;
    for (const RecordedExercise& e : record.Exercises) {
        for (const RecordedAnswer& a : e.Answers) {
            if (a.Verdict.Accepted) continue;
            ++sum.WrongAnswers;
            ++sum.ErrorsByCategory[static_cast<std::size_t>(CategoryOf(a.Verdict))];
        }
        // An exercise still open has not ended: it counts in no result and no total.
        if (e.Result == ExerciseResult::Open) {
            ++sum.Open;
            continue;
        }
        ++sum.Exercises;
        switch (e.Result) {
        case ExerciseResult::RightFirstTime: ++sum.RightFirstTime; break;
        case ExerciseResult::RightLater: ++sum.RightLater; break;
        case ExerciseResult::SolutionShown: ++sum.SolutionShown; break;
        case ExerciseResult::Stopped: ++sum.Stopped; break;
        case ExerciseResult::Open: break;
        }
        sum.PointsEarned += e.PointsEarned;
        sum.PointsPossible += e.PointsPossible;
    }
    return sum;
}
}  // namespace zentora
