#include "exercise/record_summary.h"

#include "exercise/composer.h"

namespace zentora {

RecordSummary Summarise(const TrainingRecord& record)
{
    RecordSummary sum;
    for (const RecordedExercise& e : record.Exercises) {
        ++sum.Exercises;
        switch (e.Result) {
        case ExerciseResult::RightFirstTime: ++sum.RightFirstTime; break;
        case ExerciseResult::RightLater: ++sum.RightLater; break;
        case ExerciseResult::SolutionShown: ++sum.SolutionShown; break;
        case ExerciseResult::Stopped: ++sum.Stopped; break;
        case ExerciseResult::Open: ++sum.Open; break;
        }
        sum.PointsEarned += e.PointsEarned;
        sum.PointsPossible += e.PointsPossible;
        for (const RecordedAnswer& a : e.Answers) {
            if (a.Verdict.Accepted) continue;
            ++sum.WrongAnswers;
            ++sum.ErrorsByCategory[static_cast<std::size_t>(CategoryOf(a.Verdict))];
        }
    }
    return sum;
}

std::string TaughtName(const RecordedExercise& exercise)
{
    const ExerciseRows& r = exercise.Rows;
    const bool posed = r.Kind == ExerciseKind::Molecular ? r.Molecule >= 1 : r.Kind == ExerciseKind::Ionic && r.Cation >= 1 && r.Anion >= 1;
    if (!posed) return exercise.Name;
    SharedState scratch;
    PoseExercise(scratch, exercise.Rows);
    const ExerciseRecord& e = scratch.Exercise;
    return std::string(e.NameKind == 2 ? e.ExerciseName.view() : ComposedName(e).view());
}

}  // namespace zentora
