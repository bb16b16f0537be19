#pragma once
// Judging a typed answer against the current exercise.

#include <string_view>

#include "core/shared_state.h"
#include "evaluation/feedback.h"

namespace zentora {

// The answer as typed (code page 1252); only its first 75 characters count.
// Accepts (ExerciseSettled true, praise or reaction shown) or diagnoses
// (message shown, PossibleScore halved, CaretPosition at the first error).
// CaretPosition counts from 1 in the answer after its leading spaces were
// trimmed; when no analysis ran (the phosphorus spelling, code 18) it keeps
// its earlier value. Expects an open exercise (ExerciseSettled false).
void EvaluateAnswer(SharedState& s, Feedback& view, std::string_view answer);

}  // namespace zentora
