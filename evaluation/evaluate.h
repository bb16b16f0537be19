#pragma once
// Judging a typed answer against the current exercise.

#include <string_view>

#include "core/shared_state.h"
#include "evaluation/feedback.h"

namespace zentora {

// The answer as typed (code page 1252); only its first 75 characters count.
// Accepts (ExerciseSettled true, praise or reaction shown) or diagnoses
// (message shown, PossibleScore halved, CaretPosition at the first error).
void EvaluateAnswer(SharedState& s, Feedback& view, std::string_view answer);

}  // namespace zentora
