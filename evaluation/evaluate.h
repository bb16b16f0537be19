#pragma once
// Judging a typed answer against the current exercise.

#include <string_view>

#include <cstdint>

#include "core/random_source.h"
#include "core/exercise_record.h"
#include "evaluation/verdict.h"

namespace zentora {

// Judges the answer as typed (code page 1252; only its first 75 characters
// count) to the posed exercise, worth possibleScore now. An answer that no
// analysis walks (a phosphorus misspelling) keeps previousCaret, the caret of
// the verdict before. The praise is drawn from random; nothing else changes:
// the training applies the verdict.
Verdict EvaluateAnswer(const ExerciseRecord& exercise, std::int32_t possibleScore, std::int32_t previousCaret,
                       RandomSource& random, std::string_view answer);

}  // namespace zentora
