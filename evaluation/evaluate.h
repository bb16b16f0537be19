#pragma once
// Judging a typed answer against the current exercise.

#include <string_view>

#include "core/shared_state.h"
#include "evaluation/verdict.h"

namespace zentora {

// The answer as typed (code page 1252); only its first 75 characters count.
// Reads the exercise, PossibleScore and, for the caret of an answer that no
// analysis walked (a phosphorus misspelling), CaretPosition. Draws the praise
// from the random source and changes nothing else: the training applies the
// verdict. Expects an open exercise.
Verdict EvaluateAnswer(SharedState& s, std::string_view answer);

}  // namespace zentora
