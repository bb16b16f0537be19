#pragma once
// What a wrong answer names instead: a hint that shows the learner which
// substance of the tables they wrote, next to the diagnosis.

#include <optional>
#include <string_view>

#include "core/exercise_record.h"
#include "evaluation/verdict.h"

namespace zentora {

// The name a hint gives for the exercise's substance: the taught name, but
// the usual one where Danish books do not use the composed name
// (hydrogenperoxid, not dihydrogendioxid).
ShortString<75> UsualName(const ExerciseRecord& e);

// The answer as typed (code page 1252, at most 75 characters). Name asked: the typed name's
// substance when its formula differs from the exercise's. Formula asked: the
// typed formula's substance when its name differs. Nothing otherwise.
std::optional<AnswerHint> HintForAnswer(const ExerciseRecord& e, std::string_view answer);

}  // namespace zentora
