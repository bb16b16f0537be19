#pragma once
// Where in the help a verdict's rule is explained: F1 in an exercise dialog
// and the "Hvorfor?" link open the help there.

#include <string_view>

#include "core/exercise_record.h"
#include "evaluation/verdict.h"

namespace zentora {

// The help's topic key (an identifier of the help file) for a verdict on an
// exercise of this kind and direction: the hint's topic when it names a
// confusion, else the diagnosis's; for a verdict without either (an
// accepted answer), the rules of the direction.
std::string_view HelpTopicOf(const Verdict& verdict, ExerciseKind kind, Direction direction);

// The rules of a direction: naming, or writing formulas.
std::string_view HelpTopicOf(ExerciseKind kind, Direction direction);

}  // namespace zentora
