#pragma once
// A practice round of the substances a training missed: each comes back until
// it is answered right at the first attempt. No clock, no points; the queue
// rules live here, the training poses what it returns.

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "core/random_source.h"
#include "core/exercise_record.h"
#include "exercise/training_record.h"

namespace zentora {

// The rows that make an exercise: an ionic compound's ion rows or a molecule's
// row; the others are whatever earlier exercises left.
ExerciseRows EssentialRows(ExerciseRows rows);

// The exercises of a record not answered right at the first attempt, in the
// order they were posed, each substance and direction once.
std::vector<ExerciseRows> MissedExercises(const TrainingRecord& record);

class PracticeRound {
public:
    // The exercises in a random order drawn from random (a seed repeats it).
    PracticeRound(std::vector<ExerciseRows> exercises, RandomSource& random);

    // The next exercise to pose, now the current one; none once the round is
    // finished or while the current one waits for its result.
    std::optional<ExerciseRows> Next();
    // The current exercise's result. Not right at the first attempt: it comes
    // back after the others still waiting (at once only when it is the last).
    void Settle(bool rightFirstTime);

    bool Finished() const { return queue_.empty() && !current_; }
    // Substances not yet answered right at the first attempt, the current one included.
    std::size_t Left() const { return queue_.size() + (current_ ? 1 : 0); }
    std::size_t Total() const { return total_; }
    const std::optional<ExerciseRows>& Current() const { return current_; }

private:
    std::deque<ExerciseRows> queue_;
    std::optional<ExerciseRows> current_;
    std::size_t total_ = 0;
};

}  // namespace zentora
